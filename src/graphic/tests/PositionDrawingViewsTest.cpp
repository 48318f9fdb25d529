// The front, side, result and 3D views: camera, start view by channel position, dimension-text geometry,
// end marks and what each view draws of a rebuilt position.
#include "GrafikTestSupport.h"
#include "ImageChecks.h"
#include "ViewTestWorld.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/MouseInteraction.h"
#include "graphic/ZRBGraphic2D.h"
#include "graphic/ZRBGraphic3D.h"

#include <QStringList>

#include <functional>
#include <map>

namespace {

// The loops over channel positions run through this list, so a position missing here is not
// tested. A position without a row in one of the tables below counts as "no turn" there.
// cpTwoRailsEqualLoads has no row in any of them, so its expected start view is the reset matrix
// in all four views.
constexpr TChannelPosition AllPositions[] = {cpDecke,
                                             cpWand,
                                             cpBoden,
                                             cpRippeUnten,
                                             cpRippeSeitlich,
                                             cpTopOfSlabBracket,
                                             cpFrontFaceBracket,
                                             cpGeneralBracket,
                                             cpStirnseitig,
                                             cpTwoRailsBracket,
                                             cpTwoRailsEqualLoads,
                                             cpTopOfSlabBracket_QEV,
                                             cpGeneralBracket_QEV};

using Steps = std::vector<std::pair<TArtRotation, double>>;

// The turns of each view after the base rotation, and the base rotation, by channel position.
const std::map<TChannelPosition, Steps> BaseTurn{{cpDecke, {{rotX, -90}}},
                                                 {cpRippeUnten, {{rotX, -90}}},
                                                 {cpRippeSeitlich, {{rotX, -90}}},
                                                 {cpBoden, {{rotX, 90}}},
                                                 {cpTopOfSlabBracket, {{rotX, 90}}},
                                                 {cpFrontFaceBracket, {{rotX, 90}}},
                                                 {cpGeneralBracket, {{rotX, 90}}},
                                                 {cpTwoRailsBracket, {{rotX, 90}}},
                                                 {cpTopOfSlabBracket_QEV, {{rotX, 90}}},
                                                 {cpGeneralBracket_QEV, {{rotX, 90}}}};
// For the bracket rows the -90 about X takes back the base turn of +90, so the front view ends
// where the reset matrix starts. cpBoden has no row and keeps its base turn alone, while cpWand
// and cpStirnseitig have neither a base turn nor a row and stay unturned.
const std::map<TChannelPosition, Steps> FrontTurns{{cpDecke, {{rotZ, 180}}},
                                                   {cpRippeUnten, {{rotX, 180}, {rotY, 180}}},
                                                   {cpRippeSeitlich, {{rotX, 180}, {rotY, 180}}},
                                                   {cpTopOfSlabBracket, {{rotX, -90}}},
                                                   {cpFrontFaceBracket, {{rotX, -90}}},
                                                   {cpGeneralBracket, {{rotX, -90}}},
                                                   {cpTwoRailsBracket, {{rotX, -90}}},
                                                   {cpTopOfSlabBracket_QEV, {{rotX, -90}}},
                                                   {cpGeneralBracket_QEV, {{rotX, -90}}}};
// The order inside a row matters, because turns about different axes do not commute. Swapping two
// of the three steps of cpRippeSeitlich would describe another orientation.
const std::map<TChannelPosition, Steps> SideTurns{{cpDecke, {{rotZ, -90}}},
                                                  {cpWand, {{rotY, 90}}},
                                                  {cpBoden, {{rotZ, 90}}},
                                                  {cpRippeUnten, {{rotZ, -90}}},
                                                  {cpRippeSeitlich, {{rotZ, 90}, {rotX, 90}, {rotY, 180}}},
                                                  {cpTopOfSlabBracket, {{rotZ, 90}}},
                                                  {cpFrontFaceBracket, {{rotX, -90}, {rotY, 90}}},
                                                  {cpGeneralBracket, {{rotZ, 90}}},
                                                  {cpStirnseitig, {{rotY, 90}}},
                                                  {cpTwoRailsBracket, {{rotZ, 90}}},
                                                  {cpTopOfSlabBracket_QEV, {{rotZ, 90}}},
                                                  {cpGeneralBracket_QEV, {{rotZ, 90}}}};
// These rows equal those of the front view except for cpWand and cpStirnseitig, which the front
// view leaves unturned and which get three turns here.
const std::map<TChannelPosition, Steps> ResultTurns{{cpDecke, {{rotZ, 180}}},
                                                    {cpWand, {{rotX, -90}, {rotY, 90}, {rotZ, 180}}},
                                                    {cpRippeUnten, {{rotX, 180}, {rotY, 180}}},
                                                    {cpRippeSeitlich, {{rotX, 180}, {rotY, 180}}},
                                                    {cpTopOfSlabBracket, {{rotX, -90}}},
                                                    {cpFrontFaceBracket, {{rotX, -90}}},
                                                    {cpGeneralBracket, {{rotX, -90}}},
                                                    {cpStirnseitig, {{rotX, -90}, {rotY, 90}, {rotZ, 180}}},
                                                    {cpTwoRailsBracket, {{rotX, -90}}},
                                                    {cpTopOfSlabBracket_QEV, {{rotX, -90}}},
                                                    {cpGeneralBracket_QEV, {{rotX, -90}}}};
// The angles add to the base turn, which is also about X. cpDecke ends at -90 + 45 = -45 degrees
// about X, cpBoden at 90 - 45 = 45 and cpRippeSeitlich at -90 + 105 = 15, each followed by the
// small turn about Y.
const std::map<TChannelPosition, Steps> PerspectiveTurns{{cpDecke, {{rotX, 45}, {rotY, -5}}},
                                                         {cpWand, {{rotX, -15}, {rotY, -5}}},
                                                         {cpBoden, {{rotX, -45}, {rotY, -5}}},
                                                         {cpRippeUnten, {{rotX, 45}, {rotY, -5}}},
                                                         {cpRippeSeitlich, {{rotX, 105}, {rotY, -5}}},
                                                         {cpTopOfSlabBracket, {{rotX, -30}, {rotZ, 50}}},
                                                         {cpFrontFaceBracket, {{rotX, -105}, {rotY, 25}}},
                                                         {cpGeneralBracket, {{rotX, -30}, {rotZ, 50}}},
                                                         {cpStirnseitig, {{rotX, -15}, {rotY, -5}}},
                                                         {cpTwoRailsBracket, {{rotX, -30}, {rotZ, 50}}},
                                                         {cpTopOfSlabBracket_QEV, {{rotX, -30}, {rotZ, 50}}},
                                                         {cpGeneralBracket_QEV, {{rotX, -30}, {rotZ, 50}}}};
// The 3D orbit's second axis: Z for these, none for the two-rail equal loads, Y for the others.
const std::set<TChannelPosition> OrbitXZ{cpBoden,           cpTopOfSlabBracket,     cpGeneralBracket,
                                         cpTwoRailsBracket, cpTopOfSlabBracket_QEV, cpGeneralBracket_QEV};

// Returns a copy of the row, or an empty list when the position has none. Expected then runs no
// turn for that part, so a missing row is a valid statement about the view and not an error.
Steps Lookup(const std::map<TChannelPosition, Steps>& aTable, TChannelPosition aPosition) {
    const auto found = aTable.find(aPosition);
    return found == aTable.end() ? Steps{} : found->second;
}

// Compares cell by cell with a tolerance, since turns by 90 degrees leave rounding residue instead
// of exact zeros. It uses EXPECT, so one run reports every differing cell together with the text
// that names the view and position.
void ExpectSameMatrix(const Matrix& actual, const Matrix& expected, const std::string& what) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.val[r][c], expected.val[r][c], 1e-6) << what << " [" << r << "][" << c << "]";
}

// Fixture with one view of each kind and a separate reference view that computes expected
// orientations. GoogleTest builds a new fixture for each test, so positions, turns and rebuilds
// made by one test do not reach the next.
class ViewsTest : public testing::Test {
protected:
    void SetUp() override {
        front = createGrafik<TBrakvikGrafik_2D_Oben>(nullptr, nullptr);
        side = createGrafik<TBrakvikGrafik_2D_Seite>(nullptr, nullptr);
        result = createGrafik<TBrakvikGrafik_2D_Ergebnis>(nullptr, nullptr);
        perspective = createGrafik<TBrakvikGrafik_3D>(nullptr, nullptr);
        // The reference must never get a position: Expected uses it only as a bare matrix
        // calculator, and its own view is reset on each call. Being a separate object, it leaves
        // the views under test alone.
        reference = createGrafik<TBrakvikGrafik_2D_Oben>(nullptr, nullptr);
    }
    // The pointers are borrowed from the fixture and stay valid only as long as it lives. The
    // reference view is left out on purpose, as it takes no part in what is tested.
    std::vector<TBrakvikCustomGrafik*> Views() {
        return {front.get(), side.get(), result.get(), perspective.get()};
    }
    static TCAD_View& View(TBrakvikCustomGrafik& g) { return *g.Document()->CurrentView(); }
    // The orientation the literal turns give on a view without position.
    Matrix Expected(const Steps& aBase, const Steps& aTurns) {
        TCAD_View& view = View(*reference);
        // Without the reset the turns would pile up on the result of the previous call, because
        // the same reference view serves each call.
        view.Reset_Matrix();
        // The base turn has to come before the turns of the view. For cpDecke in the side view
        // this means -90 about X first and then -90 about Z.
        for (const Steps* steps : {&aBase, &aTurns})
            for (const auto& [axis, angle] : *steps)
                view.RotateAxis(axis, angle);
        return view.GetCurrentOCS();
    }
    // The constructions of a sort order anywhere in the drawing, with their entity count.
    static std::vector<int> EntitiesOf(TBrakvikCustomGrafik& g, int aSortOrder) {
        TCustomGrafik::TConstructionRecords found;
        g.CollectConstructions(aSortOrder, g.Document()->CurrentFloor()->ChildList(), &found, 1, true);
        std::vector<int> counts;
        // A construction without an entity list is counted as 0 instead of being skipped. The size
        // of the result is therefore the number of constructions found, even if nothing is drawn
        // in them, and the tests use both the size and the sum.
        for (const auto& record : found)
            counts.push_back(record.Construction->Entities() ? record.Construction->Entities()->Count() : 0);
        return counts;
    }
    // Group name -> number of entities of its constructions.
    static std::map<QString, int> Groups(TBrakvikCustomGrafik& g) {
        std::map<QString, int> groups;
        const TUniversalCADList& floor = *g.Document()->CurrentFloor()->ChildList();
        for (int i = 0; i < floor.Count(); ++i) {
            TUniversalCADObject* group = floor.Get(i);
            // The lookup creates the entry with 0 before the children are looked at, so a group
            // without children or entities still appears in the map. That lets a test tell an
            // empty group from an absent one. Groups sharing a name are added together.
            int& entities = groups[group->Name()];
            if (!group->ChildList()) continue;
            for (int j = 0; j < group->ChildList()->Count(); ++j) {
                TUniversalCADObject* construction = group->ChildList()->Get(j);
                entities += construction->Entities() ? construction->Entities()->Count() : 0;
            }
        }
        return groups;
    }

    // Members are destroyed in reverse order, so the world declared first outlives the views that
    // were given its position. Keep it above them.
    ViewTestWorld world;
    std::unique_ptr<TBrakvikGrafik_2D_Oben> front;
    std::unique_ptr<TBrakvikGrafik_2D_Seite> side;
    std::unique_ptr<TBrakvikGrafik_2D_Ergebnis> result;
    std::unique_ptr<TBrakvikGrafik_3D> perspective;
    std::unique_ptr<TBrakvikGrafik_2D_Oben> reference;
};

// No position is set here, so the values are those the views have right after creation. The next
// test shows how the 3D distance and focal length change once a position arrives.
TEST_F(ViewsTest, CamerasOfThe2DAnd3DViews) {
    // The casts give the braced list a single element type. The view classes differ, and the range
    // loop could not deduce a common pointer type from them.
    for (TBrakvikCustomGrafik* view :
         {static_cast<TBrakvikCustomGrafik*>(front.get()), static_cast<TBrakvikCustomGrafik*>(side.get()),
          static_cast<TBrakvikCustomGrafik*>(result.get())}) {
        EXPECT_EQ(View(*view).ClientAreaCamera().CameraStyle(), csOrthogonal);
        EXPECT_FLOAT_EQ(View(*view).ClientAreaCamera().FocalLength(), 1);
        EXPECT_EQ(view->Document()->Zoom->Brennweite(), 300);
    }
    TCADCamera& camera = View(*perspective).ClientAreaCamera();
    EXPECT_EQ(camera.CameraStyle(), csPerspective);
    EXPECT_FLOAT_EQ(camera.FocalLength(), 100);
    EXPECT_FLOAT_EQ(camera.CameraZDistance(), 200);
    EXPECT_FLOAT_EQ(camera.SceneScale(), 1);
    TCAD_Zoom& zoom = *perspective->Document()->Zoom;
    EXPECT_EQ(zoom.Brennweite(), 300);
    const TMouseInteraction& orbit = zoom.MouseInteraction();
    EXPECT_TRUE(orbit.BindActions.contains(baRotate));
    EXPECT_EQ(orbit.RotationMouseButton, Qt::RightButton);
    EXPECT_EQ(orbit.RotationMode, rmLimited);
    EXPECT_DOUBLE_EQ(zoom.RotateNewAngleMod, 0.7);
    // The first angle may cover 180 degrees, from -75 to 105, while the second covers a full turn
    // from -180 to 180.
    EXPECT_DOUBLE_EQ(zoom.RotateNewMinAngle1, -75);
    EXPECT_DOUBLE_EQ(zoom.RotateNewMaxAngle1, 105);
    EXPECT_DOUBLE_EQ(zoom.RotateNewMinAngle2, -180);
    EXPECT_DOUBLE_EQ(zoom.RotateNewMaxAngle2, 180);
}

TEST_F(ViewsTest, TheThreeDCameraFollowsTheChannelLength) {
    struct Case {
        double length;
        float distance;
        int focal;
    };
    // The expected distance is a fifth of the length but at least 200: 1200 gives 240, 1001 gives
    // 200.2 and 501 stays at 200. The expected focal length is half the length, with ties going to
    // the even number: 501 gives 250.5 and so 250, 503 gives 251.5 and so 252. At length 500 it is
    // 300 instead of 250, so 500 and 501 pin both sides of that limit.
    const Case cases[] = {{1000, 200, 500}, {1200, 240, 600}, {500, 200, 300},
                          {501, 200, 250},  {503, 200, 252},  {1001, 200.2f, 500}};
    for (const Case& c : cases) {
        world.SetChannelLength(c.length);
        // There is no rebuild in this loop, so the camera has to follow from setting the position
        // alone. The check after the loop confirms that the rebuild is still outstanding.
        perspective->SetPosition(world.Position());
        EXPECT_FLOAT_EQ(View(*perspective).ClientAreaCamera().CameraZDistance(), c.distance) << c.length;
        EXPECT_EQ(perspective->Document()->Zoom->Brennweite(), c.focal) << c.length << " (halves to even)";
    }
    EXPECT_TRUE(perspective->RebuildPending());
}

TEST_F(ViewsTest, EachViewTurnsByTheTableOfItsChannelPosition) {
    struct ViewTable {
        TBrakvikCustomGrafik* view;
        const std::map<TChannelPosition, Steps>* turns;
        const char* name;
    };
    // The 3D view must stay last. The orbit values are refilled before each view and checked only
    // after the inner loop, so they have to be the ones this view left behind.
    const ViewTable views[] = {{front.get(), &FrontTurns, "front"},
                               {side.get(), &SideTurns, "side"},
                               {result.get(), &ResultTurns, "result"},
                               {perspective.get(), &PerspectiveTurns, "3D"}};
    TCAD_Zoom& zoom = *perspective->Document()->Zoom;
    for (TChannelPosition position : AllPositions) {
        world.SetChannelPosition(position);
        for (const auto& [view, table, name] : views) {
            const std::string what = std::string(name) + " view of position " + std::to_string(int(position));
            // These are marker values that no start view produces. If the 3D view failed to write
            // the axis or the angles, the old value from the previous position could otherwise
            // pass as correct.
            zoom.RotateNewAxis2 = {9, 9, 9};
            zoom.RotateNewCurrentAngle1 = zoom.RotateNewCurrentAngle2 = 12;
            view->SetPosition(world.Position());
            // Expected starts from a reset matrix, so the view must do the same for the two to be
            // comparable.
            View(*view).Reset_Matrix();
            view->SetViewRotation();
            ExpectSameMatrix(View(*view).GetCurrentOCS(),
                             Expected(Lookup(BaseTurn, position), Lookup(*table, position)), what);
        }
        EXPECT_EQ(zoom.RotateNewCurrentAngle1, 0) << "the orbit counts from the start view";
        EXPECT_EQ(zoom.RotateNewCurrentAngle2, 0);
        // For cpTwoRailsEqualLoads the marker 9, 9, 9 is the expected result: the view must leave
        // the second axis untouched, though it still sets both angles back to 0.
        const TPoint3D axis2 = position == cpTwoRailsEqualLoads ? TPoint3D{9, 9, 9}
                               : OrbitXZ.contains(position)     ? TPoint3D{0, 0, 1}
                                                                : TPoint3D{0, 1, 0};
        ExpectPoint(zoom.RotateNewAxis2, axis2, "orbit");
    }
}

TEST_F(ViewsTest, WithoutAPositionOnlyTheResetMatrixStays) {
    for (TBrakvikCustomGrafik* view : Views()) {
        View(*view).Reset_Matrix();
        view->SetViewRotation();
        ExpectSameMatrix(View(*view).GetCurrentOCS(), IdentityMatrix, "no position");
    }
}

TEST_F(ViewsTest, TwoRebuildsGiveTheSameStartView) {
    world.SetChannelPosition(cpTopOfSlabBracket);
    perspective->SetPosition(world.Position());
    perspective->ReBuildAll();
    perspective->DoRotateOrigin(nullptr);
    const Matrix first = View(*perspective).GetCurrentOCS();
    // This stands for a user turning the model between two rebuilds. The second start view must
    // discard the 20 degrees and must not add its own turns to the old orientation.
    View(*perspective).RotateAxis(rotX, 20);
    perspective->SetPosition(world.Position());
    perspective->ReBuildAll();
    perspective->DoRotateOrigin(nullptr);
    ExpectSameMatrix(View(*perspective).GetCurrentOCS(), first, "second start view");
}

// The result view lays its load labels across the face where its start view looks along y (the labels in the
// face's plane would be seen edge-on there) and keeps them in the face's plane where it looks along z.
TEST_F(ViewsTest, TheResultViewLabelsAcrossTheFaceWhereItLooksAlongY) {
    // The flag is checked against the matrix the view really has, so a change to the result view's
    // turns without a matching change to the label rule fails here.
    for (TChannelPosition position : AllPositions) {
        world.SetChannelPosition(position);
        result->SetPosition(world.Position());
        View(*result).Reset_Matrix();
        result->SetViewRotation();
        const Matrix m = View(*result).GetCurrentOCS();
        // For cpDecke the -90 about X brings the y axis into the depth and the turn about Z keeps
        // it there, so row 1 has a depth of size 1. For a bracket the turns about X cancel and row
        // 2 holds it. The absolute value is taken because looking from either side is equally
        // valid.
        const bool across = result->LoadLabelsAcrossTheFace();
        // Row i is world axis i in the view; its third component is the depth.
        EXPECT_NEAR(std::abs(m.val[across ? 1 : 2][2]), 1, 1e-6) << int(position);
        EXPECT_EQ(across, !IsBracketPosition(position) && position != cpTwoRailsEqualLoads) << int(position);
    }
    EXPECT_FALSE(front->LoadLabelsAcrossTheFace());
}

TEST_F(ViewsTest, TextGeometryOfEachView) {
    struct Case {
        TBrakvikCustomGrafik* view;
        TChannelPosition position;
        TPoint3D extrusion, direction;
        double angle;
    };
    // In each case the text direction is perpendicular to the extrusion. The side view extrudes
    // along x whatever the position and only its direction and angle change, while the 3D view
    // keeps the plain xy orientation even for cpDecke, where its start view is turned.
    const Case cases[] = {
        {front.get(), cpDecke, {0, -1, 0}, {0, 0, -1}, 180},
        {front.get(), cpWand, {0, 0, 1}, {0, 1, 0}, 0},
        {front.get(), cpBoden, {0, -1, 0}, {0, 0, 1}, 0},
        {front.get(), cpTwoRailsEqualLoads, {0, 0, 1}, {0, 1, 0}, 0},
        {side.get(), cpDecke, {1, 0, 0}, {0, 0, -1}, 180},
        {side.get(), cpRippeSeitlich, {1, 0, 0}, {0, 1, 0}, -90},
        {side.get(), cpGeneralBracket, {1, 0, 0}, {0, 0, 1}, 0},
        {side.get(), cpTwoRailsEqualLoads, {1, 0, 0}, {0, 1, 0}, 0},
        {result.get(), cpStirnseitig, {0, -1, 0}, {-1, 0, 0}, -90},
        {result.get(), cpFrontFaceBracket, {0, 0, 1}, {0, 1, 0}, 0},
        {perspective.get(), cpDecke, {0, 0, 1}, {0, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        world.SetChannelPosition(c.position);
        c.view->SetPosition(world.Position());
        TPoint3D extrusion, direction;
        // None of the cases expects 1, so an angle that the view forgets to write is noticed.
        double angle = 1;
        c.view->GetTextOrientation(extrusion, direction, angle);
        ExpectPoint(extrusion, c.extrusion, "extrusion");
        ExpectPoint(direction, c.direction, "axis");
        EXPECT_EQ(angle, c.angle) << int(c.position);
    }
    EXPECT_DOUBLE_EQ(front->GetMassTextHeight(), 40.25);
    EXPECT_DOUBLE_EQ(side->GetMassTextHeight(), 40.25);
    EXPECT_DOUBLE_EQ(result->GetMassTextHeight(), 17.5);
    EXPECT_DOUBLE_EQ(perspective->GetMassTextHeight(), 45.5);
}

TEST_F(ViewsTest, TextBackgroundsWidenByTheMarginAlongTheirAxes) {
    // Extents 10 long along A and 2 high along B; the corners run P1 (min) .. P3 (max).
    struct Case {
        TBrakvikCustomGrafik* view;
        TChannelPosition position;
        TPoint3D max;
        std::array<TPoint3D, 4> corners;
    };
    const double m = 0.3;
    // The margin widens only the two axes the text lies in, and the third stays 0: in the xy plane
    // the box 0..10 by 0..2 becomes -0.3..10.3 by -0.3..2.3. The front view of cpDecke and the
    // result view of cpWand give the same xz rectangle, but go round it in opposite directions.
    const Case cases[] = {
        {front.get(),
         cpWand,
         {10, 2, 0},
         {{{-m, -m, 0}, {10 + m, -m, 0}, {10 + m, 2 + m, 0}, {-m, 2 + m, 0}}}},
        {front.get(),
         cpTopOfSlabBracket,
         {10, 2, 0},
         {{{-m, -m, 0}, {10 + m, -m, 0}, {10 + m, 2 + m, 0}, {-m, 2 + m, 0}}}},
        {front.get(),
         cpDecke,
         {10, 0, 2},
         {{{-m, 0, -m}, {10 + m, 0, -m}, {10 + m, 0, 2 + m}, {-m, 0, 2 + m}}}},
        {side.get(),
         cpWand,
         {0, 2, 10},
         {{{0, -m, -m}, {0, -m, 10 + m}, {0, 2 + m, 10 + m}, {0, 2 + m, -m}}}},
        {result.get(),
         cpDecke,
         {0, 2, 10},
         {{{0, -m, -m}, {0, -m, 10 + m}, {0, 2 + m, 10 + m}, {0, 2 + m, -m}}}},
        // A block of labels across the face, in the xz plane: around it in that plane.
        {result.get(),
         cpWand,
         {10, 0, 2},
         {{{-m, 0, -m}, {-m, 0, 2 + m}, {10 + m, 0, 2 + m}, {10 + m, 0, -m}}}},
        {perspective.get(),
         cpBoden,
         {10, 2, 0},
         {{{-m, -m, 0}, {10 + m, -m, 0}, {10 + m, 2 + m, 0}, {-m, 2 + m, 0}}}},
    };
    for (const Case& c : cases) {
        world.SetChannelPosition(c.position);
        c.view->SetPosition(world.Position());
        std::array<TPoint3D, 4> p;
        // The maximum is passed before the minimum. The corners are then compared index by index,
        // so the order round the rectangle counts as well as the shape.
        c.view->GetTextBackground(c.max, {0, 0, 0}, p[0], p[1], p[2], p[3]);
        for (int i = 0; i < 4; ++i)
            ExpectPoint(p[i], c.corners[i], "corner", 1e-12);
    }
}

TEST_F(ViewsTest, EndMarksAndDimensionLinesBelow) {
    for (TBrakvikCustomGrafik* view :
         {static_cast<TBrakvikCustomGrafik*>(front.get()), static_cast<TBrakvikCustomGrafik*>(result.get()),
          static_cast<TBrakvikCustomGrafik*>(perspective.get())}) {
        // The direction passed in comes back scaled to a length of 15, with its axis kept. The
        // side view returns a zero vector instead, which leaves no end mark to draw.
        ExpectPoint(view->GetMaszHilfslinie({0, 0, 1}), {0, 0, 15}, "tension");
        ExpectPoint(view->GetMaszHilfslinie({0, 1, 0}), {0, 15, 0}, "shear");
    }
    ExpectPoint(side->GetMaszHilfslinie({0, 0, 1}), {0, 0, 0}, "side");
    for (TChannelPosition position : AllPositions) {
        world.SetChannelPosition(position);
        perspective->SetPosition(world.Position());
        front->SetPosition(world.Position());
        // These are exactly the positions whose base turn is +90 about X. A change to one of the
        // two lists should be checked against the other. The front view answers false for each
        // position.
        const bool below = position == cpBoden || position == cpTopOfSlabBracket ||
                           position == cpFrontFaceBracket || position == cpGeneralBracket ||
                           position == cpTwoRailsBracket || position == cpTopOfSlabBracket_QEV ||
                           position == cpGeneralBracket_QEV;
        EXPECT_EQ(perspective->GetDrawMassLinienUnten(), below) << int(position);
        EXPECT_FALSE(front->GetDrawMassLinienUnten());
    }
}

TEST_F(ViewsTest, TheSideViewDrawsNoToleranceRanges) {
    for (TBrakvikCustomGrafik* view :
         {static_cast<TBrakvikCustomGrafik*>(front.get()), static_cast<TBrakvikCustomGrafik*>(side.get()),
          static_cast<TBrakvikCustomGrafik*>(perspective.get())}) {
        view->SetPosition(world.Position());
        view->ReBuildAll();
        const std::vector<int> ranges = EntitiesOf(*view, 533);
        // This must be an ASSERT before the sum: an empty list would also add up to 0, and the
        // check for the side view would pass without having looked at a single construction.
        ASSERT_FALSE(ranges.empty()) << "the builder opens the range constructions in every view";
        int entities = 0;
        for (int count : ranges)
            entities += count;
        if (view == side.get())
            EXPECT_EQ(entities, 0);
        else
            EXPECT_GT(entities, 0);
    }
}

TEST_F(ViewsTest, EachViewBuildsItsConcreteAndDimensionChains) {
    // All four views are rebuilt, but the group checks below leave out the result view, because
    // its concrete and dimension groups are expected to be empty.
    for (TBrakvikCustomGrafik* view : Views()) {
        view->SetPosition(world.Position());
        view->ReBuildAll();
    }
    for (TBrakvikCustomGrafik* view :
         {static_cast<TBrakvikCustomGrafik*>(front.get()), static_cast<TBrakvikCustomGrafik*>(side.get()),
          static_cast<TBrakvikCustomGrafik*>(perspective.get())}) {
        const std::map<QString, int> groups = Groups(*view);
        // A missing group makes at() throw, which fails the test too, so these lines demand that
        // the group exists and that it has entities.
        EXPECT_GT(groups.at(QStringLiteral("Beton")), 0);
        EXPECT_GT(groups.at(QStringLiteral("Massketten")), 0);
        EXPECT_GT(groups.at(QStringLiteral("Schiene")), 0);
    }
}

TEST_F(ViewsTest, TheResultViewDrawsOnlyTheAttachedPartLightsAndLoadChains) {
    result->SetPosition(world.Position());
    result->ReBuildAll();
    const std::map<QString, int> groups = Groups(*result);
    // The names serve only the failure message, which then lists the groups that were built.
    QStringList names;
    for (const auto& [name, entities] : groups)
        names << name;
    // These groups must not exist at all. That is stricter than the checks for "Beton" and
    // "Massketten" below, which must exist but hold no entities.
    for (const char* absent : {"Schiene", "Schrauben", "Bewehrung", "Lasten"})
        EXPECT_FALSE(groups.contains(QLatin1String(absent)))
            << absent << " in " << names.join(u',').toStdString();
    EXPECT_GT(groups.at(QStringLiteral("Light")), 0);
    EXPECT_EQ(groups.at(QStringLiteral("Beton")), 0);
    EXPECT_EQ(groups.at(QStringLiteral("Massketten")), 0);
    ASSERT_TRUE(groups.contains(QStringLiteral("Anbauteile")));
    // Counts constructions and not entities: exactly one with this sort order has to be there,
    // even if it were empty.
    EXPECT_EQ(EntitiesOf(*result, 511).size(), 1u);
}

TEST_F(ViewsTest, EachViewRendersItsStartView) {
    // Rendering needs a GL context, so on a machine without one the test is skipped and not
    // failed.
    if (!View(*front).HasGL()) GTEST_SKIP() << "no GL context";
    QDir().mkpath(QStringLiteral("/tmp/shots/w90a"));
    const std::pair<TBrakvikCustomGrafik*, const char*> views[] = {
        {front.get(), "front"}, {side.get(), "side"}, {result.get(), "result"}, {perspective.get(), "3d"}};
    // One position without a base turn and one with it are enough to render both kinds of start
    // view.
    for (TChannelPosition position : {cpWand, cpDecke}) {
        world.SetChannelPosition(position);
        for (const auto& [view, name] : views) {
            view->SetPosition(world.Position());
            view->ReBuildAll();
            // The view size has to match the picture created below, which is also 480 by 360.
            View(*view).SetSize(480, 360);
            // Applies the start view after the rebuild, the same order as in the test of two
            // rebuilds.
            view->DoRotateOrigin(nullptr);
            QImage picture(480, 360, QImage::Format_RGB32);
            // A new QImage holds uninitialised memory, so without the fill random pixels could
            // count as drawn.
            picture.fill(Qt::white);
            view->Document()->DrawBitmap2(picture, 1.0, true);
            picture.save(
                QStringLiteral("/tmp/shots/w90a/view-%1-%2.png").arg(QLatin1String(name)).arg(int(position)));
            // The result view is rendered and saved like the others, but no minimum of drawn
            // pixels is demanded of it.
            if (view != result.get()) {
                EXPECT_GT(DrawnPixels(picture), 300) << name;
            }
        }
    }
}

} // namespace
