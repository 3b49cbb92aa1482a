#pragma once
// Paint layers. The document is painted one layer after another, lowest first,
// and within a layer in tree order. A layer is LayerPhases * T + phase: T is
// the z-index of the outermost stacking context the element belongs to (0 for
// the root context), the phase orders what a context holds: its in-flow boxes
// and text, then its floats, then its positioned boxes of z-index auto, then
// the contexts nested in it. A box is never in a lower layer than its parent,
// so that the walk of a layer finds everything of that layer below boxes of
// lower layers.
#include <cstdint>

enum TLayerPhase : int32_t { lpFlow, lpFloat, lpPositioned, lpNested, LayerPhases };

// "z-index: auto".
constexpr int32_t ZOrderAuto = INT32_MIN;

// The layer of a box whose parent is in ParentLayer. Positioned: its position
// is not static; ZOrder: its z-index (ZOrderAuto for auto).
int32_t StackingLayer(int32_t ParentLayer, bool Positioned, bool Floats, int32_t ZOrder);

// The z-index of the outermost context of a layer.
int32_t LayerContext(int32_t Layer);
