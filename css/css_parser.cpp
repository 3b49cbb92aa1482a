#include "css/css_parser.h"

#include "css/css_color.h"
#include "utils/str_utils.h"

void TCSSSection::AddSelector(TCSSSelector* s) {
  s->Section = this;
  Selectors.Add(s);
}

void TCSSSection::DeleteValue(int32_t Index) {
  if (Index >= 0 && Index < static_cast<int32_t>(Values.size()))
    Values.erase(Values.begin() + Index);
}

TCSSParser::TCSSParser(const std::u16string& s, bool ConvertNumbers)
    : fConvertNumbers(ConvertNumbers), AtSelectors{u"default"} {
  if (!s.empty()) Tokenizer = std::make_unique<TCSSTokenizer>(s, ConvertNumbers);
}

TCSSParser::~TCSSParser() = default;

namespace {

bool IsDelimiter(const TCSSToken& t, char16_t c) {
  return t.CType == ctDelimiter && t.Name.size() == 1 && t.Name[0] == c;
}

[[noreturn]] void UnknownToken() {
  throw ECSSParserError("Unknown token type");
}

}  // namespace

void TCSSParser::SkipSpaces() {
  while (!AtEnd() && Tok().CType == ctSpace) Read();
}

void TCSSParser::SkipSection() {
  // The whole rule is dropped, including selectors of its group read before
  // the fault; otherwise they would join the next rule. Its block goes with
  // it, nested blocks included.
  Section->Selectors.Clear();
  SkipBlock();
}

void TCSSParser::SkipValue(bool AtRule) {
  int32_t Depth = 0;
  for (;;) {
    const TCSSTokenType t = Tok().CType;
    if (t == ctBlockStart || t == ctOpenPar || t == ctOpenBr || t == ctFunction) {
      if (t != ctFunction) ++Depth;
    } else if (t == ctBlockEnd || t == ctClosePar || t == ctCloseBr) {
      if (Depth == 0 && t == ctBlockEnd) return;  // the end of the rule stays current
      if (Depth > 0) --Depth;
      if (Depth == 0 && AtRule && t == ctBlockEnd) {
        Read();
        return;
      }
    } else if (t == ctSemicolon && Depth == 0) {
      return;
    }
    Read();
    if (AtEnd()) return;
  }
}

void TCSSParser::SkipBlock() {
  int32_t Depth = 0;
  while (!AtEnd()) {
    if (Tok().CType == ctBlockStart) ++Depth;
    if (Tok().CType == ctBlockEnd && --Depth <= 0) break;
    Read();
  }
  Read();
}

bool TCSSParser::NextSection() {
  if (!Tokenizer || !Tokenizer->NextToken()) return false;
  L.clear();
  Section = std::make_unique<TCSSSection>(true);
  Section->BlockStartPos = Tok().StartPos;

  // Selector phase. One selector this engine cannot read drops the whole
  // rule, as a browser does, rather than matching more than the author meant.
  fInvalidSelector = false;
  while (!AtEnd() && Tok().CType != ctBlockStart) {
    switch (Tok().CType) {
      case ctAtKeyword:
        ReadAtRule();
        break;
      case ctString:
      case ctURI:
      case ctSemicolon:
      case ctOpenPar:
      case ctClosePar:
      case ctCloseBr:
        SkipSection();
        break;
      case ctBlockEnd:  // end of an at-rule block
        CurrentAt = 0;
        CurrentMedia = MediaAll;
        Read();
        break;
      case ctComment:
      case ctComma:
      case ctSpace:
      case ctCDO:  // "<!--" and "-->" wrapped around a style sheet are passed over
      case ctCDC:
        Read();
        break;
      case ctDelimiter:
        // A selector cannot begin with a combinator.
        if (IsDelimiter(Tok(), u'*') || IsDelimiter(Tok(), u'.'))
          ReadSelector();
        else
          Read();
        break;
      case ctIdent:
      case ctHash:
      case ctNumber:
      case ctPercentage:
      case ctDimension:
      case ctFunction:
      case ctColon:
      case ctOpenBr:
        ReadSelector();
        break;
      case ctUnknown:
        UnknownToken();
      case ctBlockStart:
        break;
    }
  }
  if (fInvalidSelector) Section->Selectors.Clear();
  if (Section->Selectors.Count() > 0)
    Section->Selectors.EndPos =
        Section->Selectors.GetSelector(Section->Selectors.Count() - 1)->EndPos;

  // Declaration phase; the closing '}' stays current for the next call.
  if (Tok().CType == ctBlockStart && !AtEnd()) {
    Read();
    while (!AtEnd() && Tok().CType != ctBlockEnd && Tok().CType != ctCDC) {
      switch (Tok().CType) {
        case ctIdent:
          ReadDeclaration();
          break;
        case ctAtKeyword:
          SkipValue(true);
          break;
        case ctString:
        case ctBlockStart:
        case ctHash:
        case ctNumber:
        case ctPercentage:
        case ctDimension:
        case ctURI:
        case ctFunction:
        case ctColon:
        case ctComma:
        case ctOpenPar:
        case ctClosePar:
        case ctOpenBr:
        case ctCloseBr:
          SkipValue();
          break;
        case ctCDO:
        case ctComment:
        case ctSemicolon:
        case ctDelimiter:
        case ctSpace:
          Read();
          break;
        case ctUnknown:
          UnknownToken();
        case ctBlockEnd:
        case ctCDC:
          break;
      }
    }
  }
  Section->BlockEndPos = Tok().EndPos;
  Section->AtIndex = CurrentAt;
  Section->Media = CurrentMedia;
  if (!AtEnd()) return true;
  return !Section->Values.empty();
}

void TCSSParser::ReadSelector() {
  if (Section->Selectors.Count() == 0) {
    Section->BlockStartPos = Tok().StartPos;
    Section->Selectors.StartPos = Tok().StartPos;
  }
  L.clear();
  while (!AtEnd()) {
    switch (Tok().CType) {
      case ctBlockStart:
      case ctComma:
        goto collected;
      case ctBlockEnd:
      case ctURI:
      case ctCDO:
      case ctCDC:
      case ctSemicolon:
        SkipSection();
        return;
      case ctComment:
        break;
      case ctUnknown:
        UnknownToken();
      default:
        L.push_back(Tok());
    }
    Read();
  }
collected:
  while (!L.empty() && L.back().CType == ctSpace) L.pop_back();
  if (!L.empty()) BuildSelector();
}

void TCSSParser::BuildSelector() {
  std::unique_ptr<TCSSSelector> chain;
  size_t i = 0;
  while (i < L.size()) {
    const size_t start = i;
    auto s = std::make_unique<TCSSSelector>();
    if (!ReadCompound(*s, L, i)) {
      fInvalidSelector = true;
      return;
    }
    if (i == start) {  // a token no compound can use (a function name, a stray ')')
      ++i;
      continue;
    }
    // A pseudo-element ends a selector: "p:first-line + p" selects nothing,
    // and the whole rule is dropped.
    if (chain && !(chain->Pseudo * TCSSPseudoClasses{pcBefore, pcAfter, pcFirstLetter, pcFirstLine})
                      .IsEmpty()) {
      fInvalidSelector = true;
      return;
    }
    s->Parent = std::move(chain);
    chain = std::move(s);
  }
  if (!chain) return;
  chain->StartPos = L.front().StartPos;
  chain->EndPos = L.back().EndPos;
  Section->AddSelector(chain.release());
}

namespace {

// Index of the ')' that closes the '(' at Open, or Toks.size().
size_t ClosingParenthesis(const std::vector<TCSSToken>& Toks, size_t Open) {
  int32_t depth = 0;
  for (size_t k = Open; k < Toks.size(); ++k) {
    if (Toks[k].CType == ctOpenPar) ++depth;
    if (Toks[k].CType == ctClosePar && --depth == 0) return k;
  }
  return Toks.size();
}

bool IsPseudoElement(const std::u16string& Name) {
  return SameTextAscii(Name, u"before") || SameTextAscii(Name, u"after") ||
         SameTextAscii(Name, u"first-letter") || SameTextAscii(Name, u"first-line");
}

}  // namespace

bool TCSSParser::ReadPseudo(TCSSSelector& s, const std::vector<TCSSToken>& Toks, size_t& i) const {
  const size_t n = Toks.size();
  size_t j = i + 1;
  if (j < n && Toks[j].CType == ctColon) {  // "::before"
    ++j;
    if (j >= n || Toks[j].CType != ctIdent || !IsPseudoElement(Toks[j].Name)) return false;
    s.AddPseudo(Toks[j].Name);
    i = j + 1;
    return true;
  }
  if (j < n && Toks[j].CType == ctIdent) {
    i = j + 1;
    // Page selectors (":first", ":left") are not element states; they stay readable.
    const bool PageRule = s.Tag().starts_with(u'@');
    return s.AddPseudoClass(Toks[j].Name, nullptr) || PageRule;
  }
  if (j + 1 >= n || Toks[j].CType != ctFunction || Toks[j + 1].CType != ctOpenPar) return false;
  const size_t close = ClosingParenthesis(Toks, j + 1);
  if (close == n) return false;
  const std::vector<TCSSToken> inner(Toks.begin() + static_cast<std::ptrdiff_t>(j + 2),
                                     Toks.begin() + static_cast<std::ptrdiff_t>(close));
  i = close + 1;
  if (SameTextAscii(Toks[j].Name, u"not")) {
    // One compound without combinators: ":not(.a)", ":not(li:first-child)".
    auto neg = std::make_unique<TCSSSelector>();
    size_t k = 0;
    if (!ReadCompound(*neg, inner, k)) return false;
    while (k < inner.size() && inner[k].CType == ctSpace) ++k;
    if (k != inner.size() || neg->Position != spDescendant || k == 0) return false;
    s.AddNegation(std::move(neg));
    return true;
  }
  std::u16string arg;
  for (const TCSSToken& t : inner) arg += t.Name;
  return s.AddPseudoClass(Toks[j].Name, &arg);
}

bool TCSSParser::ReadCompound(TCSSSelector& s, const std::vector<TCSSToken>& L, size_t& i) const {
  const size_t n = L.size();
  auto skipSpaces = [&] {
    while (i < n && L[i].CType == ctSpace) ++i;
  };
  if (i < n && L[i].CType == ctSpace) ++i;

  // Combinator or universal selector.
  if (i < n && L[i].CType == ctDelimiter && L[i].Name != u".") {
    const std::u16string& d = L[i].Name;
    ++i;
    if (d == u"*") {
      // A blank after "*" is a descendant combinator, so it is not skipped here.
      s.SetTag(u"*");
    } else {
      if (d == u">")
        s.Position = spChild;
      else if (d == u"+")
        s.Position = spSibling;
      else if (d == u"~")
        s.Position = spAllSiblings;
      skipSpaces();
      // "> *": the universal selector belongs to the compound after the combinator.
      if (i < n && IsDelimiter(L[i], u'*')) {
        s.SetTag(u"*");
        ++i;
      }
    }
  }

  // Type selector (also "@page", "from", "50%").
  if (s.Tag().empty() && i < n) {
    switch (L[i].CType) {
      case ctIdent:
      case ctAtKeyword:
      case ctString:
      case ctNumber:
      case ctPercentage:
      case ctDimension:
        s.SetTag(L[i].Name);
        ++i;
        break;
      default:
        break;
    }
  }

  // Simple selectors, as long as they fit.
  while (i < n) {
    const TCSSToken& t = L[i];
    if (t.CType == ctColon) {
      if (!ReadPseudo(s, L, i)) return false;
    } else if (t.CType == ctHash) {
      s.SetID(t.Name);
      ++i;
    } else if (IsDelimiter(t, u'.')) {
      if (i + 1 < n) s.AddClass(L[i + 1].Name);
      i += 2;
    } else if (t.CType == ctOpenPar || t.CType == ctOpenBr) {
      const TCSSTokenType close = t.CType == ctOpenPar ? ctClosePar : ctCloseBr;
      std::u16string c;
      for (++i; i < n && L[i].CType != close; ++i) c += L[i].Name;
      ++i;
      if (t.CType == ctOpenBr)
        s.AddCondition(c);
      else
        s.AppendCondition(c);
    } else {
      break;
    }
  }
  if (i > n) i = n;
  return true;
}

void TCSSParser::ReadDeclaration() {
  const TCSSToken name = Tok();
  Read();
  SkipSpaces();
  if (AtEnd() || Tok().CType != ctColon) return;  // the token found is examined by the caller
  Read();

  TCSSValue v;
  v.Prop = name;
  while (!AtEnd()) {
    const TCSSToken& t = Tok();
    switch (t.CType) {
      case ctSemicolon:
      case ctBlockEnd:
      case ctCDO:
        goto done;
      case ctSpace:
      case ctComment:
        Read();
        break;
      case ctAtKeyword:
      case ctBlockStart:
      case ctCDC:
        // Not a value: the whole declaration is dropped.
        SkipValue();
        return;
      case ctDelimiter:
        if (IsDelimiter(t, u'!')) {
          Read();
          while (!AtEnd() && (Tok().CType == ctSpace || Tok().CType == ctComment)) Read();
          if (!AtEnd() && Tok().CType == ctIdent && SameTextAscii(Tok().Name, u"important")) {
            v.Important = true;
            Read();
          }
          // Anything else after '!' is examined as an ordinary value token.
          break;
        }
        v.Value.push_back(t);
        Read();
        break;
      case ctUnknown:
        UnknownToken();
      default:
        if (t.CType == ctFunction && SameTextAscii(t.Name, u"var")) v.UsesVar = true;
        v.Value.push_back(t);
        Read();
    }
  }
done:
  if (v.Value.empty()) return;
  for (TCSSToken& t : v.Value)
    if (t.CType == ctHash) t.SetColor(htmlHextoColor(u"#" + t.Name));
  Section->AddValue(std::move(v));
}

namespace {
uint8_t MediaOf(const std::u16string& List);
}  // namespace

void TCSSParser::ReadAtRule() {
  const std::u16string name = AsciiLower(Tok().Name);
  if (name == u"@charset") {
    Read();
    while (!AtEnd() && Tok().CType != ctSemicolon) {
      if (Tok().CType == ctIdent || Tok().CType == ctString) Charset = Tok().Name;
      Read();
    }
    Read();
  } else if (name == u"@font-face" || name == u"@page") {
    ReadSelector();
  } else if (name == u"@import") {
    Read();
    SkipSpaces();
    if (!AtEnd() && Tok().CType != ctSemicolon) {
      TCSSImport imp;
      imp.URI = Tok();
      Read();
      // A quoted url("...") leaves its ')' behind: it is no medium.
      if (imp.URI.CType == ctURI && !AtEnd() && Tok().CType == ctClosePar) Read();
      std::u16string List;  // with its commas, which separate the queries
      while (!AtEnd() && Tok().CType != ctSemicolon) {
        if (Tok().CType == ctIdent || Tok().CType == ctString || Tok().CType == ctFunction)
          imp.Media.push_back(Tok());
        if (Tok().CType != ctSpace && Tok().CType != ctComment) List += Tok().Name + u" ";
        Read();
      }
      if (!Trim(List).empty()) imp.MediaSet = MediaOf(List);
      Imports.push_back(std::move(imp));
    }
    Read();
  } else {
    ReadBlockAtRule(name);
  }
}

namespace {

// The media a "@media" list names: "all", "screen" and "print" (with "only"
// before them, or "and (...)" conditions after them, which are not
// examined); "not" turns one around; any other medium is none of ours.
uint8_t MediaOf(const std::u16string& List) {
  uint8_t Set = 0;
  size_t i = 0;
  while (i <= List.size()) {
    size_t j = List.find(u',', i);
    if (j == std::u16string::npos) j = List.size();
    std::u16string Query = AsciiLower(Trim(std::u16string_view(List).substr(i, j - i)));
    i = j + 1;
    bool Not = false;
    if (Query.starts_with(u"only ")) Query = Trim(std::u16string_view(Query).substr(5));
    if (Query.starts_with(u"not ")) {
      Not = true;
      Query = Trim(std::u16string_view(Query).substr(4));
    }
    const std::u16string Type = Query.substr(0, Query.find(u' '));
    uint8_t One = 0;
    if (Type == u"all")
      One = MediaAll;
    else if (Type == u"screen")
      One = 1u << mtScreen;
    else if (Type == u"print")
      One = 1u << mtPrint;
    Set |= Not ? static_cast<uint8_t>(MediaAll & ~One) : One;
  }
  return Set;
}

}  // namespace

void TCSSParser::ReadBlockAtRule(const std::u16string& Name) {
  // Its condition is recorded; the rules inside "@media" and keyframe blocks
  // are read as top-level rules, the media ones marked with their media.
  // Other block at-rules are not understood and are passed over whole.
  std::u16string text;
  Read();
  while (!AtEnd() && Tok().CType != ctBlockStart && Tok().CType != ctSemicolon) {
    text += Tok().Name + u" ";
    Read();
  }
  if (AtEnd()) return;
  if (Tok().CType == ctSemicolon) {
    Read();
    return;
  }
  const bool Media = Name == u"@media";
  if (!Media && Name.find(u"keyframes") == std::u16string::npos) {
    SkipBlock();
    return;
  }
  text = Trim(text);
  size_t k = 0;
  while (k < AtSelectors.size() && AtSelectors[k] != text) ++k;
  if (k == AtSelectors.size()) AtSelectors.push_back(text);
  CurrentAt = static_cast<int32_t>(k);
  if (Media) CurrentMedia = MediaOf(text);
  Read();
}
