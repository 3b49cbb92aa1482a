// lumenweave style FILE.html: the computed style of every element, in document
// order, as text. Format (a test fixture: change it deliberately and bump the
// version):
//
//   # lumenweave-style v1
//   body
//       display=block position=static float=none clear=none width=auto height=auto
//       margin=0 padding=0 border-width=0 border-style=none border-color=none
//       color=#000000 background=#ffffff background-image=none z-index=0 opacity=1
//       font-family="Times-Roman" font-size=16 font-weight=normal font-style=normal ...
//     p#main.note
//       ...
//       #text "the first 30 characters"
//
// Elements are indented two blanks per depth and named like the layout dump
// (tag, #id, .class per class); their values follow on four lines four blanks
// deeper. Four-side values print once when the sides agree, else as
// top,right,bottom,left. Margins, paddings, border widths and font sizes are in
// whole pixels (auto and percentages as written); width, height and line height
// as written. Colours are #rrggbb, rgba(r,g,b,a) when not opaque, none for no
// colour. Text runs (which use their parent's style) print their first 30
// characters; blank runs and comments are left out. Generated content prints as
// tag::before / tag::after with its text, beside its element.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/dom/break_element.h"
#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "engine/layout/break_layout.h"
#include "tools/tool_args.h"
#include "tools/tool_command.h"
#include "tools/tool_dump.h"
#include "tools/tool_io.h"
#include "tools/tool_resources.h"
#include "tools/tool_session.h"
#include "utils/str_utils.h"

namespace {

std::u16string A(const char* Text) {
  return U16(Text);
}

const char* PositionName(TElementPosition p) {
  static const char* const names[] = {"static", "relative", "absolute",
                                      "fixed",  "inherit",  "running"};
  return p <= epRunning ? names[p] : "?";
}

const char* FloatName(TFloat f) {
  static const char* const names[] = {"none", "left", "right", "inherit"};
  return f <= fInherit ? names[f] : "?";
}

const char* ClearName(TClearSides c) {
  const bool left = c.Contains(csLeft), right = c.Contains(csRight);
  return left && right ? "both" : left ? "left" : right ? "right" : "none";
}

const char* LineStyleName(TLineStyle s) {
  static const char* const names[] = {"none",   "hidden", "solid", "dotted", "dashed",
                                      "double", "groove", "ridge", "inset",  "outset"};
  return s <= lsOutset ? names[s] : "?";
}

const char* WhiteSpaceName(TWhiteSpace w) {
  static const char* const names[] = {"normal", "nowrap", "pre", "pre-line", "pre-wrap", "inherit"};
  return w <= wsInherit ? names[w] : "?";
}

const char* AlignName(THAlign a) {
  static const char* const names[] = {"inherit", "left", "right", "center", "justify"};
  return a <= thJustify ? names[a] : "?";
}

const char* UnitName(TMeasureUnit u) {
  static const char* const names[] = {"px", "%",  "in", "mm", "pt",  "cm", "em",
                                      "ex", "pc", "ms", "s",  "rem", "vw", "vh"};
  return u <= muVH ? names[u] : "?";
}

std::u16string Hex2(uint32_t v) {
  static const char16_t digits[] = u"0123456789abcdef";
  return std::u16string{digits[(v >> 4) & 15], digits[v & 15]};
}

std::u16string ColorText(uint32_t c) {
  if (c == NoColor) return u"none";
  const uint32_t a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  if (a == 255) return u"#" + Hex2(r) + Hex2(g) + Hex2(b);
  // Alpha as a fraction with at most three decimals.
  const double alpha = RoundToInt(a / 255.0 * 1000) / 1000.0;
  return u"rgba(" + IntToStr(r) + u"," + IntToStr(g) + u"," + IntToStr(b) + u"," +
         FloatToStr(alpha) + u")";
}

// A length as written: auto, inherit or the number with its unit.
std::u16string Specified(const TMeasure& m) {
  if (m.Auto()) return u"auto";
  if (m.Inherit()) return u"inherit";
  return FloatToStr(m.fValue) + A(UnitName(m.fMUnit));
}

// Whole pixels, except auto and percentages (their base comes with layout).
std::u16string Pixels(TMeasure m) {
  if (m.Auto() || m.fMUnit == muPercent || m.Inherit()) return Specified(m);
  return IntToStr(m.GetPixels());
}

// One value when the four sides agree, else top,right,bottom,left.
std::u16string Sides(const std::u16string (&v)[4]) {
  if (v[0] == v[1] && v[0] == v[2] && v[0] == v[3]) return v[0];
  return v[0] + u"," + v[1] + u"," + v[2] + u"," + v[3];
}

class TStyleDump {
 public:
  std::u16string Out = u"# lumenweave-style v1\n";

  void Element(TElement& E, int32_t Depth) {
    if (E.fTag == u"!" || (E.fTag.empty() && E.TagType == htCData)) return;  // comments
    const std::u16string indent(static_cast<size_t>(Depth) * 2, u' ');
    if (E.fTag.empty()) {
      if (!Trim(E.fContent).empty()) Out += indent + u"#text " + Excerpt(E.fContent) + u"\n";
      return;
    }
    if (TBreakElement* Br = PlainBreakOf(&E)) {
      const TLentBreak Lent(*Br);
      Generated(E, &Lent.Run(), u"::before", indent);
    } else {
      Generated(E, E.Rare().Before.get(), u"::before", indent);
    }
    Out += indent + ElementName(E) + u"\n";
    if (E.fStyle) Values(*E.fStyle, indent + u"    ");
    for (int32_t i = 0; i < E.GetCount(); ++i) Element(*E.E(i), Depth + 1);
    Generated(E, E.Rare().After.get(), u"::after", indent);
  }

 private:
  void Generated(TElement& Owner, TElement* G, const std::u16string& Kind,
                 const std::u16string& Indent) {
    if (!G || G->fContent.empty()) return;
    Out += Indent + Owner.fTag + Kind + u" " + Excerpt(G->fContent) + u"\n";
    if (G->fStyle) Values(*G->fStyle, Indent + u"    ");
  }

  void Values(TElementStyle& s, const std::u16string& Indent) {
    Out += Indent + u"display=" + A(DisplayName(s.fDisplay)) + u" position=" +
           A(PositionName(s.fPosition)) + u" float=" + A(FloatName(s.Float)) + u" clear=" +
           A(ClearName(s.Clear)) + u" width=" + Specified(s.Width) + u" height=" +
           Specified(s.Height) + u"\n";

    std::u16string margin[4], padding[4], width[4], style[4], color[4];
    for (int i = 0; i < 4; ++i) {
      margin[i] = Pixels(s.Margin[i]);
      padding[i] = Pixels(s.Padding[i]);
      width[i] = IntToStr(s.Border[i].W());
      style[i] = A(LineStyleName(s.Border[i].Style));
      color[i] = ColorText(s.Border[i].Color);
    }
    Out += Indent + u"margin=" + Sides(margin) + u" padding=" + Sides(padding) + u" border-width=" +
           Sides(width) + u" border-style=" + Sides(style) + u" border-color=" + Sides(color) +
           u"\n";

    std::u16string image = u"none";
    if (!s.Background.Image.empty())
      image = u"url(" + Quoted(s.Background.Image) + u")";
    else if (!s.Background.Gradient.Colors.empty())
      image = u"linear-gradient";
    Out += Indent + u"color=" + ColorText(s.fTextColor) + u" background=" +
           ColorText(s.Background.Color) + u" background-image=" + image + u" z-index=" +
           IntToStr(s.ZIndex) + u" opacity=" + FloatToStr(s.fOpacity) + u"\n";

    const bool normalLine =
        !s.LineHeight.Auto() && !s.LineHeight.Inherit() && s.LineHeight.fValue == 0;
    Out += Indent + u"font-family=" + Quoted(s.FontName) + u" font-size=" + Pixels(s.FontSize) +
           u" font-weight=" + (s.TextStyle.Contains(fsBold) ? u"bold" : u"normal") +
           u" font-style=" + (s.TextStyle.Contains(fsItalic) ? u"italic" : u"normal") +
           u" line-height=" + (normalLine ? std::u16string(u"normal") : Specified(s.LineHeight)) +
           u" text-align=" + A(AlignName(s.GetAlign())) + u" white-space=" +
           A(WhiteSpaceName(s.WhiteSpace)) + u"\n";
  }
};

int RunStyle(const TToolCommand& Self, const std::vector<std::string>& Args) {
  TToolArgs args;
  if (int status = ReadToolArgs(Self, Args, {"--allow-any-file"}, {}, args)) return status;
  const std::string& file = args.File;
  const bool allowAnyFile = args.Has("--allow-any-file");

  std::u16string html;
  std::string error;
  if (!ReadInputText(file, html, error)) return ToolFailure(error);

  // Set up as the panel sets up its documents: black text on white, linked
  // sheets through the host.
  const TToolResources resources(file, allowAnyFile);
  THtDocument doc;
  doc.SetStandards(args.Has(StandardsFlag));
  LoadToolDocument(doc, resources, std::move(html), u"");

  TStyleDump dump;
  dump.Element(doc, 0);
  if (!WriteOutputText(dump.Out)) return ToolOutputFailure();
  return ToolExitOk;
}

}  // namespace

LW_TOOL_COMMAND(Style, "style", "FILE.html [--allow-any-file] [--standards]",
                "print the computed style of every element", RunStyle);
