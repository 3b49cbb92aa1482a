#include "graphics/html_font.h"

#include <cmath>
#include <typeindex>
#include <unordered_map>

#include "graphics/canvas.h"
#include "graphics/color.h"
#include "graphics/graphics_platform.h"
#include "graphics/surface.h"
#include "graphics/text_layout.h"

void THtmlFont::SetFont(const std::u16string& NewFamily, float NewHeight, TFontStyles NewStyle) {
  Family = NewFamily;
  Height = NewHeight;
  Style = NewStyle;
  fBoxRead = false;
}

const TFontBox& THtmlFont::BoxMetrics() {
  if (!fBoxRead) {
    fBox.Ascent = fBox.DrawAscent = std::round(0.75 * LineHeight);
    fBox.Descent = std::round(0.25 * LineHeight);
    fBox.XHeight = Height / 2.0;
    fBoxRead = true;
  }
  return fBox;
}

namespace {

// The widths of one platform font as one kind of text layout measures them,
// with a layout of that kind of its own to measure with: they outlive the
// documents that filled them, so the next document of the thread in that font
// shapes only the words no document has used yet.
struct TSharedWidths {
  std::unique_ptr<TTextLayout> Layout;
  TWordWidths Words;
  explicit TSharedWidths(std::unique_ptr<TTextLayout> L)
      : Layout(std::move(L)),
        Words([this](const std::u16string& s) { return MeasureWith(*Layout, s); }) {}
};

struct TSharedKey {
  std::type_index Kind;  // the dynamic type of the layouts that measure
  TFont Font;            // family, size in canvas units, style
  bool operator==(const TSharedKey&) const = default;
};

struct TSharedHash {
  size_t operator()(const TSharedKey& K) const {
    return K.Kind.hash_code() ^ std::hash<std::u16string>()(K.Font.Family) ^
           (std::hash<float>()(K.Font.Size) << 8 ^ K.Font.Style.Bits) * 0x9E3779B97F4A7C15ull;
  }
};

// Per thread, as layout runs on the thread that owns the document: the widths
// are filled without a lock. Never destroyed: layouts of the platform may not
// outlive its font system, and the map lives as long as the thread anyway.
std::unordered_map<TSharedKey, std::shared_ptr<TSharedWidths>, TSharedHash>& SharedWidths() {
  static thread_local auto* Map =
      new std::unordered_map<TSharedKey, std::shared_ptr<TSharedWidths>, TSharedHash>();
  return *Map;
}

// Fonts, and words of all of them, a thread keeps widths for (about 100 bytes
// a word); past either the map starts afresh when a font is next bound (fonts
// in use keep theirs, each of which starts afresh at TWordWidths::MaxEntries).
constexpr size_t MaxSharedFonts = 64;
constexpr int64_t MaxSharedWords = 1 << 18;

}  // namespace

void DropSharedWordWidths() {
  SharedWidths().clear();
}

TGPHtmlFont::TGPHtmlFont(TSurface* ASurface) : FSurface(ASurface) {}

TGPHtmlFont::~TGPHtmlFont() = default;

void TGPHtmlFont::SetFont(const std::u16string& NewFamily, float NewHeight, TFontStyles NewStyle) {
  const std::u16string name = NewFamily.empty() ? u"Arial" : NewFamily;
  if (Font && Family == name && Height == NewHeight && Style == NewStyle) return;
  // Family names go to the font system as written: it maps "Arial" to whatever
  // metric-compatible face is installed.
  auto F = std::make_unique<TFont>();
  F->Family = name;
  F->Size = NewHeight * (FSurface ? FSurface->fScaleFactor : 1.0f);
  F->Style = NewStyle;
  Font = std::move(F);
  fWords.reset();
  LineHeight = Font->Size * 4.0 / 3.0;
  fNormalLineHeight = -1;
  fBoxRead = false;
  Ascent = 0.75 * LineHeight;
  Descent = 0.25 * LineHeight;
  Family = name;
  Height = NewHeight;
  Style = NewStyle;
  if (fLayout && !(fLayout->Font() == *Font)) {
    fLayout->SetFont(*Font);
    fLayout->SetColor(TextColor());
  }
}

void TGPHtmlFont::SetColor(uint32_t NewColor, float NewOpacity) {
  // Without the Brush test, a first call with the default colour and opacity would leave no brush.
  if (Brush && NewColor == Color && NewOpacity == Opacity) return;
  const uint32_t fill = ColorWithOpacity(NewColor, NewOpacity);
  if (Brush)
    Brush->SetColor(fill);
  else
    Brush = std::make_unique<TBrush>(fill);
  Color = NewColor;
  Opacity = NewOpacity;
  if (fLayout) fLayout->SetColor(TextColor());
}

double TGPHtmlFont::NormalLineHeight() {
  if (!Font) return LineHeight;
  if (fNormalLineHeight < 0) fNormalLineHeight = GraphicsPlatform().NormalLineSpacing(*Font);
  return fNormalLineHeight;
}

const TFontBox& TGPHtmlFont::BoxMetrics() {
  if (!Font) return THtmlFont::BoxMetrics();
  if (!fBoxRead) {
    double A = 0, D = 0, X = 0;
    GraphicsPlatform().VerticalMetrics(*Font, A, D, X);
    const double Scale = FSurface && FSurface->fScaleFactor > 0 ? FSurface->fScaleFactor : 1.0;
    fBox.DrawAscent = A / Scale;
    // Each part of the content area is rounded on its own, as browsers do.
    fBox.Ascent = std::round(A / Scale);
    fBox.Descent = std::round(D / Scale);
    fBox.XHeight = X / Scale;
    fBoxRead = true;
  }
  return fBox;
}

TWordWidths& TGPHtmlFont::BindWords() {
  // Measured as the font's own layout measures: one made by the same canvas
  // (or the platform without one), whose type tells how it measures.
  TCanvas* C = FSurface ? FSurface->fCanvas : nullptr;
  auto Make = [this, C] {
    auto W = std::make_shared<TSharedWidths>(C ? C->CreateTextLayout()
                                               : GraphicsPlatform().CreateTextLayout());
    if (Font) W->Layout->SetFont(*Font);
    return W;
  };
  if (!Font || !FSurface) {  // nothing to share: a font never set, or of no surface
    fWords = std::make_shared<TWordWidths>(
        [this](const std::u16string& s) { return FSurface ? FSurface->TextWidth(s, this) : 0; });
    return *fWords;
  }
  auto& Map = SharedWidths();
  TSharedKey Key{fLayout ? std::type_index(typeid(*fLayout))
                 : C     ? std::type_index(typeid(*C))
                         : std::type_index(typeid(GraphicsPlatform())),
                 *Font};
  int64_t Kept = 0;
  for (const auto& [K, W] : Map) Kept += W->Words.Count();
  if (Map.size() >= MaxSharedFonts || Kept >= MaxSharedWords) Map.clear();
  auto It = Map.find(Key);
  if (It == Map.end()) It = Map.emplace(std::move(Key), Make()).first;
  fWords = std::shared_ptr<TWordWidths>(It->second, &It->second->Words);
  return *fWords;
}

uint32_t TGPHtmlFont::TextColor() const {
  return ColorMulOpacity(Color, Opacity);
}

TTextLayout* TGPHtmlFont::Layout() {
  if (!fLayout) {
    TCanvas* C = FSurface ? FSurface->fCanvas : nullptr;
    fLayout = C ? C->CreateTextLayout() : GraphicsPlatform().CreateTextLayout();
    fLayout->SetMaxSize(TPointF{10000, 10000});
    fLayout->SetWordWrap(false);
    fLayout->SetHorizontalAlign(tlaLeading);
    fLayout->SetVerticalAlign(tlaLeading);
    if (Font) fLayout->SetFont(*Font);
    fLayout->SetColor(TextColor());
  }
  return fLayout.get();
}
