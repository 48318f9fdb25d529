#pragma once
// The 4x4 transformation record and its builders. Points are row vectors: p' = p * M, row 3 is the
// translation, so A * B applies A first.
#include "cad/geometry/PointArrays.h"

#include <memory>
#include <optional>

struct Matrix {
    double val[4][4];

    // this * aMatrix.
    Matrix MatrixMultiply(const Matrix& aMatrix) const;
    // Inverts in place by adjoint and determinant when |determinant| >= Epsilon, else becomes the identity.
    // The adjoint is formed from single-precision copies, so the inverse carries about seven digits.
    void CADInvert(float Epsilon);
};
using pMatrix = Matrix*;

inline constexpr Matrix IdentityMatrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// Static matrix builders; never instantiated.
class TMatrixUtils {
public:
    TMatrixUtils() = delete;

    // A heap matrix set to the identity.
    static std::unique_ptr<Matrix> Allocate_Matrix();
    static void Deallocate_Matrix(std::unique_ptr<Matrix>& m);
    // The axes as columns: p * M = (p.aAxisx, p.aAxisy, p.aAxisz), world to local.
    static Matrix TransformationMatrix(const TPoint3D& aAxisx, const TPoint3D& aAxisy,
                                       const TPoint3D& aAxisz);
    // Right-hand rotation about aAxis through the origin.
    static Matrix RotateMatrix(long double AngleInRad, const TPoint3D& aAxis);
    static Matrix ScaleMatrix(double aFactor);
    static Matrix ScaleMatrix(const TPoint3D& p);
    static Matrix TranslateMatrix(const TPoint3D& aDirection);
};

class TMatrixUtilsLegacy : public TMatrixUtils {
public:
    TMatrixUtilsLegacy() = delete;

    // The axes as rows: local to world (the transpose of TransformationMatrix).
    static Matrix CreateTransformation(const TPoint3D& aAxisx, const TPoint3D& aAxisy,
                                       const TPoint3D& aAxisz);
    // Textbook column-vector rotations: under p * M they turn by the negative angle.
    static Matrix XRotateMatrix(double cos_a, double sin_a);
    static Matrix YRotateMatrix(double cos_a, double sin_a);
    static Matrix ZRotateMatrix(double cos_a, double sin_a);
};

// p * M without the projective column.
TPoint3D TransformPoint(const TPoint3D& P, const Matrix& M);
// p * M divided by w = p * column 3.
TPoint3D TransformPointHomogeneous(const TPoint3D& P, const Matrix& M);
void MovePointList(TPointList& aList, const TPoint3D& aOffset);
void MovePointList(TPointList& aList, double aX, double aY, double aZ);
// Both absent: none; one absent: the other; else aFirst * aSecond.
std::optional<Matrix> CombineMatrices(const Matrix* aFirst, const Matrix* aSecond);
// The three vectors as rows.
Matrix AxesToMatrix(const TPoint3D& aAxisX, const TPoint3D& aAxisY, const TPoint3D& aAxisZ);
// P from the object coordinate system of the extrusion aOcsAxis to world, in full double precision.
TPoint3D OcsToWcsPoint(const TPoint3D& aOcsAxis, const TPoint3D& P);
// The x and y axes of the object coordinate system of the extrusion N (arbitrary-axis rule).
void OcsAxes(const TPoint3D& N, TPoint3D& aAxisX, TPoint3D& aAxisY);
