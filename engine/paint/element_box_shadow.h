// Box shadows of elements. A box with square corners goes through
// TGPGraphics::DrawShadow; a box with rounded corners gets a blurred bitmap of
// its rounded outline, cached on the element (THtShadowCache).
#pragma once

#include "graphics/geometry.h"

class TElement;
class TGPGraphics;

// Paints E's box shadow for R, the border box in surface coordinates (the
// rectangle the background fills), onto Canvas. Nothing happens when E's style
// has no box shadow or an empty one. The shadow shows only outside E's own
// outline, so the element's background (painted next) sits on top of a clean
// hole. Throws EBitmapAccess when the shadow bitmap cannot be mapped.
void DrawElementShadow(TElement* E, TGPGraphics* Canvas, const TRect& R);
