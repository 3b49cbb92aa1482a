// The remaining SVG content: text placed at its baseline with an anchor and
// an optional rotation, groups that transform what their children draw, and
// bitmap images placed and scaled like the shapes.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/geometry.h"
#include "graphics/matrix.h"
#include "svg/svg_element.h"

class THtImage;
class THtmlFont;
class THtStyleSheet;

enum TTextAnchor : uint8_t { taStart, taEnd, taMiddle };

class TSVGTextElement : public TSVGBaseElement {
 public:
  THtmlFont* Font = nullptr;  // from the surface's font cache; not owned
  // Box of the drawn text in viewBox units, relative to the container's
  // content origin; for hit tests.
  TRect DR{0, 0, -1, -1};
  TTextAnchor Anchor = taStart;

  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
  // A fill colours the text as it does in browsers.
  bool CalcStyle(THtStyleSheet* Styles) override;
  void ApplyFont();
  // Places the first text child with its baseline at (x, y), anchored, then
  // lets it draw under the drawing's scale and the text's rotation.
  void Draw(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  bool HitTest(int32_t X, int32_t Y) override;
};

class TSVGGElement : public TSVGBaseElement {
 public:
  // The children drawn under the group's transform (translate, rotate, scale
  // and matrix), which acts in the drawing's own units.
  void DrawInnerElements(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  // Any child hit (tested untransformed).
  bool HitTest(int32_t X, int32_t Y) override;
  // The transform in viewBox units (points are mapped by it, then drawn).
  TMatrix UserTransform();
};

class TSVGImageElement : public TSVGBaseElement {
 public:
  std::u16string Url;
  THtImage* HI = nullptr;  // from the document's image cache; not owned

  // "src", "href" and "xlink:href" (percent-decoded) set Url, as for img.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
  // Asks the document for Url: a found image is kept and the document laid
  // out again; a miss clears Url so that it is not asked for again.
  void LoadImage();
  void CalcInnerElements() override;
  // ContentWidth / ContentHeight: the given width and height, else the
  // picture's natural size (one side given: the other in proportion).
  void CalcImageSize();
  bool FixedWidth(int32_t& W) override;
  bool FixedHeight(int32_t& h) override;
  // The picture at (x, y) in the drawing, in the element's own layer.
  void Draw(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  void DrawInnerElements(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  // Draws the picture with its top-left at R's (viewBox units, container
  // content coordinates), scaled by the viewBox.
  virtual void DrawImage(TCanvas* Canvas, const TRect& R);
  bool HitTest(int32_t X, int32_t Y) override;
};

// The matrix that carries a transform given in a drawing's own units onto
// the surface: from the surface into the drawing (about its origin O, scale
// (VX, VY), viewBox origin M), the transform, and back.
TMatrix SVGSurfaceTransform(const TMatrix& User, TPointF O, double VX, double VY, TPointF M);
