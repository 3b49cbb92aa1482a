// The printer and the print dialog as the engine sees them. The platform
// supplies both (on Qt: a QPrinter or a QPdfWriter, and QPrintDialog); pages
// are replayed onto the printer's canvas (THtPages::Print).
#pragma once

#include <cstdint>
#include <string>

class TCanvas;

class TPrinter {
 public:
  TPrinter() = default;
  virtual ~TPrinter() = default;
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // The job's title (a PDF's title, a spooler's job name); set before BeginDoc.
  virtual void SetTitle(const std::u16string& Title) = 0;
  // Starts the job on its first page; false when the printer cannot start.
  virtual bool BeginDoc() = 0;
  // Ends the current page and starts the next.
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  // The canvas of the current page, between BeginDoc and EndDoc.
  virtual TCanvas* Canvas() = 0;
  // Size of the printable page in device pixels.
  virtual int32_t PageWidth() const = 0;
  virtual int32_t PageHeight() const = 0;
};

class TPrintDialog {
 public:
  virtual ~TPrintDialog() = default;
  // Shows the dialog for pages 1 .. LastPage; false when the user cancels.
  virtual bool Execute(int32_t LastPage) = 0;
  // The range the user chose, 1-based and inclusive; 0 and 0 for all pages.
  virtual int32_t FromPage() const = 0;
  virtual int32_t ToPage() const = 0;
};
