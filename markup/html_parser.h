// THtmlParser: turns the token stream into items (a start tag with its
// attributes, a run of text, a script or style body, a comment, a CDATA section,
// or an end tag) for the parse tree to consume.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "markup/html_attributes.h"
#include "markup/html_tokenizer.h"

class THTMLNode;

// Elements nested deeper than this are not given children: what follows them
// becomes their siblings. Deeper trees come only from hostile or broken input and
// would otherwise exhaust the stack of every recursive walk over the tree.
constexpr int32_t HtMaxParseDepth = 512;

class THtmlParser {
 public:
  // Creates a tokenizer over s unless s is empty.
  explicit THtmlParser(std::u16string_view s, bool AXMLMode = false);
  // Takes the text instead of copying it.
  THtmlParser(std::u16string&& s, bool AXMLMode);
  ~THtmlParser();

  THtmlParser(const THtmlParser&) = delete;
  THtmlParser& operator=(const THtmlParser&) = delete;

  // Reads the next item into the fields below; false when the input is
  // exhausted (or ends inside a tag, which drops that tag).
  bool NextItem();

  std::u16string attrname;             // attribute being read
  THTMLTokenType TagType = htUnknown;  // htIdent, htString, htScript, htStyle, htComment, htCData
  std::u16string Tag;       // tag name (lower-cased unless CaseSensitive); empty for text
  std::u16string Value;     // text of a text, script, style, comment or CDATA item
  bool TagClosed = false;   // no content follows the item
  bool IsCloseTag = false;  // the item is an end tag
  std::unique_ptr<THtAttributes> Attributes;  // pending attributes, handed to the node
  std::unique_ptr<THTMLTokenizer> Tokenizer;  // none for an empty input
  bool CaseSensitive = false;                 // false: names lower-cased (A-Z only)

  // Bookkeeping of THTMLNode::InternalParse while it builds a tree from this
  // parser: the current nesting depth, and the node where parsing resumes after
  // an element moved itself up the tree (see THTMLNode::FloatUpTo).
  int32_t Depth = 0;
  THTMLNode* ResumeNode = nullptr;

 private:
  bool NextToken() { return Tokenizer->NextToken(); }
  // Skips white space and comments inside a tag; false at the end of the input.
  bool SkipSpaceAndComments();
  std::u16string FoldName(const std::u16string& Name) const;
  void StoreAttribute(const std::u16string& Name, std::u16string AValue);
  // Reads up to the end tag of a style or script element (consumed), gathering
  // the body in Value when the tokenizer did not deliver it.
  void ReadRawElementEnd(std::u16string_view Name, THTMLTokenType Kind, bool BodyDelivered);
};
