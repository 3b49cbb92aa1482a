// THTMLNode: a node of the parse tree (tag, attributes, text content, parent and
// owned children) and the base class of every document element. A node builds
// its subtree from a parser through overridable hooks, and writes itself back as
// markup.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "markup/html_attributes.h"
#include "markup/html_parser.h"
#include "markup/html_tag.h"
#include "markup/html_tokenizer.h"
#include "utils/fast_string.h"
#include "utils/object_list.h"

class THTMLNode;

// A node class: its virtual constructor. HtCreateNode<T> is the class of T, e.g.
// `THtmlNodeClass c = &HtCreateNode<TTableCell>;`.
using THtmlNodeClass = THTMLNode* (*)();
template <class T>
THTMLNode* HtCreateNode() {
  return new T();
}

// Children in document order; owns them. ExtractAt/Extract remove a node without
// freeing it (used when a node moves up the tree).
class THTMLNodeList : public THtObjectList {
 public:
  explicit THTMLNodeList(bool AOwnsObjects = true) : THtObjectList(AOwnsObjects) {}
  inline THTMLNode* GetNode(int32_t Index) const;
  THTMLNode* Nodes(int32_t Index) const { return GetNode(Index); }
};

class THTMLNode : public TObject {
 public:
  THTMLNode() = default;
  ~THTMLNode() override;  // frees the children and the attribute list

  THTMLNode(const THTMLNode&) = delete;
  THTMLNode& operator=(const THTMLNode&) = delete;

  THtmlTag fTag;                          // "!" for comments; empty for text and CDATA
  std::unique_ptr<THTMLNodeList> fNodes;  // created on first use (GetNodes)
  std::unique_ptr<THtAttributes> fAttributes;
  std::u16string fContent;             // text, script/style body, comment or CDATA text
  THTMLNode* fParent = nullptr;        // not owned
  THTMLTokenType TagType = htUnknown;  // htIdent, htComment, htCData, else htUnknown

  // Properties.
  const std::u16string& Tag() const { return fTag; }
  THTMLNode* Parent() const { return fParent; }
  THTMLNodeList* Nodes() { return GetNodes(); }
  THTMLNode* Node(int32_t Index) const { return fNodes->GetNode(Index); }
  int32_t Count() const { return GetCount(); }
  int32_t GetCount() const { return fNodes ? fNodes->Count() : 0; }
  const std::u16string& Content() const { return fContent; }
  THtAttributes* Attributes() const { return fAttributes.get(); }
  std::u16string InnerHTML() { return GetInnerHTML(); }
  std::u16string InnerText() const { return GetInnerText(); }

  // Virtual operations, overridden by the document element classes.
  virtual THTMLNodeList* GetNodes();
  virtual void FastInnerHTML(TFastString& FS);
  // Builds this node and its subtree from HP, which is positioned on this node's
  // start tag (or on nothing, for a root). Result: the name of an end tag that
  // closes an ancestor, else empty.
  virtual void InternalParse(THtmlParser& HP, std::u16string& Result);
  // Takes the parser's pending attribute list as this node's list.
  virtual void ParseAttributes(THtmlParser& HP);
  virtual void AfterParse() {}
  // Creates a child of that class (a plain THTMLNode for a null class) and appends it.
  virtual THTMLNode* AddChild(THtmlNodeClass ElementClass);
  // A root answers THTMLNode; other nodes ask their root.
  virtual THtmlNodeClass GetElementClass(std::u16string_view ATag);
  virtual void SetContent(const std::u16string& Value) { fContent = Value; }
  // The node's own markup, tag included.
  virtual std::u16string GetInnerHTML();
  // Replaces the children; the outermost element of Value gives this node its
  // tag, attributes and children.
  virtual void SetInnerHTML(const std::u16string& Value);
  // Parses the whole text as this node's children, then sets the tag to "body".
  virtual void Parse(std::u16string_view Html);

  std::u16string GetAttr(std::u16string_view Name) const;
  // Creates the attribute list only for a non-empty Value.
  void SetAttr(std::u16string_view Name, std::u16string_view Value);

  THTMLNode* Root();
  // True when E is an ancestor; a null E ends every chain and also gives true.
  bool HasAsParent(const THTMLNode* E) const;
  // First descendant (pre-order) whose tag equals NodeName ignoring ASCII case.
  THTMLNode* FindNode(std::u16string_view NodeName) const;
  // NodeName is a path of tags separated by '/', matched level by level against
  // the direct children (first match, ignoring case).
  THTMLNode* NodebyName(std::u16string_view NodeName) const;

  // Moves this node to the nearest ancestor whose tag is one of Tags[0..High]
  // (appended to its children). False when no ancestor matches.
  bool FloatUpTo(const std::u16string_view* Tags, int32_t High);
  bool FloatUpTo(std::initializer_list<std::u16string_view> Tags);
  // Moves this node after the nearest matching ancestor: it becomes the last
  // child of that ancestor's parent. False when no ancestor matches or the
  // matching one has no parent.
  bool FloatUpOver(const std::u16string_view* Tags, int32_t High);
  bool FloatUpOver(std::initializer_list<std::u16string_view> Tags);

  // fContent followed by the inner text of every child.
  std::u16string GetInnerText() const;

 protected:
  // Appends Child (owned from now on) as the last child; when the list cannot
  // take it, Child is freed and the error goes on.
  void AttachChild(THTMLNode* Child);
  // Removes this node from its parent's list (not freed) and appends it to NewParent.
  void MoveTo(THTMLNode* NewParent);
  void AppendInnerText(std::u16string& Out) const;
};

THTMLNode* THTMLNodeList::GetNode(int32_t Index) const {
  return static_cast<THTMLNode*>(Get(Index));
}

// Text ready to stand between tags: '&' -> "&amp;", then '<' -> "&lt;".
std::u16string HtmlEncode(std::u16string_view Text);

// The elements that never have content.
bool IsVoidElement(std::u16string_view Tag);
