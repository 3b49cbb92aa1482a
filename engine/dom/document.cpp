#include "engine/dom/document.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "css/ht_style_sheet.h"
#include "engine/dom/element_registry.h"
#include "engine/dom/script_adapter.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_platform.h"
#include "markup/html_parser.h"
#include "utils/str_utils.h"

THtDocument::THtDocument() {
  if (!ElementClassRegistry()) RegisterStandartElementClasses();
  fDocument = this;
  Event = std::make_unique<THtMouseEvent>();
  fStyle->fDisplay = dsBlock;
  fStyle->FontSize.SetPixels(16);
  fStyle->IntFontSize = 16;
  fStyle->FontName = u"Times-Roman";
  Styles = std::make_unique<THtStyleSheet>();
  Styles->Assign(*HTML4StyleSheet());
  const std::u16string globalStyles = HtGlobal().StylesText();
  if (!globalStyles.empty()) Styles->Parse(globalStyles);
  // Asks whichever singleton exists when the URL is needed.
  fOnGetUrl = [](THtDocument* Sender, const std::u16string& Url, TElement* Element) {
    return HtGlobal().GetURL(Sender, Url, Element);
  };
  Surface = std::make_unique<TSurface>();
  Surface->SetScale(1.0f);
  Surface->DPI = 96;
  NeedRecalc = true;
  BodyElement = this;
  Opacity = 1.0f;
  Visible = true;
}

THtDocument::~THtDocument() {
  // No tick may reach a document that is going.
  UnsubscribeFromAnimation();
  // The document's own objects go first, then the element part (the tree).
  Styles.reset();
  Surface.reset();
  Animations.reset();
  ImageCache.reset();
  B.reset();
  TempFlow.reset();
  RunningElements.clear();
  Event.reset();
  fScriptAdapter.reset();
}

void THtDocument::Parse(std::u16string_view Html) {
  ParseText(Html, nullptr);
}

void THtDocument::ParseTaken(std::u16string Html) {
  ParseText(Html, &Html);
}

// Html is the markup; Taken, when set, is the string Html views, which the
// scanner may take.
void THtDocument::ParseText(std::u16string_view Html, std::u16string* Taken) {
  Selection.Clear();
  // Nothing may keep pointing into the tree that is about to go.
  DragElement = nullptr;
  SizingElement = nullptr;
  RunningElements.clear();
  if (Event) Event->Target = nullptr;
  if (fNodes) fNodes->Clear();
  DestCanvas = nullptr;
  IndexCounter = 1;
  Index = 0;
  NeedRecalc = true;
  if (!Limits.DocumentFits(this, static_cast<int64_t>(Html.size()))) {
    // What fits is still shown; a surrogate pair is not split.
    size_t keep = static_cast<size_t>(std::max<int64_t>(Limits.Values.MaxDocumentChars, 0));
    if (keep > 0 && Html[keep - 1] >= 0xD800 && Html[keep - 1] <= 0xDBFF) --keep;
    Html = Html.substr(0, keep);
  }
  {
    // The document keeps its own tag and attributes: no first item is read.
    std::unique_ptr<THtmlParser> hp;
    if (Taken) {
      Taken->resize(Html.size());
      hp = std::make_unique<THtmlParser>(std::move(*Taken), false);
    } else {
      hp = std::make_unique<THtmlParser>(Html, false);
    }
    std::u16string result;
    InternalParse(*hp, result);
  }
  if (fTag.empty()) fTag = u"body";
  LoadImports();
  LayoutMode.Resolve(*this);
  CalcStyle(Styles.get());
  ResetSelfFlow();
  if (fScriptAdapter) fScriptAdapter->Compile();
}

void THtDocument::LoadImports() {
  // The sheet keeps its import list across parses, and imported sheets may add
  // to it: fetch each URL once for each set of media (sets only narrow down an
  // import chain), which also ends import cycles.
  // An import for media the document is never shown on is not fetched; the
  // others keep their media, so print rules wait for printing.
  while (fImportsLoaded < Styles->Imports().size()) {
    const size_t i = fImportsLoaded++;
    const std::u16string url = Styles->Imports()[i];
    const uint8_t Media = Styles->ImportMedia(i);
    if (Media == 0) continue;
    if (!fImportedUrls.insert(url + u' ' + static_cast<char16_t>(u'0' + Media)).second) continue;
    const std::u16string text = GetURL(url, nullptr);
    if (!text.empty()) Styles->Parse(text, -1, Media);
  }
}

void THtDocument::Repaint() {
  if (fOnRepaint)
    fOnRepaint(this);
  else
    Paint();
  NeedRepaint = false;
}

THtmlNodeClass THtDocument::GetElementClass(std::u16string_view ATag) {
  return HtGetElementClass(ATag);
}

std::u16string THtDocument::GetInnerHTML() {
  std::u16string markup;
  for (int32_t i = 0; i < GetCount(); ++i) markup += E(i)->GetInnerHTML();
  return markup;
}

void THtDocument::FindContainer() {
  Container = this;
  SetContainer();
}

void THtDocument::PageChanged() {
  ++Page;
  TElement::PageChanged();
}

TElement* THtDocument::GetElementbyId(std::u16string_view aid) {
  // Pre-order, the same order as NextElement, without its sibling searches.
  std::vector<std::pair<TElement*, int32_t>> stack{{this, 0}};
  while (!stack.empty()) {
    auto& [e, next] = stack.back();
    if (next >= e->GetCount()) {
      stack.pop_back();
      continue;
    }
    TElement* child = e->E(next++);
    if (child->Rare().fId == aid) return child;
    if (child->GetCount() > 0) stack.emplace_back(child, 0);
  }
  return nullptr;
}

std::u16string THtDocument::GetURL(const std::u16string& Url, TElement* Element) {
  return fOnGetUrl ? fOnGetUrl(this, Url, Element) : std::u16string();
}

THtScriptAdapter* THtDocument::GetScriptAdapter() {
  if (!fScriptAdapter) {
    if (THtScriptAdapterClass cls = HtGlobal().ScriptAdapterClass())
      fScriptAdapter.reset(cls(this));
  }
  return fScriptAdapter.get();
}

void THtDocument::RecalcStyles() {
  fStyleCalculated = false;
  CalcStyle(Styles.get());
}

void THtDocument::CalcSize(int32_t FixedWidth) {
  const int32_t oldHeight = CalcHeight;
  if (fChanged) CalcStyle(Styles.get());
  NeedRecalc = false;
  NeedRepaint = true;
  ++LayoutStamp;
  DocOffsetX = DrawRect.Left;
  DocOffsetY = DrawRect.Top;
  if (Surface->Paged()) GetPageBounds();
  ClientWidth = FixedWidth != 0 ? FixedWidth : DrawRect.Width();
  ClientHeight = DrawRect.Height();
  {
    std::lock_guard<TCriticalSection> lock(Sc);
    // Text is measured on a scratch canvas while there is no paint target; the
    // previous canvas comes back on every exit, before the scratch one goes.
    std::unique_ptr<TBitmap> scratch = GraphicsPlatform().CreateBitmap(1, 1);
    struct TRestoreCanvas {
      TSurface& Surface;
      TCanvas* Previous;
      ~TRestoreCanvas() { Surface.SetCanvas(Previous); }
    } restore{*Surface, Surface->fCanvas};
    Surface->SetCanvas(scratch->Canvas());

    TElementStyle& s = *fStyle;
    s.Width.Reset();
    s.Width.Parent = &ClientWidth;
    const int32_t outerWidth = s.Width.GetAuto() ? ClientWidth : s.Width.GetPixels();
    InnerWidth = outerWidth - s.Margin[3].GetPixels() - s.Margin[1].GetPixels() - s.Border[3].W() -
                 s.Border[1].W() - s.Padding[3].GetPixels() - s.Padding[1].GetPixels();
    if (AdaptiveZoom && Surface->fScaleFactor > 0) {
      const double scale = Surface->fScaleFactor;
      OuterRect = TRect{0, 0, RoundToInt(std::ceil(outerWidth / scale)),
                        RoundToInt(std::ceil(ClientHeight / scale))};
    } else {
      OuterRect = TRect{0, 0, outerWidth, ClientHeight};
    }
    CalcRects();
    Container = this;
    const TAlignScope Aligns;
    RunBlockLayout();
    CalcWidth = std::max(CalcWidth, ContentWidth);
    CalcHeight = std::max(CalcHeight, ContentHeight);
    OuterRect =
        TRect{0, 0, std::max(CalcWidth, OuterRect.Right), std::max(CalcHeight, ClientHeight)};
    CalcRects();
  }
  ResetCache();
  if (CalcHeight != oldHeight && fOnSizeChanged) fOnSizeChanged(this);
}
