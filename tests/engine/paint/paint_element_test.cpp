// Element painting recorded through the drawing interface: backgrounds,
// borders, list markers, text with its decorations, shadow and selection, and
// the order of z-index layers. The headless platform measures a character as
// half the font size.
#include <algorithm>
#include <cstdio>

#include "engine/dom/text_element.h"
#include "tests/engine/paint_test_helpers.h"
#include "utils/str_utils.h"

namespace {

// Documents start with black text as the hosts give them.
std::u16string Page(const std::u16string& Body) {
  return u"<body style='margin:0'>" + Body + u"</body>";
}

}  // namespace

TEST(PaintBackground, SquareBoxFillsItsWholeBorderBox) {
  TPaintFixture F(
      Page(u"<div style='background:#ff0000;width:100px;height:50px'></div>"
           u"<div style='background:#00ff00;width:100px;height:50px;"
           u"border:2px solid #0000ff'></div>"));
  const auto Fills = Starting(F.Record(), "fill rect");
  ASSERT_EQ(Fills.size(), 2u) << Joined(Fills);
  // The background runs under the border, where a transparent or dotted
  // border lets it show; the border is drawn over it.
  EXPECT_EQ(Fills[0], "fill rect [0,0 100x50] #FFFF0000");
  EXPECT_EQ(Fills[1], "fill rect [0,50 104x54] #FF00FF00");
}

TEST(PaintBackground, RoundedCornersFillARoundedRegion) {
  TPaintFixture F(
      Page(u"<div style='background:#ff0000;width:100px;height:50px;"
           u"border-radius:8px'></div>"));
  const auto Fills = Starting(F.Record(), "fill ");
  ASSERT_EQ(Fills.size(), 1u);
  EXPECT_EQ(Fills[0].rfind("fill path M", 0), 0u) << Fills[0];
  EXPECT_NE(Fills[0].find("C"), std::string::npos) << "corners are arcs: " << Fills[0];
}

TEST(PaintBackground, GradientStopsSpanTheInnerWidth) {
  TPaintFixture F(
      Page(u"<div style='width:200px;height:10px;"
           u"background:linear-gradient(left, #ff0000 0%, #0000ff 100%)'></div>"));
  const auto Fills = Starting(F.Record(), "fill ");
  ASSERT_EQ(Fills.size(), 1u);
  EXPECT_NE(Fills[0].find("gradient 0,5.5->201,5.5 #FFFF0000@0 #FF0000FF@1"), std::string::npos)
      << Fills[0];
}

TEST(PaintBackground, OpacityZeroPaintsNeitherBackgroundNorBorderButChildren) {
  TPaintFixture F(
      Page(u"<div style='opacity:0;background:#ff0000;border:1px solid #00ff00'>"
           u"<p id=p style='background:#0000ff;margin:0'>x</p></div>"));
  const auto Lines = F.Record();
  EXPECT_EQ(Joined(Lines).find("#FFFF0000"), std::string::npos) << Joined(Lines);
  EXPECT_EQ(Joined(Lines).find("#FF00FF00"), std::string::npos);
  EXPECT_EQ(Starting(Lines, "text ").size(), 1u) << "the child's text";
}

TEST(PaintBackground, NamedImageThatCannotLoadIsForgottenAndSkipsTheGradient) {
  TPaintFixture F(
      Page(u"<div id=a style='width:20px;height:20px;background-color:#ff0000;"
           u"background-image:url(missing.png)'></div>"));
  TElement* A = F.Id(u"a");
  ASSERT_FALSE(A->fStyle->Background.Image.empty());
  const auto Fills = Starting(F.Record(), "fill ");
  ASSERT_EQ(Fills.size(), 1u) << "the colour still paints";
  EXPECT_TRUE(A->fStyle->Background.Image.empty()) << "not asked for again";
}

TEST(PaintBorder, SquareBordersFillWholePixels) {
  // Content 40 x 20. Sides of one colour make one ring between the outer and
  // the inner edge, on whole pixels, so a 1 px line is crisp to its ends.
  struct TCase {
    const char16_t* Style;
    const char* Expected;
  } Cases[] = {
      {u"border:1px solid #ff0000",
       "fill path M0,0 L42,0 L42,22 L0,22 Z M1,1 L41,1 L41,21 L1,21 Z #FFFF0000\n"},
      {u"border:3px solid #ff0000;border-bottom-width:0",
       "fill path M0,0 L46,0 L46,23 L0,23 Z M3,3 L43,3 L43,23 L3,23 Z #FFFF0000\n"},
      // Only the top side: the ring is the top band.
      {u"border-top:1px solid #ff0000",
       "fill path M0,0 L40,0 L40,21 L0,21 Z M0,1 L40,1 L40,21 L0,21 Z #FFFF0000\n"},
      // A rounded border is still one stroke through the line middles.
      {u"border:1px solid #ff0000;border-radius:5px",
       "stroke roundrect [0.5,0.5 41x21] r5 #FFFF0000 w1\n"},
  };
  for (const TCase& C : Cases) {
    TPaintFixture F(
        Page(u"<div style='width:40px;height:20px;" + std::u16string(C.Style) + u"'></div>"));
    const auto Lines = F.Record();
    std::string Drawn;
    for (const std::string& L : Lines)
      if (L.rfind("fill path", 0) == 0 || L.rfind("stroke ", 0) == 0) Drawn += L + "\n";
    EXPECT_EQ(Drawn, C.Expected) << Joined(Lines);
  }
}

TEST(PaintBorder, SidesOfTheirOwnAreBandsAndTransparentOnesPaintNothing) {
  TPaintFixture F(
      Page(u"<div style='width:40px;height:20px;border:1px solid #0000ff;"
           u"border-left:4px solid #ff0000;border-right-color:transparent'></div>"));
  const auto Fills = Starting(F.Record(), "fill path");
  // Top, bottom and left; the transparent right side leaves its pixels alone.
  ASSERT_EQ(Fills.size(), 3u) << Joined(Fills);
  EXPECT_EQ(Fills[0], "fill path M0,0 L45,0 L44,1 L4,1 Z #FF0000FF");
  EXPECT_EQ(Fills[2], "fill path M0,22 L0,0 L4,1 L4,21 Z #FFFF0000");
  EXPECT_EQ(Joined(Fills).find("#1FFFFFFF"), std::string::npos);
}

TEST(PaintBorder, LineStylesShapeTheBand) {
  struct TCase {
    const char16_t* Style;
    size_t Fills;
    const char* Contains;
  } Cases[] = {
      // Two lines of 2 px with a 2 px gap between them.
      {u"border-top:6px double #ff0000", 1, "M0,0 L40,0 L40,2 L0,2 Z M0,4 L40,4 L40,6 L0,6 Z"},
      // Dots: the band limited to squares as wide as the side.
      {u"border-top:4px dotted #ff0000", 1, "& (M0,0 L4,0 L4,4 L0,4 Z"},
      {u"border-top:4px dashed #ff0000", 1, "& (M0,0 L12,0 L12,4 L0,4 Z"},
      // Groove: the outer half darker on the top side, the inner half as given.
      {u"border-top:4px groove #ff0000", 2, "#FFAA0000"},
  };
  for (const TCase& C : Cases) {
    TPaintFixture F(
        Page(u"<div style='width:40px;height:20px;" + std::u16string(C.Style) + u"'></div>"));
    const auto Fills = Starting(F.Record(), "fill path");
    EXPECT_EQ(Fills.size(), C.Fills) << Joined(Fills);
    EXPECT_NE(Joined(Fills).find(C.Contains), std::string::npos) << Joined(Fills);
  }
}

TEST(PaintBorder, OutlineIsDrawnOutsideTheBorderBoxAndTakesNoRoom) {
  TPaintFixture F(
      Page(u"<div id=d style='width:40px;height:20px;margin:10px;"
           u"outline:2px solid #00ff00'></div>"));
  TElement* D = F.Id(u"d");
  EXPECT_EQ(D->BorderRect.Width(), 40);
  EXPECT_EQ(Starting(F.Record(), "fill path")[0],
            "fill path M8,8 L52,8 L52,32 L8,32 Z M10,10 L50,10 L50,30 L10,30 Z #FF00FF00");
}

TEST(PaintListItem, ShapeMarkersDifferAndSitBeforeTheContent) {
  struct {
    const char16_t* Type;
    const char* Mark;  // recorded operation and its box
  } cases[] = {
      {u"disc", "fill ellipse [20,%d 5x5] #FFFF0000"},
      {u"circle", "stroke ellipse [20.5,%d.5 4x4] #FFFF0000 w1"},
      {u"square", "fill rect [20,%d 5x5] #FFFF0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Type));
    TPaintFixture F(
        Page(u"<ul style='margin:0;padding-left:20px;color:#ff0000'>"
             u"<li style='list-style-type:" +
             std::u16string(c.Type) + u"'>item</li></ul>"));
    const auto Lines = F.Record();
    // Left edge at the content box, top 3 above the middle of the first line.
    TElement* Li = F.Doc.E(0)->E(0);
    const int32_t Top = Li->InnerRect.Top + Li->SelfFlow->fLines[0].Height / 2 - 3;
    char Want[80];
    std::snprintf(Want, sizeof Want, c.Mark, Top);
    const std::string Shape = std::string(c.Mark).substr(0, std::string(c.Mark).find(" ["));
    const auto Marks = Starting(Lines, Shape);
    ASSERT_EQ(Marks.size(), 1u) << Joined(Lines);
    EXPECT_EQ(Marks[0], Want);
    // The content follows the marker 10 pixels on.
    const auto Texts = Starting(Lines, "text ");
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_EQ(Texts[0].rfind("text 30,", 0), 0u) << Texts[0];
  }
  TPaintFixture None(Page(u"<ul style='margin:0'><li style='list-style-type:none'>x</li></ul>"));
  EXPECT_TRUE(Starting(None.Record(), "fill ellipse").empty());
}

TEST(PaintListItem, OrderedListsShowTheirNumbersBeforeTheContent) {
  TPaintFixture F(
      Page(u"<ol start=3 style='margin:0;padding-left:40px;color:#0000ff'><li>a</li><li>b</li></ol>"
           u"<ol style='list-style-type:lower-roman;margin:0'><li value=4>c</li></ol>"));
  const auto Texts = Starting(F.Record(), "text ");
  ASSERT_EQ(Texts.size(), 6u) << Joined(Texts);
  EXPECT_NE(Texts[0].find("\"3.\""), std::string::npos) << Texts[0];
  EXPECT_NE(Texts[0].find("#FF0000FF"), std::string::npos) << "in the item's colour";
  EXPECT_NE(Texts[2].find("\"4.\""), std::string::npos) << Texts[2];
  EXPECT_NE(Texts[4].find("\"iv.\""), std::string::npos) << Texts[4];
  // The number ends before the content starts (at 40 + 10).
  float NumberX, ContentX;
  ASSERT_EQ(std::sscanf(Texts[0].c_str(), "text %f", &NumberX), 1);
  ASSERT_EQ(std::sscanf(Texts[1].c_str(), "text %f", &ContentX), 1);
  EXPECT_FLOAT_EQ(ContentX, 50);
  EXPECT_LT(NumberX, 45);
  EXPECT_GT(NumberX, 20);
  EXPECT_TRUE(Starting(F.Record(), "fill ellipse").empty()) << "no disc besides the number";
}

TEST(PaintListItem, MarkersStandOnTheFirstLineOfAParagraphThatStartsTheItem) {
  // An item whose content starts with a paragraph (its first line is the
  // paragraph's block): the marker goes with the paragraph's first text line,
  // not down the middle of the whole paragraph.
  for (const bool Standards : {false, true}) {
    SCOPED_TRACE(Standards);
    const std::u16string Mode = Standards ? u"<meta name=lumenweave-mode content=standards>" : u"";
    TPaintFixture F(Mode + Page(u"<ul style='margin:0;padding-left:20px;color:#ff0000'>"
                                u"<li><p id=p style='margin:10px 0'>a<br>b<br>c</p></li></ul>"
                                u"<ol style='margin:0'><li><p style='margin:10px 0'>one<br>x</p>"
                                u"<p>two</p></li></ol><ol style='margin:0'><li>plain</li></ol>"));
    const auto Lines = F.Record();
    TElement* P = F.Id(u"p");
    // The middle of the paragraph's first line (22 high, 21 in standards
    // mode, whose lines are as tall as the font's line height asks).
    ASSERT_TRUE(P->SelfFlow);
    const int32_t LineH = P->SelfFlow->GetLine(0)->Height;
    EXPECT_EQ(LineH, Standards ? 21 : 22);
    const int32_t Top = P->GetSurfaceTop() + P->InnerRect.Top + LineH / 2 - 3;
    const auto Discs = Starting(Lines, "fill ellipse");
    ASSERT_EQ(Discs.size(), 1u) << Joined(Lines);
    char Want[80];
    std::snprintf(Want, sizeof Want, "fill ellipse [20,%d 5x5] #FFFF0000", Top);
    EXPECT_EQ(Discs[0], Want);
    // The number stands to the paragraph's first line as to a plain item's line.
    const auto Texts = Starting(Lines, "text ");
    std::vector<float> NumberY;
    float FirstY = -1, PlainY = -1, X, Y;
    for (const std::string& T : Texts) {
      if (std::sscanf(T.c_str(), "text %f,%f", &X, &Y) != 2) continue;
      if (T.find("\"1.\"") != std::string::npos) NumberY.push_back(Y);
      if (T.find("\"one\"") != std::string::npos) FirstY = Y;
      if (T.find("\"plain\"") != std::string::npos) PlainY = Y;
    }
    ASSERT_EQ(NumberY.size(), 2u) << Joined(Texts);
    EXPECT_FLOAT_EQ(NumberY[0] - FirstY, NumberY[1] - PlainY) << Joined(Texts);
  }
}

TEST(PaintVisibility, HiddenBoxesKeepTheirPlaceButPaintNothing) {
  TPaintFixture F(
      Page(u"<div style='visibility:hidden;background:#ff0000;height:20px'>gone</div>"
           u"<p id=p style='margin:0'>shown<span style='visibility:hidden;background:#00ff00'>"
           u"secret</span></p><ul><li style='visibility:hidden'>x</li></ul>"));
  const auto Lines = F.Record();
  EXPECT_EQ(Joined(Lines).find("#FFFF0000"), std::string::npos) << Joined(Lines);
  EXPECT_EQ(Joined(Lines).find("#FF00FF00"), std::string::npos);
  EXPECT_TRUE(Starting(Lines, "fill ellipse").empty()) << "nor the marker";
  const auto Texts = Starting(Lines, "text ");
  ASSERT_EQ(Texts.size(), 1u) << Joined(Texts);
  EXPECT_NE(Texts[0].find("\"shown\""), std::string::npos);
  EXPECT_EQ(F.Id(u"p")->OuterRect.Top, 20) << "the hidden block still takes its room";
}

TEST(PaintText, DecorationsReachTheFont) {
  TPaintFixture F(Page(u"<p style='margin:0'><u>under</u> <s>struck</s></p>"));
  const auto Texts = Starting(F.Record(), "text ");
  ASSERT_EQ(Texts.size(), 2u) << Joined(Texts);
  EXPECT_NE(Texts[0].find("\"under\""), std::string::npos);
  EXPECT_NE(Texts[0].find(" underline"), std::string::npos) << Texts[0];
  EXPECT_NE(Texts[1].find(" strikeout"), std::string::npos) << Texts[1];
}

TEST(PaintText, ShadowIsACrispCopyUnderTheText) {
  TPaintFixture F(
      Page(u"<p style='margin:0;color:#000000;text-shadow:#ff0000 2px 3px 4px'>ab</p>"));
  const auto Texts = Starting(F.Record(), "text ");
  ASSERT_EQ(Texts.size(), 2u);
  EXPECT_NE(Texts[0].find("#FFFF0000"), std::string::npos) << Texts[0];
  EXPECT_NE(Texts[1].find("#FF000000"), std::string::npos) << Texts[1];
  // The shadow sits 2 right and 3 down of the text.
  float x0, y0, x1, y1;
  ASSERT_EQ(std::sscanf(Texts[0].c_str(), "text %f,%f", &x0, &y0), 2);
  ASSERT_EQ(std::sscanf(Texts[1].c_str(), "text %f,%f", &x1, &y1), 2);
  EXPECT_FLOAT_EQ(x0 - x1, 2);
  EXPECT_FLOAT_EQ(y0 - y1, 3);
}

TEST(PaintText, SelectionHighlightsExactlyTheSelectedCharacters) {
  TPaintFixture F(Page(u"<p id=p style='margin:0'>abcdefgh</p>"));
  auto* T = dynamic_cast<TTextElement*>(F.Id(u"p")->E(0));
  ASSERT_NE(T, nullptr);
  // Characters 3 to 5: the caret before "c" to the caret after "e".
  F.Doc.Selection = TDocSelection{T, T, 3, 6};
  const auto Lines = F.Record();
  const auto Fills = Starting(Lines, "fill rect");
  ASSERT_EQ(Fills.size(), 1u) << Joined(Lines);
  // 16 px text: 8 px a character; two before the selection, three selected, plus 1.
  EXPECT_EQ(Fills[0].rfind("fill rect [16,0 25x", 0), 0u) << Fills[0];
  EXPECT_NE(Fills[0].find("#FFAAAAFF"), std::string::npos);
  const auto Texts = Starting(Lines, "text ");
  ASSERT_EQ(Texts.size(), 2u);
  EXPECT_NE(Texts[1].find("\"cde\""), std::string::npos) << Texts[1];
  EXPECT_NE(Texts[1].find("#FF00000E"), std::string::npos) << Texts[1];
}

TEST(PaintText, RunsOneAfterAnotherKeepTheSpacingOfOneRun) {
  // 15 px text: 7.5 px a character. Each run's box ends at the pixel nearest
  // to where its text really ends, and its glyphs start where the text before
  // it ended, as the letters of one run "abc" would stand: 0, 7.5 and 15.
  TPaintFixture F(Page(u"<p style='margin:0;font-size:15px'><span id=a>a</span>"
                       u"<span id=b>b</span><span id=c>c</span></p>"));
  const auto Texts = Starting(F.Record(), "text ");
  ASSERT_EQ(Texts.size(), 3u) << Joined(Texts);
  const float Want[] = {0, 7.5f, 15};
  for (size_t i = 0; i < 3; ++i) {
    float x = -1, y = -1;
    ASSERT_EQ(std::sscanf(Texts[i].c_str(), "text %f,%f", &x, &y), 2) << Texts[i];
    EXPECT_FLOAT_EQ(x, Want[i]) << Texts[i];
  }
  // The boxes tile the line in whole pixels: 0-8, 8-15, 15-23.
  const int32_t Left[] = {0, 8, 15}, Right[] = {8, 15, 23};
  const char16_t* Ids[] = {u"a", u"b", u"c"};
  for (int i = 0; i < 3; ++i) {
    auto* T = dynamic_cast<TTextElement*>(F.Id(Ids[i])->E(0));
    ASSERT_NE(T, nullptr);
    EXPECT_EQ(T->Rects(0).Left, Left[i]) << i;
    EXPECT_EQ(T->Rects(0).Right, Right[i]) << i;
  }
}

TEST(PaintText, AWordWiderThanItsLineIsPaintedWhole) {
  // Standards mode breaks no word: "abc" overflows its 0 px line as one
  // piece, and "de fg" takes a line per word; every piece is painted.
  TPaintFixture F(Page(u"<meta name='lumenweave-mode' content='standards'>"
                       u"<div style='width:0'>abc</div><div style='width:10px'>de fg</div>"));
  const auto Texts = Starting(F.Record(), "text ");
  ASSERT_EQ(Texts.size(), 3u) << Joined(Texts);
  int Last = -1;
  for (const std::string& T : Texts) {
    int x = -1, y = -1;
    ASSERT_EQ(std::sscanf(T.c_str(), "text %d,%d", &x, &y), 2) << T;
    EXPECT_GT(y, Last) << Joined(Texts);  // one line each
    Last = y;
  }
}

TEST(PaintText, GeneratedTextPaintsItsBackground) {
  // 16 px text, 8 px a character, 22 px lines. An inline ::before fills behind
  // its own text only; one displayed as a block fills its whole line, and
  // starts at the top of its box rather than below an empty line.
  TPaintFixture F(Page(u"<style>p:before { content: 'ab'; background: #00ff00 }"
                       u" div:before { content: 'x'; display: block; background: #0000ff }</style>"
                       u"<div></div><p style='margin:0'>cd</p>"));
  const auto Fills = Starting(F.Record(), "fill rect");
  ASSERT_EQ(Fills.size(), 2u) << Joined(Fills);
  EXPECT_EQ(Fills[0].rfind("fill rect [0,0 400x", 0), 0u) << Fills[0];
  EXPECT_NE(Fills[0].find("#FF0000FF"), std::string::npos) << Fills[0];
  EXPECT_EQ(Fills[1].rfind("fill rect [0,22 16x", 0), 0u) << Fills[1];
  EXPECT_NE(Fills[1].find("#FF00FF00"), std::string::npos) << Fills[1];
}

TEST(PaintInline, SplitInlineBordersEveryLineWithTheEdgesAtItsEnds) {
  TPaintFixture F(Page(u"<p style='margin:0;width:60px'>aa <span id=s style='background:#ff0000;"
                       u"border:1px solid #0000ff'>bb cc dd ee</span></p>"),
                  60);
  TElement* Span = F.Id(u"s");
  ASSERT_NE(Span, nullptr);
  ASSERT_GE(Span->SelfRects.size(), 2u) << "the span must wrap";
  const auto Lines = F.Record();
  // One fill per line box, and one border ring per line box.
  EXPECT_EQ(Starting(Lines, "fill ").size(), 2 * Span->SelfRects.size()) << Joined(Lines);
  // Backgrounds are filled paths too: the rings are the ones in the border colour.
  std::vector<std::string> Rings;
  for (const std::string& L : Starting(Lines, "fill path"))
    if (L.find("#FF0000FF") != std::string::npos) Rings.push_back(L);
  ASSERT_EQ(Rings.size(), Span->SelfRects.size()) << Joined(Lines);
  // A ring is the outer box, then the inner one: "M l,t L r,t ... M il,it L ir,it".
  auto Insets = [](const std::string& Ring, int& Left, int& Right) {
    int l, t, r, il, it, ir;
    ASSERT_EQ(std::sscanf(Ring.c_str(), "fill path M%d,%d L%d,%*d L%*d,%*d L%*d,%*d Z M%d,%d L%d",
                          &l, &t, &r, &il, &it, &ir),
              6)
        << Ring;
    Left = il - l;
    Right = r - ir;
  };
  int l = -1, r = -1;
  Insets(Rings.front(), l, r);
  EXPECT_EQ(l, 1) << "the first line starts with the left side: " << Rings.front();
  EXPECT_EQ(r, 0) << Rings.front();
  Insets(Rings.back(), l, r);
  EXPECT_EQ(l, 0) << Rings.back();
  EXPECT_EQ(r, 1) << "the last line ends with the right side: " << Rings.back();
}

TEST(PaintInline, ABoxOfNoWidthPaintsNoBorder) {
  // Only top and bottom sides on an empty box: nothing to see. A side of its
  // own shows.
  TPaintFixture F(
      Page(u"<div>x<span style='border-top:2px solid #ff0000'></span>"
           u"<span style='border-left:2px solid #00ff00'></span></div>"));
  const std::string All = Joined(F.Record());
  EXPECT_EQ(All.find("#FFFF0000"), std::string::npos) << All;
  EXPECT_NE(All.find("#FF00FF00"), std::string::npos) << All;
}

TEST(PaintOverflow, HiddenBoxOfNoHeightPaintsNoChildren) {
  TPaintFixture F(
      Page(u"<div style='overflow:hidden;height:0'><p style='background:#ff0000'>"
           u"x</p></div><div style='overflow:hidden;height:5px'>"
           u"<p style='background:#00ff00'>y</p></div>"));
  const std::string All = Joined(F.Record());
  EXPECT_EQ(All.find("#FFFF0000"), std::string::npos) << All;
  EXPECT_NE(All.find("#FF00FF00"), std::string::npos) << All;
}

TEST(PaintLayers, PositionedAfterFloatsAfterNormalFlow) {
  TPaintFixture F(
      Page(u"<div style='position:absolute;left:0;top:0;width:10px;height:10px;"
           u"background:#0000ff'></div>"
           u"<div style='float:left;width:10px;height:10px;background:#00ff00'></div>"
           u"<div style='width:10px;height:10px;background:#ff0000'></div>"
           u"<div style='display:none;background:#123456'></div>"));
  EXPECT_EQ(F.Doc.MaxZIndex, 2);
  const auto Fills = Starting(F.Record(), "fill ");
  ASSERT_EQ(Fills.size(), 3u) << Joined(Fills);
  EXPECT_NE(Fills[0].find("#FFFF0000"), std::string::npos) << Joined(Fills);
  EXPECT_NE(Fills[1].find("#FF00FF00"), std::string::npos) << Joined(Fills);
  EXPECT_NE(Fills[2].find("#FF0000FF"), std::string::npos) << Joined(Fills);
}

TEST(PaintCulling, ElementsOutsideTheClipPaintNothing) {
  std::u16string Html;
  for (int i = 0; i < 10; ++i)
    Html +=
        u"<div style='height:100px;background:#0000" + std::u16string(1, u'0' + i) + u"0'></div>";
  TPaintFixture F(Page(Html));
  // Document y 250 .. 450 on screen: blocks 2, 3 and 4.
  F.Doc.DrawRect = TRect{0, -250, 400, 300};
  const auto Fills = Starting(F.Record(TSRect{0, 0, 400, 200}), "fill ");
  ASSERT_EQ(Fills.size(), 3u) << Joined(Fills);
  EXPECT_NE(Fills[0].find("#FF000020"), std::string::npos) << Joined(Fills);
  EXPECT_NE(Fills[2].find("#FF000040"), std::string::npos) << Joined(Fills);
}

TEST(PaintTable, TableContentPaintsWhereTheRowsWereLaidOut) {
  // The rows are painted inside the table's block: their text and the
  // table's background are both drawn.
  TPaintFixture F(
      u"<table style='background:#00F'><tr><td>cell one</td></tr>"
      u"<tr><td>cell two</td></tr></table>");
  const auto Lines = F.Record();
  EXPECT_EQ(Starting(Lines, "text ").size(), 2u);
  EXPECT_FALSE(Starting(Lines, "fill ").empty());
}

namespace {

// The fills of a page, in paint order, as their colours ("#FFRRGGBB").
std::vector<std::string> FillColours(TPaintFixture& F) {
  std::vector<std::string> Colours;
  for (const std::string& Fill : Starting(F.Record(), "fill ")) {
    const size_t At = Fill.find("#FF");
    if (At != std::string::npos) Colours.push_back(Fill.substr(At, 9));
  }
  return Colours;
}

}  // namespace

TEST(PaintLayers, StackingOrder) {
  // Boxes of 10 x 10 in colours; the expected fills are in paint order.
  const std::u16string Box = u"width:10px;height:10px;left:0;top:0;";
  struct TCase {
    const char* Name;
    std::u16string Html;
    std::vector<std::string> Fills;
  } Cases[] = {
      {"positioned boxes of z-index auto paint in tree order, absolute or relative",
       u"<div style='position:absolute;" + Box + u"background:#0000ff'></div>"
       u"<div style='position:relative;" + Box + u"background:#00ff00'></div>",
       {"#FF0000FF", "#FF00FF00"}},
      {"a negative z-index goes below the flow",
       u"<div style='position:absolute;z-index:-1;" + Box + u"background:#ff0000'></div>"
       u"<div style='" + Box + u"background:#00ff00'></div>",
       {"#FFFF0000", "#FF00FF00"}},
      {"a negative z-index goes above the page's background",
       u"<style>body { background: #ffffff }</style><div style='height:10px'></div>"
       u"<div style='position:relative;z-index:-1;" + Box + u"background:#ff0000'></div>",
       {"#FFFFFFFF", "#FFFF0000"}},
      {"higher z-index above, whatever the tree order",
       u"<div style='position:absolute;z-index:2;" + Box + u"background:#0000ff'></div>"
       u"<div style='position:absolute;z-index:1;" + Box + u"background:#ff0000'></div>",
       {"#FFFF0000", "#FF0000FF"}},
      {"a float inside an absolute box paints with it",
       u"<div style='position:absolute;" + Box + u"background:#808080'>"
       u"<div style='float:left;width:5px;height:5px;background:#00ff00'></div></div>",
       {"#FF808080", "#FF00FF00"}},
      {"a context's children stay inside it: z-index 100 in a context of 1 is below 2",
       u"<div style='position:absolute;z-index:1;" + Box + u"background:#ff0000'>"
       u"<div style='position:absolute;z-index:100;" + Box + u"background:#ffff00'></div></div>"
       u"<div style='position:absolute;z-index:2;" + Box + u"background:#0000ff'></div>",
       {"#FFFF0000", "#FFFFFF00", "#FF0000FF"}},
      {"an absolute box goes over the flow of the positioned box that holds it",
       u"<div style='position:relative;background:#808080'>"
       u"<div style='position:absolute;" + Box + u"background:#00ff00'></div>"
       u"<div style='" + Box + u"background:#ff0000'></div></div>"
       u"<div style='position:relative;" + Box + u"background:#0000ff'></div>",
       {"#FF808080", "#FFFF0000", "#FF00FF00", "#FF0000FF"}},
      {"a z-index that is not an integer is dropped",
       u"<div style='position:absolute;z-index:2.0;" + Box + u"background:#ff0000'></div>"
       u"<div style='position:absolute;z-index:auto;" + Box + u"background:#00ff00'></div>",
       {"#FFFF0000", "#FF00FF00"}},
      {"z-index does nothing on a static box",
       u"<div style='z-index:5;" + Box + u"background:#ff0000'></div>"
       u"<div style='float:left;" + Box + u"background:#00ff00'></div>",
       {"#FFFF0000", "#FF00FF00"}},
  };
  for (TCase& C : Cases) {
    TPaintFixture F(Page(C.Html));
    EXPECT_EQ(FillColours(F), C.Fills) << C.Name;
  }
}

TEST(PaintInline, AFragmentAfterABlockPaintsOverItInStandardsMode) {
  // The border of a split inline box's last fragment reaches into the line of
  // the block before it; browsers paint that fragment with the content after
  // the block, over the block's background, and the first one under it.
  TPaintFixture F(u"<meta name=lumenweave-mode content=standards>" +
                  Page(u"<span style='border:3px solid #0000ff'>a<div "
                       u"style='background:#00ff00'>blk</div>b</span>"));
  const auto Lines = F.Record();
  std::vector<size_t> Blue;
  size_t Green = Lines.size();
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (Lines[i].find("#FF0000FF") != std::string::npos) Blue.push_back(i);
    if (Lines[i].find("#FF00FF00") != std::string::npos) Green = i;
  }
  ASSERT_LT(Green, Lines.size()) << Joined(Lines);
  ASSERT_FALSE(Blue.empty()) << Joined(Lines);
  EXPECT_LT(Blue.front(), Green) << Joined(Lines);
  EXPECT_GT(Blue.back(), Green) << Joined(Lines);
}

TEST(PaintGenerated, ABlockOfGeneratedTextFillsItsLinesInStandardsMode) {
  // The text's box is its font's content area, 18 high or so in a 10 px
  // line; the block's background covers the line, 10 high, not that.
  TPaintFixture F(u"<meta name=lumenweave-mode content=standards>" +
                  Page(u"<style>div { font: 16px/10px Arial } div:before { content: 'A'; "
                       u"display: block; background: #00ff00 }</style><div id=d></div>"));
  const auto Lines = F.Record();
  std::vector<std::string> Fills;
  for (const std::string& L : Lines)
    if (L.find("#FF00FF00") != std::string::npos) Fills.push_back(L);
  ASSERT_EQ(Fills.size(), 1u) << Joined(Lines);
  float X, Y, W, H;
  ASSERT_EQ(std::sscanf(Fills[0].c_str() + Fills[0].find('['), "[%f,%f %fx%f]", &X, &Y, &W, &H), 4)
      << Fills[0];
  TElement* D = F.Id(u"d");
  EXPECT_EQ(Y, D->GetSurfaceTop() + D->InnerRect.Top) << Fills[0];
  EXPECT_EQ(H, 10) << Fills[0];
}
