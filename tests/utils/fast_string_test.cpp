#include "utils/fast_string.h"

#include <gtest/gtest.h>

#include <string>

#include "utils/str_width_list.h"

TEST(FastStringTest, StringThatDoesNotFitGetsItsOwnChunk) {
  TFastString FS(4);
  FS.Add(u"abc");
  FS.Add(u"");  // nothing
  FS.Add(u"defgh");
  EXPECT_EQ(FS.ToString(), u"abcdefgh");
  EXPECT_EQ(FS.TotalLen, 8);
  // First chunk keeps "abc" (no splitting of "defgh"), second is sized to fit it.
  EXPECT_EQ(FS.First.Capacity, 4);
  EXPECT_EQ(FS.First.Len, 3);
  ASSERT_NE(FS.First.Next, nullptr);
  EXPECT_EQ(FS.First.Next->Capacity, 5);
  EXPECT_EQ(FS.Last, FS.First.Next);
  FS.Add(u'i');  // no room left in "defgh": a new chunk of Delta
  EXPECT_EQ(FS.Last->Capacity, 4);
  EXPECT_EQ(FS.GetAsString(), u"abcdefghi");
}

TEST(FastStringTest, ClearAllowsReuseAndManyChunksJoinInOrder) {
  TFastString FS(3);
  std::u16string Expected;
  for (int I = 0; I < 5000; ++I) {
    std::u16string Piece(static_cast<size_t>(I % 7), static_cast<char16_t>(u'a' + I % 26));
    FS.Add(Piece);
    Expected += Piece;
  }
  EXPECT_EQ(FS.ToString(), Expected);
  EXPECT_EQ(FS.TotalLen, static_cast<int32_t>(Expected.size()));
  FS.Clear();
  EXPECT_EQ(FS.TotalLen, 0);
  EXPECT_EQ(FS.ToString(), u"");
  EXPECT_EQ(FS.Last, &FS.First);
  FS.Add(u"xy");
  EXPECT_EQ(FS.ToString(), u"xy");
}

TEST(StrWidthListTest, MissingIsMinusOneAndZeroWidthIsStored) {
  TStrWidthList W;
  EXPECT_EQ(W.GetWidth(u"abc"), -1.0f);
  W.AddWidth(u"abc", 21.5f);
  W.AddWidth(u"", 0.0f);
  EXPECT_EQ(W.GetWidth(u"abc"), 21.5f);
  EXPECT_EQ(W.GetWidth(u"ABC"), -1.0f);  // exact key: case matters for widths
  EXPECT_EQ(W.GetWidth(u""), 0.0f);
  W.AddWidth(u"abc", 22.0f);
  EXPECT_EQ(W.GetWidth(u"abc"), 22.0f);
  EXPECT_EQ(W.Count(), 2);
}

TEST(StrWidthListTest, StaysBoundedOnHugeInput) {
  TStrWidthList W;
  const std::u16string longKey(TStrWidthList::MaxKeyLength + 1, u'x');
  W.AddWidth(longKey, 5.0f);
  EXPECT_EQ(W.GetWidth(longKey), -1.0f);  // measured again, never kept
  W.AddWidth(std::u16string(TStrWidthList::MaxKeyLength, u'x'), 4.0f);
  EXPECT_EQ(W.Count(), 1);
  for (size_t i = 1; i < TStrWidthList::MaxEntries; ++i) {
    const std::string n = std::to_string(i);
    W.AddWidth(u"w" + std::u16string(n.begin(), n.end()), 1.0f);
  }
  ASSERT_EQ(W.Count(), static_cast<int32_t>(TStrWidthList::MaxEntries));
  W.AddWidth(u"w1", 3.0f);  // replacing an entry keeps the rest
  EXPECT_EQ(W.Count(), static_cast<int32_t>(TStrWidthList::MaxEntries));
  W.AddWidth(u"new", 2.0f);  // a new key past the bound starts afresh
  EXPECT_EQ(W.Count(), 1);
  EXPECT_EQ(W.GetWidth(u"new"), 2.0f);
}
