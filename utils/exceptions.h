// Error types shared by the foundation layer.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// Raised by the lists on a bad index, a forbidden operation on a sorted list or a
// refused duplicate. what() is one of the fixed messages "SListIndexError",
// "SSortedListError", "SDuplicateString" or "SListCapacityError"; the offending
// index (or capacity) travels in Index() so the message itself stays fixed.
class EListError : public std::runtime_error {
 public:
  explicit EListError(const std::string& Msg, int32_t AIndex = -1)
      : std::runtime_error(Msg), fIndex(AIndex) {}
  int32_t Index() const { return fIndex; }

 private:
  int32_t fIndex;
};

// Raised by strict text-to-number conversion and by date/time parsing.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
