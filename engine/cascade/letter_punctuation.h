// Punctuation that the first letter of a block takes along.
#pragma once

// True for a code point in the Unicode classes Ps, Pe, Pi, Pf or Po: the
// punctuation that a :first-letter box includes before and after its letter.
bool IsLetterPunctuation(char32_t C);
