// A parsed document whose elements are laid out by hand into a flow, so line
// flow and text breaking can be checked without the block layout around them.
// The headless platform measures a character as half the font size and gives a
// font a line height of 4/3 of its size.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "engine/layout/flow.h"

struct TFlowFixture {
  THtDocument Doc;
  TElement* Box = nullptr;  // the element with id "box": the flow's container
  TFlow* Flow = nullptr;    // Box's own flow

  // Parses Html (which must hold an element with id "box") and resets Box's
  // own flow for a layout Width pixels wide.
  TFlowFixture(const std::u16string& Html, int32_t Width) {
    Doc.Parse(Html);
    // Containers are found again once styles are known, as layout does.
    for (TElement* E = Doc.NextElement(); E; E = E->NextElement()) E->FindContainer();
    Box = Doc.GetElementbyId(u"box");
    if (!Box) return;
    Box->CheckSelfFlow();
    Flow = Box->SelfFlow.get();
    Flow->R = TRect{0, 0, Width, 100000};
    Flow->Reset(true);
  }

  TElement* Id(const char16_t* Name) { return Doc.GetElementbyId(Name); }
  // The text run that is child Index of element Name.
  TTextElement* Text(const char16_t* Name, int32_t Index = 0) {
    TElement* E = Id(Name);
    return E ? dynamic_cast<TTextElement*>(E->E(Index)) : nullptr;
  }
  // Runs Calc of every child of Box into the flow, then ends the last line.
  void LayOutChildren() {
    for (int32_t i = 0; i < Box->GetCount(); ++i) Box->E(i)->Calc(Flow);
    Flow->NextLine(true, true, Box);
  }
};

// The characters of every line record of a run, as placed.
inline std::vector<std::u16string> LineTexts(const TTextElement& T) {
  std::vector<std::u16string> Out;
  for (const TTextLine& L : T.Lines) Out.push_back(T.PreparedText().substr(L.Start - 1, L.Count));
  return Out;
}
