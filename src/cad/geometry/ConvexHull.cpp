/*
 * Sorts the distinct points by x, then y, and walks them forwards for the lower half of the hull
 * and backwards for the upper half. Chain drops a point as soon as a later one shows that it bends
 * the chain the wrong way, and ConvexHull2D joins the two halves into one loop.
 */
#include "cad/geometry/ConvexHull.h"

#include "cad/geometry/FloatCompare.h"

#include <algorithm>

using geometry::CompareRelative;

namespace {

int ComparePoints(const TPoint2D& a, const TPoint2D& b) {
    const int byX = CompareRelative(a.x, b.x);
    return byX != 0 ? byX : CompareRelative(a.y, b.y);
}

// Builds one chain over the points in the given order.
template <typename Iterator> TPointList2D Chain(Iterator aBegin, Iterator aEnd, bool aKeepCollinear) {
    TPointList2D chain;
    for (Iterator it = aBegin; it != aEnd; ++it) {
        const TPoint2D& p = *it;
        while (chain.size() >= 2) {
            const TPoint2D& a = chain[chain.size() - 2];
            const TPoint2D& b = chain.back();
            // Positive for a left turn at b. With a (0,0), b (1,1) and p (2,0) it is 1 * 0 - 1 * 2
            // = -2, so b goes.
            const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            const bool straight = geometry::IsZeroWithin(cross, 1e-6);
            if ((!straight && cross < 0) || (straight && !aKeepCollinear))
                chain.pop_back();
            else
                break;
        }
        chain.push_back(p);
    }
    return chain;
}

} // namespace

TPointList2D ConvexHull2D(const TPointList2D& aPoints, bool aKeepCollinear) {
    TPointList2D points;
    for (const TPoint2D& p : aPoints) {
        if (std::none_of(points.begin(), points.end(),
                         [&](const TPoint2D& q) { return ComparePoints(p, q) == 0; }))
            points.push_back(p);
    }
    // A lone point would vanish below, where each chain loses its last entry.
    if (points.size() <= 1) return points;
    // A merge sort: safe with a tolerant comparison that is not a strict weak order.
    std::stable_sort(points.begin(), points.end(),
                     [](const TPoint2D& a, const TPoint2D& b) { return ComparePoints(a, b) < 0; });
    const TPointList2D lower = Chain(points.begin(), points.end(), aKeepCollinear);
    const TPointList2D upper = Chain(points.rbegin(), points.rend(), aKeepCollinear);
    // Each chain ends on the point the other starts with, so both lose their last one.
    TPointList2D hull(lower.begin(), lower.end() - 1);
    hull.insert(hull.end(), upper.begin(), upper.end() - 1);
    return hull;
}
