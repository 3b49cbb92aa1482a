// A document cut into printed pages, with helpers that read back what each
// page recorded. Pages of 50.8 mm are 192 pixels at 96 DPI (two inches), so
// the numbers in tests stay small.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/dom/document.h"
#include "graphics/meta_graphics.h"
#include "graphics/pages.h"
#include "graphics/surface.h"

struct TPrintFixture {
  THtDocument Doc;
  std::vector<std::u16string> Warnings;

  explicit TPrintFixture(const std::u16string& Html, double WidthMM = 50.8,
                         double HeightMM = 50.8) {
    Doc.fStyle->fTextColor = 0xFF000000;
    Doc.Limits.fOnWarning = [this](THtDocument*, const std::u16string& M) {
      Warnings.push_back(M);
    };
    Doc.Parse(Html);
    Doc.GeneratePagesforPrint(WidthMM, HeightMM);
  }

  THtPages& Pages() { return *Doc.Surface->Pages; }
  int32_t Count() { return Pages().Count(); }
  // The records of page Index, one line each.
  std::vector<std::string> Records(int32_t Index) {
    std::vector<std::string> Lines;
    std::istringstream In(Pages().Page(Index)->Meta->Dump());
    for (std::string L; std::getline(In, L);) Lines.push_back(L);
    return Lines;
  }
  // The texts page Index drew, in order.
  std::vector<std::string> Texts(int32_t Index) {
    std::vector<std::string> Out;
    for (const std::string& L : Records(Index))
      if (L.rfind("text ", 0) == 0)
        Out.push_back(L.substr(L.find('"') + 1, L.find("\" \"") - L.find('"') - 1));
    return Out;
  }
  // The top (y) of every text record of page Index.
  std::vector<float> TextTops(int32_t Index) {
    std::vector<float> Out;
    for (const std::string& L : Records(Index))
      if (L.rfind("text ", 0) == 0) Out.push_back(std::stof(L.substr(L.find(',') + 1)));
    return Out;
  }
  // The filled rectangles of colour Color ("#FFFF0000") on page Index, as
  // "[x,y wxh]".
  std::vector<std::string> Fills(int32_t Index, const std::string& Color) {
    std::vector<std::string> Out;
    for (const std::string& L : Records(Index))
      if (L.rfind("fill rect ", 0) == 0 && L.find(Color) != std::string::npos)
        Out.push_back(L.substr(10, L.find(']') - 9));
    return Out;
  }
};
