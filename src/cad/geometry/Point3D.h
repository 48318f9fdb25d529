#pragma once
// The 3D point and vector record of the CAD engine, the homogeneous 4D point and the shared constants.
#include "cad/geometry/Point2D.h"

struct Matrix;
struct TPoint4D;

struct TPoint3D {
    double x;
    double y;
    double z;

    void Create(double aX, double aY, double aZ) {
        x = aX;
        y = aY;
        z = aZ;
    }
    static constexpr TPoint3D Make(double aX, double aY, double aZ) { return {aX, aY, aZ}; }
    void Assign(const TPoint3D& aSource) { *this = aSource; }
    static void Swap(TPoint3D& A, TPoint3D& B) {
        TPoint3D t = A;
        A = B;
        B = t;
    }

    TPoint3D Add(const TPoint3D& aPointToAdd) const {
        return {x + aPointToAdd.x, y + aPointToAdd.y, z + aPointToAdd.z};
    }
    TPoint3D Add(double aX, double aY, double aZ) const { return {x + aX, y + aY, z + aZ}; }
    TPoint3D Subtract(const TPoint3D& aPointToSubtract) const {
        return {x - aPointToSubtract.x, y - aPointToSubtract.y, z - aPointToSubtract.z};
    }
    TPoint3D SubtractFrom(const TPoint3D& aPointToSubtractFrom) const {
        return aPointToSubtractFrom.Subtract(*this);
    }
    TPoint3D VectorTo(const TPoint3D& aDestination) const { return aDestination.Subtract(*this); }

    TPoint3D IncX(double aIncreaseBy) const { return {x + aIncreaseBy, y, z}; }
    TPoint3D IncY(double aIncreaseBy) const { return {x, y + aIncreaseBy, z}; }
    TPoint3D IncZ(double aIncreaseBy) const { return {x, y, z + aIncreaseBy}; }
    TPoint3D DecX(double aDecreaseBy) const { return {x - aDecreaseBy, y, z}; }
    TPoint3D DecY(double aDecreaseBy) const { return {x, y - aDecreaseBy, z}; }
    TPoint3D DecZ(double aDecreaseBy) const { return {x, y, z - aDecreaseBy}; }
    TPoint3D SetX(double aNewXValue) const { return {aNewXValue, y, z}; }
    TPoint3D SetY(double aNewYValue) const { return {x, aNewYValue, z}; }
    TPoint3D SetZ(double aNewZValue) const { return {x, y, aNewZValue}; }
    TPoint3D NegX() const { return {-x, y, z}; }
    TPoint3D NegY() const { return {x, -y, z}; }
    TPoint3D NegZ() const { return {x, y, -z}; }
    TPoint3D Negate() const { return {-x, -y, -z}; }

    TPoint3D Scale(double aFactor) const { return {x * aFactor, y * aFactor, z * aFactor}; }
    TPoint3D Scale(double aFactorX, double aFactorY, double aFactorZ) const {
        return {x * aFactorX, y * aFactorY, z * aFactorZ};
    }
    TPoint3D Scale(const TPoint3D& aFactors) const { return Scale(aFactors.x, aFactors.y, aFactors.z); }

    double Dot(const TPoint3D& aVectorToDotWith) const {
        return x * aVectorToDotWith.x + y * aVectorToDotWith.y + z * aVectorToDotWith.z;
    }
    // The dot product in extended precision, not rounded to double.
    long double Dot80(const TPoint3D& aVectorToDotWith) const {
        return static_cast<long double>(x) * aVectorToDotWith.x +
               static_cast<long double>(y) * aVectorToDotWith.y +
               static_cast<long double>(z) * aVectorToDotWith.z;
    }
    TPoint3D Cross(const TPoint3D& aVectorToCrossWith) const {
        const TPoint3D& o = aVectorToCrossWith;
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    // The squared length (no square root).
    double Norm() const { return x * x + y * y + z * z; }
    double VectorLength() const;
    double Distance(const TPoint3D& aDestination) const;
    double Distance2D(const TPoint3D& aDestination, TConversionStategy2D3D aConversionStrategy) const;
    TPoint3D Middle(const TPoint3D& aDestination) const {
        return {(x + aDestination.x) / 2, (y + aDestination.y) / 2, (z + aDestination.z) / 2};
    }
    // this / length; the zero vector stays zero.
    TPoint3D Normalize() const;
    // The zero vector for a length within 1e-12 of zero, else Normalize.
    TPoint3D NormalizeOrOrigin() const;
    TPoint3D NormalizedDirection(const TPoint3D& aDestination) const {
        return VectorTo(aDestination).Normalize();
    }
    TPoint3D Move(const TPoint3D& aNormalizedDirection, double aDistance) const {
        return Add(aNormalizedDirection.Scale(aDistance));
    }
    // A polar step in the XY plane; z is kept.
    TPoint3D NewPointPolar(double aDistance, double aAngleInDeg) const;
    // Unsigned angle to +X in [0, pi]; the zero vector gives pi/2.
    double AngleInRad() const;
    double AngleInDegree() const;
    // Right-hand rotation about the axis through aCenter.
    TPoint3D Rotate(const TPoint3D& aCenter, const TPoint3D& aAxis, double aAngleInDeg) const;

    TPoint3D PerpendicularToLine(const TPoint3D& L1, const TPoint3D& L2) const;
    double DistanceToLine(const TPoint3D& L1, const TPoint3D& L2) const;
    bool IsOnLineSegment(const TPoint3D& L1, const TPoint3D& L2) const;
    TPoint3D ClosestPointOnLineSegment(const TPoint3D& L1, const TPoint3D& L2) const;
    double DistanceToLineSegment(const TPoint3D& L1, const TPoint3D& L2) const;

    // Each coordinate under the relative comparison with Epsilon (0: relative 1e-12).
    bool Equals(const TPoint3D& aCompareTo, float Epsilon) const;
    // Each coordinate to the nearest integer, halves to even.
    TPoint3D Round() const;
    TPoint4D ToPoint4d(double w) const;

    // TransformPoint / TransformPointHomogeneous with aMatrix.
    TPoint3D Transform(const Matrix& aMatrix) const;
    TPoint3D TransformUnscaled(const Matrix& aMatrix) const;
    // The same with the inverse of aMatrix (CADInvert, Epsilon 1e-40).
    TPoint3D UnTransform(const Matrix& aMatrix) const;
    TPoint3D UnTransformUnscaled(const Matrix& aMatrix) const;
    // World to the object coordinate system of the extrusion aOcsAxis (arbitrary-axis rule) and back.
    TPoint3D FromWcsToOcs(const TPoint3D& aOcsAxis) const;
    // Goes through CADInvert: about seven significant digits. OcsToWcsPoint keeps double precision.
    TPoint3D FromOcsToWcs(const TPoint3D& aOcsAxis) const;
};

inline bool operator==(const TPoint3D& a, const TPoint3D& b) {
    return a.Equals(b, 0);
}
inline bool operator!=(const TPoint3D& a, const TPoint3D& b) {
    return !a.Equals(b, 0);
}
inline TPoint3D operator+(const TPoint3D& a, const TPoint3D& b) {
    return a.Add(b);
}
inline TPoint3D operator-(const TPoint3D& a, const TPoint3D& b) {
    return a.Subtract(b);
}
inline TPoint3D operator-(const TPoint3D& a) {
    return a.Negate();
}
inline TPoint3D operator+(const TPoint3D& a) {
    return a;
}
inline TPoint3D operator*(const TPoint3D& a, double f) {
    return a.Scale(f);
}
inline TPoint3D operator*(double f, const TPoint3D& a) {
    return a.Scale(f);
}
inline TPoint3D operator/(const TPoint3D& a, double d) {
    return a.Scale(1 / d);
}

// A homogeneous point; also a weighted NURBS control point (weight in w).
struct TPoint4D {
    double x;
    double y;
    double z;
    double w;

    void Create(double aX, double aY, double aZ, double aW) {
        x = aX;
        y = aY;
        z = aZ;
        w = aW;
    }
    static constexpr TPoint4D Make(double aX, double aY, double aZ, double aW) { return {aX, aY, aZ, aW}; }
};

inline TPoint4D TPoint3D::ToPoint4d(double w) const {
    return {x, y, z, w};
}

// The same mapping as TPoint2D::FromPoint3D.
TPoint2D ConvertPoint3DTo2D(const TPoint3D& P, TConversionStategy2D3D aConversionStrategy);
// Absolute per-coordinate test (fine zero test; aEpsilon 0 means 1e-16). Callers pass 1e-10.
bool SamePoint(const TPoint3D& P1, const TPoint3D& P2, double aEpsilon);

inline constexpr TPoint3D ZeroPoint3D{0, 0, 0};
inline constexpr TPoint3D XAxis3D{1, 0, 0};
inline constexpr TPoint3D YAxis3D{0, 1, 0};
inline constexpr TPoint3D ZAxis3D{0, 0, 1};
inline constexpr TPoint3D NegXAxis3D{-1, 0, 0};
inline constexpr TPoint3D NegYAxis3D{0, -1, 0};
inline constexpr TPoint3D NegZAxis3D{0, 0, -1};
// Start value of a running minimum of extents.
inline constexpr TPoint3D MaxIntPoint3D{2147483647, 2147483647, 2147483647};
// Start value of a running maximum of extents.
inline constexpr TPoint3D MinIntPoint3D{-2147483647, -2147483647, -2147483647};
