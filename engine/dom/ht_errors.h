// EHtError: the broken-invariant errors of the document model. Each carries one
// fixed message ("Element not found", "Only single instance of THtGlobal is
// allowed", ...).
#pragma once

#include <stdexcept>

class EHtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
