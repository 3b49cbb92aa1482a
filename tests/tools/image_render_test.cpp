// Images in `lumenweave render`: background images read from files next to the
// page repeat as tiles, unreadable ones leave the box as without them, and a
// path that leaves the page's folder is refused with a warning.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "tests/tools/render_runner.h"

using lwtool::RenderPage;
using lwtool::Rgb;
using lwtool::TRendered;

namespace {

std::string ImagePage(const char* Name) {
  return (std::filesystem::path(LW_TEST_DATA_DIR) / "images" / Name).string();
}

TRendered Render(const std::string& Page, std::vector<std::string> Extra = {}) {
  Extra.insert(Extra.begin(), {"--width", "100"});
  TRendered R = RenderPage(Page, Extra);
  EXPECT_EQ(R.Status, 0) << R.Err;
  return R;
}

}  // namespace

TEST(ImageRender, AFixedBackgroundIsPlacedAgainstTheViewport) {
  const TRendered R = Render(ImagePage("bg_fixed.html"), {"--height", "60"});
  const QImage& I = R.Image;
  ASSERT_FALSE(I.isNull());
  // The 8 x 8 tile is red in its top-left 4 x 4, blue elsewhere; the viewport
  // is the 100 x 60 picture. First box (21,13)-(61,33), tiled from the
  // viewport's corner: its own corner falls on tile pixel (5,5), (24,17) on
  // (0,1). Second box (0,33)-(90,60), one tile at 50% 100% of the viewport:
  // (46,52)-(54,60); the box's own 50% 100% would be (41,52).
  struct {
    int x, y;
    const char* rgb;
  } Cases[] = {
      {21, 13, "0000FF"}, {24, 17, "FF0000"}, {20, 17, "FFFFFF"},  // beside the box
      {47, 53, "FF0000"}, {52, 58, "0000FF"}, {42, 53, "00FF00"}, {55, 53, "00FF00"},
  };
  for (const auto& c : Cases) EXPECT_EQ(Rgb(I, c.x, c.y), c.rgb) << c.x << "," << c.y;
}

TEST(ImageRender, BackgroundImagesRepeatAsTiles) {
  const TRendered R = Render(ImagePage("bg_repeat.html"));
  const QImage& I = R.Image;
  ASSERT_FALSE(I.isNull());
  // The 8 x 8 tile: red in its top-left 4 x 4, blue elsewhere. First box 40 x 16.
  struct {
    int x, y;
    const char* rgb;
  } Cases[] = {
      {1, 1, "FF0000"},
      {6, 1, "0000FF"},
      {9, 1, "FF0000"},
      {33, 9, "FF0000"},
      {38, 14, "0000FF"},
      {41, 1, "FFFFFF"},  // beside the box
      // no-repeat: one tile, then the colour underneath
      {1, 17, "FF0000"},
      {6, 21, "0000FF"},
      {9, 17, "00FF00"},
      {1, 25, "00FF00"},
      // unreadable image: the colour alone
      {1, 33, "00FF00"},
      {20, 40, "00FF00"},
      // repeat-y (same file, other letter case): one column of tiles
      {1, 49, "FF0000"},
      {1, 57, "FF0000"},
      {9, 49, "FFFFFF"},
  };
  for (const auto& c : Cases) EXPECT_EQ(Rgb(I, c.x, c.y), c.rgb) << c.x << "," << c.y;
  EXPECT_EQ(R.Err.find("tile_8"), std::string::npos) << R.Err;
}

TEST(ImageRender, PathLeavingTheFolderIsRefusedUnlessAllowed) {
  const TRendered Refused = Render(ImagePage("sub/escape.html"));
  ASSERT_FALSE(Refused.Image.isNull());
  EXPECT_NE(Refused.Err.find("refused"), std::string::npos) << Refused.Err;
  EXPECT_NE(Refused.Err.find("../tile_8.png"), std::string::npos) << Refused.Err;
  EXPECT_EQ(Refused.Err.find('\n'), Refused.Err.size() - 1) << "one warning line: " << Refused.Err;
  EXPECT_EQ(Rgb(Refused.Image, 1, 1), "00FF00") << "painted without the image";

  const TRendered Allowed = Render(ImagePage("sub/escape.html"), {"--allow-any-file"});
  EXPECT_EQ(Rgb(Allowed.Image, 1, 1), "FF0000");
  EXPECT_EQ(Allowed.Err, "");
}
