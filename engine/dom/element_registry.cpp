/*
 * Keeps the process's one element-class registry behind a pointer that starts null. Registering or
 * looking up a class fills it on demand, and freeing resets it to null, so a later use builds it
 * afresh.
 */
#include "engine/dom/element_registry.h"


namespace {

// Constant-initialised, so it is valid before any static constructor runs.
TElementClasses* gRegistry = nullptr;

}  // namespace

TElementClasses*& ElementClassRegistrySlot() {
  return gRegistry;
}

TElementClasses* ElementClassRegistry() {
  return gRegistry;
}

void HtRegisterElementClass(std::u16string_view Tag, THtmlNodeClass AClass) {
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
