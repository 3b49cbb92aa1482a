// Printing from the panel: the page cut of a second document, QPrintDialog
// for the printer and the range, and the pages replayed onto a QPrinter.
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

#include "control/ht_panel.h"
#include "css/ht_style_sheet.h"
#include "engine/dom/document.h"
#include "graphics/pages.h"
#include "platform/qt/qt_printer.h"

namespace {

// The Qt print dialog behind the engine's dialog interface.
class TQtPrintDialog : public TPrintDialog {
 public:
  // The dialog is built on the caller's printer, so what the user picks is written into the same
  // QPrinter that the pages are drawn on.
  TQtPrintDialog(QPrinter& Printer, QWidget* Parent) : fDialog(&Printer, Parent) {}

  // Returns false when the user cancels. LastPage limits the range on offer, so the pages must
  // already be cut when this runs.
  bool Execute(int32_t LastPage) override {
    fDialog.setMinMax(1, LastPage);
    fDialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (fDialog.exec() != QDialog::Accepted) return false;
    QPrinter* P = fDialog.printer();
    // Any other choice, such as all pages, leaves fFrom and fTo at 0, which therefore means that
    // no range was picked.
    if (P->printRange() == QPrinter::PageRange) {
      fFrom = P->fromPage();
      fTo = P->toPage();
    }
    return true;
  }
  int32_t FromPage() const override { return fFrom; }
  int32_t ToPage() const override { return fTo; }

 private:
  QPrintDialog fDialog;
  int32_t fFrom = 0, fTo = 0;
};

}  // namespace

// Builds a separate document from the panel's HTML and styles and cuts it into pages of the given
// size in millimetres, leaving the one on screen alone. The caller owns the result, but its
// callbacks capture this panel, so it must not outlive the panel.
std::unique_ptr<THtDocument> THtPanel::CreatePrintDocument(double WidthMM, double HeightMM) {
  // A host may supply its own document type here; with no factory, or one that returns null, the
  // plain THtDocument is used.
  std::unique_ptr<THtDocument> d = DocumentClass ? DocumentClass() : nullptr;
  if (!d) d = std::make_unique<THtDocument>();
  // The callbacks are set before Parse, so that they are in place for whatever is requested while
  // the document is read and laid out.
  d->fOnGetUrl = [this](THtDocument* Sender, const std::u16string& Url, TElement* Element) {
    return DoGetUrl(Sender, Url, Element);
  };
  d->fOnGetImage = [this](THtDocument* Sender, const std::u16string& Url, TElement* Element) {
    return DoGetImage(Sender, Url, Element);
  };
  d->Limits.fOnWarning = [this](THtDocument* Sender, const std::u16string& Message) {
    if (fOnLimitWarning) fOnLimitWarning(Sender, Message);
  };
  const QString styles = fStyles->Text();
  if (!styles.isEmpty()) d->Styles->Parse(styles.toStdU16String());
  // Paper is white whatever the panel's background.
  d->fStyle->Background.Color = 0xFFFFFFFF;
  d->HostBackground = 0xFFFFFFFF;
  d->fStyle->fTextColor = 0xFF000000;
  d->Parse(fHTML->Text().toStdU16String());
  d->GeneratePagesforPrint(WidthMM, HeightMM);
  return d;
}

// Prints on the given printer, or on a temporary high-resolution one when Printer is null, and
// passes on the result of Pages.Print.
int32_t THtPanel::Print(QPrinter* Printer, bool ShowDialog) {
  // Declared first so that it is destroyed last: PrintDoc and Target go before the printer they
  // may still use.
  std::unique_ptr<QPrinter> Own;
  if (!Printer) {
    Own = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Printer = Own.get();
  }
  // The page size is stated without regard to orientation, so landscape swaps the sides: A4 gives
  // 210 x 297 upright and 297 x 210 turned.
  const QSizeF Paper = Printer->pageLayout().pageSize().size(QPageSize::Millimeter);
  const bool Landscape = Printer->pageLayout().orientation() == QPageLayout::Landscape;
  std::unique_ptr<THtDocument> PrintDoc = CreatePrintDocument(
      Landscape ? Paper.height() : Paper.width(), Landscape ? Paper.width() : Paper.height());
  THtPages& Pages = *PrintDoc->Surface->Pages;
  Pages.Title = windowTitle().toStdU16String();
  // The pages carry the document's margins: the printer adds none of its own.
  Printer->setFullPage(true);
  TQtPrinter Target(*Printer);
  Target.OnTitle = [Printer](const QString& T) { Printer->setDocName(T); };
  if (!ShowDialog) return Pages.Print(Target);
  TQtPrintDialog Dialog(*Printer, this);
  return Pages.Print(Target, &Dialog);
}
