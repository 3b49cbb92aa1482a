#include "graphics/word_widths.h"

#include <algorithm>
#include <cstdint>

namespace {

// Characters whose shaping stays inside the word: printable ASCII, Latin-1 and
// Latin Extended letters (no combining marks, no soft hyphen), and the general
// punctuation of dashes, quotes and ellipses. All of them are one script item
// with the space, so a space never starts a new shaping run among them.
bool ShapesLocally(char16_t c) {
  if (c >= 0x20 && c < 0x7F) return true;
  if (c >= 0xA1 && c < 0x300) return c != 0xAD;
  return (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E);
}

}  // namespace

uint64_t TWordWidths::TTable::HashOf(std::u16string_view s) {
  // FNV-1a over the characters: words are short, and this keeps to one pass.
  uint64_t h = 0xCBF29CE484222325ull;
  for (const char16_t c : s) h = (h ^ c) * 0x100000001B3ull;
  h ^= h >> 29;
  return h ? h : 1;
}

const float* TWordWidths::TTable::Find(std::u16string_view s, uint64_t Hash) const {
  if (fSlots.empty()) return nullptr;
  const size_t Mask = fSlots.size() - 1;
  for (size_t i = Hash & Mask;; i = (i + 1) & Mask) {
    const TSlot& S = fSlots[i];
    if (S.Hash == 0) return nullptr;
    if (S.Hash == Hash && S.Length == s.size() &&
        std::u16string_view(fTexts).substr(S.Offset, S.Length) == s)
      return &S.Width;
  }
}

void TWordWidths::TTable::Add(std::u16string_view s, uint64_t Hash, float Width) {
  if (2 * (fCount + 1) > fSlots.size()) Grow();
  const size_t Mask = fSlots.size() - 1;
  size_t i = Hash & Mask;
  while (fSlots[i].Hash != 0) i = (i + 1) & Mask;
  fSlots[i] = {Hash, static_cast<uint32_t>(fTexts.size()), static_cast<uint32_t>(s.size()), Width};
  fTexts.append(s);
  ++fCount;
}

void TWordWidths::TTable::Grow() {
  std::vector<TSlot> Old = std::move(fSlots);
  fSlots.assign(std::max<size_t>(64, 2 * Old.size()), TSlot{});
  const size_t Mask = fSlots.size() - 1;
  for (const TSlot& S : Old) {
    if (S.Hash == 0) continue;
    size_t i = S.Hash & Mask;
    while (fSlots[i].Hash != 0) i = (i + 1) & Mask;
    fSlots[i] = S;
  }
}

void TWordWidths::TTable::Clear() {
  fSlots.clear();
  fTexts.clear();
  fCount = 0;
}

float TWordWidths::Piece(std::u16string_view s) {
  if (s.size() > MaxKeyLength) return fMeasure(std::u16string(s));
  const uint64_t Hash = TTable::HashOf(s);
  if (const float* W = fWidths.Find(s, Hash)) return *W;
  const float w = fMeasure(std::u16string(s));
  if (fWidths.Count() >= MaxEntries) fWidths.Clear();
  fWidths.Add(s, Hash, w);
  return w;
}

float TWordWidths::MeasureSpaceBeside(char16_t c, bool After, std::u16string_view Word,
                                      float WordWidth) {
  if (c >= KernTableSize)
    if (auto it = fFarKerns.find(c << 1 | After); it != fFarKerns.end()) return it->second;
  std::u16string Spaced;
  Spaced.reserve(Word.size() + 1);
  if (!After) Spaced += u' ';
  Spaced += Word;
  if (After) Spaced += u' ';
  const float W = fMeasure(Spaced) - WordWidth;
  if (c < KernTableSize)
    fKerns[After][c] = W;
  else
    fFarKerns.emplace(c << 1 | After, W);
  return W;
}

// Each word is shaped alone; a single space beside it adds the space and the
// kerning of that space against the word's edge letter. The runs of spaces
// between words are counted once, less the spaces the words beside them hold.
// One pass: false as soon as a character is not measured word by word; done
// early once the words so far are wider than Limit.
bool TWordWidths::SumOfWords(std::u16string_view s, double& Total, double Limit) {
  const size_t n = s.size();
  size_t i = 0;
  while (i < n && s[i] == u' ') ++i;
  if (i == n) {
    Total = Piece(s);
    return true;
  }
  const double Space = SpaceWidth();
  Total = i > 0 ? Piece(s.substr(0, i)) - Space : 0;
  while (i < n) {
    size_t j = i, LastF = SIZE_MAX;
    for (; j < n && s[j] != u' '; ++j) {
      if (!ShapesLocally(s[j])) return false;
      if (s[j] == u'f') LastF = j;
    }
    // The fonts' standard ligatures (ff, fi, fl, ffi, ffl, ft, ...) begin
    // with an f: a word that starts with one, or has one among its last
    // three letters, may begin or end in a ligature glyph, whose kerning
    // against a space is not its letter's. It is measured with its spaces.
    if (LastF != SIZE_MAX && (s[i] == u'f' || LastF + 3 >= j)) {
      const size_t From = i > 0 ? i - 1 : i;
      const size_t To = j < n ? j + 1 : j;
      Total += Piece(s.substr(From, To - From));
    } else {
      const std::u16string_view Word = s.substr(i, j - i);
      const float WordWidth = Piece(Word);
      Total += WordWidth;
      if (i > 0) Total += SpaceBeside(s[i], false, Word, WordWidth);
      if (j < n) Total += SpaceBeside(s[j - 1], true, Word, WordWidth);
    }
    size_t k = j;
    while (k < n && s[k] == u' ') ++k;
    if (k > j) {
      const double Shared = k < n ? 2 * Space : Space;
      Total += (k - j == 1 ? Space : Piece(s.substr(j, k - j))) - Shared;
    }
    i = k;
    if (Total > Limit) return true;
  }
  return true;
}

bool TWordWidths::WidthUpTo(std::u16string_view s, double Limit, double& W) {
  return !s.empty() && SumOfWords(s, W, Limit);
}

float TWordWidths::Width(std::u16string_view s) {
  if (s.empty()) return 0;
  double W;
  return SumOfWords(s, W) ? static_cast<float>(W) : Piece(s);
}
