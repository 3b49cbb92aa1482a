// The element-class registry: which element class the document creates for a
// tag. Tags are looked up lower-cased; a tag without an entry gets the class
// registered under "*", else TElement.
#pragma once

#include <string_view>

#include "markup/element_classes.h"
#include "markup/html_node.h"

// The registry, or null before anything was registered.
TElementClasses* ElementClassRegistry();
// The registry's storage, for the standard registration (elements/).
TElementClasses*& ElementClassRegistrySlot();
// Creates the registry if needed and registers the standard classes (defined in
// elements/standard_elements.cpp): text runs
// (the empty tag), "*", img, iframe, control, input, fieldset, table, tr, td, th, "!"
// (comments and character data), label, frameset and frame.
void RegisterStandartElementClasses();
// Stores AClass under the lower-cased Tag (replacing an earlier entry) after
// registering the standard classes if there is no registry yet.
void HtRegisterElementClass(std::u16string_view Tag, THtmlNodeClass AClass);
// The class for Tag; registers the standard classes first if needed.
THtmlNodeClass HtGetElementClass(std::u16string_view Tag);
// Frees the registry (module end).
void HtFreeElementClasses();
