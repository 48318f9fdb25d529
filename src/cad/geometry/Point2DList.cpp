/*
 * Fills the 2D list from other point containers and measures its points as one closed polygon.
 * Area and CenterOfGravity start from the last point, so the closing edge is counted without
 * repeating the first point. Orientation lives only in the sign of Area, which
 * IsPositiveArrangement tests and Reverse flips.
 */
#include "cad/geometry/Point2DList.h"

void TPoint2DList::AddRange(const TPoint2DList& aList) {
    AppendCopyOf(aList);
}

void TPoint2DList::AddRange(const TPointList2D& aList) {
    FList.insert(FList.end(), aList.begin(), aList.end());
}

void TPoint2DList::Assign(const TPoint2DList* aSource) {
    AssignFrom(aSource);
}

void TPoint2DList::FromPointList(const TPointList& aList, TConversionStategy2D3D aConversionStrategy) {
    Clear();
    for (const TPoint3D& p : aList)
        FList.push_back(ConvertPoint3DTo2D(p, aConversionStrategy));
}

void TPoint2DList::FromPointList2D(const TPointList2D& aList) {
    FList = aList;
}

double TPoint2DList::Area() const {
    if (FList.size() < 3) return 0;
    double sum = 0;
    TPoint2D prev = FList.back();
    for (const TPoint2D& cur : FList) {
        // Twice the signed area of the triangle from the origin to this edge: (0,0), (2,0), (2,1)
        // sum to 2, so the area is 1.
        sum += prev.x * cur.y - cur.x * prev.y;
        prev = cur;
    }
    return sum / 2;
}

TPoint2D TPoint2DList::CenterOfGravity() const {
    if (FList.empty()) return ZeroPoint2D;
    double a2 = 0, sx = 0, sy = 0;
    TPoint2D prev = FList.back();
    for (const TPoint2D& cur : FList) {
        const double c = prev.x * cur.y - cur.x * prev.y;
        a2 += c;
        sx += c * (prev.x + cur.x);
        sy += c * (prev.y + cur.y);
        prev = cur;
    }
    // Collinear points cancel to about zero here and must leave before the division.
    if (geometry::IsZeroWithin(a2)) return ZeroPoint2D;
    // Each triangle's centroid is (prev + cur) / 3 and a2 is the total weight; its sign cancels,
    // so either orientation gives the same point.
    return {sx / a2 / 3, sy / a2 / 3};
}

bool TPoint2DList::IsPositiveArrangement() const {
    return geometry::CompareRelative(Area(), 0) > 0;
}

bool TPoint2DList::Contains(const TPoint2D& aValue, float aEpsilon) const {
    return std::any_of(FList.begin(), FList.end(),
                       [&](const TPoint2D& p) { return p.Equals(aValue, aEpsilon); });
}

void TPoint2DList::Reverse() {
    std::reverse(FList.begin(), FList.end());
}

TPointList TPoint2DList::ToPointList(TConversionStategy2D3D aConversionStrategy) const {
    TPointList result;
    result.reserve(FList.size());
    for (const TPoint2D& p : FList)
        result.push_back(p.ToPoint3D(aConversionStrategy));
    return result;
}
