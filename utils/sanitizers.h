// HtAddressSanitized: the build runs under AddressSanitizer. Memory the engine
// would keep for reuse (arenas, freed style blocks) then goes back to the heap
// at once, where the sanitizer sees a freed object used.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool HtAddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool HtAddressSanitized = true;
#else
inline constexpr bool HtAddressSanitized = false;
#endif
#else
inline constexpr bool HtAddressSanitized = false;
#endif
