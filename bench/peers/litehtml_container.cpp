/*
 * Supplies litehtml with fonts, text widths and drawing, all through Qt. Layout starts with
 * create_font, which makes a handle, and text_width, which answers from a width table shared by
 * equal fonts and shapes a string only on a miss. Drawing calls turn the hdc back into the
 * QPainter it was made from and paint boxes, borders, markers and text in page pixels. Clipping
 * has no hdc, so it works on the painter stored by BeginPaint, which must come before each draw.
 */
#include "bench/peers/litehtml_container.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <map>
#include <tuple>

#include "css/default_sheet.h"
#include "platform/qt/qt_convert.h"
#include "utils/str_utils.h"

namespace {

QColor ToColor(const litehtml::web_color& C) {
  return QColor(C.red, C.green, C.blue, C.alpha);
}

QRectF ToRect(const litehtml::position& P) {
  return QRectF(P.x, P.y, P.width, P.height);
}

// The family as Lumenweave picks it from a font-family value: "monospace" is
// Courier New, otherwise the first name of the list, unquoted.
std::u16string PickFamily(const char* FaceName) {
  // A null or empty list ends as "Times-Roman". With no comma, find gives npos and substr keeps
  // the whole string; for example, " 'Courier', serif" is cut to " 'Courier'" and then trimmed to
  // Courier.
  std::string s = FaceName ? FaceName : "";
  s = s.substr(0, s.find(','));
  const auto first = s.find_first_not_of(" \t\"'");
  const auto last = s.find_last_not_of(" \t\"'");
  s = first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
  if (s == "monospace") s = "Courier New";
  if (s.empty()) s = "Times-Roman";
  return Utf8ToUtf16(s);
}

// The handle is the address of a TFontEntry made by create_font, so it must not be used after
// delete_font.
TQtLitehtmlContainer::TFontEntry& FontOf(litehtml::uint_ptr hFont) {
  return *reinterpret_cast<TQtLitehtmlContainer::TFontEntry*>(hFont);
}

// Widths of the process by family, size and style; never freed, like the
// fonts' own in Lumenweave.
std::map<std::tuple<std::u16string, float, uint8_t>, std::unordered_map<std::string, int>>&
SharedWidths() {
  // Map nodes keep their address when other fonts are added, so the table pointers held by the
  // font handles stay valid.
  static auto* Shared = new std::map<std::tuple<std::u16string, float, uint8_t>,
                                     std::unordered_map<std::string, int>>();
  return *Shared;
}

}  // namespace

TQtLitehtmlContainer::~TQtLitehtmlContainer() = default;

void TQtLitehtmlContainer::DropWidths() {
  // Clears the inner tables but keeps the map entries, because live font handles still point at
  // them.
  for (auto& [Font, Widths] : SharedWidths()) Widths.clear();
}

litehtml::uint_ptr TQtLitehtmlContainer::create_font(const litehtml::tchar_t* faceName, int size,
                                                     int weight, litehtml::font_style italic,
                                                     unsigned int decoration,
                                                     litehtml::font_metrics* fm) {
  TFont Font;
  Font.Family = PickFamily(faceName);
  Font.Size = static_cast<float>(size);
  // Weights from 600 up select the bold face: 700 is bold, 500 is regular.
  if (weight >= 600) Font.Style.Include(fsBold);
  if (italic == litehtml::fontStyleItalic) Font.Style.Include(fsItalic);
  if (decoration & litehtml::font_decoration_underline) Font.Style.Include(fsUnderline);
  if (decoration & litehtml::font_decoration_linethrough) Font.Style.Include(fsStrikeOut);
  auto* Entry = new TFontEntry();
  Entry->Layout.SetFont(Font);
  // Creates an empty table for the first font with this family, size and style; later equal fonts
  // get the same one. The entry only borrows it.
  Entry->Widths = &SharedWidths()[{Font.Family, Font.Size, Font.Style.Bits}];
  if (fm) {
    const QFontMetricsF M(ToQFont(Font));
    fm->ascent = qRound(M.ascent());
    fm->descent = qRound(M.descent());
    fm->height = qRound(M.height());
    fm->x_height = qRound(M.xHeight());
    // Decorated fonts ask for spaces to be drawn too, so that an underline or strike runs on
    // between words.
    fm->draw_spaces = Font.Style.Contains(fsUnderline) || Font.Style.Contains(fsStrikeOut);
  }
  return reinterpret_cast<litehtml::uint_ptr>(Entry);
}

void TQtLitehtmlContainer::delete_font(litehtml::uint_ptr hFont) {
  // Frees the layout only; the widths stay in the shared table for the next equal font.
  delete &FontOf(hFont);
}

int TQtLitehtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
  // Counts cache hits as well as misses, so a warm run still shows a nonzero count.
  ++fMeasureCalls;
  TFontEntry& F = FontOf(hFont);
  // One lookup serves both cases: a new string gets a placeholder 0, replaced below by the rounded
  // width, and a known one is returned without touching the layout.
  auto [it, added] = F.Widths->try_emplace(text, 0);
  if (added) {
    F.Layout.SetText(Utf8ToUtf16(text));
    it->second = qRound(F.Layout.TextWidth());
  }
  return it->second;
}

void TQtLitehtmlContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                                     litehtml::uint_ptr hFont, litehtml::web_color color,
                                     const litehtml::position& pos) {
  auto* P = reinterpret_cast<QPainter*>(hdc);
  TQtTextLayout& L = FontOf(hFont).Layout;
  // The layout is shared with text_width and may hold another string, so the text is set again for
  // each draw.
  L.SetText(Utf8ToUtf16(text));
  // Packs the colour as 0xAARRGGBB, so opaque red becomes 0xFFFF0000. The casts keep the shift by
  // 24 out of the sign bit of int.
  L.SetColor(static_cast<uint32_t>(color.alpha) << 24 | static_cast<uint32_t>(color.red) << 16 |
             static_cast<uint32_t>(color.green) << 8 | color.blue);
  L.SetTopLeft(TPointF{static_cast<float>(pos.x), static_cast<float>(pos.y)});
  L.Render(P, 1.0f);
}

void TQtLitehtmlContainer::draw_list_marker(litehtml::uint_ptr hdc,
                                            const litehtml::list_marker& marker) {
  auto* P = reinterpret_cast<QPainter*>(hdc);
  const QRectF R = ToRect(marker.pos);
  switch (marker.marker_type) {
    case litehtml::list_style_type_none:
      break;
    case litehtml::list_style_type_circle:
      // Pen and brush persist on the painter between calls, so both outlined and filled markers
      // set the two of them.
      P->setPen(ToColor(marker.color));
      P->setBrush(Qt::NoBrush);
      P->drawEllipse(R);
      break;
    case litehtml::list_style_type_square:
      P->fillRect(R, ToColor(marker.color));
      break;
    default:  // disc, and numbered markers drawn as a disc (their text is not needed here)
      P->setPen(Qt::NoPen);
      P->setBrush(ToColor(marker.color));
      P->drawEllipse(R);
      break;
  }
}

void TQtLitehtmlContainer::draw_background(litehtml::uint_ptr hdc,
                                           const litehtml::background_paint& bg) {
  if (bg.color.alpha == 0) return;
  auto* P = reinterpret_cast<QPainter*>(hdc);
  const litehtml::border_radiuses& r = bg.border_radius;
  if (r.top_left_x || r.top_right_x || r.bottom_left_x || r.bottom_right_x) {
    QPainterPath Path;
    Path.addRoundedRect(ToRect(bg.border_box), r.top_left_x, r.top_left_y);
    P->save();
    // Intersecting keeps any clip already set by set_clip in force; the save and restore confine
    // the change to this fill.
    P->setClipRect(ToRect(bg.clip_box), Qt::IntersectClip);
    P->fillPath(Path, ToColor(bg.color));
    P->restore();
  } else {
    P->fillRect(ToRect(bg.clip_box), ToColor(bg.color));
  }
}

void TQtLitehtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b,
                                        const litehtml::position& draw_pos, bool root) {
  auto* P = reinterpret_cast<QPainter*>(hdc);
  auto Side = [&](const litehtml::border& B, const QRectF& R) {
    if (B.width <= 0 || B.style == litehtml::border_style_none ||
        B.style == litehtml::border_style_hidden || B.color.alpha == 0)
      return;
    P->fillRect(R, ToColor(B.color));
  };
  const int x = draw_pos.x, y = draw_pos.y, w = draw_pos.width, h = draw_pos.height;
  // Each side is a filled strip inside the border box: with y 100, h 20 and a bottom width of 1,
  // the strip starts at 119. Left and right come last and so cover the corners.
  Side(b.top, QRectF(x, y, w, b.top.width));
  Side(b.bottom, QRectF(x, y + h - b.bottom.width, w, b.bottom.width));
  Side(b.left, QRectF(x, y, b.left.width, h));
  Side(b.right, QRectF(x + w - b.right.width, y, b.right.width, h));
}

void TQtLitehtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  // Only ASCII letters change. The bytes of multi-byte UTF-8 characters lie outside both ranges
  // and pass through intact.
  if (tt == litehtml::text_transform_uppercase)
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  else if (tt == litehtml::text_transform_lowercase)
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
}

void TQtLitehtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&,
                                    bool valid_x, bool valid_y) {
  if (!fPainter) return;
  fPainter->save();
  ++fClipDepth;
  QRectF R = ToRect(pos);
  // An axis that is not valid is left practically unclipped by stretching it a million pixels both
  // ways.
  if (!valid_x) R.setLeft(-1e6), R.setRight(1e6);
  if (!valid_y) R.setTop(-1e6), R.setBottom(1e6);
  fPainter->setClipRect(R, Qt::IntersectClip);
}

void TQtLitehtmlContainer::del_clip() {
  // The depth check stops an unmatched call from undoing a save that set_clip did not make.
  if (!fPainter || fClipDepth == 0) return;
  --fClipDepth;
  fPainter->restore();
}

void TQtLitehtmlContainer::get_client_rect(litehtml::position& client) const {
  client = litehtml::position(0, 0, fWidth, fHeight);
}

void TQtLitehtmlContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = media.device_width = fWidth;
  media.height = media.device_height = fHeight;
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  media.resolution = 96;
}

void TQtLitehtmlContainer::get_language(litehtml::tstring& language,
                                        litehtml::tstring& culture) const {
  language = "en";
  culture.clear();
}

const std::string& PeerMasterCss() {
  // Built on the first call and kept, so the reference stays valid. The added rules follow the
  // default sheet and therefore win over its rules of equal specificity.
  static const std::string css = Utf16ToUtf8(DefaultStyleSheetText()) +
                                 "\nhtml, body { display: block }\n"
                                 "head, title, script, style, meta, link { display: none }\n"
                                 "br { display: block }\n";
  return css;
}
