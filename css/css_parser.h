// TCSSParser: reads CSS text rule by rule (TCSSSection). Never reports a syntax
// error: whatever does not fit is skipped up to the next point where reading can
// resume.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "css/css_selector.h"
#include "css/css_token.h"
#include "css/css_tokenizer.h"
#include "utils/object.h"

// One rule: its selectors (the rightmost compound of each chain) and its
// declarations in source order.
// The media a rule is for, as a set: bit i = TMediaType i.
enum TMediaType : uint8_t { mtScreen, mtPrint };
constexpr uint8_t MediaAll = (1u << mtScreen) | (1u << mtPrint);

class TCSSSection : public TObject, public TArenaObject {
 public:
  explicit TCSSSection(bool FOwnsSelectors = true) : Selectors(FOwnsSelectors) {}

  // Sets s->Section to this section and appends s.
  void AddSelector(TCSSSelector* s);
  void AddValue(const TCSSValue& V) { Values.push_back(V); }
  void AddValue(TCSSValue&& V) { Values.push_back(std::move(V)); }
  void DeleteValue(int32_t Index);

  TCSSSelectors Selectors;
  TCSSValues Values;
  int32_t AtIndex = 0;        // enclosing at-rule block in the parser's AtSelectors; 0 at top level
  uint8_t Media = MediaAll;   // the media of the enclosing "@media" block
  int32_t BlockStartPos = 0;  // 1-based position where the first selector began
  int32_t BlockEndPos = 0;    // position where the block ended
};

// One "@import": the URL token (ctURI or ctString) and the media tokens after it.
struct TCSSImport {
  TCSSToken URI;
  TCSSTokens Media;
  // The media its list names, as for "@media"; all of them without a list.
  uint8_t MediaSet = MediaAll;
};
using TCSSImports = std::vector<TCSSImport>;

class TCSSParser {
 public:
  explicit TCSSParser(const std::u16string& s, bool ConvertNumbers = true);
  ~TCSSParser();

  TCSSParser(const TCSSParser&) = delete;
  TCSSParser& operator=(const TCSSParser&) = delete;

  // Reads the next rule into Section (a fresh one; the previous one is freed
  // unless the caller moved it out). False at the end of the text.
  bool NextSection();

  std::unique_ptr<TCSSTokenizer> Tokenizer;  // null for an empty text
  TCSSTokens L;                              // scratch tokens of one selector
  int32_t CurrentAt = 0;
  uint8_t CurrentMedia = MediaAll;  // media of the "@media" block being read
  bool fConvertNumbers;
  std::unique_ptr<TCSSSection> Section;
  std::vector<std::u16string> AtSelectors;  // at-rule block conditions; [0] = "default"
  TCSSImports Imports;
  std::u16string Charset;

 private:
  const TCSSToken& Tok() const { return Tokenizer->Token; }
  bool AtEnd() const { return Tokenizer->Empty; }
  void Read() { Tokenizer->NextToken(); }
  void SkipSpaces();
  void SkipSection();
  // Skips a declaration up to the ';' or '}' that ends it; blocks and
  // parentheses inside are passed over whole. An at-rule also ends with the
  // block it opens.
  void SkipValue(bool AtRule = false);
  // Skips a block from its '{' through the matching '}'.
  void SkipBlock();
  void ReadSelector();
  void BuildSelector();
  // Reads one compound from Toks at i; false when it holds something this
  // engine cannot read (an unknown pseudo-class), which invalidates the rule.
  bool ReadCompound(TCSSSelector& s, const std::vector<TCSSToken>& Toks, size_t& i) const;
  bool ReadPseudo(TCSSSelector& s, const std::vector<TCSSToken>& Toks, size_t& i) const;
  bool fInvalidSelector = false;  // a selector of the current rule could not be read
  void ReadDeclaration();
  void ReadAtRule();
  void ReadBlockAtRule(const std::u16string& Name);
};
