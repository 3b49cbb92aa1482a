// The standard element classes. They live with the element kinds so that the
// registry itself (in dom/) knows no element kind beyond TElement.
#include <memory>

#include "engine/dom/break_element.h"
#include "engine/dom/comment_element.h"
#include "engine/dom/element.h"
#include "engine/dom/element_registry.h"
#include "engine/dom/text_element.h"
#include "engine/elements/form_elements.h"
#include "engine/elements/frame_elements.h"
#include "engine/elements/image_element.h"
#include "engine/elements/table_element.h"

// Fills the element class registry with one HtCreateNode instantiation per tag name, so the
// registry needs no knowledge of the concrete element kinds.
void RegisterStandartElementClasses() {
  TElementClasses*& Slot = ElementClassRegistrySlot();
  // Slot is a reference, so the new object lands in the registry's own slot; a registry that
  // already exists is kept and filled further.
  if (!Slot) Slot = new TElementClasses();
  TElementClasses& r = *Slot;
  r.DefaultClass = &HtCreateNode<TElement>;
  r.SetClass(u"", &HtCreateNode<TTextElement>);
  r.SetClass(u"*", &HtCreateNode<TElement>);
  r.SetClass(u"br", &HtCreateNode<TBreakElement>);
  r.SetClass(u"img", &HtCreateNode<TImageElement>);
  // Derives from TImageElement but needs its own entry: its ParseAttribute keeps "src" from being
  // taken as a picture address.
  r.SetClass(u"iframe", &HtCreateNode<TInlineFrameElement>);
  r.SetClass(u"control", &HtCreateNode<TControlElement>);
  r.SetClass(u"input", &HtCreateNode<TInputElement>);
  r.SetClass(u"fieldset", &HtCreateNode<TFieldSetElement>);
  r.SetClass(u"table", &HtCreateNode<TTableElement>);
  r.SetClass(u"tr", &HtCreateNode<TTableRow>);
  r.SetClass(u"td", &HtCreateNode<TTableCell>);
  // Shares the class of "td"; TTableCell::EndDrag tells header cells apart by fTag.
  r.SetClass(u"th", &HtCreateNode<TTableCell>);
  r.SetClass(u"!", &HtCreateNode<THtCommentElement>);
  r.SetClass(u"label", &HtCreateNode<THtLabelElement>);
  r.SetClass(u"frameset", &HtCreateNode<TFrameSetElement>);
  r.SetClass(u"frame", &HtCreateNode<TFrameElement>);
}
