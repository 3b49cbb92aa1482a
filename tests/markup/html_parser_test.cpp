#include "markup/html_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/str_utils.h"

namespace {

// One line per item: "<tag a=v ...>" (with "/" when TagClosed), "</tag>",
// "text:...", "script:...", "style:...", "comment:...", "cdata:...".
std::vector<std::string> Items(std::u16string_view Html, bool Xml = false,
                               bool CaseSensitive = false) {
  THtmlParser hp(Html, Xml);
  hp.CaseSensitive = CaseSensitive;
  std::vector<std::string> out;
  while (hp.NextItem()) {
    std::string line;
    if (hp.IsCloseTag) {
      line = "</" + Utf16ToUtf8(hp.Tag) + ">";
    } else if (hp.TagType == htIdent) {
      line = "<" + Utf16ToUtf8(hp.Tag);
      if (hp.Attributes)
        for (int32_t i = 0; i < hp.Attributes->Count(); ++i)
          line += " " + Utf16ToUtf8(hp.Attributes->Names(i)) + "=" +
                  Utf16ToUtf8(hp.Attributes->Values(i));
      line += hp.TagClosed ? "/>" : ">";
    } else {
      static const char* const kinds[] = {"", "",     "",       "",      "",        "",
                                          "", "text", "script", "style", "comment", "cdata"};
      line = std::string(kinds[hp.TagType]) + ":" + Utf16ToUtf8(hp.Value);
      if (!hp.Tag.empty()) line = "<" + Utf16ToUtf8(hp.Tag) + ">" + line;
    }
    out.push_back(line);
  }
  return out;
}

using V = std::vector<std::string>;

}  // namespace

TEST(HtmlParser, StartTagsAndAttributes) {
  EXPECT_EQ(Items(u"<P ALIGN=center>"), (V{"<p align=center>"}));
  EXPECT_EQ(Items(u"<P ALIGN=center>", false, true), (V{"<P ALIGN=center>"}));
  EXPECT_EQ(Items(u"<input disabled value=x disabled>"), (V{"<input disabled= value=x>"}));
  EXPECT_EQ(Items(u"<a href=>"), (V{"<a>"}));
  // A later duplicate of a name is dropped, valueless or not.
  EXPECT_EQ(Items(u"<a href=1 HREF='2'>"), (V{"<a href=1>"}));
  EXPECT_EQ(Items(u"<a href=1 href>"), (V{"<a href=1>"}));
  EXPECT_EQ(Items(u"<a title = 'x' <!--c--> b>"), (V{"<a b= title=x>"}));
  EXPECT_EQ(Items(u"<br/><img src=\"a.png\" />"), (V{"<br/>", "<img src=a.png/>"}));
  EXPECT_EQ(Items(u"</B >x"), (V{"</b>", "text:x"}));
}

TEST(HtmlParser, TextCommentsAndDeclarations) {
  EXPECT_EQ(Items(u"<!DOCTYPE html>a<!-- c --><![CDATA[d]]>"),
            (V{"text:a", "comment: c ", "cdata:d"}));
  // A dropped '<' or "</" must not turn the following text into an end tag.
  EXPECT_EQ(Items(u"</ >text<>more"), (V{"text:text", "text:more"}));
  // A '<' inside a header ends it.
  EXPECT_EQ(Items(u"<a href=x <b>y"), (V{"<a href=x>", "text:y"}));
}

TEST(HtmlParser, InputEndingInsideATagDropsIt) {
  EXPECT_EQ(Items(u"x<"), (V{"text:x"}));
  EXPECT_EQ(Items(u"x<a"), (V{"text:x"}));
  EXPECT_EQ(Items(u"x<a "), (V{"text:x"}));
  EXPECT_EQ(Items(u"x<a href"), (V{"text:x"}));
  EXPECT_EQ(Items(u"x<a href="), (V{"text:x"}));
  EXPECT_EQ(Items(u"x<a href=y"), (V{"text:x", "<a href=y>"}));  // after a value it stays
  EXPECT_EQ(Items(u""), (V{}));
}

TEST(HtmlParser, ScriptAndStyleItemsConsumeTheirEndTag) {
  EXPECT_EQ(Items(u"<script type=x>a<b</SCRIPT>c"), (V{"<script>script:a<b", "text:c"}));
  EXPECT_EQ(Items(u"<style>p{}</style>c"), (V{"<style>style:p{}", "text:c"}));
  EXPECT_EQ(Items(u"<style></style>"), (V{"<style>style:"}));
  EXPECT_EQ(Items(u"<script>never closed"), (V{"<script>script:never closed"}));
  // XML mode: the body comes as ordinary tokens and is gathered (not mixed with
  // the previous item's text).
  EXPECT_EQ(Items(u"t<style>a<![CDATA[b]]></style>c", true),
            (V{"text:t", "<style>style:ab", "text:c"}));
}

TEST(HtmlParser, SelfClosedOrStrayRawTagsDoNotSwallowTheDocument) {
  EXPECT_EQ(Items(u"<script src='a.js'/><p>text</p>"),
            (V{"<script src=a.js/>", "<p>", "text:text", "</p>"}));
  EXPECT_EQ(Items(u"<style/>x", true), (V{"<style/>", "text:x"}));
  EXPECT_EQ(Items(u"a</style>b<i>c"), (V{"text:a", "</style>", "text:b", "<i>", "text:c"}));
}

TEST(HtmlParser, ManyAttributesStaySortedWithTheFirstValueOfEachName) {
  // Names written in falling order, each twice, the second time in upper case:
  // one entry per name, the name and the value as first written.
  std::u16string html = u"<p";
  const int n = 3000;
  for (int i = n - 1; i >= 0; --i) html += u" a" + IntToStr(i) + u"=v" + IntToStr(i);
  for (int i = 0; i < n; ++i) html += u" A" + IntToStr(i) + u"=second";
  html += u">";
  THtmlParser hp(html, false);
  hp.CaseSensitive = true;
  ASSERT_TRUE(hp.NextItem());
  ASSERT_TRUE(hp.Attributes);
  const THtAttributes& a = *hp.Attributes;
  ASSERT_EQ(a.Count(), n);
  for (int32_t i = 1; i < a.Count(); ++i) EXPECT_LT(CompareTextAscii(a.Names(i - 1), a.Names(i)), 0);
  EXPECT_EQ(a.Names(0), u"a0");
  EXPECT_EQ(a.GetAttribute(u"A1234"), u"v1234");
  EXPECT_EQ(a.GetAttribute(u"a2999"), u"v2999");
  EXPECT_FALSE(a.HasAttribute(u"a3000"));
}
