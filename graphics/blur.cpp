#include "graphics/blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/graphics_platform.h"

double Fix4(double x) {
  return std::nearbyint(x * 10000.0) / 10000.0;
}

void MakeGaussianKernel(TKernel& K, double Radius, double MaxData, double DataGranularity) {
  Radius = Fix4(Radius);
  MaxData = Fix4(MaxData);
  DataGranularity = Fix4(DataGranularity);
  for (int32_t j = -KernelMaxSize; j <= KernelMaxSize; ++j) {
    if (Radius <= 0) {
      // No spread at all: the identity kernel instead of a division by zero.
      K.W(j) = j == 0 ? 1.0f : 0.0f;
    } else {
      const double t = Fix4(j / Radius);
      K.W(j) = static_cast<float>(std::exp(-t * t / 2));
    }
  }
  double Sum = 0;
  for (int32_t j = -KernelMaxSize; j <= KernelMaxSize; ++j) Sum = Fix4(Sum + K.W(j));
  for (int32_t j = -KernelMaxSize; j <= KernelMaxSize; ++j)
    K.W(j) = static_cast<float>(K.W(j) / Sum);

  // Drop outer weights while both tails together stay below half a data step:
  // a weight is only dropped when doing so keeps the tail under the threshold.
  const double Delta = MaxData > 0 ? DataGranularity / (2 * MaxData) : 0;
  int32_t Size = KernelMaxSize;
  double Tail = 0;
  while (Size >= 2) {
    const double Next = Fix4(Tail + 2.0 * K.W(Size));
    if (Next >= Delta) break;
    Tail = Next;
    --Size;
  }
  K.Size = static_cast<uint8_t>(Size);

  Sum = 0;
  for (int32_t j = -Size; j <= Size; ++j) Sum = Fix4(Sum + K.W(j));
  for (int32_t j = -Size; j <= Size; ++j) K.W(j) = static_cast<float>(K.W(j) / Sum);
  for (int32_t j = -KernelMaxSize; j <= KernelMaxSize; ++j)
    K.IW(j) =
        (j < -Size || j > Size) ? 0 : static_cast<int32_t>(std::nearbyint(K.W(j) * 16777215.0));
}

void BlurRow(uint32_t* Row, int32_t Last, const TKernel& K, int32_t SkipTo, int32_t SkipFrom,
             uint32_t* Temp) {
  if (Last < 0) return;
  std::copy(Row, Row + Last + 1, Temp);
  const int32_t Size = K.Size;
  for (int32_t j = 0; j <= Last; ++j) {
    if (j >= SkipFrom && j <= SkipTo) continue;
    // 64-bit sums: 255 * 2^24 does not fit 32 bits. The weights sum to 2^24 - 1
    // (give or take rounding), so the shift rounds to nearest instead of
    // truncating; truncation would darken every pass by one step.
    int64_t Sums[4] = {0, 0, 0, 0};
    const int32_t x0 = std::max(0, j - Size);
    const int32_t x1 = std::min(Last, j + Size);
    for (int32_t x = x0; x <= x1; ++x) {
      const int64_t w = K.IW(x - j);
      const uint32_t p = Row[x];
      Sums[0] += w * (p & 0xFF);
      Sums[1] += w * ((p >> 8) & 0xFF);
      Sums[2] += w * ((p >> 16) & 0xFF);
      Sums[3] += w * (p >> 24);
    }
    uint32_t Out = 0;
    for (int32_t c = 0; c < 4; ++c) {
      const int64_t v = std::min<int64_t>(255, (Sums[c] + (int64_t(1) << 23)) >> 24);
      Out |= static_cast<uint32_t>(v) << (8 * c);
    }
    Temp[j] = Out;
  }
  std::copy(Temp, Temp + Last + 1, Row);
}

namespace {

// Unmaps on every exit, exceptions included.
struct TMapGuard {
  TBitmap& Bitmap;
  TBitmapData Data;
  bool Mapped = false;
  TMapGuard(TBitmap& B, TMapAccess Access) : Bitmap(B) { Mapped = B.Map(Access, Data); }
  ~TMapGuard() {
    if (Mapped) Bitmap.Unmap(Data);
  }
};

}  // namespace

void GBlur(TBitmap& Bitmap, const TRect& R, const TRect& R2, double Radius) {
  const TRect E = RIntersect(R, R2);
  TKernel K;
  MakeGaussianKernel(K, Radius, 255, 1);
  TMapGuard M(Bitmap, maReadWrite);
  if (!M.Mapped) throw EBitmapAccess();
  const int32_t w = M.Data.Width;
  const int32_t h = M.Data.Height;
  if (w <= 0 || h <= 0) return;
  // An empty interior skips nothing (an inverted or zero-width one must not
  // leave a stray column or row unblurred).
  const bool HasE = !E.IsEmpty();
  const int32_t Reach = RoundToInt(4 * Fix4(Radius));

  std::vector<uint32_t> Temp(std::max(w, h));
  for (int32_t y = 0; y < h; ++y) {
    if (HasE)
      BlurRow(M.Data.Scanline(y), w - 1, K, E.Right - 1, E.Left, Temp.data());
    else
      BlurRow(M.Data.Scanline(y), w - 1, K, -1, w, Temp.data());
  }

  std::vector<uint32_t> Column(h);
  for (int32_t x = 0; x < w; ++x) {
    for (int32_t y = 0; y < h; ++y) Column[y] = M.Data.Scanline(y)[x];
    int32_t SkipFrom = h, SkipTo = -1;
    if (HasE) {
      if (x >= E.Left && x < E.Right) {
        SkipFrom = E.Top;
        SkipTo = E.Bottom - 1;
      } else {
        // Beside the interior the middle rows are uniform vertically far enough
        // from its top and bottom.
        SkipFrom = std::min(E.Top + Reach, h - 1);
        SkipTo = std::max(E.Bottom - 1 - Reach, 0);
      }
    }
    BlurRow(Column.data(), h - 1, K, SkipTo, SkipFrom, Temp.data());
    for (int32_t y = 0; y < h; ++y) M.Data.Scanline(y)[x] = Column[y];
  }
}

std::unique_ptr<TBitmap> CreateEmptyBitmap(int32_t AWidth, int32_t AHeight, uint32_t Color) {
  auto B = GraphicsPlatform().CreateBitmap(std::max(AWidth, 0), std::max(AHeight, 0));
  if (Color != 0 && !B->IsEmpty()) GFillRect(*B, TRect{0, 0, B->Width(), B->Height()}, Color);
  return B;
}

void GFillRect(TBitmap& Bitmap, const TRect& R, uint32_t Color) {
  const TRect C = RIntersect(R, TRect{0, 0, Bitmap.Width(), Bitmap.Height()});
  if (C.IsEmpty()) return;
  TMapGuard M(Bitmap, maReadWrite);
  if (!M.Mapped) throw EBitmapAccess();
  const uint32_t a = Color >> 24;
  const uint32_t r = ((Color >> 16) & 0xFF) * a / 255;
  const uint32_t g = ((Color >> 8) & 0xFF) * a / 255;
  const uint32_t b = (Color & 0xFF) * a / 255;
  const uint32_t P = (a << 24) | (r << 16) | (g << 8) | b;
  for (int32_t y = C.Top; y < C.Bottom; ++y) {
    uint32_t* Line = M.Data.Scanline(y);
    std::fill(Line + C.Left, Line + C.Right, P);
  }
}
