// The order report sample in a live panel: a click on a column title sorts,
// a title dragged into the group box groups, one dropped on another title
// moves its column, all through the panel's pointer events. Pictures of each
// step go to $LW_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <string>

#include "control/ht_panel.h"
#include "engine/dom/document.h"
#include "engine/input/table_interaction.h"
#include "engine/layout/table_layout.h"
#include "tests/control/control_test_support.h"
#include "utils/str_utils.h"

namespace {

struct TReportPanel {
  std::unique_ptr<THtPanel> Panel = MakePanel(760, 560);
  TReportPanel() {
    QFile f(QStringLiteral(LW_SOURCE_DIR "/samples/order-report.html"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    Panel->SetOnUrlClick([](TElement* E) { SortByHeaderClick(E); });
    Panel->HTML().SetText(QString::fromUtf8(f.readAll()));
    Panel->viewport()->grab();
  }
  THtDocument& Doc() { return *Panel->Doc; }
  TTableLayout& Table() {
    for (TElement* E = Doc().NextElement(); E; E = E->NextElement())
      if (TTableLayout* T = AsTable(E)) return *T;
    throw std::runtime_error("no table");
  }
  TElement* Title(const char16_t* Text) {
    for (TElement* Row : Table().Header)
      for (int32_t i = 0; i < Row->GetCount(); ++i)
        if (Row->E(i)->fTag == u"th" && Trim(Row->E(i)->GetInnerText()).ends_with(Text))
          return Row->E(i);
    return nullptr;
  }
  // Texts of the first visible cells of each body row, joined by '|'.
  std::string FirstCells(int32_t Rows) {
    std::string s;
    for (int32_t r = 0; r < Rows && r < static_cast<int32_t>(Table().Body.size()); ++r) {
      TElement* Row = Table().Body[r];
      for (int32_t i = 0; i < Row->GetCount(); ++i)
        if (AsTableCell(Row->E(i)) && Row->E(i)->fStyle->fDisplay != dsNone) {
          s += (s.empty() ? "" : "|") + Utf16ToUtf8(Trim(Row->E(i)->GetInnerText()));
          break;
        }
    }
    return s;
  }
  static int32_t X(TElement* E) { return E->GetRealLeft() + E->BorderRect.Left; }
  static int32_t Y(TElement* E) { return E->GetRealTop() + E->BorderRect.Top; }
  void Click(int32_t x, int32_t y) {
    Panel->MouseMove(0, x, y);
    Panel->MouseDown(Qt::LeftButton, 0, x, y);
    Panel->MouseUp(Qt::LeftButton, 0, x, y);
    Panel->viewport()->grab();
  }
  void Drag(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Panel->MouseMove(0, x1, y1);
    Panel->MouseDown(Qt::LeftButton, 0, x1, y1);
    Panel->MouseMove(ssLeftShift, (x1 + x2) / 2, (y1 + y2) / 2);
    Panel->MouseMove(ssLeftShift, x2, y2);
    Panel->MouseUp(Qt::LeftButton, 0, x2, y2);
    Panel->viewport()->grab();
  }
  void Shot(const char* Name) {
    const QString dir = qEnvironmentVariable("LW_SHOT_DIR");
    if (!dir.isEmpty()) Panel->viewport()->grab().save(dir + "/report_" + Name + ".png");
  }
  static constexpr int32_t ssLeftShift = 1 << ssLeft;
};

}  // namespace

TEST(HtPanelTable, TheReportSortsGroupsAndMovesColumnsUnderThePointer) {
  TReportPanel t;
  t.Shot("start");
  // A click on the Amount title's link sorts by amount; another reverses.
  TElement* Amount = t.Title(u"Amount");
  ASSERT_NE(Amount, nullptr);
  TElement* Link = Amount->E(0);
  const int32_t lx = TReportPanel::X(Amount) + 12, ly = TReportPanel::Y(Amount) + 10;
  t.Click(lx, ly);
  EXPECT_EQ(t.Table().SortColumn(), 4);
  EXPECT_TRUE(Link->HasClass(u"sort-up"));
  EXPECT_EQ(t.FirstCells(2), "07.12.2026|11.10.2026") << "-150.00 and 386.50 first";
  t.Click(lx, ly);
  EXPECT_TRUE(Link->HasClass(u"sort-down"));
  EXPECT_EQ(t.FirstCells(1), "19.11.2026") << "4 120.00 first";
  EXPECT_EQ(Utf16ToUtf8(Trim(t.Table().Body.back()->E(1)->GetInnerText())), "Total");
  t.Shot("sorted");

  // The Region title dragged into the group box: grouped by region.
  TElement* Region = t.Title(u"Region");
  TElement* Box = nullptr;
  for (TElement* E = t.Doc().NextElement(); E; E = E->NextElement())
    if (E->HasClass(u"table-group-box")) Box = E;
  ASSERT_TRUE(Region && Box);
  t.Drag(TReportPanel::X(Region) + 3, TReportPanel::Y(Region) + 3, TReportPanel::X(Box) + 300,
         TReportPanel::Y(Box) + 10);
  EXPECT_EQ(t.FirstCells(1), "East") << "a group row heads the rows";
  EXPECT_EQ(Region->fStyle->fDisplay, dsNone);
  TElement* Tag = nullptr;
  for (TElement* E = t.Doc().NextElement(); E; E = E->NextElement())
    if (E->HasClass(u"group-tag")) Tag = E;
  ASSERT_NE(Tag, nullptr);
  t.Shot("grouped");

  // The Item title dropped on the Date title: the Item column goes first.
  TElement* Item = t.Title(u"Item");
  TElement* Date = t.Title(u"Date");
  t.Drag(TReportPanel::X(Item) + 3, TReportPanel::Y(Item) + 3, TReportPanel::X(Date) + 20,
         TReportPanel::Y(Date) + 10);
  EXPECT_EQ(AsTableCell(Item)->fCol, 0);
  t.Shot("moved");

  // The tag dragged back onto a title: ungrouped, the tag gone.
  t.Drag(TReportPanel::X(Tag) + 4, TReportPanel::Y(Tag) + 4, TReportPanel::X(Date) + 20,
         TReportPanel::Y(Date) + 10);
  for (TElement* Row : t.Table().Body) EXPECT_FALSE(Row->HasClass(u"group"));
  EXPECT_NE(Region->fStyle->fDisplay, dsNone);
  t.Shot("ungrouped");
}
