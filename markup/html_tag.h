// THtmlTag: a tag name in one pointer. Every node of a document holds one, and
// documents use few distinct names, so the names live once in a table shared
// by the process; a name met when the table is full is held by the node itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class THtmlTag {
 public:
  THtmlTag() = default;
  THtmlTag(const THtmlTag& T) { *this = T.str(); }
  THtmlTag& operator=(const THtmlTag& T) {
    if (this != &T) *this = T.str();
    return *this;
  }
  ~THtmlTag() { Release(); }

  THtmlTag& operator=(std::u16string_view s);
  THtmlTag& operator=(const std::u16string& s) { return *this = std::u16string_view(s); }
  THtmlTag& operator=(const char16_t* s) { return *this = std::u16string_view(s); }

  const std::u16string& str() const { return *Name(); }
  operator const std::u16string&() const { return str(); }
  operator std::u16string_view() const { return str(); }
  bool empty() const { return str().empty(); }
  size_t size() const { return str().size(); }
  std::u16string::const_iterator begin() const { return str().begin(); }
  std::u16string::const_iterator end() const { return str().end(); }
  void clear() { *this = std::u16string_view(); }

  friend bool operator==(const THtmlTag& a, std::u16string_view b) { return a.str() == b; }
  friend bool operator==(const THtmlTag& a, const THtmlTag& b) { return a.str() == b.str(); }
  friend std::u16string operator+(const THtmlTag& a, std::u16string_view b) {
    return a.str() + std::u16string(b);
  }
  friend std::u16string operator+(std::u16string_view a, const THtmlTag& b) {
    return std::u16string(a) + b.str();
  }

 private:
  // A shared name, or (low bit set) a name of this tag's own.
  uintptr_t fName = 0;  // 0: the empty name
  const std::u16string* Name() const {
    if (fName == 0) return &EmptyName();
    return reinterpret_cast<const std::u16string*>(fName & ~uintptr_t{1});
  }
  void Release();
  static const std::u16string& EmptyName();
};
