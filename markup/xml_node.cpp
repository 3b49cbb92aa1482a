/*
 * Builds an element tree from markup by recursive descent, searches and edits it, and serialises
 * it again. The constructor sets up a parser and passes it to Parse; ParseChildren then takes the
 * current tag for its own node, reads items up to the matching closing tag and calls itself for
 * child elements. A node owns its children through fNodes and points back through Parent. An empty
 * Name marks a leaf holding text, character data or a comment, and the value, lookup and writing
 * methods branch on that test.
 */
#include "markup/xml_node.h"

#include <cstdio>

#include "markup/html_node.h"
#include "markup/html_parser.h"
#include "utils/fast_string.h"
#include "utils/str_utils.h"

namespace {

bool IsElementItem(const THtmlParser& P) {
  return !P.Tag.empty() && P.TagType == htIdent;
}

int32_t TokenStart(const THtmlParser& P) {
  return P.Tokenizer ? P.Tokenizer->Token.StartPos : 0;
}

}  // namespace

THtXMLNode::THtXMLNode(std::u16string_view Xml) {
  THtmlParser P(Xml, true);
  // Set before the first NextItem, because the root's name is read there and closing tags are
  // later compared with it exactly.
  P.CaseSensitive = true;
  if (!P.NextItem()) return;
  // A declaration or a comment before the root element is passed over.
  if (!IsElementItem(P) && !P.NextItem()) return;
  Parse(P);
}

THtXMLNode::~THtXMLNode() = default;

void THtXMLNode::Parse(THtmlParser& Parser) {
  ParseChildren(Parser, 1);
}

// Depth is this node's own level, the root being 1. Running out of input ends the loop without an
// error, so unclosed elements keep what they have gathered.
void THtXMLNode::ParseChildren(THtmlParser& Parser, int32_t Depth) {
  // The parser must stand on this node's opening tag. Its fields are taken now because the next
  // NextItem moves on to another item.
  Name = Parser.Tag;
  TagType = Parser.TagType;
  fAttributes = std::move(Parser.Attributes);
  if (Parser.TagClosed) return;
  while (Parser.NextItem()) {
    if (Parser.IsCloseTag) {
      // An exact comparison, unlike the name lookups below: a closing tag that differs just in
      // case counts as a mismatch.
      if (Parser.Tag == Name) return;
      char Msg[160];
      std::snprintf(Msg, sizeof Msg, "Tag order error: /%s expected, /%s found at position %d",
                    Utf16ToUtf8(Name).c_str(), Utf16ToUtf8(Parser.Tag).c_str(), TokenStart(Parser));
      throw EXMLError(Msg);
    }
    const bool Element = IsElementItem(Parser);
    // Blank text between tags is dropped, so indentation does not come back from Code, and an
    // element holding just a space is written self-closed. Blank character data stays, since its
    // type is not htString.
    if (!Element && Parser.TagType == htString && Trim(Parser.Value).empty()) continue;
    auto Child = std::make_unique<THtXMLNode>();
    Child->Parent = this;
    THtXMLNode& C = *Child;
    // Linked before its content is read, so when a deeper level throws, the partial child is
    // already in the tree. C stays valid because the vector moves the pointer, not the node.
    fNodes.push_back(std::move(Child));
    if (!Element) {
      C.TagType = Parser.TagType;
      C.FValue = Parser.Value;
      continue;
    }
    // Tested before recursing: at Depth 1000 a text child is still accepted, but a child element
    // would be level 1001 and throws.
    if (Depth >= MaxXMLDepth) {
      char Msg[96];
      std::snprintf(Msg, sizeof Msg, "XML nested deeper than %d levels at position %d",
                    MaxXMLDepth, TokenStart(Parser));
      throw EXMLError(Msg);
    }
    C.ParseChildren(Parser, Depth + 1);
  }
}

// ---- Children ----

THtXMLNode* THtXMLNode::Add(std::u16string_view AName) {
  auto Node = std::make_unique<THtXMLNode>();
  Node->Name = AName;
  Node->TagType = htIdent;
  return AddNode(std::move(Node));
}

THtXMLNode* THtXMLNode::AddNode(std::unique_ptr<THtXMLNode> Node) {
  return InsertNode(Count(), std::move(Node));
}

THtXMLNode* THtXMLNode::InsertNode(int32_t Index, std::unique_ptr<THtXMLNode> Node) {
  if (!Node) return nullptr;
  // Out-of-range positions are clamped, not refused: with 3 children, -1 inserts at 0 and 9
  // appends at 3.
  Index = Index < 0 ? 0 : (Index > Count() ? Count() : Index);
  Node->Parent = this;
  THtXMLNode* Result = Node.get();
  fNodes.insert(fNodes.begin() + Index, std::move(Node));
  return Result;
}

THtXMLNode* THtXMLNode::GetNode(int32_t Index) const {
  if (Index < 0 || Index >= Count()) {
    char Msg[64];
    std::snprintf(Msg, sizeof Msg, "Node index %d out of range", Index);
    throw EXMLError(Msg);
  }
  return fNodes[Index].get();
}

// Compares addresses, not content. A null Node gives -1, as InsertNode and the parser put no null
// into fNodes.
int32_t THtXMLNode::IndexOf(const THtXMLNode* Node) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (fNodes[i].get() == Node) return i;
  return -1;
}

// Frees the child with its whole subtree, so pointers into it become invalid; Extract keeps it
// alive instead.
void THtXMLNode::Delete(int32_t Index) {
  GetNode(Index);  // range check
  fNodes.erase(fNodes.begin() + Index);
}

void THtXMLNode::DeleteNode(THtXMLNode* Node) {
  if (const int32_t i = IndexOf(Node); i >= 0) Delete(i);
}

std::unique_ptr<THtXMLNode> THtXMLNode::Extract(THtXMLNode* Node) {
  const int32_t i = IndexOf(Node);
  if (i < 0) return nullptr;
  // Ownership leaves the slot first, so the erase below destroys an empty pointer and not the
  // node.
  std::unique_ptr<THtXMLNode> Result = std::move(fNodes[i]);
  fNodes.erase(fNodes.begin() + i);
  Result->Parent = nullptr;
  return Result;
}

// ---- Attributes and values ----

std::u16string THtXMLNode::GetAttr(std::u16string_view AName) const {
  return fAttributes ? fAttributes->GetAttribute(AName) : std::u16string();
}

void THtXMLNode::SetAttr(std::u16string_view AName, std::u16string_view Value) {
  if (!fAttributes) fAttributes = std::make_unique<THtAttributes>();
  fAttributes->SetAttribute(AName, Value);
}

// For an element holding "x", a child element with "y", then "z", the result is "xz": nested text
// and comments are left out.
std::u16string THtXMLNode::GetValue() const {
  if (Name.empty()) return FValue;
  std::u16string Result;
  for (const auto& C : fNodes)
    if (C->Name.empty() && C->TagType != htComment) Result += C->FValue;
  return Result;
}

void THtXMLNode::SetValue(std::u16string_view Value) {
  if (Name.empty()) {
    FValue = Value;
    return;
  }
  // Just the first text child is overwritten and it keeps its type, so character data stays
  // character data. Further text children are untouched.
  for (const auto& C : fNodes)
    if (C->Name.empty() && C->TagType != htComment) {
      C->FValue = Value;
      return;
    }
  auto Text = std::make_unique<THtXMLNode>();
  Text->TagType = htString;
  Text->FValue = Value;
  AddNode(std::move(Text));
}

std::u16string THtXMLNode::GetNode1(std::u16string_view Path) const {
  const THtXMLNode* N = NodebyName(Path);
  return N ? N->GetValue() : std::u16string();
}

void THtXMLNode::SetNode(std::u16string_view Path, std::u16string_view Value) {
  THtXMLNode* N = NodebyName(Path);
  if (!N) N = Add(Path);
  N->SetValue(Value);
}

// ---- Lookup ----

THtXMLNode* THtXMLNode::NodebyName(std::u16string_view Path) const {
  // For "a/b" the first child named a is found, then asked for "b". The search commits to that
  // child: if it has no b, a later sibling also named a is not tried. An empty path or a trailing
  // slash gives null.
  const size_t Slash = Path.find(u'/');
  const std::u16string_view First = Path.substr(0, Slash);
  for (const auto& C : fNodes) {
    if (C->Name.empty() || !SameTextAscii(C->Name, First)) continue;
    return Slash == std::u16string_view::npos ? C.get() : C->NodebyName(Path.substr(Slash + 1));
  }
  return nullptr;
}

THtXMLNode* THtXMLNode::NodebyAttr(std::u16string_view AttrName,
                                   std::u16string_view AttrValue) const {
  for (const auto& C : fNodes)
    if (C->fAttributes && C->fAttributes->HasAttribute(AttrName) && C->GetAttr(AttrName) == AttrValue)
      return C.get();
  return nullptr;
}

THtXMLNode* THtXMLNode::NodebyNameAttr(std::u16string_view NodeName, std::u16string_view AttrName,
                                       std::u16string_view AttrValue) const {
  // A missing attribute reads as empty, so an empty AttrValue also matches children without it;
  // NodebyAttr requires the attribute to be present.
  for (const auto& C : fNodes)
    if (!C->Name.empty() && SameTextAscii(C->Name, NodeName) && C->GetAttr(AttrName) == AttrValue)
      return C.get();
  return nullptr;
}

THtXMLNode* THtXMLNode::FindNodebyAttr(std::u16string_view NodeName, std::u16string_view AttrName,
                                       std::u16string_view AttrValue) const {
  // A child is tested before its descendants, and those before its next sibling, so the first
  // match in document order wins. Names must match in case here.
  for (const auto& C : fNodes) {
    if (C->Name.empty()) continue;
    if ((NodeName.empty() || C->Name == NodeName) && C->GetAttr(AttrName) == AttrValue)
      return C.get();
    if (THtXMLNode* Found = C->FindNodebyAttr(NodeName, AttrName, AttrValue)) return Found;
  }
  return nullptr;
}

// ---- Writing ----

void THtXMLNode::FastCode(TFastString& Builder) const {
  if (Name.empty()) {
    if (TagType == htCData) {
      // "]]>" inside the data would end the section early: it is split over
      // two sections, which read back as the same text.
      Builder.Add(u"<![CDATA[");
      Builder.Add(ReplaceStr(FValue, u"]]>", u"]]]]><![CDATA[>"));
      Builder.Add(u"]]>");
    } else if (TagType == htComment) {
      // A comment stays a comment rather than turn into text, and its text
      // cannot end it early.
      Builder.Add(u"<!--");
      Builder.Add(ReplaceStr(FValue, u"-->", u"--&gt;"));
      Builder.Add(u"-->");
    } else {
      Builder.Add(XMLEncodeNode(FValue));
    }
    return;
  }
  Builder.Add(u'<');
  Builder.Add(Name);
  if (fAttributes) fAttributes->FastAsString(Builder);
  // An element without children takes the short form, whether it was read that way or as an empty
  // pair of tags.
  if (fNodes.empty()) {
    Builder.Add(u"/>");
    return;
  }
  Builder.Add(u'>');
  for (const auto& C : fNodes) C->FastCode(Builder);
  Builder.Add(u"</");
  Builder.Add(Name);
  Builder.Add(u'>');
}

std::u16string THtXMLNode::Code() const {
  TFastString FS;
  FastCode(FS);
  return FS.ToString();
}

std::u16string THtXMLNode::InnerCode() const {
  TFastString FS;
  for (const auto& C : fNodes) C->FastCode(FS);
  return FS.ToString();
}

std::u16string THtXMLNode::XMLEncodeNode(std::u16string_view Text) {
  return HtmlEncode(Text);
}

// Also encodes '<', which a well-formed attribute value may not hold; the
// attribute list writes values the same way, so both serialisations agree.
std::u16string THtXMLNode::XMLEncodeAttr(std::u16string_view Text) {
  return EncodeAttribute(Text);
}
