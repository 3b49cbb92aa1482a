/*
 * Translates matrices, paths, bitmaps, brushes, pens and fonts into their Qt counterparts. The
 * functions build on one another: a gradient pen borrows the gradient branch of ToQBrush, a bitmap
 * brush takes its pixels from BitmapToQImage, and a path converts its intersection operands by
 * recursion. Results are returned by value, and the one state kept between calls is the font cache
 * in ToQFont, guarded by a mutex.
 */
#include "platform/qt/qt_convert.h"

#include <QImage>
#include <QLinearGradient>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "graphics/bitmap.h"
#include "platform/qt/qt_bitmap.h"
#include "platform/qt/qt_font_lookup.h"

QTransform ToQTransform(const TMatrix& M) {
  return QTransform(M.m11, M.m12, M.m13, M.m21, M.m22, M.m23, M.m31, M.m32, M.m33);
}

TMatrix FromQTransform(const QTransform& T) {
  TMatrix M;
  M.m11 = float(T.m11());
  M.m12 = float(T.m12());
  M.m13 = float(T.m13());
  M.m21 = float(T.m21());
  M.m22 = float(T.m22());
  M.m23 = float(T.m23());
  M.m31 = float(T.m31());
  M.m32 = float(T.m32());
  M.m33 = float(T.m33());
  return M;
}

QPainterPath ToQPainterPath(const TPathData& Path) {
  QPainterPath Q;
  Q.setFillRule(Path.FillMode() == fmWinding ? Qt::WindingFill : Qt::OddEvenFill);
  const auto& pts = Path.Points();
  for (size_t i = 0; i < pts.size(); ++i) {
    const TPathPoint& p = pts[i];
    switch (p.Kind) {
      case ppMoveTo:
        Q.moveTo(ToQPointF(p.Point));
        break;
      case ppLineTo:
        Q.lineTo(ToQPointF(p.Point));
        break;
      case ppCurveTo:
        // A curve takes three consecutive entries. With one starting at index 1, entries 1 to 3
        // are used and the loop goes on at 4. An incomplete triple at the end of the list is
        // skipped rather than read past it.
        if (i + 2 < pts.size()) {
          Q.cubicTo(ToQPointF(p.Point), ToQPointF(pts[i + 1].Point), ToQPointF(pts[i + 2].Point));
          i += 2;
        }
        break;
      case ppClose:
        Q.closeSubpath();
        break;
    }
  }
  // Operands may carry intersections of their own, which the recursive call resolves first. An
  // empty operand empties the result.
  for (const TPathData& I : Path.Intersections()) Q = Q.intersected(ToQPainterPath(I));
  return Q;
}

QImage BitmapToQImage(TBitmap& Bitmap) {
  if (auto* Q = dynamic_cast<TQtBitmap*>(&Bitmap)) {
    QImage I = Q->QtImage();
    // Changes this copy alone; the bitmap keeps its scale. At ratio 1 an image pixel is one unit.
    if (I.devicePixelRatio() != 1.0) I.setDevicePixelRatio(1.0);
    return I;
  }
  TBitmapData D;
  if (!Bitmap.Map(maRead, D)) return QImage();
  // This image merely wraps the mapped memory, so a deep copy must be made before Unmap.
  QImage I(D.Data, D.Width, D.Height, D.Pitch, QImage::Format_ARGB32_Premultiplied);
  QImage Copy = I.copy();
  Bitmap.Unmap(D);
  return Copy;
}

QBrush ToQBrush(const TBrush& Brush, const QRectF& Bounds) {
  switch (Brush.Kind) {
    case bkNone:
      return QBrush(Qt::NoBrush);
    case bkGradient: {
      const TGradient& G = Brush.Gradient;
      QLinearGradient L(ToQPointF(G.StartPosition), ToQPointF(G.StopPosition));
      std::vector<TGradientPoint> pts = G.Points;
      // Sorts a copy, leaving the brush as given; points with equal offsets keep their order.
      std::stable_sort(
          pts.begin(), pts.end(),
          [](const TGradientPoint& a, const TGradientPoint& b) { return a.Offset < b.Offset; });
      QGradientStops stops;
      for (const TGradientPoint& p : pts)
        stops.append(QGradientStop(std::clamp(double(p.Offset), 0.0, 1.0), ToQColor(p.Color)));
      // Qt falls back to a black-to-white gradient when there are no stops, so the plain colour is
      // supplied as one.
      if (stops.isEmpty()) stops.append(QGradientStop(0, ToQColor(Brush.Color)));
      L.setStops(stops);
      return QBrush(L);
    }
    case bkBitmap: {
      if (!Brush.Bitmap || Brush.Bitmap->IsEmpty()) return QBrush(Qt::NoBrush);
      QBrush B(BitmapToQImage(*Brush.Bitmap));
      // A texture starts at the origin by default; for bounds starting at (30, 20) the first tile
      // is moved there.
      B.setTransform(QTransform::fromTranslate(Bounds.left(), Bounds.top()));
      return B;
    }
    default:
      return QBrush(ToQColor(Brush.Color));
  }
}

QPen ToQPen(const TStrokeBrush& Pen) {
  if (!(Pen.Thickness > 0)) return QPen(Qt::NoPen);
  QBrush B;
  if (Pen.Kind == bkGradient) {
    TBrush G;
    G.Kind = bkGradient;
    G.Color = Pen.Color;
    G.Gradient = Pen.Gradient;
    // Empty bounds will do, as the gradient branch does not read them. Stroke kinds other than
    // gradient take the plain colour.
    B = ToQBrush(G, QRectF());
  } else {
    B = QBrush(ToQColor(Pen.Color));
  }
  QPen P(B, Pen.Thickness);
  switch (Pen.Dash) {
    case sdDash:
      P.setStyle(Qt::DashLine);
      break;
    case sdDot:
      P.setStyle(Qt::DotLine);
      break;
    case sdDashDot:
      P.setStyle(Qt::DashDotLine);
      break;
    case sdDashDotDot:
      P.setStyle(Qt::DashDotDotLine);
      break;
    default:
      P.setStyle(Qt::SolidLine);
      break;
  }
  P.setJoinStyle(Pen.Join == sjRound   ? Qt::RoundJoin
                 : Pen.Join == sjBevel ? Qt::BevelJoin
                                       : Qt::MiterJoin);
  // Set explicitly because QPen defaults to square caps, which would extend lines past their end
  // points.
  P.setCapStyle(Pen.Cap == scRound ? Qt::RoundCap : Qt::FlatCap);
  return P;
}

namespace {

QFont MakeQFont(const TFont& Font) {
  QFont F(ToQString(Font.Family));
  // The first family of the list that is installed, the others behind it for
  // characters it lacks.
  const QStringList Faces = ResolveFontFamilies(Font.Family);
  if (!Faces.isEmpty()) F.setFamilies(Faces);
  // Qt needs a positive pixel size, so 0.3, which rounds to 0, becomes 1.
  F.setPixelSize(std::max(1, RoundToInt(Font.Size)));
  F.setBold(Font.Style.Contains(fsBold));
  F.setItalic(Font.Style.Contains(fsItalic));
  F.setUnderline(Font.Style.Contains(fsUnderline));
  F.setStrikeOut(Font.Style.Contains(fsStrikeOut));
  return F;
}

}  // namespace

QFont ToQFont(const TFont& Font) {
  // Every text measurement asks for its font; resolving the family list
  // through the font system each time cost a sixth of a page's layout. The
  // fonts of a process are few: they are made once (QFont copies share).
  struct TKey {
    std::u16string Family;
    // The rounded size, so 12.2 and 12.4 share one entry. The key has to cover whatever MakeQFont
    // reads from the font, or different fonts would share a result.
    int32_t Pixels;
    uint8_t Style;
    bool operator==(const TKey&) const = default;
  };
  struct THash {
    size_t operator()(const TKey& K) const {
      return std::hash<std::u16string>()(K.Family) ^ (size_t(K.Pixels) << 8) ^ K.Style;
    }
  };
  static std::mutex Lock;
  static std::unordered_map<TKey, QFont, THash> Fonts;
  TKey Key{Font.Family, std::max(1, RoundToInt(Font.Size)), Font.Style.Bits};
  // Held while a missing font is made, so two threads do not build the same entry at once.
  std::lock_guard<std::mutex> Guard(Lock);
  if (auto It = Fonts.find(Key); It != Fonts.end()) return It->second;
  // A page may ask for any number of sizes; the cache stays bounded.
  if (Fonts.size() >= 1024) Fonts.clear();
  // MakeQFont reads Font, not the moved Key. The result is copied out before the lock is released,
  // so a later clear() cannot affect it.
  return Fonts.emplace(std::move(Key), MakeQFont(Font)).first->second;
}
