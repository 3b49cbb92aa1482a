// Document creation, parsing, the process-wide objects, the script adapter and
// the sizing entry point.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "css/ht_style_sheet.h"
#include "engine/dom/document.h"
#include "engine/dom/host_control.h"
#include "engine/dom/ht_errors.h"
#include "engine/dom/ht_global.h"
#include "engine/dom/script_adapter.h"
#include "utils/str_utils.h"

// The construction state that later code starts from: the document is its own owner and its own
// BodyElement, and NeedRecalc is already set so the first layout isn't skipped. GenIndex hands out
// the current count and then advances it, which is why the first two calls give 0 and 1.
TEST(DocumentLifecycle, ANewDocumentHasItsDefaults) {
  THtDocument doc;
  EXPECT_EQ(doc.fDocument, &doc);
  EXPECT_EQ(doc.GetDocument(), &doc);
  EXPECT_EQ(doc.fStyle->fDisplay, dsBlock);
  EXPECT_EQ(doc.fStyle->IntFontSize, 16);
  EXPECT_EQ(doc.fStyle->FontSize.GetPixels(), 16);
  EXPECT_EQ(doc.fStyle->FontName, u"Times-Roman");
  EXPECT_EQ(doc.Opacity, 1.0f);
  ASSERT_NE(doc.Surface, nullptr);
  EXPECT_EQ(doc.Surface->fScaleFactor, 1.0f);
  EXPECT_EQ(doc.Surface->DPI, 96);
  EXPECT_TRUE(doc.NeedRecalc);
  EXPECT_TRUE(doc.Visible);
  EXPECT_EQ(doc.BodyElement, &doc);
  EXPECT_FALSE(doc.DoubleBuffered);
  EXPECT_FALSE(doc.AdaptiveZoom);
  EXPECT_FALSE(doc.EnableSelection);
  EXPECT_NE(doc.Event, nullptr);
  EXPECT_NE(doc.Styles, nullptr);
  EXPECT_EQ(doc.GenIndex(), 0);
  EXPECT_EQ(doc.GenIndex(), 1);
}

// Even with no content the document plays body and takes index 0 for itself, so the counter stands
// at 1 afterwards. Styles are computed by Parse, but layout is not: NeedRecalc stays set until
// CalcSize runs.
TEST(DocumentLifecycle, ParsingAnEmptyStringComputesTheStyles) {
  THtDocument doc;
  doc.Parse(u"");
  EXPECT_EQ(doc.Count(), 0);
  EXPECT_EQ(doc.Tag(), u"body");
  EXPECT_TRUE(doc.fStyleCalculated);
  EXPECT_TRUE(doc.NeedRecalc);
  EXPECT_EQ(doc.IndexCounter, 1);
  EXPECT_EQ(doc.Container, &doc);
}

// A second Parse replaces the tree and restarts the numbering, yet it keeps the style sheet object
// with the sections gathered so far. The new p is therefore red through a rule from the first
// text, and its index is 1 * IndexScale because the document holds 0.
TEST(DocumentLifecycle, ParsingAgainStartsOverWithTheSameSheet) {
  THtDocument doc;
  THtStyleSheet* sheet = doc.Styles.get();
  doc.Parse(u"<style>p { color: #ff0000 }</style><p>a</p><div><p>b</p></div>");
  const int32_t sections = sheet->SectionCount();
  doc.Parse(u"<p>c</p>");
  EXPECT_EQ(doc.Styles.get(), sheet);
  EXPECT_EQ(sheet->SectionCount(), sections) << "sheets parsed earlier stay";
  ASSERT_EQ(doc.Count(), 1);
  EXPECT_EQ(doc.E(0)->Index, 1 * IndexScale);
  EXPECT_EQ(doc.E(0)->fStyle->fTextColor, 0xFFFF0000u);
}

// Rules of equal weight are decided by order, so the colours reveal the order of the sheets. For
// p, the global 000001 loses to 000003 from a.css; for div, the global 000002 loses to 000004 from
// b.css.
TEST(DocumentLifecycle, TheDocumentSheetCollectsItsSheetsInOrder) {
  THtGlobal& global = HtGlobal();
  global.SetStyles({u"p { color: #000001 }", u"div { color: #000002 }"});
  std::vector<std::u16string> asked;
  {
    THtDocument doc;
    doc.fOnGetUrl = [&asked](THtDocument*, const std::u16string& Url, TElement*) {
      asked.push_back(Url);
      if (Url == u"a.css") return std::u16string(u"@import \"b.css\"; p { color: #000003 }");
      if (Url == u"b.css") return std::u16string(u"@import \"b.css\"; div { color: #000004 }");
      if (Url == u"alt.css") return std::u16string(u"p { color: #00000f }");
      return std::u16string();
    };
    doc.Parse(
        u"<link rel=stylesheet href=a.css><link rel=\"alternate stylesheet\" href=alt.css>"
        u"<link type=\"text/css\" href=missing.css><link rel=icon href=i.png>"
        u"<p id=p>x</p><div id=d>y</div>");
    // The linked sheet comes after the global styles; the import of b.css comes
    // last, once, although it imports itself.
    EXPECT_EQ(doc.GetElementbyId(u"p")->fStyle->fTextColor, 0xFF000003u);
    EXPECT_EQ(doc.GetElementbyId(u"d")->fStyle->fTextColor, 0xFF000004u);
    // The alternate sheet and the icon are not requested at all. The link without a rel is
    // requested because of its text/css type, and its empty answer does no harm.
    EXPECT_EQ(asked, (std::vector<std::u16string>{u"a.css", u"missing.css", u"b.css"}));
  }
  {
    // Getting the plain global colours here also shows that the linked sheets stayed with the
    // first document.
    THtDocument doc;  // no resolver: the global one answers (nothing)
    doc.Parse(u"<p id=p>x</p><div id=d>y</div>");
    EXPECT_EQ(doc.GetElementbyId(u"p")->fStyle->fTextColor, 0xFF000001u);
    EXPECT_EQ(doc.GetElementbyId(u"d")->fStyle->fTextColor, 0xFF000002u);
  }
  // The global object outlives the test, so styles left in it would colour the documents of later
  // tests.
  global.SetStyles({});
}

// Each import colours one element, so an element's colour tells whether its sheet applied.
// Keywords match in any case (PRINT), one matching entry of a list is enough (tv, print), and "not
// screen" counts as print.
TEST(DocumentLifecycle, AnImportAppliesOnlyToTheMediaItNames) {
  std::vector<std::u16string> asked;
  THtDocument doc;
  doc.fOnGetUrl = [&asked](THtDocument*, const std::u16string& Url, TElement*) {
    asked.push_back(Url);
    if (Url == u"inner.css") return std::u16string(u"#n { color: #000009 }");
    // The rule colours #p for print, while the nested import would need print and screen at once.
    // That can't hold, so #n keeps the document's colour in both media.
    if (Url == u"print.css")
      return u"@import url(inner.css) screen; #" + Url.substr(0, 1) + u" { color: #000002 }";
    // Each sheet colours the element named by its first letter.
    return u"#" + Url.substr(0, 1) + u" { color: #000001 }";
  };
  doc.Parse(
      u"<style>@import url(all.css); @import \"screen.css\" screen; @import url(print.css) PRINT;"
      u"@import url(tv.css) tv; @import url(x.css) tv, print; @import url(only.css) only screen "
      u"and "
      u"(color); @import url(q.css) not screen;</style>"
      u"<p id=a>a</p><p id=s>s</p><p id=p>p</p><p id=t>t</p><p id=x>x</p><p id=o>o</p>"
      u"<p id=q>q</p><p id=n>n</p>");
  // Elements no sheet reaches keep the document's own colour.
  const uint32_t Black = doc.fStyle->fTextColor, One = 0xFF000001u, Two = 0xFF000002u;
  // A medium none of ours is never fetched; an import for print inside a print
  // sheet that asks for screen applies nowhere, so it is not fetched either.
  EXPECT_EQ(asked, (std::vector<std::u16string>{u"all.css", u"screen.css", u"print.css", u"x.css",
                                                u"only.css", u"q.css"}));
  // Expected colour per element in each medium. For example x, imported for "tv, print", is Black
  // on screen and One in print.
  struct {
    const char16_t* Id;
    uint32_t Screen, Print;
  } Cases[] = {{u"a", One, One},   {u"s", One, Black}, {u"p", Black, Two}, {u"t", Black, Black},
               {u"x", Black, One}, {u"o", One, Black}, {u"q", Black, One}, {u"n", Black, Black}};
  for (const auto& c : Cases)
    EXPECT_EQ(doc.GetElementbyId(c.Id)->fStyle->fTextColor, c.Screen) << Utf16ToUtf8(c.Id);
  // Changing the medium needs a style recalculation but no new parse: the print sheets were
  // fetched and kept while the screen medium was in force.
  doc.Styles->Medium = mtPrint;
  doc.RecalcStyles();
  for (const auto& c : Cases)
    EXPECT_EQ(doc.GetElementbyId(c.Id)->fStyle->fTextColor, c.Print) << Utf16ToUtf8(c.Id);
}

// The resolver returns the rule only if it receives both a sender and an element, so the blue b
// proves that the link element is passed along. The rel value is matched without regard to case.
TEST(DocumentLifecycle, TheGlobalResolverAnswersForNewDocuments) {
  HtGlobal().fOnGetUrl = [](THtDocument* Sender, const std::u16string& Url, TElement* Element) {
    return Url == u"g.css" && Sender && Element ? std::u16string(u"b { color: #0000ff }")
                                                : std::u16string();
  };
  THtDocument doc;
  doc.Parse(u"<link rel=StyleSheet href=g.css><b id=b>x</b>");
  EXPECT_EQ(doc.GetElementbyId(u"b")->fStyle->fTextColor, 0xFF0000FFu);
  HtGlobal().fOnGetUrl = nullptr;
  EXPECT_EQ(doc.GetURL(u"g.css", nullptr), u"");
}

// The failed construction must leave the existing instance untouched, which is why its address and
// its styles text are checked afterwards. StylesText ends the entry with a line feed.
TEST(DocumentLifecycle, OnlyOneGlobalInstance) {
  THtGlobal& global = HtGlobal();
  global.SetStyles({u"x"});
  try {
    THtGlobal second;
    FAIL() << "a second instance was created";
  } catch (const EHtError& e) {
    EXPECT_STREQ(e.what(), "Only single instance of THtGlobal is allowed");
  }
  EXPECT_EQ(&HtGlobal(), &global);
  EXPECT_EQ(HtGlobal().StylesText(), u"x\n");
  EXPECT_EQ(global.ScriptAdapterClass(), &HtCreateScriptAdapter<THtScriptAdapter>);
  global.SetStyles({});
}

TEST(DocumentLifecycle, TheDefaultSheetIsParsedOnce) {
  THtStyleSheet* sheet = HTML4StyleSheet();
  EXPECT_EQ(HTML4StyleSheet(), sheet);
  // Adding or removing a section in the default sheet changes this count.
  EXPECT_EQ(sheet->SectionCount(), 58);
}

namespace {

class TTestHost : public THtHostControl {};

// Logs the calls a document makes instead of running anything. The inherited constructor lets
// HtCreateScriptAdapter build it like the standard adapter.
class TRecordingAdapter : public THtScriptAdapter {
 public:
  using THtScriptAdapter::THtScriptAdapter;
  void AddScript(const std::u16string& Script, const std::u16string& ScriptType) override {
    Log.push_back(u"add " + ScriptType + u": " + Script);
  }
  void Compile() override { Log.push_back(u"compile"); }
  // Static because the log is read after the document that used the adapter has gone out of scope;
  // the test clears it first.
  static std::vector<std::u16string> Log;
};
std::vector<std::u16string> TRecordingAdapter::Log;

}  // namespace

// A script of the form "form.Name" is looked up among the host's handlers. The prefix is matched
// in any case but the name exactly, so of the four scripts run with a host, just the first makes a
// call.
TEST(ScriptAdapter, FormScriptsCallTheHostsNamedHandlers) {
  THtDocument doc;
  doc.Parse(u"<p id=p>x</p>");
  TElement* p = doc.GetElementbyId(u"p");
  THtScriptAdapter* adapter = doc.GetScriptAdapter();
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(doc.GetScriptAdapter(), adapter);

  std::vector<std::u16string> calls;
  TTestHost host;
  host.SetScriptHandler(u"ButtonClick", [&calls](TElement* Sender) {
    calls.push_back(u"ButtonClick " + Sender->Rare().fId);
  });
  adapter->Run(p, u"onclick", u"form.ButtonClick");  // no host control yet
  EXPECT_TRUE(calls.empty());

  doc.Control = &host;
  adapter->Run(p, u"onclick", u"FORM.ButtonClick");
  adapter->Run(p, u"onclick", u"form.buttonclick");  // the name keeps its case
  adapter->Run(p, u"onclick", u"alert('x')");
  adapter->Run(p, u"onclick", u"form.");
  EXPECT_EQ(calls, std::vector<std::u16string>{u"ButtonClick p"});

  // Setting a null handler unregisters the name, and running the script then does nothing.
  host.SetScriptHandler(u"ButtonClick", nullptr);
  adapter->Run(p, u"onclick", u"form.ButtonClick");
  EXPECT_EQ(calls.size(), 1u);
}

TEST(ScriptAdapter, ScriptsGoToTheAdapterClassOfTheGlobal) {
  HtGlobal().SetScriptAdapterClass(&HtCreateScriptAdapter<TRecordingAdapter>);
  TRecordingAdapter::Log.clear();
  {
    THtDocument doc;
    doc.Parse(u"<script type=\"text/x\">run()</script><p>x</p>");
    doc.Parse(u"<p>y</p>");  // the adapter exists now: Compile after parsing
  }
  // With no adapter class the document has no adapter, and parsing a script element must cope with
  // that.
  HtGlobal().SetScriptAdapterClass(nullptr);
  {
    THtDocument doc;
    doc.Parse(u"<script>ignored()</script>");
    EXPECT_EQ(doc.GetScriptAdapter(), nullptr);
  }
  // Puts the standard class back, which other tests expect to find in the shared global.
  HtGlobal().SetScriptAdapterClass(&HtCreateScriptAdapter<THtScriptAdapter>);
  EXPECT_EQ(TRecordingAdapter::Log,
            (std::vector<std::u16string>{u"add text/x: run()", u"compile", u"compile"}));
}

TEST(DocumentLifecycle, RepaintUsesTheCallback) {
  THtDocument doc;
  int repaints = 0;
  doc.NeedRepaint = true;
  doc.Repaint();  // no callback: paints (nothing yet) and clears the flag
  EXPECT_FALSE(doc.NeedRepaint);
  // The callback leaves the flag alone, so it is Repaint itself that clears it.
  doc.fOnRepaint = [&](TElement* Sender) {
    EXPECT_EQ(Sender, &doc);
    ++repaints;
  };
  doc.NeedRepaint = true;
  doc.Repaint();
  EXPECT_EQ(repaints, 1);
  EXPECT_FALSE(doc.NeedRepaint);
}

TEST(DocumentLifecycle, CalcSizeSetsTheViewportAndBoxes) {
  THtDocument doc;
  doc.Parse(u"<p>x</p>");
  // The rectangle is 400 by 300 at (10, 20). The position goes to DocOffsetX and DocOffsetY, while
  // the boxes start at (0, 0).
  doc.DrawRect = TRect{10, 20, 410, 320};
  int sizeChanges = 0;
  doc.fOnSizeChanged = [&](TElement*) { ++sizeChanges; };
  // A width of 0 means the width of DrawRect; another value, such as 200 below, replaces it as
  // ClientWidth.
  doc.CalcSize(0);
  EXPECT_FALSE(doc.NeedRecalc);
  EXPECT_TRUE(doc.NeedRepaint);
  EXPECT_EQ(doc.DocOffsetX, 10);
  EXPECT_EQ(doc.DocOffsetY, 20);
  EXPECT_EQ(doc.ClientWidth, 400);
  EXPECT_EQ(doc.ClientHeight, 300);
  EXPECT_EQ(doc.OuterRect, (TRect{0, 0, 400, 300}));
  EXPECT_EQ(doc.InnerRect, (TRect{0, 0, 400, 300}));
  EXPECT_EQ(doc.InnerWidth, 400);
  EXPECT_EQ(doc.Surface->fCanvas, nullptr) << "the scratch canvas is gone again";
  EXPECT_EQ(sizeChanges, 1) << "the first layout gave the document its content height";
  const int32_t contentHeight = doc.CalcHeight;
  EXPECT_GT(contentHeight, 0);
  doc.CalcSize(0);
  EXPECT_EQ(sizeChanges, 1) << "the height did not change";

  // A fixed width, a width and paddings from the style, a restyle when changed.
  // The style's width is the content width: the paddings come on top.
  doc.AddCSS(u"width: 300px; padding: 5px");
  EXPECT_TRUE(doc.fChanged);
  doc.fChanged = true;
  doc.CalcSize(200);
  EXPECT_EQ(doc.ClientWidth, 200);
  // The style's width wins over the client width of 200: 300 plus 5 on either side gives 310. The
  // height remains the client's 300, so the inner box ends at 295.
  EXPECT_EQ(doc.OuterRect, (TRect{0, 0, 310, 300}));
  EXPECT_EQ(doc.InnerRect, (TRect{5, 5, 305, 295}));
  EXPECT_EQ(doc.InnerWidth, 300);

  // Content taller than the client area makes the document taller.
  doc.Parse(u"<div style=\"height: 500px\"></div>");
  doc.CalcSize(0);
  // The document's own paddings survive the new parse: 500 + 5 + 5 = 510, which exceeds the client
  // height of 300 and so sets the bottom of OuterRect.
  EXPECT_EQ(doc.CalcHeight, 510);
  EXPECT_EQ(doc.OuterRect.Bottom, 510);
  EXPECT_EQ(sizeChanges, 3);
}
