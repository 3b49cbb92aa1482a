// THtScriptAdapter: the document's hook for script text. The base adapter runs
// no scripts; it only understands "form.Name", which calls the handler Name that
// the host control exposes (THtHostControl::SetScriptHandler). Hosts may install
// another adapter class through THtGlobal::ScriptAdapterClass.
#pragma once

#include <string>

class TElement;
class THtDocument;

class THtScriptAdapter {
 public:
  explicit THtScriptAdapter(THtDocument* ADocument) : Document(ADocument) {}
  virtual ~THtScriptAdapter() = default;
  THtScriptAdapter(const THtScriptAdapter&) = delete;
  THtScriptAdapter& operator=(const THtScriptAdapter&) = delete;

  // Called for every script element with its text and its type attribute.
  virtual void AddScript(const std::u16string& Script, const std::u16string& ScriptType) {}
  // Called at the end of the document's Parse.
  virtual void Compile() {}
  // Runs an event attribute (Event is "onclick", "onmouseover", ...). Handles
  // "form." + handler name: the host control's handler of that name (the name
  // kept in its own case) is called with Element as sender.
  virtual void Run(TElement* Element, const std::u16string& Event, const std::u16string& Script);

  THtDocument* Document;  // not owned
};

// A script adapter class: its virtual constructor.
using THtScriptAdapterClass = THtScriptAdapter* (*)(THtDocument* ADocument);
template <class T>
THtScriptAdapter* HtCreateScriptAdapter(THtDocument* ADocument) {
  return new T(ADocument);
}
