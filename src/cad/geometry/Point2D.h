/*
 * Provides plain value types for planar geometry. The point's calculations return a new value and
 * leave the operand alone; only Create and Assign overwrite it. The arithmetic operators forward
 * to the named methods, so both spellings give the same result. The rectangle is made of two such
 * corner points and expects them in order.
 */
#pragma once
// 2D point and vector record, the 2D/3D conversion strategy and the double rectangle.
#include <cstdint>

// A declaration is enough for the signatures below; code that calls the 3D conversions needs the
// full type.
struct TPoint3D;

// Which coordinate is dropped when a 3D point becomes 2D (and set to 0 on the way back).
enum TConversionStategy2D3D : uint8_t { csIgnoreX, csIgnoreY, csIgnoreZ };

// A vector and a position share this type. It has no constructor, so a local declared without an
// initialiser holds indeterminate coordinates.
struct TPoint2D {
    double x;
    double y;

    void Create(double aX, double aY) {
        x = aX;
        y = aY;
    }
    static constexpr TPoint2D Make(double aX, double aY) { return {aX, aY}; }
    void Assign(const TPoint2D& aSource) { *this = aSource; }

    TPoint2D Add(const TPoint2D& aPointToAdd) const { return {x + aPointToAdd.x, y + aPointToAdd.y}; }
    TPoint2D Add(double aX, double aY) const { return {x + aX, y + aY}; }
    TPoint2D Subtract(const TPoint2D& aPointToSubtract) const {
        return {x - aPointToSubtract.x, y - aPointToSubtract.y};
    }
    // The operands are swapped: (1, 2).SubtractFrom((5, 5)) is (4, 3), the same as VectorTo.
    TPoint2D SubtractFrom(const TPoint2D& aPointToSubtractFrom) const {
        return aPointToSubtractFrom.Subtract(*this);
    }
    TPoint2D VectorTo(const TPoint2D& aDestination) const { return aDestination.Subtract(*this); }

    // Despite the verbs, this group from IncX to Negate modifies nothing; a call whose result is
    // dropped has no effect.
    TPoint2D IncX(double aIncreaseBy) const { return {x + aIncreaseBy, y}; }
    TPoint2D IncY(double aIncreaseBy) const { return {x, y + aIncreaseBy}; }
    TPoint2D DecX(double aDecreaseBy) const { return {x - aDecreaseBy, y}; }
    TPoint2D DecY(double aDecreaseBy) const { return {x, y - aDecreaseBy}; }
    TPoint2D SetX(double aNewXValue) const { return {aNewXValue, y}; }
    TPoint2D SetY(double aNewYValue) const { return {x, aNewYValue}; }
    // Mirrors at the y axis; NegY mirrors at the x axis.
    TPoint2D NegX() const { return {-x, y}; }
    TPoint2D NegY() const { return {x, -y}; }
    TPoint2D Negate() const { return {-x, -y}; }

    TPoint2D Scale(double aFactor) const { return {x * aFactor, y * aFactor}; }
    TPoint2D Scale(double aFactorX, double aFactorY) const { return {x * aFactorX, y * aFactorY}; }
    // Multiplies coordinate by coordinate, unlike Dot, which sums the products.
    TPoint2D Scale(const TPoint2D& aFactors) const { return {x * aFactors.x, y * aFactors.y}; }

    double Dot(const TPoint2D& aVectorToDotWith) const {
        return x * aVectorToDotWith.x + y * aVectorToDotWith.y;
    }
    // The z component of the 3D cross product.
    double Cross(const TPoint2D& aVectorToCrossWith) const {
        // Positive when the other vector lies counter-clockwise from this one, as for (1, 0) and
        // (0, 1) with 1; zero for parallel vectors.
        return x * aVectorToCrossWith.y - y * aVectorToCrossWith.x;
    }
    // The squared length.
    double Norm() const { return x * x + y * y; }
    double VectorLength() const;
    // Takes a root; comparisons of distances can use Norm of the difference instead.
    double Distance(const TPoint2D& aDestination) const;
    TPoint2D Middle(const TPoint2D& aDestination) const {
        return {(x + aDestination.x) / 2, (y + aDestination.y) / 2};
    }
    TPoint2D Normalize() const;
    // Differs from Normalize in treating nearly zero lengths as zero too.
    TPoint2D NormalizeOrOrigin() const;
    // The direction is not normalised here: (3, 4) with distance 2 moves the point by 10, not 2.
    TPoint2D Move(const TPoint2D& aNormalizedDirection, double aDistance) const {
        return Add(aNormalizedDirection.Scale(aDistance));
    }
    TPoint2D NewPointPolar(double aDistance, double aAngleInDegree) const;
    // atan2(y, x) in (-pi, pi]; 0 for the zero vector.
    double AngleInRad() const;
    double AngleInDegree() const;
    // Counter-clockwise about aCenter.
    TPoint2D Rotate(const TPoint2D& aCenter, double aAngleInDeg) const;

    // This and DistanceToLine refer to the infinite line through L1 and L2; the methods with
    // Segment in their names stop at the ends.
    TPoint2D PerpendicularToLine(const TPoint2D& L1, const TPoint2D& L2) const;
    double DistanceToLine(const TPoint2D& L1, const TPoint2D& L2) const;
    bool IsOnLineSegment(const TPoint2D& L1, const TPoint2D& L2) const;
    TPoint2D ClosestPointOnLineSegment(const TPoint2D& L1, const TPoint2D& L2) const;
    double DistanceToLineSegment(const TPoint2D& L1, const TPoint2D& L2) const;

    // Absolute per-coordinate test; Epsilon 0 means 1e-16.
    bool Equals(const TPoint2D& aCompareTo, float Epsilon) const;

    // The dropped coordinate is lost, so converting back with the same strategy yields 0 in its
    // place.
    static TPoint2D FromPoint3D(const TPoint3D& aPoint3D, TConversionStategy2D3D aConversionStrategy);
    TPoint3D ToPoint3D(double z) const;
    TPoint3D ToPoint3D(TConversionStategy2D3D aConversionStrategy) const;
};

// The operators compare with Epsilon 1e-40 (as a single): practically bitwise equality.
bool operator==(const TPoint2D& a, const TPoint2D& b);
// Defined through ==, so the two operators cannot disagree.
inline bool operator!=(const TPoint2D& a, const TPoint2D& b) {
    return !(a == b);
}
inline TPoint2D operator+(const TPoint2D& a, const TPoint2D& b) {
    return a.Add(b);
}
inline TPoint2D operator-(const TPoint2D& a, const TPoint2D& b) {
    return a.Subtract(b);
}
inline TPoint2D operator-(const TPoint2D& a) {
    return a.Negate();
}
inline TPoint2D operator+(const TPoint2D& a) {
    return a;
}
inline TPoint2D operator*(const TPoint2D& a, double f) {
    return a.Scale(f);
}
inline TPoint2D operator*(double f, const TPoint2D& a) {
    return a.Scale(f);
}
// Multiplies by the reciprocal, so the last digit may differ from a true division. The caller must
// rule out d = 0, as Normalize does: the factor would be infinite and a zero coordinate would turn
// into NaN.
inline TPoint2D operator/(const TPoint2D& a, double d) {
    return a.Scale(1 / d);
}

// Also the result of normalising a zero vector, so callers can test for it to detect a missing
// direction.
inline constexpr TPoint2D ZeroPoint2D{0, 0};

// A rectangle whose Top is the larger y.
struct TDblRect {
    // Left <= Right and Bottom <= Top are expected, but nothing here enforces them.
    double Left;
    double Top;
    double Right;
    double Bottom;

    TPoint2D TopLeft() const { return {Left, Top}; }
    TPoint2D BottomRight() const { return {Right, Bottom}; }
    // Stores the corner as given, without sorting it against the opposite one.
    void SetTopLeft(const TPoint2D& p) {
        Left = p.x;
        Top = p.y;
    }
    void SetBottomRight(const TPoint2D& p) {
        Right = p.x;
        Bottom = p.y;
    }

    // Edges included.
    bool IsPoint2DinRect(const TPoint2D& aP) const {
        // With Left 0, Top 10, Right 20 and Bottom 0 the corner (20, 10) is inside and (20, 11) is
        // not. If Top is below Bottom, no point passes.
        return Left <= aP.x && aP.x <= Right && Bottom <= aP.y && aP.y <= Top;
    }
};
