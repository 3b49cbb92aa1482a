// libFuzzer target: SVG path data. The parse must end on any input (no hang,
// no crash), keep what it read before an error, and give a path whose bounds,
// transforms and containment test can be used.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "graphics/path_data.h"
#include "svg/svg_path_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bytes as code units: path data is ASCII, anything else must be refused.
  std::u16string d(data, data + size);
  TPathData P;
  P.SetFillMode(1);
  ParseSVGPath(d, P);
  if (P.Count() > MaxPathSegments * 3 + 1) abort();
  for (const TPathPoint& p : P.Points())
    if (!std::isfinite(p.Point.X) || !std::isfinite(p.Point.Y)) abort();
  const TRectF R = P.GetBounds();
  if (R.Right < R.Left || R.Bottom < R.Top) abort();
  P.Scale(2, 0.5f);
  P.Translate(10, -10);
  (void)P.Contains(TPointF{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  return 0;
}
