// Which text runs selection and find see, and the block each belongs to.
#pragma once

#include "engine/dom/text_element.h"

// A run that was laid out and shows: what the user sees is what is selected.
inline bool IsSelectableRun(TTextElement* T) {
  return T && !T->Lines.empty() && !T->PreparedText().empty() && T->Visible();
}

// The box a run's text belongs to: its nearest ancestor that is not laid out
// inside a line. Text of different blocks never runs together.
inline TElement* BlockOf(TElement* E) {
  TElement* P = E->GetParentElement();
  while (P && P->GetParentElement() && P->fStyle &&
         (P->fStyle->fDisplay == dsInline || P->fStyle->fDisplay == dsInlineBlock))
    P = P->GetParentElement();
  return P;
}
