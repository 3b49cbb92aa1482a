// Printing recorded pages: the range the dialog gives, the printer's job and
// pages, and each page stretched to the printer's width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/pages.h"
#include "graphics/printer.h"
#include "log_canvas.h"

namespace {

class TLogPrinter : public TPrinter {
 public:
  std::vector<std::string> Log;
  TLogCanvas Canvas_;
  bool Starts = true;

  void SetTitle(const std::u16string& T) override {
    Log.push_back("title " + std::string(T.begin(), T.end()));
  }
  bool BeginDoc() override {
    Log.push_back("begin");
    return Starts;
  }
  void NewPage() override { Log.push_back("newpage"); }
  void EndDoc() override { Log.push_back("end"); }
  TCanvas* Canvas() override { return &Canvas_; }
  int32_t PageWidth() const override { return 400; }
  int32_t PageHeight() const override { return 600; }
};

class TFixedDialog : public TPrintDialog {
 public:
  bool Accept = true;
  int32_t From = 0, To = 0, Shown = -1;
  bool Execute(int32_t LastPage) override {
    Shown = LastPage;
    return Accept;
  }
  int32_t FromPage() const override { return From; }
  int32_t ToPage() const override { return To; }
};

// Three pages of 200 x 300 pixels, page i with a rectangle at y = 10 * i.
struct TPagesFixture : ::testing::Test {
  THtPages Pages;
  TLogPrinter Printer;
  void SetUp() override {
    Pages.PageWidth = 200;
    Pages.PageHeight = 300;
    Pages.Title = u"Report";
    for (int i = 0; i < 3; ++i)
      Pages.NewPage()->Meta->FillRectangle(TBrush(0xFF000000), 0, 10.0f * i, 5, 5);
  }
};

TEST_F(TPagesFixture, EveryPageStretchedToThePrinterWidth) {
  EXPECT_EQ(Pages.Print(Printer), 3);
  EXPECT_EQ(Printer.Log,
            (std::vector<std::string>{"title Report", "begin", "newpage", "newpage", "end"}));
  // Scale 400 / 200 for every page, each drawing its own record.
  EXPECT_EQ(Printer.Canvas_.Log,
            (std::vector<std::string>{"setmatrix 2.0", "fillrect 0,0,5,5 r0 #FF000000",
                                      "setmatrix 2.0", "fillrect 0,10,5,15 r0 #FF000000",
                                      "setmatrix 2.0", "fillrect 0,20,5,25 r0 #FF000000"}));
}

TEST_F(TPagesFixture, DialogChoosesTheRangeOrCancels) {
  TFixedDialog Dialog;
  Dialog.From = 2;
  Dialog.To = 9;  // past the end: up to the last page
  EXPECT_EQ(Pages.Print(Printer, &Dialog), 2);
  EXPECT_EQ(Dialog.Shown, 3);
  EXPECT_EQ(Printer.Log, (std::vector<std::string>{"title Report", "begin", "newpage", "end"}));
  EXPECT_EQ(Printer.Canvas_.Log[1], "fillrect 0,10,5,15 r0 #FF000000");

  TLogPrinter Other;
  Dialog.Accept = false;
  EXPECT_EQ(Pages.Print(Other, &Dialog), 0);
  EXPECT_TRUE(Other.Log.empty());
}

TEST_F(TPagesFixture, PrinterThatCannotStartPrintsNothing) {
  Printer.Starts = false;
  EXPECT_EQ(Pages.Print(Printer), 0);
  EXPECT_EQ(Printer.Log, (std::vector<std::string>{"title Report", "begin"}));
}

}  // namespace
