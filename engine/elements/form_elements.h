// Form elements: check boxes (TInputElement, "input"), host-control placeholders
// (TControlElement, "control"), field sets (TFieldSetElement, "fieldset") and
// labels (THtLabelElement, "label").
//
// Pointer handling: MouseDown(X, Y, Ignore, Down) takes document coordinates.
// Until element hit testing exists, a point hits an element when it lies in one
// of the element's line boxes (Rects) moved to document coordinates.
#pragma once

#include <cstdint>
#include <string>

#include "engine/dom/element.h"

// What an input shows: a check box (checkbox, radio, and an input without a
// type), nothing (hidden), a text field (text and the other typed-in kinds) or
// a push button (submit, reset, button, image).
enum TInputType : uint8_t { itCheck, itHidden, itField, itButton };

class TInputElement : public TElement {
 public:
  TInputType InpuType = itCheck;
  bool Disabled = false;  // the "disabled" attribute: the box does not toggle

  // A check box is a square of round(16 x Zoom) pixels; a field is as wide as
  // its size attribute in characters (20 by default) and one line high; a
  // button fits its text. Paddings, borders and margins are not part of
  // CalcWidth / CalcHeight.
  void CalcInnerElements() override;
  // In its own layer: the check box at the content box's top-left.
  void DrawInnerElements(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  // Generic handling; "type" picks the kind, "checked" (any value) checks the
  // box, "disabled" disables it.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
  // Toggles the checked state, mirrored in the "checked" attribute, and marks
  // the document and the style changed.
  void DoMouseDown(int32_t X, int32_t Y, bool Ignore, bool Down) override;
  // On a release that is not ignored and hits the box: DoMouseDown. The generic
  // handling follows in every case.
  void MouseDown(int32_t X, int32_t Y, bool Ignore, bool Down) override;

  // The check box glyph (DrawCheck, graphics/gp_graphics.h) at R, in screen
  // coordinates, through the element's surface.
  void DrawCheck(TCanvas* Canvas, const TRect& R);

 private:
  // The text a field or button shows (a password as bullets); a button
  // without a value shows the browser's word for its kind.
  std::u16string ShownText() const;
  // A field's or button's frame and text at R, in screen coordinates.
  void DrawBox(const TRect& R);
};

class TControlElement : public TElement {
 public:
  TControlElement();

  // The host control it stands for; not owned. The engine only reserves its
  // place: a host that embeds controls finds the placeholder by Name and moves
  // its control over the placeholder's content box.
  void* Control = nullptr;
  std::u16string Name;

  // Nothing is laid out inside: the size comes from the style alone.
  void CalcInnerElements() override;
  // Generic handling; "name" sets Name.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
};

class TFieldSetElement : public TElement {
 public:
  TElement* Legend = nullptr;  // first "legend" child, looked up on every layout; not owned

  // Places the legend on the top border line, 10 px in from the left, then lays
  // out the content as any block.
  void CalcInnerElements() override;
};

class THtLabelElement : public TElement {
 public:
  // On a release that is not ignored and hits the label, the element named by
  // "for" gets DoMouseDown at the top-left of its first box (so a label toggles
  // its check box), unless the point also hits that element, which then takes
  // the release itself. The generic handling follows in every case.
  void MouseDown(int32_t X, int32_t Y, bool Ignore, bool Down) override;
};

// Whether (X, Y), in document coordinates, lies in one of E's line boxes (its
// border box for a block or inline-block).
bool HitsElementBox(TElement* E, int32_t X, int32_t Y);
