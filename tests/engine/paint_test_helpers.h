// A laid-out document whose paint walk is recorded: the surface's drawing
// interface is swapped for a recorder, so tests compare what each element drew
// (one Dump line per operation) without a real canvas.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/dom/document.h"
#include "engine/layout/flow.h"
#include "graphics/headless_platform.h"
#include "graphics/meta_graphics.h"
#include "graphics/surface.h"

struct TPaintFixture {
  THtDocument Doc;
  THeadlessCanvas Canvas{800, 600};

  // Parses Html and lays it out Width pixels wide.
  explicit TPaintFixture(const std::u16string& Html, int32_t Width = 400, int32_t Height = 300) {
    Doc.fStyle->fTextColor = 0xFF000000;
    Doc.Parse(Html);
    Doc.DrawRect = TRect{0, 0, Width, Height};
    Doc.CalcSize(0);
  }

  TElement* Id(const char16_t* Name) { return Doc.GetElementbyId(Name); }

  // The paint pass's layer walk into a recorder; Clip (surface coordinates)
  // culls when its width is positive.
  std::vector<std::string> Record(TSRect Clip = TSRect{0, 0, -1, 0}) {
    TSurface& S = *Doc.Surface;
    S.SetCanvas(&Canvas);
    TMetaGraphics Meta(&Canvas);
    S.G = &Meta;
    S.ClipRect = Clip;
    Doc.DocOffsetX = Doc.DrawRect.Left;
    Doc.DocOffsetY = Doc.DrawRect.Top;
    Doc.PaintLayers(&Canvas);
    S.SetCanvas(nullptr);
    S.ClipRect.width = -1;
    std::vector<std::string> Lines;
    std::istringstream In(Meta.Dump());
    for (std::string L; std::getline(In, L);) Lines.push_back(L);
    return Lines;
  }
};

// The recorded lines that start with Prefix.
inline std::vector<std::string> Starting(const std::vector<std::string>& Lines,
                                         const std::string& Prefix) {
  std::vector<std::string> Out;
  for (const std::string& L : Lines)
    if (L.compare(0, Prefix.size(), Prefix) == 0) Out.push_back(L);
  return Out;
}

inline std::string Joined(const std::vector<std::string>& Lines) {
  std::string s;
  for (const std::string& L : Lines) s += L + "\n";
  return s;
}
