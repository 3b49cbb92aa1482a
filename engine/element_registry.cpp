/*
 * Maps tag names to the functions that create their elements, through one registry held in
 * gRegistry. Registering or looking up a class builds it with the standard tags on first use.
 * Freeing it clears the pointer, so the next use starts again from the standard tags alone.
 */
#include "engine/element_registry.h"

#include <memory>

#include "engine/comment_element.h"
#include "engine/element.h"
#include "engine/form_elements.h"
#include "engine/frame_elements.h"
#include "engine/image_element.h"
#include "engine/table_element.h"
#include "engine/text_element.h"

namespace {

// Constant-initialised, so it is valid before any static constructor runs.
TElementClasses* gRegistry = nullptr;

}  // namespace

// Null until the first registration or lookup, and again after HtFreeElementClasses: this getter
// does not build the registry.
TElementClasses* ElementClassRegistry() {
  return gRegistry;
}

void RegisterStandartElementClasses() {
  if (!gRegistry) gRegistry = new TElementClasses();
  TElementClasses& r = *gRegistry;
  r.DefaultClass = &HtCreateNode<TElement>;
  r.SetClass(u"", &HtCreateNode<TTextElement>);
  r.SetClass(u"*", &HtCreateNode<TElement>);
  r.SetClass(u"img", &HtCreateNode<TImageElement>);
  r.SetClass(u"control", &HtCreateNode<TControlElement>);
  r.SetClass(u"input", &HtCreateNode<TInputElement>);
  r.SetClass(u"fieldset", &HtCreateNode<TFieldSetElement>);
  r.SetClass(u"table", &HtCreateNode<TTableElement>);
  r.SetClass(u"tr", &HtCreateNode<TTableRow>);
  r.SetClass(u"td", &HtCreateNode<TTableCell>);
  r.SetClass(u"th", &HtCreateNode<TTableCell>);
  r.SetClass(u"!", &HtCreateNode<THtCommentElement>);
  r.SetClass(u"label", &HtCreateNode<THtLabelElement>);
  r.SetClass(u"frameset", &HtCreateNode<TFrameSetElement>);
  r.SetClass(u"frame", &HtCreateNode<TFrameElement>);
}

void HtRegisterElementClass(std::u16string_view Tag, THtmlNodeClass AClass) {
  // The standard tags go in first, so a caller's own class for img, say, is set after the built-in
  // one.
  if (!gRegistry) RegisterStandartElementClasses();
  gRegistry->SetClass(Tag, AClass);
}

THtmlNodeClass HtGetElementClass(std::u16string_view Tag) {
  if (!gRegistry) RegisterStandartElementClasses();
  return gRegistry->GetElementClass(Tag);
}

void HtFreeElementClasses() {
  delete gRegistry;
  gRegistry = nullptr;
}
