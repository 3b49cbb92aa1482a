#include "platform/qt/qt_text_layout.h"

#include <QPainter>
#include <QTextLine>
#include <QTextOption>

#include "platform/qt/qt_convert.h"

void TQtTextLayout::EnsureLayout() {
  if (!fDirty) return;
  fDirty = false;
  fLayout.clearLayout();
  fLayout.setText(ToQString(Text()));
  // Setting a font drops what the layout resolved for the last one: a new
  // text in the same font (the next word to measure) keeps it.
  if (!fFontSet || !(fSetFont == Font())) {
    fLayout.setFont(ToQFont(Font()));
    fSetFont = Font();
    fFontSet = true;
  }
  QTextOption Opt;
  Opt.setWrapMode(QTextOption::NoWrap);
  // Leading alignment keeps the text at the left of its box in both directions.
  Opt.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  Opt.setTextDirection(RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  // Trailing blanks count in the width: line breaking measures words with them.
  Opt.setFlags(QTextOption::IncludeTrailingSpaces);
  fLayout.setTextOption(Opt);
  fLayout.setCacheEnabled(true);
  fLayout.beginLayout();
  QTextLine Line = fLayout.createLine();
  if (Line.isValid()) {
    Line.setLineWidth(1e6);
    Line.setPosition(QPointF(0, 0));
  }
  fLayout.endLayout();
  if (Line.isValid()) {
    fLeft = float(Line.naturalTextRect().left());
    fWidth = float(Line.naturalTextWidth());
    fHeight = float(Line.height());
  } else {
    fLeft = fWidth = fHeight = 0;
  }
}

void TQtTextLayout::Measure(float& Width, float& Height) {
  EnsureLayout();
  Width = fWidth;
  Height = fHeight;
}

void TQtTextLayout::Render(QPainter* Painter, float Opacity) {
  if (!Painter) return;
  const TRectF R = TextRect();  // lays out when needed
  Painter->save();
  Painter->setPen(ToQColor(Color()));
  Painter->setOpacity(Painter->opacity() * Opacity);
  fLayout.draw(Painter, QPointF(R.Left - fLeft, R.Top));
  Painter->restore();
}
