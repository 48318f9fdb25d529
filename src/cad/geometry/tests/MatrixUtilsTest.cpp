/*
 * Pins the conventions behind the 4 x 4 matrices: points are row vectors, so in a product the left
 * matrix acts first, and the translation sits in the last row. It also checks inversion, combining
 * optional matrices, and the change between world coordinates and the object system that a normal
 * defines. Tolerances differ on purpose, because some paths carry less precision than others.
 */
#include "cad/geometry/MatrixUtils.h"
#include "PointExpectations.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// Compares exactly, without a tolerance, so it only suits matrices that were set to the identity
// and not computed close to it.
bool IsIdentity(const Matrix& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m.val[r][c] != IdentityMatrix.val[r][c]) return false;
    return true;
}

} // namespace

TEST(MatrixUtils, RowVectorConventionAppliesFirstMatrixFirst) {
    const Matrix rotate = TMatrixUtils::RotateMatrix(std::numbers::pi / 2, ZAxis3D);
    const Matrix translate = TMatrixUtils::TranslateMatrix({10, 0, 0});
    ExpectNear(XAxis3D.Transform(rotate), YAxis3D);
    // Turning first gives (0, 1, 0), then moving gives (10, 1, 0). In the other order the moved
    // point (11, 0, 0) is turned to (0, 11, 0).
    ExpectNear(XAxis3D.Transform(rotate.MatrixMultiply(translate)), {10, 1, 0});
    ExpectNear(XAxis3D.Transform(translate.MatrixMultiply(rotate)), {0, 11, 0});
    // With the arguments (0, 1) the legacy matrices make a quarter turn in the opposite sense to
    // RotateMatrix: about Z, X goes to -Y here and to +Y there.
    ExpectNear(YAxis3D.Transform(TMatrixUtilsLegacy::XRotateMatrix(0, 1)), NegZAxis3D);
    ExpectNear(ZAxis3D.Transform(TMatrixUtilsLegacy::XRotateMatrix(0, 1)), YAxis3D);
    ExpectNear(XAxis3D.Transform(TMatrixUtilsLegacy::YRotateMatrix(0, 1)), ZAxis3D);
    ExpectNear(ZAxis3D.Transform(TMatrixUtilsLegacy::YRotateMatrix(0, 1)), NegXAxis3D);
    ExpectNear(XAxis3D.Transform(TMatrixUtilsLegacy::ZRotateMatrix(0, 1)), NegYAxis3D);
    ExpectNear((TPoint3D{1, 2, 3}.Transform(TMatrixUtils::ScaleMatrix(TPoint3D{2, 3, 4}))), {2, 6, 12});
}

TEST(MatrixUtils, TransformationMatricesAreTransposes) {
    const TPoint3D ax{0, 1, 0}, ay{-1, 0, 0}, az{0, 0, 1};
    const TPoint3D p{1, 2, 3};
    const TPoint3D local = p.Transform(TMatrixUtils::TransformationMatrix(ax, ay, az));
    // The dot products with the axes give (2, -1, 3). As the axes are perpendicular unit vectors,
    // the transposed matrix is also the inverse and leads back to p.
    ExpectNear(local, {p.Dot(ax), p.Dot(ay), p.Dot(az)});
    ExpectNear(local.Transform(TMatrixUtilsLegacy::CreateTransformation(ax, ay, az)), p);
}

TEST(MatrixUtils, HomogeneousTransformDividesByW) {
    Matrix m = IdentityMatrix;
    // Makes w equal to 2 for each point. TransformUnscaled divides by it, while Transform ignores
    // it.
    m.val[3][3] = 2;
    EXPECT_EQ((TPoint3D{2, 4, 6}.TransformUnscaled(m)), (TPoint3D{1, 2, 3}));
    EXPECT_EQ((TPoint3D{2, 4, 6}.Transform(m)), (TPoint3D{2, 4, 6}));
}

TEST(MatrixUtils, CADInvertCarriesSinglePrecision) {
    Matrix m =
        TMatrixUtils::RotateMatrix(0.3, {1, 2, 3}).MatrixMultiply(TMatrixUtils::TranslateMatrix({5, -7, 2}));
    const TPoint3D p{1.25, -3.5, 8};
    ExpectNear(p.Transform(m).UnTransform(m), p, 1e-5);
    Matrix zeroRow = IdentityMatrix;
    zeroRow.val[2][0] = zeroRow.val[2][1] = zeroRow.val[2][2] = zeroRow.val[2][3] = 0;
    zeroRow.val[3][0] = 4;
    // The row of zeros makes the matrix singular. The call then resets it to the full identity,
    // which also removes the 4 in the last row.
    zeroRow.CADInvert(1e-40f);
    EXPECT_TRUE(IsIdentity(zeroRow));
}

TEST(MatrixUtils, CombineMatricesByValue) {
    const Matrix a = TMatrixUtils::TranslateMatrix({1, 0, 0});
    const Matrix b = TMatrixUtils::ScaleMatrix(2.0);
    // A null pointer stands for no matrix: two of them give no result, and a single matrix comes
    // back unchanged.
    EXPECT_FALSE(CombineMatrices(nullptr, nullptr).has_value());
    EXPECT_EQ(CombineMatrices(nullptr, &b)->val[0][0], 2.0);
    EXPECT_EQ(CombineMatrices(&a, nullptr)->val[3][0], 1.0);
    // The first matrix acts first: 0 + 1 = 1, then doubled to 2. The reverse order would give 1.
    EXPECT_EQ(TransformPoint(ZeroPoint3D, *CombineMatrices(&a, &b)), (TPoint3D{2, 0, 0}));
}

TEST(Ocs, ArbitraryAxisRule) {
    const TPoint3D p{1, 2, 3};
    EXPECT_EQ(p.FromWcsToOcs(ZAxis3D), p);
    // For the negative Z axis the object system's x axis points along world -X and y stays, so x
    // and z change sign.
    ExpectNear(p.FromWcsToOcs(NegZAxis3D), {-1, 2, -3});
    ExpectNear(p.FromWcsToOcs(NegZAxis3D).FromOcsToWcs(NegZAxis3D), p, 1e-6);

    const TPoint3D tilted = TPoint3D{1, 2, 2}.Normalize();
    const TPoint3D q{123.456789, -98.7654321, 45.678901};
    const TPoint3D ocs = q.FromWcsToOcs(tilted);
    // Both calls start from the same object point, but FromOcsToWcs is allowed an error of 1e-4,
    // while OcsToWcsPoint must come within 1e-12.
    ExpectNear(ocs.FromOcsToWcs(tilted), q, 1e-4);
    ExpectNear(OcsToWcsPoint(tilted, ocs), q, 1e-12);
    EXPECT_EQ(OcsToWcsPoint(ZAxis3D, q), q);
}

TEST(MatrixUtils, AllocateGivesIdentity) {
    auto m = TMatrixUtils::Allocate_Matrix();
    EXPECT_TRUE(IsIdentity(*m));
    // The call takes the caller's pointer by reference and resets it to null.
    TMatrixUtils::Deallocate_Matrix(m);
    EXPECT_EQ(m, nullptr);
}
