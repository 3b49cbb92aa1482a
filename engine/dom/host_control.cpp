/*
 * Keeps the host's named handlers in a map; an empty handler erases its entry, so a found one can
 * be called unchecked.
 */
#include "engine/dom/host_control.h"

void THtHostControl::SetScriptHandler(const std::u16string& Name, THtScriptHandler Handler) {
  if (Handler)
    fScriptHandlers[Name] = std::move(Handler);
  else
    fScriptHandlers.erase(Name);
}

const THtScriptHandler* THtHostControl::FindScriptHandler(std::u16string_view Name) const {
  const auto it = fScriptHandlers.find(Name);
  // Points into the map, so it dangles once that name is erased.
  return it == fScriptHandlers.end() ? nullptr : &it->second;
}
