/*
 * Tracks where a container's next content goes, with a current line index, a pen position and a
 * list of lines that starts with one entry. NextLine closes a line and advances all three, and
 * Reset rewinds them for another pass.
 */
#include "engine/flow.h"

#include "engine/element.h"

// Placeholder bodies so block layout can build against the header; the line
// flow itself follows.

TFlow::TFlow(TElement* AContainer) : Container(AContainer) {
  fLines.resize(1);
}

void TFlow::Reset(bool Calc) {
  Line = 0;
  // Without Calc the lines of the earlier pass stay, so NextLine can walk them again.
  if (Calc) fLines.assign(1, TLineInfo{});
  X = Y = ContentWidth = 0;
}

void TFlow::NextLine(bool Calc, bool SetWidth, TElement* Sender) {
  if (!Container) throw EFlowError("No container assigned to flow");
  Y += fLines[Line].Height;
  if (Calc && Height < Y) Height = Y;
  ++Line;
  if (static_cast<size_t>(Line) >= fLines.size()) fLines.push_back(TLineInfo{});
  fLines[Line].Y = Y;
  X = 0;
}

bool TFlow::GotoLine(int32_t NewLine, TElement* Sender) {
  return true;
}

int32_t TFlow::SpaceLeft(int32_t BlockHeight, TElement* E) {
  return RWidth() - X;
}

PLineInfo TFlow::GetLine(int32_t Index) {
  if (Index < 0 || Index >= LineCount()) throw EFlowError("flow line index out of range");
  // Points into fLines, so use it before Reset(true) or a NextLine that adds a line.
  return &fLines[Index];
}

TElement* TFlow::GetLineElement(int32_t Line, int32_t X) {
  return nullptr;
}
int32_t TFlow::AlignOffset(int32_t ALine) {
  return 0;
}
int32_t TFlow::LineOffset(int32_t ALine) {
  return 0;
}

void TElement::CheckSelfFlow() {
  if (!SelfFlow) SelfFlow = HtMakeOwned<TFlow>(this);
}
void TElement::CalcInline(TFlow* Flow) {}
void TElement::CalcInlineBlock(TFlow* Flow) {}
void TElement::RTLInc(int32_t& X, int32_t Delta) {
  X += Delta;
}
void TElement::ResetFirstLine() {}
int32_t TElement::LeftDelta() {
  return 0;
}
int32_t TElement::RightDelta() {
  return 0;
}
void TElement::UpdateRTL(TFlow* Flow) {}
TRect TElement::Rects(int32_t Line) {
  return OuterRect;
}
