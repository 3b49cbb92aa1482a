// The attribute list of a markup node: names sorted and unique, compared ASCII
// case-insensitively, each holding one THtAttribute value owned by the list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "utils/fast_string.h"
#include "utils/fast_string_list.h"
#include "utils/object.h"

class THtAttribute : public TObject {
 public:
  THtAttribute() = default;
  explicit THtAttribute(std::u16string AValue) : Value(std::move(AValue)) {}
  std::u16string Value;
};

class THtAttributes : public TFastStringList {
 public:
  THtAttributes();

  // Names[Index] is the base list's Get(Index).
  const std::u16string& Names(int32_t Index) const { return Get(Index); }
  const std::u16string& GetValue(int32_t Index) const;
  const std::u16string& Values(int32_t Index) const { return GetValue(Index); }
  THtAttribute* GetAttributeObject(int32_t Index) const;

  // The value, or empty when there is no such attribute.
  std::u16string GetAttribute(std::u16string_view Name) const;
  // Replaces the value of an existing attribute or inserts a new one in sorted
  // position (keeping the name as written).
  void SetAttribute(std::u16string_view Name, std::u16string_view Value);
  bool HasAttribute(std::u16string_view Name) const;

  // Bulk filling while a tag header is read: AppendParsed adds in source order
  // at constant cost, FinishParsed sorts once and keeps the last value of each
  // name. Lookups are valid only after FinishParsed; inserting each attribute
  // in sorted position would cost quadratic time on a tag with many attributes.
  void AppendParsed(std::u16string_view Name, std::u16string Value);
  void FinishParsed();

  // name="value" pairs in sorted order, separated by single blanks (empty values
  // included), values encoded by EncodeAttribute.
  std::u16string AsString() const;
  // Appends ` name="value"` for every attribute with a non-empty value: the form
  // used when a node writes its start tag.
  void FastAsString(TFastString& FS) const;

 private:
  bool fUnsorted = false;  // AppendParsed ran since the last FinishParsed
};
