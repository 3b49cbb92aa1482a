// A small XML tree for data: parsed with the markup tokenizer in XML mode
// (names keep their case), looked up by name path and by attribute, edited,
// and written back as text. Interactive tables rewrite header-cell markup
// with it.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "markup/html_attributes.h"
#include "markup/html_tokenizer.h"

class THtmlParser;
class TFastString;

// A closing tag that does not match, a bad child index, or nesting deeper
// than MaxXMLDepth.
class EXMLError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class THtXMLNode {
 public:
  // Deeper markup is refused rather than exhaust the stack.
  static constexpr int32_t MaxXMLDepth = 1000;

  THtXMLNode() = default;  // an empty node
  // Parses Xml into this node; a leading declaration is skipped. Throws
  // EXMLError on a mismatched closing tag, keeping the nodes built so far.
  explicit THtXMLNode(std::u16string_view Xml);
  ~THtXMLNode();
  THtXMLNode(const THtXMLNode&) = delete;
  THtXMLNode& operator=(const THtXMLNode&) = delete;

  std::u16string FValue;              // text of a text or character-data node
  THtXMLNode* Parent = nullptr;       // not owned
  std::u16string Name;                // empty for text and character data
  THTMLTokenType TagType = htUnknown;  // htIdent for elements, htCData, htString, htComment

  // Builds this node from the parser's current tag and what follows it.
  void Parse(THtmlParser& Parser);

  // A new empty element named AName, appended.
  THtXMLNode* Add(std::u16string_view AName);
  THtXMLNode* AddNode(std::unique_ptr<THtXMLNode> Node);
  THtXMLNode* InsertNode(int32_t Index, std::unique_ptr<THtXMLNode> Node);
  int32_t Count() const { return static_cast<int32_t>(fNodes.size()); }
  // Throws EXMLError "Node index N out of range".
  THtXMLNode* GetNode(int32_t Index) const;
  void Delete(int32_t Index);
  void DeleteNode(THtXMLNode* Node);
  // Takes Node out of the children without freeing it; null when it is not a child.
  std::unique_ptr<THtXMLNode> Extract(THtXMLNode* Node);
  int32_t IndexOf(const THtXMLNode* Node) const;

  // Empty when absent. An attribute set to "" stays in the list but is not written.
  std::u16string GetAttr(std::u16string_view AName) const;
  void SetAttr(std::u16string_view AName, std::u16string_view Value);
  THtAttributes* Attributes() const { return fAttributes.get(); }

  // A text node's text, or the texts of an element's direct text children.
  std::u16string GetValue() const;
  // Sets a text node's text, or an element's first direct text child's,
  // appending a text child when there is none.
  void SetValue(std::u16string_view Value);
  // GetValue of NodebyName(Path), or empty.
  std::u16string GetNode1(std::u16string_view Path) const;
  // SetValue on NodebyName(Path), adding a child named Path first when missing.
  void SetNode(std::u16string_view Path, std::u16string_view Value);

  // Path: names separated by '/', each the first direct child of that name
  // (ignoring case) of the node before; null when a step fails.
  THtXMLNode* NodebyName(std::u16string_view Path) const;
  THtXMLNode* NodebyAttr(std::u16string_view AttrName, std::u16string_view AttrValue) const;
  THtXMLNode* NodebyNameAttr(std::u16string_view NodeName, std::u16string_view AttrName,
                             std::u16string_view AttrValue) const;
  // Depth first through the descendants; an empty NodeName matches any name.
  THtXMLNode* FindNodebyAttr(std::u16string_view NodeName, std::u16string_view AttrName,
                             std::u16string_view AttrValue) const;

  std::u16string Code() const;
  void FastCode(TFastString& Builder) const;
  std::u16string InnerCode() const;

  static std::u16string XMLEncodeNode(std::u16string_view Text);
  static std::u16string XMLEncodeAttr(std::u16string_view Text);

 private:
  std::vector<std::unique_ptr<THtXMLNode>> fNodes;
  std::unique_ptr<THtAttributes> fAttributes;

  void ParseChildren(THtmlParser& Parser, int32_t Depth);
};
