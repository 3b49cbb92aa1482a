// A tiny element tree for selector tests: each node carries exactly what
// matching looks at (id, tag, class string, attributes, parent, previous
// sibling, pseudo-class state).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "css/css_element.h"
#include "utils/str_utils.h"

// A parent owns its children through fChildren, while the parent and sibling links are plain
// pointers. The root therefore has to outlive all references obtained from Add. Those references
// stay valid as more children are added, since the vector moves the owning pointers and not the
// elements.
class TFakeElement : public TCSSElement {
 public:
  explicit TFakeElement(std::u16string Tag = u"", std::u16string Class = u"",
                        std::u16string Id = u"")
      : fTag(std::move(Tag)), fStyleClass(std::move(Class)), fId(std::move(Id)) {}

  // Appends a child element and returns it.
  TFakeElement& Add(const std::u16string& Tag, const std::u16string& Class = u"",
                    const std::u16string& Id = u"") {
    auto child = std::make_unique<TFakeElement>(Tag, Class, Id);
    child->fParent = this;
    // The previous sibling is read before the new child is appended; afterwards back() would be
    // the child itself.
    child->fPrev = fChildren.empty() ? nullptr : fChildren.back().get();
    if (child->fPrev) child->fPrev->fNext = child.get();
    fChildren.push_back(std::move(child));
    return *fChildren.back();
  }
  // Appends a text run (no tag).
  TFakeElement& AddText() { return Add(u""); }

  // Returns the element so that calls can be chained. Adding a name twice keeps both entries, and
  // CSSGetAttribute finds the first.
  TFakeElement& Attr(const std::u16string& Name, const std::u16string& Value) {
    fAttributes.emplace_back(Name, Value);
    return *this;
  }
  // Replaces the whole set of pseudo-classes instead of adding to it.
  TFakeElement& State(TCSSPseudoClasses PC) {
    fPC = PC;
    return *this;
  }

  const std::u16string& CSSId() const override { return fId; }
  const std::u16string& CSSTag() const override { return fTag; }
  const std::u16string& CSSStyleClass() const override { return fStyleClass; }
  bool CSSHasAttributes() const override { return fHasAttributes; }
  // Value is written on a match and left untouched when the attribute is missing, so callers go by
  // the result.
  bool CSSGetAttribute(const std::u16string& Name, std::u16string& Value) const override {
    for (const auto& [n, v] : fAttributes)
      if (SameTextAscii(n, Name)) {
        Value = v;
        return true;
      }
    return false;
  }
  TCSSElement* CSSParent() const override { return fParent; }
  TCSSElement* CSSPreviousSibling() const override { return fPrev; }
  TCSSElement* CSSNextSibling() const override { return fNext; }
  TCSSPseudoClasses CSSCurrentPC() const override { return fPC; }

  std::u16string fTag, fStyleClass, fId;
  // Set separately from fAttributes: it stays true for an element without attributes unless a test
  // clears it.
  bool fHasAttributes = true;
  std::vector<std::pair<std::u16string, std::u16string>> fAttributes;
  TCSSPseudoClasses fPC;

 private:
  TFakeElement* fParent = nullptr;
  TFakeElement* fPrev = nullptr;
  TFakeElement* fNext = nullptr;
  std::vector<std::unique_ptr<TFakeElement>> fChildren;
};
