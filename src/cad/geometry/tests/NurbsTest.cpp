/*
 * Checks NURBS evaluation, adaptive sampling and fit-point interpolation against curves that can
 * be worked out by hand. A clamped cubic with five control points is filled through its control
 * and knot lists, then evaluated at single parameters or sampled to a tolerance. The fitting tests
 * first turn fit points into control points and then evaluate or sample the result, so the control
 * points must be solved before the curve is drawn.
 */
#include "cad/geometry/Nurbs.h"
#include "PointExpectations.h"
#include "cad/geometry/Point3DList.h"
#include "platform/RuntimeErrors.h"

#include <gtest/gtest.h>

namespace {

TPoint3D Xyz4(const TPoint4D& p) {
    return {p.x, p.y, p.z};
}

// Nine knots match five control points of degree 3 (5 + 3 + 1). The fourfold ends clamp the curve
// to its first and last control point, and 1 is the one interior knot.
const TDoubleArray ClampedKnots{0, 0, 0, 0, 1, 2, 2, 2, 2};

TNurbs ClampedCubic() {
    TNurbs nurbs;
    nurbs.ControlPoints().GetFromPointList(TPointList{{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 3, 0}, {4, 0, 0}},
                                           TDoubleArray(5, 1.0));
    nurbs.Knots().GetFromDoubleArray(ClampedKnots);
    return nurbs;
}

} // namespace

TEST(Nurbs, ListsRaiseOnReadAndAppendOnWriteBeyond) {
    TNurbsKnotList knots;
    EXPECT_THROW(knots.NKP(0), EListIndexOutOfRange);
    // The list is empty, so index 5 appends and the value lands at index 0; the next write to
    // index 0 overwrites it.
    knots.SetNKP(5, 1.5);
    EXPECT_EQ(knots.Count(), 1);
    knots.SetNKP(0, 2.5);
    EXPECT_EQ(knots.NKP(0), 2.5);
    TNurbsControlList points;
    points.SetNCP(3, {1, 2, 3, 4});
    EXPECT_EQ(points.NCP(0).w, 4);
    EXPECT_THROW(points.GetFromPointList(TPointList{{0, 0, 0}}, TDoubleArray{}), EListIndexOutOfRange);
}

TEST(Nurbs, SamplesTheClampedCubic) {
    const TNurbs nurbs = ClampedCubic();
    // At the interior knot, control points 1 to 3 weigh 1/4, 1/2 and 1/4, so y is 2/4 - 1/2 + 3/4
    // = 0.75.
    ExpectNear(nurbs.CurvePoint(1), {2, 0.75, 0});
    const TPointList points = nurbs.NurbSpline(0.001);
    ASSERT_GT(points.size(), 10u);
    EXPECT_EQ(points.front(), ZeroPoint3D);
    // Sampling stops at parameter 1.999, just short of the end knot 2. The end derivative there is
    // (3, -9), hence about (4 - 0.003, 0.009).
    ExpectNear(points.back(), nurbs.CurvePoint(1.999));
    EXPECT_NEAR(points.back().x, 3.997, 1e-3);
    EXPECT_NEAR(points.back().y, 0.009, 1e-3);
    // The points come in parameter order, here increasing x.
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_GT(points[i].x, points[i - 1].x);
    // A zero tolerance ends at the depth bound.
    EXPECT_LT(nurbs.NurbSpline(0).size(), 200000u);
}

TEST(Nurbs, DegenerateData) {
    TNurbs empty;
    EXPECT_TRUE(empty.NurbSpline(0.001).empty());
    TNurbs knotsOnly;
    knotsOnly.Knots().GetFromDoubleArray(ClampedKnots);
    // Knots without control points still give two points, both at the origin, while a fully empty
    // curve gives none.
    EXPECT_EQ(knotsOnly.NurbSpline(0.001), (TPointList{ZeroPoint3D, ZeroPoint3D}));
    TNurbs tooFewKnots = ClampedCubic();
    tooFewKnots.Knots().GetFromDoubleArray({0, 0, 0, 0, 1});
    EXPECT_THROW(tooFewKnots.NurbSpline(0.001), EListIndexOutOfRange);
}

TEST(Nurbs, InterpolatingSplineRunsThroughTheFitPoints) {
    // Two fit points with their control points on the chord: the Bezier midpoint lies on it.
    TPoint3DList straight;
    GetNurbsCurvePoints({{0, 0, 0}, {3, 0, 0}}, {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}},
                        {0, 0, 0, 0, 3, 3, 3, 3}, 3, 0.001, straight);
    EXPECT_EQ(straight.ToPointList(), (TPointList{{0, 0, 0}, {3, 0, 0}}));

    // Three fit points through the control points of FitPointsToControlPoints.
    const TPointList fit{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    // Only entries 1 to 3 are solved for three fit points, so four entries are enough here.
    TPointList4D control(4, TPoint4D{0, 0, 0, 1});
    FitPointsToControlPoints(control, fit, ClampedKnots, ZeroPoint3D, ZeroPoint3D);
    TPoint3DList curve;
    // This marker must survive as the first point, which shows that the curve is appended to the
    // target.
    curve.Add(9, 9, 9);
    GetNurbsCurvePoints(fit, control, ClampedKnots, 3, 0.001, curve);
    EXPECT_EQ(curve.First(), (TPoint3D{9, 9, 9}));
    EXPECT_GT(curve.Count(), 6);
    EXPECT_TRUE(curve.Contains({1, 1, 0}));
    EXPECT_EQ(curve.Last(), (TPoint3D{2, 0, 0}));

    // One fit point: the plain sampler with tolerance 0.001.
    const TNurbs nurbs = ClampedCubic();
    TPoint3DList single;
    // The result matches tolerance 0.001, so the 0.5 passed here has no effect with a single fit
    // point.
    nurbs.NurbSpline2(0.5, {{0, 0, 0}}, single);
    EXPECT_EQ(single.ToPointList(), nurbs.NurbSpline(0.001));
}

TEST(Nurbs, FitPointsToControlPoints) {
    // The sevens and the weight 0.5 reveal which fields are written: the x, y and z of entries 1
    // to 3 change, the ends and the weight do not.
    TPointList4D control(5, TPoint4D{7, 7, 7, 0.5});
    const TPointList4D result = FitPointsToControlPoints(control, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}},
                                                         ClampedKnots, ZeroPoint3D, ZeroPoint3D);
    EXPECT_EQ(result.size(), 5u);
    ExpectNear(Xyz4(control[1]), {0, 0, 0});
    // With zero tangents the neighbours equal the end fit points, so (1, 1) = P2 / 2 + (2, 0) / 4
    // gives P2 = (1, 2).
    ExpectNear(Xyz4(control[2]), {1, 2, 0});
    ExpectNear(Xyz4(control[3]), {2, 0, 0});
    EXPECT_EQ(control[0].x, 7);
    EXPECT_EQ(control[4].x, 7);
    EXPECT_EQ(control[2].w, 0.5);
}

TEST(Nurbs, InterpolationSystemPutsTheCurveThroughEveryFitPoint) {
    const TPointList fit{{0, 0, 0}, {1, 2, 1}, {2, 1, 0}, {3, 3, -1}, {5, 0, 0}};
    const TDoubleArray knots{0, 0, 0, 0, 1, 2, 3, 5, 5, 5, 5};
    TPointList4D control(7, TPoint4D{0, 0, 0, 1});
    // The solver leaves the first and last control points alone, so the caller has to set them.
    control.front() = fit.front().ToPoint4d(1);
    control.back() = fit.back().ToPoint4d(1);
    FitPointsToControlPoints(control, fit, knots, {1, 1, 0}, {-1, 0, 0});
    TNurbs nurbs;
    nurbs.ControlPoints().GetFromPointList(control);
    nurbs.Knots().GetFromDoubleArray(knots);
    // The interior knots 1, 2 and 3 sit at indices 4 to 6 and are the parameters of fit points 1
    // to 3.
    for (int i = 1; i <= 3; ++i)
        ExpectNear(nurbs.CurvePoint(knots[size_t(i) + 3]), fit[size_t(i)], 1e-12);
    // The sampled Bezier form passes the same points.
    TPoint3DList curve;
    GetNurbsCurvePoints(fit, control, knots, 3, 0.001, curve);
    for (const TPoint3D& p : curve) {
        // Brute-force search for the nearest curve point in steps of 0.001; the huge start value
        // lets the first distance win.
        double bestT = 0, best = 1e300;
        for (double t = 0; t < 5; t += 0.001) {
            const double distance = nurbs.CurvePoint(t).Distance(p);
            if (distance < best) {
                best = distance;
                bestT = t;
            }
        }
        EXPECT_LT(best, 2e-3) << bestT;
    }
}
