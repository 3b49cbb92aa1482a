// Helpers for tests that draw with the Qt platform onto images.
#pragma once

#include <QImage>
#include <QRect>

// A white premultiplied image of that size.
QImage WhiteImage(int w, int h);
// Bounding box of every pixel that differs from opaque white (empty when none).
QRect PaintedBounds(const QImage& Image);
// Whether the pixel is opaque white / opaque black exactly.
bool IsWhite(const QImage& Image, int x, int y);
bool IsBlack(const QImage& Image, int x, int y);
