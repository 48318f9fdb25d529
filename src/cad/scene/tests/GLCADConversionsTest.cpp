/*
 * Checks the conversions between the CAD side's double-precision points and matrices and the
 * scene's float and double types, then the change of a point into the coordinate system that
 * belongs to a normal. Conversions must keep row and column order and lose no more than float
 * rounding.
 */
#include "cad/scene/GLCADConversions.h"
#include "cad/geometry/MatrixUtils.h"

#include <gtest/gtest.h>

namespace {

void expectNear(const TPoint3D& actual, const TPoint3D& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6) << what;
}

} // namespace

TEST(GLCADConversions, PointsAndMatricesKeepTheirLayout) {
    // The fourth component is dropped, not divided by: 0.5 leaves 1, 2, 3 as they are.
    EXPECT_EQ(VectorToPoint3D({1, 2, 3, 0.5f}), (TPoint3D{1, 2, 3}));
    EXPECT_EQ(Point3DToAffineVector({0.1, -2, 3}), (TAffineVector{0.1f, -2, 3}));
    EXPECT_EQ(AffineVectorToPoint3D({0.5f, 1, 2}), (TPoint3D{0.5, 1, 2}));
    EXPECT_EQ(Point3DToAffineDblVector({0.1, 2, 3}), (TAffineDblVector{0.1, 2, 3}));

    Matrix m;
    // Each element differs, so a swap of rows and columns would show, and the added 0.1 has no
    // exact float form, so narrowing shows too.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.val[r][c] = r * 4 + c + 0.1;
    const TMatrix single = CADMatrixToGLMatrix(m);
    const TMatrix4d dbl = CADMatrixToGLDblMatrix(m);
    const Matrix back = GLMatrixToCADMatrix(single);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(single.m[r][c], float(m.val[r][c]));
            EXPECT_EQ(dbl.m[r][c], m.val[r][c]);
            EXPECT_EQ(back.val[r][c], double(float(m.val[r][c])));
        }
    // Translation stays in row four on both sides.
    Matrix shift = IdentityMatrix;
    shift.val[3][0] = 5;
    EXPECT_EQ(CADMatrixToGLMatrix(shift).m[3][0], 5);
}

TEST(GLCADConversions, TransformPointToOCSFollowsTheArbitraryAxisRule) {
    struct Case {
        const char* what;
        TPoint3D N, P, expected;
    };
    // For the x axis, the world z axis builds the frame: z x N = (0, 1, 0) is its first axis and N
    // x (0, 1, 0) = (0, 0, 1) its second. The point (1, 2, 3) then reads (2, 3, 1).
    const Case cases[] = {
        {"world z", {0, 0, 1}, {1, 2, 3}, {1, 2, 3}},
        {"x axis", {1, 0, 0}, {1, 2, 3}, {2, 3, 1}},
        {"negative z", {0, 0, -1}, {1, 2, 3}, {-1, 2, -3}},
        {"no direction", {0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
        // Below the 1/64 limit in x and y the world y axis builds the frame.
        {"near z", {0.01, 0, 1}, {0, 1, 0}, {0, 1, 0}},
        {"at the limit", {0.015625, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        // N is not normalised: its length scales the third coordinate.
        {"long x axis", {2, 0, 0}, {2, 2, 3}, {2, 3, 1}},
        // A frame whose single-precision inverse overflows counts as a failed inversion.
        {"overflowing", {1e39, 0, 0}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        TPoint3D Q;
        Matrix M;
        TransformPointToOCSInternal(c.N, c.P, Q, M);
        expectNear(Q, c.expected, c.what);
        // The returned matrix must do the same job as the call: P transformed by M gives Q.
        expectNear(TransformPoint(c.P, M), Q, c.what);
    }

    TPoint3D P{1, 2, 3};
    // The same variable is input and output, so the point must be read in full before the result
    // is written.
    TransformPointToOCS({1, 0, 0}, P, P);
    EXPECT_EQ(P, (TPoint3D{2, 3, 1}));

    TPoint3D Q;
    Matrix M;
    // Without a direction the matrix is the exact identity, so it is compared without a tolerance.
    TransformPointToOCSInternal({0, 0, 0}, {1, 2, 3}, Q, M);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(M.val[r][c], IdentityMatrix.val[r][c]);
}
