// A laid-out, painted document driven by pointer calls in document pixels (no
// scroll offset, scale 1). Text uses the headless metrics: at 20 px a
// character is 10 px wide and a line 27 px high.
#pragma once

#include <string>
#include <vector>

#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "graphics/headless_platform.h"

constexpr int32_t Held = 1 << ssLeft;

struct TPointerDoc {
  THtDocument Doc;
  THeadlessCanvas Canvas{800, 600};
  std::vector<std::string> Events;

  explicit TPointerDoc(const std::u16string& Html, int32_t Width = 400) {
    Doc.fStyle->fTextColor = 0xFF000000;
    Doc.EnableSelection = true;
    Doc.fOnClick = [this](TElement* E) { Events.push_back("click " + Name(E)); };
    Doc.fOnElementEnter = [this](TElement* E) {
      if (!E->Rare().fId.empty()) Events.push_back("enter " + Name(E));
    };
    Doc.Parse(u"<style>body {margin: 0; padding: 0} p {margin: 0; font-size: 20px}</style>" + Html);
    Doc.DrawRect = TRect{0, 0, Width, 600};
    Doc.CalcSize(0);
    // Pointer moves count only once the document has been painted.
    Doc.Draw(&Canvas, Doc.DrawRect);
  }

  static std::string Name(TElement* E) {
    const std::u16string& s = E->Rare().fId.empty() ? E->fTag.str() : E->Rare().fId.str();
    return std::string(s.begin(), s.end());
  }
  TElement* Id(const char16_t* Name) { return Doc.GetElementbyId(Name); }
  // The laid-out text runs in document order.
  std::vector<TTextElement*> Runs() {
    std::vector<TTextElement*> out;
    for (TElement* E = Doc.NextElement(); E; E = E->NextElement())
      if (auto* T = dynamic_cast<TTextElement*>(E); T && !T->Lines.empty() && !T->Empty)
        out.push_back(T);
    return out;
  }

  void Press(int32_t X, int32_t Y) { Doc.OnMouseDown(X, Y, true); }
  void Move(int32_t X, int32_t Y, int32_t State = Held) { Doc.OnMouseMove(X, Y, State); }
  void Release(int32_t X, int32_t Y) { Doc.OnMouseDown(X, Y, false); }
  // Press, one move with the button held, release.
  void Drag(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Press(X1, Y1);
    Move(X2, Y2);
    Release(X2, Y2);
  }
};

inline std::string Utf8(const std::u16string& S) {
  std::string out;
  for (char16_t c : S) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}
