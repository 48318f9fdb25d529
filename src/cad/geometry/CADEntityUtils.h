#pragma once
// Window and crossing tests in screen pixels: for points and segments already projected, and for the wire
// meshes of cylinders, partial disks (GLU's vertex convention: (r sin a, r cos a, z)) and partial tori,
// whose edges are projected with the caller's mapping. Window tests take the left-top corner first.
#include "cad/geometry/Point.h"
#include "cad/geometry/Point2D.h"

struct Matrix;

class TCADEntityUtils {
public:
    TCADEntityUtils() = delete;

    // Left <= x <= Right and Top <= y <= Bottom, corners as given.
    static bool IsPointInRect(const TPoint2D& aP, const TDblRect& aRect);
    // In the rectangle spanned by the corners in any order, edges included.
    static bool IsTouchRect_Point(const TPoint& aPointP1, const TPoint& aRectP1, const TPoint& aRectP2);
    // Both ends in the rectangle from the left-top aRectP1 to the right-bottom aRectP2, right and bottom
    // edges outside.
    static bool IsLineInRect(const TPoint& aLineP1, const TPoint& aLineP2, const TPoint& aRectP1,
                             const TPoint& aRectP2);
    // The segment touches or crosses the closed rectangle spanned by the corners in any order.
    static bool IsTouchRect_Line(const TPoint& aLineP1, const TPoint& aLineP2, const TPoint& aRectP1,
                                 const TPoint& aRectP2);

    // Meshes with no subdivisions have no edges: neither inside nor touched.
    static bool IsInsideRect_Cylinder(double baseRadius, double topRadius, double Height, int Slices,
                                      int Stacks, const TPoint& RectP1, const TPoint& RectP2,
                                      const coord_convert& mapfn, const Matrix& aMatrix);
    static bool IsTouchRect_Cylinder(double baseRadius, double topRadius, double Height, int Slices,
                                     int Stacks, const TPoint& RectP1, const TPoint& RectP2,
                                     const coord_convert& mapfn, const Matrix& aMatrix);
    static bool IsInsideRect_Disk(double innerRadius, double outerRadius, double startAngle,
                                  double sweepAngle, int Slices, int loops, const TPoint& RectP1,
                                  const TPoint& RectP2, const coord_convert& mapfn, const Matrix& aMatrix);
    static bool IsTouchRect_Disk(double innerRadius, double outerRadius, double startAngle, double sweepAngle,
                                 int Slices, int loops, const TPoint& RectP1, const TPoint& RectP2,
                                 const coord_convert& mapfn, const Matrix& aMatrix);
    // Single precision, as the scene's torus is drawn; only the edges between neighbouring rings.
    static bool IsTouchRect_Torus(double majorRadius, double minorRadius, double startAngle, double EndAngle,
                                  int Rings, int Sides, const TPoint& RectP1, const TPoint& RectP2,
                                  const coord_convert& mapfn, const Matrix& aMatrix);
};
