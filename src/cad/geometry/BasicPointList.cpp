/*
 * Computes the direction angle by which SortByAngle orders points.
 */
#include "cad/geometry/BasicPointList.h"

#include "cad/geometry/Point2D.h"

double geometry::SortAngleKey(double dx, double dy) {
    double angle = std::fmod(TPoint2D{dx, dy}.AngleInDegree(), 360.0);
    // fmod keeps the sign of its dividend, so -90 becomes 270 here.
    if (angle < 0) angle += 360.0;
    return angle;
}
