// Shared set-up of the SVG tests: a laid-out page whose painting is recorded
// (see tests/engine/paint_test_helpers.h), with a picture decoder that reads
// "IMG" followed by a width and a height byte, since the headless platform
// decodes nothing.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics_platform.h"
#include "graphics/headless_platform.h"
#include "svg/svg_content.h"
#include "svg/svg_element.h"
#include "svg/svg_shapes.h"
#include "svg/svg_style.h"
#include "tests/engine/paint_test_helpers.h"

class TSVGFakeBitmap : public THeadlessBitmap {
 public:
  using THeadlessBitmap::THeadlessBitmap;
  bool LoadFromStream(const std::vector<uint8_t>& B) override {
    if (B.size() != 5 || B[0] != 'I' || B[1] != 'M' || B[2] != 'G') return false;
    SetSize(B[3], B[4]);
    return true;
  }
};

class TSVGFakePlatform : public THeadlessPlatform {
 public:
  std::unique_ptr<TBitmap> CreateBitmap(int32_t Width, int32_t Height) override {
    return std::make_unique<TSVGFakeBitmap>(Width, Height);
  }
};

class SVGTest : public testing::Test {
 protected:
  void SetUp() override { SetGraphicsPlatform(&Platform); }
  void TearDown() override { SetGraphicsPlatform(nullptr); }

  // Html inside a body without margins, laid out 400 pixels wide; the host
  // serves pic.png (40 x 20) and "my pic.png" (10 x 10).
  TPaintFixture& Load(const std::u16string& Html, bool Standards = false) {
    F = std::make_unique<TPaintFixture>(u"");
    F->Doc.SetStandards(Standards);
    F->Doc.fOnGetUrl = nullptr;
    F->Doc.fOnGetImage = [this](THtDocument*, const std::u16string& Url, TElement*) {
      Asked.push_back(Url);
      if (Url == u"pic.png") return std::vector<uint8_t>{'I', 'M', 'G', 40, 20};
      if (Url == u"my pic.png") return std::vector<uint8_t>{'I', 'M', 'G', 10, 10};
      return std::vector<uint8_t>{};
    };
    F->Doc.Parse(u"<body style='margin:0'>" + Html + u"</body>");
    F->Doc.CalcSize(0);
    return *F;
  }

  // The recorded drawing operations, without the page's own (none here).
  std::vector<std::string> Drawn() { return F->Record(); }

  template <class T>
  T* Get(const char16_t* Id) {
    return dynamic_cast<T*>(F->Id(Id));
  }
  TSVGElementStyle* Style(const char16_t* Id) {
    TElement* E = F->Id(Id);
    return E ? dynamic_cast<TSVGElementStyle*>(E->fStyle) : nullptr;
  }

  TSVGFakePlatform Platform;
  std::unique_ptr<TPaintFixture> F;
  std::vector<std::u16string> Asked;
};
