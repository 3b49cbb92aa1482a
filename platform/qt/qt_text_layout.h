// Text layout on Qt: one QTextLayout line, no wrapping, laid out again only when
// the text, font or options change. Needs a QGuiApplication (fonts).
#pragma once

#include <QTextLayout>

#include "graphics/text_layout.h"

class QPainter;

class TQtTextLayout : public TTextLayout {
 public:
  TQtTextLayout() = default;

  // Draws the text with its left edge at TextRect().Left and its top at
  // TextRect().Top, in the layout's colour.
  void Render(QPainter* Painter, float Opacity);

 protected:
  void Measure(float& Width, float& Height) override;
  void Invalidate() override { fDirty = true; }

 private:
  void EnsureLayout();

  QTextLayout fLayout;
  TFont fSetFont;  // the font fLayout has, once fFontSet
  bool fFontSet = false;
  bool fDirty = true;
  float fLeft = 0;  // where alignment put the text inside the line
  float fWidth = 0;
  float fHeight = 0;
};
