#include "engine/dom/ht_global.h"

#include <memory>

#include "css/default_sheet.h"
#include "css/ht_style_sheet.h"
#include "css/standards_sheet.h"
#include "engine/dom/element_registry.h"
#include "engine/dom/ht_errors.h"

void (*HtStopAnimationThread)() = nullptr;
void (*HtStopImageLoaderThread)() = nullptr;

namespace {

// Constant-initialised pointers: valid before any static constructor runs.
THtGlobal* gInstance = nullptr;
THtGlobal* gOwnedInstance = nullptr;  // the one HtGlobal created
THtStyleSheet* gDefaultSheet = nullptr;
THtStyleSheet* gStandardsSheet = nullptr;

// Module start and end: the standard classes are registered before main, and
// everything is freed at exit.
struct TEngineModule {
  TEngineModule() {
    if (!ElementClassRegistry()) RegisterStandartElementClasses();
  }
  ~TEngineModule() { HtFinalizeEngine(); }
};
const TEngineModule gModule;

}  // namespace

THtGlobal::THtGlobal() : fScriptAdapterClass(&HtCreateScriptAdapter<THtScriptAdapter>) {
  if (gInstance) throw EHtError("Only single instance of THtGlobal is allowed");
  gInstance = this;
}

THtGlobal::~THtGlobal() {
  if (gInstance == this) gInstance = nullptr;
  if (gOwnedInstance == this) gOwnedInstance = nullptr;
}

std::u16string THtGlobal::StylesText() const {
  std::u16string text;
  for (const std::u16string& line : fStyles) {
    text += line;
    text += u'\n';
  }
  return text;
}

std::u16string THtGlobal::GetURL(THtDocument* Sender, const std::u16string& Url,
                                 TElement* Element) {
  return fOnGetUrl ? fOnGetUrl(Sender, Url, Element) : std::u16string();
}

THtGlobal& HtGlobal() {
  if (!gInstance) gOwnedInstance = new THtGlobal();
  return *gInstance;
}

THtStyleSheet* HTML4StyleSheet() {
  if (!gDefaultSheet) {
    auto sheet = std::make_unique<THtStyleSheet>();
    // The browser's own rules yield to any rule of the page, however general:
    // all weigh 0, so among themselves the later rule wins.
    sheet->Parse(DefaultStyleSheetText(), 0);
    gDefaultSheet = sheet.release();
  }
  return gDefaultSheet;
}

THtStyleSheet* StandardsStyleSheet() {
  if (!gStandardsSheet) {
    auto sheet = std::make_unique<THtStyleSheet>();
    sheet->Parse(StandardsStyleSheetText(), 0);
    gStandardsSheet = sheet.release();
  }
  return gStandardsSheet;
}

void HtFinalizeEngine() {
  // Both threads end before the singleton goes: the loader calls its resolver.
  if (HtStopAnimationThread) HtStopAnimationThread();
  if (HtStopImageLoaderThread) HtStopImageLoaderThread();
  delete gOwnedInstance;  // clears gInstance and gOwnedInstance
  delete gDefaultSheet;
  gDefaultSheet = nullptr;
  delete gStandardsSheet;
  gStandardsSheet = nullptr;
  HtFreeElementClasses();
}
