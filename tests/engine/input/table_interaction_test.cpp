// Sorting and moving columns of a laid-out table: the order of the rows in the
// tree after each operation and a new layout, the sort indicator on the header
// link, totals and groups kept in place, and the comparison of cell texts.
#include "engine/input/table_interaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/table_layout.h"
#include "tests/engine/input/pointer_test_helpers.h"
#include "utils/str_utils.h"

namespace {

struct TTableDoc : TPointerDoc {
  using TPointerDoc::TPointerDoc;
  TTableLayout& Table() { return *AsTable(Id(u"t")); }
  void Relayout() {
    if (Doc.fChanged) Doc.RecalcStyles();
    Doc.CalcSize(0);
  }
  // The texts of column Col, body rows in tree order.
  std::vector<std::string> Column(int32_t Col) {
    std::vector<std::string> Out;
    for (TElement* Row : Table().Body) {
      TElement* C = RowCellAt(*Row, Col);
      Out.push_back(C ? Utf8(C->GetInnerText()) : "(none)");
    }
    return Out;
  }
};

using V = std::vector<std::string>;

const char16_t* Report =
    u"<table id=t><tr><th><a href=#n>Name</a></th><th><a href=#q>Qty</a></th>"
    u"<th>When</th></tr>"
    u"<tr><td>pear</td><td class=float>10</td><td class=date>02.01.2024</td></tr>"
    u"<tr><td>Apple</td><td class=float>-2.5</td><td class=date>31.12.2023</td></tr>"
    u"<tr><td>fig</td><td class=float>9</td><td class=date>not a date</td></tr>"
    u"<tr class=total><td>all</td><td class=float>16.5</td><td></td></tr>"
    u"<tr><td>apple</td><td class=float>1 000</td></tr>"
    u"</table>";

}  // namespace

TEST(TableSort, ColumnsSortByTheirCellsClassAndTotalsStayLast) {
  const struct {
    int32_t Col;
    V Expected;
  } Cases[] = {
      // Text ignoring case first; the total stays last; numbers by value with
      // blanks removed; the row without a date cell goes last.
      {0, {"Apple", "apple", "fig", "pear", "all"}},
      {1, {"-2.5", "9", "10", "1 000", "16.5"}},
  };
  for (const auto& C : Cases) {
    TTableDoc t(Report);
    t.Table().Sort(C.Col, true);
    t.Relayout();
    EXPECT_EQ(t.Column(C.Col), C.Expected) << "column " << C.Col;
  }
  // Dates by their day, month and year; an unreadable one compares as text.
  TTableDoc t(Report);
  t.Table().Sort(2, true);
  t.Relayout();
  const V Dates = t.Column(2);
  ASSERT_EQ(Dates.size(), 5u);
  EXPECT_EQ(Dates[4], "") << "the total stays last";
  const auto At = [&](const std::string& s) {
    return std::find(Dates.begin(), Dates.end(), s) - Dates.begin();
  };
  EXPECT_LT(At("31.12.2023"), At("02.01.2024"));
}

TEST(TableSort, TheSameColumnAgainReversesAndTheLinkShowsTheDirection) {
  TTableDoc t(Report);
  TTableLayout& T = t.Table();
  T.Sort(1, true);
  t.Relayout();
  TElement* QtyLink = T.HeaderCell(1)->E(0);
  EXPECT_TRUE(QtyLink->HasClass(u"sort-up"));
  T.Sort(1, true);  // the argument does not decide: the same column toggles
  t.Relayout();
  EXPECT_EQ(t.Column(1), (V{"1 000", "10", "9", "-2.5", "16.5"})) << "the total still last";
  EXPECT_TRUE(QtyLink->HasClass(u"sort-down"));
  EXPECT_FALSE(QtyLink->HasClass(u"sort-up"));
  // Another column starts ascending and takes the indicator.
  T.Sort(0, false);
  t.Relayout();
  EXPECT_EQ(t.Column(0)[0], "Apple");
  EXPECT_FALSE(QtyLink->HasClass(u"sort-down"));
  EXPECT_TRUE(T.HeaderCell(0)->E(0)->HasClass(u"sort-up"));
  EXPECT_EQ(T.SortColumn(), 0);
}

TEST(TableSort, GroupRowsKeepTheirRowsTogether) {
  TTableDoc t(
      u"<table id=t><tr><th>k</th></tr>"
      u"<tr class=group><td>B</td></tr><tr><td>3</td></tr><tr><td>1</td></tr>"
      u"<tr class=group><td>A</td></tr><tr><td>2</td></tr><tr><td>0</td></tr></table>");
  t.Table().Sort(0, true);
  t.Relayout();
  EXPECT_EQ(t.Column(0), (V{"B", "1", "3", "A", "0", "2"}));
}

TEST(TableSort, MovingAColumnMovesEveryRowsCellAndTheSortFollows) {
  TTableDoc t(Report);
  TTableLayout& T = t.Table();
  T.Sort(1, true);
  t.Relayout();
  T.MoveColumn(1, 0);
  t.Relayout();
  EXPECT_EQ(t.Column(0)[0], "-2.5");
  EXPECT_EQ(t.Column(1)[0], "Apple");
  EXPECT_EQ(T.SortColumn(), 0) << "the sorted column moved with its cells";
  EXPECT_TRUE(T.HeaderCell(0)->E(0)->HasClass(u"sort-up"));
}

TEST(TableSort, NothingToSortChangesNothingAndRaisesNothing) {
  TTableDoc Empty(u"<table id=t><tr><th>only a header</th></tr></table>");
  Empty.Table().Sort(0, true);
  Empty.Table().Sort(5, true);
  Empty.Table().MoveColumn(0, 7);
  Empty.Relayout();
  EXPECT_TRUE(Empty.Table().Body.empty());
  TTableDoc NoHeader(u"<table id=t><tr><td>b</td></tr><tr><td>a</td></tr></table>");
  NoHeader.Table().Sort(3, true);  // no such column: every row lacks it
  NoHeader.Relayout();
  EXPECT_EQ(NoHeader.Column(0), (V{"b", "a"}));
}

TEST(TableSort, CellTextComparison) {
  const struct {
    const char16_t *A, *B, *Class;
    int Sign;
  } Cases[] = {
      {u"10", u"9", u"float", 1},
      {u"-1.5", u"-1.25", u"num float", -1},
      {u"1 000", u"999", u"float", 1},
      {u"x", u"9", u"float", 1},  // text when not a number
      {u"01.02.2024", u"31.01.2024", u"date", 1},
      {u"10", u"9", u"", -1},  // text
      {u"apple", u"Banana", u"", -1},
      {u"Apple", u"apple", u"", -1},
  };
  for (const auto& C : Cases) {
    const int32_t r = CompareCellTexts(C.A, C.B, C.Class);
    EXPECT_EQ((r > 0) - (r < 0), C.Sign)
        << Utf8(C.A) << " vs " << Utf8(C.B) << " as " << Utf8(C.Class);
  }
}

namespace {

// A report whose header cells can be dragged, with a group box above it.
const char16_t* Groupable =
    u"<div id=box class=table-group-box style='height:40px'></div>"
    u"<table id=t style='border-spacing:0'><tr>"
    u"<th id=h0 draggable=true field=city>City</th>"
    u"<th id=h1 draggable=true field=name><a href=#s onclick=sort()>Name</a></th>"
    u"<th id=h2 draggable=true field=qty>Qty</th></tr>"
    u"<tr><td field=city>Oslo</td><td field=name>b</td><td field=qty>1</td></tr>"
    u"<tr><td field=city>Bergen</td><td field=name>a</td><td field=qty>2</td></tr>"
    u"<tr><td field=city>Oslo</td><td field=name>c</td><td field=qty>3</td></tr>"
    u"<tr><td field=city> </td><td field=name>d</td><td field=qty>4</td></tr>"
    u"</table>";

// Drags the element with id From by its middle onto the middle of To.
void DragOnto(TTableDoc& t, const char16_t* From, const char16_t* To) {
  TElement* a = t.Id(From);
  TElement* b = t.Id(To);
  ASSERT_TRUE(a && b);
  const int32_t x1 = a->GetRealLeft() + a->BorderRect.Left + 5,
                y1 = a->GetRealTop() + a->BorderRect.Top + 5;
  const int32_t x2 = b->GetRealLeft() + b->BorderRect.Left + 5,
                y2 = b->GetRealTop() + b->BorderRect.Top + 5;
  t.Move(x1, y1, 0);
  t.Press(x1, y1);
  t.Move((x1 + x2) / 2, (y1 + y2) / 2 + 1);
  t.Move(x2, y2);
  t.Release(x2, y2);
  t.Relayout();
  t.Doc.Draw(&t.Canvas, t.Doc.DrawRect);
}

// The visible texts of each body row, cells joined by '|'.
std::vector<std::string> Rows(TTableDoc& t) {
  std::vector<std::string> Out;
  for (TElement* Row : t.Table().Body) {
    std::string s;
    for (int32_t i = 0; i < Row->GetCount(); ++i) {
      TElement* C = Row->E(i);
      if (!AsTableCell(C) || C->fStyle->fDisplay == dsNone) continue;
      if (!s.empty()) s += "|";
      s += Utf8(Trim(C->GetInnerText()));
    }
    Out.push_back((Row->HasClass(u"group") ? "group " : "") + s);
  }
  return Out;
}

}  // namespace

TEST(TableGroup, GroupingHidesTheColumnAndHeadsEachRunOfEqualTexts) {
  TTableDoc t(Groupable);
  t.Table().Group(0);
  t.Relayout();
  // Sorted by the column first; a blank text shows as "-".
  EXPECT_EQ(Rows(t), (V{"group -", "d|4", "group Bergen", "a|2", "group Oslo", "b|1", "c|3"}));
  EXPECT_EQ(t.Id(u"h0")->fStyle->fDisplay, dsNone) << "the header cell is hidden too";
  // Undone: the group rows go and the column comes back, here moved to the end.
  t.Table().Ungroup(u"city", 1);
  t.Relayout();
  EXPECT_EQ(Rows(t), (V{"d|4|", "a|2|Bergen", "b|1|Oslo", "c|3|Oslo"}));
  EXPECT_EQ(t.Table().ColCount, 3);
}

TEST(TableGroup, HeaderDropsMoveColumnsGroupAndUngroup) {
  TTableDoc t(Groupable, 600);
  // Onto another header cell: the column moves there.
  DragOnto(t, u"h2", u"h0");
  EXPECT_EQ(Rows(t)[0], "1|Oslo|b");
  // Onto the group box: a group tag appears in the box and the table groups.
  DragOnto(t, u"h1", u"box");
  TElement* Box = t.Id(u"box");
  ASSERT_EQ(Box->GetCount(), 1);
  TElement* Tag = Box->E(0);
  EXPECT_TRUE(Tag->HasClass(u"group-tag"));
  EXPECT_NE(Utf8(Tag->GetInnerHTML()).find(">Name</a>"), std::string::npos)
      << "the tag shows the header's link: " << Utf8(Tag->GetInnerHTML());
  EXPECT_EQ(t.Id(u"h1")->fTag, u"desc") << "the id still names the header cell";
  EXPECT_EQ(Utf8(Tag->GetInnerHTML()).find("onclick"), std::string::npos)
      << "the tag does not sort when clicked: " << Utf8(Tag->GetInnerHTML());
  EXPECT_EQ(Rows(t)[0], "group a");
  // The tag dropped back onto a header cell undoes the grouping and goes.
  Tag->WritableRare().fId = u"tag";
  DragOnto(t, u"tag", u"h0");
  EXPECT_EQ(Box->GetCount(), 0) << "the tag was removed";
  for (const std::string& r : Rows(t)) EXPECT_EQ(r.rfind("group", 0), std::string::npos) << r;
  EXPECT_EQ(t.Table().ColCount, 3);
  // A drop onto nothing changes nothing.
  const V Before = Rows(t);
  TElement* h = t.Id(u"h0");
  const int32_t x = h->GetRealLeft() + 5, y = h->GetRealTop() + 5;
  t.Press(x, y);
  t.Move(x + 300, y + 400);
  t.Release(x + 300, y + 400);
  t.Relayout();
  EXPECT_EQ(Rows(t), Before);
}
