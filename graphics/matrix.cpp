/*
 * Builds, multiplies, inverts and applies 3x3 matrices. The factories start from the identity and
 * leave the third column at 0, 0, 1; products of such matrices keep it, and Transform then needs
 * no division. Multiplication and inversion still work out all nine cells, so other third columns
 * are carried through too.
 */
#include "graphics/matrix.h"

#include <cmath>

TMatrix TMatrix::CreateTranslation(float dx, float dy) {
  TMatrix M;
  M.m31 = dx;
  M.m32 = dy;
  return M;
}

TMatrix TMatrix::CreateScaling(float sx, float sy) {
  TMatrix M;
  M.m11 = sx;
  M.m22 = sy;
  return M;
}

TMatrix TMatrix::CreateRotation(float Angle) {
  TMatrix M;
  // A quarter turn has c = 0 and s = 1, up to rounding, and takes (1, 0) to (0, 1).
  const float c = std::cos(Angle), s = std::sin(Angle);
  M.m11 = c;
  M.m12 = s;
  M.m21 = -s;
  M.m22 = c;
  return M;
}

void TMatrix::SetElements(float e1, float e2, float e3, float e4, float e5, float e6) {
  m11 = e1;
  m12 = e2;
  m13 = e3;
  m21 = e4;
  m22 = e5;
  m23 = e6;
}

bool TMatrix::IsIdentity() const {
  return *this == TMatrix();
}

float TMatrix::Determinant() const {
  return m11 * (m22 * m33 - m23 * m32) - m12 * (m21 * m33 - m23 * m31) +
         m13 * (m21 * m32 - m22 * m31);
}

TMatrix TMatrix::Inverse() const {
  const double det = Determinant();
  // The limit is absolute: scaling both axes by 1e-7 gives a determinant of 1e-14, which counts as
  // singular.
  if (std::fabs(det) < 1e-12) return TMatrix();
  const double k = 1.0 / det;
  TMatrix R;
  R.m11 = float(k * (m22 * m33 - m23 * m32));
  R.m12 = float(k * (m13 * m32 - m12 * m33));
  R.m13 = float(k * (m12 * m23 - m13 * m22));
  R.m21 = float(k * (m23 * m31 - m21 * m33));
  R.m22 = float(k * (m11 * m33 - m13 * m31));
  R.m23 = float(k * (m13 * m21 - m11 * m23));
  R.m31 = float(k * (m21 * m32 - m22 * m31));
  R.m32 = float(k * (m12 * m31 - m11 * m32));
  R.m33 = float(k * (m11 * m22 - m12 * m21));
  return R;
}

TPointF TMatrix::Transform(const TPointF& P) const {
  float x = P.X * m11 + P.Y * m21 + m31;
  float y = P.X * m12 + P.Y * m22 + m32;
  const float w = P.X * m13 + P.Y * m23 + m33;
  // A w of 0 cannot be divided by, so the coordinates then stay undivided.
  if (w != 1.0f && w != 0.0f) {
    x /= w;
    y /= w;
  }
  return TPointF{x, y};
}

TMatrix operator*(const TMatrix& A, const TMatrix& B) {
  TMatrix R;
  R.m11 = A.m11 * B.m11 + A.m12 * B.m21 + A.m13 * B.m31;
  R.m12 = A.m11 * B.m12 + A.m12 * B.m22 + A.m13 * B.m32;
  R.m13 = A.m11 * B.m13 + A.m12 * B.m23 + A.m13 * B.m33;
  R.m21 = A.m21 * B.m11 + A.m22 * B.m21 + A.m23 * B.m31;
  R.m22 = A.m21 * B.m12 + A.m22 * B.m22 + A.m23 * B.m32;
  R.m23 = A.m21 * B.m13 + A.m22 * B.m23 + A.m23 * B.m33;
  // Order shows here: translating by 10 and then scaling by 2 gives m31 = 20, the reverse gives
  // 10.
  R.m31 = A.m31 * B.m11 + A.m32 * B.m21 + A.m33 * B.m31;
  R.m32 = A.m31 * B.m12 + A.m32 * B.m22 + A.m33 * B.m32;
  R.m33 = A.m31 * B.m13 + A.m32 * B.m23 + A.m33 * B.m33;
  return R;
}
