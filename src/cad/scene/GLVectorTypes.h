#pragma once
// Single-precision vectors and 4x4 matrices of the scene layer, with the small amount of maths the scene,
// camera and node collections need. Matrices use the row-vector layout: p' = p x M, translation in row 4,
// so the 16 floats in memory order are what glLoadMatrixf/glMultMatrixf expect. No GL headers here.
#include <array>

using TAffineVector = std::array<float, 3>;
using TVector4f = std::array<float, 4>;
using TVector = TVector4f;
using TAffineDblVector = std::array<double, 3>;
using TVector4d = std::array<double, 4>;

struct TMatrix4f {
    float m[4][4];
    const float* data() const { return &m[0][0]; }
    float* data() { return &m[0][0]; }
    bool operator==(const TMatrix4f& other) const;
};
using TMatrix = TMatrix4f;

struct TMatrix4d {
    double m[4][4];
    const double* data() const { return &m[0][0]; }
};

TMatrix4f GLIdentityMatrix();
TMatrix4f ZeroMatrix();
bool IsZeroMatrix(const TMatrix4f& m);
// a x b: apply a first, then b (row vectors).
TMatrix4f MatrixMultiply(const TMatrix4f& a, const TMatrix4f& b);
// The inverse, or the identity when the matrix is singular.
TMatrix4d MatrixInvert(const TMatrix4d& m);
TMatrix4d ToDouble(const TMatrix4f& m);
TMatrix4d MatrixMultiply(const TMatrix4d& a, const TMatrix4d& b);

TVector4f VectorTransform(const TVector4f& v, const TMatrix4f& m);
TVector4d VectorTransform(const TVector4d& v, const TMatrix4d& m);

TVector4f PointMake(const TAffineVector& v);  // w = 1
TVector4f VectorMake(const TAffineVector& v); // w = 0
TAffineVector Affine(const TVector4f& v);

TAffineVector VectorSubtract(const TAffineVector& a, const TAffineVector& b);
TAffineVector VectorScale(const TAffineVector& v, float factor);
TAffineVector VectorNegate(const TAffineVector& v);
float VectorDotProduct(const TAffineVector& a, const TAffineVector& b);
TAffineVector VectorCrossProduct(const TAffineVector& a, const TAffineVector& b);
float VectorLength(const TAffineVector& v);
// The unit vector, or the zero vector when v has no length.
TAffineVector VectorNormalize(const TAffineVector& v);

// Right-handed rotation by angleRadians about the unit axis, as a row-vector matrix.
TMatrix4f CreateRotationMatrix(const TAffineVector& axis, float angleRadians);
