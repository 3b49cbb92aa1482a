// The text run of an element's generated content (:before, :after), made
// from the declarations matched for it (cascade/style_resolution.cpp).
#pragma once

#include <memory>

class TCSSWeightList;
class TElement;

// Slot := the run (created when empty) with a fresh style inherited from
// Self and L applied.
void FillGenerated(TElement& Self, std::unique_ptr<TElement>& Slot, const TCSSWeightList& L);

// The declarations of the plain line break of a <br> (content "\A",
// white-space pre-line), matched once for Any.
const TCSSWeightList& PlainBreakDeclarations(TElement& Any);
