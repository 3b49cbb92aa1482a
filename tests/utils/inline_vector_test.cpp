// TInlineVector: the first element kept in place, more on the heap; the
// contents survive every move between the two and every copy.
#include "utils/inline_vector.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/geometry.h"

namespace {

TRect R(int32_t i) {
  return TRect{i, i + 1, i + 2, i + 3};
}

std::vector<TRect> Items(const TInlineVector<TRect>& V) {
  return {V.begin(), V.end()};
}

std::vector<TRect> Expected(int32_t n) {
  std::vector<TRect> E;
  for (int32_t i = 0; i < n; ++i) E.push_back(R(i));
  return E;
}

// Sizes around the step from the element in place to heap storage.
TEST(InlineVector, ContentsSurviveGrowthCopiesAndMoves) {
  for (const int32_t n : {0, 1, 2, 3, 9}) {
    SCOPED_TRACE(n);
    TInlineVector<TRect> V;
    for (int32_t i = 0; i < n; ++i) V.push_back(R(i));
    ASSERT_EQ(Items(V), Expected(n));
    EXPECT_EQ(V.empty(), n == 0);
    if (n > 0) {
      EXPECT_EQ(V.back(), R(n - 1));
    }

    TInlineVector<TRect> Copy(V);
    EXPECT_EQ(Items(Copy), Expected(n));
    Copy.push_back(R(100));  // the copy has storage of its own
    EXPECT_EQ(Items(V), Expected(n));

    TInlineVector<TRect> Assigned;
    Assigned.push_back(R(50));
    Assigned.push_back(R(51));
    Assigned.push_back(R(52));
    Assigned = V;
    EXPECT_EQ(Items(Assigned), Expected(n));

    TInlineVector<TRect> Moved(std::move(Copy));
    EXPECT_EQ(Moved.size(), static_cast<size_t>(n + 1));
    EXPECT_EQ(Moved.back(), R(100));
    EXPECT_TRUE(Copy.empty());
    Copy.push_back(R(7));  // a moved-from vector is usable again
    EXPECT_EQ(Items(Copy), std::vector<TRect>{R(7)});

    Moved = std::move(V);
    EXPECT_EQ(Items(Moved), Expected(n));
  }
}

// An element of the vector itself, pushed or filled in while the storage
// moves to a larger block.
TEST(InlineVector, OwnElementsStayValidWhileTheStorageMoves) {
  TInlineVector<TRect> V;
  V.push_back(R(1));
  V.push_back(V[0]);  // in place -> heap
  V.push_back(V[1]);  // heap -> larger heap
  EXPECT_EQ(Items(V), (std::vector<TRect>{R(1), R(1), R(1)}));
  V.resize(20, V[0]);
  EXPECT_EQ(V.size(), 20u);
  EXPECT_EQ(V[19], R(1));
  V.assign(1, V[2]);
  EXPECT_EQ(Items(V), std::vector<TRect>{R(1)});
}

TEST(InlineVector, ClearPopResizeAndAt) {
  TInlineVector<TRect> V;
  V = {R(1), R(2), R(3)};
  V.pop_back();
  EXPECT_EQ(Items(V), (std::vector<TRect>{R(1), R(2)}));
  V.clear();
  EXPECT_TRUE(V.empty());
  V.push_back(R(4));
  EXPECT_EQ(V.front(), R(4));
  V.resize(3);
  EXPECT_EQ(V[2], TRect{});
  EXPECT_THROW(V.at(3), std::out_of_range);
  EXPECT_EQ(V.at(0), R(4));
  TInlineVector<TRect> W;
  W = {R(4), TRect{}, TRect{}};
  EXPECT_TRUE(V == W);
  W[1] = R(9);
  EXPECT_FALSE(V == W);
}

}  // namespace

namespace {

// Insert and erase at every position of vectors around the step from the
// element in place to heap storage, against std::vector doing the same.
TEST(InlineVector, InsertAndEraseMatchAStandardVector) {
  for (int32_t n = 0; n <= 3; ++n)
    for (int32_t at = 0; at <= n; ++at) {
      SCOPED_TRACE(testing::Message() << n << " items, at " << at);
      TInlineVector<TRect> V;
      std::vector<TRect> S;
      for (int32_t i = 0; i < n; ++i) {
        V.push_back(R(i));
        S.push_back(R(i));
      }
      EXPECT_EQ(*V.insert(V.begin() + at, R(40)), R(40));
      S.insert(S.begin() + at, R(40));
      ASSERT_EQ(Items(V), S);
      V.erase(V.begin() + at);
      S.erase(S.begin() + at);
      ASSERT_EQ(Items(V), S);
      if (n > 0) {
        V.erase(V.begin() + std::min(at, n - 1));
        S.erase(S.begin() + std::min(at, n - 1));
        EXPECT_EQ(Items(V), S);
      }
    }
}

}  // namespace
