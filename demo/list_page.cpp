/*
 * Builds the demo's second page and the HTML it shows. A constant table of entries is expanded
 * into one HTML string per list row, with tag colours looked up by name, and a fixed string holds
 * the frame set. CreateListPage puts both into a splitter and returns plain pointers to the
 * widgets. No state is kept here, so each call builds an independent page.
 */
#include "demo/list_page.h"

#include <QListWidget>
#include <QSplitter>
#include <array>

#include "control/ht_list_box_item.h"
#include "control/ht_panel.h"

namespace {

// The strings go into the HTML unescaped and are read as Latin-1, so a text with & or < would act
// as markup.
struct TDemoEntry {
  const char* Icon;       // one letter on a coloured disc
  const char* IconColor;  // CSS colour of the disc
  const char* Title;
  const char* Text;
  const char* Tags;  // comma-separated
};

// The size must match the rows: with fewer, the code still compiles but leaves null pointers in
// the last entries.
constexpr std::array<TDemoEntry, 8> Entries{{
    {"H", "#d9534f", "HTML parser", "Tokenizer, tree rules and the fix-ups of broken markup.",
     "markup,core"},
    {"C", "#5b8def", "Cascade", "Selectors, specificity and computed styles per element.",
     "css,core"},
    {"L", "#3aa17e", "Layout", "Blocks, floats, line boxes, tables and frame sets.", "layout"},
    {"P", "#e0a030", "Painting", "Backgrounds, borders, shadows and text in layers.", "paint"},
    {"S", "#8e6bbf", "SVG", "Shapes, paths, text and groups inside documents.", "svg,paint"},
    {"A", "#c2577a", "Animation", "Transitions stepped on their own thread.", "animation"},
    {"T", "#4a9bb0", "Tables", "Sorting, grouping and moving columns by dragging.", "layout,input"},
    {"F", "#777777", "Frame sets", "Rows and columns of frames with movable borders.",
     "layout,input"},
}};

// The match is exact, so case and blanks count. Names not listed, such as "markup" or "svg", get
// the grey at the end.
const char* TagColor(const QString& Tag) {
  if (Tag == "core") return "#d9534f";
  if (Tag == "css") return "#5b8def";
  if (Tag == "layout") return "#3aa17e";
  if (Tag == "paint") return "#e0a030";
  if (Tag == "input") return "#8e6bbf";
  return "#777777";
}

// Each item carries its own small sheet: an item is a document of its own.
// The icon sits in the left padding (absolute boxes are placed from the
// content box).
constexpr const char* ItemStyle =
    "<style>body {margin: 0; padding: 6px 8px 6px 48px; font-family: Arial; line-height: 20px} "
    ".icon {position: absolute; left: -40px; top: 2px; width: 30px; height: 30px; "
    "border-radius: 15px; color: white; text-align: center; font-weight: bold; "
    "font-size: 18px; line-height: 30px} "
    ".tag {color: white; font-size: 11px; padding: 1px 6px; border-radius: 7px} "
    "a {color: #1a5fb4} a:hover {color: #c01c28; text-decoration: underline}</style>";

}  // namespace

// Six rounds over eight entries give 48 items.
QStringList DemoListItems() {
  QStringList items;
  // Enough rows to scroll: the entries over again, numbered.
  for (int round = 0; round < 6; ++round)
    for (const TDemoEntry& e : Entries) {
      QString tags;
      // The parts are not trimmed, so Tags has no blank after a comma. "svg,paint" gives two
      // spans, each led by a space that keeps them apart.
      for (const QString& tag : QString::fromLatin1(e.Tags).split(','))
        tags += QStringLiteral(" <span class=\"tag\" style=\"background: %1\">%2</span>")
                    .arg(QLatin1String(TagColor(tag)), tag);
      // The arg calls bind before the +, so only the markup is filled in, not the style sheet.
      // Each call takes the lowest markers left: %1 to %3, then the number as %4, then %5 to %7.
      // "Layout" in round 2 is numbered 2 * 8 + 2 + 1 = 19 and links to "layout".
      items << QString::fromLatin1(ItemStyle) +
                   QStringLiteral(
                       "<div class=\"icon\" style=\"background: %1\">%2</div>"
                       "<b>%3 %4</b>%5<br>%6 <a href=\"https://example.org/%7\">More</a>")
                       .arg(QLatin1String(e.IconColor), QLatin1String(e.Icon),
                            QLatin1String(e.Title))
                       .arg(round * static_cast<int>(Entries.size()) +
                            static_cast<int>(&e - Entries.data()) + 1)
                       .arg(tags, QLatin1String(e.Text),
                            QString::fromLatin1(e.Title).toLower().replace(' ', '-'));
    }
  return items;
}

// The starred columns share what 25% leaves in the ratio 1 to 2: a width of 800 gives about 200,
// 200 and 400.
QString DemoFrameSetHtml() {
  // Frames show no document of their own (the address stays their content):
  // their colours and borders show the tracks. The set is placed below the
  // heading and fills the rest of the panel.
  return QStringLiteral(
      "<style>body {margin: 0; padding: 0; font-family: Arial; background: #f0f0f0} "
      "h3 {margin: 0; padding: 8px 12px; font-size: 15px; font-weight: normal; color: #333333} "
      "#page {position: absolute; top: 34px; left: 0; right: 0; bottom: 0} "
      "frame {border: 1px solid #888888} "
      "#banner {background: #2d4a7a} #nav {background: #e8eef7} "
      "#main {background: #ffffff} #side {background: #f6f0e0}</style>"
      "<h3>A frame set: <b>rows=\"60,*\"</b>, then <b>cols=\"25%,*,2*\"</b>. "
      "Drag the borders between the frames.</h3>"
      "<frameset id=\"page\" rows=\"60,*\">"
      "<frame id=\"banner\" src=\"banner.html\">"
      "<frameset cols=\"25%,*,2*\">"
      "<frame id=\"nav\" src=\"nav.html\">"
      "<frame id=\"main\" src=\"main.html\">"
      "<frame id=\"side\" src=\"side.html\">"
      "</frameset></frameset>");
}

TListPage CreateListPage(QWidget* Parent) {
  TListPage p;
  // The splitter owns the list and the panel; the returned struct owns nothing. Creation order
  // sets their places: the list is index 0, on the left.
  auto* splitter = new QSplitter(Qt::Horizontal, Parent);
  p.Page = splitter;
  p.ListBox = new QListWidget(splitter);
  p.ListDelegate = THtListBoxDelegate::Install(p.ListBox);
  for (const QString& html : DemoListItems()) new THtListBoxItem(html, p.ListBox);
  p.FramePanel = new THtPanel(splitter);
  p.FramePanel->SetTouchScroll(false);
  p.FramePanel->SetActive(true);
  p.FramePanel->HTML().SetText(DemoFrameSetHtml());
  // Stretch 2 to 3 matches the starting sizes 480 to 720, so the list keeps about 40% of the width
  // when the window is resized.
  splitter->setStretchFactor(0, 2);
  splitter->setStretchFactor(1, 3);
  splitter->setSizes({480, 720});
  return p;
}
