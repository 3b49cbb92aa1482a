// A <br> whose generated line break is the plain one holds no text run for it
// and borrows one while it is laid out and painted (engine/layout/break_layout.h).
// Each page here is laid out, dumped and painted twice: as it is, and with a
// :before declaration that changes nothing but makes every break keep a run
// of its own. The two must come out the same in every line box and pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/tools/render_runner.h"

using lwtool::RenderPage;
using lwtool::RunTool;
using lwtool::TempPath;

namespace {

// The second sheet makes the :before declarations differ from the plain
// break's, not the result; both pages hold a style element.
const std::string NoChange = "<style>p.nothing { z-index: auto }</style>";
const std::string OwnRuns = "<style>br:before { z-index: auto }</style>";

// Html with Sheet in front of its content (after a doctype).
std::string With(const std::string& Sheet, const std::string& Html) {
  const std::string Doctype = "<!DOCTYPE html>";
  if (Html.rfind(Doctype, 0) == 0) return Doctype + Sheet + Html.substr(Doctype.size());
  return Sheet + Html;
}

struct TPainted {
  std::string Dump;
  QImage Image;
};

TPainted LayOutAndPaint(const std::string& Html) {
  TPainted P;
  P.Dump = RunTool({"layout", "-", "--width", "300"}, Html).Out;
  const std::string Page = TempPath("break.html");
  std::ofstream(Page, std::ios::binary) << Html;
  P.Image = RenderPage(Page, {"--width", "300", "--height", "200"}).Image;
  std::remove(Page.c_str());
  return P;
}

TEST(PlainBreak, LaysOutAndPaintsAsARunOfItsOwnWould) {
  const char* Pages[] = {
      "<p style=\"color: blue\">one<br>two<br><br>three<br></p>",
      // A line already fuller than its box, and floats that leave no room.
      "<div style=\"width: 40px\"><span style=\"display: inline-block; width: 80px; height: "
      "5px\"></span><br>x<br></div>",
      "<div style=\"width: 100px\"><div style=\"float: left; width: 100px; height: 30px\"></div>"
      "a<br>b<br>c</div>",
      "<div style=\"direction: rtl; width: 120px\">ab<br>cd<br></div>",
      "<div style=\"text-align: center; text-indent: 20px; width: 120px\">ab<br>cd</div>",
      "<p style=\"line-height: 2\">a<span style=\"font-size: 30px\">b<br>c</span>d<br "
      "style=\"vertical-align: top\">e</p>",
      "<table border=1><tr><td>a<br>b</td><td><br></td></tr></table>",
      "<pre>a<br>b</pre><div style=\"white-space: nowrap\">a<br>b</div>",
      "<div style=\"zoom: 2\">a<br>b</div><div style=\"font: 20px serif\"><u>a<br>b</u></div>",
      "<!DOCTYPE html><p style=\"margin: 0\">a<br>b<br><span>c<br></span></p>",
  };
  for (const char* Html : Pages) {
    SCOPED_TRACE(Html);
    const TPainted Plain = LayOutAndPaint(With(NoChange, Html));
    const TPainted Own = LayOutAndPaint(With(OwnRuns, Html));
    ASSERT_FALSE(Plain.Image.isNull());
    EXPECT_NE(Plain.Dump.find("::before"), std::string::npos) << "the dump shows the break";
    EXPECT_EQ(Plain.Dump, Own.Dump);
    EXPECT_TRUE(Plain.Image == Own.Image) << "the two pictures differ";
  }
}

}  // namespace
