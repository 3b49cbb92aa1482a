// The SVG shapes: rectangles, circles and paths. Each reads its geometry from
// its attributes (in viewBox units), paints with the fill and stroke of its
// SVG style, scaled by the viewBox of its `svg`, and answers hit tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/brush.h"
#include "graphics/geometry.h"
#include "graphics/path_data.h"
#include "svg/svg_element.h"

class TSVGRectElement : public TSVGBaseElement {
 public:
  float rx = 0;  // corner radii; 0 = square corners (one given serves both)
  float ry = 0;

  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
  // The whole painting of the element: fill, then stroke.
  void Draw(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  // Inside the rectangle, mapped back into viewBox units.
  bool HitTest(int32_t X, int32_t Y) override;
};

class TSVGCircleElement : public TSVGBaseElement {
 public:
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
  // The box is the circle's bounding square (container content coordinates,
  // viewBox units), whatever display the style gives.
  void Calc(TFlow* Flow) override;
  void CalcBlock(TFlow* Flow) override;
  // Stroke, then fill over the inner half of the stroke.
  void Draw(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  // Inside the disc, mapped back into viewBox units.
  bool HitTest(int32_t X, int32_t Y) override;

 private:
  void PlaceBox();
};

class TSVGPathElement : public TSVGBaseElement {
 public:
  std::unique_ptr<TPathData> BasePath;  // as parsed, viewBox units; null without "d"
  // Working copy: scaled by the viewBox and translated to surface coordinates
  // (CurrentX, CurrentY), moved as the element moves instead of rebuilt.
  std::unique_ptr<TPathData> Path;
  int32_t CurrentX = 0;
  int32_t CurrentY = 0;
  bool Translated = false;
  TRectF PathRect;  // bounds of Path, surface coordinates

  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
  // Replaces the path by APath; the working copy is rebuilt at the next draw.
  // What precedes an error in the data is kept.
  void ParsePath(const std::u16string& APath);
  void DrawInline(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  bool HitTest(int32_t X, int32_t Y) override;
  // Whether the path's surface rectangle meets the clip (always on paper).
  bool InView() override;

 private:
  double fScaledX = 1, fScaledY = 1;  // ratios the working copy was built with
  // Builds the working copy when needed and moves it to the element's surface
  // origin; false without a path.
  bool PlacePath();
  // PathRect grown by half the stroke, so a stroke just outside is not culled.
  TSRect InkRect();
};
