/*
 * Keeps a tag's attributes in the inherited item list, where an entry pairs a name with an owned
 * THtAttribute. Single changes go through SetAttribute, which looks the name up and so needs the
 * list sorted. A parser instead calls AppendParsed for each attribute and then FinishParsed once,
 * which restores order and uniqueness; fUnsorted links the two steps, and look-ups must wait for
 * the second.
 */
#include "markup/html_attributes.h"

#include "markup/html_tokenizer.h"

THtAttributes::THtAttributes() {
  fOwnsObjects = true;
  SetCaseSensitive(false);
  SetDuplicates(dupIgnore);
  SetSorted(true);
}

THtAttribute* THtAttributes::GetAttributeObject(int32_t Index) const {
  return static_cast<THtAttribute*>(GetObject(Index));
}

const std::u16string& THtAttributes::GetValue(int32_t Index) const {
  static const std::u16string empty;
  const THtAttribute* attr = GetAttributeObject(Index);
  return attr ? attr->Value : empty;
}

std::u16string THtAttributes::GetAttribute(std::u16string_view Name) const {
  int32_t index;
  return Find(Name, index) ? GetValue(index) : std::u16string();
}

bool THtAttributes::HasAttribute(std::u16string_view Name) const {
  int32_t index;
  return Find(Name, index);
}

void THtAttributes::SetAttribute(std::u16string_view Name, std::u16string_view Value) {
  int32_t index;
  if (Find(Name, index)) {
    // A name can be present with no value object behind it; GetValue reads such an entry as empty,
    // and here it gets its object.
    if (THtAttribute* attr = GetAttributeObject(index))
      attr->Value.assign(Value);
    else
      PutObject(index, new THtAttribute(std::u16string(Value)));
    return;
  }
  auto* attr = new THtAttribute(std::u16string(Value));
  // Until AddObject returns, nothing else owns attr, so a failed insertion has to free it here.
  try {
    AddObject(std::u16string(Name), attr);
  } catch (...) {
    delete attr;
    throw;
  }
}

void THtAttributes::AppendParsed(std::u16string_view Name, std::u16string Value) {
  auto* attr = new THtAttribute(std::move(Value));
  try {
    fItems.push_back(TStringItem{std::u16string(Name), attr});
  } catch (...) {
    delete attr;
    throw;
  }
  fUnsorted = true;
}

void THtAttributes::FinishParsed() {
  if (!fUnsorted) return;
  fUnsorted = false;
  Sort();  // stable: equal names stay in source order
  // One entry per name, the first written: a later duplicate is dropped, as
  // browsers drop it, so a page shows the value a browser (or a sanitizer
  // reading the markup as one does) took, not another.
  size_t out = 0;
  // Each pass handles one run of equal names, i to last. For a, a, b the first run is 0 to 1:
  // entry 1 loses its object and entry 0 stays. Then b moves from slot 2 to slot 1, and the list
  // is cut to 2.
  for (size_t i = 0; i < fItems.size();) {
    size_t last = i;
    while (last + 1 < fItems.size() &&
           CompareStrings(fItems[i].FString, fItems[last + 1].FString) == 0)
      ++last;
    for (size_t d = i + 1; d <= last; ++d) delete fItems[d].FObject;
    if (out != i) fItems[out] = std::move(fItems[i]);
    ++out;
    i = last + 1;
  }
  fItems.resize(out);
}

std::u16string THtAttributes::AsString() const {
  std::u16string result;
  for (int32_t i = 0; i < Count(); ++i) {
    if (i > 0) result += u' ';
    result += Get(i);
    result += u"=\"";
    result += EncodeAttribute(GetValue(i));
    result += u'"';
  }
  return result;
}

void THtAttributes::FastAsString(TFastString& FS) const {
  for (int32_t i = 0; i < Count(); ++i) {
    const std::u16string& value = GetValue(i);
    if (value.empty()) continue;
    FS.Add(u' ');
    FS.Add(Get(i));
    FS.Add(u"=\"");
    FS.Add(EncodeAttribute(value));
    FS.Add(u'"');
  }
}
