/*
 * Tests whether points, lines and the wireframes of cylinders, disks and tori lie inside or touch
 * a selection rectangle. For a solid, a Visit function generates the mesh edges in object
 * coordinates and passes them to a visitor, which projects both ends with mapfn and applies the
 * line test. The walk stops at the edge that settles the answer: the first one outside for an
 * inside test, the first one touching for a touch test. The public functions check the subdivision
 * counts before walking, because the walkers divide by them. Nothing is kept between calls.
 */
#include "cad/geometry/CADEntityUtils.h"

#include "cad/geometry/Angles.h"
#include "cad/geometry/MatrixUtils.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

// Visits mesh edges in object coordinates; the visitor returns true to stop. The result: whether it stopped.
using EdgeVisitor = std::function<bool(const TPoint3D&, const TPoint3D&)>;

// The angle, in radians, runs from +Y towards +X: 0 gives (0, radius) and a quarter turn gives
// (radius, 0).
TPoint3D QuadricVertex(double radius, double angle, double z) {
    return {radius * std::sin(angle), radius * std::cos(angle), z};
}

// Visits the rings between the ends first, then the slice lines from base to top. Stacks 1 has no
// inner ring and leaves only the slice lines. With Slices 8 and Stacks 4 there are 3 * 8 ring
// edges and 8 * 4 slice edges, 56 in all.
bool VisitCylinderEdges(double baseRadius, double topRadius, double Height, int Slices, int Stacks,
                        const EdgeVisitor& visit) {
    // Goes linearly from base to top: radii 10 and 4 with 3 stacks give 10, 8, 6, 4. The cast
    // prevents an integer division, which would give 0 for every j below Stacks.
    const auto radius = [&](int j) { return baseRadius - (double(j) / Stacks) * (baseRadius - topRadius); };
    const auto height = [&](int j) { return j * Height / Stacks; };
    const auto angle = [&](int i) { return 2 * Pi * i / Slices; };
    for (int j = 1; j < Stacks; ++j) {
        for (int i = 1; i <= Slices; ++i) {
            if (visit(QuadricVertex(radius(j), angle(i - 1), height(j)),
                      QuadricVertex(radius(j), angle(i), height(j))))
                return true;
        }
    }
    for (int i = 0; i < Slices; ++i) {
        for (int j = 1; j <= Stacks; ++j) {
            if (visit(QuadricVertex(radius(j - 1), angle(i), height(j - 1)),
                      QuadricVertex(radius(j), angle(i), height(j))))
                return true;
        }
    }
    return false;
}

bool VisitDiskEdges(double innerRadius, double outerRadius, double startAngle, double sweepAngle, int Slices,
                    int loops, const EdgeVisitor& visit) {
    // The order matters: an oversized sweep of either sign becomes a full turn first, and only
    // then is a negative one reversed. Start 30 with sweep -90 becomes start -60 with sweep 90,
    // the same sector.
    if (sweepAngle < -360 || sweepAngle > 360) sweepAngle = 360;
    if (sweepAngle < 0) {
        startAngle += sweepAngle;
        sweepAngle = -sweepAngle;
    }
    const bool fullCircle = sweepAngle == 360;
    const auto angle = [&](int i) {
        // The last vertex of a full circle reuses angle 0, so the ring closes on exactly the same
        // point, without a rounding gap.
        if (fullCircle && i == Slices) i = 0;
        return startAngle * Pi / 180 + (sweepAngle * Pi / 180) * i / Slices;
    };
    const auto arc = [&](double radius) {
        for (int i = 1; i <= Slices; ++i) {
            if (visit(QuadricVertex(radius, angle(i - 1), 0), QuadricVertex(radius, angle(i), 0)))
                return true;
        }
        return false;
    };
    // With equal radii the disk is a single arc. Radial lines would have no length, and loops is
    // not used, so it may be 0 here.
    if (innerRadius == outerRadius) return arc(outerRadius);
    // j = 0 is the outer edge and j = loops the inner one: radii 10 and 4 with 3 loops give 10, 8,
    // 6, 4.
    const auto radius = [&](int j) {
        return outerRadius - (double(j) / loops) * (outerRadius - innerRadius);
    };
    for (int j = 0; j <= loops; ++j) {
        if (arc(radius(j))) return true;
    }
    const int radialLines = fullCircle ? Slices : Slices + 1;
    for (int i = 0; i < radialLines; ++i) {
        for (int j = 1; j <= loops; ++j) {
            if (visit(QuadricVertex(radius(j - 1), angle(i), 0), QuadricVertex(radius(j), angle(i), 0)))
                return true;
        }
    }
    return false;
}

// Each edge joins the same phi on two neighbouring rings, so the edges follow the sweep. The
// arithmetic is in float, and this TwoPi hides the double constant from Angles.h.
bool VisitTorusEdges(double majorRadius, double minorRadius, double startAngle, double EndAngle, int Rings,
                     int Sides, const EdgeVisitor& visit) {
    constexpr float TwoPi = float(2 * Pi);
    const float R = float(majorRadius), r = float(minorRadius);
    const float s = float(startAngle * Pi / 180);
    float e = float(EndAngle * Pi / 180);
    // A start beyond the end means that the sweep passes through 0: from 300 to 30 degrees it runs
    // to 390, a sweep of 90.
    if (startAngle > EndAngle) e += TwoPi;
    // theta is the negated angle plus a full turn, and the vertices negate its sine again. The
    // points therefore start at startAngle and advance to EndAngle, although ringDelta is not
    // positive.
    float theta = TwoPi - s;
    const float ringDelta = ((TwoPi - e) - (TwoPi - s)) / float(Rings);
    const float sideDelta = TwoPi / float(Sides);
    for (int ring = 0; ring < Rings; ++ring) {
        const float theta1 = theta + ringDelta;
        const float cosTheta = std::cos(theta), sinTheta = std::sin(theta);
        const float cosTheta1 = std::cos(theta1), sinTheta1 = std::sin(theta1);
        float phi = 0;
        for (int side = 0; side <= Sides; ++side) {
            // phi advances before it is used, so the first edge lies at sideDelta. The loop makes
            // Sides + 1 steps, and the last returns to the first position up to rounding.
            phi += sideDelta;
            const float dist = R + r * std::cos(phi);
            const float z = r * std::sin(phi);
            if (visit({cosTheta1 * dist, -sinTheta1 * dist, z}, {cosTheta * dist, -sinTheta * dist, z}))
                return true;
        }
        theta = theta1;
    }
    return false;
}

// Every edge projected lies inside the window; false for a mesh without edges.
template <typename VisitEdges>
bool AllEdgesInside(VisitEdges visitEdges, const TPoint& RectP1, const TPoint& RectP2,
                    const coord_convert& mapfn, const Matrix& aMatrix) {
    // A walk without edges would also end without being stopped; this flag keeps it from counting
    // as inside.
    bool anyEdge = false;
    const bool stopped = visitEdges([&](const TPoint3D& a, const TPoint3D& b) {
        anyEdge = true;
        const TPoint pa = mapfn(a, &aMatrix);
        const TPoint pb = mapfn(b, &aMatrix);
        // Returning true stops the walk, so the visitor reports the first edge that is not inside.
        return !TCADEntityUtils::IsLineInRect(pa, pb, RectP1, RectP2);
    });
    return anyEdge && !stopped;
}

// Only edges count: a rectangle lying within a face and meeting no edge is not touched. A walk
// without edges gives false.
template <typename VisitEdges>
bool SomeEdgeTouches(VisitEdges visitEdges, const TPoint& RectP1, const TPoint& RectP2,
                     const coord_convert& mapfn, const Matrix& aMatrix) {
    return visitEdges([&](const TPoint3D& a, const TPoint3D& b) {
        const TPoint pa = mapfn(a, &aMatrix);
        const TPoint pb = mapfn(b, &aMatrix);
        return TCADEntityUtils::IsTouchRect_Line(pa, pb, RectP1, RectP2);
    });
}

// Both ends are included. lo must not exceed hi, otherwise no value matches.
bool Between(double v, double lo, double hi) {
    return lo <= v && v <= hi;
}

} // namespace

// All four sides belong to the rectangle. Top has to be the smaller y and Left the smaller x; a
// swapped pair contains no point.
bool TCADEntityUtils::IsPointInRect(const TPoint2D& aP, const TDblRect& aRect) {
    return aRect.Left <= aP.x && aP.x <= aRect.Right && aRect.Top <= aP.y && aP.y <= aRect.Bottom;
}

// The corners may come in any order, since they are sorted per axis; the border counts as
// touching.
bool TCADEntityUtils::IsTouchRect_Point(const TPoint& aPointP1, const TPoint& aRectP1,
                                        const TPoint& aRectP2) {
    return Between(aPointP1.X, std::min(aRectP1.X, aRectP2.X), std::max(aRectP1.X, aRectP2.X)) &&
           Between(aPointP1.Y, std::min(aRectP1.Y, aRectP2.Y), std::max(aRectP1.Y, aRectP2.Y));
}

// Testing the ends is enough because a rectangle is convex. The corners are not sorted, so aRectP1
// must have the smaller X and Y. The lower bounds are included and the upper ones are not: in (0,
// 0) to (10, 10), an end at (0, 0) is inside and one at (10, 5) is not.
bool TCADEntityUtils::IsLineInRect(const TPoint& aLineP1, const TPoint& aLineP2, const TPoint& aRectP1,
                                   const TPoint& aRectP2) {
    const auto inRect = [&](const TPoint& p) {
        return aRectP1.X <= p.X && p.X < aRectP2.X && aRectP1.Y <= p.Y && p.Y < aRectP2.Y;
    };
    return inRect(aLineP1) && inRect(aLineP2);
}

bool TCADEntityUtils::IsTouchRect_Line(const TPoint& aLineP1, const TPoint& aLineP2, const TPoint& aRectP1,
                                       const TPoint& aRectP2) {
    const double xmin = std::min(aRectP1.X, aRectP2.X), xmax = std::max(aRectP1.X, aRectP2.X);
    const double ymin = std::min(aRectP1.Y, aRectP2.Y), ymax = std::max(aRectP1.Y, aRectP2.Y);
    const double x1 = aLineP1.X, y1 = aLineP1.Y, x2 = aLineP2.X, y2 = aLineP2.Y;
    // Rejects lines whose bounding box misses the rectangle. The slope tests below treat the line
    // as endless, so they are valid only after this check.
    if (std::max(x1, x2) < xmin || std::min(x1, x2) > xmax || std::max(y1, y2) < ymin ||
        std::min(y1, y2) > ymax)
        return false;
    const double dx = x2 - x1, dy = y2 - y1;
    // Finds where the endless line meets x = xmin, ymin and xmax, measured from (x1, y1). ymax
    // needs no test, because a line entering there also meets one of the other sides. For the
    // rectangle (0, 0) to (10, 10) and the line (-5, 8) to (5, 18) the boxes overlap, but at x = 0
    // the offset 5 is outside -8 to 2, and the other two tests fail too, so it does not touch.
    if (dx != 0 && Between(dy / dx * (xmin - x1), ymin - y1, ymax - y1)) return true;
    if (dy != 0 && Between((ymin - y1) * dx / dy, xmin - x1, xmax - x1)) return true;
    if (dx != 0 && Between(dy / dx * (xmax - x1), ymin - y1, ymax - y1)) return true;
    // A point: the box test above already placed it in the rectangle.
    return dx == 0 && dy == 0;
}

bool TCADEntityUtils::IsInsideRect_Cylinder(double baseRadius, double topRadius, double Height, int Slices,
                                            int Stacks, const TPoint& RectP1, const TPoint& RectP2,
                                            const coord_convert& mapfn, const Matrix& aMatrix) {
    // Both counts are divisors in the walker, so zero has to be refused here.
    if (Slices < 1 || Stacks < 1) return false;
    return AllEdgesInside(
        [&](const EdgeVisitor& visit) {
            return VisitCylinderEdges(baseRadius, topRadius, Height, Slices, Stacks, visit);
        },
        RectP1, RectP2, mapfn, aMatrix);
}

bool TCADEntityUtils::IsTouchRect_Cylinder(double baseRadius, double topRadius, double Height, int Slices,
                                           int Stacks, const TPoint& RectP1, const TPoint& RectP2,
                                           const coord_convert& mapfn, const Matrix& aMatrix) {
    if (Slices < 1 || Stacks < 1) return false;
    return SomeEdgeTouches(
        [&](const EdgeVisitor& visit) {
            return VisitCylinderEdges(baseRadius, topRadius, Height, Slices, Stacks, visit);
        },
        RectP1, RectP2, mapfn, aMatrix);
}

namespace {

// Slices divides the angle in every case, while loops is a divisor only when the radii differ. A
// disk with equal radii is therefore accepted with loops 0.
bool DiskHasEdges(double innerRadius, double outerRadius, int Slices, int loops) {
    return Slices >= 1 && (innerRadius == outerRadius || loops >= 1);
}

} // namespace

bool TCADEntityUtils::IsInsideRect_Disk(double innerRadius, double outerRadius, double startAngle,
                                        double sweepAngle, int Slices, int loops, const TPoint& RectP1,
                                        const TPoint& RectP2, const coord_convert& mapfn,
                                        const Matrix& aMatrix) {
    // A disk that yields no edges is reported as not inside.
    if (!DiskHasEdges(innerRadius, outerRadius, Slices, loops)) return false;
    return AllEdgesInside(
        [&](const EdgeVisitor& visit) {
            return VisitDiskEdges(innerRadius, outerRadius, startAngle, sweepAngle, Slices, loops, visit);
        },
        RectP1, RectP2, mapfn, aMatrix);
}

bool TCADEntityUtils::IsTouchRect_Disk(double innerRadius, double outerRadius, double startAngle,
                                       double sweepAngle, int Slices, int loops, const TPoint& RectP1,
                                       const TPoint& RectP2, const coord_convert& mapfn,
                                       const Matrix& aMatrix) {
    if (!DiskHasEdges(innerRadius, outerRadius, Slices, loops)) return false;
    return SomeEdgeTouches(
        [&](const EdgeVisitor& visit) {
            return VisitDiskEdges(innerRadius, outerRadius, startAngle, sweepAngle, Slices, loops, visit);
        },
        RectP1, RectP2, mapfn, aMatrix);
}

bool TCADEntityUtils::IsTouchRect_Torus(double majorRadius, double minorRadius, double startAngle,
                                        double EndAngle, int Rings, int Sides, const TPoint& RectP1,
                                        const TPoint& RectP2, const coord_convert& mapfn,
                                        const Matrix& aMatrix) {
    // Rings and Sides divide the two angle steps, so both must be at least 1.
    if (Rings < 1 || Sides < 1) return false;
    return SomeEdgeTouches(
        [&](const EdgeVisitor& visit) {
            return VisitTorusEdges(majorRadius, minorRadius, startAngle, EndAngle, Rings, Sides, visit);
        },
        RectP1, RectP2, mapfn, aMatrix);
}
