/*
 * Keeps one premultiplied ARGB image and a canvas, made on demand, that paints straight into it.
 * The canvas holds the address of fImage, so that member is reassigned in place, and EndScene runs
 * before the pixels are replaced, mapped or saved, because no painter may stay open on them.
 * Drawing afterwards reopens the scene. Decoded images pass through Assign, which fixes the format
 * and stamps the scale.
 */
#include "platform/qt/qt_bitmap.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_convert.h"

TQtBitmap::TQtBitmap(int32_t AWidth, int32_t AHeight) {
  SetSize(AWidth, AHeight);
}

TQtBitmap::TQtBitmap(const QImage& Image) {
  Assign(Image);
}

TQtBitmap::~TQtBitmap() {
  fCanvas.reset();  // ends its painter while the image still exists
}

void TQtBitmap::EndScene() {
  if (fCanvas) fCanvas->EndScene();
}

void TQtBitmap::Assign(const QImage& Image) {
  EndScene();
  fImage = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  fImage.setDevicePixelRatio(fScale);
}

const QImage& TQtBitmap::QtImage() {
  EndScene();
  return fImage;
}

void TQtBitmap::SetBitmapScale(float Value) {
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(Value > 0)) return;
  EndScene();
  fScale = Value;
  fImage.setDevicePixelRatio(Value);
}

void TQtBitmap::SetSize(int32_t AWidth, int32_t AHeight) {
  EndScene();
  const int32_t w = std::max(0, AWidth), h = std::max(0, AHeight);
  fImage = (w > 0 && h > 0) ? QImage(w, h, QImage::Format_ARGB32_Premultiplied) : QImage();
  if (!fImage.isNull()) {
    // A new QImage has undefined pixels, so it is cleared; the old content is not carried over.
    fImage.fill(Qt::transparent);
    fImage.setDevicePixelRatio(fScale);
  }
}

TCanvas* TQtBitmap::Canvas() {
  if (!fCanvas) fCanvas = std::make_unique<TQtCanvas>(&fImage);
  return fCanvas.get();
}

bool TQtBitmap::Map(TMapAccess Access, TBitmapData& Data) {
  EndScene();
  if (fImage.isNull()) return false;
  // bits() detaches shared pixel data, so writing through the pointer leaves other QImage copies
  // unchanged.
  Data.Data = fImage.bits();
  Data.Pitch = static_cast<int32_t>(fImage.bytesPerLine());
  Data.Width = fImage.width();
  Data.Height = fImage.height();
  return true;
}

bool TQtBitmap::LoadFromStream(const std::vector<uint8_t>& Bytes) {
  // Decoded into a local image, so a failure leaves the present pixels as they were.
  QImage I;
  if (Bytes.empty() ||
      !I.loadFromData(reinterpret_cast<const uchar*>(Bytes.data()), int(Bytes.size())))
    return false;
  Assign(I);
  return true;
}

bool TQtBitmap::ReadSize(const std::vector<uint8_t>& Bytes, int32_t& W, int32_t& H) const {
  if (Bytes.empty()) return false;
  // Wraps the caller's bytes without copying; the reader then asks for the size without decoding
  // the pixels.
  const QByteArray Data = QByteArray::fromRawData(reinterpret_cast<const char*>(Bytes.data()),
                                                  static_cast<qsizetype>(Bytes.size()));
  QBuffer Buf;
  Buf.setData(Data);
  QImageReader Reader(&Buf);
  const QSize Size = Reader.size();
  if (!Size.isValid()) return false;
  W = Size.width();
  H = Size.height();
  return true;
}

bool TQtBitmap::LoadFromFile(const std::u16string& FileName) {
  QImage I;
  if (FileName.empty() || !I.load(ToQString(FileName))) return false;
  Assign(I);
  return true;
}

bool TQtBitmap::SaveToStream(std::vector<uint8_t>& Bytes) {
  EndScene();
  if (fImage.isNull()) return false;
  QByteArray Data;
  QBuffer Buf(&Data);
  Buf.open(QIODevice::WriteOnly);
  if (!fImage.save(&Buf, "PNG")) return false;
  Bytes.assign(Data.begin(), Data.end());
  return true;
}

std::unique_ptr<TBitmap> TQtBitmap::Clone() const {
  auto B = std::make_unique<TQtBitmap>(0, 0);
  // Set before Assign, which stamps fScale on the image.
  B->fScale = fScale;
  B->Assign(fImage.copy());
  return B;
}
