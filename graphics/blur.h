// Separable Gaussian blur on bitmaps, and the two small bitmap helpers the
// shadow and back-buffer code share. The blur runs on fixed-point weights:
// every channel byte is filtered independently with the same kernel.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "graphics/geometry.h"

class TBitmap;

// Raised when a bitmap's pixels cannot be mapped ("No access to bitmap").
class EBitmapAccess : public std::runtime_error {
 public:
  EBitmapAccess() : std::runtime_error("No access to bitmap") {}
};

// Largest half-width of a kernel.
constexpr int32_t KernelMaxSize = 20;

// A truncated, normalised Gaussian kernel. Weights and IntWeights are indexed
// -20..20 through W() and IW(); only -Size..Size are meaningful after
// MakeGaussianKernel.
struct TKernel {
  uint8_t Size = 0;  // half-width, 1..20
  float Weights[2 * KernelMaxSize + 1] = {};
  int32_t IntWeights[2 * KernelMaxSize + 1] = {};  // round(weight * 16777215)

  float& W(int32_t j) { return Weights[j + KernelMaxSize]; }
  int32_t& IW(int32_t j) { return IntWeights[j + KernelMaxSize]; }
  int32_t IW(int32_t j) const { return IntWeights[j + KernelMaxSize]; }
};

// Rounds to four decimal places: the fixed-point format the kernel arithmetic
// keeps every intermediate in.
double Fix4(double x);

// Fills K for a Gaussian of the given radius (standard deviation in pixels),
// truncated where the two tails together weigh less than
// DataGranularity / (2 * MaxData). All three numbers are taken to four decimals.
// A radius of 0 or less gives the identity kernel.
void MakeGaussianKernel(TKernel& K, double Radius, double MaxData, double DataGranularity);

// Filters Row[0..Last] in place with K; positions SkipFrom..SkipTo keep their
// values. Temp is scratch for at least Last + 1 pixels. The window is cut at
// the row ends without renormalising.
void BlurRow(uint32_t* Row, int32_t Last, const TKernel& K, int32_t SkipTo, int32_t SkipFrom,
             uint32_t* Temp);

// Blurs Bitmap in place with a Gaussian of Radius. R is an interior known to be
// solid that may be left unblurred (its columns in the horizontal pass, its rows
// in the vertical one); R2 is the bitmap's full rectangle. Throws EBitmapAccess
// when the pixels cannot be mapped.
void GBlur(TBitmap& Bitmap, const TRect& R, const TRect& R2, double Radius);

// A new transparent bitmap of that size from the installed platform, cleared to
// Color (premultiplied) when Color is not 0.
std::unique_ptr<TBitmap> CreateEmptyBitmap(int32_t AWidth, int32_t AHeight, uint32_t Color);

// Replaces every pixel of R (clipped to the bitmap) by Color premultiplied:
// each colour byte becomes byte * alpha / 255, alpha unchanged. No blending.
// Throws EBitmapAccess when the pixels cannot be mapped.
void GFillRect(TBitmap& Bitmap, const TRect& R, uint32_t Color);
