// Table painting recorded through the drawing interface: row backgrounds
// showing through cells, attribute and collapsed borders, the vertical shift
// of cell content and rows outside the view. The headless platform measures a
// character as half the font size; lines are 22 px high.
#include <cstdio>

#include "tests/engine/paint_test_helpers.h"

namespace {

std::u16string Page(const std::u16string& Body) {
  return u"<body style='margin:0'>" + Body + u"</body>";
}

// A 1 px black border around the box (L, T, R, B): one filled ring.
std::string Ring(int L, int T, int R, int B, const char* Color = "#FF000000") {
  char s[160];
  std::snprintf(s, sizeof s,
                "fill path M%d,%d L%d,%d L%d,%d L%d,%d Z M%d,%d L%d,%d L%d,%d L%d,%d Z %s", L, T, R,
                T, R, B, L, B, L + 1, T + 1, R - 1, T + 1, R - 1, B - 1, L + 1, B - 1, Color);
  return s;
}

TEST(PaintTable, RowBackgroundsShowThroughCellsWithoutTheirOwn) {
  // Zebra rows: the odd row's colour is one area over the row (a picture in
  // it runs on across the cells), filled under each cell clipped to it; a
  // cell with a colour of its own paints it on top.
  TPaintFixture F(
      Page(u"<table style='border-spacing:0'>"
           u"<tr style='background:#ff0000'><td>a</td><td>b</td></tr>"
           u"<tr><td>c</td><td>d</td></tr>"
           u"<tr style='background:#ff0000'><td>e</td><td style='background:#0000ff'>f</td>"
           u"</tr></table>"));
  const auto Record = F.Record();
  const auto Fills = Starting(Record, "fill ");
  ASSERT_EQ(Fills.size(), 5u) << Joined(Fills);
  EXPECT_EQ(Fills[0], "fill rect [0,0 16x22] #FFFF0000");
  EXPECT_EQ(Fills[1], "fill rect [0,0 16x22] #FFFF0000");
  EXPECT_EQ(Fills[2], "fill rect [0,44 16x22] #FFFF0000");
  EXPECT_EQ(Fills[3], "fill rect [0,44 16x22] #FFFF0000");
  EXPECT_EQ(Fills[4], "fill rect [8,44 8x22] #FF0000FF");
  const auto Clips = Starting(Record, "clip [");
  ASSERT_EQ(Clips.size(), 4u) << Joined(Record);
  EXPECT_EQ(Clips[0], "clip [0,0 8x22]");
  EXPECT_EQ(Clips[1], "clip [8,0 8x22]");
  EXPECT_EQ(Clips[3], "clip [8,44 8x22]");
}

TEST(PaintTable, ARowsAreaLeavesOutTheSpacingAtItsEnds) {
  // Spacing 2: the cells stand at x 2 and 12 (8 wide) and y 2; the row's
  // area runs from the first cell's left to the last one's right, 18 wide,
  // so a picture placed at its right edge ends where the last cell does.
  TPaintFixture F(
      Page(u"<table style='border-spacing:2px'>"
           u"<tr style='background:#ff0000'><td>a</td><td>b</td></tr></table>"));
  const auto Fills = Starting(F.Record(), "fill ");
  ASSERT_EQ(Fills.size(), 2u) << Joined(Fills);
  EXPECT_EQ(Fills[0], "fill rect [2,2 18x22] #FFFF0000");
  EXPECT_EQ(Fills[1], "fill rect [2,2 18x22] #FFFF0000");
}

TEST(PaintTable, BorderAttributeStrokesTheTableAndEveryCell) {
  TPaintFixture F(Page(u"<table border=1 cellspacing=0><tr><td>a</td><td>b</td></tr></table>"));
  const auto Borders = Starting(F.Record(), "fill path");
  ASSERT_EQ(Borders.size(), 3u) << Joined(Borders);
  // A column is one character and the cell's two borders (10); with
  // separate borders the cell box is its column: 10 wide, 24 high, at x 1
  // and 11 inside the table's own border.
  EXPECT_EQ(Borders[1], Ring(1, 1, 11, 25));
  EXPECT_EQ(Borders[2], Ring(11, 1, 21, 25));
}

TEST(PaintTable, CollapsedNeighboursStrokeTheSharedBorderOnTheSameLine) {
  TPaintFixture F(
      Page(u"<table style='border-collapse:collapse'><tr>"
           u"<td style='border:1px solid #ff0000'>a</td>"
           u"<td style='border:1px solid #00ff00'>b</td></tr></table>"));
  const auto Borders = Starting(F.Record(), "fill path");
  // The first cell strokes its ring; the second its three own sides in green
  // and, last, the shared line: equal widths, so the left cell's red wins it.
  ASSERT_EQ(Borders.size(), 5u) << Joined(Borders);
  EXPECT_EQ(Borders[0], Ring(0, 0, 10, 24, "#FFFF0000"));
  // The boxes overlap by the line: both stroke the pixel column x 9.
  EXPECT_EQ(Borders[4], "fill path M9,24 L9,0 L10,1 L10,23 Z #FFFF0000");
  for (int i = 1; i <= 3; ++i) EXPECT_NE(Borders[i].find("#FF00FF00"), std::string::npos);
}

TEST(PaintTable, ACollapsedTablesBorderLiesOnItsOuterCellBorders) {
  // border=1 gives the table and both cells 1 px lines. Collapsed, the
  // table's border takes part in the outer grid lines, which the cells draw
  // whole, so every edge is one pixel wide rather than two side by side and
  // the table strokes no ring of its own.
  TPaintFixture F(
      Page(u"<table style='border-collapse:collapse' border=1><tr>"
           u"<td>a</td><td>b</td></tr></table>"));
  const auto Borders = Starting(F.Record(), "fill path");
  ASSERT_EQ(Borders.size(), 2u) << Joined(Borders);
  // Columns run between the middles of the 1 px lines (the odd pixel right
  // of and below the middle): one character and 1, 9 each. The table's
  // border is the outer halves of its outer lines, 0 left and top, 1 right
  // and bottom, so the cells, covering their lines whole, start at the
  // table's corner: [0,0 10x24] and [9,0 10x24], in a table 19 wide.
  // Chromium puts the lines on the same pixels (a 1 px collapsed table of
  // two 50 px cells: its content at x 1 and 52 in a table 103 wide).
  EXPECT_EQ(Borders[0], Ring(0, 0, 10, 24));
  EXPECT_EQ(Borders[1], Ring(9, 0, 19, 24));
}

TEST(PaintTable, ACaptionStandsAboveTheTablesBoxWrappedToTheGrid) {
  // Two 1-character columns (8 + 1 px padding and border on each side = 12,
  // and 2 spacing + 1 border after each, from 2) make a 32 px grid and a 34
  // px table; the caption, 64 px on one line, wraps to that width rather than
  // widen the table, and the table's border and background start below its
  // two lines, as in browsers.
  TPaintFixture F(
      Page(u"<table border=1 style='background:#00ff00'>"
           u"<caption>cap tion</caption><tr><td>a</td><td>b</td></tr></table>"));
  const auto Lines = F.Record();
  const auto Texts = Starting(Lines, "text ");
  ASSERT_EQ(Texts.size(), 4u) << Joined(Texts);
  float x, y0, y1;
  ASSERT_EQ(std::sscanf(Texts[0].c_str(), "text %f,%f", &x, &y0), 2) << Texts[0];
  ASSERT_EQ(std::sscanf(Texts[1].c_str(), "text %f,%f", &x, &y1), 2) << Texts[1];
  EXPECT_NEAR(y1 - y0, 22, 1) << "the caption wraps onto a second line: " << Joined(Texts);
  const auto Fills = Starting(Lines, "fill rect");
  ASSERT_FALSE(Fills.empty());
  float fx, fy, fw, fh;
  ASSERT_EQ(std::sscanf(Fills[0].c_str(), "fill rect [%f,%f %fx%f]", &fx, &fy, &fw, &fh), 4);
  // The background of a square box covers its whole border box.
  EXPECT_FLOAT_EQ(fy, 44.0f) << "the box starts below the caption: " << Fills[0];
  EXPECT_FLOAT_EQ(fw, 34.0f) << "the table keeps its grid's width: " << Fills[0];
}

TEST(PaintTable, OverflowHiddenClipsTheCellsToTheBoxButNotTheCaption) {
  // The caption's line (22) and its 10 px margin stand above the box; the
  // cell's block reaches 15 px up out of its cell and is cut at the box's top.
  TPaintFixture F(
      Page(u"<table style='overflow:hidden;border-spacing:0'>"
           u"<caption style='margin-bottom:10px'>c</caption><tr><td style='padding:0'>"
           u"<div style='margin-top:-15px;height:25px;width:20px;background:#000000'>"
           u"</div></td></tr></table>"));
  const auto Lines = F.Record();
  size_t Caption = Lines.size(), Clip = Lines.size(), Fill = Lines.size();
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (Lines[i].rfind("text ", 0) == 0 && Caption == Lines.size()) Caption = i;
    if (Lines[i].rfind("clip [", 0) == 0 && Clip == Lines.size()) Clip = i;
    if (Lines[i].rfind("fill rect", 0) == 0 && Lines[i].find("#FF000000") != std::string::npos &&
        Fill == Lines.size())
      Fill = i;
  }
  ASSERT_LT(Clip, Lines.size()) << Joined(Lines);
  ASSERT_LT(Fill, Lines.size()) << Joined(Lines);
  EXPECT_LT(Caption, Clip) << "the caption is painted unclipped: " << Joined(Lines);
  EXPECT_LT(Clip, Fill) << Joined(Lines);
  float x, y;
  ASSERT_EQ(std::sscanf(Lines[Clip].c_str(), "clip [%f,%f", &x, &y), 2) << Lines[Clip];
  EXPECT_FLOAT_EQ(y, 32.0f) << "the clip starts at the box, below the caption: " << Lines[Clip];
}

TEST(PaintTable, CellContentIsPaintedAtItsVerticalAlignment) {
  TPaintFixture F(
      Page(u"<table style='border-spacing:0'><tr><td><div style='height:100px'></div></td>"
           u"<td style='vertical-align:top'>t</td><td>m</td>"
           u"<td style='vertical-align:bottom'>b</td></tr></table>"));
  const auto Texts = Starting(F.Record(), "text ");
  ASSERT_EQ(Texts.size(), 3u) << Joined(Texts);
  float x, y[3];
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(std::sscanf(Texts[i].c_str(), "text %f,%f", &x, &y[i]), 2) << Texts[i];
  // Lines of 22 in a 100 px row: 0, 39 (middle is the default) and 78 down;
  // the text's own place in its line (under a pixel) comes on top.
  EXPECT_NEAR(y[1] - y[0], 39, 1);
  EXPECT_NEAR(y[2] - y[0], 78, 1);
}

TEST(PaintTable, RowsOutsideTheClipAreSkippedUnlessASpanningCellReachesIn) {
  std::u16string Html = u"<table style='border-spacing:0'>";
  Html += u"<tr><td rowspan=20 style='background:#0000ff'>s</td><td>r0</td></tr>";
  for (int i = 1; i < 60; ++i)
    Html += u"<tr><td>r" + std::u16string(1, u'0' + i % 10) + u"</td></tr>";
  Html += u"</table>";
  TPaintFixture F(Page(Html), 400, 2000);
  // A view of rows 10 to 14 (y 220 to 330): the spanning cell of row 0 shows.
  const auto Lines = F.Record(TSRect{0, 220, 400, 110});
  const auto Texts = Starting(Lines, "text ");
  EXPECT_LT(Texts.size(), 12u) << "rows far from the view are not painted: " << Joined(Texts);
  EXPECT_EQ(Starting(Lines, "fill rect").size(), 1u) << Joined(Lines);
}

}  // namespace

TEST(PaintTable, EmptyCellsHideDrawsNoBoxForCellsWithoutContent) {
  // Three cells with a background: the middle one's content varies. With
  // empty-cells: hide, separate borders and nothing to show it draws no fill;
  // a no-break space, an element or collapsed borders keep its box.
  struct TCase {
    const char16_t* Middle;
    const char16_t* TableStyle;
    size_t Fills;
  };
  const TCase Cases[] = {
      {u"", u"", 2},
      {u" \n <!-- note --> ", u"", 2},
      {u"&nbsp;", u"", 3},
      {u"<span></span>", u"", 3},
      {u"", u"border-collapse:collapse;", 3},
      {u"", u"empty-cells:show;", 3},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Middle, C.Middle + std::char_traits<char16_t>::length(C.Middle)));
    TPaintFixture F(Page(u"<table style='empty-cells:hide;" + std::u16string(C.TableStyle) +
                         u"'><tr>"
                         u"<td style='background:#ff0000'>a</td>"
                         u"<td style='background:#00ff00;width:20px'>" +
                         std::u16string(C.Middle) +
                         u"</td><td style='background:#0000ff'>c</td></tr></table>"));
    const auto Fills = Starting(F.Record(), "fill rect");
    EXPECT_EQ(Fills.size(), C.Fills) << Joined(Fills);
  }
}

TEST(PaintTable, ColumnAndRowGroupBackgroundsFillTheirCellsUnderTheRows) {
  // Painted in each cell they hold, column group, column, row group, under
  // the row's and the cell's own: the spacing between cells stays the table's.
  TPaintFixture F(
      Page(u"<table style='border-spacing:2px'>"
           u"<colgroup style='background:#ffff00'><col><col style='background:#ff0000'></colgroup>"
           u"<tbody style='background:#00ff00'><tr><td>a</td><td>b</td></tr></tbody>"
           u"<tbody><tr><td>c</td><td style='background:#0000ff'>d</td></tr></tbody>"
           u"</table>"));
  const auto Rec = F.Record();
  std::vector<std::string> Lines;
  for (const std::string& L : Rec)
    if (L.rfind("fill ", 0) == 0 || L.rfind("clip", 0) == 0) Lines.push_back(L);
  // Columns are 8 wide at x 2 and 12, rows 22 high at y 2 and 26; the row
  // group's area runs from its first cell's left to its last cell's right.
  const std::string Group = "fill rect [2,2 18x46] #FFFFFF00",
                    Col = "fill rect [12,2 8x46] #FFFF0000",
                    Body = "fill rect [2,2 18x22] #FF00FF00";
  const std::vector<std::string> Expected = {"clip [2,2 8x22]",
                                             Group,
                                             "clip end",
                                             "clip [2,2 8x22]",
                                             Body,
                                             "clip end",
                                             "clip [12,2 8x22]",
                                             Group,
                                             "clip end",
                                             "clip [12,2 8x22]",
                                             Col,
                                             "clip end",
                                             "clip [12,2 8x22]",
                                             Body,
                                             "clip end",
                                             "clip [2,26 8x22]",
                                             Group,
                                             "clip end",
                                             "clip [12,26 8x22]",
                                             Group,
                                             "clip end",
                                             "clip [12,26 8x22]",
                                             Col,
                                             "clip end",
                                             "fill rect [12,26 8x22] #FF0000FF"};
  EXPECT_EQ(Lines, Expected) << Joined(Lines);
}
