/*
 * Hands out the Qt bitmaps, text layouts and canvases behind the graphics interfaces, and answers
 * font and screen queries from Qt. InstallQtPlatform registers the one shared platform object; the
 * free functions at the end wrap a host's own images and painters and work without it.
 */
#include "platform/qt/qt_platform.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <cmath>

#include "platform/qt/qt_bitmap.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_text_layout.h"

std::unique_ptr<TBitmap> TQtPlatform::CreateBitmap(int32_t Width, int32_t Height) {
  return std::make_unique<TQtBitmap>(Width, Height);
}

std::unique_ptr<TTextLayout> TQtPlatform::CreateTextLayout() {
  return std::make_unique<TQtTextLayout>();
}

float TQtPlatform::ScreenScale() {
  // The cast gives null with no application and with a plain QCoreApplication, which has no
  // screens.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1.0f;
  QScreen* S = QGuiApplication::primaryScreen();
  return S ? static_cast<float>(S->devicePixelRatio()) : 1.0f;
}

double TQtPlatform::NormalLineSpacing(const TFont& Font) {
  // Ascent 10.4, descent 3.4 and leading 0.4 give 10 + 3 + 0 = 13, where rounding their sum would
  // give 14.
  const QFontMetricsF M(ToQFont(Font));
  // Each part is rounded on its own, as browsers round them.
  return std::round(M.ascent()) + std::round(M.descent()) + std::round(M.leading());
}

void TQtPlatform::VerticalMetrics(const TFont& Font, double& Ascent, double& Descent,
                                  double& XHeight) {
  // Left unrounded, unlike NormalLineSpacing.
  const QFontMetricsF M(ToQFont(Font));
  Ascent = M.ascent();
  Descent = M.descent();
  XHeight = M.xHeight();
}

TQtPlatform& InstallQtPlatform() {
  // Static, so the pointer registered below stays valid after the return, and a repeated call
  // registers the same object.
  static TQtPlatform Platform;
  SetGraphicsPlatform(&Platform);
  return Platform;
}

std::unique_ptr<TCanvas> CreateCanvasOnImage(QImage& Image) {
  return std::make_unique<TQtCanvas>(&Image);
}

std::unique_ptr<TCanvas> CreateCanvasOnPainter(QPainter& Painter) {
  return std::make_unique<TQtCanvas>(&Painter);
}

std::unique_ptr<TBitmap> CreateBitmapFromImage(const QImage& Image) {
  return std::make_unique<TQtBitmap>(Image);
}

QImage BitmapImage(TBitmap& Bitmap) {
  return BitmapToQImage(Bitmap);
}
