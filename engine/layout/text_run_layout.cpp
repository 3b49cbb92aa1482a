// Text runs: white-space preparation, breaking the prepared text into measured
// pieces on the lines of the container's flow, and position queries.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "engine/layout/flow.h"
#include "graphics/font_cache.h"
#include "graphics/html_font.h"
#include "graphics/surface.h"
#include "markup/string_parser.h"

namespace {

int32_t RoundPx(double v) {
  return RoundToInt(v);
}

bool IsBlankChar(char16_t c) {
  return c <= 32;
}

bool IsInlineDisplay(const TElement* E) {
  const TElementStyle* S = E->fStyle;
  return InlineLevel(S->fDisplay);
}

// Whether E continues the line of run T: an inline box, or a text run of the
// same element (a run's style is its element's, whatever that element's
// display).
bool InLine(const TElement* E, const TTextElement& T) {
  if (IsInlineDisplay(E) ||
      (dynamic_cast<const TTextElement*>(E) && E->GetParentElement() == T.GetParentElement()))
    return true;
  // Content deep inside an inline block or inline table (a cell's text) is
  // on the line as that box is. The run's own element and its container hold
  // the run, they do not stand beside it, so the search stops there.
  const TElement* Own = T.GetParentElement();
  if (E == Own) return false;
  for (const TElement* P = E->GetParentElement(); P && P != Own && P != T.Container;
       P = P->GetParentElement())
    if (P->fStyle && AtomicInline(P->fStyle->fDisplay)) return true;
  return false;
}

// The element laid out just before (Next false) or after a text run. A
// generated run is not among its element's children: it stands before the
// element's first content or after its last; inside a box of its own, the box's
// edge (the element itself, or nothing after it) is its neighbour.
TElement* FlowNeighbour(const TTextElement& T, bool Next) {
  TElement* Owner = T.GetParentElement();
  const bool IsBefore = Owner && Owner->Rare().Before.get() == &T;
  const bool IsAfter = Owner && Owner->Rare().After.get() == &T;
  if (!IsBefore && !IsAfter) return Next ? T.NextElement() : T.PreviousElement();
  const bool Inside = Owner->GeneratedInside();
  // What stands after the element as a whole.
  auto AfterOwner = [&]() -> TElement* {
    if (Inside) return nullptr;
    for (const TElement* e = Owner; e; e = e->GetParentElement())
      if (TElement* n = e->Next()) return n;
    return nullptr;
  };
  if (Next) {
    if (IsBefore && Owner->GetCount() > 0) return Owner->E(0);
    if (IsBefore && Owner->Rare().After) return Owner->Rare().After.get();
    return AfterOwner();
  }
  if (IsAfter && Owner->GetCount() > 0) return Owner->Last();
  if (IsAfter && Owner->Rare().Before) return Owner->Rare().Before.get();
  return Inside ? Owner : Owner->PreviousElement();
}

// Nothing but blanks and the boundaries of inline boxes lies between the run
// and the next block, line break or end of its container, so its trailing
// blanks end a line, however deep in inline boxes the run sits. First is the
// run's neighbour in the flow.
bool EndsBeforeBlock(const TTextElement& T, TElement* First) {
  // Boxes after the run may not know their container before their own layout.
  auto Inside = [&T](TElement* N) {
    for (TElement* P = N->GetParentElement(); P; P = P->GetParentElement())
      if (P == T.Container) return true;
    return false;
  };
  for (TElement* N = First; N; N = N->NextElement()) {
    if (!N->fStyle || !InLine(N, T) || !Inside(N)) return true;
    if (N->fTag == u"br") return true;
    if (AtomicInline(N->fStyle->fDisplay)) return false;
    // An inline box's generated text is content too.
    for (TElement* G : {N->Rare().Before.get(), N->Rare().After.get()})
      if (G && !G->Content().empty()) return false;
    if (auto* R = dynamic_cast<TTextElement*>(N)) {
      const TWhiteSpace ws = R->XStyle() ? R->XStyle()->WhiteSpace : wsNormal;
      if ((ws != wsNormal && ws != wsNowrap) ||
          !std::all_of(R->fContent.begin(), R->fContent.end(), IsBlankChar))
        return false;
    }
  }
  return true;
}

}  // namespace

void TTextElement::SetContent(const std::u16string& Value) {
  // Until the next layout the lines still index the text prepared from the
  // old content.
  if (fTextIsContent && Value != fContent) {
    fOwnText = fContent;
    fTextIsContent = false;
  }
  fContent = Value;
  TextPrepared = false;
  SavedWidth = 0;
  SavedCount = -1;
}

bool TTextElement::Visible() {
  return TElement::Visible() && !(Empty && NearBlock);
}

void TTextElement::ApplyFont() {
  TElementStyle* S = XStyle();
  THtDocument* Doc = GetDocument();
  if (!S || !Doc || !Doc->Surface || !Doc->Surface->FontCache) return;
  // GetPixels already carries the zoom and resolves em sizes against the parent.
  const int32_t Size = S->FontSize.GetPixels();
  if (!Font || Font->Family != S->FontLookupName() || RoundPx(Font->Height) != Size ||
      !(Font->Style == S->TextStyle)) {
    THtmlFont* F = Doc->Surface->FontCache->GetFont(S->FontLookupName(), Size, S->TextStyle);
    if (F != Font) {
      Font = F;
      SavedWidth = 0;
      SavedCount = -1;
    }
  }
  Font->SetColor(S->fTextColor, S->fOpacity);
}

void TTextElement::PrepareText() {
  const TElementStyle* S = XStyle();
  const TWhiteSpace ws = S ? S->WhiteSpace : wsNormal;
  // A restyle may change the mode under unchanged content.
  if (ws != fPreparedMode) {
    TextPrepared = false;
    SavedWidth = 0;
    SavedCount = -1;
    fPreparedMode = ws;
  }
  if (TextPrepared) return;
  const std::u16string& C = fContent;
  if (C.empty() || ws == wsPreWrap) {
    TakeContentAsText();  // looked at again next time
    return;
  }
  TextPrepared = true;
  if (std::none_of(C.begin(), C.end(), IsBlankChar)) {
    TakeContentAsText();
    return;
  }
  std::u16string T;
  T.reserve(C.size());
  const size_t n = C.size();
  size_t i = 0;
  while (i < n) {
    const char16_t c = C[i];
    if (!IsBlankChar(c)) {
      T += c;
      ++i;
      continue;
    }
    if (ws == wsNormal || ws == wsNowrap || ws == wsPreLine) {
      size_t j = i;
      bool Break = false;
      while (j < n && IsBlankChar(C[j])) {
        if (C[j] == u'\r' || C[j] == u'\n') Break = true;
        ++j;
      }
      // pre-line keeps a break wherever the run holds one, also after spaces.
      T += (ws == wsPreLine && Break) ? u'\n' : u' ';
      i = j;
    } else {  // wsPre, and a style still holding wsInherit
      if (c == u'\r') {
        T += u'\n';
        i += (i + 1 < n && C[i + 1] == u'\n') ? 2 : 1;
      } else if (c == u'\t') {
        // A tab stop every 8 columns, counted from the start of the run's line.
        const size_t LineStart = T.rfind(u'\n');
        const size_t Column =
            LineStart == std::u16string::npos ? T.size() : T.size() - LineStart - 1;
        T.append(8 - Column % 8, u' ');
        ++i;
      } else {
        T += c;
        ++i;
      }
    }
  }
  if (T == C) {
    TakeContentAsText();
  } else {
    fOwnText = std::move(T);
    fTextIsContent = false;
  }
  SavedCount = -1;
}

void TTextElement::TakeContentAsText() {
  fTextIsContent = true;
  fOwnText.clear();
}

thread_local TFlow* TTextElement::fFlow = nullptr;
thread_local TStringParser* TTextElement::fSP = nullptr;

namespace {
// The last piece measured, so that placing it does not measure it again.
thread_local struct {
  const char16_t* P = nullptr;
  size_t N = 0;
  float W = 0;
} LastMeasured;
}  // namespace

// The font keeps the widths of the words it has measured for every run of the
// document, so a piece of text costs a few look-ups, not a shaping pass.
float TTextElement::TextWidth(std::u16string_view s) {
  const float W = s.empty() || !Font ? 0 : Font->TextWidth(s);
  NoteMeasured(s, W);
  return W;
}

void TTextElement::NoteMeasured(std::u16string_view s, float W) {
  LastMeasured = {s.data(), s.size(), W};
  if (s.data() == PreparedText().data() && s.size() == PreparedText().size()) {
    SavedExact = W;
    SavedFrom = 0;
    SavedCount = static_cast<int32_t>(s.size());
  }
}

// The unrounded width of the Count characters from From (0-based) placed as
// Width pixels, or Width itself where the two do not round alike (blanks
// hanging past the line end, a placeholder).
float TTextElement::PieceWidth(int32_t From, int32_t Count, int32_t Width) {
  if (From < 0 || Count <= 0 || From + Count > static_cast<int32_t>(PreparedText().size()))
    return Width;
  const std::u16string_view Piece = std::u16string_view(PreparedText()).substr(From, Count);
  float W;
  if (LastMeasured.P == Piece.data() && LastMeasured.N == Piece.size())
    W = LastMeasured.W;
  else if (From == SavedFrom && Count == SavedCount)
    W = SavedExact;
  else if (Piece.size() <= 512) {
    W = TextWidth(Piece);
    SavedExact = W;
    SavedFrom = From;
    SavedCount = Count;
  } else
    return Width;  // a long piece fills its line: nothing follows it there
  return RoundPx(W) == Width ? W : static_cast<float>(Width);
}

// The first text on a line keeps its measured box; only when more text
// follows it there is its unrounded end worked out.
void TTextElement::SettleCarry(TFlow& F) {
  F.SubPending = nullptr;
  if (F.SubPendingLine < 0 || F.SubPendingLine >= static_cast<int32_t>(Lines.size())) return;
  const TTextLine& TL = Lines[F.SubPendingLine];
  F.SubX = TL.SubX + PieceWidth(TL.Start - 1, TL.Count, TL.Width) - static_cast<float>(TL.Width);
}

int32_t TTextElement::RoundWidth(std::u16string_view s) {
  return RoundPx(TextWidth(s));
}

int32_t TTextElement::CeilLineHeight() const {
  return RoundToInt(std::ceil(LineHeight));
}

void TTextElement::AddRect(int32_t Width) {
  if (SelfRects.empty()) throw EFlowError("Selfrects=nil");
  TFlow* F = fFlow;
  // Left to right, the run starts where the text before it really ended, and
  // its box ends at the pixel nearest to where its own text ends.
  const TElementStyle* S = XStyle();
  if (Width > 1 && F->X >= 0 && !(S && S->Direction == cdRTL)) {
    // Kerning reaches across runs only where nothing else was placed between.
    if (F->X != F->SubEndX) F->SubFont = nullptr;
    if (F->SubPending) F->SubPending->SettleCarry(*F);
    TTextLine& TL = Lines.back();
    const int32_t From = TL.Start - 1, Count = fSP->Pos() - TL.Start;
    float Kern = 0;
    // Right after text in the same font, the pair across the two is kerned as
    // in one run: the piece starts that much nearer.
    if (F->SubFont == Font && F->SubLast != 0 && Count > 0 && From >= 0) {
      const char16_t Pair[2] = {F->SubLast, PreparedText()[From]};
      const std::u16string_view P(Pair, 2);
      Kern = TextWidth(P) - TextWidth(P.substr(0, 1)) - TextWidth(P.substr(1, 1));
    }
    if (F->SubX == 0 && Kern == 0) {
      F->SubPending = this;
      F->SubPendingLine = static_cast<int32_t>(Lines.size()) - 1;
    } else {
      TL.SubX = F->SubX + Kern;
      const float Exact = TL.SubX + PieceWidth(From, Count, Width);
      Width = std::max(RoundPx(Exact), 2);
      F->SubX = Exact - static_cast<float>(Width);
    }
    const int32_t Last = fSP->Pos() - 2;  // 0-based, the last character placed
    F->SubFont = Font;
    F->SubLast = Last >= TL.Start - 1 && Last < static_cast<int32_t>(PreparedText().size())
                     ? PreparedText()[Last]
                     : 0;
    F->SubEndX = F->X + Width;
  }
  if (F->TextPlace && Width > 1) NoteTrailingBlank(*F, Width);
  SelfRects.back() = TRect{F->X, F->Y, F->X + Width, F->Y + CeilLineHeight()};
  // A width of 1 marks a placeholder and never moves the pen.
  if (Width > 1) RTLInc(F->X, Width);
  if (Width > 0) {
    if (F->TextPlace) {
      GrowLine(*F, *F->TextPlace);
    } else {
      TLineInfo& L = *F->GetLine(F->Line);
      L.Height = std::max(L.Height, CeilLineHeight());
    }
  }
  Lines.back().Count = fSP->Pos() - Lines.back().Start;
  Lines.back().Width = Width;
}

// The piece of Width just placed ends the line's content so far: whether it
// ends in collapsible blanks, which the line drops if nothing follows them.
void TTextElement::NoteTrailingBlank(TFlow& F, int32_t Width) {
  const TElementStyle* S = XStyle();
  const TWhiteSpace ws = S ? S->WhiteSpace : wsNormal;
  const int32_t From = Lines.back().Start - 1, End = fSP->Pos() - 1;  // 0-based, End past the piece
  const bool Blank = (ws == wsNormal || ws == wsNowrap) && From >= 0 && End > From &&
                     End <= static_cast<int32_t>(PreparedText().size()) &&
                     PreparedText()[End - 1] == u' ';
  F.TrailingBlank = Blank ? TFlow::TTrailingBlank{this, From, End, Width} : TFlow::TTrailingBlank{};
}

int32_t TTextElement::BlankWidth(int32_t From, int32_t End, int32_t Width) {
  if (From < 0 || End > static_cast<int32_t>(PreparedText().size()) || End <= From) return 0;
  int32_t e = End;
  while (e > From && PreparedText()[e - 1] == u' ') --e;
  if (e == End) return 0;
  return std::max(0,
                  Width - RoundWidth(std::u16string_view(PreparedText()).substr(From, e - From)));
}

void TTextElement::OpenLine() {
  fSP->SkipBlanks();
  Lines.push_back(TTextLine{fSP->Pos(), 0, 0});
  SelfRects.push_back(TRect{});
}

void TTextElement::NewLine() {
  fFlow->NextLine(true, true, nullptr);
}

int32_t TTextElement::AvailableWidth() {
  TFlow* F = fFlow;
  const int32_t h = std::max(F->GetLine(F->Line)->Height, RoundPx(LineHeight));
  int32_t A = F->RWidth() - F->CurrentIndent() - std::abs(F->X);
  if (TElement* C = F->Container)
    A -= C->GetLeft(F->Y, F->Y + h, this) + C->GetRight(F->Y, F->Y + h, this);
  return A;
}

void TTextElement::Calc(TFlow* Flow) {
  // Containers are known only once displays are computed; a run inside an
  // inline element is laid out by that element, not by its block.
  FindContainer();
  Lines.clear();
  SelfRects.clear();
  // Generated text displayed as a block stands on lines of its own.
  const bool OwnLines = FreeStyle && fStyle && !fContent.empty() && !IsInlineDisplay(this);
  // At the start of a line it starts there: no empty line above it.
  if (OwnLines && !Flow->IsLineStart()) Flow->NextLine(true, true, this);
  StartLine = EndLine = Flow->Line;
  TElementStyle* S = XStyle();
  const TWhiteSpace ws = S ? S->WhiteSpace : wsNormal;
  const bool Collapsing = ws == wsNormal || ws == wsNowrap;
  const std::u16string& C = fContent;
  // Any blank counts, not only the space: these modes collapse every blank to
  // a space, and markup puts line breaks between blocks.
  Empty = C.empty() || (Collapsing && std::all_of(C.begin(), C.end(), IsBlankChar));
  if (C.empty()) {
    // Only generated content carries a style of its own worth laying out; a
    // plain run would take its parent's box. An empty generated block (a
    // spacer, a clearfix table) still takes its box and separates margins.
    if (FreeStyle && S && (S->Background.Present() || !IsInlineDisplay(this))) TElement::Calc(Flow);
    return;
  }

  bool TrimStart = false, TrimEnd = false;
  NearBlock = false;
  TElement* P = FlowNeighbour(*this, false);
  if (!P || !P->fStyle || !InLine(P, *this)) {
    NearBlock = true;
    TrimStart = true;
  }
  TElement* N = FlowNeighbour(*this, true);
  if (!NearBlock && N && N->fStyle) NearBlock = !InLine(N, *this);
  // The end of a run is trimmed before a block whatever comes before the run.
  // Only blanks are trimmed: a run that ends in something else needs no look
  // ahead.
  TrimEnd = (fContent.empty() || IsBlankChar(fContent.back())) && EndsBeforeBlock(*this, N);

  PrepareText();
  TStringParser SP(PreparedText());
  struct TReset {
    TFlow* OuterFlow = fFlow;
    TStringParser* OuterSP = fSP;
    ~TReset() {
      if (fFlow) fFlow->TextPlace = nullptr;
      fSP = OuterSP;
      fFlow = OuterFlow;
    }
  } Reset;
  fSP = &SP;
  fFlow = Flow;

  if (Collapsing) {
    // Blanks with only inline box edges before a block border on it too.
    if (Empty && TrimEnd) NearBlock = true;
    if (Empty && NearBlock) return;
    if (TrimStart || Flow->BeforeContent()) SP.SkipBlanks();
    if (TrimEnd) SP.SkipEndBlanks();
  }
  Lines.push_back(TTextLine{SP.Pos(), 0, 0});
  SelfRects.push_back(TRect{});
  ApplyFont();

  const double FontLH = Font ? Font->LineHeight : 0;
  THtDocument* Doc = GetDocument();
  if (S && Font && Doc && Doc->Standards())
    LineHeight = static_cast<float>(
        StandardsLineHeight(S->LineHeight, Font->Height, Font->NormalLineHeight()));
  else if (!S || S->LineHeight.fValue == 0)
    LineHeight = static_cast<float>(FontLH);
  else if (S->LineHeight.fMUnit != muPX || S->LineHeight.fValue >= 4)
    LineHeight = static_cast<float>(S->LineHeight.GetPixels());
  else  // a bare number below 4, stored as pixels: a factor of the font's line
    LineHeight = static_cast<float>(S->LineHeight.fValue * (FontLH + 1));

  if (S && Font && Doc && UsesLineBoxes(*this)) {
    // The run stands on its inline parent's baseline, or on the line's.
    TLinePlace P = FontPlace(*Font, LineHeight);
    const TLinePlace& Parent = ParentPlace(*Flow, *this);
    if (FreeStyle && fStyle) {
      AlignPlace(P, Parent, *fStyle);
    } else {
      P.Anchor = Parent.Anchor;
      P.Shift = Parent.Shift;
    }
    Flow->TextPlace = &KeepPlace(*Flow, *this, P);
  }

  if (ws == wsNowrap)
    CalcNoWrap();
  else if (ws == wsPre)
    CalcPre();
  else
    CalcNormal();

  EndLine = Flow->Line;
  if (Flow->IsLineStart() && Lines.size() >= 2) {
    // The run ended with a line break and opened a record it never used.
    Lines.pop_back();
    SelfRects.pop_back();
    --EndLine;
  }
  CalcHeight = RoundPx(LineHeight);
  // What follows starts on a line of its own.
  if (OwnLines && !Flow->IsLineStart()) Flow->NextLine(true, true, this);
}

void TTextElement::CalcNoWrap() {
  TFlow* F = fFlow;
  TStringParser& SP = *fSP;
  if (SavedWidth == 0) SavedWidth = RoundWidth(PreparedText());
  if (!F->IsLineStart() && AvailableWidth() < SavedWidth) {
    AddRect(1);
    const int32_t Left = F->Line;
    NewLine();
    if (F->Line == StartLine + 1 && Left == StartLine) {
      StartLine = F->Line;
      SP.SkipBlanks();
      Lines.back().Start = SP.Pos();
    } else {
      OpenLine();
    }
  }
  SP.Skip(static_cast<int32_t>(SP.Tail().size()));
  AddRect(SavedWidth);
}

void TTextElement::CalcPre() {
  TFlow* F = fFlow;
  TStringParser& SP = *fSP;
  while (!SP.Empty()) {
    const std::u16string_view s = Rest();
    const std::u16string_view Seg = s.substr(0, s.find(u'\n'));
    const bool AtStart = SP.Pos() == 1;
    int32_t W;
    if (AtStart && SavedWidth != 0) {
      W = SavedWidth;
    } else {
      W = RoundWidth(Seg);
      if (AtStart) SavedWidth = W;
    }
    SP.Skip(static_cast<int32_t>(Seg.size()));
    AddRect(std::max(W, 1));  // an empty line still takes the line height
    if (SP.Empty()) break;
    SP.Skip(1);
    const int32_t Before = F->Line;
    NewLine();
    if (F->Line != Before) {
      Lines.push_back(TTextLine{});
      SelfRects.push_back(TRect{});
    }
    Lines.back().Start = SP.Pos();
  }
}

std::u16string_view TTextElement::Rest() const {
  return std::u16string_view(fSP->Text()).substr(static_cast<size_t>(fSP->Pos() - 1));
}

// The width of a prefix of s that is already past A, or -1 when no such
// short prefix settles it. Widths only grow with the text, so the rest of a
// long paragraph need not be measured (and cached) on every line.
size_t TTextElement::ProbeLength(int32_t A) const {
  const int32_t fh = Font ? RoundPx(Font->Height) : 0;
  if (fh <= 0 || A < 0) return SIZE_MAX;
  return static_cast<size_t>(A) / static_cast<size_t>(fh) * 8 + 16;
}

int32_t TTextElement::PrefixPast(std::u16string_view s, int32_t A) {
  const size_t Probe = ProbeLength(A);
  if (s.size() <= Probe) return -1;
  const int32_t w = RoundWidth(s.substr(0, Probe));
  return w > A ? w : -1;
}

int32_t TTextElement::WidthOrMoreThan(std::u16string_view s, int32_t A) {
  bool Whole;
  return WidthOrMoreThan(s, A, Whole);
}

// Of the prefix that surely reaches past A, text measured word by word is
// summed only until it rounds past A: most of a line's words, not the several
// lines' worth of the prefix, are looked up.
int32_t TTextElement::WidthOrMoreThan(std::u16string_view s, int32_t A, bool& Whole) {
  const size_t Probe = ProbeLength(A);
  const std::u16string_view Head = s.substr(0, std::min(Probe, s.size()));
  double W;
  if (Font && Font->WidthUpTo(Head, A + 0.5, W)) {
    const int32_t w = RoundPx(static_cast<float>(W));
    Whole = false;
    if (w > A) return w;   // the prefix so far, or s itself, is past A
    if (!(W > A + 0.5)) {  // summed to the end of Head, which fits
      Whole = true;
      if (Head.size() < s.size()) return RoundWidth(s);
      NoteMeasured(s, static_cast<float>(W));
      return w;
    }
  }
  const int32_t w = PrefixPast(s, A);
  Whole = w < 0;
  return w >= 0 ? w : RoundWidth(s);
}

// The width of the line's segment as the breaking loop needs it: at the run's
// start the whole segment is measured once and kept in SavedWidth; elsewhere
// only its comparison with the room A matters, so a value past A is as good as
// the width. A segment whose prefix already overflows is not measured whole
// even at the start: a text of megabytes would cost its whole length here.
int32_t TTextElement::SegmentWidth(std::u16string_view Seg, int32_t A) {
  if (fSP->Pos() != 1) return WidthOrMoreThan(Seg, A);
  if (SavedWidth != 0) return SavedWidth;
  // The scanner's text, not PreparedText(): a trailing blank before a block is trimmed there.
  bool Whole;
  const int32_t w = WidthOrMoreThan(Seg, A, Whole);
  if (Whole) SavedWidth = w;
  return w;
}

// The width of the segment's first word with any spaces in front of it, or a
// value past A when it is wider than A; Whole (the segment's width) when the
// word ends the segment. The word is not scanned further than a prefix that
// already overflows the line: one unbreakable word of megabytes would
// otherwise be scanned to its end on every line it is broken into.
int32_t TTextElement::FirstWordWidth(std::u16string_view Seg, int32_t Whole, int32_t A) {
  const size_t n = Seg.size();
  size_t p = 0;
  while (p < n && Seg[p] == u' ') ++p;
  const size_t probe = ProbeLength(A);
  const size_t limit = probe >= n - p ? n : p + probe;
  while (p < n && Seg[p] != u' ' && p < limit) ++p;
  if (p < n && Seg[p] != u' ') {
    if (const int32_t w = RoundWidth(Seg.substr(0, p)); w > A) return w;
    while (p < n && Seg[p] != u' ') ++p;
  }
  return p < n ? WidthOrMoreThan(Seg.substr(0, p), A) : Whole;
}

// Fills the line from the first n characters of s word by word, after a first
// chunk estimated from the font height so long paragraphs are not measured
// word by word; at least one character is taken. Returns the width placed.
int32_t TTextElement::FillLine(std::u16string_view s, int32_t n, int32_t A) {
  TStringParser& SP = *fSP;
  const std::u16string_view Seg = s.substr(0, static_cast<size_t>(n));
  int32_t Used = 0;  // characters of the segment consumed on this line
  int32_t Running = 0;
  bool Kept = false;
  const int32_t fh = Font ? RoundPx(Font->Height) : 0;
  int32_t k = fh > 0 ? A / fh : 0;
  if (k < n) {
    while (k > 1 && Seg[k] != u' ') --k;
    if (k > 1) {
      const int32_t w = RoundWidth(Seg.substr(0, k));
      if (w <= A) {  // a chunk of wide glyphs could overshoot the estimate
        SP.Skip(k);
        Used = k;
        Running = w;
        Kept = true;
      }
    }
  }
  while (Used < n && Running < A) {
    int32_t e = Used;
    while (e < n && Seg[e] == u' ') ++e;
    while (e < n && Seg[e] != u' ') ++e;
    const int32_t w = WidthOrMoreThan(Seg.substr(Used, e - Used), A - Running);
    if (Running + w > A) break;  // the word is given back
    SP.Skip(e - Used);
    Used = e;
    Running += w;
    Kept = true;
  }
  if (!Kept) {
    Running = RoundWidth(s.substr(0, 1));
    SP.Skip(1);
  }
  return Running;
}

// A word wider than the whole line: broken between characters, at least one
// per line. Prefix widths only grow: gallop to a prefix that reaches the line
// end, then bisect for the first one that does. Returns the width placed.
int32_t TTextElement::BreakWord(std::u16string_view s, int32_t n, int32_t A) {
  const int32_t m = std::max(n, 1);
  int32_t lo = 1, hi = 1;
  while (hi < m && RoundWidth(s.substr(0, hi)) < A) {
    lo = hi + 1;
    hi = std::min(hi * 2, m);
  }
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (RoundWidth(s.substr(0, mid)) >= A)
      hi = mid;
    else
      lo = mid + 1;
  }
  const int32_t Take = std::max(lo - 1, 1);
  const int32_t w = RoundWidth(s.substr(0, Take));
  fSP->Skip(Take);
  return w;
}

void TTextElement::CalcNormal() {
  TFlow* F = fFlow;
  TStringParser& SP = *fSP;
  const TElementStyle* S = XStyle();
  const TWhiteSpace ws = S ? S->WhiteSpace : wsNormal;
  if (TElement* C = F->Container) {
    TLineInfo& L = *F->GetLine(F->Line);
    L.LeftOffset = std::max(L.LeftOffset, C->GetLeft(F->Y, RoundPx(F->Y + LineHeight)));
  }
  while (!SP.Empty()) {
    const int32_t A = AvailableWidth();
    const std::u16string_view s = Rest();
    const int32_t len = static_cast<int32_t>(s.size());
    int32_t n = len;
    if (ws == wsPreLine || ws == wsPreWrap) {
      const size_t p = s.find(u'\n');
      if (p != std::u16string_view::npos) n = static_cast<int32_t>(p);
    }
    const std::u16string_view Seg = s.substr(0, static_cast<size_t>(n));
    int32_t L = SegmentWidth(Seg, A);

    // Trailing white space hangs past the line end.
    if (A >= 2 && L > A && n > 0 && IsBlankChar(Seg[n - 1])) {
      size_t e = Seg.size();
      while (e > 0 && IsBlankChar(Seg[e - 1])) --e;
      L = WidthOrMoreThan(Seg.substr(0, e), A);
    }

    if (A >= L) {  // the whole segment fits
      SP.Skip(n);
      AddRect(std::max(L, 1));
      if (SP.Empty()) break;
      SP.Skip(1);
      NewLine();
      OpenLine();
      continue;
    }

    if (A >= 2) L = FirstWordWidth(Seg, L, A);

    if (!F->IsLineStart() && L > A) {
      // The first word goes to the next line.
      AddRect(1);
      const int32_t Left = F->Line;
      NewLine();
      if (StartLine == Left && Lines.size() == 1) {
        StartLine = F->Line;
        SP.SkipBlanks();
        Lines.back().Start = SP.Pos();
      } else {
        OpenLine();
      }
      continue;
    }

    if (L <= A) {
      AddRect(FillLine(s, n, A));
      NewLine();
      OpenLine();
      continue;
    }

    if (THtDocument* Doc = GetDocument(); Doc && Doc->Standards()) {
      // CSS breaks no word: one wider than the line overflows it whole, and
      // the blanks after it end the line.
      size_t e = 0;
      while (e < Seg.size() && Seg[e] == u' ') ++e;
      while (e < Seg.size() && Seg[e] != u' ') ++e;
      const int32_t w = std::max(RoundWidth(Seg.substr(0, e)), 1);
      while (e < Seg.size() && Seg[e] == u' ') ++e;
      SP.Skip(static_cast<int32_t>(e));  // before the piece is added: it counts what was skipped
      AddRect(w);
      if (SP.Empty()) break;
      if (e == Seg.size()) SP.Skip(1);  // the line feed that ended the segment
    } else {
      AddRect(BreakWord(s, n, A));
    }
    NewLine();
    OpenLine();
  }
}

TRect TTextElement::Rects(int32_t Line) {
  // Generated content laid out as a box (an inline-block, or a styled empty
  // run) has the box's rectangle; generated text has its lines'.
  if (FreeStyle && fStyle && fStyle->fDisplay != dsInline &&
      (fStyle->fDisplay == dsInlineBlock || fContent.empty()))
    return TElement::Rects(Line);
  if (SelfRects.empty()) return TRect{0, 0, -1, -1};
  if (Line < 0 || Line >= static_cast<int32_t>(SelfRects.size())) {
    char Msg[64];
    std::snprintf(Msg, sizeof Msg, "Line index (%d) out of lines range", Line);
    throw EFlowError(Msg);
  }
  TRect R = SelfRects[Line];
  TFlow* F = Container ? Container->SelfFlow.get() : nullptr;
  const int32_t dx = F ? F->LineOffset(StartLine + Line) : 0;
  R.Left += dx;
  R.Right += dx;
  if (const TLinePlace* P = PlaceOf(*this); P && F && StartLine + Line < F->LineCount()) {
    // The content area of the run's font, on the run's baseline: that far
    // below the top of the run's box on the line, which an SVG text moves to
    // its own anchor.
    const TLineInfo& L = F->fLines[StartLine + Line];
    const int32_t Top =
        R.Top - L.Y + RoundToInt(std::floor(BaselineY(L, *P) - P->FontAscent + 0.5));
    R.Top = Top;
    R.Bottom = Top + RoundToInt(P->FontAscent + P->FontDescent);
    return R;
  }
  const TElementStyle* S = XStyle();
  VAlignRect(R, TextVAlign(S), LineHeight, R.Height());
  return R;
}

TRect TTextElement::DocumentRect(int32_t Line) {
  TRect R = Rects(Line);
  if (R.Right < R.Left) return R;  // no fragment
  const int32_t dx = GetRealLeft(), dy = GetRealTop();
  return TRect{R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy};
}

namespace {
bool Contains(const TRect& R, int32_t X, int32_t Y) {
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}
}  // namespace

int32_t TTextElement::LineAt(int32_t X, int32_t Y) {
  for (int32_t i = 0; i < static_cast<int32_t>(SelfRects.size()); ++i)
    if (Contains(DocumentRect(i), X, Y)) return i;
  return -1;
}

int32_t TTextElement::NearestSpace(int32_t X, int32_t Line) {
  if (Line < 0 || Line >= static_cast<int32_t>(Lines.size()))
    throw EFlowError("Line number out of range");
  const TTextLine& TL = Lines[Line];
  const TRect r = DocumentRect(Line);
  if (X <= r.Left) return TL.Start;
  if (X >= r.Right) return TL.Start + TL.Count - 1;
  const int32_t x = X - r.Left;
  const size_t From = static_cast<size_t>(std::max(TL.Start - 1, 0));
  int32_t Prev = 0, Cur = 0, m = 0;
  while (m < TL.Count && From + m < PreparedText().size()) {
    ++m;
    Prev = Cur;
    Cur = RoundWidth(PreparedText().substr(From, m));
    if (Cur >= x) break;
  }
  if (m == 0) return TL.Start;
  return TL.Start + (m - 1) + (std::abs(Prev - x) >= std::abs(Cur - x) ? 1 : 0);
}

int32_t TTextElement::CharAtPoint(int32_t X, int32_t Y) {
  for (int32_t i = 0; i < static_cast<int32_t>(SelfRects.size()); ++i) {
    const TRect r = DocumentRect(i);
    if (!Contains(r, X, Y)) continue;
    if (i >= static_cast<int32_t>(Lines.size())) return 0;
    const int32_t Start = Lines[i].Start;
    const size_t From = static_cast<size_t>(std::max(Start - 1, 0));
    const int32_t x = X - r.Left;
    int32_t m = 0;
    while (From + m < PreparedText().size()) {
      ++m;
      if (RoundToInt(std::ceil(TextWidth(PreparedText().substr(From, m)))) >= x) break;
    }
    return m == 0 ? 0 : Start + m - 1;
  }
  return 0;
}

TPoint TTextElement::CharPoint(int32_t CharIndex) {
  if (CharIndex < 1 || CharIndex > static_cast<int32_t>(PreparedText().size()) + 1)
    return TPoint{-1, -1};
  const int32_t li = CharLine(CharIndex);
  if (li < 0) return TPoint{InnerRect.Left, InnerRect.Top};
  const TRect r = DocumentRect(li);
  const int32_t Start = Lines[li].Start;
  const std::u16string Piece =
      PreparedText().substr(static_cast<size_t>(Start - 1), static_cast<size_t>(CharIndex - Start));
  return TPoint{r.Left + RoundWidth(Piece), r.Top};
}

int32_t TTextElement::CharLine(int32_t n) {
  int32_t Found = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(Lines.size()); ++i)
    if (Lines[i].Start <= n) Found = i;
  return Found;
}

int32_t TTextElement::FirstChar() {
  return Lines.empty() ? 0 : Lines.front().Start;
}

int32_t TTextElement::LastChar() {
  return Lines.empty() ? 0 : Lines.back().Start + Lines.back().Count - 1;
}

bool TTextElement::IsLineStart() {
  TElement* P = PreviousElement();
  while (P && !P->Visible()) P = P->PreviousElement();
  if (!P || P->Container != Container || P->fTag == u"br") return true;
  return P->EndLine < StartLine;
}

bool TTextElement::IsLineEnd() {
  TElement* N = NextElement();
  while (N && !N->Visible()) N = N->NextElement();
  if (!N || N->Container != Container || N->fTag == u"br") return true;
  return N->StartLine > EndLine;
}

TTextElement* TTextElement::NextTextElement() {
  for (TElement* E = NextElement(); E; E = E->NextElement()) {
    auto* T = dynamic_cast<TTextElement*>(E);
    if (T && T->Visible() && !T->fContent.empty()) return T;
  }
  return nullptr;
}
