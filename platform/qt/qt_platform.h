// The Qt platform: bitmaps on QImage, text layouts on QTextLayout, canvases on
// QPainter, and the screen scale from QGuiApplication. Hosts call
// InstallQtPlatform once, after creating their Q(Gui)Application.
#pragma once

#include <memory>

#include "graphics/graphics_platform.h"

class QImage;
class QPainter;
class TBitmap;
class TCanvas;

class TQtPlatform : public TGraphicsPlatform {
 public:
  std::unique_ptr<TBitmap> CreateBitmap(int32_t Width, int32_t Height) override;
  std::unique_ptr<TTextLayout> CreateTextLayout() override;
  // primaryScreen()->devicePixelRatio(), 1.0 without an application or a screen.
  float ScreenScale() override;
  // From the font's metrics as Qt reads them (QFontMetricsF).
  double NormalLineSpacing(const TFont& Font) override;
  void VerticalMetrics(const TFont& Font, double& Ascent, double& Descent,
                       double& XHeight) override;
};

// Installs the process-wide Qt platform (GraphicsPlatform() then answers with it)
// and returns it.
TQtPlatform& InstallQtPlatform();

// A canvas drawing on Image (which must outlive it) with a painter of its own,
// anti-aliased; the painter ends with EndScene or when the canvas goes.
std::unique_ptr<TCanvas> CreateCanvasOnImage(QImage& Image);
// A canvas drawing through a host's active painter.
std::unique_ptr<TCanvas> CreateCanvasOnPainter(QPainter& Painter);
// A bitmap holding a premultiplied copy of Image.
std::unique_ptr<TBitmap> CreateBitmapFromImage(const QImage& Image);
// The pixels of a bitmap as a QImage (shared with a Qt bitmap, copied otherwise).
QImage BitmapImage(TBitmap& Bitmap);
