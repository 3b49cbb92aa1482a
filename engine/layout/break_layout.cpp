#include "engine/layout/break_layout.h"

#include <memory>

#include "engine/cascade/generated_box.h"
#include "engine/dom/break_element.h"
#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "engine/layout/origin_cache.h"

namespace {

// The run lent to the <br> being worked on; between loans nobody holds it.
thread_local std::unique_ptr<TElement> Spare;

// What the spare run's style was made from.
thread_local TLentBreak::TMadeFrom MadeFrom;

TLentBreak::TMadeFrom Origin(TBreakElement& Br) {
  THtDocument* Doc = Br.GetDocument();
  return TLentBreak::TMadeFrom{Doc,
                               Doc ? Doc->LayoutStamp : 0,
                               TBreakElement::Restyles.load(std::memory_order_relaxed),
                               Br.fStyle,
                               Br.Container,
                               Br.Break.ZIndex};
}

// What a plain break leaves: one line record of no characters and width 1.
bool OneLine(const TTextElement& R) {
  if (R.Empty || R.Lines.size() != 1 || R.SelfRects.size() != 1 || R.StartLine != R.EndLine)
    return false;
  const TTextLine& L = R.Lines[0];
  return L.Start == 1 && L.Count == 0 && L.Width == 1 && L.SubX == 0;
}

}  // namespace

TLentBreak::TLentBreak(TBreakElement& Br) : fBr(Br) {
  std::unique_ptr<TElement> Slot = std::move(Spare);
  if (Slot) {
    Slot->SetParentElement(&Br);
    Slot->fDocument = Br.GetDocument();
    Slot->Container = Br.Container;
  }
  const TMadeFrom From = Origin(Br);
  if (!Slot || !Slot->fStyle || !(From == MadeFrom))
    FillGenerated(Br, Slot, PlainBreakDeclarations(Br));
  fFrom = From;
  fRun = static_cast<TTextElement*>(Slot.get());
  Br.WritableRare().Before = std::move(Slot);
  TTextElement& R = *fRun;
  const TBreakElement::TBreakBox& B = Br.Break;
  R.fStyle->ZIndex = B.ZIndex;
  R.Flags = {};
  R.InSelection = false;
  R.SelStart = R.SelEnd = 0;
  R.Empty = false;
  R.NearBlock = B.NearBlock;
  R.Font = B.Font;
  R.LineHeight = B.LineHeight;
  R.StartLine = R.EndLine = B.Line;
  R.CalcHeight = B.Height;
  R.Lines.assign(1, TTextLine{1, 0, 1, 0});
  R.SelfRects.assign(1, B.Rect);
  R.ForgetInk();
  ForgetOrigin(&R);
}

TLentBreak::~TLentBreak() {
  if (fKept) return;
  TTextElement& R = *fRun;
  TBreakElement::TBreakBox& B = fBr.Break;
  if (!R.SelfRects.empty()) B.Rect = R.SelfRects[0];
  B.Line = R.StartLine;
  B.Height = R.CalcHeight;
  B.LineHeight = R.LineHeight;
  B.Font = R.Font;
  B.NearBlock = R.NearBlock;
  ForgetOrigin(&R);
  // The style stays for the next <br> (MadeFrom says when it serves); the
  // links into this tree do not.
  R.Container = nullptr;
  R.SetParentElement(nullptr);
  R.fDocument = nullptr;
  Spare = std::move(fBr.WritableRare().Before);
  fBr.DropEmptyRare();  // a lent run leaves nothing behind
  MadeFrom = fFrom;
}

void TLentBreak::Keep() {
  fKept = true;
  fBr.PlainBreak = false;
}

void LayOutPlainBreak(TBreakElement& Br, TFlow* Flow) {
  TLentBreak Lent(Br);
  Lent.Run().Calc(Flow);
  if (!OneLine(Lent.Run())) Lent.Keep();
}
