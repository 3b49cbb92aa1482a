// TCompactString: a string field that costs one pointer while it is empty.
// Most elements have no id, class or style attribute, and every text run of
// a document is an element too, so these fields are kept out of line.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class TCompactString {
 public:
  TCompactString() = default;
  TCompactString(const TCompactString& s) { *this = s.str(); }
  TCompactString& operator=(const TCompactString& s) { return *this = s.str(); }
  TCompactString(TCompactString&&) noexcept = default;
  TCompactString& operator=(TCompactString&&) noexcept = default;

  TCompactString& operator=(std::u16string_view s) {
    if (s.empty())
      fText.reset();
    else if (fText)
      fText->assign(s);
    else
      fText = std::make_unique<std::u16string>(s);
    return *this;
  }
  TCompactString& operator=(const std::u16string& s) { return *this = std::u16string_view(s); }
  // Takes the characters of s without copying them.
  TCompactString& operator=(std::u16string&& s) {
    if (s.empty())
      fText.reset();
    else if (fText)
      fText->swap(s);
    else
      fText = std::make_unique<std::u16string>(std::move(s));
    return *this;
  }
  TCompactString& operator=(const char16_t* s) { return *this = std::u16string_view(s); }
  TCompactString& operator+=(std::u16string_view s) {
    if (!s.empty()) Own().append(s);
    return *this;
  }
  TCompactString& operator+=(char16_t c) {
    Own() += c;
    return *this;
  }

  const std::u16string& str() const { return fText ? *fText : Empty(); }
  operator const std::u16string&() const { return str(); }
  operator std::u16string_view() const { return str(); }
  bool empty() const { return !fText || fText->empty(); }
  size_t size() const { return fText ? fText->size() : 0; }
  void clear() { fText.reset(); }

  friend bool operator==(const TCompactString& a, std::u16string_view b) { return a.str() == b; }
  friend std::u16string operator+(const TCompactString& a, std::u16string_view b) {
    return a.str() + std::u16string(b);
  }
  friend std::u16string operator+(std::u16string_view a, const TCompactString& b) {
    return std::u16string(a) + b.str();
  }

 private:
  std::u16string& Own() {
    if (!fText) fText = std::make_unique<std::u16string>();
    return *fText;
  }
  static const std::u16string& Empty() {
    static const std::u16string e;
    return e;
  }
  std::unique_ptr<std::u16string> fText;  // null while empty
};
