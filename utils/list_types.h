// Small types shared by the sorted lists.
#pragma once

#include <cstdint>

// How a sorted list treats an added key that is already present.
enum TDuplicates : uint8_t {
  dupIgnore,  // Add returns the existing index, nothing is added
  dupAccept,  // equal keys kept, the new one after all equal ones
  dupError    // Add raises EListError "SDuplicateString"
};
