// Style resolution per element: the order in which declarations reach a
// computed style (selector weight, source order, !important, the style
// attribute), presentational attributes, generated content and recomputation.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/dom/document.h"
#include "engine/elements/table_element.h"
#include "utils/str_utils.h"

namespace {

constexpr uint32_t Red = 0xFFFF0000, Green = 0xFF008000, Blue = 0xFF0000FF;

// A parsed document; elements are found by id.
struct TDoc {
  explicit TDoc(std::string_view Html) { Doc.Parse(U16(Html)); }
  TElement* operator[](const char* Id) {
    TElement* e = Doc.GetElementbyId(U16(Id));
    EXPECT_NE(e, nullptr) << Id;
    return e;
  }
  TElementStyle& S(const char* Id) { return *(*this)[Id]->fStyle; }
  THtDocument Doc;
};

}  // namespace

TEST(StyleResolutionCascade, HigherWeightWinsThenLaterSource) {
  TDoc d(
      "<style>#i { color: blue } .x { color: green } p { color: red } p { font-style: italic }"
      " span { color: red } span { color: green }"
      " p.x { font-weight: bold } .x { font-weight: normal }</style>"
      "<p id=i class=x>a</p><p id=c class=x>b</p><p id=t>c</p><span id=s>d</span>");
  EXPECT_EQ(d.S("i").fTextColor, Blue);   // id 256 over class 16 over tag 1
  EXPECT_EQ(d.S("c").fTextColor, Green);  // class over tag, whatever the source order
  EXPECT_EQ(d.S("t").fTextColor, Red);
  EXPECT_EQ(d.S("s").fTextColor, Green);  // equal weights: the later rule wins
  EXPECT_TRUE(d.S("t").TextStyle.Contains(fsItalic));
  EXPECT_TRUE(d.S("c").TextStyle.Contains(fsBold)) << "p.x (17) beats the later .x (16)";
}

TEST(StyleResolutionCascade, ImportantAndTheStyleAttribute) {
  TDoc d(
      "<style>p.a { color: red !important } #x { color: blue }"
      " p { color: green !important } #y { color: blue }"
      " #z { color: blue } .k { color: green !important }</style>"
      "<p id=x class=a>1</p><p id=y>2</p><p id=z class=k style=\"color: red\">3</p>"
      "<p id=w class=k style=\"color: blue\">4</p>");
  EXPECT_EQ(d.S("x").fTextColor, Red);  // 17 x 256 beats 256
  // p !important (256) against #y (256): equal keys, the id list is collected
  // first, so the tag rule comes later and wins.
  EXPECT_EQ(d.S("y").fTextColor, Green);
  // The style attribute beats every selector, !important ones included.
  EXPECT_EQ(d.S("z").fTextColor, Red);
  EXPECT_EQ(d.S("w").fTextColor, Blue);
}

TEST(StyleResolutionCascade, DefaultSheetGlobalStylesAndDocumentSheets) {
  TDoc d(
      "<h1 id=h>t</h1><p id=p>x</p><a id=a href=u>l</a><ul><li id=li>i</li></ul>"
      "<style>h1 { font-size: 20px }</style>");
  // A style element after the content still styles the whole document.
  EXPECT_EQ(d.S("h").FontSize.GetPixels(), 20);
  EXPECT_TRUE(d.S("h").TextStyle.Contains(fsBold));
  EXPECT_EQ(d.S("h").fDisplay, dsBlock);
  EXPECT_EQ(d.S("p").Margin[0].GetPixels(), 18);  // 1.12em of 16 px
  EXPECT_EQ(d.S("a").fTextColor, Blue);
  EXPECT_TRUE(d.S("a").TextStyle.Contains(fsUnderline));
  EXPECT_EQ(d.S("li").fDisplay, dsListItem);
  EXPECT_EQ(d.Doc.fStyle->fDisplay, dsBlock);
}

TEST(StyleResolutionCascade, PresentationalAttributes) {
  TDoc d(
      "<font id=f color=\"red\" size=\"4\">a</font><font id=pt size=\"12pt\">b</font>"
      "<p id=al align=center>c</p><p id=over align=right style=\"text-align:left\">d</p>"
      "<font id=fam family=\"monospace\">e</font>"
      "<div id=w width=\"120\" height=\"40\">f</div><div id=wc width=\"120\" style=\"width: "
      "30px\">g</div>"
      "<input id=in size=\"40\">");
  EXPECT_EQ(d["f"]->Rare().SelfStyle, u"color:red;;font-size: 18px;");
  EXPECT_EQ(d.S("f").fTextColor, Red);
  EXPECT_EQ(d.S("f").FontSize.GetPixels(), 18);
  EXPECT_EQ(d.S("pt").FontSize.GetPixels(), 12);
  EXPECT_EQ(d.S("al").HAlign, thCenter);
  EXPECT_EQ(d.S("over").HAlign, thLeftJustify) << "the style attribute comes after align";
  EXPECT_EQ(d.S("fam").FontName, u"Courier New");
  EXPECT_EQ(d.S("w").Width.GetPixels(), 120);
  EXPECT_EQ(d.S("w").Height.GetPixels(), 40);
  EXPECT_EQ(d.S("wc").Width.GetPixels(), 30) << "CSS overrides the width attribute";
  // A size attribute is a font size only on font elements.
  EXPECT_EQ(d["in"]->Rare().SelfStyle, u"");
  EXPECT_EQ(d.S("in").FontSize.GetPixels(), 16);
}

TEST(StyleResolutionCascade, TableAttributes) {
  TDoc d(
      "<table id=t border=\"2\" cellspacing=\"5\" cellpadding=\"3\" bordercolor=\"#00ff00\">"
      "<tr id=r bgcolor=\"#abcdef\"><td id=c bgcolor=\"#eee\" align=\"center\" colspan=\"3\" "
      "rowspan=\"2\">x</td><td id=bad colspan=\"x\" rowspan=\"2.5\">y</td></tr></table>"
      "<table id=none border=\"0\"><tr><td>z</td></tr></table>"
      "<table id=bare border cellspacing=\"wide\"><tr><td>z</td></tr></table>");
  auto& t = static_cast<TTableElement&>(*d["t"]);
  for (int side = 0; side < 4; ++side) {
    EXPECT_EQ(t.fStyle->Border[side].Style, lsSolid) << side;
    EXPECT_EQ(t.fStyle->Border[side].W(), 2) << side;
    EXPECT_EQ(t.fStyle->Border[side].Color, 0xFF00FF00u) << "bordercolor";
  }
  EXPECT_EQ(t.CellBorderWidth, 2);
  EXPECT_EQ(t.HCellSpacing, 5);
  EXPECT_EQ(t.VCellSpacing, 5);
  EXPECT_EQ(t.CellPadding, 3);
  EXPECT_EQ(d.S("r").Background.Color, 0xFFABCDEFu);
  EXPECT_EQ(d.S("c").Background.Color, 0xFFEEEEEEu);
  EXPECT_EQ(d.S("c").HAlign, thCenter);
  auto& c = static_cast<TTableCell&>(*d["c"]);
  EXPECT_EQ(c.ColSpan, 3);
  EXPECT_EQ(c.RowSpan, 2);
  // Spans read as browsers read them: no digits keep the default, "2.5" its
  // leading digits.
  auto& bad = static_cast<TTableCell&>(*d["bad"]);
  EXPECT_EQ(bad.ColSpan, 1);
  EXPECT_EQ(bad.RowSpan, 2);

  auto& none = static_cast<TTableElement&>(*d["none"]);
  EXPECT_EQ(none.CellBorderWidth, 0);
  EXPECT_EQ(none.fStyle->Border[0].Style, lsNone);
  auto& bare = static_cast<TTableElement&>(*d["bare"]);
  EXPECT_EQ(bare.CellBorderWidth, 1) << "a bare border attribute is 1 px";
  EXPECT_EQ(bare.fStyle->Border[0].Color, 0xFF000000u) << "visible without bordercolor";
  EXPECT_EQ(bare.HCellSpacing, 2);
}

TEST(StyleResolutionCascade, GeneratedContentBeforeAndAfter) {
  TDoc d(
      "<style>.note:before { content: \"* \"; color: red } .end:after { content: \" (end)\" }"
      "</style><div id=box style=\"color: blue\"><p id=n class=note>x</p><p id=e class=end>y</p>"
      "<p id=plain>z</p></div>");
  TElement* n = d["n"];
  ASSERT_NE(n->Rare().Before, nullptr);
  EXPECT_EQ(n->Rare().After, nullptr);
  EXPECT_EQ(n->Rare().Before->Content(), u"* ");
  EXPECT_EQ(n->Rare().Before->fStyle->fTextColor, Red);
  EXPECT_NE(n->Rare().Before->fStyle, n->fStyle);
  EXPECT_EQ(n->Rare().Before->GetParentElement(), n) << "the element's first content";
  TElement* e = d["e"];
  EXPECT_EQ(e->Rare().Before, nullptr);
  ASSERT_NE(e->Rare().After, nullptr);
  EXPECT_EQ(e->Rare().After->Content(), u" (end)");
  EXPECT_EQ(e->Rare().After->fStyle->fTextColor, Blue) << "inherited through the element";
  EXPECT_EQ(d["plain"]->Rare().Before, nullptr);

  // When the rule no longer applies, the generated text empties.
  n->RemoveClass(u"note");
  d.Doc.CalcStyle(d.Doc.Styles.get());
  ASSERT_NE(n->Rare().Before, nullptr);
  EXPECT_EQ(n->Rare().Before->Content(), u"");
}

TEST(StyleResolutionCascade, EmptyElementsMatchEmpty) {
  TDoc d("<style>div:empty { color: red }</style><div id=e></div><div id=f>x</div>");
  EXPECT_TRUE(d.S("e").CurrentPC.Contains(pcEmpty));
  EXPECT_EQ(d.S("e").fTextColor, Red);
  EXPECT_FALSE(d.S("f").CurrentPC.Contains(pcEmpty));
  // The state is never removed, also once the element has children.
  d["e"]->SetInnerHTML(u"<div>now full</div>");
  d.Doc.RecalcStyles();
  EXPECT_TRUE(d.S("e").CurrentPC.Contains(pcEmpty));
}

TEST(StyleResolutionCascade, ClassChangesRestyleWithoutAccumulating) {
  TDoc d("<style>.x { color: red; margin-left: 7px } .y { color: green }</style><p id=p>a</p>");
  TElement* p = d["p"];
  EXPECT_EQ(d.S("p").fTextColor, 0u);
  d.Doc.fChanged = false;
  p->AddClass(u"x");
  EXPECT_EQ(p->fStyleClass, u"x");
  EXPECT_TRUE(p->HasClass(u"x"));
  EXPECT_FALSE(p->HasClass(u"X"));
  EXPECT_TRUE(d.Doc.fChanged);
  EXPECT_FALSE(p->fStyleCalculated);
  d.Doc.CalcStyle(d.Doc.Styles.get());
  EXPECT_EQ(d.S("p").fTextColor, Red);
  EXPECT_EQ(d.S("p").Margin[3].GetPixels(), 7);

  p->AddClass(u"X");  // already there, ignoring case: nothing happens
  EXPECT_EQ(p->fStyleClass, u"x");
  p->AddClass(u"y");
  p->RemoveClass(u"X");
  EXPECT_EQ(p->fStyleClass, u"y");
  d.Doc.CalcStyle(d.Doc.Styles.get());
  EXPECT_EQ(d.S("p").fTextColor, Green);
  EXPECT_EQ(d.S("p").Margin[3].GetPixels(), 0) << "the base style is restored first";

  // Own declarations come above every selector.
  p->AddCSS(u"color: blue");
  d.Doc.CalcStyle(d.Doc.Styles.get());
  EXPECT_EQ(d.S("p").fTextColor, Blue);
}

TEST(StyleResolutionCascade, StackingLevels) {
  TDoc d(
      "<div id=abs style=\"position:absolute\"><p id=in>x</p></div>"
      "<div id=fl style=\"float:left\">y</div><div id=st>z</div>"
      "<div id=zi style=\"position:relative\">w</div>");
  EXPECT_EQ(d.S("abs").ZIndex, 2);
  EXPECT_EQ(d.S("in").ZIndex, 2) << "from the parent";
  EXPECT_EQ(d.S("fl").ZIndex, 1);
  EXPECT_EQ(d.S("st").ZIndex, 0);
  EXPECT_EQ(d.Doc.MaxZIndex, 2);
  // A higher level in the base style is kept (a dragged element raises it).
  TElement* zi = d["zi"];
  ASSERT_NE(zi->fStyle->fBase, nullptr);
  zi->fStyle->OwnBase()->ZIndex = 5;
  zi->fStyleCalculated = false;
  d.Doc.CalcStyle(d.Doc.Styles.get());
  EXPECT_EQ(d.S("zi").ZIndex, 5);
  EXPECT_EQ(d.Doc.MaxZIndex, 5);
}

TEST(StyleResolutionCascade, ChangesAreReported) {
  TDoc d("<style>.big { width: 50px } .red { color: red }</style><p id=p>a</p>");
  TElement* p = d["p"];
  // Nothing to recompute: nothing changed.
  EXPECT_FALSE(d.Doc.CalcStyle(d.Doc.Styles.get()));

  // A painted element: a paint-only change is reported without a new layout;
  // a geometry change asks for one.
  p->SetFlag(efDrawed, true);
  d.Doc.NeedRecalc = false;
  p->AddClass(u"red");
  EXPECT_TRUE(d.Doc.CalcStyle(d.Doc.Styles.get()));
  EXPECT_FALSE(d.Doc.NeedRecalc);
  p->AddClass(u"big");
  EXPECT_TRUE(d.Doc.CalcStyle(d.Doc.Styles.get()));
  EXPECT_TRUE(d.Doc.NeedRecalc);

  // Restyling without any difference reports nothing, unless the element
  // signalled a change of its own through the style counter.
  p->fStyleCalculated = false;
  EXPECT_FALSE(d.Doc.CalcStyle(d.Doc.Styles.get()));
  p->fStyle->StyleCounter++;
  p->fStyleCalculated = false;
  EXPECT_TRUE(d.Doc.CalcStyle(d.Doc.Styles.get()));

  // An element never painted reports a change of display.
  TElement* fresh = static_cast<TElement*>(d.Doc.AddChild(&HtCreateNode<TElement>));
  fresh->fTag = u"div";
  d.Doc.NeedRecalc = false;
  EXPECT_TRUE(d.Doc.CalcStyle(d.Doc.Styles.get()));
  EXPECT_EQ(fresh->fStyle->fDisplay, dsBlock);
  EXPECT_TRUE(d.Doc.NeedRecalc);
}

TEST(StyleResolutionCascade, RunningElementsAreCollectedOnEveryPass) {
  TDoc d("<div id=h style=\"position: running(header)\">head</div><p>x</p>");
  ASSERT_EQ(d.Doc.RunningElements.size(), 1u);
  EXPECT_EQ(d.Doc.RunningElements[0], d["h"]);
  EXPECT_EQ(d.S("h").RunningBlock, u"header");
  d.Doc.CalcStyle(d.Doc.Styles.get());  // nothing recomputed, the list rebuilt
  ASSERT_EQ(d.Doc.RunningElements.size(), 1u);
  EXPECT_EQ(d.Doc.RunningElements[0], d["h"]);
}

TEST(StyleResolutionCascade, PercentLineHeightIsOfTheOwnFontAndInheritsResolved) {
  TDoc d(
      "<div id=d style=\"font: 80%/126% sans-serif\"><p id=p style=\"font-size: 20px\">a</p></div>"
      "<p id=q style=\"font-size: 10px; line-height: 150%\">b</p>"
      "<p id=e style=\"font-size: 10px; line-height: 2em\"><span id=s style=\"font-size:30px\">c"
      "</span></p>");
  // 80% of 16 = 12.8 -> 13 px; 126% of that font is 16.1 -> 16 px.
  EXPECT_EQ(d.S("d").FontSize.GetPixels(), 13);
  EXPECT_EQ(d.S("d").LineHeight.GetPixels(), 16);
  EXPECT_EQ(d.S("q").LineHeight.GetPixels(), 15);
  // A child takes the parent's resolved line height, not the factor.
  EXPECT_EQ(d.S("p").LineHeight.GetPixels(), 16);
  EXPECT_EQ(d.S("s").LineHeight.GetPixels(), 20);
}

TEST(StyleResolutionCascade, CustomPropertiesInheritAndResolvePerElement) {
  TDoc d(
      "<style>:root { --fg: #ff0000; --gap: 7px } .b { --fg: rgb(0, 0, 255) }"
      " p { color: var(--fg); margin-left: var(--gap) }"
      " #f { color: var(--none, green) } #u { color: blue; color: var(--none) }"
      " #n { --w: var(--gap); padding-left: var(--w) }"
      " #c { --x: var(--y); --y: var(--x); color: blue; color: var(--x) }</style>"
      "<p id=r>r</p><div class=b><p id=b>b</p></div><p id=f>f</p><p id=u>u</p><p id=n>n</p>"
      "<p id=c>c</p>");
  EXPECT_EQ(d.S("r").fTextColor, Red);
  EXPECT_EQ(d.S("r").Margin[3].GetPixels(), 7);
  EXPECT_EQ(d.S("b").fTextColor, Blue) << "the nearest declaration is inherited";
  EXPECT_EQ(d.S("f").fTextColor, Green) << "fallback";
  // Unresolvable references drop the declaration instead of painting transparent.
  EXPECT_EQ(d.S("u").fTextColor, Blue);
  EXPECT_EQ(d.S("n").Padding[3].GetPixels(), 7) << "a property made of another";
  EXPECT_EQ(d.S("c").fTextColor, Blue) << "a cycle resolves to nothing";
  // A page without custom properties carries none.
  TDoc plain("<p id=p style=\"color: red\">p</p>");
  EXPECT_EQ(plain.S("p").CustomProperties, nullptr);
}

TEST(StyleResolutionCascade, UnreadableValuesKeepTheEarlierDeclaration) {
  TDoc d(
      "<style>p { color: green; max-width: 100px; width: 50px; margin-left: 3px }"
      " p { color: nosuch; color: hsl(0, 100%, 50%); width: 3foo; margin-left: calc(1px + 2px) }"
      " #m { max-width: none }</style><p id=p>p</p><p id=m>m</p>"
      "<p id=ch style=\"font-size: 10px; width: 20ch\">c</p>");
  EXPECT_EQ(d.S("p").fTextColor, Green);
  EXPECT_EQ(d.S("p").Width.GetPixels(), 50);
  EXPECT_EQ(d.S("p").Margin[3].GetPixels(), 3);
  EXPECT_EQ(d.S("p").MaxWidth.GetPixels(), 100);
  EXPECT_TRUE(d.S("m").MaxWidth.GetAuto()) << "none lifts the limit";
  EXPECT_EQ(d.S("ch").Width.GetPixels(), 100) << "a ch is half an em";
}

TEST(StyleResolutionCascade, OnlyAnAnchorWithATargetIsALink) {
  TDoc d(
      "<style>a { color: green }</style>"
      "<h2><a id=n name=x>anchor</a></h2><a id=l href=u>link</a><p><a id=p href=v>p</a></p>");
  EXPECT_FALSE(d.S("n").CurrentPC.Contains(pcLink));
  EXPECT_FALSE(d.S("n").TextStyle.Contains(fsUnderline));
  EXPECT_TRUE(d.S("l").CurrentPC.Contains(pcLink));
  EXPECT_TRUE(d.S("l").TextStyle.Contains(fsUnderline));
  // The page's own rule wins over the built-in link colour, however plain it is.
  EXPECT_EQ(d.S("l").fTextColor, Green);
  TDoc bare("<a id=l href=u>link</a>");
  EXPECT_EQ(bare.S("l").fTextColor, Blue);
}

TEST(StyleResolutionCascade, BodyColourAttributes) {
  TDoc d("<body bgcolor=\"#ffff00\" text=\"#008000\" link=red><p id=p>t</p><a id=a href=x>l</a>");
  EXPECT_EQ(d.Doc.fStyle->Background.Color, 0xFFFFFF00);
  EXPECT_EQ(d.S("p").fTextColor, Green);
  EXPECT_EQ(d.S("a").fTextColor, Red);
  TDoc styled("<style>a { color: blue }</style><body link=red><a id=a href=x>l</a>");
  EXPECT_EQ(styled.S("a").fTextColor, Blue) << "the page's CSS beats the attribute";
}

TEST(StyleResolutionCascade, TheBodysIdAndClassesAreTheBodysForSelectors) {
  // The document keeps what is written on <body> but answers "html" to
  // selectors; the body answers with the tag, id and classes written on it.
  TDoc d(
      "<html><head><style>body.dark p { color: red } body#b > p { font-style: italic }"
      " html.dark p { font-weight: bold }</style></head>"
      "<body class=dark id=b><p id=p>x</p></body></html>");
  EXPECT_EQ(d.S("p").fTextColor, Red);
  EXPECT_TRUE(d.S("p").TextStyle.Contains(fsItalic));
  EXPECT_FALSE(d.S("p").TextStyle.Contains(fsBold)) << "the class is the body's, not the html's";
  EXPECT_EQ(d.Doc.fStyleClass, u"dark");
  // A fragment without a body: the document is the body and matches its own class.
  TDoc frag("<style>.k { color: red }</style><p id=p>x</p>");
  frag.Doc.AddClass(u"k");
  frag.Doc.CalcStyle(frag.Doc.Styles.get());
  EXPECT_EQ(frag.Doc.fStyle->fTextColor, Red);
}

TEST(StyleResolutionCascade, BodyStyleAttributeReplacesTheDefaultMarginsInStandardsMode) {
  // The default sheet of standards mode gives the body 8 px margins; the
  // style attribute written on <body> replaces them on the body itself.
  TDoc d(
      "<html><head><meta name=\"lumenweave-mode\" content=\"standards\"></head>"
      "<body style=\"margin: 0\"><p id=p>x</p></body></html>");
  TElement* Body = d["p"]->GetParentElement();
  ASSERT_EQ(Body->fTag, u"xbody");
  EXPECT_EQ(Body->fStyle->Margin[3].GetPixels(), 0);
  EXPECT_EQ(d.Doc.fStyle->Margin[3].GetPixels(), 0);
  TDoc plain(
      "<html><head><meta name=\"lumenweave-mode\" content=\"standards\"></head>"
      "<body><p id=p>x</p></body></html>");
  EXPECT_EQ(plain["p"]->GetParentElement()->fStyle->Margin[3].GetPixels(), 8);
  // The default mode keeps them on the document, which plays body there.
  TDoc design("<html><body style=\"margin: 5px\"><p id=p>x</p></body></html>");
  EXPECT_EQ(design.Doc.fStyle->Margin[3].GetPixels(), 5);
  EXPECT_EQ(design["p"]->GetParentElement()->fStyle->Margin[3].GetPixels(), 0);
}

TEST(StyleResolutionCascade, SectioningElementsAreBlocksAndVisibilityInherits) {
  TDoc d(
      "<section id=s><article id=a><header id=h>h</header><nav id=n>n</nav><main id=m>m</main>"
      "<aside id=as>a</aside><figure id=f><figcaption id=fc>c</figcaption></figure>"
      "<details id=d><summary id=su>s</summary></details><footer id=fo>f</footer></article>"
      "</section><div id=v style=\"visibility: hidden\"><p id=vp>x</p>"
      "<p id=vv style=\"visibility: visible\">y</p></div>");
  for (const char* id : {"s", "a", "h", "n", "m", "as", "f", "fc", "d", "su", "fo"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(d.S(id).fDisplay, dsBlock);
  }
  EXPECT_EQ(d.S("f").Margin[3].GetPixels(), 40);
  EXPECT_EQ(d.S("v").Visibility, viHidden);
  EXPECT_EQ(d.S("vp").Visibility, viHidden);
  EXPECT_EQ(d.S("vv").Visibility, viVisible);
}

TEST(StyleResolutionCascade, FontFamilyListsAndListMarkerTypes) {
  TDoc d(
      "<p id=l style=\"font-family: SFMono-Regular, Consolas, monospace\">a</p>"
      "<p id=o style=\"font-family: Georgia\">b</p>"
      "<p id=f style=\"font: 12px/1.2 'Helvetica Neue', Arial, sans-serif\">c</p>"
      "<ol id=ol><li id=li>x</li></ol><ul id=ul style=\"list-style: inside upper-roman\"></ul>"
      "<ul><li><ul id=nested></ul></li></ul>");
  EXPECT_EQ(d.S("l").FontName, u"SFMono-Regular");  // the first name, as before
  EXPECT_EQ(d.S("l").FontLookupName(), u"SFMono-Regular , Consolas , monospace");
  EXPECT_EQ(d.S("o").FontLookupName(), u"Georgia");
  EXPECT_EQ(d.S("f").FontName, u"Helvetica Neue");
  EXPECT_EQ(d.S("f").FontLookupName(), u"Helvetica Neue, Arial, sans-serif");
  EXPECT_EQ(d.S("li").ListStyleType, lstDecimal);
  EXPECT_EQ(d.S("ul").ListStyleType, lstUpperRoman);
  EXPECT_EQ(d.S("nested").ListStyleType, lstCircle);
}

TEST(StyleResolutionCascade, InheritAndInitialForEveryProperty) {
  TDoc d(
      "<style>#p { margin: 7px; padding: 3px; border: 2px dotted red; background: lime;"
      " width: 50px; display: block; font-size: 20px; text-align: center; opacity: 0.5 }"
      "#c { margin: inherit; padding-left: INHERIT; border-top: inherit;"
      " background-color: inherit; width: inherit; display: inherit; font-size: inherit }"
      "#i { text-align: initial; font-size: initial; opacity: initial; color: initial;"
      " display: initial }</style>"
      "<div id=p style='color: blue'><span id=c>x</span><span id=i>y</span></div>");
  TElementStyle& C = d.S("c");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(C.Margin[i].GetPixels(), 7) << i;
  EXPECT_EQ(C.Padding[3].GetPixels(), 3);
  EXPECT_EQ(C.Padding[1].GetPixels(), 0);  // only the side named
  EXPECT_EQ(C.Border[0].Style, lsDotted);
  EXPECT_EQ(C.Border[0].W(), 2);
  EXPECT_EQ(C.Border[0].Color, Red);
  EXPECT_EQ(C.Border[1].Style, lsNone);
  EXPECT_EQ(C.Background.Color, 0xFF00FF00u);
  EXPECT_EQ(C.Width.GetPixels(), 50);
  EXPECT_EQ(C.fDisplay, dsBlock);
  EXPECT_EQ(C.IntFontSize, 20);

  TElementStyle& I = d.S("i");
  EXPECT_EQ(I.HAlign, thLeftJustify);
  EXPECT_EQ(I.IntFontSize, 16);
  EXPECT_FLOAT_EQ(I.fOpacity, 1.0f);
  EXPECT_EQ(I.fTextColor, 0xFF000000u);
  EXPECT_EQ(I.fDisplay, dsInline);
}

TEST(StyleResolutionCascade, BorderWithoutColourTakesTheFinalTextColour) {
  // The colour declared after the border still counts, as does a colour that
  // only arrives by inheritance; generated content inherits from its element.
  TDoc d(
      "<style>#a { border: solid 1px; color: green } #b { border-left: 3px dashed }"
      "#b:before { content: 'x'; border: 1px solid }</style>"
      "<div style='color: blue'><p id=a>x</p><p id=b>y</p></div>");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.S("a").Border[i].Color, Green) << i;
  EXPECT_EQ(d.S("b").Border[3].Color, Blue);
  ASSERT_NE(d["b"]->Rare().Before, nullptr);
  EXPECT_EQ(d["b"]->Rare().Before->fStyle->Border[0].Color, Blue);
}
