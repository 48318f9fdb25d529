// The view's navigation on an off-screen view: zooms and the previous view, the scroll-bar mapping, the
// conversions, turning and the standard views, and panning.
#include "ViewTestSupport.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADLimits.h"
#include "cad/drawing/CADPaperSpace.h"
#include "cad/scene/GLSceneBuffer.h"

#include <cmath>
#include <limits>

namespace {

// The clamp is symmetric, so the lowest pixel is -PixelLimit, one above the smallest value a
// 32-bit signed integer can hold.
constexpr std::int32_t PixelLimit = 2147483647;

// An off-screen view whose host measures a fixed box, placed by the view's orientation when asked for the
// transformed limits.
class NavigationTest : public testing::Test {
protected:
    // With the scroll bars and zoom buttons off, the viewer takes the full 800 x 600. The zoom
    // tests count on that width, for instance when they expect 0.95 * 800 pixels.
    void SetUp() override {
        view.SetScrollsVisible(false);
        view.SetVisibleZoomButtons(0);
        view.SetSize(800, 600);
        // The handler reads emin and emax at the time of the call, so a test may change the box at
        // any point and the next layout or zoom sees the new values.
        view.UpdateLimit = [this](bool ATransformed, TCAD_ViewDimensions& limits) {
            limits.Init(emax.x, emax.y, emax.z, emin.x, emin.y, emin.z);
            if (!ATransformed) return;
            const Matrix ocs = view.GetCurrentOCS();
            // The box starts inverted, lower bound far above upper bound, so the first corner
            // replaces both.
            TPoint3D lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
            // Turning can make any corner the extreme one, so all eight are transformed and a new
            // axis-parallel box is put around them. At pitch 90 the default 100 x 50 x 0 box comes
            // out with z from -50 to 0.
            for (const TPoint3D& corner : limits.GetCubePoints()) {
                const TPoint3D p = TransformPoint(corner, ocs);
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
            limits.Init(hi.x, hi.y, hi.z, lo.x, lo.y, lo.z);
        };
    }
    bool HasGL() const { return view.HasGL(); }
    TCADCamera& camera() { return view.ClientAreaCamera(); }
    TVector4f cameraPosition() { return camera().Position(); }
    // The camera at (x, y) showing one drawing unit per pixel of the viewer's longer side.
    void OneUnitPerPixel(float x, float y) {
        // A viewer of 200 x 200 gets the scale 100 / 200 = 0.5, at which the scroll tests can read
        // drawing units as pixels.
        const int longer = std::max(view.ClientArea().Width(), view.ClientArea().Height());
        camera().SetSceneScale(100.0f / float(longer));
        camera().SetPosition(x, y, 1000);
        // Projections use the matrices of the last frame, so the new camera only takes effect for
        // them once a frame has been drawn.
        view.Render();
    }

    TCAD_View view;
    // The default box is flat and twice as wide as high, which lets the tests tell whether width
    // or height governs a fit. Tests overwrite both points as needed.
    TPoint3D emin{0, 0, 0}, emax{100, 50, 0};
};

// GTEST_FAIL returns from the enclosing function, so this belongs directly in a test body. A
// machine without a context reports a failure, not a skipped test.
#define REQUIRE_GL()                                                                                         \
    if (!HasGL()) GTEST_FAIL() << "no GL context (run under xvfb-run)"

TEST_F(NavigationTest, PreviousViewNeedsTwoRememberedViewsAndRestoresTheLast) {
    TViewMemory& memory = camera().Viewmemory();
    // The one remembered view has scale 2 and the camera then goes to 3, so a wrong restore would
    // show as a 2.
    camera().SetSceneScale(2);
    camera().AddViewMemoryItem(view.RootGLObject());
    camera().SetSceneScale(3);
    view.Zoom_Vorher();
    EXPECT_EQ(camera().SceneScale(), 3) << "one remembered view must do nothing";
    EXPECT_EQ(memory.Count(), 1);

    // The second remembered view holds scale 3, position (7, 8, 900) and pitch 30. All of these
    // are changed again before Zoom_Vorher, so the later checks can only pass through a restore.
    camera().SetPosition(7, 8, 900);
    view.RootGLObject().Pitch(30);
    camera().AddViewMemoryItem(view.RootGLObject());
    camera().SetSceneScale(5);
    camera().SetPosition(1, 1, 1);
    view.RootGLObject().ResetRotations();
    view.Zoom_Vorher();
    EXPECT_EQ(memory.Count(), 1);
    EXPECT_EQ(camera().SceneScale(), 3);
    EXPECT_EQ(cameraPosition()[0], 7);
    EXPECT_EQ(cameraPosition()[1], 8);
    // The remembered height was 900. At pitch 30 the box reaches from z = -25 to z = 0, and the
    // camera is put 1000 above its top.
    EXPECT_FLOAT_EQ(cameraPosition()[2], 1000) << "the camera height is refitted to the limits";
    EXPECT_NEAR(view.GetCurrentOCS().val[2][1], std::sin(30 * M_PI / 180), 1e-6) << "orientation restored";
}

TEST_F(NavigationTest, ZoomingInAndOutReturnsTheScaleAndRemembersBothSteps) {
    camera().SetSceneScale(0.7f);
    int cancels = 0;
    view.OnCancelZoom = [&](const void* sender) {
        EXPECT_EQ(sender, &view);
        ++cancels;
    };
    // One step in multiplies the scale by 1.25, from 0.7 to 0.875, and one step out divides by the
    // same factor. Both remember a view and raise OnCancelZoom, hence the two counts of 2.
    view.Zoom_Groesser(nullptr);
    EXPECT_FLOAT_EQ(camera().SceneScale(), 0.7f * 1.25f);
    view.Zoom_Kleiner(nullptr);
    EXPECT_FLOAT_EQ(camera().SceneScale(), 0.7f);
    EXPECT_EQ(camera().Viewmemory().Count(), 2);
    EXPECT_EQ(cancels, 2);
}

TEST_F(NavigationTest, ZoomToExtentsFitsTheDrawingWithAFivePercentMargin) {
    REQUIRE_GL();
    camera().SetSceneScale(3);
    view.Render();
    view.Zoom_Alles(nullptr);
    EXPECT_EQ(camera().Viewmemory().Count(), 1);
    // The centre of the box from (0, 0) to (100, 50).
    EXPECT_EQ(cameraPosition()[0], 50);
    EXPECT_EQ(cameraPosition()[1], 25);
    EXPECT_EQ(camera().FocalLength(), 1);
    const TPoint left = view.CAD_to_Screen({0, 0, 0}, nullptr);
    const TPoint right = view.CAD_to_Screen({100, 50, 0}, nullptr);
    // Width allows 800 / 100 = 8 pixels per unit and height 600 / 50 = 12. The smaller governs,
    // and less 5 percent it is 7.6, giving 760 x 380 pixels.
    EXPECT_NEAR(right.X - left.X, 0.95 * 800, 1);
    // Pixel rows grow downwards, so the lower left corner has the larger Y and is the one
    // subtracted from.
    EXPECT_NEAR(left.Y - right.Y, 0.95 * 400, 1) << "100 x 50 keeps its aspect";
    EXPECT_NEAR(left.X + right.X, 800, 1) << "centred";
}

TEST_F(NavigationTest, PerspectiveZoomToExtentsFitsTheProjectedDrawing) {
    REQUIRE_GL();
    camera().SetCameraStyle(csPerspective);
    view.Render(); // the projection of the extents needs a frame
    view.Zoom_Alles(nullptr);
    EXPECT_EQ(camera().FocalLength(), view.CameraFocallength());
    const TPoint left = view.CAD_to_Screen({0, 0, 0}, nullptr);
    const TPoint right = view.CAD_to_Screen({100, 50, 0}, nullptr);
    // In perspective the 5 percent margin takes effect twice: 0.95 * 0.95 * 800 = 722 pixels.
    EXPECT_NEAR(right.X - left.X, 0.95 * 0.95 * 800, 2);
    EXPECT_NEAR(left.X + right.X, 800, 2);
}

TEST_F(NavigationTest, ZoomToABoxPlacesItByTheSpace) {
    REQUIRE_GL();
    view.Render();
    // A space of a type of its own, neither paper space nor anything else the view could know, so
    // the given box is not taken up and the limits stay empty.
    struct OtherSpace : TCAD_Space {};
    OtherSpace other;
    view.Zoom_Selected(&other, {0, 0, 0}, {100, 50, 0});
    EXPECT_EQ(cameraPosition()[0], 0) << "centred on the empty limits";
    EXPECT_EQ(cameraPosition()[1], 0);
    // The empty limits have their top at -2147483647, and the usual 1000 is added to it. The
    // expected value is cast because the camera holds its position in floats.
    EXPECT_EQ(cameraPosition()[2], float(-2147483647.0L + 1000));

    TCAD_Document* none = nullptr;
    TCAD_PaperSpace paper(none);
    view.Zoom_Selected(&paper, {0, 0, 0}, {100, 50, 0}); // the paper space's OCS mirrors y
    // Mirroring y turns the box into (0, -50) to (100, 0), whose centre is (50, -25).
    EXPECT_EQ(cameraPosition()[0], 50);
    EXPECT_EQ(cameraPosition()[1], -25);
    view.Zoom_SelectedNew(&paper, {0, 0, 0}, {100, 50, 0});
    EXPECT_EQ(cameraPosition()[1], -25);
    // The two calls of Zoom_Selected and the one of Zoom_SelectedNew each remember the view they
    // leave.
    EXPECT_EQ(camera().Viewmemory().Count(), 3);
    const TPoint left = view.CAD_to_Screen({0, 0, 0}, nullptr);
    const TPoint right = view.CAD_to_Screen({100, 0, 0}, nullptr);
    EXPECT_NEAR(right.X - left.X, 800, 1) << "no margin";
}

// --- scroll bars

class ScrollBarTest : public NavigationTest {
protected:
    // The base set-up hides the bars, so it has to run first. The bars then take 16 of the 216
    // pixels on each side.
    void SetUp() override {
        NavigationTest::SetUp();
        view.SetScrollsVisible(true);
        view.SetSize(216, 216); // a viewer of 200 x 200
    }
    TCADViewScrollBar& horizontal() { return view.ScrollBarUnten(); }
    TCADViewScrollBar& vertical() { return view.ScrollBarRechts(); }
};

TEST_F(ScrollBarTest, BarsShowWhenTheDrawingReachesIntoTheOuterTenPercent) {
    REQUIRE_GL();
    ASSERT_EQ(view.ClientArea().Width(), 200);
    struct Case {
        TPoint3D emin, emax;
        bool horizontal, vertical;
    };
    // With the camera at the origin the viewer shows -100 to 100 both ways, and its middle 80
    // percent is -80 to 80. An edge at 95 lies in the outer tenth and brings up the bar of that
    // direction alone.
    const Case cases[] = {
        {{-80, -80, 0}, {80, 80, 0}, false, false}, // the middle 80 % (ends included)
        {{-50, -50, 0}, {95, 50, 0}, true, false},  // into the right margin
        {{-50, -95, 0}, {50, 50, 0}, false, true},  // into the bottom margin
        {{-300, -300, 0}, {300, 300, 0}, true, true},
    };
    for (const Case& c : cases) {
        emin = c.emin;
        emax = c.emax;
        // The frame has to be drawn before ReSet_ScrollParams, which compares the projected box
        // with the viewer.
        OneUnitPerPixel(0, 0);
        view.ReSet_ScrollParams();
        EXPECT_EQ(horizontal().Visible(), c.horizontal) << c.emax.x;
        EXPECT_EQ(vertical().Visible(), c.vertical) << c.emin.y;
        EXPECT_EQ(view.ScrollPanelRechts().Visible(), c.vertical);
    }
}

TEST_F(ScrollBarTest, BarPositionIsTheShareOfTheBoxLeftOfTheCentre) {
    REQUIRE_GL();
    emin = {0, -300, 0};
    emax = {500, 300, 0};
    struct Case {
        float cameraX;
        int position;
    };
    // The box is 500 wide from x = 0, so a camera at 125 has a quarter of it to the left: 125 /
    // 500 * 1000 = 250. The ends of the box give 0 and 1000.
    for (const Case c : {Case{0, 0}, Case{500, 1000}, Case{125, 250}}) {
        OneUnitPerPixel(c.cameraX, 0);
        view.ReSet_ScrollParams();
        ASSERT_TRUE(horizontal().Visible());
        EXPECT_EQ(horizontal().Position(), c.position) << c.cameraX;
    }
    EXPECT_EQ(vertical().Position(), 500);
    // Without a handler after the layout, later scrolls would no longer reach the view.
    EXPECT_TRUE(view.ScrollBarUnten().OnScroll) << "the handlers are back";
    // 123 is a deliberately wrong position. The camera still stands at x = 125 from the last case,
    // so a fresh layout must bring back 250.
    horizontal().SetPosition(123);
    view.RotateAxis(rotO, 30);
    EXPECT_EQ(horizontal().Position(), 250) << "turning nothing still lays the bars out";
}

TEST_F(ScrollBarTest, ScrollingMovesTheCameraByThousandthsOfTheExtent) {
    REQUIRE_GL();
    emin = {0, -300, 0};
    emax = {500, 300, 0};
    OneUnitPerPixel(250, 0);
    view.ReSet_ScrollParams();
    const int before = horizontal().Position();
    EXPECT_EQ(before, 500);
    // 100 of 1000 steps over an extent of 500 is 50 units, so the camera goes from 250 to 300.
    horizontal().Scroll(scTrack, before + 100);
    EXPECT_FLOAT_EQ(cameraPosition()[0], 300) << "a tenth of the X extent towards +X";
    // The Y extent is 600, so the same 100 steps make 60 units here.
    vertical().Scroll(scLineDown, vertical().Position() + 100);
    EXPECT_FLOAT_EQ(cameraPosition()[1], -60) << "scrolling down moves towards -Y";

    // The end of a scroll lays the bars out for the camera before the move.
    horizontal().SetPosition(123);
    int to = 223;
    // The move is measured from the bar's position before the layout: 223 - 123 = 100 steps, or 50
    // units, from 300 to 350.
    view.ScrollBars_Scroll(&horizontal(), scEndScroll, to);
    EXPECT_EQ(horizontal().Position(), 600) << "laid out for the camera at x = 300";
    EXPECT_FLOAT_EQ(cameraPosition()[0], 350);
}

TEST_F(ScrollBarTest, VerticalBarOfAFlatProjectionGetsTheZeroExtentGuard) {
    REQUIRE_GL();
    view.SetSize(216, 17); // a viewer one pixel high: its centre row 0 lies outside the middle 80 %
    ASSERT_EQ(view.ClientArea().Height(), 1);
    emin = {-300, 0.75, 0};
    emax = {300, 0.75, 0}; // projects onto row 0, the centre's
    OneUnitPerPixel(0, 0);
    view.ReSet_ScrollParams();
    ASSERT_TRUE(vertical().Visible());
    // A box without height on the screen leaves no extent to take a share of, and the bar goes to
    // the far end of its range.
    EXPECT_EQ(vertical().Position(), 1000);
}

// --- conversions

TEST_F(NavigationTest, ConversionsBeforeTheFirstFrameGiveTheOrigin) {
    EXPECT_EQ(view.CAD_to_Screen({10, 20, 0}, nullptr), (TPoint{0, 0}));
    // The switch is static and counts when a view is constructed. It is turned off again at once
    // so that views made later get their GL parts.
    TCAD_View::SetGLCreationFailureForTesting(true);
    TCAD_View withoutGL;
    TCAD_View::SetGLCreationFailureForTesting(false);
    EXPECT_EQ(withoutGL.CAD_to_Screen({10, 20, 0}, nullptr), (TPoint{0, 0}));
    EXPECT_EQ(withoutGL.Screen_to_CAD3D({10, 20}, nullptr), (TPoint3D{0, 0, 0}));
}

TEST_F(NavigationTest, FarPointsGiveClampedPixels) {
    REQUIRE_GL();
    struct Case {
        TGLCameraStyle style;
        TPoint3D p;
        std::int32_t x, y; // 0 for no expectation beyond the range
    };
    const Case cases[] = {
        {csOrthogonal, {1e12, 0, 0}, PixelLimit, 0},
        {csOrthogonal, {-1e12, 0, 0}, -PixelLimit, 0},
        {csOrthogonal, {0, 1e12, 0}, 0, -PixelLimit},
        {csOrthogonal, {0, -1e30, 0}, 0, PixelLimit},
        {csPerspective, {1e12, 0, 0}, PixelLimit, 0},
        {csPerspective, {10, 5, 2000}, 0, 0},     // behind the camera
        {csPerspective, {1e12, 1e12, 1e6}, 0, 0}, // behind and far
        {csPerspective, {10, 5, 1000}, 0, 0},     // in the camera's plane (w = 0)
        {csPerspective, {1e30, 1e30, 999}, 0, 0}, // just in front, far out
    };
    for (const Case& c : cases) {
        camera().SetCameraStyle(c.style);
        camera().SetFocalLength(50);
        view.Render();
        const TPoint pixel = view.CAD_to_Screen(c.p, nullptr);
        // Widened to 64 bits first, because the absolute value of the smallest 32-bit integer does
        // not fit in 32 bits and the check itself would overflow.
        EXPECT_LE(std::abs(std::int64_t(pixel.X)), PixelLimit);
        EXPECT_LE(std::abs(std::int64_t(pixel.Y)), PixelLimit);
        if (c.x) {
            EXPECT_EQ(pixel.X, c.x) << c.p.x;
        }
        if (c.y) {
            EXPECT_EQ(pixel.Y, c.y) << c.p.y;
        }
    }
    EXPECT_EQ(camera().Viewmemory().Count(), 0) << "none of these is a failed projection";
}

TEST_F(NavigationTest, ANaNPointGivesTheOriginAndRestoresThePreviousView) {
    REQUIRE_GL();
    view.Render();
    camera().SetSceneScale(2);
    // Going back needs two remembered views, so the same one is added twice. The failed projection
    // uses up one of them and returns the scale from 9 to 2.
    camera().AddViewMemoryItem(view.RootGLObject());
    camera().AddViewMemoryItem(view.RootGLObject());
    camera().SetSceneScale(9);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(view.CAD_to_Screen({nan, 0, 0}, nullptr), (TPoint{0, 0}));
    EXPECT_EQ(camera().SceneScale(), 2);
    EXPECT_EQ(camera().Viewmemory().Count(), 1);
}

TEST_F(NavigationTest, ScreenAndCADPointsRoundTripThroughATurnedPerspectiveView) {
    REQUIRE_GL();
    camera().SetCameraStyle(csPerspective);
    view.RotateAxis(rotX, -40);
    view.RotateAxis(TPoint3D{0, 0, 1}, 25);
    view.Render();
    view.Zoom_Alles(nullptr);
    const int height = view.ClientArea().Height();
    for (const TPoint3D p : {TPoint3D{0, 0, 0}, TPoint3D{100, 50, 0}, TPoint3D{30, 10, 0}}) {
        const TPoint pixel = view.CAD_to_Screen(p, nullptr);
        // This form meets the pixel's line of sight with the plane through the origin with normal
        // +Z, where all three points lie. It counts rows from the bottom, so the row from
        // CAD_to_Screen is turned over.
        const TPoint3D back = view.Screen_to_CAD3D({pixel.X, height - pixel.Y}, {0, 0, 0}, {0, 0, 1});
        EXPECT_NEAR(back.x, p.x, 0.5);
        EXPECT_NEAR(back.y, p.y, 0.5);
        EXPECT_NEAR(back.z, 0, 0.01);
    }
    // The near-plane form for orthogonal cameras: the pixel's X and Y, the OCS taking no part.
    camera().SetCameraStyle(csOrthogonal);
    // Since the OCS takes no part in the near-plane form, the view must be unturned for the result
    // to match the drawing's own coordinates.
    view.Reset_Matrix();
    view.Zoom_Alles(nullptr);
    const TPoint pixel = view.CAD_to_Screen({30, 10, 0}, nullptr);
    const TPoint3D onNear = view.Screen_to_CAD3D(pixel, nullptr);
    // One pixel covers 100 / 760, about 0.13 units, and rounding to whole pixels has to fit within
    // the tolerance.
    EXPECT_NEAR(onNear.x, 30, 0.2);
    EXPECT_NEAR(onNear.y, 10, 0.2);
}

// --- turning, standard views, moving and panning

TEST_F(NavigationTest, TurningAndStandardViews) {
    int zoomAll = 0;
    view.OnZoomAllesBtnClick = [&](const void* sender) {
        EXPECT_EQ(sender, nullptr);
        ++zoomAll;
    };
    view.RotateAxis(rotX, 90);
    EXPECT_NEAR(view.StoredCurrentOCS().val[2][1], 1, 1e-6) << "pitch 90 carries +Z onto +Y";
    // Height and depth are set to values that cannot be right, so the checks below show that even
    // a turn about no axis fits the camera to the limits again.
    camera().SetPosition(0, 0, 5);
    camera().SetDepthOfView(1);
    const Matrix turned = view.GetCurrentOCS();
    view.RotateAxis(rotO, 30);
    const Matrix same = view.GetCurrentOCS();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(same.val[r][c], turned.val[r][c]);
    // The turned box reaches from z = -50 to z = 0: camera 1000 above it, depth 50 + 100 + 1000.
    EXPECT_FLOAT_EQ(cameraPosition()[2], 1000);
    EXPECT_FLOAT_EQ(camera().DepthOfView(), 1150);

    // The result must equal the identity exactly, so a standard view starts from a reset
    // orientation and does not undo the earlier turn by calculation.
    view.Ansicht(vdTop);
    const Matrix top = view.GetCurrentOCS();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(top.val[r][c], IdentityMatrix.val[r][c]);
    EXPECT_EQ(zoomAll, 1);
    EXPECT_EQ(camera().Viewmemory().Count(), 1);
    view.Ansicht(vdFront);
    EXPECT_NEAR(view.StoredCurrentOCS().val[2][1], 1, 1e-6);
    // Were this added to the front view's pitch of 90, the total of 270 would leave 0 in val[2][2]
    // and not -1.
    view.Ansicht(vdBottom); // pitch 180, roll 180: +Z onto -Z, +X onto -X
    EXPECT_NEAR(view.StoredCurrentOCS().val[2][2], -1, 1e-6);
    EXPECT_NEAR(view.StoredCurrentOCS().val[0][0], -1, 1e-6);
    view.Reset_Matrix();
    EXPECT_EQ(view.StoredCurrentOCS().val[2][2], 1);
}

TEST_F(NavigationTest, PanKeepsThePointUnderTheMouse) {
    REQUIRE_GL();
    view.Render();
    view.Zoom_Alles(nullptr);
    view.SetViewStatus(vsPan);
    view.Mouse_Move(&view, {}, 100, 100); // records the start
    const TPoint3D grabbed = view.Screen_to_CAD3D({100, 100}, nullptr);
    view.Mouse_Move(&view, {}, 130, 80);
    // The start point follows the mouse, so the next move is measured from here and not from where
    // the pan began.
    EXPECT_EQ(view.AktPanStartpunkt(), QPoint(130, 80));
    const TPoint3D under = view.Screen_to_CAD3D({130, 80}, nullptr);
    EXPECT_NEAR(under.x, grabbed.x, 1e-3);
    EXPECT_NEAR(under.y, grabbed.y, 1e-3);

    // Move shifts the camera, so the same pixel now shows a point 10 units further along +X.
    view.Move(10, -5, 0);
    EXPECT_NEAR(view.Screen_to_CAD3D({130, 80}, nullptr).x, grabbed.x + 10, 1e-3);
}

} // namespace

#undef REQUIRE_GL
