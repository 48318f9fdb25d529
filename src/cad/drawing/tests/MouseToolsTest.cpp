// The document's mouse routing, moving constructions, the mouse interaction and the snap and pick tool on
// an off-screen view (ten pixels per drawing unit, the origin in the middle), and one shown view driven
// with Qt mouse events.
#include "MouseToolsSupport.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADGlobals.h"
#include "cad/drawing/CADLimits.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/MouseInteraction.h"
#include "cad/entities/Line_.h"
#include "cad/entities/Text_.h"
#include "cad/scene/CADEngineGlobals.h"
#include "cad/scene/GLSceneViewer.h"
#include "ui/kit/Cursors.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <string>
#include <tuple>
#include <vector>

namespace {

// --- routing

TEST_F(MouseToolsTest, HostSeesEveryPressFirstAndAHandledPressGoesNoFurther) {
    // The log stores the snap tool's status at the moment the host is called, which shows who ran
    // first.
    std::vector<std::string> log;
    doc.OnMouseDown = [&](const void*, Qt::MouseButton, TShiftState, int, int) {
        log.push_back("host, fang " + std::string(enumName(fang().Fangstatus())));
    };
    // Pan and the pick window share the left button on purpose: one press could serve both, so the
    // tests below show which tool gets it.
    doc.Zoom->MouseInteraction().EnablePan(Qt::LeftButton);
    fang().FangFenster_Start();
    press({10, 10});
    EXPECT_EQ(fang().Fangstatus(), fsWindow_TO) << "the snap tool took the first corner";
    EXPECT_EQ(doc.Zoom->ZoomStatus(), zsNothing) << "the zoom tool never saw the handled press";

    fang().FangFenster_Point({10, 10, 0}, {}); // ends the window
    press({20, 20});
    EXPECT_EQ(doc.Zoom->ZoomStatus(), zsPanNew) << "an unhandled left press starts the bound pan";
    EXPECT_EQ(doc.Zoom->MouseInteraction().CurrentState(), csPan);
    EXPECT_EQ(view().ViewStatus(), vsPan);
    // The first entry still reads fsWindow_FROM although the press ended in fsWindow_TO, so the
    // host ran before the snap tool.
    EXPECT_EQ(log, (std::vector<std::string>{"host, fang fsWindow_FROM", "host, fang fsNothing"}));
    release({20, 20});
    EXPECT_EQ(doc.Zoom->ZoomStatus(), zsNothing);
    EXPECT_EQ(view().ViewStatus(), vsNothing);
}

TEST_F(MouseToolsTest, MovesReachTheToolsThenTheHostAndNothingBeforeTheViewIsInitialised) {
    // One log for both callbacks fixes the order: for moves the host comes last, while for presses
    // it comes first.
    std::vector<std::string> log;
    fang().OnFangPoint = [&](const TPoint3D&, TOnFangState state) {
        log.push_back(std::string(enumName(state)));
    };
    doc.OnMouseMoving = [&](const void*, TShiftState, int, int) { log.push_back("host"); };
    fang().DrawStart();
    move({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"ofsMove", "host"}));

    // New without Initialize leaves the document without a view, so the handler is called
    // directly; the running draw mode would otherwise report a point.
    TCAD_Document fresh;
    fresh.New(true);
    int calls = 0;
    fresh.OnMouseMoving = [&](const void*, TShiftState, int, int) { ++calls; };
    fresh.Fang->OnFangPoint = [&](const TPoint3D&, TOnFangState) { ++calls; };
    fresh.Fang->DrawStart();
    fresh.DoCADViewMouseMove(nullptr, {}, 5, 5);
    EXPECT_EQ(calls, 0) << "no view yet";
}

// --- moving constructions

TEST_F(MouseToolsTest, MovingFollowsTheRasterTheStyleAndTheLimits) {
    // moved is the expected shift of the line, oldPointMoved that of the document's reference
    // point; the two differ when the style locks an axis.
    struct Case {
        const char* name;
        TMove_Style style;
        double raster;
        TPoint3D drag;
        double limitMaxX;
        TPoint3D moved;
        TPoint3D oldPointMoved;
    };
    // With a raster of 1, a drag of 3.4 becomes 3. The horizontal style moves the line by (3, 0),
    // yet the reference point still goes to (3, 2). With a limit of 2 in x, the line's end would
    // land at 1 + 3 = 4, so neither the line nor the point moves.
    const Case cases[] = {
        {"horizontal", msHorz, 1.0, {3.4, 2, 0}, 100, {3, 0, 0}, {3, 2, 0}},
        {"all", msAll, 1.0, {3.4, 2, 0}, 100, {3, 2, 0}, {3, 2, 0}},
        {"vertical", msVert, 1.0, {3.4, 2, 0}, 100, {0, 2, 0}, {3, 2, 0}},
        {"outside the limits", msAll, 1.0, {3.4, 2, 0}, 2, {0, 0, 0}, {0, 0, 0}},
        {"raster rounding to nothing", msAll, 0.0001, {3.4, 2, 0}, 100, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new document, so the construction is fetched again and the
        // limits, style and raster are set anew.
        doc.New(true);
        TLine_* line = AddLine(construction(), {0, 0, 0}, {1, 0, 0});
        doc.DrawingLimits().Init(c.limitMaxX, 100, 10, -100, -100, -10);
        doc.MoveStyle = c.style;
        doc.SetMovingRaster(c.raster);
        doc.SetVisibleMoving(true);
        fang().SelectedConstr.NewItem(construction()->ID());
        // The counters live for one case only, so both handlers are installed again for each.
        int started = 0, stopped = 0;
        doc.OnMovingStarted = [&](const void* sender) {
            EXPECT_EQ(sender, &fang());
            ++started;
        };
        doc.OnMovingStopped = [&](const void*) { ++stopped; };
        // StartMoving gets no position, so the mouse is first put on the origin.
        move(pixel({0, 0, 0}));
        doc.StartMoving(&fang());
        ASSERT_EQ(doc.MoveStatus(), msMoving);
        // The reference point is compared by its shift, so its exact start does not matter.
        const TPoint3D start = doc.OldPoint();
        // The held button makes this a drag; the tiny raster of the last case must not throw
        // either.
        EXPECT_NO_THROW(move(pixel(c.drag), Qt::LeftButton));
        EXPECT_NEAR(line->P1().x, c.moved.x, 1e-9);
        EXPECT_NEAR(line->P1().y, c.moved.y, 1e-9);
        EXPECT_NEAR(doc.OldPoint().x - start.x, c.oldPointMoved.x, 1e-9);
        EXPECT_NEAR(doc.OldPoint().y - start.y, c.oldPointMoved.y, 1e-9);
        release(pixel(c.drag));
        EXPECT_EQ(doc.MoveStatus(), msNone);
        EXPECT_EQ(started, 1);
        EXPECT_EQ(stopped, 1);
        fang().SelectedConstr.Clear();
    }
}

TEST_F(MouseToolsTest, StartingAMovementHidesTheTextsButTheFirstEntity) {
    construction()->PrepareEntityList();
    TCAD_EntityList* entities = construction()->Entities();
    // The order matters: a text at index 0, then a line, then another text. Only the text at index
    // 0 stays visible during the move.
    auto* firstText = dynamic_cast<TText_*>(entities->NewItem(5));
    AddLine(construction(), {0, 0, 0}, {1, 0, 0});
    auto* laterText = dynamic_cast<TText_*>(entities->NewItem(5));
    ASSERT_TRUE(firstText && laterText);
    fang().SelectedConstr.NewItem(construction()->ID());
    // The refusal comes first, while nothing is moving; the same call then succeeds once the flag
    // is set, so the flag alone decides.
    construction()->SetCanMove(false);
    doc.StartMoving(&fang());
    EXPECT_EQ(doc.MoveStatus(), msNone) << "a construction that may not move stays";
    construction()->SetCanMove(true);
    doc.StartMoving(&fang());
    EXPECT_EQ(doc.MoveStatus(), msMoving);
    EXPECT_TRUE(firstText->Visibility());
    EXPECT_FALSE(laterText->Visibility());
}

// --- mouse interaction

TEST_F(MouseToolsTest, CurrentStateRaisesItsEventOnlyForRealAndNonStickyChanges) {
    TMouseInteraction& mi = doc.Zoom->MouseInteraction();
    std::vector<std::pair<TCursorState, TCursorState>> events;
    mi.OnCurrentStateChanged = [&](TCursorState from, TCursorState to) { events.emplace_back(from, to); };
    // csNone to csNone is no change and stays silent.
    mi.SetCurrentState(csNone);
    EXPECT_TRUE(events.empty());

    mi.EnablePan(Qt::MiddleButton);
    mi.SetCurrentState(csPan);
    // The pan state carries cursor -22, and going back to csNone restores 0.
    EXPECT_EQ(view().CursorId(), -22);
    mi.SetCurrentState(csNone);
    EXPECT_EQ(view().CursorId(), 0);

    // The argument makes the orbit sticky: entering it still raises an event, but leaving it does
    // not, so three events remain from four changes.
    doc.Zoom->RotateNew_Activate(true);
    EXPECT_EQ(mi.CurrentState(), csRotateXandY);
    mi.SetCurrentState(csNone);
    EXPECT_EQ(events, (std::vector<std::pair<TCursorState, TCursorState>>{
                          {csNone, csPan}, {csPan, csNone}, {csNone, csRotateXandY}}))
        << "leaving the sticky orbit raises nothing";

    doc.Zoom->RotateNew_Deactivate();
    doc.Zoom->PanNew_Activate(true);
    // Drops whatever the activation raised, so that only leaving the sticky pan is looked at.
    events.clear();
    mi.SetCurrentState(csRotateX);
    EXPECT_TRUE(events.empty()) << "leaving the sticky pan raises nothing";
}

TEST_F(MouseToolsTest, EnablingAndDisablingKeepThePendingCursorAndNormaliseTheAxes) {
    TMouseInteraction& mi = doc.Zoom->MouseInteraction();
    // The second axis is passed with length 2 and must be stored as a unit vector; its limits of
    // -20 and 20 stay as given.
    mi.EnableRotateXZ(-10, 10, -20, 20, 2, Qt::RightButton);
    EXPECT_TRUE(mi.UpdateCursors.contains(csRotateLimited));
    EXPECT_EQ(mi.RotationMode, rmLimited);
    EXPECT_EQ(doc.Zoom->RotateNewAxis2, (TPoint3D{0, 0, 1}));
    EXPECT_EQ(doc.Zoom->RotateNewMaxAngle2, 20);
    mi.EnablePanAndRotate();
    // The pending cursor is put in by hand. Disabling must remove only what enabling added, so
    // this one is left over while the button bindings are gone.
    mi.UpdateCursors.include(csRotateXorYPending);
    mi.DisableRotate();
    mi.DisablePan();
    EXPECT_EQ(mi.UpdateCursors, TUpdateCursors{csRotateXorYPending});
    EXPECT_TRUE(mi.BindActions.isEmpty());

    mi.EnableRotate(rmXandY, Qt::RightButton);
    press({30, 30}, {}, Qt::RightButton);
    EXPECT_EQ(doc.Zoom->ZoomStatus(), zsRotateNew);
    EXPECT_TRUE(view().ClientAreaCamera().ShowAxes()) << "axes show while rotating";
    // No button is held although no release came, so a release that got lost cannot leave the
    // orbit running.
    move({31, 31});
    EXPECT_EQ(doc.Zoom->ZoomStatus(), zsNothing) << "a move without buttons ends the non-sticky orbit";
    EXPECT_FALSE(view().ClientAreaCamera().ShowAxes());
}

// --- the snap and pick tool

class PickTest : public MouseToolsTest {
protected:
    // Places the lines for the clicks: a1 at y = 0 and b1 at y = 0.1 are one pixel apart, so a
    // click on the origin hits both, while a2 at y = 5 lies 50 pixels away and is hit alone. a1
    // and a2 share a group; b1 belongs to group B.
    void SetUp() override {
        MouseToolsTest::SetUp();
        fang().SetSearchType(ftObject);
        a1 = construction();
        a2 = newConstruction(group(), "A2");
        AddLine(a1, {-5, 0, 0}, {5, 0, 0});
        AddLine(a2, {-5, 5, 0}, {5, 5, 0});
        groupB = floor()->ChildList()->NewGroup("B");
        b1 = newConstruction(groupB, "B1");
        AddLine(b1, {-5, 0.1, 0}, {5, 0.1, 0});
    }
    TUniversalCADObject *a1 = nullptr, *a2 = nullptr, *groupB = nullptr, *b1 = nullptr;
};

TEST_F(PickTest, ClicksReplaceTheSelectionAndCtrlClicksToggle) {
    REQUIRE_GL();
    press(pixel({0, 5, 0}));
    EXPECT_EQ(Ids(fang().SelectedConstr), std::vector<std::int32_t>{a2->ID()});
    press(pixel({0, 0, 0}), Qt::ControlModifier);
    // The new hits stand before a2 although a2 was picked first; the comparison depends on this
    // order.
    EXPECT_EQ(Ids(fang().SelectedConstr), (std::vector<std::int32_t>{a1->ID(), b1->ID(), a2->ID()}));
    press(pixel({0, 5, 0}), Qt::ControlModifier);
    EXPECT_EQ(Ids(fang().SelectedConstr), (std::vector<std::int32_t>{a1->ID(), b1->ID()}))
        << "the selected construction is removed";
    press(pixel({0, 5, 0}));
    EXPECT_EQ(Ids(fang().SelectedConstr), std::vector<std::int32_t>{a2->ID()});
    const int before = selectedEvents;
    // y = -30 is 300 pixels below the middle, far from every line; the empty click clears the
    // selection and still raises one event.
    press(pixel({0, -30, 0}));
    EXPECT_TRUE(Ids(fang().SelectedConstr).empty());
    EXPECT_EQ(selectedEvents, before + 1);
}

TEST_F(PickTest, PriorityGroupKeepsOnlyItsConstruction) {
    REQUIRE_GL();
    // The origin hits a1 and b1, but only a1 belongs to the preferred group.
    fang().SelectionPrioryList.NewItem(group()->ID());
    press(pixel({0, 0, 0}));
    EXPECT_EQ(Ids(fang().SelectedConstr), std::vector<std::int32_t>{a1->ID()});
    // Cleared first because NewItem adds to the list, and the first group would stay preferred.
    fang().SelectionPrioryList.Clear();
    fang().SelectionPrioryList.NewItem(groupB->ID());
    const Matrix ocs = view().GetCurrentOCS();
    const coord_convert map = [this](const TPoint3D& p, const Matrix* m) { return doc.CAD_to_Screen(p, m); };
    const int before = selectedEvents;
    // A return of null does not mean that nothing was selected: a2 lies outside group B, yet it
    // replaces a1 in the selection and the event is raised.
    EXPECT_EQ(fang().SearchForConstr_FromCAD(true, map, ocs, pixel({0, 5, 0})), nullptr)
        << "no construction of the group was hit";
    EXPECT_EQ(Ids(fang().SelectedConstr), std::vector<std::int32_t>{a2->ID()});
    EXPECT_EQ(selectedEvents, before + 1);
}

TEST_F(PickTest, PickByIdSelectsEverythingOrMakesTheObjectCurrentAndBeepsOnFailure) {
    // Group B already had a construction before b1 was added, so index 0 is not b1.
    TUniversalCADObject* standardB = groupB->ChildList()->Get(0);
    // ID 0 stands for the whole drawing and selects all four constructions, including the one
    // without a line.
    EXPECT_TRUE(fang().SearchForConstr_FromID(0, true, true, false));
    EXPECT_EQ(Ids(fang().SelectedConstr),
              (std::vector<std::int32_t>{a1->ID(), a2->ID(), standardB->ID(), b1->ID()}));

    EXPECT_TRUE(fang().SearchForConstr_FromID(groupB->ID(), true, true, false));
    // The list holds the group's own ID, not those of its constructions; the group's first
    // construction becomes current.
    EXPECT_EQ(Ids(fang().SelectedConstr), std::vector<std::int32_t>{groupB->ID()});
    EXPECT_EQ(doc.CurrentGroup(), groupB);
    EXPECT_EQ(doc.CurrentConstruction(), standardB);
    EXPECT_EQ(doc.CurrentFloor(), floor());

    TUniversalCADObject* bare = doc.Floors->NewItem(doc.FindNextFreeID(), TypID_Floor, "Bare");
    // A known object that cannot be made current fails with a beep, while an unknown ID fails
    // silently, so the counter stays at 1.
    EXPECT_FALSE(fang().SearchForConstr_FromID(bare->ID(), true, true, false));
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(fang().SearchForConstr_FromID(123456, true, true, false)) << "an unknown ID selects nothing";
    EXPECT_EQ(beeps, 1);
}

TEST_F(PickTest, PickWindowSelectsInsideAndAWindowWithoutWidthEndsEmpty) {
    REQUIRE_GL();
    fang().FangFenster_Start();
    // The window takes two presses and no drag: the first sets a corner, the second closes it. It
    // spans y from 3 to 6, so a2 at 5 lies inside and a1 at 0 outside.
    press(pixel({-6, 6, 0}));
    move(pixel({6, 3, 0}));
    EXPECT_TRUE(fang().ZoomRect().Dragging());
    press(pixel({6, 3, 0}));
    EXPECT_EQ(Ids(fang().SelectedConstr), std::vector<std::int32_t>{a2->ID()});
    EXPECT_EQ(fang().Fangstatus(), fsNothing);

    const int before = selectedEvents;
    fang().FangFenster_Start();
    // Both corners have x = 100. Such a window ends without an event, and the earlier selection of
    // a2 survives.
    press({100, 100});
    press({100, 180});
    EXPECT_EQ(fang().Fangstatus(), fsNothing);
    EXPECT_EQ(selectedEvents, before);
    EXPECT_EQ(Ids(fang().SelectedConstr), std::vector<std::int32_t>{a2->ID()});
}

TEST_F(PickTest, SearchTypeEntitiesEmptiesTheSelectionOnlyWhenItChanges) {
    fang().SelectedConstr.NewItem(a1->ID());
    // SetUp chose ftObject, so this is a real change and empties the selection; the same call
    // further down changes nothing and keeps the entry.
    fang().SetSearchType(ftEntities);
    EXPECT_EQ(fang().SelectedConstr.Count(), 0);
    fang().SelectedConstr.NewItem(a1->ID());
    fang().SetSearchType(ftEntities);
    EXPECT_EQ(fang().SelectedConstr.Count(), 1);
}

TEST_F(PickTest, IsConstructionAtPointReplacesTheListAndLeavesTheSelection) {
    REQUIRE_GL();
    TIntegerList found;
    // A leftover entry shows that the result replaces the list instead of being added to it.
    found.NewItem(999);
    EXPECT_TRUE(fang().IsConstructionAtPoint(pixel({0, 5, 0}).X, pixel({0, 5, 0}).Y, &found));
    EXPECT_EQ(Ids(found), std::vector<std::int32_t>{a2->ID()});
    // The list is optional; with null only the yes or no answer is given.
    EXPECT_FALSE(fang().IsConstructionAtPoint(pixel({0, -30, 0}).X, pixel({0, -30, 0}).Y, nullptr));
    EXPECT_EQ(fang().SelectedConstr.Count(), 0);
}

// A LINE that counts its rebuilds.
class CountingLine : public TLine_ {
public:
    explicit CountingLine(TCAD_EntityList* list)
        : TLine_(1, 1.0, true, ZAxis3D, 0, {0, 0, 0}, {1, 0, 0}, 256, 0, 0, list, 2, QString()) {}
    void StructureChanged() override {
        ++rebuilds;
        TLine_::StructureChanged();
    }
    int rebuilds = 0;
};

TEST_F(PickTest, SelectingAndUnselectingRebuildTheObjectAndEverythingBelowIt) {
    a2->PrepareEntityList();
    auto owned = std::make_unique<CountingLine>(a2->Entities());
    CountingLine* line = owned.get();
    a2->Entities()->AddEntity(std::move(owned));
    // Adding the line may already have rebuilt it, so counting starts here.
    line->rebuilds = 0;
    // The line sits in a2, two levels below the ID: the rebuild has to pass from the group through
    // its construction to the entities.
    fang().HighlightedConstr.NewItem(group()->ID());
    EXPECT_GE(line->rebuilds, 1) << "a new group ID rebuilds its constructions";
    const int afterAdd = line->rebuilds;
    fang().SelectedConstr.NewItem(a1->ID());
    EXPECT_EQ(line->rebuilds, afterAdd) << "another construction is left alone";
    // Removal must rebuild as well, or the line would go on looking highlighted; how many rebuilds
    // happen is left open.
    fang().HighlightedConstr.Clear();
    EXPECT_GT(line->rebuilds, afterAdd) << "removing the ID rebuilds again";
}

TEST(FangStackTest, PopGivesTheLastPushAndLeavesTheArgumentsWhenEmpty) {
    TFangStack stack;
    stack.Push(true, false, ftObject, 50);
    stack.Push(false, true, ftEntities, 70);
    bool show = false, zoom = false;
    TCADSearch_Type type = ftNone;
    std::uint16_t focal = 0;
    stack.Pop(show, zoom, type, focal);
    EXPECT_EQ(std::tie(show, zoom, type, focal), std::make_tuple(false, true, ftEntities, std::uint16_t(70)));
    stack.Pop(show, zoom, type, focal);
    // The stack is already empty here, so the values of the first push must remain in the
    // arguments.
    stack.Pop(show, zoom, type, focal);
    EXPECT_EQ(std::tie(show, zoom, type, focal), std::make_tuple(true, false, ftObject, std::uint16_t(50)));
    EXPECT_EQ(stack.Count(), 0);
}

TEST_F(MouseToolsTest, RestoringTheSnapOptionsWritesTheSearchTypeThroughItsWriter) {
    fang().SetSearchType(ftEntities);
    doc.SaveFangOptions();
    fang().SetSearchType(ftObject);
    // Selected after the switch to ftObject, so restoring ftEntities is a real change and
    // SetSearchType's rule empties the list; writing the field directly would leave the entry in
    // place.
    fang().SelectedConstr.NewItem(construction()->ID());
    doc.RestoreFangOptions();
    EXPECT_EQ(fang().SearchType(), ftEntities);
    EXPECT_EQ(fang().SelectedConstr.Count(), 0);
    doc.RestoreFangOptions(); // empty: nothing changes
    EXPECT_EQ(fang().SearchType(), ftEntities);
}

// --- the snap search

class SnapTest : public MouseToolsTest {
protected:
    // Provides one line along x from 0 to 10 and records each reported point with its state, so
    // that tests can tell hovering from selecting.
    void SetUp() override {
        MouseToolsTest::SetUp();
        near = AddLine(construction(), {0, 0, 0}, {10, 0, 0});
        fang().OnFangPoint = [this](const TPoint3D& p, TOnFangState state) { points.emplace_back(p, state); };
    }
    TLine_* near = nullptr;
    std::vector<std::pair<TPoint3D, TOnFangState>> points;
};

TEST_F(SnapTest, RestingNearALineEndHoldsItAndFarCandidatesNeverWin) {
    REQUIRE_GL();
    // An end 100 000 pixels away must not wrap round into a near candidate.
    AddLine(newConstruction(group(), "Far"), {10000, 0.5, 0}, {20000, 0.5, 0});
    doc.Globals->OSMode = 1;
    fang().DrawStart();
    // At ten pixels per unit this is 3 pixels right of the line's end and 2 above it: close, but
    // not on it.
    const TPoint mouse = pixel({10.3, 0.2, 0});
    move(mouse);
    // The move only starts the 200 ms rest timer; the test runs the search itself instead of
    // waiting.
    EXPECT_TRUE(fang().FangTimer().isActive());
    EXPECT_EQ(fang().FangTimer().interval(), 200);
    // The move has already reported the raw mouse point, so the list is emptied to leave only the
    // search's report.
    points.clear();
    fang().SnapSearch();
    ASSERT_TRUE(fang().PunktGefangen());
    EXPECT_EQ(fang().FangPunkt(), (TPoint3D{10, 0, 0}));
    EXPECT_EQ(fang().FangTag(), 1);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].second, ofsMove);

    press(mouse);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].second, ofsselect);
    // The press delivers the held end, not the mouse position of (10.3, 0.2).
    EXPECT_EQ(fang().LastPoint, (TPoint3D{10, 0, 0}));

    std::vector<std::tuple<std::uint32_t, std::intptr_t, std::intptr_t>> sent;
    doc.Mainhandle = [&](std::uint32_t m, std::intptr_t w, std::intptr_t l) { sent.emplace_back(m, w, l); };
    // Cancelling tells the main window with one message whose parameters are both zero, and also
    // lets go of the held point.
    fang().FangCancel();
    EXPECT_EQ(sent, (std::vector<std::tuple<std::uint32_t, std::intptr_t, std::intptr_t>>{
                        {CADEngineMessages().PX_ABORTFANG, 0, 0}}));
    EXPECT_FALSE(fang().PunktGefangen());
}

TEST_F(SnapTest, AFarEndAloneIsNoSnapAndOSModeZeroNeverRestartsTheTimer) {
    REQUIRE_GL();
    doc.Globals->OSMode = 1;
    fang().DrawStart();
    move(pixel({10000, 0, 0}));
    fang().SnapSearch();
    EXPECT_FALSE(fang().PunktGefangen()) << "the end lies beyond the largest squared distance";

    doc.Globals->OSMode = 0;
    // The earlier move started the timer; without this stop the check below could not tell whether
    // the new move restarted it.
    fang().FangTimer().stop();
    move(pixel({10.3, 0.2, 0}));
    EXPECT_FALSE(fang().FangTimer().isActive());
    // Even a direct search finds nothing with OSMode 0, although the mouse is a few pixels from
    // the line's end.
    fang().SnapSearch();
    EXPECT_FALSE(fang().PunktGefangen());
    fang().DrawStop();
    EXPECT_EQ(fang().Fangstatus(), fsNothing);
}

// --- the shown view

class ShownToolsTest : public SnapTest {
protected:
    void SetUp() override {
        // Must exist before the base SetUp, which asks parent() for it; a null there would give an
        // off-screen view instead.
        host = std::make_unique<QWidget>();
        host->resize(400, 300);
        SnapTest::SetUp();
        host->show();
        SetGLViewerCursorResolver(kit::cursorForId);
    }
    void TearDown() override {
        // The resolver is shared by all viewers and outlives the test, so it is taken out again
        // here.
        SetGLViewerCursorResolver({});
        SnapTest::TearDown();
    }
    QWidget* parent() override { return host.get(); }
    TGLSceneViewer* viewer() { return view().ClientAreaGL(); }
    ShownViewer shown() { return {viewer(), "w78"}; }
    void send(QEvent::Type type, const TPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        shown().send(type, at, button, buttons);
    }
    QImage frame(const char* name) { return shown().frame(name); }
    static int bluishIn(const QImage& image, QRect r) { return ShownViewer::bluishIn(image, r); }
    std::unique_ptr<QWidget> host;
};

TEST_F(ShownToolsTest, PanStateShowsTheKitCursorOnTheViewer) {
    ASSERT_NE(viewer(), nullptr);
    doc.Zoom->MouseInteraction().EnablePan(Qt::MiddleButton);
    doc.Zoom->MouseInteraction().SetCurrentState(csPan);
    EXPECT_EQ(viewer()->CursorId(), -22);
    // The viewer keeps the numeric ID, and the installed resolver turns it into the Qt cursor;
    // both have to match.
    EXPECT_EQ(viewer()->cursor().shape(), kit::cursorForId(-22).shape());
}

TEST_F(ShownToolsTest, RubberBandAndSnapMarkerAppearOnlyDuringTheirGestures) {
    ASSERT_NE(viewer(), nullptr);
    REQUIRE_GL();
    fang().FangFenster_Start();
    send(QEvent::MouseButtonPress, {40, 40}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {40, 40}, Qt::LeftButton, {});
    // No button is held: between the two presses the band follows the hovering mouse.
    send(QEvent::MouseMove, {140, 120}, Qt::NoButton, {});
    const QImage band = frame("pick-window");
    // The band starts at x = 40, so columns 38 to 42 hold its left edge; rows 60 to 89 stay clear
    // of the corners at 40 and 120.
    EXPECT_GT(bluishIn(band, QRect(38, 60, 5, 30)), 10) << "the band's left edge";
    send(QEvent::MouseButtonPress, {140, 120}, Qt::LeftButton, Qt::LeftButton);
    // The second press closes the window, and the same area must then be free of blue.
    EXPECT_EQ(bluishIn(frame("pick-window-ended"), QRect(38, 60, 5, 30)), 0);

    doc.Globals->OSMode = 1;
    fang().DrawStart();
    const TPoint end = pixel({10, 0, 0});
    send(QEvent::MouseMove, {end.X + 2, end.Y + 1}, Qt::NoButton, {});
    fang().SnapSearch();
    ASSERT_TRUE(fang().PunktGefangen());
    // Thirteen pixels square and centred on the line's end, not on the mouse, which rests 2 pixels
    // right of it and 1 below.
    const QRect marker(end.X - 6, end.Y - 6, 13, 13);
    EXPECT_GT(bluishIn(frame("snap-marker"), marker), 10);
    fang().DrawStop();
    EXPECT_EQ(bluishIn(frame("snap-marker-gone"), marker), 0);
}

TEST_F(ShownToolsTest, TwoCrossingLinesUnderTheRestingMouseShowTheCrossMarkerAtTheirCrossing) {
    ASSERT_NE(viewer(), nullptr);
    REQUIRE_GL();
    // Crosses the fixture's horizontal line at (5, 0), away from the ends of both.
    AddLine(construction(), {5, -5, 0}, {5, 5, 0});
    // OSMode 32 turns on crossings, and the caught point reports the same number as its tag.
    doc.Globals->OSMode = 32;
    fang().DrawStart();
    const TPoint crossing = pixel({5, 0, 0});
    send(QEvent::MouseMove, {crossing.X + 2, crossing.Y + 1}, Qt::NoButton, {});
    fang().SnapSearch();
    ASSERT_TRUE(fang().PunktGefangen());
    EXPECT_TRUE(SamePoint(fang().FangPunkt(), {5, 0, 0}, 1e-9));
    EXPECT_EQ(fang().FangTag(), 32);
    const QImage shot = frame("snap-cross-marker");
    // The diagonals of the cross, and nothing where the square marker's sides would be.
    EXPECT_GT(bluishIn(shot, QRect(crossing.X + 2, crossing.Y - 5, 4, 4)), 0);
    EXPECT_GT(bluishIn(shot, QRect(crossing.X - 5, crossing.Y + 2, 4, 4)), 0);
    // The horizontal line itself runs through this area and the vertical one through the next, so
    // the count also relies on the lines not being bluish.
    EXPECT_EQ(bluishIn(shot, QRect(crossing.X + 4, crossing.Y - 1, 3, 3)), 0);
    EXPECT_EQ(bluishIn(shot, QRect(crossing.X - 1, crossing.Y - 6, 3, 3)), 0);
    fang().DrawStop();
}

} // namespace
