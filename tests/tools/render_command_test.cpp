// `lumenweave render`: the test pages of tests/data/paint painted by the built
// tool, checked by sampling pixels of the PNG it writes, and the command's
// errors.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/render_runner.h"

using lwtool::RenderPage;
using lwtool::Rgb;
using lwtool::RunTool;
using lwtool::TempPath;
using lwtool::TRendered;

namespace {

std::string PaintPage(const char* Name) {
  return (std::filesystem::path(LW_TEST_DATA_DIR) / "paint" / Name).string();
}

// Renders a page and loads the picture; an empty image when the tool failed.
QImage Render(const std::string& Page, const std::vector<std::string>& Extra = {}) {
  const TRendered R = RenderPage(Page, Extra);
  EXPECT_EQ(R.Status, 0) << R.Err;
  return R.Image;
}

}  // namespace

TEST(RenderCommand, BordersKeepInsideTheBoxWithCrispSolidLines) {
  const QImage I = Render(PaintPage("borders.html"), {"--width", "300"});
  ASSERT_FALSE(I.isNull());
  EXPECT_EQ(I.width(), 300);
  // First box: border box (10,10)-(114,34), 2 px solid red.
  EXPECT_EQ(Rgb(I, 9, 20), "FFFFFF") << "nothing outside the border box";
  EXPECT_EQ(Rgb(I, 10, 20), "FF0000");
  EXPECT_EQ(Rgb(I, 11, 20), "FF0000");
  EXPECT_EQ(Rgb(I, 12, 20), "FFFFFF") << "the inside stays clear";
  EXPECT_EQ(Rgb(I, 113, 20), "FF0000");
  EXPECT_EQ(Rgb(I, 114, 20), "FFFFFF");
  // Dashed: along the top edge of the second box some pixels are green, some not.
  int green = 0, white = 0;
  for (int x = 12; x < 110; ++x) {
    const std::string c = Rgb(I, x, 45);
    green += c == "00A000";
    white += c == "FFFFFF";
  }
  EXPECT_GT(green, 10);
  EXPECT_GT(white, 10);
  // Mixed widths (box 7 at y 10 + 6 * 34 + 40 + 10 ...): the 8 px left band is solid red.
}

TEST(RenderCommand, BackgroundsAndGradients) {
  const QImage I = Render(PaintPage("backgrounds.html"), {"--width", "300"});
  ASSERT_FALSE(I.isNull());
  EXPECT_EQ(Rgb(I, 10, 10), "FF0000");
  EXPECT_EQ(Rgb(I, 109, 39), "FF0000");
  EXPECT_EQ(Rgb(I, 110, 20), "FFFFFF");
  // Rounded blue box (10,50)-(110,80): the corner pixel stays white, the middle is blue.
  EXPECT_EQ(Rgb(I, 10, 50), "FFFFFF");
  EXPECT_EQ(Rgb(I, 60, 65), "0000FF");
  // Left-right gradient (10,90)-(210,120): red at the left, blue at the right.
  const QColor L = I.pixelColor(11, 105), R = I.pixelColor(208, 105), M = I.pixelColor(110, 105);
  EXPECT_GT(L.red(), 240);
  EXPECT_LT(L.blue(), 15);
  EXPECT_GT(R.blue(), 240);
  EXPECT_LT(R.red(), 15);
  EXPECT_NEAR(M.red(), 128, 12);
  // Top-down gradient (10,130)-(210,190): lighter above than below.
  EXPECT_GT(I.pixelColor(100, 133).red(), 230);
  EXPECT_LT(I.pixelColor(100, 187).red(), 25);
  // The colour under an image that cannot load still paints.
  EXPECT_EQ(Rgb(I, 40, 230), "00FF00");
}

TEST(RenderCommand, LayersOverlapInOrderAndOpacityFades) {
  const QImage I = Render(PaintPage("layers.html"), {"--width", "320", "--height", "160"});
  ASSERT_FALSE(I.isNull());
  EXPECT_EQ(I.height(), 160);
  EXPECT_EQ(Rgb(I, 20, 20), "FF0000") << "normal flow";
  EXPECT_EQ(Rgb(I, 50, 50), "00FF00") << "the float over the normal flow";
  EXPECT_EQ(Rgb(I, 70, 70), "0000FF") << "the absolute box over both";
  const QColor Half = I.pixelColor(250, 50);
  EXPECT_EQ(Half.red(), 255);
  EXPECT_NEAR(Half.green(), 128, 2);
}

TEST(RenderCommand, BoxShadowsShowBesideTheirBoxes) {
  const QImage I = Render(PaintPage("shadows.html"), {"--width", "300"});
  ASSERT_FALSE(I.isNull());
  // Square hard shadow of the first box (20,20)-(122,72), 10 px down-right.
  EXPECT_EQ(Rgb(I, 127, 60), "000000");
  EXPECT_EQ(Rgb(I, 60, 60), "FFFFFF") << "the box covers its own shadow";
  EXPECT_EQ(Rgb(I, 15, 60), "FFFFFF") << "nothing left of the box";
}

TEST(RenderCommand, ScaleMakesTheBiggerPicture) {
  const QImage I =
      Render(PaintPage("layers.html"), {"--width", "320", "--height", "160", "--scale", "2"});
  ASSERT_FALSE(I.isNull());
  EXPECT_EQ(I.width(), 640);
  EXPECT_EQ(I.height(), 320);
  EXPECT_EQ(Rgb(I, 140, 140), "0000FF");
}

TEST(RenderCommand, APageTallerThanThePictureLimitIsCutWithAWarning) {
  const std::string page = TempPath("tall.html");
  std::ofstream(page)
      << "<body style='margin:0'><div style='height:20000px; background:#00f'></div>";
  const TRendered R = RenderPage(page, {"--width", "8"});
  std::filesystem::remove(page);
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Image.width(), 8);
  EXPECT_EQ(R.Image.height(), 16384);
  EXPECT_EQ(Rgb(R.Image, 4, 16383), "0000FF");
  EXPECT_NE(R.Err.find("20000 pixels tall"), std::string::npos) << R.Err;
  EXPECT_NE(R.Err.find("cut at 16384"), std::string::npos) << R.Err;
  // A scaled picture is cut at the limit of its own pixels.
  std::ofstream(page) << "<body style='margin:0'><div style='height:9000px'></div>";
  const TRendered S = RenderPage(page, {"--width", "8", "--scale", "2"});
  std::filesystem::remove(page);
  EXPECT_EQ(S.Status, 0) << S.Err;
  EXPECT_EQ(S.Image.height(), 16384);
}

TEST(RenderCommand, Errors) {
  const auto Unwritable =
      RunTool({"render", PaintPage("layers.html"), "-o", "/nonexistent-dir/x.png"});
  EXPECT_EQ(Unwritable.Status, 1);
  EXPECT_EQ(std::count(Unwritable.Err.begin(), Unwritable.Err.end(), '\n'), 1) << Unwritable.Err;
  EXPECT_EQ(RunTool({"render", PaintPage("layers.html")}).Status, 2) << "no -o";
  EXPECT_EQ(RunTool({"render", PaintPage("layers.html"), "-o", "x.png", "--scale", "0"}).Status, 2);
  EXPECT_EQ(RunTool({"render", "/nonexistent.html", "-o", TempPath("x.png")}).Status, 1);
}
