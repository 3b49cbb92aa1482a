// TElementClasses: the lookup from tag name to node class behind the document's
// GetElementClass. Which classes are registered is the document layer's business.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "markup/html_node.h"
#include "utils/object.h"

class THtElementClassContainer : public TObject {
 public:
  explicit THtElementClassContainer(THtmlNodeClass AElementClass = nullptr)
      : ElementClass(AElementClass) {}
  THtmlNodeClass ElementClass;
};

class TElementClasses {
 public:
  THtmlNodeClass Asterisk = nullptr;  // the class registered under "*"
  std::u16string CachedTag;           // tag of the last lookup
  THtmlNodeClass CachedClass = nullptr;
  THtmlNodeClass DefaultClass = nullptr;  // when nothing matches and there is no "*"

  // Stores AClass under the lower-cased Tag, replacing an earlier entry; "*" also
  // sets Asterisk. Clears the lookup cache.
  void SetClass(std::u16string_view Tag, THtmlNodeClass AClass);
  // The container registered under the lower-cased Tag, or null.
  THtElementClassContainer* Find(std::u16string_view Tag) const;
  int32_t Count() const { return static_cast<int32_t>(fClasses.size()); }

  // The class for Tag: the registered one, else Asterisk, else DefaultClass.
  // The last lookup is cached, keyed by Tag exactly as given.
  THtmlNodeClass GetElementClass(std::u16string_view Tag);

 private:
  std::unordered_map<std::u16string, std::unique_ptr<THtElementClassContainer>> fClasses;
};
