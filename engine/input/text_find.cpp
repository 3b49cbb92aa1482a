#include "engine/input/text_find.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <string>
#include <vector>

#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "engine/input/text_blocks.h"
#include "utils/str_utils.h"

namespace {

// One run's text inside the searched string.
struct TSegment {
  TTextElement* Run;
  size_t Offset;  // where the run's prepared text starts in the string
  size_t Length;
};

// The document's visible text as one string: runs in document order, a line
// feed wherever a block or a "br" separates them.
struct TDocumentText {
  std::u16string Text;
  std::vector<TSegment> Segments;

  explicit TDocumentText(THtDocument& Doc) {
    TElement* block = nullptr;
    for (TElement* E = Doc.NextElement(); E; E = E->NextElement()) {
      if (E->fTag == u"br") {
        Text += u'\n';
        continue;
      }
      auto* T = dynamic_cast<TTextElement*>(E);
      if (!IsSelectableRun(T)) continue;
      TElement* b = BlockOf(T);
      if (!Segments.empty() && b != block) Text += u'\n';
      block = b;
      Segments.push_back({T, Text.size(), T->PreparedText().size()});
      Text += T->PreparedText();
    }
  }

  // The segment holding string position H, or null (a separator).
  const TSegment* At(size_t H) const {
    for (const TSegment& S : Segments)
      if (H >= S.Offset && H < S.Offset + S.Length) return &S;
    return nullptr;
  }
  // The string position of a run's 1-based character position; npos if the
  // run is not part of the text.
  size_t PositionOf(const TElement* Run, int32_t Pos) const {
    for (const TSegment& S : Segments)
      if (S.Run == Run) return S.Offset + static_cast<size_t>(std::max(Pos, 1) - 1);
    return std::u16string::npos;
  }
};

char16_t Fold(char16_t c) {
  if (c < 0x80) return AsciiLowerChar(c);
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (utf8 == static_cast<locale_t>(0)) return c;
  const wint_t l = towlower_l(static_cast<wint_t>(c), utf8);
  // Only foldings that stay one UTF-16 unit keep positions aligned.
  return l <= 0xFFFF ? static_cast<char16_t>(l) : c;
}

std::u16string Folded(std::u16string S) {
  for (char16_t& c : S) c = Fold(c);
  return S;
}

// Selects the characters [From, From + Length) of the document text; false
// when the range begins or ends on a separator.
bool SelectRange(THtDocument& Doc, const TDocumentText& D, size_t From, size_t Length) {
  const TSegment* first = D.At(From);
  const TSegment* last = D.At(From + Length - 1);
  if (!first || !last) return false;
  TDocSelection& S = Doc.Selection;
  S.StartElement = first->Run;
  S.StartPos = static_cast<int32_t>(From - first->Offset) + 1;
  S.EndElement = last->Run;
  S.EndPos = static_cast<int32_t>(From + Length - last->Offset) + 1;
  Doc.NeedRepaint = true;
  return true;
}

}  // namespace

bool FindText(THtDocument& Doc, const std::u16string& Text, bool Forward, bool CaseSensitive) {
  if (Text.empty()) return false;
  const TDocumentText D(Doc);
  const std::u16string hay = CaseSensitive ? D.Text : Folded(D.Text);
  const std::u16string needle = CaseSensitive ? Text : Folded(Text);

  // Where the current selection lies; the search starts past it.
  size_t selStart = std::u16string::npos;
  const TDocSelection& S = Doc.Selection;
  if (!S.Empty()) {
    const bool inv = S.Inverted();
    selStart = D.PositionOf(inv ? S.EndElement : S.StartElement, inv ? S.EndPos : S.StartPos);
  }

  // Candidates in search order: past the selection's start (before it when
  // searching backwards), then wrapped round to the other end.
  std::vector<size_t> hits;
  for (size_t p = hay.find(needle); p != std::u16string::npos; p = hay.find(needle, p + 1))
    hits.push_back(p);
  if (hits.empty()) return false;
  if (!Forward) std::reverse(hits.begin(), hits.end());
  const bool none = selStart == std::u16string::npos;
  auto ahead = [&](size_t h) { return none || (Forward ? h > selStart : h < selStart); };
  std::vector<size_t> order;
  for (size_t h : hits)
    if (ahead(h)) order.push_back(h);
  for (size_t h : hits)
    if (!ahead(h)) order.push_back(h);
  for (size_t h : order)
    if (SelectRange(Doc, D, h, needle.size())) return true;
  return false;
}

bool SelectAllText(THtDocument& Doc) {
  const TDocumentText D(Doc);
  if (D.Segments.empty()) return false;
  const TSegment& first = D.Segments.front();
  const TSegment& last = D.Segments.back();
  return SelectRange(Doc, D, first.Offset, last.Offset + last.Length - first.Offset);
}
