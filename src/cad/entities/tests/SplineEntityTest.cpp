/*
 * Checks how a spline turns its data into a polyline and how that polyline serves extents, window
 * selection, snapping and drawing. Fit points produce control points and knots, and these produce
 * the cached curve that SplinePoints() returns, rebuilding it while soPointsDirty is set. Ordinary
 * setters lead to a rebuild, whereas the hardSet methods leave the cache alone until NotifyChange
 * is called. The fixture's helpers add splines to one shared list, which owns them, so references
 * last until the entity is removed.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/CurveSnap.h"
#include "cad/entities/Line_.h"
#include "cad/entities/Spline_.h"
#include "platform/RuntimeErrors.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

const TPointList ThreeFitPoints{{0, 0, 0}, {10, 10, 0}, {20, 0, 0}};

TPointList4D Weighted(const TPointList& points, double w = 1) {
    TPointList4D result;
    for (const TPoint3D& p : points)
        result.push_back(p.ToPoint4d(w));
    return result;
}

// The tolerance of 1e-9 is far below the 1e-5 shift of the fit points, so that shift is really
// measured.
void ExpectNear(const TPoint3D& actual, const TPoint3D& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

class SplineTest : public EntityGLTest {
protected:
    // Each call appends another spline to the list and leaves the earlier ones in place. p3 and p4
    // are the start and end tangents, zero when not given.
    TSpline_& Add(std::uint8_t flag = 0, std::int32_t degree = 3, const TPoint3D& p3 = ZeroPoint3D,
                  const TPoint3D& p4 = ZeroPoint3D) {
        auto spline = std::make_unique<TSpline_>(1, 1.0, true, ZAxis3D, p3, p4, degree, flag, 5, 0, 0, &list,
                                                 19, QString());
        TSpline_& ref = *spline;
        list.AddEntity(std::move(spline));
        return ref;
    }
    TSpline_& FitSpline(std::uint8_t flag = 0) {
        TSpline_& s = Add(flag);
        s.SetFitPoints(ThreeFitPoints);
        return s;
    }
    // A quadratic arc from (0, 0) to (100, 100) bulging towards (100, 0), given by control points only.
    TSpline_& Arc(std::uint8_t flag) {
        TSpline_& s = Add(flag, 2);
        // A clamped knot vector needs control points + degree + 1 values, here 3 + 2 + 1 = 6. At
        // the middle parameter the curve is at (75, 25), a quarter of each end plus half of the
        // middle point.
        s.SetKnotValue({0, 0, 0, 1, 1, 1});
        s.SetControlPoints(Weighted({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}));
        return s;
    }
    // Six collinear control points on y = 0, 10 apart: the curve is the segment from 0 to 50.
    TSpline_& Straight() {
        TSpline_& s = Add();
        // 6 control points + degree 3 + 1 = 10 knots; the fourfold end knots make the curve start
        // at the first control point and end at the last.
        s.SetKnotValue({0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
        s.SetControlPoints(Weighted({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}}));
        return s;
    }
    TFangResult Snap(TPoint mouse) {
        TFangResult result;
        // Candidates have to beat this distance, so it starts at the largest value.
        result.SquareDistance = DBL_MAX;
        list.ClosestVertex(mouse, IdentityContext(), result);
        return result;
    }
};

} // namespace

TEST_F(SplineTest, FitPointsAloneBuildControlPointsKnotsAndTheCurve) {
    // The 1e-5 shift runs along a diagonal of the fit points, so each coordinate gets 1e-5 /
    // sqrt(2).
    const double s = 1e-5 / std::numbers::sqrt2;
    const struct {
        std::uint8_t flag;
        TPoint3D lastFit, end;
    } cases[] = {{0, {20, 0, 0}, {20, 0, 0}}, {1, {0, 0, 0}, {0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.flag));
        TSpline_& spline = FitSpline(c.flag);
        // Three points were given and a fourth is appended: the exact last point when open, the
        // first point again when flag 1 closes the spline.
        ASSERT_EQ(spline.FitPoints().size(), 4u);
        ExpectNear(spline.FitPoints()[0], {0, 0, 0}, "first fit point");
        // Each inner point lies 1e-5 off its given place, towards the point before it.
        ExpectNear(spline.FitPoints()[1], {10 - s, 10 - s, 0}, "second fit point");
        // Towards (10, 10) from (20, 0) means x falls and y rises.
        ExpectNear(spline.FitPoints()[2], {20 - s, s, 0}, "third fit point");
        EXPECT_EQ(spline.FitPoints()[3], c.lastFit);
        // 4 fit points give 4 + 2 = 6 control points, and these with degree 3 give 6 + 3 + 1 = 10
        // knots.
        EXPECT_EQ(spline.ControlPoints().size(), 6u);
        EXPECT_EQ(spline.KnotValue().size(), 10u);
        for (const TPoint4D& cp : spline.ControlPoints())
            EXPECT_EQ(cp.w, 1);
        const TPointList& points = spline.SplinePoints();
        ASSERT_GT(points.size(), 4u);
        EXPECT_EQ(points.front(), (TPoint3D{0, 0, 0}));
        EXPECT_EQ(points.back(), c.end);
        // Reading the points above did the rebuild and cleared the flag.
        EXPECT_FALSE(spline.SplineOptions().contains(soPointsDirty));
        spline.SetVisibility(false);
    }
}

TEST_F(SplineTest, AnyNumberOfFitPointsBuildsUp) {
    const TPointList given{{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {30, 10, 5}, {40, 0, 0}};
    // A single point is the smallest case: m = 1 gives 2 fit points, 4 control points and 8 knots,
    // and the curve starts and ends at that one point.
    for (std::size_t m = 1; m <= given.size(); ++m) {
        SCOPED_TRACE(m);
        TSpline_& spline = Add();
        ASSERT_NO_THROW(spline.SetFitPoints(TPointList(given.begin(), given.begin() + std::ptrdiff_t(m))));
        EXPECT_EQ(spline.FitPoints().size(), m + 1);
        EXPECT_EQ(spline.ControlPoints().size(), m + 3);
        EXPECT_EQ(spline.KnotValue().size(), m + 7);
        ASSERT_FALSE(spline.SplinePoints().empty());
        EXPECT_EQ(spline.SplinePoints().front(), given[0]);
        EXPECT_EQ(spline.SplinePoints().back(), given[m - 1]);
        spline.SetVisibility(false);
    }
}

TEST_F(SplineTest, WrittenSplinePointsGiveWayToTheCurveOfTheData) {
    TSpline_& spline = FitSpline();
    const TPointList before = spline.SplinePoints();
    // The setter's points do not survive, because the next read computes the curve from the fit
    // data again.
    spline.SetSplinePoints({{1, 1, 1}, {2, 2, 2}});
    EXPECT_EQ(spline.SplinePoints(), before);
}

TEST_F(SplineTest, TwoControlPointsGiveNoCurveNoExtentsAndNoHits) {
    TSpline_& spline = Add();
    // A cubic needs at least 4 control points, so two of them leave the curve empty without
    // raising anything.
    spline.SetControlPoints(Weighted({{0, 0, 0}, {10, 0, 0}}));
    EXPECT_TRUE(spline.SplinePoints().empty());
    // Inverted start values, so that the first real point would replace both corners.
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    EXPECT_FALSE(spline.Max_Min_Extents(hi, lo));
    const TFangContextInfo context = IdentityContext();
    EXPECT_FALSE(spline.IsTouchRect3D(context, {-100, 100}, {100, -100}));
    // With no points, none lies outside the window, so the inside test holds even for a window
    // away from both control points.
    EXPECT_TRUE(spline.IsInsideRect3D(context, {50, 60}, {60, 50}));
    EXPECT_EQ(CountOf(Capture(spline), GLPrimitiveKind::Line), 0);
}

TEST_F(SplineTest, InconsistentKnotsRaiseOutOfTheRebuildAndLeaveTheCacheEmptyAndDirty) {
    TSpline_& spline = Straight();
    ASSERT_FALSE(spline.SplinePoints().empty());
    // Three knots where 10 are needed. The hard setter does not rebuild, so the error appears only
    // at NotifyChange.
    spline.hardSetKnotValue(std::make_shared<TDoubleArray>(TDoubleArray{0, 0, 1}));
    EXPECT_THROW(spline.NotifyChange(&spline), EListIndexOutOfRange);
    EXPECT_TRUE(spline.SplineOptions().contains(soPointsDirty));
    // The failed rebuild left the dirty flag set, so each read tries again and raises again
    // instead of returning an old curve.
    EXPECT_THROW(spline.SplinePoints(), EListIndexOutOfRange);
    TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
    EXPECT_FALSE(spline.Max_Min_Extents(hi, lo)); // the stored points are gone
}

TEST_F(SplineTest, HardSetArraysAreSharedAndNotifyNothing) {
    TSpline_& spline = Straight();
    const TPointList before = spline.SplinePoints();
    auto control = std::make_shared<TPointList4D>(Weighted({{0, 0, 0}, {0, 10, 0}, {0, 20, 0}, {0, 30, 0}}));
    spline.hardSetControlPoints(control);
    // The same array, not a copy: the entity and the caller share ownership.
    EXPECT_EQ(&spline.ControlPoints(), control.get());
    EXPECT_EQ(spline.SplinePoints(), before); // no rebuild until notified
    (*control)[0].x = 7;                      // the caller's writes reach the entity
    EXPECT_EQ(spline.ControlPoints()[0].x, 7);
}

TEST_F(SplineTest, CalcDeBoorInterpolatesIntoTheExistingControlPoints) {
    TSpline_& spline = FitSpline();
    const TPointList4D built = spline.ControlPoints();
    int events = 0;
    spline.OnChange = [&](TGLPersistent*) { ++events; };
    // Spoils both position and weight; only the position is computed from the fit points again.
    spline.ControlPoints()[2] = {99, 99, 99, 3};
    spline.calcDeBoor();
    ASSERT_EQ(spline.ControlPoints().size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        ExpectNear({spline.ControlPoints()[i].x, spline.ControlPoints()[i].y, spline.ControlPoints()[i].z},
                   {built[i].x, built[i].y, built[i].z}, "control point");
    }
    EXPECT_EQ(spline.ControlPoints()[2].w, 3); // weights stay
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(spline.SplineOptions().contains(soPointsDirty));
}

TEST_F(SplineTest, DestructionFiresNoEvents) {
    TSpline_& spline = FitSpline();
    int events = 0;
    spline.OnChange = [&](TGLPersistent*) { ++events; };
    spline.OnDataChange = [&](TGLPersistent*) { ++events; };
    // The handlers capture a local counter by reference, and a call during destruction would be
    // counted there.
    list.RemoveEntity(&spline, true);
    EXPECT_EQ(events, 0);
}

TEST_F(SplineTest, ClosingChordCountsForTheCrossingWindowOnlyWhenClosed) {
    const TFangContextInfo context = IdentityContext();
    // The window around (50, 50) lies on the chord from (100, 100) back to (0, 0), off the arc itself.
    EXPECT_FALSE(Arc(0).IsTouchRect3D(context, {45, 55}, {55, 45}));
    EXPECT_TRUE(Arc(1).IsTouchRect3D(context, {45, 55}, {55, 45}));
    EXPECT_TRUE(Arc(0).IsTouchRect3D(context, {95, 105}, {105, 95}));
    // Only a closed spline has an inside.
    EXPECT_FALSE(Arc(0).Is_Point_Inside_Object3D({70, 30}, context));
    EXPECT_TRUE(Arc(1).Is_Point_Inside_Object3D({70, 30}, context));
    EXPECT_FALSE(Arc(1).Is_Point_Inside_Object3D({30, 70}, context));
    EXPECT_TRUE(Arc(0).IsInsideRect3D(context, {-1, 101}, {101, -1}));
    // The top edge at 90 cuts off the end of the arc at y = 100.
    EXPECT_FALSE(Arc(0).IsInsideRect3D(context, {-1, 90}, {101, -1}));
}

TEST_F(SplineTest, EndSnapsOfferTheOuterTwoControlPointsAtEachEndAndTheMidSnapTheMiddlePoint) {
    TSpline_& spline = Straight();
    doc.OSModeValue = SnapMode::End;
    const struct {
        TPoint mouse;
        TPoint3D expected;
    } cases[] = {
        {{1, 0}, {0, 0, 0}},   {{11, 0}, {10, 0, 0}}, {{19, 0}, {10, 0, 0}}, // control point 2 is not offered
        {{31, 0}, {40, 0, 0}}, {{49, 0}, {50, 0, 0}},
    };
    // At x = 19 control point 2 is only 1 away, yet the answer is 10, which is 9 away. In the same
    // way x = 31 passes over 30 and gives 40.
    for (const auto& c : cases) {
        const TFangResult result = Snap(c.mouse);
        EXPECT_EQ(result.closest_vertex, c.expected) << c.mouse.X;
        EXPECT_EQ(result.OsModeFlag, SnapMode::End);
        EXPECT_EQ(result.Entity, &spline);
    }
    doc.OSModeValue = SnapMode::Mid;
    const TPointList& points = spline.SplinePoints();
    // The middle is taken by index in the sampled points, not by length along the curve.
    EXPECT_EQ(Snap({24, 0}).closest_vertex, points[points.size() / 2]);
}

TEST_F(SplineTest, EndSnapsNeverOfferFitPoints) {
    TSpline_& spline = FitSpline();
    doc.OSModeValue = SnapMode::End;
    // The curve passes the second fit point; the candidates are only the control points at the ends.
    const TFangResult result = Snap({10, 10});
    EXPECT_EQ(result.Entity, &spline);
    // The mouse is equally far from both ends, 10 * sqrt(2), so either one is a right answer.
    EXPECT_TRUE(result.closest_vertex == (TPoint3D{0, 0, 0}) ||
                result.closest_vertex == (TPoint3D{20, 0, 0}));
}

TEST_F(SplineTest, MoveShiftsControlAndFitPointsAndKeepsTangentsAndWeights) {
    TSpline_& spline = Add(0, 3, {1, 0, 0}, {0, -1, 0});
    spline.SetFitPoints(ThreeFitPoints);
    for (TPoint4D& cp : spline.ControlPoints())
        cp.w = 2;
    // Copies taken before the move, since the accessors return references into the entity.
    const TPointList4D control = spline.ControlPoints();
    const TPointList fit = spline.FitPoints();
    spline.Move_({1, 2, 3});
    for (std::size_t i = 0; i < control.size(); ++i) {
        const TPoint4D& moved = spline.ControlPoints()[i];
        EXPECT_EQ((TPoint3D{moved.x, moved.y, moved.z}),
                  (TPoint3D{control[i].x + 1, control[i].y + 2, control[i].z + 3}));
        EXPECT_EQ(moved.w, 2);
    }
    for (std::size_t i = 0; i < fit.size(); ++i)
        EXPECT_EQ(spline.FitPoints()[i], (fit[i] + TPoint3D{1, 2, 3}));
    // The tangents are directions, so a shift must not touch them.
    EXPECT_EQ(spline.P3(), (TPoint3D{1, 0, 0}));
    EXPECT_EQ(spline.P4(), (TPoint3D{0, -1, 0}));
    EXPECT_EQ(spline.SplinePoints().front(), (TPoint3D{1, 2, 3}));
}

TEST_F(SplineTest, AssignCopiesTheSplineDataAndItsCurve) {
    TSpline_& source = Add(0, 3, {1, 0, 0}, {0, 1, 0});
    source.SetFitPoints(ThreeFitPoints);
    source.SetFitTolerance(0.5);
    // The kind is registered before the list is asked to make a copy of it.
    TSpline_::RegisterEntityKind();
    auto* copy = dynamic_cast<TSpline_*>(list.CopyItem(&source));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->SplinePoints(), source.SplinePoints());
    EXPECT_EQ(copy->FitPoints(), source.FitPoints());
    EXPECT_EQ(copy->KnotValue(), source.KnotValue());
    EXPECT_EQ(copy->ControlPoints().size(), source.ControlPoints().size());
    EXPECT_EQ(copy->P4(), (TPoint3D{0, 1, 0}));
    EXPECT_EQ(copy->Degree(), 3);
    EXPECT_EQ(copy->FitTolerance(), 0.5);
    // Unlike the hard setters, a copy gets arrays of its own, and editing one spline leaves the
    // other unchanged.
    EXPECT_NE(&copy->FitPoints(), &source.FitPoints());
}

TEST_F(SplineTest, ExtentsTakeTheControlFrameOnlyWithSplFrame) {
    TSpline_& spline = Add(0, 2);
    spline.SetKnotValue({0, 0, 0, 1, 1, 1});
    spline.SetControlPoints(Weighted({{0, 0, 0}, {50, 100, 0}, {100, 0, 0}}));
    for (const bool frame : {false, true}) {
        doc.SPLFrameValue = frame;
        // The spline is not told when the document's setting changes, so it is notified by hand
        // before the extents are read.
        spline.NotifyChange(&spline);
        TPoint3D hi{-1e30, -1e30, -1e30}, lo{1e30, 1e30, 1e30};
        ASSERT_TRUE(spline.Max_Min_Extents(hi, lo));
        // The curve peaks at half the height of the middle control point, 0.5 * 100 = 50; the
        // control frame reaches the point itself at 100.
        EXPECT_NEAR(hi.y, frame ? 100 : 50, 1e-3);
        EXPECT_NEAR(hi.x, 100, 0.2); // the sampling stops just short of the last knot
    }
}

TEST_F(SplineTest, DrawsOneLineStripOrThroughTheLineTypePattern) {
    TSpline_& spline = Straight();
    const auto drawn = Capture(spline);
    // A strip through n points has n - 1 segments.
    EXPECT_EQ(CountOf(drawn, GLPrimitiveKind::Line), int(spline.SplinePoints().size()) - 1);
    ASSERT_FALSE(drawn.empty());
    EXPECT_FLOAT_EQ(drawn.front().vertices.front().x, WindowX(0));

    auto dashed = std::make_unique<DashedLineType>(7, QStringLiteral("Dashed"));
    DashedLineType& ltype = *dashed;
    doc.LineTypes.push_back(std::move(dashed));
    // The pattern is one short line whatever the curve's length, so a count of 1 below shows that
    // it replaced the strip.
    ltype.MakePattern = [](TCAD_Entity*, TCAD_EntityList* pattern) {
        pattern->AddEntity(std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0, TPoint3D{0, 0, 0},
                                                    TPoint3D{5, 0, 0}, 0, 0, 0, pattern, 2, QString()));
    };
    spline.SetLineTypeID(7);
    EXPECT_EQ(CountOf(Capture(spline), GLPrimitiveKind::Line), 1);
    EXPECT_EQ(ltype.Calls, 1);
}
