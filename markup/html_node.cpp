/*
 * Builds a tree of nodes from parser items and writes it back as markup. InternalParse calls
 * itself for each child element, all levels sharing one parser, so its state (Tag, TagClosed,
 * Depth, ResumeNode) is how a level tells another what happened. A level ends at its own end tag,
 * at an ancestor's end tag, which it hands up through Result, or when a child has moved itself
 * higher in the tree. Parents own their children through fNodes, while fParent is only a back link
 * that AttachChild and MoveTo keep in step with the lists.
 */
#include "markup/html_node.h"

#include "utils/str_utils.h"

std::u16string HtmlEncode(std::u16string_view Text) {
  // The ampersand goes first, or the one in a fresh "&lt;" would be encoded again: "a<b&c" becomes
  // "a<b&amp;c", then "a&lt;b&amp;c".
  return ReplaceStr(ReplaceStr(Text, u"&", u"&amp;"), u"<", u"&lt;");
}

bool IsVoidElement(std::u16string_view Tag) {
  // An unclosed <col> must not hold the next column.
  return StrIn(Tag, {u"br", u"img", u"link", u"hr", u"frame", u"input", u"meta", u"col"});
}

THTMLNode::~THTMLNode() = default;

THTMLNodeList* THTMLNode::GetNodes() {
  if (!fNodes) fNodes = std::make_unique<THTMLNodeList>(true);
  return fNodes.get();
}

void THTMLNode::AttachChild(THTMLNode* Child) {
  Child->fParent = this;
  try {
    GetNodes()->Add(Child);
  } catch (...) {
    delete Child;
    throw;
  }
}

THTMLNode* THTMLNode::AddChild(THtmlNodeClass ElementClass) {
  THTMLNode* child = ElementClass ? ElementClass() : new THTMLNode();
  AttachChild(child);
  return child;
}

THtmlNodeClass THTMLNode::GetElementClass(std::u16string_view ATag) {
  // The walk ends at the root, so a root class that overrides this method chooses the classes for
  // the whole tree.
  if (!fParent) return &HtCreateNode<THTMLNode>;
  return Root()->GetElementClass(ATag);
}

void THTMLNode::ParseAttributes(THtmlParser& HP) {
  // Without pending attributes the node keeps its own: a root parsed with
  // Parse keeps the attributes it was given.
  if (HP.Attributes) fAttributes = std::move(HP.Attributes);
}

namespace {

// Counts the nesting depth of InternalParse calls on one parser.
struct TDepthGuard {
  explicit TDepthGuard(int32_t& ADepth) : Depth(ADepth) { ++Depth; }
  ~TDepthGuard() { --Depth; }
  int32_t& Depth;
};

bool DropsLeadingNewline(const std::u16string& Tag) {
  return Tag == u"pre" || Tag == u"listing" || Tag == u"textarea";
}

bool HasAncestorTag(const THTMLNode* Node, const std::u16string& Tag) {
  for (const THTMLNode* a = Node->fParent; a; a = a->fParent)
    if (a->fTag == Tag) return true;
  return false;
}

}  // namespace

void THTMLNode::InternalParse(THtmlParser& HP, std::u16string& Result) {
  Result.clear();
  // A parser that has not read an item yet has no tag, so a root keeps the one it had.
  if (!HP.Tag.empty()) fTag = HP.Tag;
  TagType = HP.TagType;
  ParseAttributes(HP);
  // A closed tag has no content to read. At the depth limit the element is also left childless,
  // and what follows it is read by the caller's loop as its siblings. Neither case reaches
  // AfterParse.
  if (HP.TagClosed || HP.Depth >= HtMaxParseDepth) return;
  TDepthGuard depth(HP.Depth);

  while (HP.NextItem()) {
    if (HP.IsCloseTag) {
      if (HP.Tag == fTag) break;
      // Only an end tag that matches an open ancestor may close this node. In <div><b></div> the b
      // level returns "div", and the div level then ends as well.
      if (HasAncestorTag(this, HP.Tag)) {
        Result = HP.Tag;  // closes this node implicitly; the ancestor handles it
        break;
      }
      continue;  // a stray end tag
    }
    if (HP.TagType == htIdent || HP.TagType == htString) {
      // A nested html tag makes no node; its content is added to this node.
      if (HP.TagType == htIdent && SameTextAscii(HP.Tag, u"html")) continue;
      // Marking the tag closed makes the child's InternalParse return before it reads any content.
      if (HP.TagType == htIdent && IsVoidElement(HP.Tag)) HP.TagClosed = true;
      if (HP.TagType == htString && GetCount() == 0 && DropsLeadingNewline(fTag) &&
          !HP.Value.empty() && (HP.Value[0] == u'\n' || HP.Value[0] == u'\r')) {
        // The line break right after <pre> only lays out the source.
        const size_t n = HP.Value.compare(0, 2, u"\r\n") == 0 ? 2 : 1;
        HP.Value.erase(0, n);
        if (HP.Value.empty()) continue;
      }
      // The child is attached before it is parsed, because its own parsing looks up through
      // fParent for classes and for open ancestors.
      THTMLNode* child = AddChild(GetElementClass(HP.Tag));
      if (HP.TagType == htString) {
        child->SetContent(HP.Value);
        continue;
      }
      child->fTag = HP.Tag;
      std::u16string t;
      child->InternalParse(HP, t);
      if (!t.empty()) {
        // The child was closed by an end tag from further up, which closes this node too. If the
        // name is this node's own, the search ends here and Result stays empty; otherwise it goes
        // on to the caller.
        if (t != fTag) Result = t;
        break;
      }
      if (child->fParent != this) {
        // The child moved itself up the tree. Every node it left is closed, up to
        // the node that now holds it, where parsing resumes.
        if (child->fParent && HasAsParent(child->fParent)) HP.ResumeNode = child->fParent;
        break;
      }
      if (HP.ResumeNode) {
        // Levels between the moved child and its new parent end here one after another. The level
        // that is the new parent clears the mark and reads on, so later items become its children,
        // after the moved node.
        if (HP.ResumeNode != this) break;
        HP.ResumeNode = nullptr;
      }
    } else if (HP.TagType == htScript || HP.TagType == htStyle) {
      // The body came with the item, so the child is filled in here without InternalParse, and its
      // AfterParse is not called.
      THTMLNode* child = AddChild(GetElementClass(HP.Tag));
      child->fTag = HP.Tag;
      child->SetContent(HP.Value);
      child->ParseAttributes(HP);
    } else if (HP.TagType == htComment) {
      THTMLNode* child = AddChild(GetElementClass(u"!"));
      child->TagType = htComment;
      child->SetContent(HP.Value);
      child->fTag = u"!";
      child->ParseAttributes(HP);
    } else if (HP.TagType == htCData) {
      THTMLNode* child = AddChild(GetElementClass(u"!"));
      child->TagType = htCData;
      child->SetContent(HP.Value);
      // With an empty tag, only TagType tells CDATA from plain text when the node is written.
      child->fTag.clear();
    }
  }
  AfterParse();
}

void THTMLNode::Parse(std::u16string_view Html) {
  if (fNodes) fNodes->Clear();
  THtmlParser hp(Html, false);
  std::u16string result;
  InternalParse(hp, result);
  // Set after parsing, so end tags in the text are matched against the tag the node had before.
  fTag = u"body";
}

void THTMLNode::SetInnerHTML(const std::u16string& Value) {
  if (fNodes) fNodes->Clear();
  THtmlParser hp(Value, false);
  bool have = hp.NextItem();
  // Leading white space would otherwise stand in for the outermost element.
  while (have && hp.TagType == htString && Trim(hp.Value).empty()) have = hp.NextItem();
  // Text with no items, or only white space, leaves the node without children but with its tag and
  // attributes unchanged.
  if (!have) return;
  std::u16string result;
  if (hp.TagType == htIdent && !hp.IsCloseTag) {
    fAttributes.reset();  // the element brings its own attributes
    if (IsVoidElement(hp.Tag)) hp.TagClosed = true;
    // The parser already stands on the first start tag, so this node takes that tag's name and
    // attributes, as a child would in the loop.
    InternalParse(hp, result);
    return;
  }
  // Content that does not begin with an element (text, a comment) becomes this
  // node's children, so it is not lost.
  const THTMLTokenType ownType = TagType;
  // The first parser has consumed an item, so a new one starts from the beginning. It has no tag
  // yet, which leaves fTag alone, but InternalParse overwrites TagType, hence the saved copy.
  THtmlParser all(Value, false);
  InternalParse(all, result);
  TagType = ownType;
}

std::u16string THTMLNode::GetAttr(std::u16string_view Name) const {
  return fAttributes ? fAttributes->GetAttribute(Name) : std::u16string();
}

void THTMLNode::SetAttr(std::u16string_view Name, std::u16string_view Value) {
  if (!fAttributes) {
    // An empty value is dropped only while there is no list; with a list it is stored and replaces
    // the old value.
    if (Value.empty()) return;
    fAttributes = std::make_unique<THtAttributes>();
  }
  fAttributes->SetAttribute(Name, Value);
}

THTMLNode* THTMLNode::Root() {
  THTMLNode* node = this;
  while (node->fParent) node = node->fParent;
  return node;
}

bool THTMLNode::HasAsParent(const THTMLNode* E) const {
  if (!E) return true;
  for (const THTMLNode* a = fParent; a; a = a->fParent)
    if (a == E) return true;
  return false;
}

THTMLNode* THTMLNode::FindNode(std::u16string_view NodeName) const {
  for (int32_t i = 0; i < GetCount(); ++i) {
    THTMLNode* child = Node(i);
    if (SameTextAscii(child->fTag, NodeName)) return child;
    if (THTMLNode* found = child->FindNode(NodeName)) return found;
  }
  return nullptr;
}

THTMLNode* THTMLNode::NodebyName(std::u16string_view NodeName) const {
  const size_t slash = NodeName.find(u'/');
  const std::u16string_view first = NodeName.substr(0, slash);
  for (int32_t i = 0; i < GetCount(); ++i) {
    THTMLNode* child = Node(i);
    if (!SameTextAscii(child->fTag, first)) continue;
    if (slash == std::u16string_view::npos || slash + 1 == NodeName.size()) return child;
    // Only the first child that matches a step is followed, with no return to a later sibling.
    // "table/tr/td" looks for "tr/td" in the first table alone; a trailing slash, as in "table/",
    // gives the table itself.
    return child->NodebyName(NodeName.substr(slash + 1));
  }
  return nullptr;
}

namespace {

bool TagIn(const std::u16string& Tag, const std::u16string_view* Tags, int32_t High) {
  for (int32_t i = 0; i <= High; ++i)
    if (Tag == Tags[i]) return true;
  return false;
}

}  // namespace

void THTMLNode::MoveTo(THTMLNode* NewParent) {
  // Taken out before it is added, so that two owning lists never hold the node at once.
  if (fParent && fParent->fNodes) fParent->fNodes->Extract(this);
  fParent = NewParent;
  NewParent->GetNodes()->Add(this);
}

bool THTMLNode::FloatUpTo(const std::u16string_view* Tags, int32_t High) {
  for (THTMLNode* a = fParent; a; a = a->fParent) {
    if (!TagIn(a->fTag, Tags, High)) continue;
    // When the nearest match is already the parent, the node keeps its place among its siblings
    // and the answer is still true.
    if (a != fParent) MoveTo(a);
    return true;
  }
  return false;
}

bool THTMLNode::FloatUpTo(std::initializer_list<std::u16string_view> Tags) {
  // High is the last index, not a count: an empty list gives -1 and matches nothing.
  return FloatUpTo(Tags.begin(), static_cast<int32_t>(Tags.size()) - 1);
}

bool THTMLNode::FloatUpOver(const std::u16string_view* Tags, int32_t High) {
  for (THTMLNode* a = fParent; a; a = a->fParent) {
    if (!TagIn(a->fTag, Tags, High)) continue;
    // With {"tr"}, a node inside table > tr > td ends up as the table's last child. A matching
    // root has no level above it to take the node.
    if (!a->fParent) return false;
    if (a->fParent != fParent) MoveTo(a->fParent);
    return true;
  }
  return false;
}

bool THTMLNode::FloatUpOver(std::initializer_list<std::u16string_view> Tags) {
  return FloatUpOver(Tags.begin(), static_cast<int32_t>(Tags.size()) - 1);
}

void THTMLNode::AppendInnerText(std::u16string& Out) const {
  // All levels append to one string, so text comes out in document order without a temporary
  // string per node.
  Out += fContent;
  for (int32_t i = 0; i < GetCount(); ++i) Node(i)->AppendInnerText(Out);
}

std::u16string THTMLNode::GetInnerText() const {
  std::u16string text;
  AppendInnerText(text);
  return text;
}

namespace {

bool IsRawTextTag(const std::u16string& Tag) {
  return Tag == u"style" || Tag == u"script";
}

}  // namespace

std::u16string THTMLNode::GetInnerHTML() {
  if (fTag.empty())
    return TagType == htCData ? u"<![CDATA[" + fContent + u"]]>" : HtmlEncode(fContent);
  // A short form for a bare element, giving the same "<br/>" that FastInnerHTML would, without
  // setting up the large buffer.
  if (!fAttributes && !fNodes && !IsRawTextTag(fTag) && fTag != u"!") return u"<" + fTag + u"/>";
  TFastString fs(65535);
  FastInnerHTML(fs);
  return fs.ToString();
}

void THTMLNode::FastInnerHTML(TFastString& FS) {
  if (fTag.empty()) {
    if (TagType == htCData) {
      FS.Add(u"<![CDATA[");
      FS.Add(fContent);
      FS.Add(u"]]>");
    } else {
      FS.Add(HtmlEncode(fContent));
    }
    return;
  }
  if (fTag == u"!") {
    // A comment is written as one, so its text survives a round trip.
    FS.Add(u"<!--");
    FS.Add(fContent);
    FS.Add(u"-->");
    return;
  }
  FS.Add(u'<');
  FS.Add(fTag);
  if (fAttributes) fAttributes->FastAsString(FS);
  if (IsRawTextTag(fTag)) {
    // Style and script bodies are raw text: written unencoded, between the
    // start and end tags, with the element's attributes.
    FS.Add(u'>');
    FS.Add(fContent);
    for (int32_t i = 0; i < GetCount(); ++i) Node(i)->FastInnerHTML(FS);
    FS.Add(u"</");
    FS.Add(fTag);
    FS.Add(u'>');
    return;
  }
  // The test is for the list, not its count: an element whose list was never created is written as
  // "<b/>", one whose list was emptied as "<b></b>".
  if (!fNodes) {
    FS.Add(u"/>");
    return;
  }
  FS.Add(u'>');
  for (int32_t i = 0; i < GetCount(); ++i) Node(i)->FastInnerHTML(FS);
  FS.Add(u"</");
  FS.Add(fTag);
  FS.Add(u'>');
}
