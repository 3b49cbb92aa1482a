// Widths of text in one font, measured a word at a time and shared by every
// text run that uses the font, in every document of the thread (the fonts bind
// them, graphics/html_font.cpp). Shaping a long string costs many times its
// length, and line breaking asks for the widths of many overlapping pieces of
// a paragraph; words repeat across a document and across documents.
//
// A word is shaped once, alone; a space beside it adds the space's width and
// the kerning of the pair it makes with the word's first or last letter
// (kept per letter), and a width is the sum of its words and spaces. For text
// of the Latin, Latin-1 and general punctuation ranges that sum equals the
// width of the whole string shaped in one piece: shaping does not reach across
// a space there beyond that pair, so each distinct word costs one shaping
// whatever stands around it. A word that may begin or end in a ligature (an
// f at its start or among its last three letters) is measured with its
// spaces instead: a ligature glyph kerns against a space unlike its letters.
// Other text (other scripts, combining marks, control characters, soft
// hyphens) is measured whole, and kept when short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TWordWidths {
 public:
  // Measures one string in the font the cache belongs to.
  using TMeasure = std::function<float(const std::u16string&)>;

  static constexpr size_t MaxKeyLength = 256;  // longer pieces are measured, not kept
  static constexpr size_t MaxEntries = 65536;  // reaching it starts the cache afresh

  explicit TWordWidths(TMeasure Measure) : fMeasure(std::move(Measure)) { ClearKerns(); }

  // The width of s as the whole string would measure; 0 for an empty one.
  float Width(std::u16string_view s);
  // W := the width of s as Width gives it, or, as soon as a prefix of s that
  // ends after a word and the blanks after it is wider than Limit, the width
  // of that prefix: a caller that only compares with Limit need not measure
  // the rest of a paragraph. False, with nothing measured, for text that is
  // not measured word by word (or an empty s).
  bool WidthUpTo(std::u16string_view s, double Limit, double& W);
  // Forgets every width (the font changed).
  void Clear() {
    fWidths.Clear();
    fSpace = -1;
    ClearKerns();
  }
  int32_t Count() const { return static_cast<int32_t>(fWidths.Count()); }

 private:
  // The widths by text: open addressing over one array of slots, the texts
  // side by side in one string. A look-up touches one slot and one stretch
  // of text, where a node-based map chases a node and a string per probe.
  class TTable {
   public:
    // The width kept for s, or null.
    const float* Find(std::u16string_view s, uint64_t Hash) const;
    void Add(std::u16string_view s, uint64_t Hash, float Width);
    void Clear();
    size_t Count() const { return fCount; }
    static uint64_t HashOf(std::u16string_view s);

   private:
    struct TSlot {
      uint64_t Hash = 0;  // 0: empty (a text's hash is never 0)
      uint32_t Offset = 0;
      uint32_t Length = 0;
      float Width = 0;
    };
    void Grow();
    std::vector<TSlot> fSlots;
    std::u16string fTexts;
    size_t fCount = 0;
  };
  // The measured width of s, kept when short enough.
  float Piece(std::u16string_view s);
  // The width of one space, which every sum of words needs: kept apart so
  // that it costs no look-up.
  float SpaceWidth() {
    if (fSpace < 0) fSpace = Piece(u" ");
    return fSpace;
  }
  // What a single space beside letter c adds to the letter's word: the
  // space's width and the kerning of the pair, c before the space (After) or
  // after it. Measured once per letter, on the first word Word (of width
  // WordWidth) that has c at that edge: the word with the space less the
  // word, one shaping where the letter alone and with the space were two.
  float SpaceBeside(char16_t c, bool After, std::u16string_view Word, float WordWidth) {
    if (c < KernTableSize) {
      const float w = fKerns[After][c];
      if (w == w) return w;  // NaN until measured
    }
    return MeasureSpaceBeside(c, After, Word, WordWidth);
  }
  float MeasureSpaceBeside(char16_t c, bool After, std::u16string_view Word, float WordWidth);
  void ClearKerns() {
    for (auto& Side : fKerns)
      for (float& k : Side) k = std::numeric_limits<float>::quiet_NaN();
    fFarKerns.clear();
  }
  bool SumOfWords(std::u16string_view s, double& Total,
                  double Limit = std::numeric_limits<double>::infinity());

  TMeasure fMeasure;
  TTable fWidths;
  float fSpace = -1;  // SpaceWidth, -1 until measured
  // SpaceBeside of the letters below KernTableSize by side (0: space first), NaN
  // until measured; the rest in a map keyed by letter << 1 | side.
  static constexpr char16_t KernTableSize = 0x100;
  float fKerns[2][KernTableSize];
  std::unordered_map<uint32_t, float> fFarKerns;
};
