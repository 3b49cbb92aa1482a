/*
 * Keeps the cache's construction and teardown out of line.
 */
#include "engine/paint/shadow_cache.h"

#include "graphics/bitmap.h"

THtShadowCache::THtShadowCache() = default;
// Deleting B and Retired needs the complete TBitmap.
THtShadowCache::~THtShadowCache() = default;
