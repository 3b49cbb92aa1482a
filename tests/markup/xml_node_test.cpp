// The XML data node: parsing (names keep their case, blank text is dropped,
// a leading declaration is passed over), lookups, editing and writing back.
#include "markup/xml_node.h"

#include <gtest/gtest.h>

#include <string>

#include "utils/str_utils.h"

namespace {

// Comparing in UTF-8 lets a failed expectation print readable text.
std::string U8(const std::u16string& S) {
  return Utf16ToUtf8(S);
}

}  // namespace

TEST(XMLNode, TextBetweenChildrenIsAChildUnlessBlank) {
  const struct {
    const char16_t* Xml;
    int32_t Children;
  } Cases[] = {
      {u"<r><a/>text<b/></r>", 3},
      {u"<r><a/>  \n <b/></r>", 2},
      {u"<?xml version=\"1.0\"?><r><a/><b/></r>", 2},
  };
  for (const auto& C : Cases) {
    // The constructor parses the text, and the node itself becomes the document element, so Count
    // is the number of children of r.
    THtXMLNode N(C.Xml);
    EXPECT_EQ(U8(N.Name), "r");
    EXPECT_EQ(N.Count(), C.Children) << U8(C.Xml);
    // Each child has to point back to the node that holds it.
    for (int32_t i = 0; i < N.Count(); ++i) EXPECT_EQ(N.GetNode(i)->Parent, &N);
  }
  THtXMLNode Mixed(u"<Root><Item Key=\"1\">One</Item></Root>");
  EXPECT_EQ(U8(Mixed.Name), "Root") << "names keep their case";
  EXPECT_EQ(U8(Mixed.GetNode1(u"Item")), "One");
}

TEST(XMLNode, PathsIgnoreCaseAndAttributeLookupsAreExact) {
  // By index the children are x at 0, A at 1 and a at 2; the expectations below refer to these
  // positions.
  THtXMLNode N(
      u"<r><x/><A id=\"1\"><b>first</b></A><a id=\"2\"><b>second</b><c k=\"v\"/></a></r>");
  ASSERT_NE(N.NodebyName(u"a/b"), nullptr);
  EXPECT_EQ(U8(N.NodebyName(u"a/b")->GetValue()), "first") << "the first a, written A";
  EXPECT_EQ(N.NodebyName(u"a/zz"), nullptr);
  EXPECT_EQ(N.NodebyName(u"q/b"), nullptr);
  EXPECT_EQ(N.NodebyAttr(u"id", u"2"), N.GetNode(2));
  EXPECT_EQ(N.NodebyAttr(u"id", u"3"), nullptr);
  // The tag name is compared without case here, so "a" finds the child written A.
  EXPECT_EQ(N.NodebyNameAttr(u"a", u"id", u"1"), N.GetNode(1));
  // Name and attribute must match on the same child: x exists but has no id.
  EXPECT_EQ(N.NodebyNameAttr(u"x", u"id", u"1"), nullptr);
  // Depth first, the name compared exactly.
  EXPECT_EQ(N.FindNodebyAttr(u"c", u"k", u"v"), N.GetNode(2)->GetNode(1));
  EXPECT_EQ(N.FindNodebyAttr(u"C", u"k", u"v"), nullptr);
  EXPECT_EQ(N.FindNodebyAttr(u"", u"k", u"v"), N.GetNode(2)->GetNode(1));
}

TEST(XMLNode, CodeWritesBackWhatWasReadAndTheEdits) {
  THtXMLNode N(u"<r a=\"x &amp; y\"><e/><t>1 &lt; 2</t><![CDATA[<raw>]]><!--note--></r>");
  EXPECT_EQ(U8(N.Code()),
            "<r a=\"x &amp; y\"><e/><t>1 &lt; 2</t><![CDATA[<raw>]]><!--note--></r>");
  // An attribute set to "" stays readable as empty but is not written.
  N.SetAttr(u"a", u"");
  N.SetAttr(u"b", u"say \"hi\"");
  EXPECT_EQ(U8(N.GetAttr(u"a")), "");
  // The first 25 characters run exactly to the closing quote of b, so they show both that a was
  // left out and that the quotes were escaped.
  EXPECT_EQ(U8(N.Code()).substr(0, 25), "<r b=\"say &quot;hi&quot;\"");
  // InnerCode starts with the first child, leaving out the node's own tag that Code writes.
  EXPECT_EQ(U8(N.InnerCode()).substr(0, 4), "<e/>");
}

TEST(XMLNode, ValuesNeverChangeTheStructureTheyAreWrittenInto) {
  THtXMLNode N(u"<r><![CDATA[x]]><t/></r>");
  // The value contains the sequence that ends a data section. The writer therefore splits it over
  // two sections, and reading back yields two nodes whose values join to the original.
  N.GetNode(0)->SetValue(u"a]]><evil/>b");
  N.GetNode(1)->SetValue(u"</t><evil/>");
  N.GetNode(1)->SetAttr(u"q", u"\"><evil a=\"");
  const std::u16string Written = N.Code();
  // Read back: no element was smuggled in, and every value is what was set.
  THtXMLNode Back(Written);
  // Two data nodes plus t; an evil element read as real markup would raise this count or that of
  // t.
  ASSERT_EQ(Back.Count(), 3) << "the split data section reads as two: " << U8(Written);
  EXPECT_TRUE(Back.GetNode(0)->Name.empty() && Back.GetNode(1)->Name.empty());
  EXPECT_EQ(U8(Back.GetNode(2)->Name), "t");
  EXPECT_EQ(Back.GetNode(2)->Count(), 1) << U8(Written);
  EXPECT_EQ(U8(Back.GetNode(0)->GetValue() + Back.GetNode(1)->GetValue()), "a]]><evil/>b");
  EXPECT_EQ(U8(Back.GetNode(2)->GetValue()), "</t><evil/>");
  EXPECT_EQ(U8(Back.GetNode(2)->GetAttr(u"q")), "\"><evil a=\"");
}

TEST(XMLNode, SetValueKeepsElementChildrenAndSetNodeAddsWhatIsMissing) {
  THtXMLNode N(u"<r><a/><b/></r>");
  // There is no text child yet, so one is added behind a and b; the second call reuses it and the
  // count stays at 3.
  N.SetValue(u"text");
  ASSERT_EQ(N.Count(), 3);
  EXPECT_EQ(U8(N.GetValue()), "text");
  N.SetValue(u"changed");
  EXPECT_EQ(N.Count(), 3) << "the first text child takes the new value";
  // No c exists, so SetNode appends one holding the value.
  N.SetNode(u"c", u"new");
  EXPECT_EQ(U8(N.GetNode1(u"c")), "new");
  EXPECT_EQ(U8(N.Code()), "<r><a/><b/>changed<c>new</c></r>");
}

TEST(XMLNode, EditingTheChildren) {
  THtXMLNode N(u"<r><a/><b/><c/></r>");
  // Extract hands ownership to the caller and clears Parent. B keeps the node alive until
  // InsertNode takes it over, after which B is empty.
  std::unique_ptr<THtXMLNode> B = N.Extract(N.GetNode(1));
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->Parent, nullptr);
  EXPECT_EQ(N.Extract(B.get()), nullptr) << "no longer a child";
  N.InsertNode(0, std::move(B));
  EXPECT_EQ(U8(N.Code()), "<r><b/><a/><c/></r>");
  // After the insertion the order is b, a, c. Removing c by pointer first leaves b at index 0 for
  // the removal by index.
  N.DeleteNode(N.GetNode(2));
  N.Delete(0);
  EXPECT_EQ(U8(N.Code()), "<r><a/></r>");
  EXPECT_EQ(N.Add(u"z")->Parent, &N);
}

TEST(XMLNode, BadInputRaisesClearErrors) {
  try {
    THtXMLNode N(u"<r><a></b></r>");
    // Reached only when the constructor did not throw; without it a parser that accepts the input
    // would pass unnoticed.
    FAIL() << "a mismatched closing tag is an error";
  } catch (const EXMLError& E) {
    // Just the first 40 characters are compared, so the rest of the message may vary.
    EXPECT_EQ(std::string(E.what()).substr(0, 40), "Tag order error: /a expected, /b found a");
  }
  THtXMLNode N(u"<r><a/></r>");
  // Valid indexes run from 0 to Count() - 1, and r has a single child.
  EXPECT_THROW(N.GetNode(1), EXMLError);
  EXPECT_THROW(N.GetNode(-1), EXMLError);
  EXPECT_THROW(THtXMLNode().GetNode(0), EXMLError);
  try {
    N.GetNode(7);
  } catch (const EXMLError& E) {
    EXPECT_STREQ(E.what(), "Node index 7 out of range");
  }
  // Nesting past the limit is refused instead of exhausting the stack.
  std::u16string Deep;
  for (int i = 0; i < 5000; ++i) Deep += u"<d>";
  // The braces are needed: with parentheses the statement would declare a variable named Deep
  // instead of parsing the text.
  EXPECT_THROW(THtXMLNode{Deep}, EXMLError);
  // Unclosed elements at the end of the input keep what was read.
  THtXMLNode Open(u"<r><a>text");
  EXPECT_EQ(U8(Open.GetNode1(u"a")), "text");
}
