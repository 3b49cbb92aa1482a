// Conversions between the drawing vocabulary of graphics/ and Qt's types.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <string>

#include "graphics/brush.h"
#include "graphics/font_style.h"
#include "graphics/geometry.h"
#include "graphics/matrix.h"
#include "graphics/path_data.h"

class TBitmap;

inline QColor ToQColor(uint32_t c) {
  return QColor::fromRgba(c);  // QRgb is ARGB with alpha in the top byte, as ours
}
inline QString ToQString(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::u16string FromQString(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), s.size());
}
inline QRectF ToQRectF(const TRectF& R) {
  return QRectF(QPointF(R.Left, R.Top), QPointF(R.Right, R.Bottom));
}
inline QPointF ToQPointF(const TPointF& P) {
  return QPointF(P.X, P.Y);
}

// Both use the row-vector convention, so the cells map one to one.
QTransform ToQTransform(const TMatrix& M);
TMatrix FromQTransform(const QTransform& T);

// The figures with their fill rule, intersected with every intersection operand.
QPainterPath ToQPainterPath(const TPathData& Path);

// A bitmap's pixels as a QImage (shared with a Qt bitmap, copied from any other).
QImage BitmapToQImage(TBitmap& Bitmap);

// Bounds is the area being filled: bitmap brushes tile from its top-left corner.
QBrush ToQBrush(const TBrush& Brush, const QRectF& Bounds);
// A pen with Qt::NoPen style when the thickness is not positive.
QPen ToQPen(const TStrokeBrush& Pen);

// Family as written (the font system resolves aliases such as "Arial"), pixel size
// rounded to whole pixels (at least 1), and the style.
QFont ToQFont(const TFont& Font);
