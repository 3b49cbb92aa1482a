/*
 * Checks the node tree by parsing short documents and comparing the markup written back, and by
 * building small trees by hand and reading their links, attributes and text. Markup and Reparse
 * reduce a whole parse to one UTF-8 string, so one table row of input and expected output
 * exercises parser and writer together. The floating tests need nodes that move themselves during
 * parsing; TFloatingRoot supplies them through the class lookup that a tree directs to its root.
 * The last test covers the registry that maps tag names to node factories.
 */
#include "markup/html_node.h"

#include <gtest/gtest.h>

#include <string>

#include "markup/element_classes.h"
#include "utils/str_utils.h"

namespace {

// The children of a parsed root written back, as the document writes its body.
std::string Markup(THTMLNode& Root) {
  std::u16string out;
  // GetInnerHTML writes a node's own tag as well as its content, so joining the children keeps the
  // root's "body" tag out of the result.
  for (int32_t i = 0; i < Root.Count(); ++i) out += Root.Node(i)->GetInnerHTML();
  return Utf16ToUtf8(out);
}

std::string Reparse(std::u16string_view Html) {
  THTMLNode root;
  root.Parse(Html);
  return Markup(root);
}

// Counts levels below Node: 0 for a leaf, 2 for a root holding an element that holds text. It
// recurses once per level, so it relies on the parser having limited the depth.
int32_t Depth(const THTMLNode* Node) {
  int32_t deepest = 0;
  for (int32_t i = 0; i < Node->Count(); ++i) deepest = std::max(deepest, 1 + Depth(Node->Node(i)));
  return deepest;
}

}  // namespace

TEST(HtmlNode, ParseBuildsChildrenAndRenamesTheRoot) {
  THTMLNode root;
  root.Parse(u"a<b>c</b>d");
  // The root was never given a tag; parsing sets it, even though the input has no body element.
  EXPECT_EQ(root.Tag(), u"body");
  ASSERT_EQ(root.Count(), 3);
  EXPECT_EQ(root.Node(0)->Tag(), u"");
  EXPECT_EQ(root.Node(0)->Content(), u"a");
  EXPECT_EQ(root.Node(1)->Tag(), u"b");
  EXPECT_EQ(root.Node(1)->TagType, htIdent);
  ASSERT_EQ(root.Node(1)->Count(), 1);
  EXPECT_EQ(root.Node(1)->Node(0)->Content(), u"c");
  EXPECT_EQ(root.Node(1)->Node(0)->Parent(), root.Node(1));
  EXPECT_EQ(root.Node(2)->Content(), u"d");

  root.Parse(u"<i>again</i>");  // discards the previous children
  EXPECT_EQ(Markup(root), "<i>again</i>");
}

TEST(HtmlNode, TreeRules) {
  struct Case {
    const char16_t* html;
    const char* markup;
  };
  // Several rows rest on shared rules. An element without content is written as "<p/>", except
  // script, which keeps an explicit end tag. Elements still open at the end of input are closed
  // there. The html tag is dropped together with its attributes, while its content stays. An
  // attribute with an empty value, such as disabled, is not written.
  const Case cases[] = {
      {u"<div><p>x</div>y", "<div><p>x</p></div>y"},  // </div> closes p and div
      {u"<b>x</i>y</b>", "<b>xy</b>"},                // a stray end tag is ignored
      {u"<br>text", "<br/>text"},
      {u"<br/>text<IMG SRC=\"a.png\"/>x", "<br/>text<img src=\"a.png\"/>x"},
      {u"<hr><link><meta><input><frame>z", "<hr/><link/><meta/><input/><frame/>z"},
      {u"<area>x", "<area>x</area>"},               // not void: takes the following content
      {u"<colgroup><col span=2><col>x</colgroup>",  // unclosed columns do not nest
       "<colgroup><col span=\"2\"/><col/>x</colgroup>"},
      {u"<html><body>t</body></html>", "<body>t</body>"},
      {u"<HTML lang=en>t</HTML>", "t"},
      {u"<p>1<p>2", "<p>1<p>2</p></p>"},  // nests: no element class moves it here
      {u"<div><span>x", "<div><span>x</span></div>"},
      {u"x</p>y", "xy"},
      {u"<!DOCTYPE html><p>x</p>", "<p>x</p>"},
      {u"<p></p><p> </p>", "<p/><p> </p>"},
      {u"<a href=x", "<a href=\"x\"/>"},
      {u"x<a", "x"},
      {u"<td width=100%>Hello</td>", "<td width=\"100%\">Hello</td>"},
      {u"<a href=/p/q.html>link</a>", "<a href=\"/p/q.html\">link</a>"},
      {u"<input disabled value=\"a&quot;b\">", "<input value=\"a&quot;b\"/>"},
      {u"<p>a &amp; b &lt; c</p>", "<p>a &amp; b &lt; c</p>"},
      {u"<!-- c -->", "<!-- c -->"},
      {u"<![CDATA[x<y]]>", "<![CDATA[x<y]]>"},
      {u"<style media=print>p>a{}</style>", "<style media=\"print\">p>a{}</style>"},
      {u"<script>if (a<b && c) x();</script>", "<script>if (a<b && c) x();</script>"},
      {u"<script src='a.js'/><p>t</p>", "<script src=\"a.js\"></script><p>t</p>"},
      {u"<?xml version=\"1.0\"?><r/>", "<!--xml version=\"1.0\"--><r/>"},
      // The line break right after <pre> is not content; later ones are.
      {u"<pre>\na\n</pre>", "<pre>a\n</pre>"},
      {u"<pre>\r\n\na</pre>", "<pre>\na</pre>"},
      {u"<pre>\n</pre>", "<pre/>"},
      {u"<pre><b>x</b>\ny</pre>", "<pre><b>x</b>\ny</pre>"},
      {u"<div>\na</div>", "<div>\na</div>"},
  };
  // The input is added to the message because the comparison alone shows just the two outputs, not
  // which row failed.
  for (const Case& c : cases) EXPECT_EQ(Reparse(c.html), c.markup) << Utf16ToUtf8(c.html);
}

TEST(HtmlNode, NodeKindsAfterParsing) {
  THTMLNode root;
  root.Parse(u"<!-- c --><![CDATA[d]]><style>s</style>");
  ASSERT_EQ(root.Count(), 3);
  EXPECT_EQ(root.Node(0)->Tag(), u"!");
  EXPECT_EQ(root.Node(0)->TagType, htComment);
  EXPECT_EQ(root.Node(0)->Content(), u" c ");
  EXPECT_EQ(root.Node(1)->Tag(), u"");
  // A CDATA node has an empty tag just like plain text, so TagType is what tells the two apart.
  EXPECT_EQ(root.Node(1)->TagType, htCData);
  EXPECT_EQ(root.Node(2)->Tag(), u"style");
  // A style body is held as the element's own content rather than in a text child, hence the count
  // of 0 below.
  EXPECT_EQ(root.Node(2)->Content(), u"s");
  EXPECT_EQ(root.Node(2)->Count(), 0);
}

TEST(HtmlNode, MarkupOutputEncodes) {
  THTMLNode root;
  THTMLNode* text = root.AddChild(nullptr);
  text->SetContent(u"a<b & c");
  EXPECT_EQ(text->GetInnerHTML(), u"a&lt;b &amp; c");
  THTMLNode* el = root.AddChild(nullptr);
  el->fTag = u"q";
  el->SetAttr(u"title", u"say \"hi\" & <go>");
  // The order matters: title has already created the attribute list, so the empty value gets an
  // entry. On a node without a list an empty value creates none.
  el->SetAttr(u"empty", u"");
  // The two outputs differ on purpose: markup skips the empty attribute, while AsString below
  // lists it, sorted by name and so ahead of title. Both escape quotes, & and <, but leave > as it
  // is.
  EXPECT_EQ(el->GetInnerHTML(), u"<q title=\"say &quot;hi&quot; &amp; &lt;go>\"/>");
  EXPECT_EQ(el->fAttributes->AsString(), u"empty=\"\" title=\"say &quot;hi&quot; &amp; &lt;go>\"");
}

TEST(HtmlNode, DeepNestingIsBounded) {
  std::u16string html;
  for (int i = 0; i < 3000; ++i) html += u"<b>";
  html += u"x";
  THTMLNode root;
  root.Parse(html);
  EXPECT_LE(Depth(&root), HtMaxParseDepth + 1);
  // The limit may flatten the nesting but must not lose content: the x behind 3000 open tags is
  // still in the tree.
  EXPECT_EQ(root.GetInnerText(), u"x");
  EXPECT_FALSE(root.GetInnerHTML().empty());
}

TEST(HtmlNode, SetInnerHTML) {
  THTMLNode node;
  node.fTag = u"div";
  node.SetAttr(u"id", u"old");
  // When the markup starts with an element, the node becomes that element: its tag and attributes
  // are replaced, so the old id disappears, and whatever follows the element is ignored.
  node.SetInnerHTML(u"<td colspan=\"3\">x</td><p>not read</p>");
  EXPECT_EQ(node.Tag(), u"td");
  EXPECT_EQ(node.GetAttr(u"colspan"), u"3");
  EXPECT_EQ(node.GetAttr(u"id"), u"");
  ASSERT_EQ(node.Count(), 1);
  EXPECT_EQ(node.Node(0)->Content(), u"x");
  EXPECT_EQ(node.GetInnerHTML(), u"<td colspan=\"3\">x</td>");

  // Leading white space is skipped; a void element takes no content.
  node.SetInnerHTML(u"\n <BR>after");
  EXPECT_EQ(node.Tag(), u"br");
  EXPECT_EQ(node.Count(), 0);

  // Text first: everything becomes children and the node keeps its tag.
  node.SetInnerHTML(u"hello <b>world</b>");
  // The tag is left over from the previous call. Having content now, even br is written as a start
  // and end tag pair.
  EXPECT_EQ(node.Tag(), u"br");
  EXPECT_EQ(node.GetInnerHTML(), u"<br>hello <b>world</b></br>");

  node.SetInnerHTML(u"");
  EXPECT_EQ(node.Count(), 0);
}

TEST(HtmlNode, AttributesAndLookup) {
  THTMLNode root;
  root.Parse(u"<body><table id=t><tr><td>1</td></tr><tr><TD CLASS=c>2</TD></tr></table></body>");
  THTMLNode* tr = root.NodebyName(u"body/table/tr");
  ASSERT_NE(tr, nullptr);
  EXPECT_EQ(tr->GetInnerText(), u"1");  // the first match at every level
  EXPECT_EQ(root.NodebyName(u"BODY/TABLE"), root.FindNode(u"table"));
  // Each path step has to be a direct child of the previous match; tr lies under table, so body/tr
  // fails. FindNode, in contrast, searches at any depth.
  EXPECT_EQ(root.NodebyName(u"body/tr"), nullptr);
  EXPECT_EQ(root.NodebyName(u"body/table/tr/td/x"), nullptr);
  THTMLNode* td = root.FindNode(u"TD");
  ASSERT_NE(td, nullptr);
  EXPECT_EQ(td->GetInnerText(), u"1");
  EXPECT_EQ(root.FindNode(u"th"), nullptr);

  THTMLNode* table = root.FindNode(u"table");
  EXPECT_EQ(table->GetAttr(u"ID"), u"t");
  EXPECT_EQ(table->GetAttr(u"missing"), u"");
  table->SetAttr(u"Border", u"1");
  table->SetAttr(u"id", u"u");
  // Setting id changes the existing entry instead of adding a second one, and a new name keeps the
  // case it was set with.
  EXPECT_EQ(table->fAttributes->AsString(), u"Border=\"1\" id=\"u\"");

  EXPECT_EQ(td->Root(), &root);
  EXPECT_TRUE(td->HasAsParent(table));
  // A null argument counts as a parent of the node.
  EXPECT_TRUE(td->HasAsParent(nullptr));
  EXPECT_FALSE(table->HasAsParent(td));
  EXPECT_EQ(root.GetInnerText(), u"12");

  THTMLNode bare;
  bare.SetAttr(u"x", u"");  // no list for an empty value
  EXPECT_EQ(bare.Attributes(), nullptr);
}

// A node class that moves itself the way the document's element classes do.
class TFloatingNode : public THTMLNode {
 public:
  void InternalParse(THtmlParser& HP, std::u16string& Result) override {
    // The move comes before the base call, which reads the content: HP.Tag still names this
    // element here, and what follows is then placed relative to its new position. The results are
    // ignored, since without a matching ancestor the node just stays where it is.
    if (HP.Tag == u"div") FloatUpOver({u"p"});
    if (HP.Tag == u"tr") FloatUpTo({u"tbody", u"table"});
    THTMLNode::InternalParse(HP, Result);
  }
};

// Overriding the lookup on the root is enough: descendants ask their root for classes, so each
// parsed element becomes a TFloatingNode whatever its tag.
class TFloatingRoot : public TFloatingNode {
 public:
  THtmlNodeClass GetElementClass(std::u16string_view) override {
    return &HtCreateNode<TFloatingNode>;
  }
};

TEST(HtmlNode, FloatUpEndsTheElementsLeftBehind) {
  struct Case {
    const char16_t* html;
    const char* markup;
  };
  // In the second row the inner div leaves span and p, which closes both. Their later end tags
  // match nothing open and are ignored, so y, z and w land in the outer div, and its end tag
  // leaves v outside.
  const Case cases[] = {
      {u"<p>a<div>b</div>c", "<p>a</p><div>b</div>c"},
      // The moved element leaves several open elements: all of them close and the
      // following content goes after it, keeping document order.
      {u"<div><p><span>a<div>x</div>y</span>z</p>w</div>v",
       "<div><p><span>a</span></p><div>x</div>yzw</div>v"},
      {u"<table><tr><td>a<tr><td>b</table>c",
       "<table><tr><td>a</td></tr><tr><td>b</td></tr></table>c"},
      {u"<tr>x</tr>", "<tr>x</tr>"},  // no ancestor matches: stays
  };
  for (const Case& c : cases) {
    TFloatingRoot root;
    root.Parse(c.html);
    EXPECT_EQ(Markup(root), c.markup) << Utf16ToUtf8(c.html);
  }
}

TEST(HtmlNode, FloatUpOperations) {
  THTMLNode root;
  root.fTag = u"r";
  THTMLNode* table = root.AddChild(nullptr);
  table->fTag = u"table";
  THTMLNode* td = table->AddChild(nullptr);
  td->fTag = u"td";
  THTMLNode* tr = td->AddChild(nullptr);
  tr->fTag = u"tr";

  EXPECT_FALSE(tr->FloatUpTo({u"tbody"}));
  EXPECT_EQ(tr->Parent(), td);
  EXPECT_TRUE(tr->FloatUpTo({u"td"}));  // already the parent: nothing changes
  EXPECT_EQ(tr->Parent(), td);
  // The ancestors of tr are td, table and r. None is a tbody, so table matches; tr leaves td and
  // is added behind it, at index 1.
  EXPECT_TRUE(tr->FloatUpTo({u"tbody", u"table"}));
  EXPECT_EQ(tr->Parent(), table);
  EXPECT_EQ(td->Count(), 0);
  ASSERT_EQ(table->Count(), 2);
  EXPECT_EQ(table->Node(1), tr);

  const std::u16string_view tags[] = {u"x", u"table"};
  // "table" is the second entry and still matches, so the 1 is not the number of entries.
  EXPECT_TRUE(tr->FloatUpOver(tags, 1));
  // FloatUpOver goes one level further than FloatUpTo: the node becomes the next sibling of the
  // match, not its child.
  EXPECT_EQ(tr->Parent(), &root);
  EXPECT_EQ(root.Node(1), tr);
  EXPECT_TRUE(tr->FloatUpOver({u"r"}) == false);  // the match has no parent
  EXPECT_EQ(tr->Parent(), &root);
  EXPECT_FALSE(tr->FloatUpOver({u"none"}));
}

TEST(ElementClasses, LookupFallbacksAndCache) {
  TElementClasses classes;
  EXPECT_EQ(classes.GetElementClass(u"p"), nullptr);
  classes.DefaultClass = &HtCreateNode<THTMLNode>;
  // Each instantiation of HtCreateNode is a separate function, so comparing addresses identifies
  // the node class without creating a node.
  EXPECT_EQ(classes.GetElementClass(u"p"), &HtCreateNode<THTMLNode>);

  classes.SetClass(u"TD", &HtCreateNode<TFloatingNode>);
  EXPECT_EQ(classes.GetElementClass(u"td"), &HtCreateNode<TFloatingNode>);
  EXPECT_EQ(classes.GetElementClass(u"Td"), &HtCreateNode<TFloatingNode>);
  EXPECT_EQ(classes.CachedTag, u"Td");
  EXPECT_EQ(classes.GetElementClass(u"p"), &HtCreateNode<THTMLNode>);

  classes.SetClass(u"*", &HtCreateNode<TFloatingRoot>);
  EXPECT_EQ(classes.Asterisk, &HtCreateNode<TFloatingRoot>);
  EXPECT_EQ(classes.CachedClass, nullptr);  // registering clears the cache
  // The last lookup was also for "p" and gave the default class. Had the cache survived the
  // registration, that old answer would come back here; now "*" takes precedence over
  // DefaultClass.
  EXPECT_EQ(classes.GetElementClass(u"p"), &HtCreateNode<TFloatingRoot>);
  classes.SetClass(u"td", &HtCreateNode<THTMLNode>);  // replaces
  EXPECT_EQ(classes.GetElementClass(u"TD"), &HtCreateNode<THTMLNode>);
  // The two entries are the td one, registered twice in different case, and "*".
  EXPECT_EQ(classes.Count(), 2);

  // A tree asks its root for classes.
  TFloatingRoot root;
  THTMLNode* child = root.AddChild(root.GetElementClass(u"x"));
  // The class is asked of child, not of root, which shows that the request travels up to the
  // root's override.
  THTMLNode* grandchild = child->AddChild(child->GetElementClass(u"y"));
  EXPECT_NE(dynamic_cast<TFloatingNode*>(grandchild), nullptr);
  THTMLNode plain;
  EXPECT_EQ(plain.GetElementClass(u"x"), &HtCreateNode<THTMLNode>);
}
