// The tag-structure fix-ups applied while a document's tree is built, and the
// element class each tag gets.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "engine/dom/comment_element.h"
#include "engine/dom/document.h"
#include "engine/dom/element_registry.h"
#include "engine/dom/text_element.h"
#include "engine/elements/form_elements.h"
#include "engine/elements/frame_elements.h"
#include "engine/elements/image_element.h"
#include "engine/elements/table_element.h"
#include "utils/str_utils.h"

namespace {

std::string Tree(std::string_view Html) {
  THtDocument doc;
  doc.Parse(U16(Html));
  return Utf16ToUtf8(doc.GetInnerHTML());
}

}  // namespace

TEST(DocumentFixups, UnclosedElementsCloseImplicitly) {
  struct Case {
    const char* html;
    const char* tree;
  };
  const Case cases[] = {
      // An item ends the open item of its own list, never one of an outer list.
      {"<dl><dt>a<dd>b<dl><dt>c<dd>d</dl><dt>e</dl>",
       "<dl><dt>a</dt><dd>b<dl><dt>c</dt><dd>d</dd></dl></dd><dt>e</dt></dl>"},
      {"<ol><li>a<li>b<ul><li>c<li>d</ul><li>e</ol>",
       "<ol><li>a</li><li>b<ul><li>c</li><li>d</li></ul></li><li>e</li></ol>"},
      {"<div><li>a<li>b</div>", "<div><li>a</li><li>b</li></div>"},
      // The second cell floats up to the row.
      {"<table><tr><td>a<td>b</table>", "<table><tr><td>a</td><td>b</td></tr></table>"},
      // A row inside an unclosed cell moves up to its table.
      {"<table><tr><td>a<tr><td>b</table>",
       "<table><tr><td>a</td></tr><tr><td>b</td></tr></table>"},
      {"<table><tbody><tr><td>a<tr><td>b</table>",
       "<table><tbody><tr><td>a</td></tr><tr><td>b</td></tr></tbody></table>"},
      {"<ul><li>a<li>b</ul>", "<ul><li>a</li><li>b</li></ul>"},
      {"<dl><dd>a<dd>b</dl>", "<dl><dd>a</dd><dd>b</dd></dl>"},
      {"<dl><dt>a<dt>b</dl>", "<dl><dt>a</dt><dt>b</dt></dl>"},
      {"<p>a<p>b", "<p>a</p><p>b</p>"},
      // A block inside an open paragraph becomes its sibling, from any depth.
      {"<p>x<div>y</div>z", "<p>x</p><div>y</div>z"},
      {"<p><b>x<h1>y</h1>", "<p><b>x</b></p><h1>y</h1>"},
      {"<p>x<span>y</span>", "<p>x<span>y</span></p>"},
      // Ordered lists too: their items are siblings, and an item of an ol
      // nested in a ul stays in the ol.
      {"<ol><li>a<li>b</ol>", "<ol><li>a</li><li>b</li></ol>"},
      {"<ul><li><ol><li>x</ol></ul>", "<ul><li><ol><li>x</li></ol></li></ul>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tree(c.html), c.tree) << c.html;
}

TEST(DocumentFixups, TableCellsBoundParagraphsAndLists) {
  // Content of a cell stays in its cell: the open paragraph or list outside the
  // table is not closed from inside it.
  EXPECT_EQ(Tree("<p>x<table><tr><td><div>y</div></td></tr></table>"),
            "<p>x<table><tr><td><div>y</div></td></tr></table></p>");
  EXPECT_EQ(Tree("<ul><li><table><tr><td><li>y</td></tr></table></ul>"),
            "<ul><li><table><tr><td><li>y</li></td></tr></table></li></ul>");
}

TEST(DocumentFixups, BodyElements) {
  THtDocument doc;
  doc.Parse(u"<html><head><title>t</title><body class=\"page\" id=\"b\">x</body>after</html>");
  EXPECT_EQ(doc.Tag(), u"body");
  // The body inside head floats up to the document and becomes xbody; its
  // attributes are the document's.
  EXPECT_EQ(Utf16ToUtf8(doc.GetInnerHTML()), "<head><title>t</title></head><xbody>x</xbody>after");
  EXPECT_EQ(doc.fStyleClass, u"page");
  EXPECT_EQ(doc.Rare().fId, u"b");
  EXPECT_EQ(doc.GetAttr(u"class"), u"page");

  // A body's own end tag closes it, also when the document already plays body.
  doc.Parse(u"<body><div>x</body>y");
  EXPECT_EQ(Utf16ToUtf8(doc.GetInnerHTML()), "<xbody><div>x</div></xbody>y");
  EXPECT_EQ(Tree("<body>a<body>b</body></body>"), "<xbody>a<xbody>b</xbody></xbody>");
}

TEST(DocumentFixups, LinksStartInTheLinkState) {
  THtDocument doc;
  doc.Parse(u"<a href=\"x.html\">go</a><span>s</span>");
  EXPECT_TRUE(doc.E(0)->fStyle->CurrentPC.Contains(pcLink));
  EXPECT_FALSE(doc.E(1)->fStyle->CurrentPC.Contains(pcLink));
}

TEST(DocumentFixups, EveryTagGetsItsRegisteredClass) {
  THtDocument doc;
  doc.Parse(
      u"<img src=a.png><control></control><input type=checkbox><fieldset></fieldset>"
      u"<table><tr><td>c</td><th>h</th></tr></table><!-- note --><label>l</label>"
      u"<frameset><frame src=f.html></frameset><div>d</div><blink>u</blink>");
  const auto& t = [&](int32_t i) -> const std::type_info& { return typeid(*doc.E(i)); };
  EXPECT_EQ(t(0), typeid(TImageElement));
  EXPECT_EQ(t(1), typeid(TControlElement));
  EXPECT_EQ(t(2), typeid(TInputElement));
  EXPECT_EQ(t(3), typeid(TFieldSetElement));
  EXPECT_EQ(t(4), typeid(TTableElement));
  TElement* row = doc.E(4)->E(0);
  EXPECT_EQ(typeid(*row), typeid(TTableRow));
  EXPECT_EQ(typeid(*row->E(0)), typeid(TTableCell));
  EXPECT_EQ(typeid(*row->E(1)), typeid(TTableCell));
  EXPECT_EQ(typeid(*row->E(0)->E(0)), typeid(TTextElement));
  EXPECT_EQ(t(5), typeid(THtCommentElement));
  EXPECT_EQ(t(6), typeid(THtLabelElement));
  EXPECT_EQ(t(7), typeid(TFrameSetElement));
  EXPECT_EQ(typeid(*doc.E(7)->E(0)), typeid(TFrameElement));
  EXPECT_EQ(t(8), typeid(TElement));
  EXPECT_EQ(t(9), typeid(TElement));  // unknown tags are plain elements

  // Classes set what creation fixes; comments never display.
  EXPECT_EQ(doc.E(5)->fStyle->fDisplay, dsNone);
  EXPECT_EQ(doc.E(1)->fStyle->fDisplay, dsInlineBlock);
  EXPECT_EQ(static_cast<TTableElement*>(doc.E(4))->HCellSpacing, 2);
  EXPECT_EQ(static_cast<TTableCell*>(row->E(0))->ColSpan, 1);
}

TEST(ElementRegistry, LooksTagsUpLowerCasedAndFallsBack) {
  RegisterStandartElementClasses();
  EXPECT_EQ(HtGetElementClass(u"TD"), &HtCreateNode<TTableCell>);
  EXPECT_EQ(HtGetElementClass(u"td"), &HtCreateNode<TTableCell>);
  EXPECT_EQ(HtGetElementClass(u""), &HtCreateNode<TTextElement>);
  EXPECT_EQ(HtGetElementClass(u"!"), &HtCreateNode<THtCommentElement>);
  EXPECT_EQ(HtGetElementClass(u"div"), &HtCreateNode<TElement>);

  // An unknown tag gets the class registered under "*"; registering replaces an
  // entry and clears the one-entry cache.
  HtRegisterElementClass(u"*", &HtCreateNode<THtLabelElement>);
  EXPECT_EQ(HtGetElementClass(u"unknown"), &HtCreateNode<THtLabelElement>);
  EXPECT_EQ(HtGetElementClass(u"td"), &HtCreateNode<TTableCell>);
  HtRegisterElementClass(u"TD", &HtCreateNode<TImageElement>);
  EXPECT_EQ(HtGetElementClass(u"td"), &HtCreateNode<TImageElement>);

  // Registering the standard classes again restores them.
  RegisterStandartElementClasses();
  EXPECT_EQ(HtGetElementClass(u"td"), &HtCreateNode<TTableCell>);
  EXPECT_EQ(HtGetElementClass(u"unknown"), &HtCreateNode<TElement>);
}

TEST(ElementRegistry, ANonElementClassStillGivesAnElement) {
  // The tree only holds elements, whatever a host registers.
  HtRegisterElementClass(u"odd", &HtCreateNode<THTMLNode>);
  THtDocument doc;
  doc.Parse(u"<odd>x</odd>");
  ASSERT_EQ(doc.Count(), 1);
  EXPECT_EQ(typeid(*doc.E(0)), typeid(TElement));
  EXPECT_EQ(doc.E(0)->Tag(), u"odd");
  RegisterStandartElementClasses();
  HtRegisterElementClass(u"odd", nullptr);
}
