// 3x3 affine matrix in the row-vector convention: a point (x, y, 1) is multiplied
// from the left, so x' = x*m11 + y*m21 + m31 and y' = x*m12 + y*m22 + m32.
#pragma once

#include "graphics/geometry.h"

struct TMatrix {
  float m11 = 1, m12 = 0, m13 = 0;
  float m21 = 0, m22 = 1, m23 = 0;
  float m31 = 0, m32 = 0, m33 = 1;

  static TMatrix Identity() { return TMatrix(); }
  static TMatrix CreateTranslation(float dx, float dy);
  static TMatrix CreateScaling(float sx, float sy);
  // Angle in radians; positive turns clockwise on a y-down canvas.
  static TMatrix CreateRotation(float Angle);

  // Stores e1 .. e6 into m11, m12, m13, m21, m22, m23 in this order, leaving the
  // third row as it is. Note that this is not the (a, b, c, d, e, f) order of an
  // SVG matrix: callers that have one build the matrix field by field.
  void SetElements(float e1, float e2, float e3, float e4, float e5, float e6);

  bool IsIdentity() const;
  float Determinant() const;
  // The inverse; a singular matrix gives the identity.
  TMatrix Inverse() const;
  TPointF Transform(const TPointF& P) const;

  friend bool operator==(const TMatrix&, const TMatrix&) = default;
};

// A * B: a point is transformed by A first, then by B.
TMatrix operator*(const TMatrix& A, const TMatrix& B);
