#include "cad/scene/GLVectorTypes.h"

#include <cmath>
#include <cstring>

// Compares bits, not values: 0.0f and -0.0f count as different, and a NaN equals a NaN with the
// same bits.
bool TMatrix4f::operator==(const TMatrix4f& other) const {
    return std::memcmp(m, other.m, sizeof m) == 0;
}

TMatrix4f GLIdentityMatrix() {
    TMatrix4f r = ZeroMatrix();
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = 1.0f;
    return r;
}

TMatrix4f ZeroMatrix() {
    TMatrix4f r;
    std::memset(r.m, 0, sizeof r.m);
    return r;
}

// Compares values, unlike operator==: -0.0f passes as zero, while a NaN makes the result false.
bool IsZeroMatrix(const TMatrix4f& m) {
    for (const auto& row : m.m)
        for (float v : row)
            if (v != 0.0f) return false;
    return true;
}

// Row i of a is combined with column j of b. For two translations in x by 1 and by 2, r.m[3][0] =
// 1 * 1 + 1 * 2 = 3, the other two terms being zero.
template <typename M> static M multiply(const M& a, const M& b) {
    M r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = 0;
            for (int k = 0; k < 4; ++k)
                r.m[i][j] += a.m[i][k] * b.m[k][j];
        }
    return r;
}

TMatrix4f MatrixMultiply(const TMatrix4f& a, const TMatrix4f& b) {
    return multiply(a, b);
}
TMatrix4d MatrixMultiply(const TMatrix4d& a, const TMatrix4d& b) {
    return multiply(a, b);
}

TMatrix4d ToDouble(const TMatrix4f& m) {
    TMatrix4d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m.m[i][j];
    return r;
}

// Gauss-Jordan elimination with partial pivoting, in double precision.
static bool invert(const double in[4][4], double out[4][4]) {
    // The left half starts as the input and the right half as the identity. Row steps that turn
    // the left half into the identity turn the right half into the inverse.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = in[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // The pivot is the largest candidate, so a value this small means the rest of the column
        // is practically zero and the matrix singular. out has not been written at this point.
        if (std::fabs(a[pivot][col]) < 1e-300) return false;
        if (pivot != col)
            for (int j = 0; j < 8; ++j)
                std::swap(a[pivot][j], a[col][j]);
        // Copied because the loop overwrites a[col][col] itself, at j == col; f below is copied
        // for the same reason.
        const double d = a[col][col];
        for (int j = 0; j < 8; ++j)
            a[col][j] /= d;
        // Clears the column above and below the pivot, so no back substitution is needed
        // afterwards.
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            const double f = a[r][col];
            if (f == 0) continue;
            for (int j = 0; j < 8; ++j)
                a[r][j] -= f * a[col][j];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[i][j] = a[i][j + 4];
    return true;
}

TMatrix4d MatrixInvert(const TMatrix4d& m) {
    TMatrix4d r;
    if (!invert(m.m, r.m)) {
        // A failed invert leaves r unset, so all 16 elements are written here.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] = i == j ? 1.0 : 0.0;
    }
    return r;
}

// With a translation of 5 in m[3][0] and an otherwise identity matrix, (1, 2, 3, 1) becomes (6, 2,
// 3, 1), while (1, 2, 3, 0) stays as it is.
TVector4f VectorTransform(const TVector4f& v, const TMatrix4f& m) {
    TVector4f r{};
    for (int j = 0; j < 4; ++j)
        r[j] = v[0] * m.m[0][j] + v[1] * m.m[1][j] + v[2] * m.m[2][j] + v[3] * m.m[3][j];
    return r;
}

TVector4d VectorTransform(const TVector4d& v, const TMatrix4d& m) {
    TVector4d r{};
    for (int j = 0; j < 4; ++j)
        r[j] = v[0] * m.m[0][j] + v[1] * m.m[1][j] + v[2] * m.m[2][j] + v[3] * m.m[3][j];
    return r;
}

TVector4f PointMake(const TAffineVector& v) {
    return {v[0], v[1], v[2], 1.0f};
}
TVector4f VectorMake(const TAffineVector& v) {
    return {v[0], v[1], v[2], 0.0f};
}
// Drops w without dividing by it.
TAffineVector Affine(const TVector4f& v) {
    return {v[0], v[1], v[2]};
}

TAffineVector VectorSubtract(const TAffineVector& a, const TAffineVector& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
TAffineVector VectorScale(const TAffineVector& v, float f) {
    return {v[0] * f, v[1] * f, v[2] * f};
}
TAffineVector VectorNegate(const TAffineVector& v) {
    return {-v[0], -v[1], -v[2]};
}
float VectorDotProduct(const TAffineVector& a, const TAffineVector& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
TAffineVector VectorCrossProduct(const TAffineVector& a, const TAffineVector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float VectorLength(const TAffineVector& v) {
    return std::sqrt(VectorDotProduct(v, v));
}
TAffineVector VectorNormalize(const TAffineVector& v) {
    const float len = VectorLength(v);
    // Without this, 1 / 0 would be infinite and 0 times infinity would fill the result with NaN.
    if (len == 0.0f) return {0, 0, 0};
    return VectorScale(v, 1.0f / len);
}

TMatrix4f CreateRotationMatrix(const TAffineVector& axisIn, float angle) {
    const TAffineVector a = VectorNormalize(axisIn);
    const double c = std::cos(double(angle)), s = std::sin(double(angle)), t = 1.0 - c;
    const double x = a[0], y = a[1], z = a[2];
    // Column-vector rotation R; row vectors need its transpose.
    const double r[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    TMatrix4f m = GLIdentityMatrix();
    // Swapping the indexes makes the transpose; row and column four keep the identity. For z and a
    // quarter turn, s is 1 and r[1][0] = 1 goes to m[0][1], so (1, 0, 0) turns into (0, 1, 0).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m.m[i][j] = float(r[j][i]);
    return m;
}
