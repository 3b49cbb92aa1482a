/*
 * Turns script text that starts with "form." into a call of the host control's handler; other
 * text, a missing control or an unknown name does nothing.
 */
#include "engine/dom/script_adapter.h"

#include "engine/dom/document.h"
#include "engine/dom/host_control.h"
#include "utils/str_utils.h"

void THtScriptAdapter::Run(TElement* Element, const std::u16string& Event,
                           const std::u16string& Script) {
  static constexpr std::u16string_view Prefix = u"form.";
  if (!Document || !Document->Control) return;
  if (Script.size() < Prefix.size() || !SameTextAscii(Script.substr(0, Prefix.size()), Prefix))
    return;
  // The prefix matches in any ASCII case, but the name keeps its own: "FORM.Save" looks up "Save".
  const std::u16string name = Script.substr(Prefix.size());
  if (const THtScriptHandler* handler = Document->Control->FindScriptHandler(name))
    (*handler)(Element);
}
