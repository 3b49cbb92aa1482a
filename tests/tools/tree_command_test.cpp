// `lumenweave tree` builds a document, so the structural fix-ups show.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/tool_runner.h"

using lwtool::RunTool;

TEST(ToolTreeDocument, ShowsTheStructuralFixUps) {
  struct Case {
    const char* html;
    const char* tree;
  };
  // A p ends at the next p or at a div, and li, dd, td and tr end at their next sibling. Rows stay
  // directly under table, with no tbody added. A second body is not merged into the first: it
  // nests, and both are written as xbody.
  const Case cases[] = {
      {"<p>a<p>b", "<p>a</p><p>b</p>\n"},
      {"<p>x<div>y</div>", "<p>x</p><div>y</div>\n"},
      {"<ul><li>a<li>b</ul>", "<ul><li>a</li><li>b</li></ul>\n"},
      {"<dl><dd>a<dd>b</dl>", "<dl><dd>a</dd><dd>b</dd></dl>\n"},
      {"<table><tr><td>a<td>b<tr><td>c</table>",
       "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>\n"},
      {"<head><body>t</body>", "<head></head><xbody>t</xbody>\n"},
      {"<body>a<body>b</body></body>", "<xbody>a<xbody>b</xbody></xbody>\n"},
  };
  for (const Case& c : cases) {
    const lwtool::TRunResult r = RunTool({"tree", "-"}, c.html);
    EXPECT_EQ(r.Status, 0) << c.html;
    EXPECT_EQ(r.Out, c.tree) << c.html;
    EXPECT_EQ(r.Err, "");
  }
}
