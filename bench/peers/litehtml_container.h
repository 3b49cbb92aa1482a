// A litehtml host for the side-by-side benchmarks: fonts and text go through the
// same Qt text layout that Lumenweave's Qt platform uses (same family strings,
// pixel sizes and styles, QTextLayout natural width), so both engines measure
// the same words the same way. The widths measured in a font are kept for every
// later document of the process in that font, as Lumenweave's width cache keeps
// them, so neither engine shapes a word twice; drawing goes to a QPainter.
// Images are not loaded (the benchmark pages have none).
#pragma once

#include <litehtml/litehtml.h>

#include <QPainter>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/qt/qt_text_layout.h"

class TQtLitehtmlContainer : public litehtml::document_container {
 public:
  // Width and height of the viewport reported to media queries and layout.
  TQtLitehtmlContainer(int Width, int Height) : fWidth(Width), fHeight(Height) {}
  virtual ~TQtLitehtmlContainer();

  // Makes Painter the target of the next document::draw and returns the hdc to
  // pass to it. set_clip receives no hdc, hence the painter kept here.
  litehtml::uint_ptr BeginPaint(QPainter& Painter) {
    fPainter = &Painter;
    return reinterpret_cast<litehtml::uint_ptr>(&Painter);
  }
  // A font handle: one reusable layout, as the Qt platform keeps one per font,
  // and the widths measured in the font (shared by the handles of equal fonts).
  struct TFontEntry {
    TQtTextLayout Layout;
    std::unordered_map<std::string, int>* Widths = nullptr;
  };

  // Forgets the widths measured in every font (each handle keeps its table).
  static void DropWidths();

  // Calls of text_width since construction (a check that text was measured).
  long long MeasureCalls() const { return fMeasureCalls; }

  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                 litehtml::font_style italic, unsigned int decoration,
                                 litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr hFont) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  // The family Lumenweave documents start with.
  const litehtml::tchar_t* get_default_font_name() const override { return "Times-Roman"; }
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
  void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*,
                      litehtml::size& sz) override {
    sz.width = sz.height = 0;
  }
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                    const litehtml::position& draw_pos, bool root) override;
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                bool valid_x, bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(
      const litehtml::tchar_t*, const litehtml::string_map&,
      const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

 private:
  QPainter* fPainter = nullptr;
  int fClipDepth = 0;  // set_clip calls not yet undone by del_clip
  int fWidth;
  int fHeight;
  long long fMeasureCalls = 0;
};

// The master style sheet for litehtml: Lumenweave's default sheet (so both
// engines start from the same rules) plus what litehtml needs to show a page at
// all (the root elements as blocks, hidden head content).
const std::string& PeerMasterCss();
