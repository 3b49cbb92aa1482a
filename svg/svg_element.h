// SVG drawings inside HTML: the `svg` element (the drawing area with its
// viewBox scale) and the common base of the SVG content elements. Content
// elements are ordinary elements of the tree with an SVG style; they position
// themselves from their own attributes in the units of the viewBox, and every
// one inside an `svg` has that `svg` as its container, whatever groups lie
// between.
#pragma once

#include <cstdint>
#include <string>

#include "engine/dom/element.h"

class TSVGElementStyle;

class TSVGElement : public TElement {
 public:
  // min-x, min-y, width, height as integers; all 0 without a viewBox.
  int32_t ViewBox[4] = {0, 0, 0, 0};
  // Drawing pixels per viewBox unit; 1 without a viewBox.
  double VXRatio = 1.0;
  double VYRatio = 1.0;

  // Whether a viewBox was given whose width and height are both positive.
  // A viewBox with a zero or negative size disables the drawing, as in
  // browsers, instead of dividing by zero.
  bool HasViewBox() const { return ViewBox[2] != 0 || ViewBox[3] != 0; }
  bool DrawingDisabled() const { return HasViewBox() && (ViewBox[2] <= 0 || ViewBox[3] <= 0); }

  // The ratios from the viewBox and the size, then the generic layout; the
  // content does not flow like text, so the own lines are emptied.
  void Calc(TFlow* Flow) override;
  // On a printed page the drawing is never cut: it moves to the next page
  // when its bottom lies below this one.
  void DrawBlock(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  // Children are drawn, clipped to the content box, unless the viewBox
  // disables the drawing.
  void DrawInnerElements(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  // "viewbox" fills ViewBox; every attribute then takes the generic handling.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
  // Drawings are never mirrored for right-to-left text.
  void UpdateRTL(TFlow* Flow) override {}
};

class TSVGBaseElement : public TElement {
 public:
  TSVGBaseElement();

  // The nearest ancestor `svg`, or the document when there is none.
  void FindContainer() override;
  TElementStyleClass GetStyleClass() override;
  // Paint attributes become declarations of the own style; x and y are read
  // into Left and Top.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
  // The document point mapped back into viewBox units, then the generic test.
  bool HitTest(int32_t X, int32_t Y) override;

  TSVGElementStyle* SVGStyle() const;
  // The `svg` this element draws in; null outside one.
  TSVGElement* Root() const;
  double VX() const;
  double VY() const;

  // Scaling helpers. XX/YY map a surface coordinate given in viewBox units
  // about the element's surface origin (the content box of the `svg`), the
  // viewBox's min-x / min-y moving the drawing as in browsers; WW/HH scale a
  // length.
  int32_t XX(int32_t x);
  int32_t YY(int32_t y);
  int32_t WW(int32_t w) const;
  int32_t HH(int32_t h) const;
  // A document point mapped back into viewBox units (about the container's
  // content origin), for hit tests.
  TPoint Unscale(int32_t X, int32_t Y);
  // Whether the shape should paint now: its own layer, displayed, inside a
  // drawing that is not disabled.
  bool Paints(int32_t ZIndex) const;
};

// Cuts a presentation attribute at the first character that would end its
// declaration, so that an attribute can only ever set its own property.
std::u16string SVGAttributeValue(const std::u16string& Value);
// A transform attribute with its arguments separated by commas, as the style
// reads them: "matrix(1 0 0 1 3 4)" -> "matrix(1, 0, 0, 1, 3, 4)".
std::u16string SVGTransformText(const std::u16string& Value);
