// SVG in `lumenweave render`: shapes drawn through the real canvas at the
// viewBox scale, the non-zero fill rule, a data: image and the clip to the
// drawing's box (tests/data/svg/shapes.html works the positions out).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/tools/render_runner.h"

TEST(SVGRender, ShapesPathsAndImagesAtTheViewBoxScale) {
  const std::string Page = (std::filesystem::path(LW_TEST_DATA_DIR) / "svg" / "shapes.html").string();
  const lwtool::TRendered R = lwtool::RenderPage(Page, {"--width", "130", "--height", "120"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  ASSERT_FALSE(R.Image.isNull());
  struct {
    int x, y;
    const char* rgb;
  } Cases[] = {
      {20, 20, "FF0000"},   // rect
      {47, 20, "FFFFFF"},   // between rect and circle
      {70, 20, "0000FF"},   // circle, scaled like the rect
      {5, 75, "00FF00"},    // ring
      {25, 75, "FFFFFF"},   // its hole
      {70, 70, "C80000"},   // image
      {95, 95, "000000"},   // corner circle inside the box
      {110, 95, "FFFFFF"},  // and cut off outside it
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::to_string(C.x) + "," + std::to_string(C.y));
    EXPECT_EQ(lwtool::Rgb(R.Image, C.x, C.y), C.rgb);
  }
}
