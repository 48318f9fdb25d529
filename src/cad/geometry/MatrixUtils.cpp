/*
 * Builds, multiplies and inverts 4x4 matrices and carries points through them, including the
 * change between world coordinates and an OCS given by its normal. A point is a row vector
 * multiplied from the left, so translation sits in row 3 and in a product the left matrix acts
 * first. Axes stored as rows lead from their own coordinates to the world, axes stored as columns
 * lead the other way. The OCS conversions get their axes from OcsAxes, so both directions agree on
 * the same frame.
 */
#include "cad/geometry/MatrixUtils.h"

#include "cad/geometry/FloatCompare.h"

#include <cmath>

namespace {

// 1e-40 as a single: only an exactly singular matrix falls back to the identity.
constexpr float InverseEpsilon = 1e-40f;
// The arbitrary-axis rule's threshold.
constexpr double ArbitraryAxisLimit = 1.0 / 64.0;

// The 3x3 minor of m without row r and column c.
template <typename T> double Minor(const T (&m)[4][4], int r, int c) {
    // The nine remaining elements are collected row by row and widened to double, so
    // single-precision input is multiplied in double precision.
    double e[9];
    int k = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == r) continue;
        for (int j = 0; j < 4; ++j) {
            if (j != c) e[k++] = m[i][j];
        }
    }
    return e[0] * (e[4] * e[8] - e[5] * e[7]) - e[1] * (e[3] * e[8] - e[5] * e[6]) +
           e[2] * (e[3] * e[7] - e[4] * e[6]);
}

// Expands along the first row, with alternating signs.
double Determinant(const double (&m)[4][4]) {
    double det = 0;
    for (int c = 0; c < 4; ++c) {
        const double cofactor = (c % 2 == 0 ? 1 : -1) * Minor(m, 0, c);
        det += m[0][c] * cofactor;
    }
    return det;
}

// The axes are the columns, so a transformed point consists of its dot products with them: this is
// the direction from world to OCS.
Matrix OcsMatrix(const TPoint3D& N) {
    TPoint3D ax, ay;
    OcsAxes(N, ax, ay);
    return TMatrixUtils::TransformationMatrix(ax, ay, N);
}

} // namespace

// Transforming by the result equals transforming by this matrix first and by aMatrix second. The
// separate result allows aMatrix to be this matrix.
Matrix Matrix::MatrixMultiply(const Matrix& aMatrix) const {
    Matrix result{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += val[r][k] * aMatrix.val[k][c];
            result.val[r][c] = sum;
        }
    }
    return result;
}

void Matrix::CADInvert(float Epsilon) {
    const double det = Determinant(val);
    // The negated comparison also catches a NaN determinant, which a plain "less than" would let
    // through.
    if (!(std::fabs(det) >= Epsilon)) {
        *this = IdentityMatrix;
        return;
    }
    // The cofactors come from this single-precision copy, while the determinant uses the doubles,
    // so the inverse is only about as accurate as a float. The copy also keeps the inputs intact
    // while val is overwritten. For a uniform scale of 2 the first element is 4 / 8 = 0.5.
    float single[4][4];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            single[r][c] = static_cast<float>(val[r][c]);
    }
    const double factor = 1 / det;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Adjoint: the cofactor of (c, r) goes to (r, c).
            const double cofactor = ((r + c) % 2 == 0 ? 1 : -1) * Minor(single, c, r);
            val[r][c] = cofactor * factor;
        }
    }
}

std::unique_ptr<Matrix> TMatrixUtils::Allocate_Matrix() {
    return std::make_unique<Matrix>(IdentityMatrix);
}

void TMatrixUtils::Deallocate_Matrix(std::unique_ptr<Matrix>& m) {
    m.reset();
}

// Puts the axes into the columns. With the x axis (0, 1, 0) the point (0, 5, 0) gets the x
// coordinate 5.
Matrix TMatrixUtils::TransformationMatrix(const TPoint3D& aAxisx, const TPoint3D& aAxisy,
                                          const TPoint3D& aAxisz) {
    Matrix m = IdentityMatrix;
    const TPoint3D* axes[3] = {&aAxisx, &aAxisy, &aAxisz};
    for (int c = 0; c < 3; ++c) {
        m.val[0][c] = axes[c]->x;
        m.val[1][c] = axes[c]->y;
        m.val[2][c] = axes[c]->z;
    }
    return m;
}

// The rotation about an arbitrary axis, laid out for row vectors: a positive angle turns
// counter-clockwise seen against the axis, so 90 degrees about z take (1, 0, 0) to (0, 1, 0).
Matrix TMatrixUtils::RotateMatrix(long double AngleInRad, const TPoint3D& aAxis) {
    const TPoint3D n = aAxis.Normalize();
    const double x = n.x, y = n.y, z = n.z;
    const double c = static_cast<double>(std::cos(AngleInRad));
    const double s = static_cast<double>(std::sin(AngleInRad));
    const double t = 1 - c;
    Matrix m = IdentityMatrix;
    m.val[0][0] = c + x * x * t;
    m.val[0][1] = x * y * t + z * s;
    m.val[0][2] = x * z * t - y * s;
    m.val[1][0] = x * y * t - z * s;
    m.val[1][1] = c + y * y * t;
    m.val[1][2] = y * z * t + x * s;
    m.val[2][0] = x * z * t + y * s;
    m.val[2][1] = y * z * t - x * s;
    m.val[2][2] = c + z * z * t;
    return m;
}

Matrix TMatrixUtils::ScaleMatrix(double aFactor) {
    return ScaleMatrix(TPoint3D{aFactor, aFactor, aFactor});
}

Matrix TMatrixUtils::ScaleMatrix(const TPoint3D& p) {
    Matrix m = IdentityMatrix;
    m.val[0][0] = p.x;
    m.val[1][1] = p.y;
    m.val[2][2] = p.z;
    return m;
}

Matrix TMatrixUtils::TranslateMatrix(const TPoint3D& aDirection) {
    Matrix m = IdentityMatrix;
    m.val[3][0] = aDirection.x;
    m.val[3][1] = aDirection.y;
    m.val[3][2] = aDirection.z;
    return m;
}

// Puts the axes into the rows, the transpose of what TMatrixUtils::TransformationMatrix builds.
// For orthonormal axes each is the inverse of the other, so they cannot be interchanged.
Matrix TMatrixUtilsLegacy::CreateTransformation(const TPoint3D& aAxisx, const TPoint3D& aAxisy,
                                                const TPoint3D& aAxisz) {
    return AxesToMatrix(aAxisx, aAxisy, aAxisz);
}

namespace {

// The identity with the rotation block of rows/columns aFrom and aTo: cos on the diagonal, -sin at
// [aFrom][aTo], sin at [aTo][aFrom].
Matrix PlaneRotationMatrix(int aFrom, int aTo, double cos_a, double sin_a) {
    // Applied to row vectors this turns opposite to RotateMatrix: with cos 0 and sin 1 the z
    // rotation takes (1, 0, 0) to (0, -1, 0).
    Matrix m = IdentityMatrix;
    m.val[aFrom][aFrom] = cos_a;
    m.val[aFrom][aTo] = -sin_a;
    m.val[aTo][aFrom] = sin_a;
    m.val[aTo][aTo] = cos_a;
    return m;
}

} // namespace

Matrix TMatrixUtilsLegacy::XRotateMatrix(double cos_a, double sin_a) {
    return PlaneRotationMatrix(1, 2, cos_a, sin_a);
}

Matrix TMatrixUtilsLegacy::YRotateMatrix(double cos_a, double sin_a) {
    return PlaneRotationMatrix(2, 0, cos_a, sin_a);
}

Matrix TMatrixUtilsLegacy::ZRotateMatrix(double cos_a, double sin_a) {
    return PlaneRotationMatrix(0, 1, cos_a, sin_a);
}

// Ignores the fourth column, so the result is right for affine matrices only;
// TransformPointHomogeneous adds the division by w.
TPoint3D TransformPoint(const TPoint3D& P, const Matrix& M) {
    const auto& m = M.val;
    return {P.x * m[0][0] + P.y * m[1][0] + P.z * m[2][0] + m[3][0],
            P.x * m[0][1] + P.y * m[1][1] + P.z * m[2][1] + m[3][1],
            P.x * m[0][2] + P.y * m[1][2] + P.z * m[2][2] + m[3][2]};
}

TPoint3D TransformPointHomogeneous(const TPoint3D& P, const Matrix& M) {
    const auto& m = M.val;
    const TPoint3D p = TransformPoint(P, M);
    // Stays 1 when the fourth column is (0, 0, 0, 1), and both transformations then agree.
    const double w = P.x * m[0][3] + P.y * m[1][3] + P.z * m[2][3] + m[3][3];
    return {p.x / w, p.y / w, p.z / w};
}

void MovePointList(TPointList& aList, const TPoint3D& aOffset) {
    for (TPoint3D& p : aList)
        p = p.Add(aOffset);
}

void MovePointList(TPointList& aList, double aX, double aY, double aZ) {
    MovePointList(aList, TPoint3D{aX, aY, aZ});
}

// A null matrix stands for the identity; an empty result tells the caller that there is nothing to
// apply.
std::optional<Matrix> CombineMatrices(const Matrix* aFirst, const Matrix* aSecond) {
    if (aFirst == nullptr && aSecond == nullptr) return std::nullopt;
    if (aFirst == nullptr) return *aSecond;
    if (aSecond == nullptr) return *aFirst;
    return aFirst->MatrixMultiply(*aSecond);
}

Matrix AxesToMatrix(const TPoint3D& aAxisX, const TPoint3D& aAxisY, const TPoint3D& aAxisZ) {
    Matrix m = IdentityMatrix;
    const TPoint3D* axes[3] = {&aAxisX, &aAxisY, &aAxisZ};
    for (int r = 0; r < 3; ++r) {
        m.val[r][0] = axes[r]->x;
        m.val[r][1] = axes[r]->y;
        m.val[r][2] = axes[r]->z;
    }
    return m;
}

void OcsAxes(const TPoint3D& N, TPoint3D& aAxisX, TPoint3D& aAxisY) {
    // Near the z axis the product with z would be almost a zero vector, so y serves instead. The
    // limit compares raw components, so N should have unit length. N = (0, 0, 1) gives the world x
    // and y axes; N = (1, 0, 0) takes the other branch and gives y and z.
    if (std::fabs(N.x) < ArbitraryAxisLimit && std::fabs(N.y) < ArbitraryAxisLimit)
        aAxisX = YAxis3D.Cross(N).Normalize();
    else
        aAxisX = ZAxis3D.Cross(N).Normalize();
    aAxisY = N.Cross(aAxisX).Normalize();
}

// Uses the axes as rows directly and needs no inversion, so it avoids the single-precision step
// that FromOcsToWcs goes through.
TPoint3D OcsToWcsPoint(const TPoint3D& aOcsAxis, const TPoint3D& P) {
    if (SamePoint(aOcsAxis, ZAxis3D, 1e-10)) return P;
    TPoint3D ax, ay;
    OcsAxes(aOcsAxis, ax, ay);
    return TransformPointHomogeneous(P, AxesToMatrix(ax, ay, aOcsAxis));
}

TPoint3D TPoint3D::Transform(const Matrix& aMatrix) const {
    return TransformPoint(*this, aMatrix);
}

TPoint3D TPoint3D::TransformUnscaled(const Matrix& aMatrix) const {
    return TransformPointHomogeneous(*this, aMatrix);
}

// Inverts a copy on each call. For a singular matrix the inverse becomes the identity and the
// point comes back unchanged.
TPoint3D TPoint3D::UnTransform(const Matrix& aMatrix) const {
    Matrix inverse = aMatrix;
    inverse.CADInvert(InverseEpsilon);
    return TransformPoint(*this, inverse);
}

TPoint3D TPoint3D::UnTransformUnscaled(const Matrix& aMatrix) const {
    Matrix inverse = aMatrix;
    inverse.CADInvert(InverseEpsilon);
    return TransformPointHomogeneous(*this, inverse);
}

TPoint3D TPoint3D::FromWcsToOcs(const TPoint3D& aOcsAxis) const {
    // The tolerance is 0, so a normal that is only nearly the z axis still takes the full
    // transformation.
    if (aOcsAxis.Equals(ZAxis3D, 0)) return *this;
    return Transform(OcsMatrix(aOcsAxis));
}

TPoint3D TPoint3D::FromOcsToWcs(const TPoint3D& aOcsAxis) const {
    if (aOcsAxis.Equals(ZAxis3D, 0)) return *this;
    return UnTransform(OcsMatrix(aOcsAxis));
}
