// The fixed-point Gaussian blur: kernel shape and truncation, the row filter,
// the two-pass bitmap blur with its skipped interior, and the bitmap helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/blur.h"
#include "graphics/headless_platform.h"

namespace {

uint32_t Alpha(uint32_t p) {
  return p >> 24;
}

int64_t IntWeightSum(const TKernel& K) {
  int64_t s = 0;
  for (int32_t j = -K.Size; j <= K.Size; ++j) s += K.IW(j);
  return s;
}

// A headless bitmap with every pixel set by F(x, y).
template <class F>
std::unique_ptr<TBitmap> MakeBitmap(int32_t w, int32_t h, F f) {
  auto B = std::make_unique<THeadlessBitmap>(w, h);
  TBitmapData D;
  EXPECT_TRUE(B->Map(maReadWrite, D));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) D.SetPixel(x, y, f(x, y));
  B->Unmap(D);
  return B;
}

std::vector<uint32_t> Pixels(TBitmap& B) {
  TBitmapData D;
  EXPECT_TRUE(B.Map(maRead, D));
  std::vector<uint32_t> P;
  for (int32_t y = 0; y < D.Height; ++y)
    for (int32_t x = 0; x < D.Width; ++x) P.push_back(D.GetPixel(x, y));
  B.Unmap(D);
  return P;
}

// A bitmap that never yields its pixels.
class TLockedBitmap : public THeadlessBitmap {
 public:
  TLockedBitmap() : THeadlessBitmap(4, 4) {}
  bool Map(TMapAccess, TBitmapData&) override { return false; }
};

}  // namespace

TEST(BlurKernel, TruncationFollowsTheRadius) {
  TKernel K;
  MakeGaussianKernel(K, 1, 255, 1);
  EXPECT_GE(K.Size, 2);
  EXPECT_LE(K.Size, 4);  // the tails beyond ~3 sigma weigh less than half a step
  for (int32_t j = 1; j <= K.Size; ++j) {
    EXPECT_EQ(K.IW(j), K.IW(-j)) << j;
    EXPECT_LT(K.IW(j), K.IW(j - 1)) << j;
  }
  // Normalised through a four-decimal sum: within 0.0002 of one.
  EXPECT_NEAR(IntWeightSum(K), 16777215, 3400);

  MakeGaussianKernel(K, 30, 255, 1);
  EXPECT_EQ(K.Size, 20);  // nearly flat: nothing may be dropped
  EXPECT_NEAR(IntWeightSum(K), 16777215, 3400);
  EXPECT_EQ(K.IW(20), K.IW(-20));
  EXPECT_GT(K.IW(20), 0);
}

TEST(BlurKernel, ZeroRadiusIsTheIdentity) {
  TKernel K;
  MakeGaussianKernel(K, 0, 255, 1);
  EXPECT_EQ(K.Size, 1);
  EXPECT_EQ(K.IW(0), 16777215);
  EXPECT_EQ(K.IW(1), 0);
  EXPECT_EQ(K.IW(-1), 0);
}

TEST(BlurRow, SkippingTheWholeRowOrAnIdentityKernelChangesNothing) {
  std::vector<uint32_t> Row, Temp(9);
  for (uint32_t i = 0; i < 9; ++i) Row.push_back(0xFF000000u | (i * 0x1F2D3B));
  const std::vector<uint32_t> Before = Row;
  TKernel K;
  MakeGaussianKernel(K, 3, 255, 1);
  BlurRow(Row.data(), 8, K, 8, 0, Temp.data());
  EXPECT_EQ(Row, Before);

  // No byte may lose a step to truncation, not even the opaque 255s.
  MakeGaussianKernel(K, 0, 255, 1);
  BlurRow(Row.data(), 8, K, -1, 9, Temp.data());
  EXPECT_EQ(Row, Before);
}

TEST(BlurRow, ImpulseSpreadsSymmetricallyAndKeepsItsSum) {
  constexpr int32_t N = 41, Mid = 20;
  for (double Radius : {1.0, 2.5, 4.0}) {
    std::vector<uint32_t> Row(N, 0), Temp(N);
    Row[Mid] = 0xFFFFFFFFu;
    TKernel K;
    MakeGaussianKernel(K, Radius, 255, 1);
    BlurRow(Row.data(), N - 1, K, -1, N, Temp.data());
    int32_t Sum = 0;
    for (int32_t i = 0; i < N; ++i) Sum += Alpha(Row[i]);
    EXPECT_NEAR(Sum, 255, K.Size + 1) << Radius;
    for (int32_t d = 1; d <= K.Size; ++d) EXPECT_EQ(Row[Mid - d], Row[Mid + d]) << Radius << d;
    EXPECT_EQ(Row[Mid - K.Size - 1], 0u) << Radius;  // nothing beyond the kernel
    EXPECT_LT(Alpha(Row[Mid]), 255u);
    // The four bytes are filtered alike.
    EXPECT_EQ(Row[Mid - 1] & 0xFF, Alpha(Row[Mid - 1]));
  }
}

TEST(GBlur, SpreadsAPointEvenlyInBothDirections) {
  constexpr int32_t N = 25, Mid = 12;
  auto B = MakeBitmap(N, N,
                      [](int32_t x, int32_t y) { return x == Mid && y == Mid ? 0xFFFFFFFFu : 0u; });
  GBlur(*B, TRect{}, TRect{0, 0, N, N}, 2);
  const std::vector<uint32_t> P = Pixels(*B);
  auto At = [&](int32_t x, int32_t y) { return Alpha(P[y * N + x]); };
  int32_t Sum = 0;
  for (uint32_t p : P) Sum += Alpha(p);
  EXPECT_NEAR(Sum, 255, 40);  // rounding of up to (2 Size + 1)^2 small values
  for (int32_t d = 1; d <= 5; ++d) {
    EXPECT_EQ(At(Mid - d, Mid), At(Mid + d, Mid)) << d;
    EXPECT_EQ(At(Mid, Mid - d), At(Mid, Mid + d)) << d;
    EXPECT_EQ(At(Mid + d, Mid), At(Mid, Mid + d)) << d;
    EXPECT_LE(At(Mid + d, Mid), At(Mid + d - 1, Mid)) << d;
  }
  EXPECT_GT(At(Mid + 2, Mid + 2), 0u);
}

TEST(GBlur, ZeroRadiusAndSolidAreasStayAsTheyAre) {
  auto Noise = [](int32_t x, int32_t y) {
    return static_cast<uint32_t>((x * 73 + y * 151) % 256) * 0x01010101u;
  };
  auto B = MakeBitmap(9, 7, Noise);
  const std::vector<uint32_t> Before = Pixels(*B);
  GBlur(*B, TRect{}, TRect{0, 0, 9, 7}, 0);
  EXPECT_EQ(Pixels(*B), Before);

  // An opaque field stays opaque in the middle, however often it is blurred.
  auto S = MakeBitmap(40, 40, [](int32_t, int32_t) { return 0xFF336699u; });
  for (int32_t i = 0; i < 3; ++i) GBlur(*S, TRect{}, TRect{0, 0, 40, 40}, 2);
  EXPECT_EQ(Pixels(*S)[20 * 40 + 20], 0xFF336699u);
}

TEST(GBlur, LeavesTheSolidInteriorAlone) {
  // A dot inside the interior would spread if blurred; it must stay put. A dot
  // outside it spreads.
  constexpr int32_t N = 30;
  auto B = MakeBitmap(N, N, [](int32_t x, int32_t y) {
    return (x == 15 && y == 15) || (x == 3 && y == 3) ? 0xFFFFFFFFu : 0u;
  });
  GBlur(*B, TRect{10, 10, 20, 20}, TRect{0, 0, N, N}, 1.5);
  const std::vector<uint32_t> P = Pixels(*B);
  EXPECT_EQ(P[15 * N + 15], 0xFFFFFFFFu);
  EXPECT_EQ(P[15 * N + 16], 0u);
  EXPECT_LT(Alpha(P[3 * N + 3]), 255u);
  EXPECT_GT(Alpha(P[3 * N + 4]), 0u);
}

TEST(GBlur, UnmappableBitmapRaises) {
  TLockedBitmap B;
  try {
    GBlur(B, TRect{}, TRect{0, 0, 4, 4}, 2);
    FAIL() << "no exception";
  } catch (const EBitmapAccess& e) {
    EXPECT_STREQ(e.what(), "No access to bitmap");
  }
  EXPECT_THROW(GFillRect(B, TRect{0, 0, 2, 2}, 0xFF000000u), EBitmapAccess);
}

TEST(BitmapHelpers, FillPremultipliesAndReplaces) {
  auto B = MakeBitmap(4, 3, [](int32_t, int32_t) { return 0xFFFFFFFFu; });
  GFillRect(*B, TRect{1, 1, 9, 9}, 0x80FF8040u);  // clipped to the bitmap
  const std::vector<uint32_t> P = Pixels(*B);
  // 0xFF * 0x80 / 255 = 0x80, 0x80 * 0x80 / 255 = 0x40, 0x40 * 0x80 / 255 = 0x20
  EXPECT_EQ(P[1 * 4 + 1], 0x80804020u);
  EXPECT_EQ(P[2 * 4 + 3], 0x80804020u);
  EXPECT_EQ(P[0 * 4 + 1], 0xFFFFFFFFu);
  EXPECT_EQ(P[1 * 4 + 0], 0xFFFFFFFFu);

  GFillRect(*B, TRect{0, 0, 4, 3}, 0);  // replaced, not blended over
  EXPECT_EQ(Pixels(*B), std::vector<uint32_t>(12, 0u));
}

TEST(BitmapHelpers, EmptyBitmapIsTransparentOrCleared) {
  auto A = CreateEmptyBitmap(3, 2, 0);
  ASSERT_EQ(A->Width(), 3);
  EXPECT_EQ(Pixels(*A), std::vector<uint32_t>(6, 0u));
  auto C = CreateEmptyBitmap(3, 2, 0xFF102030u);
  EXPECT_EQ(Pixels(*C), std::vector<uint32_t>(6, 0xFF102030u));
  auto Z = CreateEmptyBitmap(0, 5, 0xFF102030u);
  EXPECT_TRUE(Z->IsEmpty());
}
