/*
 * Tests, draws and snaps rings of points in two stages: local points are raised and mapped to
 * pixels, then the touch and inside tests run on the lower and upper pixel chains. An empty upper
 * chain stands for a ring without thickness. Points with the same index in both chains form a
 * vertical edge, so the two must be built in the same order. The wall quad and the circle
 * candidates work on local coordinates instead.
 */
#include "cad/entities/RingSteps.h"

#include "cad/entities/CurveSnap.h"
#include "cad/entities/DocumentServices.h"
#include "cad/geometry/CADEntityUtils.h"
#include "cad/geometry/PointUtils.h"
#include "cad/geometry/Polygon.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <numbers>

// map_fn is called for each point without a test, so it must be set unless the list is empty.
TPointList ProjectedPixels(const TPointList& points, const coord_convert& map_fn, const Matrix& M) {
    TPointList pixels;
    pixels.reserve(points.size());
    for (const TPoint3D& p : points) {
        const TPoint s = map_fn(p, &M);
        pixels.push_back({double(s.X), double(s.Y), 0});
    }
    return pixels;
}

TPointList RaisedRing(const TPointList& points, double dz) {
    TPointList raised = points;
    for (TPoint3D& p : raised)
        p = RaisedZ(p, dz);
    return raised;
}

// The chain is not closed implicitly: n points give n - 1 edges, so a closed ring has to repeat
// its first point at the end. The casts lose nothing for pixels from ProjectedPixels, which hold
// whole numbers.
bool ChainTouchesRect(const TPointList& pixels, TPoint RectP1, TPoint RectP2) {
    for (std::size_t i = 0; i + 1 < pixels.size(); ++i) {
        const TPoint a{std::int32_t(pixels[i].x), std::int32_t(pixels[i].y)};
        const TPoint b{std::int32_t(pixels[i + 1].x), std::int32_t(pixels[i + 1].y)};
        if (TCADEntityUtils::IsTouchRect_Line(a, b, RectP1, RectP2)) return true;
    }
    return false;
}

bool RingTouchesRect(const TPointList& lower, const TPointList& upper, TPoint RectP1, TPoint RectP2) {
    if (ChainTouchesRect(lower, RectP1, RectP2)) return true;
    if (upper.empty()) return false;
    // In a closed ring the last point repeats the first, so its vertical edge is already covered:
    // a square given as 5 points tests edges 0 to 3.
    for (std::size_t i = 0; i + 1 < lower.size() && i < upper.size(); ++i)
        if (ChainTouchesRect({lower[i], upper[i]}, RectP1, RectP2)) return true;
    return ChainTouchesRect(upper, RectP1, RectP2);
}

bool AllInRect(const TPointList& points, const coord_convert& map_fn, const Matrix& M, TPoint RectP1,
               TPoint RectP2) {
    const TDblRect rect{double(std::min(RectP1.X, RectP2.X)), double(std::min(RectP1.Y, RectP2.Y)),
                        double(std::max(RectP1.X, RectP2.X)), double(std::max(RectP1.Y, RectP2.Y))};
    // An empty list gives true.
    return std::all_of(points.begin(), points.end(), [&](const TPoint3D& p) {
        const TPoint pixel = map_fn(p, &M);
        return TCADEntityUtils::IsPointInRect({double(pixel.X), double(pixel.Y)}, rect);
    });
}

bool InPixelPolygon(const TPointList& pixels, TPoint aPoint) {
    TPolygon polygon;
    for (const TPoint3D& p : pixels)
        polygon.Add({p.x, p.y});
    return polygon.IsPointInPolygon({double(aPoint.X), double(aPoint.Y)}) != piOutside;
}

bool RingContainsPixel(const TPointList& lower, const TPointList& upper, bool CloseSides, TPoint aPoint) {
    if (lower.size() > 2 && InPixelPolygon(lower, aPoint)) return true;
    if (upper.empty()) return false;
    if (InPixelPolygon(upper, aPoint)) return true;
    // The smaller count bounds the side quads, so neither chain is read past its end.
    const std::size_t n = std::min(lower.size(), upper.size());
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (InPixelPolygon({lower[i], lower[i + 1], upper[i + 1], upper[i]}, aPoint)) return true;
    // If the last pixel equals the first, the loop has already covered all sides. For 4 distinct
    // points the loop tests 0-1, 1-2 and 2-3, and this adds 3-0.
    if (CloseSides && n > 1 && !lower.front().Equals(lower[n - 1], 0))
        return InPixelPolygon({lower[n - 1], lower.front(), upper.front(), upper[n - 1]}, aPoint);
    return false;
}

// The normal comes from A, B and A2 alone. For A (0, 0, 0), B (1, 0, 0) and A2 (0, 0, 1) it is (0,
// -1, 0), the outer side of a ring that runs counterclockwise. The points are taken by value
// because they may be exchanged.
void DrawWallQuad(TPoint3D A, TPoint3D B, TPoint3D A2, TPoint3D B2, bool Downwards, bool TwoSided, double s,
                  double ds, double t, double dt) {
    const TPoint3D e1 = B - A, e2 = A2 - A;
    // Edges without length or with the same direction span no plane, so no normal could be
    // computed from them.
    if (e1.VectorLength() <= 1e-12 || e2.VectorLength() <= 1e-12 || e1.Normalize().Equals(e2.Normalize(), 0))
        return;
    TPoint3D n = e1.Cross(e2).Normalize();
    // With A2 at (0, 0, -1) the cross product turns to (0, 1, 0). Negating it restores (0, -1, 0),
    // and the exchange makes the winding agree with it.
    if (Downwards) {
        std::swap(A, A2);
        std::swap(B, B2);
        n = n.Negate();
    }
    const auto strip = [&](const TPoint3D& normal, const TPoint3D& p0, const TPoint3D& p1, const TPoint3D& p2,
                           const TPoint3D& p3) {
        glBegin(GL_TRIANGLE_STRIP);
        glNormal3d(normal.x, normal.y, normal.z);
        glTexCoord2d(s, t);
        glVertex3d(p0.x, p0.y, p0.z);
        glTexCoord2d(s + ds, t);
        glVertex3d(p1.x, p1.y, p1.z);
        glTexCoord2d(s, t + dt);
        glVertex3d(p2.x, p2.y, p2.z);
        glTexCoord2d(s + ds, t + dt);
        glVertex3d(p3.x, p3.y, p3.z);
        glEnd();
    };
    strip(n, A, B, A2, B2);
    // Swapping the points within each pair reverses the winding to match the negated normal; s now
    // starts at B.
    if (TwoSided) strip(n.Negate(), B, A, B2, A2);
}

void OfferCircleCandidates(TCurveSnap& snap, const DocumentServices* document, double Radius,
                           double TopRadius, double Thickness) {
    const bool top = std::fabs(Thickness) > TopCandidateLimit;
    if (snap.ModeOn(SnapMode::Center)) {
        snap.Offer({0, 0, 0}, SnapMode::Center);
        if (top) snap.Offer({0, 0, Thickness}, SnapMode::Center);
    }
    if (snap.ModeOn(SnapMode::Quadrant)) {
        for (int q = 0; q < 4; ++q) {
            // The angles 0, 90, 180 and 270 degrees give (R, 0), (0, R), (-R, 0) and (0, -R) for
            // radius R.
            const double a = q * std::numbers::pi / 2;
            snap.Offer({Radius * std::cos(a), Radius * std::sin(a), 0}, SnapMode::Quadrant);
            if (top)
                snap.Offer({TopRadius * std::cos(a), TopRadius * std::sin(a), Thickness}, SnapMode::Quadrant);
        }
    }
    if (snap.ModeOn(SnapMode::Perpendicular) && document) {
        const TPoint3D centre = TransformPointHomogeneous({0, 0, 0}, snap.World());
        const double angle = GetVectorAngleXY(document->LastPoint() - centre);
        // The foot lies on the base circle in the direction of the last point. With an identity
        // World(), last point (0, 10, 0) and Radius 3, it is (0, 3, 0).
        snap.Offer(TPoint3D{0, 0, 0}.NewPointPolar(Radius, angle), SnapMode::Perpendicular);
    }
}

bool SnapSquareTouchesOrInside(TCAD_Entity& Entity, TPoint P_, const TFangContextInfo& FCI) {
    TPoint corner1, corner2;
    TCAD_Entity::FangSquare(P_, FCI.Fangrectwidth, corner1, corner2);
    // Both tests are needed: deep inside a large disc the small snap square touches no edge, and
    // only the inside test succeeds.
    return Entity.IsTouchRect3D(FCI, corner1, corner2) || Entity.Is_Point_Inside_Object3D(P_, FCI);
}
