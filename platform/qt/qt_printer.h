// The printer on Qt: any paged paint device (a QPdfWriter for PDF files, a
// QPrinter for system printers) with a painter of its own for the job.
#pragma once

#include <QPainter>
#include <functional>
#include <memory>

#include "graphics/printer.h"

class QPagedPaintDevice;
class QString;

class TQtPrinter : public TPrinter {
 public:
  // Device must outlive the printer.
  explicit TQtPrinter(QPagedPaintDevice& Device);
  ~TQtPrinter() override;

  // How the job's title reaches the device (QPdfWriter::setTitle,
  // QPrinter::setDocName); without it the title is not passed on.
  std::function<void(const QString&)> OnTitle;

  void SetTitle(const std::u16string& Title) override;
  bool BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  TCanvas* Canvas() override { return fCanvas.get(); }
  int32_t PageWidth() const override;
  int32_t PageHeight() const override;

 private:
  QPagedPaintDevice& fDevice;
  QPainter fPainter;
  std::unique_ptr<TCanvas> fCanvas;
};
