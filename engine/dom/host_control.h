// THtHostControl: what the engine knows of the control that shows a document.
// The host (the panel) derives from it. For "form." scripts the window holding
// the control exposes named handlers here; the script adapter calls them with
// the element concerned.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

class TElement;

using THtScriptHandler = std::function<void(TElement* Sender)>;

class THtHostControl {
 public:
  THtHostControl() = default;
  virtual ~THtHostControl() = default;
  THtHostControl(const THtHostControl&) = delete;
  THtHostControl& operator=(const THtHostControl&) = delete;

  // Registers Handler under Name (case-sensitive); an empty handler removes it.
  void SetScriptHandler(const std::u16string& Name, THtScriptHandler Handler);
  // The handler registered under exactly Name, or null.
  const THtScriptHandler* FindScriptHandler(std::u16string_view Name) const;

 private:
  std::map<std::u16string, THtScriptHandler, std::less<>> fScriptHandlers;
};
