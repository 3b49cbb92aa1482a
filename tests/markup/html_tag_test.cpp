// THtmlTag: a name shared through the process table, or held by the tag
// itself once the table is full; both kinds copy, compare and free alike.
#include "markup/html_tag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u16string Made(int i) {
  return u"x-made-" + std::u16string(1, u'a' + i % 26) + std::u16string(i / 26 + 1, u'q');
}

TEST(HtmlTag, NamesCompareCopyAndClear) {
  THtmlTag T;
  EXPECT_TRUE(T.empty());
  EXPECT_EQ(T.str(), u"");
  T = u"table";
  EXPECT_TRUE(T == u"table");
  EXPECT_FALSE(T == u"tabl");
  EXPECT_TRUE(u"table" == T);
  EXPECT_TRUE(u"tr" != T);
  EXPECT_EQ(u"<" + T + u">", u"<table>");
  THtmlTag Copy(T);
  T = u"td";
  EXPECT_EQ(Copy.str(), u"table") << "a copy keeps its own name";
  Copy = T;
  EXPECT_TRUE(Copy == T);
  T.clear();
  EXPECT_TRUE(T.empty());
  EXPECT_EQ(Copy.str(), u"td");
}

// More distinct names than the shared table takes: every tag still answers its
// own name, through copies and reassignment (and frees what it holds).
TEST(HtmlTag, NamesBeyondTheSharedTableStayExact) {
  std::vector<THtmlTag> Tags(6000);
  for (int i = 0; i < 6000; ++i) Tags[i] = Made(i);
  std::vector<THtmlTag> Copies = Tags;
  for (int i = 0; i < 6000; i += 7) Tags[i] = Made(i + 1);
  for (int i = 0; i < 6000; ++i) {
    ASSERT_EQ(Copies[i].str(), Made(i)) << i;
    ASSERT_EQ(Tags[i].str(), i % 7 == 0 ? Made(i + 1) : Made(i)) << i;
  }
  Copies = {};
  THtmlTag Self;
  Self = Made(5999);
  Self = Self;
  EXPECT_EQ(Self.str(), Made(5999));
}

}  // namespace
