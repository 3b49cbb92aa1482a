// THtShadowCache: an element's blurred box-shadow bitmap, kept between paints
// while the shadow and its document rectangle stay the same.
#pragma once

#include <memory>
#include <vector>

#include "engine/style/element_shadow.h"
#include "graphics/geometry.h"

class TBitmap;

class THtShadowCache {
 public:
  THtShadowCache();
  ~THtShadowCache();
  THtShadowCache(const THtShadowCache&) = delete;
  THtShadowCache& operator=(const THtShadowCache&) = delete;

  TRect R;                     // the bitmap's rectangle in document coordinates
  std::unique_ptr<TBitmap> B;  // the blurred shadow; null until first made
  TElementShadow Shadow;       // pixel snapshot of the shadow B was made for
  // How many times B was rendered (blurred) since the cache was created.
  int32_t RenderCount = 0;
  // Page recordings keep plain pointers to the bitmaps drawn into them, so a
  // bitmap drawn while printing is kept (here) when it is replaced.
  bool BRecorded = false;
  std::vector<std::unique_ptr<TBitmap>> Retired;
};
