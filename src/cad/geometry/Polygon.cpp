/*
 * Sums area, centroid and moments of a closed polygon over its edges, classifies points, and
 * clips, rotates or sorts the vertices. The measures and the point test share one edge walk that
 * hands out each edge relative to a chosen origin, so moments about another point need no later
 * shift. Clipping has its own loop, because it carries the line value from vertex to vertex.
 * Reversing the vertex order flips the sign of area and moments.
 */
#include "cad/geometry/Polygon.h"

#include "cad/geometry/FloatCompare.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Taking the last vertex as the first predecessor yields the closing edge first, so n vertices
// give n calls without index wrap-around.
template <typename EdgeFunction>
void TPolygon::ForEachEdge(const TPoint2D& aOrigin, EdgeFunction aEdge) const {
    if (FItems.empty()) return;
    TPoint2D previous = FItems.back() - aOrigin;
    for (const TPoint2D& vertex : FItems) {
        const TPoint2D current = vertex - aOrigin;
        aEdge(previous, current);
        previous = current;
    }
}

// Each cross product is twice the signed area of the triangle origin, p, c. The unit square from
// (0,0) counter-clockwise sums 0 + 0 + 1 + 1 = 2, halved to 1.
double TPolygon::Flaeche() const {
    double sum = 0;
    ForEachEdge(ZeroPoint2D, [&](const TPoint2D& p, const TPoint2D& c) { sum += p.x * c.y - c.x * p.y; });
    return sum / 2;
}

TPoint2D TPolygon::Schwerpunkt() const {
    const double area = Flaeche();
    // The negated test also catches a NaN area, and it keeps the divisions below away from zero.
    if (!(area > 0)) return ZeroPoint2D;
    double sx = 0, sy = 0;
    ForEachEdge(ZeroPoint2D, [&](const TPoint2D& p, const TPoint2D& c) {
        const double e = p.x * c.y - c.x * p.y;
        sx += (p.x + c.x) * e;
        sy += (p.y + c.y) * e;
    });
    return {sx / (6 * area), sy / (6 * area)};
}

// aAxis selects the coordinate to square, so Ix and Iy share one formula. For the unit square
// about the origin the sum is 1 + 3 = 4, giving 1/3.
double TPolygon::SecondMoment(const TPoint2D& APoint, double TPoint2D::*aAxis) const {
    double sum = 0;
    ForEachEdge(APoint, [&](const TPoint2D& p, const TPoint2D& c) {
        const double e = p.x * c.y - c.x * p.y;
        const double a = p.*aAxis, b = c.*aAxis;
        sum += e * (a * a + a * b + b * b);
    });
    return sum / 12;
}

double TPolygon::Ix(const TPoint2D& APoint) const {
    return SecondMoment(APoint, &TPoint2D::y);
}

double TPolygon::Iy(const TPoint2D& APoint) const {
    return SecondMoment(APoint, &TPoint2D::x);
}

double TPolygon::Ixy(const TPoint2D& APoint) const {
    double sum = 0;
    ForEachEdge(APoint, [&](const TPoint2D& p, const TPoint2D& c) {
        const double e = p.x * c.y - c.x * p.y;
        // The two half terms equal -e * (p.x * c.y + c.x * p.y) / 2, so the whole sum carries a
        // negative sign that the return undoes.
        sum += 0.5 * c.x * c.x * p.y * p.y - 0.5 * p.x * p.x * c.y * c.y - e * (p.x * p.y + c.x * c.y);
    });
    return -sum / 12;
}

TMomentValues TPolygon::AllMomentValues(const TPoint2D& APoint) const {
    TMomentValues v;
    ForEachEdge(APoint, [&](const TPoint2D& p, const TPoint2D& c) {
        const double xp = p.x, yp = p.y, xc = c.x, yc = c.y;
        const double dy = yc - yp, dx = xc - xp;
        const double e = xp * yc - xc * yp;
        const double m = (xp + xc) * (xp + xc);
        const double o = (yp + yc) * (yp + yc);
        v.INTx0y0 += (xc + xp) * dy;
        v.INTx1y0 += dy * (xp * xp + xp * xc + xc * xc);
        v.INTx2y0 += dy * (xp * xp * xp + xp * xp * xc + xp * xc * xc + xc * xc * xc);
        v.INTx3y0 += dy * (xp * xp * xp * xp + xp * xp * xp * xc + xp * xp * xc * xc + xp * xc * xc * xc +
                           xc * xc * xc * xc);
        v.INTx0y1 -= dx * (yp * yp + yp * yc + yc * yc);
        v.INTx0y2 -= dx * (yp * yp * yp + yp * yp * yc + yp * yc * yc + yc * yc * yc);
        v.INTx0y3 -= dx * (yp * yp * yp * yp + yp * yp * yp * yc + yp * yp * yc * yc + yp * yc * yc * yc +
                           yc * yc * yc * yc);
        v.INTx1y1 += e * (xp * yp + xc * yc + (xp + xc) * (yp + yc));
        v.INTx2y1 += e * ((2 * xp * xp + m) * yp + (m + 2 * xc * xc) * yc);
        v.INTx1y2 += e * ((2 * yp * yp + o) * xp + (o + 2 * yc * yc) * xc);
    });
    // The sums above leave out their common divisors, so no field holds an integral until these
    // divisions have run.
    v.INTx0y0 /= 2;
    v.INTx1y0 /= 6;
    v.INTx0y1 /= 6;
    v.INTx2y0 /= 12;
    v.INTx0y2 /= 12;
    v.INTx1y1 /= 24;
    v.INTx3y0 /= 20;
    v.INTx0y3 /= 20;
    v.INTx2y1 /= 60;
    v.INTx1y2 /= 60;
    // Area and first moments share their sign, so the quotient also holds for clockwise polygons.
    // With an area near zero the centroid keeps its default (0, 0).
    if (!geometry::IsZeroWithin(v.INTx0y0))
        v.SchwerPunkt = APoint + TPoint2D{v.INTx1y0, v.INTx0y1} / v.INTx0y0;
    return v;
}

TPointInPolygonRelationship TPolygon::IsPointInPolygon(const TPoint2D& aPoint) const {
    bool inside = false;
    bool onEdge = false;
    ForEachEdge(ZeroPoint2D, [&](const TPoint2D& j, const TPoint2D& i) {
        // The edge walk cannot be stopped early, so the remaining edges are skipped here once a
        // hit is known.
        if (onEdge) return;
        if (aPoint.IsOnLineSegment(j, i)) {
            onEdge = true;
            return;
        }
        // The half-open range counts a vertex shared by a rising pair of edges once: at y = 2, an
        // edge from y 0 to 2 is skipped and one from 2 to 4 counts. Horizontal edges never pass,
        // so the division below has a nonzero divisor.
        if (std::min(i.y, j.y) <= aPoint.y && aPoint.y < std::max(i.y, j.y)) {
            const double crossingX = j.x + (aPoint.y - j.y) * (i.x - j.x) / (i.y - j.y);
            if (crossingX > aPoint.x) inside = !inside;
        }
    });
    if (onEdge) return piOnEdge;
    return inside ? piInside : piOutside;
}

void TPolygon::CutAboveLine(const TGerade& ALine, TPolygon& aTarget) const {
    std::vector<TPoint2D> result;
    if (!FItems.empty()) {
        TPoint2D p = FItems.back();
        double vp = ALine.Value(p);
        for (const TPoint2D& c : FItems) {
            const double vc = ALine.Value(c);
            // Strictly opposite signs mean a crossing, weighted by the distance of the other end:
            // vp = -1 and vc = 3 give (3p + c) / 4. A vertex exactly on the line yields product 0
            // and is kept once by the next test.
            if (vp * vc < 0)
                result.push_back((p * std::fabs(vc) + c * std::fabs(vp)) / (std::fabs(vp) + std::fabs(vc)));
            if (vc <= 0) result.push_back(c);
            p = c;
            vp = vc;
        }
        const auto coincide = [](const TPoint2D& a, const TPoint2D& b) { return a.Distance(b) <= 1e-12; };
        // An input that repeats its first vertex at the end keeps that form after the cut.
        if (!result.empty() && coincide(FItems.front(), FItems.back()) &&
            !coincide(result.front(), result.back()))
            result.push_back(result.front());
    }
    aTarget.FItems = std::move(result);
}

// The first cut fills aTarget and the others narrow it in place. With Left = 2 the first line
// gives 1 at x = 1, which is dropped, and -1 at x = 3, which stays.
void TPolygon::CutOutsideRect(const TDblRect& ARect, TPolygon& aTarget) const {
    TGerade line;
    line.SetKonstanten(-1, 0, ARect.Left);
    CutAboveLine(line, aTarget);
    line.SetKonstanten(1, 0, -ARect.Right);
    aTarget.CutAboveLine(line);
    line.SetKonstanten(0, -1, ARect.Bottom);
    aTarget.CutAboveLine(line);
    line.SetKonstanten(0, 1, -ARect.Top);
    aTarget.CutAboveLine(line);
}

void TPolygon::Rotate(const TPoint2D& aCenter, double aAngleInDeg) {
    for (TPoint2D& p : FItems)
        p = p.Rotate(aCenter, aAngleInDeg);
}

// Reorders the vertices themselves, so the edges afterwards join neighbours in sorted order and
// may describe another outline.
void TPolygon::SortByVector(const TPoint2D& aVector) {
    // A merge sort: safe with a tolerant comparison that is not a strict weak order.
    std::stable_sort(FItems.begin(), FItems.end(), [&](const TPoint2D& a, const TPoint2D& b) {
        return geometry::CompareRelative(a.Dot(aVector), b.Dot(aVector)) < 0;
    });
}
