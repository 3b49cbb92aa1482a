// Table layout on the headless platform (a character is 8 px wide at the
// document's 16 px, a line 22 px high): the grid, row groups, span attributes,
// malformed tables and the rules that need a look inside. The shapes of laid
// out tables are the data cases tests/data/layout/table_*.html.
#include <gtest/gtest.h>

#include <string>

#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "engine/elements/table_element.h"

namespace {

struct TLaidOut {
  THtDocument Doc;

  explicit TLaidOut(const std::u16string& Html, int32_t Width = 400) {
    Doc.Parse(Html);
    Layout(Width);
  }
  void Layout(int32_t Width) {
    Doc.DrawRect = TRect{0, 0, Width, 300};
    Doc.CalcSize(0);
  }
  TElement& Id(const char16_t* Name) {
    TElement* e = Doc.GetElementbyId(Name);
    if (!e) throw std::runtime_error("no element with that id");
    return *e;
  }
  TTableCell& Cell(const char16_t* Name) { return dynamic_cast<TTableCell&>(Id(Name)); }
  TTableElement& Table(const char16_t* Name) { return dynamic_cast<TTableElement&>(Id(Name)); }
  // The border box in document coordinates.
  TRect Box(TElement& e) {
    const int32_t x = e.GetRealLeft(), y = e.GetRealTop();
    return TRect{e.BorderRect.Left + x, e.BorderRect.Top + y, e.BorderRect.Right + x,
                 e.BorderRect.Bottom + y};
  }
  TRect Box(const char16_t* Name) { return Box(Id(Name)); }
  // The first line box of the text run inside element Name, document coordinates.
  TRect TextBox(TElement& E) {
    for (int32_t i = 0; i < E.GetCount(); ++i)
      if (auto* T = dynamic_cast<TTextElement*>(E.E(i)); T && !T->SelfRects.empty())
        return T->DocumentRect(0);
    return TRect{};
  }
};

TEST(TableGrid, RowSpansKeepTheirColumnsForExactlyTheSpannedRows) {
  // A row span of 3 in the last column, then shorter rows; and a span in the
  // first column that pushes the next row's cell to column 1.
  TLaidOut t(
      u"<table id=t><tr><td>a<td>b<td id=s rowspan=3>c"
      u"<tr><td id=r2a>d<td id=r2b>e"
      u"<tr><td>f<td id=r3b>g"
      u"<tr><td id=r4a>h<td>i<td id=r4c>j</table>"
      u"<table><tr><td rowspan=2>k<td>l<tr><td id=pushed>m</table>");
  EXPECT_EQ(t.Cell(u"s").fCol, 2);
  EXPECT_EQ(t.Cell(u"r2a").fCol, 0);
  EXPECT_EQ(t.Cell(u"r2b").fCol, 1);
  EXPECT_EQ(t.Cell(u"r3b").fCol, 1);
  EXPECT_EQ(t.Cell(u"r4a").fCol, 0);
  EXPECT_EQ(t.Cell(u"r4c").fCol, 2) << "the span has ended after row 3";
  EXPECT_EQ(t.Table(u"t").ColCount, 3);
  EXPECT_EQ(t.Cell(u"pushed").fCol, 1);
  // The spanning cell reaches the bottom of row 3 exactly.
  EXPECT_EQ(t.Box(u"s").Bottom, t.Box(u"r3b").Bottom);
  EXPECT_EQ(t.Box(u"s").Top, t.Box(u"t").Top + 2) << "below the default spacing";
}

TEST(TableGrid, RowGroupsHeaderBodyAndFooterInDrawingOrder) {
  TLaidOut t(
      u"<table id=t><tfoot><tr id=foot><td>f</tr></tfoot>"
      u"<tr id=loose><th>h</th></tr>"
      u"<tbody><tr id=body><td>b</tr></tbody>"
      u"<thead><tr id=head><td>t</tr></thead></table>");
  TTableElement& T = t.Table(u"t");
  ASSERT_EQ(T.Header.size(), 2u);
  EXPECT_EQ(T.Header[0], &t.Id(u"loose")) << "a first th cell makes a header row";
  EXPECT_EQ(T.Header[1], &t.Id(u"head"));
  ASSERT_EQ(T.Body.size(), 1u);
  ASSERT_EQ(T.Footer.size(), 1u);
  // Header rows first, the body, then the footer, whatever the source order.
  EXPECT_LT(t.Box(u"loose").Top, t.Box(u"head").Top);
  EXPECT_LT(t.Box(u"head").Top, t.Box(u"body").Top);
  EXPECT_LT(t.Box(u"body").Top, t.Box(u"foot").Top);
}

TEST(TableGrid, SpanAttributesAreReadAsBrowsersReadThem) {
  struct TCase {
    const char16_t* Attr;
    int32_t ColSpan, RowSpan;
  } Cases[] = {
      {u"colspan=100000", 1000, 1}, {u"colspan=0", 1, 1},
      {u"colspan=-3", 1, 1},        {u"colspan=x", 1, 1},
      {u"colspan='2abc'", 2, 1},    {u"rowspan=0", 1, 0},
      {u"rowspan=-1", 1, 1},        {u"rowspan=99999999", 1, MaxRowSpan},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Attr, C.Attr + std::char_traits<char16_t>::length(C.Attr)));
    TLaidOut t(u"<table><tr><td id=c " + std::u16string(C.Attr) + u">x</table><p id=after>y");
    EXPECT_EQ(t.Cell(u"c").ColSpan, C.ColSpan);
    EXPECT_EQ(t.Cell(u"c").RowSpan, C.RowSpan);
    EXPECT_GT(t.Box(u"after").Height(), 0) << "the page goes on after the table";
  }
}

TEST(TableGrid, RowSpanZeroRunsToTheEndOfItsGroupOnly) {
  TLaidOut t(
      u"<table><tbody><tr><td id=z rowspan=0>a<td>b<tr><td>c<tr><td id=last>d</tbody>"
      u"<tbody><tr><td id=next>e</tbody></table>");
  EXPECT_EQ(t.Cell(u"z").GridRowSpan, 3);
  EXPECT_EQ(t.Box(u"z").Bottom, t.Box(u"last").Bottom);
  EXPECT_EQ(t.Cell(u"next").fCol, 0) << "the span does not reach into the next group";
}

TEST(TableGrid, MoreColumnsThanTheGridHoldsShareTheLastColumn) {
  std::u16string Html = u"<table id=t><tr>";
  for (int32_t i = 0; i < 1100; ++i) Html += u"<td>c";
  Html += u"<td id=beyond>z</tr></table><p id=after>after";
  TLaidOut t(Html);
  EXPECT_EQ(t.Table(u"t").ColCount, MaxTableCols);
  EXPECT_EQ(t.Cell(u"beyond").fCol, MaxTableCols - 1);
  EXPECT_GT(t.TextBox(t.Cell(u"beyond")).Width(), 0) << "the content is kept";
  EXPECT_GE(t.Box(u"after").Top, t.Box(u"t").Bottom);
  EXPECT_GT(t.Box(u"after").Height(), 0);
}

TEST(TableMalformed, ContentOutsideTheGridIsLaidOutAndKept) {
  TLaidOut t(
      u"<table id=t1><td id=a>aa</td><td id=b>bb</td></table>"   // cells without a row
      u"<tr><td id=c>cc</td></tr>"                               // a row without a table
      u"<td id=d>dd</td>"                                        // a cell in the body
      u"<table id=t2>stray<tr><td id=e>ee<td id=f>ff</table>");  // text among rows, unclosed
  // The loose cells share one new row.
  EXPECT_EQ(t.Id(u"a").GetParentElement(), t.Id(u"b").GetParentElement());
  EXPECT_EQ(t.Id(u"a").GetParentElement()->fTag, u"tr");
  EXPECT_EQ(t.Box(u"a").Top, t.Box(u"b").Top);
  EXPECT_LT(t.Box(u"a").Right, t.Box(u"b").Left + 1);
  for (const char16_t* Name : {u"a", u"b", u"c", u"d", u"e", u"f"}) {
    SCOPED_TRACE(std::string(Name, Name + 1));
    EXPECT_EQ(t.TextBox(t.Id(Name)).Width(), 16) << "two characters laid out";
  }
  // The stray text sits above the grid inside the table.
  TElement& T2 = t.Id(u"t2");
  const TRect Stray = dynamic_cast<TTextElement*>(T2.E(0))->DocumentRect(0);
  EXPECT_GE(Stray.Top, t.Box(T2).Top);
  EXPECT_LE(Stray.Bottom, t.Box(u"e").Top);
}

TEST(TableMalformed, TablesNestedTwoHundredDeepLayOutWithTheirContent) {
  // Past the parser's depth limit the markup comes apart into siblings; the
  // text still ends up in the tree and is laid out.
  std::u16string Html;
  for (int32_t i = 0; i < 200; ++i) Html += u"<table><tr><td>";
  Html += u"deep";
  for (int32_t i = 0; i < 200; ++i) Html += u"</td></tr></table>";
  Html += u"<p id=after>after";
  TLaidOut t(Html, 800);
  TTextElement* Deep = nullptr;
  for (TElement* E = t.Doc.NextElement(); E; E = E->NextElement())
    if (auto* T = dynamic_cast<TTextElement*>(E); T && T->Content() == u"deep") Deep = T;
  ASSERT_NE(Deep, nullptr);
  ASSERT_EQ(Deep->SelfRects.size(), 1u);
  EXPECT_EQ(Deep->DocumentRect(0).Width(), 32);
  EXPECT_GT(t.Box(u"after").Height(), 0);
}

TEST(TableRows, ARowSpanningCellTallerThanItsRowsLengthensTheLastOne) {
  TLaidOut t(
      u"<table style='border-spacing:0'><tr id=r1><td id=s rowspan=2>"
      u"<div style='height:100px'></div><td>a<tr id=r2><td>b</table>");
  // Each row needs 22; the spanning cell 100: row 1 keeps 22, row 2 takes 78.
  EXPECT_EQ(t.Box(u"r1").Height(), 22);
  EXPECT_EQ(t.Box(u"r2").Height(), 78);
  EXPECT_EQ(t.Box(u"s").Height(), 100);
}

TEST(TableRows, VerticalAlignmentShiftIsWorkedOutAgainOnEveryLayout) {
  TLaidOut t(
      u"<table><tr><td><div style='height:60px'></div>"
      u"<td id=c style='vertical-align:middle'><div id=x style='height:10px'></div></table>");
  TElement& C = t.Id(u"c");
  EXPECT_EQ(C.Rare().VDelta, (60 - 10) / 2);
  EXPECT_EQ(t.Box(u"x").Top, t.Box(C).Top + 25) << "the content moves with the shift";
  C.fStyle->VAlign = vaTop;
  t.Layout(401);
  EXPECT_EQ(C.Rare().VDelta, 0);
  EXPECT_EQ(t.Box(u"x").Top, t.Box(C).Top);
  C.fStyle->VAlign = vaBottom;
  t.Layout(402);
  EXPECT_EQ(C.Rare().VDelta, 60 - 10);
}

TEST(TableRows, CollapsedTablesHaveNoSpacingAndOverlapTheirBorders) {
  TLaidOut t(
      u"<table id=t style='border-collapse:collapse' cellspacing=5>"
      u"<tr><td id=a style='border:3px solid'>a<td id=b style='border:3px solid'>b"
      u"<tr><td id=c style='border:3px solid'>c<td>d</table>");
  TTableElement& T = t.Table(u"t");
  EXPECT_EQ(T.HCellSpacing, 0);
  EXPECT_EQ(T.VCellSpacing, 0);
  EXPECT_EQ(t.Box(u"b").Left, t.Box(u"a").Right - 3) << "the shared border is drawn once";
  EXPECT_EQ(t.Box(u"c").Top, t.Box(u"a").Bottom - 3);
  EXPECT_EQ(t.Box(u"t").Right, t.Box(u"b").Right) << "the last border stays inside the table";
}

TEST(TableRows, ACollapsedLineIsAsWideAsItsWidestSideAndEachStretchTakesItsOwn) {
  // The line under the first row: #a's 3 px red bottom makes it 3 wide. Under
  // #a it is red (over #c's missing top); under #b the widest side meeting
  // there is #d's 2 px blue top, over #b's 1 px green bottom. The table's own
  // 4 px left side is the widest on the first vertical line: the cells there
  // draw it, and the table keeps only its outer half as its border.
  TLaidOut t(
      u"<table id=t style='border-collapse:collapse;border-left:4px solid #000000'>"
      u"<tr><td id=a style='border-bottom:3px solid #ff0000'>a"
      u"<td id=b style='border-bottom:1px solid #00ff00'>b"
      u"<tr><td id=c>c<td id=d style='border-top:2px solid #0000ff'>d</table>");
  TElement &A = t.Id(u"a"), &B = t.Id(u"b"), &C = t.Id(u"c"), &D = t.Id(u"d");
  for (TElement* E : {&A, &B}) EXPECT_EQ(E->fStyle->Border[2].W(), 3);
  for (TElement* E : {&C, &D}) EXPECT_EQ(E->fStyle->Border[0].W(), 3);
  EXPECT_EQ(A.fStyle->Border[2].Color, 0xFFFF0000u);
  EXPECT_EQ(C.fStyle->Border[0].Color, 0xFFFF0000u);
  EXPECT_EQ(B.fStyle->Border[2].Color, 0xFF0000FFu) << "the wider side across the edge wins";
  EXPECT_EQ(D.fStyle->Border[0].Color, 0xFF0000FFu);
  EXPECT_EQ(t.Box(u"c").Top, t.Box(u"a").Bottom - 3) << "the rows overlap on the whole line";
  EXPECT_EQ(t.Box(u"d").Top, t.Box(u"b").Bottom - 3);
  for (TElement* E : {&A, &C}) {
    EXPECT_EQ(E->fStyle->Border[3].W(), 4);
    EXPECT_EQ(E->fStyle->Border[3].Color, 0xFF000000u);
  }
  TElement& T = t.Id(u"t");
  EXPECT_EQ(T.fStyle->Border[3].W(), 2);
  EXPECT_EQ(t.Box(u"a").Left, t.Box(u"t").Left) << "the cells draw the table's side";
  // A second layout reads the sides the style gave, not those it wrote.
  t.Layout(400);
  EXPECT_EQ(B.fStyle->Border[2].Color, 0xFF0000FFu);
  EXPECT_EQ(T.fStyle->Border[3].W(), 2);
}

TEST(TableRows, CollapsedSidesStayBoundToTheirOwnStyles) {
  // #a's wide sides win the lines #b and #c lie on. The sides written into
  // #b and #c must still resolve their lengths in their own styles: a row
  // removed (grouping does) frees #a's style before anything lays out again.
  TLaidOut t(
      u"<table style='border-collapse:collapse;border:2px solid #000000'>"
      u"<tr><td id=a style='border:5px solid #ff0000'>a<td id=b>b"
      u"<tr><td id=c>c<td id=d>d</table>");
  for (const char16_t* Id : {u"a", u"b", u"c", u"d"}) {
    SCOPED_TRACE(static_cast<char>(Id[0]));
    TElementStyle* S = t.Id(Id).fStyle;
    for (THtBorderStyle& Side : S->Border) {
      EXPECT_EQ(Side.Width.Style, S);
      EXPECT_EQ(Side.Radius.Style, S);
    }
  }
  EXPECT_EQ(t.Id(u"b").fStyle->Border[3].W(), 5);
  EXPECT_EQ(t.Id(u"c").fStyle->Border[0].Color, 0xFFFF0000u);
}

TEST(TableAttributes, PresentationalAttributesReachTheStyleAndTheGrid) {
  TLaidOut t(
      u"<table id=t border=2 cellpadding=4 cellspacing=x align=center width=300>"
      u"<tr valign=bottom><td id=c nowrap bgcolor=#ff0000>a b c</table>");
  TTableElement& T = t.Table(u"t");
  TElement& C = t.Id(u"c");
  EXPECT_EQ(T.HCellSpacing, 2) << "an unreadable spacing keeps the default";
  EXPECT_EQ(C.fStyle->Border[1].W(), 2) << "cells take the table's border width";
  EXPECT_EQ(C.fStyle->Padding[3].GetPixels(), 4);
  EXPECT_EQ(C.fStyle->WhiteSpace, wsNowrap);
  EXPECT_EQ(C.fStyle->VAlign, vaBottom) << "from the row";
  EXPECT_EQ(C.fStyle->Background.Color, 0xFFFF0000u);
  // Centred in the 400 px body: the width 300 holds the table's borders too,
  // (400 - 300) / 2.
  EXPECT_EQ(t.Box(u"t").Left, 50);
  EXPECT_NE(C.fStyle->HAlign, thCenter) << "the table's align moves the table, not the text";
}

}  // namespace
