// Finding text in a document and selecting it, for hosts that offer find and
// select-all. The match becomes the document selection.
#pragma once

#include <string>

class THtDocument;

// Selects the next match of Text after the current selection's start (Forward)
// or the previous one before its end. The search wraps around the document
// once; false when Text occurs nowhere (the selection is then left alone).
// Matches may cross inline elements but not the edge of a block.
bool FindText(THtDocument& Doc, const std::u16string& Text, bool Forward, bool CaseSensitive);
// Selects all text of the document; false when there is none.
bool SelectAllText(THtDocument& Doc);
