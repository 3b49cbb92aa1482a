// Siblings that start from one style object and that the same declarations
// match come out of the cascade equal: the later ones take the style of the
// first instead of running it (engine/cascade/style_resolution.cpp).
#pragma once

#include <cstdint>

// How many elements of this thread took an earlier sibling's style so; for
// tests and benchmarks.
uint64_t SiblingStylesTaken();
