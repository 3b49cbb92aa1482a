#include "graphics/html_font.h"

#include <cmath>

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

TGPHtmlFont::TGPHtmlFont(TSurface* ASurface)
    : FSurface(ASurface), fWords([this](const std::u16string& s) {
        return FSurface ? FSurface->TextWidth(s, this) : 0;
      }) {}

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
  fWords.Clear();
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
