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
