// TCSSElement: how selector matching sees a document element.
//
// Matching needs only an element's id, tag, class string, attributes, parent,
// previous siblings and current pseudo-class state. The engine's element class
// implements this interface; the style sheet never sees anything else of it.
#pragma once

#include <string>

#include "css/css_pseudo_class.h"

class TCSSElement {
 public:
  virtual ~TCSSElement() = default;

  // The id attribute (fId), compared case-sensitively.
  virtual const std::u16string& CSSId() const = 0;
  // The tag name (fTag), lower case; empty for a text run.
  virtual const std::u16string& CSSTag() const = 0;
  // The class attribute as written (fStyleClass), classes separated by blanks.
  virtual const std::u16string& CSSStyleClass() const = 0;

  // True when the element has an attribute list (fAttributes) at all.
  virtual bool CSSHasAttributes() const = 0;
  // Looks an attribute up by name (ASCII case-insensitive); false when absent.
  virtual bool CSSGetAttribute(const std::u16string& Name, std::u16string& Value) const = 0;

  // The parent element, or nullptr at the root of the tree.
  virtual TCSSElement* CSSParent() const = 0;
  // The sibling just before this one in its parent's child list, text runs
  // included (the matcher passes over nodes without a tag); nullptr for the first.
  virtual TCSSElement* CSSPreviousSibling() const = 0;
  // The sibling just after this one, text runs included; nullptr for the last.
  virtual TCSSElement* CSSNextSibling() const = 0;

  // The current pseudo-class state (CurrentPC of the computed style).
  virtual TCSSPseudoClasses CSSCurrentPC() const = 0;
};
