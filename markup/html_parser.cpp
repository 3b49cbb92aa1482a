#include "markup/html_parser.h"

#include <utility>

#include "utils/str_utils.h"

THtmlParser::THtmlParser(std::u16string_view s, bool AXMLMode) {
  if (!s.empty()) {
    Tokenizer = std::make_unique<THTMLTokenizer>(s);
    Tokenizer->XMLMode = AXMLMode;
  }
}

THtmlParser::THtmlParser(std::u16string&& s, bool AXMLMode) {
  if (!s.empty()) {
    Tokenizer = THTMLTokenizer::Taking(std::move(s));
    Tokenizer->XMLMode = AXMLMode;
  }
}

THtmlParser::~THtmlParser() = default;

std::u16string THtmlParser::FoldName(const std::u16string& Name) const {
  return CaseSensitive ? Name : AsciiLower(Name);
}

bool THtmlParser::SkipSpaceAndComments() {
  while (Tokenizer->Token.CType == htSpace || Tokenizer->Token.CType == htComment)
    if (!NextToken()) return false;
  return true;
}

void THtmlParser::StoreAttribute(const std::u16string& Name, std::u16string AValue) {
  if (!Attributes) Attributes = std::make_unique<THtAttributes>();
  Attributes->AppendParsed(Name, std::move(AValue));
}

bool THtmlParser::NextItem() {
  if (!Tokenizer || !NextToken()) return false;
  Attributes.reset();
  Tag.clear();
  TagClosed = false;
  IsCloseTag = false;

  const THTMLToken& token = Tokenizer->Token;
  // Find the start of the item; white space, declarations and stray tag
  // punctuation outside a tag are dropped.
  for (;;) {
    if (Tokenizer->Empty) return false;
    const THTMLTokenType kind = token.CType;
    if (kind == htTagStart) {
      if (!NextToken()) return false;
      if (token.CType == htTagClose) {
        IsCloseTag = true;
        if (!NextToken()) return false;
      }
      if (token.CType == htIdent) {
        Tag = FoldName(token.Name);
        TagType = htIdent;
        break;
      }
      // The '<' (and a '/' after it) are dropped. The flag must go with them, or
      // the next text item would read as an end tag.
      IsCloseTag = false;
      continue;
    }
    if (kind == htString || kind == htScript || kind == htStyle || kind == htComment ||
        kind == htCData) {
      TagType = kind;
      Value = token.Name;
      TagClosed = true;
      return true;
    }
    if (!NextToken()) return false;
  }

  // The tag header: attributes up to '>' (or a '<' that starts another tag).
  // The pending list is sorted once, however the header reading ends.
  struct TFinishAttributes {
    std::unique_ptr<THtAttributes>& List;
    ~TFinishAttributes() {
      if (List) List->FinishParsed();
    }
  } finishAttributes{Attributes};
  if (!NextToken()) return false;
  bool bodyDelivered = false;
  bool selfClosed = false;
  while (!Tokenizer->Empty) {
    const THTMLTokenType kind = token.CType;
    if (kind == htIdent) {
      attrname = FoldName(token.Name);
      if (!NextToken() || !SkipSpaceAndComments()) return false;
      if (token.CType != htEq) {
        StoreAttribute(attrname, std::u16string());
        continue;
      }
      if (!NextToken() || !SkipSpaceAndComments()) return false;
      if (token.CType == htIdent || token.CType == htString) {
        // The value is taken, not copied: it may be a data: URL of megabytes,
        // and the next token overwrites it anyway.
        StoreAttribute(attrname, std::move(Tokenizer->Token.Name));
        NextToken();
      }
    } else if (kind == htTagClose) {
      TagClosed = selfClosed = true;
      NextToken();
    } else if (kind == htTagStart || kind == htTagEnd) {
      break;
    } else if (kind == htScript || kind == htStyle) {
      // The tokenizer delivers the body right after the '>' of the start tag.
      TagClosed = true;
      Value = token.Name;
      TagType = kind;
      bodyDelivered = true;
      break;
    } else {
      NextToken();
    }
  }

  // A self-closed <style/> or <script .../> has no body and no end tag to look
  // for; searching for one would swallow the rest of the document.
  // End tags never have a body: a stray </style> must not start a search either.
  if (!IsCloseTag && (bodyDelivered || !selfClosed)) {
    if (Tag == u"style")
      ReadRawElementEnd(u"style", htStyle, bodyDelivered);
    else if (Tag == u"script")
      ReadRawElementEnd(u"script", htScript, bodyDelivered);
  }
  return true;
}

void THtmlParser::ReadRawElementEnd(std::u16string_view Name, THTMLTokenType Kind,
                                    bool BodyDelivered) {
  // In XML mode the body arrives as ordinary tokens; Value still holds the
  // previous item's text then.
  if (!BodyDelivered) Value.clear();
  const THTMLToken& token = Tokenizer->Token;
  while (NextToken()) {
    if (FoldName(token.Name) == Name) break;
    if (token.CType == htString || token.CType == htStyle || token.CType == htCData ||
        token.CType == htScript)
      Value += token.Name;
  }
  while (!Tokenizer->Empty && token.CType != htTagEnd && NextToken()) {
  }
  // The end tag has been consumed: the item carries its body and nothing follows
  // it as content.
  TagClosed = true;
  TagType = Kind;
}
