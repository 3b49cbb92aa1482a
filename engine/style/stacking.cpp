#include "engine/style/stacking.h"

#include <algorithm>

namespace {

// Room for every phase of every context within 32 bits.
constexpr int32_t ZLimit = INT32_MAX / LayerPhases - 1;

int32_t Layer(int32_t Context, int32_t Phase) {
  return Context * LayerPhases + Phase;
}

}  // namespace

int32_t LayerContext(int32_t Layer) {
  // Floor division: layers of negative contexts are negative.
  return Layer >= 0 ? Layer / LayerPhases : -((-Layer + LayerPhases - 1) / LayerPhases);
}

int32_t StackingLayer(int32_t ParentLayer, bool Positioned, bool Floats, int32_t ZOrder) {
  const int32_t context = LayerContext(ParentLayer);
  int32_t own = ParentLayer;
  if (Positioned && ZOrder != ZOrderAuto && ZOrder != 0) {
    const int32_t z = std::clamp(ZOrder, -ZLimit, ZLimit);
    // A context of the root context takes its own place among the layers;
    // one nested in another stays inside it, above that context's boxes.
    if (context == 0) return Layer(z, lpFlow);
    own = Layer(context, z < 0 ? lpFlow : lpNested);
  } else if (Positioned) {
    own = Layer(context, lpPositioned);
  } else if (Floats) {
    own = Layer(context, lpFloat);
  }
  return std::max(own, ParentLayer);
}
