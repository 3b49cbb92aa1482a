// Printing from the panel and the demo's print preview: a second document cut
// into pages, printed to a QPrinter in PDF mode, and the preview's pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include "control/ht_panel.h"
#include "demo/form1.h"
#include "engine/dom/document.h"
#include "graphics/pages.h"
#include "tests/control/control_test_support.h"

namespace {

// Checks page counts and sizes on three routes: a PDF file, a print document built by the panel,
// and the demo's preview. This text has two forced breaks, so it gives three pages whatever the
// paper size, and both the PDF and the preview test rely on that.
const QString ThreePages = QStringLiteral(
    "<p>one<p style='page-break-before: always'>two<p style='page-break-before: always'>three");

// The shorter pattern also matches the page tree's "/Type /Pages", so those are subtracted: three
// pages and one tree node give 4 - 1 = 3.
int PdfPages(const QByteArray& Pdf) {
  return static_cast<int>(Pdf.count("/Type /Page") - Pdf.count("/Type /Pages"));
}

TEST(PanelPrint, PrintsEveryPageToThePrinterAndLeavesItsDocumentAlone) {
  QTemporaryDir Dir;
  THtPanel Panel;
  Panel.HTML().SetText(ThreePages);
  THtDocument* Shown = Panel.Doc.get();
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setOutputFormat(QPrinter::PdfFormat);
  Printer.setOutputFileName(Dir.filePath("out.pdf"));
  Printer.setPageSize(QPageSize(QPageSize::A5));
  EXPECT_EQ(Panel.Print(&Printer, false), 3);
  // The printer still exists here, so Print must have finished the file before returning.
  QFile F(Dir.filePath("out.pdf"));
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  EXPECT_EQ(PdfPages(F.readAll()), 3);
  EXPECT_EQ(Panel.Doc.get(), Shown);
  EXPECT_FALSE(Shown->Surface->Paged());
}

TEST(PanelPrint, PrintDocumentTakesThePaperAndThePanelsStyles) {
  THtPanel Panel;
  Panel.SetStyles({QStringLiteral(".a { page-break-after: always }")});
  Panel.HTML().SetText(QStringLiteral("<p class=a>a<p>b"));
  std::unique_ptr<THtDocument> D = Panel.CreatePrintDocument(148, 210);
  THtPages& Pages = *D->Surface->Pages;
  // The break comes only from the panel's own style sheet, so two pages prove that the styles were
  // passed on.
  EXPECT_EQ(Pages.Count(), 2);
  // Millimetres become pixels at 96 per inch, rounded: 148 / 25.4 * 96 = 559.4 gives 559, and 210
  // gives 793.7, so 794.
  EXPECT_EQ(Pages.PageWidth, 559);
  EXPECT_EQ(Pages.PageHeight, 794);
}

TEST(DemoPreview, PreviewShowsEachPageAsAPicture) {
  TForm1 Form;
  Form.HtPanel1->HTML().SetText(ThreePages);
  Form.PrintPreviewClick(50);
  ASSERT_NE(Form.PrintDoc, nullptr);
  ASSERT_NE(Form.PreviewPanel, nullptr);
  EXPECT_EQ(Form.PrintDoc->Surface->Pages->Count(), 3);
  const QString Html = Form.PreviewPanel->HTML().Text();
  // Half of 794 by 1123: 397, and 561.5 rounded up to 562.
  EXPECT_TRUE(Html.contains(QStringLiteral("width: 397px; height: 562px")));
  EXPECT_EQ(Html.count(QStringLiteral("<img")), 3);
  // Page 2 as the preview's picture "1": A4 at 96 DPI, white with some text.
  const std::vector<uint8_t> Png =
      Form.PreviewPanel->OnGetImage()(Form.PreviewPanel->Doc.get(), u"1", nullptr);
  QImage I;
  ASSERT_TRUE(I.loadFromData(Png.data(), static_cast<int>(Png.size())));
  EXPECT_EQ(I.size(), QSize(794, 1123));
  // Pictures are numbered from 0, so three pages end at "2" and "7" yields no bytes.
  EXPECT_TRUE(Form.PreviewPanel->OnGetImage()(Form.PreviewPanel->Doc.get(), u"7", nullptr).empty());
}

}  // namespace
