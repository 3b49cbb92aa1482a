/*
 * Runs a print job on a paged device: BeginDoc starts the painter and wraps it in a canvas,
 * NewPage works only while that painter is active, and EndDoc, which the destructor also calls,
 * ends both.
 */
#include "platform/qt/qt_printer.h"

#include <QPagedPaintDevice>
#include <QString>

#include "graphics/canvas.h"
#include "platform/qt/qt_platform.h"

TQtPrinter::TQtPrinter(QPagedPaintDevice& Device) : fDevice(Device) {}

TQtPrinter::~TQtPrinter() {
  EndDoc();
}

void TQtPrinter::SetTitle(const std::u16string& Title) {
  if (OnTitle) OnTitle(QString::fromUtf16(Title.data(), static_cast<qsizetype>(Title.size())));
}

bool TQtPrinter::BeginDoc() {
  // A repeated call during a job keeps the running painter and canvas.
  if (fPainter.isActive()) return true;
  if (!fPainter.begin(&fDevice)) return false;
  fPainter.setRenderHint(QPainter::Antialiasing, true);
  fCanvas = CreateCanvasOnPainter(fPainter);
  return true;
}

void TQtPrinter::NewPage() {
  if (fPainter.isActive()) fDevice.newPage();
}

void TQtPrinter::EndDoc() {
  // The canvas draws through fPainter, so it goes before the painter ends.
  fCanvas.reset();
  if (fPainter.isActive()) fPainter.end();
}

int32_t TQtPrinter::PageWidth() const {
  return fDevice.width();
}

int32_t TQtPrinter::PageHeight() const {
  return fDevice.height();
}
