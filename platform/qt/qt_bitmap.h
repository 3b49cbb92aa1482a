// Bitmap on a QImage in Format_ARGB32_Premultiplied, with its own canvas.
#pragma once

#include <QImage>
#include <memory>

#include "graphics/bitmap.h"

class TQtCanvas;

class TQtBitmap : public TBitmap {
 public:
  TQtBitmap(int32_t AWidth, int32_t AHeight);
  // A copy of Image converted to premultiplied ARGB.
  explicit TQtBitmap(const QImage& Image);
  ~TQtBitmap() override;

  // The pixels; a scene still running on the bitmap's canvas is ended first.
  const QImage& QtImage();

  int32_t Width() const override { return fImage.width(); }
  int32_t Height() const override { return fImage.height(); }
  float BitmapScale() const override { return fScale; }
  void SetBitmapScale(float Value) override;
  void SetSize(int32_t AWidth, int32_t AHeight) override;
  TCanvas* Canvas() override;
  bool Map(TMapAccess Access, TBitmapData& Data) override;
  void Unmap(TBitmapData& Data) override {}
  bool LoadFromStream(const std::vector<uint8_t>& Bytes) override;
  bool ReadSize(const std::vector<uint8_t>& Bytes, int32_t& W, int32_t& H) const override;
  bool LoadFromFile(const std::u16string& FileName) override;
  bool SaveToStream(std::vector<uint8_t>& Bytes) override;
  std::unique_ptr<TBitmap> Clone() const override;

 private:
  void EndScene();
  void Assign(const QImage& Image);

  QImage fImage;
  float fScale = 1;
  std::unique_ptr<TQtCanvas> fCanvas;
};
