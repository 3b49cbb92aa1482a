// lumenweave print FILE.html -o OUT.pdf [--paper A4|letter|...|WxHmm]
// [--landscape] [--dpi N] [--png-pages DIR] [--max-pages N] [--css FILE]
// [--allow-any-file]: the document cut into pages and written as a PDF, one
// PDF page per page, with its text as text; --png-pages writes every page as
// a PNG picture as well (or instead).
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/dom/document.h"
#include "engine/dom/ht_errors.h"
#include "engine/layout/pagination.h"
#include "graphics/pages.h"
#include "platform/qt/qt_printer.h"
#include "tools/tool_args.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"
#include "tools/tool_resources.h"
#include "tools/tool_session.h"
#include "utils/str_utils.h"

namespace {

// Both bounds are inclusive and apply to --dpi; the cast to int32_t in RunPrint relies on the
// upper one.
constexpr int32_t MinDpi = 24;
constexpr int32_t MaxDpi = 600;
constexpr double MaxPaperMM = 10000;

// A paper name of the @page table or WxHmm (e.g. 100x150mm).
bool ParsePaper(const std::string& Text, double& W, double& H) {
  // Names in any case: "Letter" and "a4" are what people type.
  for (const char* Name : {"A5", "A4", "A3", "B5", "B4", "letter", "legal", "ledger"})
    if (SameTextAscii(Utf8ToUtf16(Text), Utf8ToUtf16(Name))) {
      // The lookup uses the spelling from the list, not the one typed. Its result is used at once,
      // so each name in the list has to exist in the table.
      const TPaperSize* P = FindPaperSize(Utf8ToUtf16(Name));
      W = P->Width;
      H = P->Height;
      return true;
    }
  // The shortest valid text, 1x1mm, has five characters; the length test also keeps size() - 2
  // from wrapping below zero.
  if (Text.size() < 5 || Text.compare(Text.size() - 2, 2, "mm") != 0) return false;
  const std::string Size = Text.substr(0, Text.size() - 2);
  const size_t x = Size.find('x');
  if (x == std::string::npos) return false;
  char* end = nullptr;
  const std::string A = Size.substr(0, x), B = Size.substr(x + 1);
  W = std::strtod(A.c_str(), &end);
  // strtod leaves end at the first character it did not use, so leftover text as in 10a is
  // refused. An empty string leaves end at a terminator as well, hence the separate test.
  if (A.empty() || *end) return false;
  H = std::strtod(B.c_str(), &end);
  if (B.empty() || *end) return false;
  return std::isfinite(W) && std::isfinite(H) && W > 0 && H > 0 && W <= MaxPaperMM &&
         H <= MaxPaperMM;
}

// At most nine digits are accepted, so atoll cannot overflow; signs, blanks and points are
// refused. A number out of range is still stored in Value: 700 for --dpi writes 700 and returns
// false.
bool ParseWhole(const std::string& Text, int64_t Min, int64_t Max, int64_t& Value) {
  if (Text.empty() || Text.size() > 9 ||
      !std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  Value = std::atoll(Text.c_str());
  return Value >= Min && Value <= Max;
}

int WritePdf(THtPages& Pages, const THtPagination& Paper, const std::string& Out,
             const std::string& Title) {
  QPdfWriter Pdf(QString::fromStdString(Out));
  // Size and margins have to be in place before painting starts: QPdfWriter applies later changes
  // only from the next page on.
  Pdf.setPageSize(
      QPageSize(QSizeF(Paper.PaperWidthMM, Paper.PaperHeightMM), QPageSize::Millimeter));
  Pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  Pdf.setCreator("lumenweave");
  TQtPrinter Printer(Pdf);
  // Pdf is declared before Printer and so outlives it, as the reference held by this callback
  // needs.
  Printer.OnTitle = [&Pdf](const QString& T) { Pdf.setTitle(T); };
  Pages.Title = Utf8ToUtf16(Title);
  if (Pages.Print(Printer) != Pages.Count()) return ToolFailure("cannot write '" + Out + "'");
  Printer.EndDoc();
  if (!QFile::exists(QString::fromStdString(Out))) return ToolFailure("cannot write '" + Out + "'");
  return ToolExitOk;
}

int WritePngPages(THtPages& Pages, const std::string& Dir) {
  if (!QDir().mkpath(QString::fromStdString(Dir)))
    return ToolFailure("cannot create the folder '" + Dir + "'");
  for (int32_t i = 0; i < Pages.Count(); ++i) {
    char Name[32];
    // Four digits keep the names in page order when sorted, up to 9999; page 10000 gets five
    // digits, which still fit in Name.
    std::snprintf(Name, sizeof Name, "page-%04d.png", i + 1);
    const std::string Path = Dir + "/" + Name;
    const std::vector<uint8_t> Png = Pages.Page(i)->AsBitmap(Pages.Page(i)->Width);
    QFile F(QString::fromStdString(Path));
    // Empty picture data is tested first, so no file is opened for it; writing fewer bytes than
    // asked counts as a failure too.
    if (Png.empty() || !F.open(QIODevice::WriteOnly) ||
        F.write(reinterpret_cast<const char*>(Png.data()), static_cast<qint64>(Png.size())) !=
            static_cast<qint64>(Png.size()))
      return ToolFailure("cannot write '" + Path + "': " + F.errorString().toStdString());
  }
  return ToolExitOk;
}

// Options are checked before any input is read, so a usage error costs no work. The document is
// then cut into pages once, and both writers draw from that same set.
int RunPrint(const TToolCommand& Self, const std::vector<std::string>& Args) {
  TToolArgs args;
  if (int status =
          ReadToolArgs(Self, Args, {"--landscape", "--allow-any-file"},
                       {"-o", "--paper", "--dpi", "--png-pages", "--max-pages", "--css"}, args))
    return status;
  double w = 210, h = 297;
  if (const std::string* p = args.Value("--paper"); p && !ParsePaper(*p, w, h))
    return ToolUsageError(
        &Self, "bad paper '" + *p + "' (A5, A4, A3, B5, B4, letter, legal, ledger or WxHmm)");
  // Swaps only upright paper: 210 x 297 becomes 297 x 210, while 150x100mm is already wide and
  // stays.
  if (args.Has("--landscape") && w < h) std::swap(w, h);
  int64_t dpi = 96, maxPages = THtLimits::Defaults().MaxPrintPages;
  if (const std::string* d = args.Value("--dpi"); d && !ParseWhole(*d, MinDpi, MaxDpi, dpi))
    return ToolUsageError(&Self, "bad dpi '" + *d + "' (" + std::to_string(MinDpi) + " to " +
                                     std::to_string(MaxDpi) + ")");
  if (const std::string* m = args.Value("--max-pages");
      m && !ParseWhole(*m, 1, 100000000, maxPages))
    return ToolUsageError(&Self, "bad max-pages '" + *m + "'");
  const std::string out = args.Value("-o") ? *args.Value("-o") : "";
  const std::string pngDir = args.Value("--png-pages") ? *args.Value("--png-pages") : "";
  const std::string css = args.Value("--css") ? *args.Value("--css") : "";
  if (out.empty() && pngDir.empty()) return ToolUsageError(&Self, "missing -o OUT.pdf");

  std::u16string html, cssText;
  std::string error;
  if (!ReadInputText(args.File, html, error)) return ToolFailure(error);
  if (!css.empty() && !ReadInputText(css, cssText, error)) return ToolFailure(error);

  TToolQtSession session;
  const TToolResources resources(args.File, args.Has("--allow-any-file"));
  THtDocument doc;
  // The page limit and the resolution are set before GeneratePagesforPrint cuts the document.
  doc.Limits.Values.MaxPrintPages = maxPages;
  doc.Surface->DPI = static_cast<int32_t>(dpi);
  doc.SetStandards(args.Has(StandardsFlag));
  LoadToolDocument(doc, resources, std::move(html), cssText);
  try {
    doc.GeneratePagesforPrint(w, h);
  } catch (const EHtError& e) {
    return ToolFailure(std::string("cannot print '") + args.File + "': " + e.what());
  }
  THtPages& pages = *doc.Surface->Pages;
  // Truncation is only a warning on stderr: the pages that exist are still written, and the exit
  // status does not change.
  if (pages.Truncated)
    std::fprintf(stderr,
                 "lumenweave: warning: only the first %d pages were printed (--max-pages N "
                 "prints more)\n",
                 pages.Count());
  if (!out.empty()) {
    const std::string title = args.File == "-" ? "standard input" : args.File;
    // A failed PDF ends the command before any PNG page is written.
    if (int status = WritePdf(pages, *doc.Pagination, out, title)) return status;
  }
  if (!pngDir.empty())
    if (int status = WritePngPages(pages, pngDir)) return status;
  return ToolExitOk;
}

}  // namespace

// The defaults in this text are written by hand and must follow the values in RunPrint, such as 96
// for the dpi.
LW_TOOL_COMMAND(Print, "print",
                "FILE.html -o OUT.pdf [--paper A4|letter|...|WxHmm (default A4)] [--landscape] "
                "[--dpi N (default 96)] [--png-pages DIR] [--max-pages N (default 1000)] "
                "[--css FILE] [--allow-any-file]",
                "cut the document into pages and write them as a PDF (text stays text) and/or "
                "one PNG per page",
                RunPrint);
