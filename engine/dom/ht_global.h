// Process-wide engine state: the settings singleton THtGlobal, the default style
// sheet shared by every document, the host callback types, and the engine's
// module end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/dom/script_adapter.h"

class TElement;
class THtDocument;
class THtStyleSheet;

// Host callbacks. An empty result means "nothing found".
using TNotifyEvent = std::function<void(TElement* Sender)>;
using TGetUrlEvent = std::function<std::u16string(THtDocument* Sender, const std::u16string& Url,
                                                  TElement* Element)>;
using TGetImageEvent = std::function<std::vector<uint8_t>(
    THtDocument* Sender, const std::u16string& Url, TElement* Element)>;
using THtGetParamEvent =
    std::function<std::u16string(TElement* Element, const std::u16string& Param)>;

class THtGlobal {
 public:
  // Becomes the singleton. EHtError "Only single instance of THtGlobal is
  // allowed" when one exists already (which stays as it was).
  THtGlobal();
  ~THtGlobal();  // stops being the singleton
  THtGlobal(const THtGlobal&) = delete;
  THtGlobal& operator=(const THtGlobal&) = delete;

  // Extra CSS, one line per entry, that every new document parses after the
  // default sheet.
  std::vector<std::u16string> fStyles;
  // The URL resolver of last resort: new documents ask it through GetURL.
  TGetUrlEvent fOnGetUrl;
  // The class documents create their script adapter from; THtScriptAdapter at
  // creation, null for none.
  THtScriptAdapterClass fScriptAdapterClass;

  const std::vector<std::u16string>& Styles() const { return fStyles; }
  void SetStyles(const std::vector<std::u16string>& Value) { fStyles = Value; }
  // The lines of Styles joined by line feeds.
  std::u16string StylesText() const;
  THtScriptAdapterClass ScriptAdapterClass() const { return fScriptAdapterClass; }
  void SetScriptAdapterClass(THtScriptAdapterClass Value) { fScriptAdapterClass = Value; }

  // fOnGetUrl(Sender, Url, Element) when set, else empty.
  std::u16string GetURL(THtDocument* Sender, const std::u16string& Url, TElement* Element);
};

// The singleton, created on first use.
THtGlobal& HtGlobal();

// The default style sheet, parsed once on first use from DefaultStyleSheetText.
// Documents index its rules, so it lives until the engine's module end.
THtStyleSheet* HTML4StyleSheet();
// The rules standards mode adds after the default sheet (StandardsStyleSheetText),
// parsed once on first use; lives like the default sheet.
THtStyleSheet* StandardsStyleSheet();

// Stops the engine's threads and frees its process-wide objects (the singleton,
// the default sheet, the element-class registry). Runs at program exit; later
// use creates them again.
void HtFinalizeEngine();
// Set by the animation thread and the image loader when they start, so that
// HtFinalizeEngine stops them (animation first, image loader last).
extern void (*HtStopAnimationThread)();
extern void (*HtStopImageLoaderThread)();
