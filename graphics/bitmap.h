// Bitmaps: 32-bit pixels with a canvas to draw on, direct pixel access, and
// encoding to and from image files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TCanvas;

enum TMapAccess : uint8_t { maRead, maWrite, maReadWrite };

// Direct access to a mapped bitmap. Pixels are 32-bit premultiplied ARGB values
// (alpha in the top byte, each colour byte already multiplied by alpha / 255).
struct TBitmapData {
  uint8_t* Data = nullptr;
  int32_t Pitch = 0;  // bytes from one row to the next
  int32_t Width = 0;
  int32_t Height = 0;

  uint32_t* Scanline(int32_t y) const { return reinterpret_cast<uint32_t*>(Data + y * Pitch); }
  uint32_t GetPixel(int32_t x, int32_t y) const { return Scanline(y)[x]; }
  void SetPixel(int32_t x, int32_t y, uint32_t c) const { Scanline(y)[x] = c; }
};

class TBitmap {
 public:
  TBitmap() = default;
  virtual ~TBitmap() = default;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  bool IsEmpty() const { return Width() <= 0 || Height() <= 0; }
  // Device pixels per canvas unit: a bitmap of scale 2 is drawn on at half its
  // pixel size in canvas units.
  virtual float BitmapScale() const = 0;
  virtual void SetBitmapScale(float Value) = 0;
  // New size in pixels; the content becomes fully transparent.
  virtual void SetSize(int32_t AWidth, int32_t AHeight) = 0;
  // The canvas that draws on this bitmap (owned by the bitmap).
  virtual TCanvas* Canvas() = 0;
  // Pixel access; ends any scene running on the bitmap's canvas first. False when
  // the bitmap has no pixels.
  virtual bool Map(TMapAccess Access, TBitmapData& Data) = 0;
  virtual void Unmap(TBitmapData& Data) = 0;
  // Decodes an encoded image (PNG, JPEG, GIF, BMP where the platform has the
  // codec); false, leaving the bitmap unchanged, when it cannot.
  virtual bool LoadFromStream(const std::vector<uint8_t>& Bytes) = 0;
  // The picture's size read from its header without decoding it, so a size
  // limit can refuse a huge picture before its pixels exist; false when the
  // platform cannot tell.
  virtual bool ReadSize(const std::vector<uint8_t>& Bytes, int32_t& W, int32_t& H) const {
    return false;
  }
  virtual bool LoadFromFile(const std::u16string& FileName) = 0;
  // Encodes as PNG; false when the platform cannot.
  virtual bool SaveToStream(std::vector<uint8_t>& Bytes) = 0;
  // An independent bitmap with the same pixels and scale.
  virtual std::unique_ptr<TBitmap> Clone() const = 0;
};
