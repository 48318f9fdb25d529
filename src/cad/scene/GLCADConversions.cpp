/*
 * Converts points and matrices between the CAD kernel and the scene layer by plain copying, and
 * computes the matrix that takes world points into an extrusion's coordinate system. Narrowing to
 * single loses digits that converting back cannot restore.
 */
#include "cad/scene/GLCADConversions.h"

#include "cad/geometry/MatrixUtils.h"

#include <cmath>

namespace {

constexpr float kOcsInvertEpsilon = 1e-40f;

bool isFinite(const Matrix& m) {
    for (const auto& row : m.val)
        for (double v : row)
            if (!std::isfinite(v)) return false;
    return true;
}

// Element by element in the same layout; double to single rounds to the nearest.
template <typename To, typename From> void copyElements(To (&to)[4][4], const From (&from)[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            to[r][c] = To(from[r][c]);
}

} // namespace

TMatrix CADMatrixToGLMatrix(const Matrix& m) {
    TMatrix result;
    copyElements(result.m, m.val);
    return result;
}

TMatrix4d CADMatrixToGLDblMatrix(const Matrix& m) {
    TMatrix4d result;
    copyElements(result.m, m.val);
    return result;
}

Matrix GLMatrixToCADMatrix(const TMatrix& m) {
    Matrix result;
    copyElements(result.val, m.m);
    return result;
}

TAffineVector Point3DToAffineVector(const TPoint3D& p) {
    return {float(p.x), float(p.y), float(p.z)};
}

TPoint3D AffineVectorToPoint3D(const TAffineVector& v) {
    return {v[0], v[1], v[2]};
}

TPoint3D VectorToPoint3D(const TVector& v) {
    return {v[0], v[1], v[2]};
}

TAffineDblVector Point3DToAffineDblVector(const TPoint3D& p) {
    return {p.x, p.y, p.z};
}

void TransformPointToOCSInternal(const TPoint3D& N, const TPoint3D& P, TPoint3D& Q, Matrix& M) {
    const TPoint3D n = N;
    const TPoint3D p = P;
    if (n.Equals(ZAxis3D, 0)) {
        M = IdentityMatrix;
    } else {
        TPoint3D ax, ay;
        OcsAxes(n, ax, ay);
        // The axes give the OCS-to-world matrix, so it is inverted for the way back. As n keeps
        // its length, a transpose would not do: with N = (0, 0, 2) a point at height 6 gets the
        // third coordinate 3.
        M = AxesToMatrix(ax, ay, n);
        M.CADInvert(kOcsInvertEpsilon);
        // An inverse that overflowed stands for a failed inversion.
        if (!isFinite(M)) M = IdentityMatrix;
    }
    // With the identity as fallback, Q simply equals P.
    Q = TransformPoint(p, M);
}

void TransformPointToOCS(const TPoint3D& N, const TPoint3D& P, TPoint3D& Q) {
    Matrix m;
    TransformPointToOCSInternal(N, P, Q, m);
}
