// lumenweave layout FILE.html [--width W] [--height H] [--boxes]: the laid-out
// box tree as text. Format (a test fixture: change it deliberately, bump the
// version and update every expected file with it):
//
//   # lumenweave-layout v1 width=800
//   body block [0,0 800x600]
//     div#main.page block [8,0 784x40] relative
//       #text "the first 30 characters" [8,0 200x20] [8,20 120x20]
//
// One line per element in document order, indented two blanks per depth: the
// tag with #id and .class parts, the display, the border box in document
// coordinates as [x,y wxh], then the flags that hold (float-left, float-right,
// relative, absolute, fixed). Inline elements and text runs give one box per
// line fragment instead; blank runs without a fragment of some width are left
// out, and so are comments. Generated content prints as ::before / ::after
// with its text.
// --boxes adds margin=[...] and content=[...] to block-level lines. Text is
// measured with the Qt platform, so the numbers are what the panel shows.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/dom/break_element.h"
#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "engine/layout/break_layout.h"
#include "engine/layout/origin_cache.h"
#include "tools/tool_args.h"
#include "tools/tool_command.h"
#include "tools/tool_dump.h"
#include "tools/tool_io.h"
#include "tools/tool_resources.h"
#include "tools/tool_session.h"
#include "utils/str_utils.h"

namespace {

constexpr int32_t DefaultWidth = 800;
constexpr int32_t DefaultHeight = 600;

std::u16string A(const char* Text) {
  return U16(Text);
}

std::u16string Box(const TRect& R) {
  return u"[" + IntToStr(R.Left) + u"," + IntToStr(R.Top) + u" " + IntToStr(R.Width()) + u"x" +
         IntToStr(R.Height()) + u"]";
}

TRect Moved(const TRect& R, int32_t dx, int32_t dy) {
  return TRect{R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy};
}

bool IsBlank(const std::u16string& s) {
  for (char16_t c : s)
    if (c > u' ') return false;
  return true;
}

class TLayoutDump {
 public:
  explicit TLayoutDump(bool ABoxes) : fBoxes(ABoxes) {}

  std::u16string Out;

  void Element(TElement& E, int32_t Depth) {
    if (E.fTag == u"!" || (E.fTag.empty() && E.TagType == htCData)) return;  // comments
    const std::u16string indent(static_cast<size_t>(Depth) * 2, u' ');
    if (E.fTag.empty()) {
      Text(E, u"#text", indent);
      return;
    }
    TElementStyle* s = E.fStyle;
    const TDisplayStyle display = s ? s->fDisplay : dsInline;
    std::u16string line = indent + ElementName(E) + u" " + A(DisplayName(display));
    if (display == dsNone || !E.Visible()) {
      Out += line + u"\n";
      return;  // nothing inside is laid out
    }
    const int32_t x = E.GetRealLeft(), y = E.GetRealTop();
    if (display == dsInline && !E.SelfRects.empty()) {
      for (int32_t i = 0; i < static_cast<int32_t>(E.SelfRects.size()); ++i)
        line += u" " + Box(Moved(E.Rects(i), x, y));
    } else {
      // An inline-block's boxes are relative to its line start; Rects places
      // its border box in the line (alignment, floats, vertical alignment).
      int32_t dx = x, dy = y;
      if (display == dsInlineBlock) {
        const TRect r = E.Rects(0);
        dx += r.Left - E.BorderRect.Left;
        dy += r.Top - E.BorderRect.Top;
      }
      line += u" " + Box(Moved(E.BorderRect, dx, dy));
      if (fBoxes)
        line += u" margin=" + Box(Moved(E.OuterRect, dx, dy)) + u" content=" +
                Box(Moved(E.InnerRect, dx, dy));
    }
    if (s) {
      if (s->Float == fLeft) line += u" float-left";
      if (s->Float == fRight) line += u" float-right";
      if (s->fPosition == epRelative) line += u" relative";
      if (s->fPosition == epAbsolute) line += u" absolute";
      if (s->fPosition == epFixed) line += u" fixed";
    }
    Out += line + u"\n";
    const std::u16string inner = indent + u"  ";
    if (E.Rare().Before) {
      Text(*E.Rare().Before, u"::before", inner);
    } else if (TBreakElement* Br = PlainBreakOf(&E)) {
      const TLentBreak Lent(*Br);
      Text(Lent.Run(), u"::before", inner);
    }
    for (int32_t i = 0; i < E.GetCount(); ++i) Element(*E.E(i), Depth + 1);
    if (E.Rare().After) Text(*E.Rare().After, u"::after", inner);
  }

 private:
  bool fBoxes;

  // A text run: one box per line fragment, moved into document coordinates.
  void Text(TElement& E, const std::u16string& Kind, const std::u16string& Indent) {
    if (E.fContent.empty()) return;
    if (IsBlank(E.fContent)) {
      // Blank runs between blocks take no room; show them only where they do.
      bool placed = false;
      for (const TRect& r : E.SelfRects) placed = placed || r.Right > r.Left;
      if (!placed) return;
    }
    std::u16string line = Indent + Kind + u" " + Excerpt(E.fContent);
    const int32_t x = E.GetRealLeft(), y = E.GetRealTop();
    for (int32_t i = 0; i < static_cast<int32_t>(E.SelfRects.size()); ++i)
      line += u" " + Box(Moved(E.Rects(i), x, y));
    Out += line + u"\n";
  }
};

int RunLayout(const TToolCommand& Self, const std::vector<std::string>& Args) {
  TToolArgs args;
  if (int status =
          ReadToolArgs(Self, Args, {"--boxes", "--allow-any-file"}, {"--width", "--height"}, args))
    return status;
  int32_t width = DefaultWidth, height = DefaultHeight;
  if (int status = ReadPixelsOption(Self, args, "--width", width)) return status;
  if (int status = ReadPixelsOption(Self, args, "--height", height)) return status;
  const std::string& file = args.File;
  const bool boxes = args.Has("--boxes"), allowAnyFile = args.Has("--allow-any-file");

  std::u16string html;
  std::string error;
  if (!ReadInputText(file, html, error)) return ToolFailure(error);

  const TToolQtSession session;
  const TToolResources resources(file, allowAnyFile);
  THtDocument doc;
  doc.SetStandards(args.Has(StandardsFlag));
  LoadToolDocument(doc, resources, std::move(html), u"");
  doc.DrawRect = TRect{0, 0, width, height};
  doc.CalcSize(0);
  TLayoutDump dump(boxes);
  dump.Out = u"# lumenweave-layout v1 width=" + IntToStr(width) + u"\n";
  {
    // The dump only reads the boxes: each element's origin is worked out once.
    const TOriginScope origins;
    dump.Element(doc, 0);
  }
  if (!WriteOutputText(dump.Out)) return ToolOutputFailure();
  return ToolExitOk;
}

}  // namespace

LW_TOOL_COMMAND(Layout, "layout",
                "FILE.html [--width W (default 800)] [--height H (default 600)] [--boxes] "
                "[--allow-any-file] [--standards]",
                "print the laid-out box tree: each element's border box and line fragments",
                RunLayout);
