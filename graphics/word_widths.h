// Widths of text in one font, measured a word at a time and shared by every
// text run of the document that uses the font. Shaping a long string costs
// many times its length, and line breaking asks for the widths of many
// overlapping pieces of a paragraph; words repeat across a document.
//
// A word is measured with the single spaces around it ("word ", " word",
// " word "), so kerning between a word and a neighbouring space is part of
// the piece, and a width is the sum of its pieces less the spaces counted
// twice. For text of the Latin, Latin-1 and general punctuation ranges that
// sum equals the width of the whole string shaped in one piece: shaping does
// not reach across a space there. Other text (other scripts, combining marks,
// control characters, soft hyphens) is measured whole, and kept when short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class TWordWidths {
 public:
  // Measures one string in the font the cache belongs to.
  using TMeasure = std::function<float(const std::u16string&)>;

  static constexpr size_t MaxKeyLength = 256;  // longer pieces are measured, not kept
  static constexpr size_t MaxEntries = 65536;  // reaching it starts the cache afresh

  explicit TWordWidths(TMeasure Measure) : fMeasure(std::move(Measure)) {}

  // The width of s as the whole string would measure; 0 for an empty one.
  float Width(std::u16string_view s);
  // Forgets every width (the font changed).
  void Clear() {
    fWidths.clear();
    fSpace = -1;
  }
  int32_t Count() const { return static_cast<int32_t>(fWidths.size()); }
  // Whether s is measured word by word (see above).
  static bool WordByWord(std::u16string_view s);

 private:
  struct THash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
  };
  struct TEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const { return a == b; }
  };

  // The measured width of s, kept when short enough.
  float Piece(std::u16string_view s);
  // The width of one space, which every sum of words needs: kept apart so
  // that it costs no look-up.
  float SpaceWidth() {
    if (fSpace < 0) fSpace = Piece(u" ");
    return fSpace;
  }
  double SumOfWords(std::u16string_view s);

  TMeasure fMeasure;
  std::unordered_map<std::u16string, float, THash, TEqual> fWidths;
  float fSpace = -1;  // SpaceWidth, -1 until measured
};
