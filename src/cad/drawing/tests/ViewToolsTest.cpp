// The selection window with its chosen list and the zoom, pan and orbit tool, driven through the
// document's handlers on an off-screen view of 800 x 600 pixels (ten pixels per drawing unit, the origin
// in the middle), and one shown view driven with Qt mouse events.
#include "MouseToolsSupport.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADPaperSpace.h"
#include "cad/drawing/MouseInteraction.h"
#include "cad/scene/GLSceneBuffer.h"
#include "ui/kit/Cursors.h"

#include <QImage>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Tools and camera are fetched from the document and the view on each call and not stored, so a
// test reads their present state. Gestures are built from the press, release and move of the base
// fixture.
class ViewToolsTest : public MouseToolsTest {
protected:
    // At ten pixels per unit the view spans 80 x 60 units, x from -40 to 40 and y from -30 to 30.
    // The pixel numbers in the tests rest on this size.
    QSize offscreenSize() const override { return {800, 600}; }
    TCAD_Choose& choose() { return *doc.Choose; }
    TCAD_Zoom& zoom() { return *doc.Zoom; }
    TCAD_ChooseList& chosen() { return doc.Choose->ChooseSelection(); }
    TCADCamera& camera() { return view().ClientAreaCamera(); }
    // Copies the entries in list order with repetitions, so a comparison also checks the order and
    // how often an entity was added.
    std::vector<TCAD_Entity*> chosenEntities() {
        std::vector<TCAD_Entity*> result;
        for (int i = 0; i < chosen().Count(); ++i)
            result.push_back(chosen().GetItem(i));
        return result;
    }
    // Press and release fall on the same pixel, which the tools take as one corner and not as a
    // drag.
    void click(const TPoint& at) {
        press(at);
        release(at);
    }
    // A window through the document's handlers: first corner, a move, second corner.
    void window(const TPoint& from, const TPoint& to) {
        click(from);
        move(to);
        click(to);
    }
    // For the off-screen size this is (400, 300).
    TPoint centre() { return {view().ClientArea().Width() / 2, view().ClientArea().Height() / 2}; }
};

// --- the chosen list

TEST_F(ViewToolsTest, ChosenListKeepsMarksInStepWithItsEntries) {
    TLine_* a = AddLine(construction(), {0, 0, 0}, {1, 0, 0});
    TLine_* b = AddLine(construction(), {0, 1, 0}, {1, 1, 0});
    TCAD_ChooseList list;
    // Add returns the index of the new entry, so the second call for the same entity gives 1 and
    // the list holds it twice.
    EXPECT_EQ(list.Add(a), 0);
    EXPECT_EQ(list.Add(a), 1) << "no duplicate test";
    list.Remove(a);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(a->Choosed()) << "the first entry's removal clears the mark although a second remains";
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetItem(list.Count()), nullptr);
    // Indexes outside the list are ignored when deleting and setting. One entry is left here, so
    // index 5 does not exist and b must not be marked either.
    list.Delete(list.Count());
    list.Delete(-1);
    list.SetItem(5, b);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(b->Choosed());

    // Replaces the remaining entry for a, and marks the entity that comes in.
    list.SetItem(0, b);
    EXPECT_EQ(list.GetItem(0), b);
    EXPECT_TRUE(b->Choosed());
    list.Add(a);
    // The shift is added to each entry once: b goes from y 1 to 3, a from y 0 to 2.
    list.Move_AllEntities({0, 2, 0});
    EXPECT_EQ(b->P1(), (TPoint3D{0, 3, 0}));
    EXPECT_EQ(a->P1(), (TPoint3D{0, 2, 0}));
    list.Remove(nullptr); // absent: nothing
    EXPECT_EQ(list.Count(), 2);
    list.Clear();
    EXPECT_FALSE(a->Choosed());
    EXPECT_FALSE(b->Choosed());
    list.Add(a);
    {
        // The inner list lives only up to the closing brace, so the check after it sees the effect
        // of its destructor.
        TCAD_ChooseList gone;
        gone.Add(b);
    }
    EXPECT_FALSE(b->Choosed()) << "a freed list unmarks its entities";
}

// --- the selection window

class ChooseWindowTest : public ViewToolsTest {
protected:
    // Against a window from -5 to 5, the first line lies wholly inside, the second leaves through
    // the upper edge on its way from y 4 to y 12, and the third is far off at x 20. The last one
    // is inside too but belongs to a second construction, which separates searches over the whole
    // drawing from those limited to selected constructions.
    void SetUp() override {
        ViewToolsTest::SetUp();
        inside = AddLine(construction(), {-2, 0, 0}, {2, 0, 0});
        crossing = AddLine(construction(), {-2, 4, 0}, {2, 12, 0});
        outside = AddLine(construction(), {20, 20, 0}, {25, 20, 0});
        other = newConstruction(group(), "Other");
        inOther = AddLine(other, {-1, -1, 0}, {1, -1, 0});
    }
    TLine_ *inside = nullptr, *crossing = nullptr, *outside = nullptr, *inOther = nullptr;
    TUniversalCADObject* other = nullptr;
    // The window (-5, -5) .. (5, 5), spanned from its left or its right side.
    void span(bool leftward) {
        // Pixel y runs downwards, so the CAD corner (-5, 5) is the upper left one at about (350,
        // 250) and (5, -5) the lower right one at (450, 350).
        const TPoint left = pixel({-5, 5, 0}), right = pixel({5, -5, 0});
        choose().ChooseFenster_Start();
        if (leftward)
            window(right, left);
        else
            window(left, right);
    }
};

TEST_F(ChooseWindowTest, DirectionDecidesInsideOrTouching) {
    REQUIRE_GL();
    struct Case {
        const char* name;
        bool leftward;
        std::vector<TCAD_Entity*> expected;
    };
    const Case cases[] = {
        {"left to right: inside only", false, {inside, inOther}},
        {"right to left: touching", true, {inside, crossing, inOther}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A leftover entry that the window has to throw out. Its mark must go with it, which is
        // checked after the span.
        chosen().Add(outside);
        span(c.leftward);
        // The order counts as well: entities of the first construction come before the one in
        // Other.
        EXPECT_EQ(chosenEntities(), c.expected) << "the list starts empty without selected constructions";
        for (TCAD_Entity* entity : c.expected)
            EXPECT_TRUE(entity->Choosed());
        EXPECT_FALSE(outside->Choosed());
        EXPECT_EQ(choose().ChooseStatus(), csNothing);
        EXPECT_EQ(fang().SelectedConstr.Count(), 0) << "the snap tool never saw the clicks";
    }
}

TEST_F(ChooseWindowTest, SecondCornerSharingAnAxisChoosesNothingAndEnds) {
    const TPoint first{100, 100};
    // The first pair shares x 100 and the second y 100, so the window has no width or no height.
    for (const TPoint second : {TPoint{100, 300}, TPoint{300, 100}}) {
        // Shows the difference between a window that finds nothing after emptying the list and one
        // that leaves the list alone.
        chosen().Add(outside);
        choose().ChooseFenster_Start();
        click(first);
        EXPECT_EQ(choose().ChooseStatus(), csWindow_TO);
        // The band starts to follow the mouse with this move.
        move({250, 250});
        EXPECT_TRUE(choose().ZoomRect().Dragging());
        click(second);
        EXPECT_EQ(choose().ChooseStatus(), csNothing);
        EXPECT_FALSE(choose().ZoomRect().Dragging());
        EXPECT_EQ(chosenEntities(), std::vector<TCAD_Entity*>{outside}) << "nothing chosen, nothing emptied";
        // The list accepts duplicates, so without this the next round would hold the entity twice.
        chosen().Clear();
    }
    choose().ChooseFenster_Start();
    click(first);
    // Cancelled between the corners, the tool must not take the next click as a second corner or
    // as a new first one.
    choose().ChooseCancel();
    EXPECT_EQ(choose().ChooseStatus(), csNothing);
    click({300, 300});
    EXPECT_EQ(choose().ChooseStatus(), csNothing) << "an idle tool takes no click";
}

TEST_F(ChooseWindowTest, WithSelectedConstructionsWindowsSearchOnlyThemAndAdd) {
    REQUIRE_GL();
    // A selected construction changes two things: only its entities are searched, and the list is
    // added to instead of being emptied.
    fang().SelectedConstr.NewItem(construction()->ID());
    chosen().Add(outside);
    span(false);
    EXPECT_EQ(chosenEntities(), (std::vector<TCAD_Entity*>{outside, inside}))
        << "added, other construction not";
    // Read from the left, the entries are the leftover, the line from the first span, inside and
    // crossing from the touch pass, and inside once more from the inside pass. The line in Other
    // is missing throughout, as its construction is not selected.
    span(true);
    EXPECT_EQ(chosenEntities(), (std::vector<TCAD_Entity*>{outside, inside, inside, crossing, inside}))
        << "the touch pass, then the inside pass";
}

TEST_F(ChooseWindowTest, EntitiesChosenByAWindowLeaveWithNewAndWithTheirFreeing) {
    REQUIRE_GL();
    span(true);
    ASSERT_EQ(chosen().Count(), 3);
    // Removing the entity from its construction also takes it off the chosen list, without a call
    // to that list, which would otherwise keep a stale pointer. The remaining entries keep their
    // order.
    other->Entities()->RemoveEntity(inOther, true);
    EXPECT_EQ(chosenEntities(), (std::vector<TCAD_Entity*>{inside, crossing}));
    doc.New(true);
    EXPECT_EQ(chosen().Count(), 0);
}

// --- the zoom window

TEST_F(ViewToolsTest, ZoomWindowFitsItsLongerSideAndCentresIt) {
    REQUIRE_GL();
    struct Case {
        const char* name;
        TPoint3D from, to;
        double factor;
    };
    // The factor is the smaller of 800 / width and 600 / height, so the whole window stays in
    // view. The first case gives 4 and 6, hence 4; the second 8 and 3, hence 3. In the third both
    // x values round to 300, no width is left, and the scale stays while the view is still
    // centred. The second case also runs its corners from lower right to upper left, so the order
    // of the corners must not matter.
    const Case cases[] = {
        {"200 x 100: width fit", {100, 100, 0}, {300, 200, 0}, 4},
        {"100 x 200: height fit", {500, 400, 0}, {400, 200, 0}, 3},
        {"one pixel column after rounding", {300.2, 100, 0}, {299.6, 200, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same framing, since the one before has moved and scaled the
        // camera.
        view().Reset_Matrix();
        camera().SetPosition(0, 0, 1000);
        camera().SetSceneScale(1.25f);
        view().Render();
        const double before = camera().SceneScale();
        // The middle is turned into drawing coordinates before the zoom, because afterwards the
        // same pixel stands for another place. In the third case 299.9 rounds to 300.
        const TPoint3D middle = view().Screen_to_CAD3D(TPoint{int(std::nearbyint((c.from.x + c.to.x) / 2)),
                                                              int(std::nearbyint((c.from.y + c.to.y) / 2))},
                                                       nullptr);
        zoom().ZoomFenster_Start();
        zoom().ZoomFenster_Point(c.from);
        zoom().ZoomFenster_Point(c.to);
        EXPECT_NEAR(camera().SceneScale() / before, c.factor, 1e-6);
        EXPECT_EQ(zoom().ZoomStatus(), zsNothing);
        const TPoint at = pixel({middle.x, middle.y, 0});
        EXPECT_NEAR(at.X, centre().X, 1);
        EXPECT_NEAR(at.Y, centre().Y, 1);
    }
}

TEST_F(ViewToolsTest, PerspectiveZoomWindowMovesItsCentreToTheMiddle) {
    REQUIRE_GL();
    camera().SetCameraStyle(csPerspective);
    view().Zoom_Alles(doc.CurrentSpace());
    view().Render();
    // Off the centre on purpose, so that the zoom has to move the view as well as enlarge it.
    const TPoint3D target{-10, 5, 0};
    const TPoint p = pixel(target);
    const double before = camera().SceneScale();
    zoom().ZoomFenster_Start();
    // The window is 200 x 100 pixels around the target, which again gives 800 / 200 = 4.
    zoom().ZoomFenster_Point({double(p.X - 100), double(p.Y - 50), 0});
    zoom().ZoomFenster_Point({double(p.X + 100), double(p.Y + 50), 0});
    EXPECT_NEAR(camera().SceneScale() / before, 4, 1e-6);
    const TPoint after = pixel(target);
    EXPECT_NEAR(after.X, centre().X, 3);
    EXPECT_NEAR(after.Y, centre().Y, 3);
}

// A step closer stops where the farthest entity reaches the border of the view; entities of a hidden
// construction take no part.
TEST_F(ViewToolsTest, PerspectiveZoomStepKeepsTheEntitiesInsideTheView) {
    REQUIRE_GL();
    camera().SetCameraStyle(csPerspective);
    AddLine(construction(), {-30, -5, 0}, {30, 5, 0});
    TUniversalCADObject* hidden = newConstruction(group(), "Hidden");
    AddLine(hidden, {-500, 0, 0}, {500, 0, 0});
    hidden->SetVisible(false);
    view().Zoom_Alles(doc.CurrentSpace());
    view().Render();
    const TPointList corners = doc.EntityExtentCorners();
    ASSERT_EQ(corners.size(), 8u) << "the visible line's box only";
    // The largest distance of a box corner from the middle, as a share of half the view: 1 is the
    // border. A corner 200 pixels to the right of the middle counts as 200 / 400 = 0.5.
    const auto reach = [&] {
        double farthest = 0;
        for (const TPoint3D& p : corners) {
            const TPoint at = pixel(p);
            farthest = std::max({farthest, std::fabs(at.X - centre().X) / double(centre().X),
                                 std::fabs(at.Y - centre().Y) / double(centre().Y)});
        }
        return farthest;
    };
    const double before = reach();
    // Keeps the division below away from zero.
    ASSERT_GT(before, 0.1);
    // The factor that brings the farthest corner to the border: a reach of 0.5 leaves room for 2.
    const double room = 1 / before;
    EXPECT_EQ(view().ZoomFactorKeeping(room / 2, corners), room / 2) << "a small step is taken whole";
    EXPECT_EQ(view().ZoomFactorKeeping(room * 2, {}), room * 2) << "nothing to keep";
    // Asked for twice the room, the view cuts the step down to about the room itself. Pixels are
    // whole numbers, so the results are compared within one percent.
    const double step = view().ZoomFactorKeeping(room * 2, corners);
    EXPECT_NEAR(step, room, room * 0.01);
    view().Zoom(step);
    EXPECT_NEAR(reach(), 1, 0.01);
}

TEST_F(ViewToolsTest, ZoomWindowByDragOrClicksSearchesNothingWhileItRuns) {
    REQUIRE_GL();
    fang().SetSearchType(ftObject);
    // Starting the window puts the search type and this value aside. It is changed to 20 while the
    // window runs, so finding 70 at the end proves that it was put back.
    zoom().SetBrennweite(70);
    const double before = camera().SceneScale();
    view().ZoomFensterSBtn.Click();
    EXPECT_EQ(zoom().ZoomStatus(), zsWindow_FROM);
    EXPECT_TRUE(view().ZoomFensterSBtn.Down());
    EXPECT_EQ(fang().SearchType(), ftNone);
    zoom().SetBrennweite(20);

    press({100, 100});
    release({100, 100});
    EXPECT_EQ(zoom().ZoomStatus(), zsWindow_TO) << "a release at the first corner keeps the window";
    // The move is sent with the left button held, as in a real drag.
    view().Mouse_Move(&view(), {{}, Qt::LeftButton}, 300, 200);
    EXPECT_TRUE(zoom().ZoomRect().Dragging());
    EXPECT_EQ(zoom().ZoomRect().ZoomEndPoint(), (TPoint{300, 200}));
    release({300, 200});
    EXPECT_EQ(zoom().ZoomStatus(), zsNothing) << "a release away from the first corner spans the window";
    EXPECT_NEAR(camera().SceneScale() / before, 4, 1e-6);
    EXPECT_FALSE(view().ZoomFensterSBtn.Down());
    EXPECT_FALSE(zoom().ZoomRect().Dragging());
    EXPECT_EQ(fang().SearchType(), ftObject) << "the snap options are back";
    EXPECT_EQ(zoom().Brennweite(), 70);

    zoom().ZoomFenster_Start();
    press({100, 100});
    // Same x as the first corner, so the window has no width and ends without a zoom. The scale
    // stays at 4 times the start.
    release({100, 300});
    EXPECT_EQ(zoom().ZoomStatus(), zsNothing) << "a release sharing an x ends the window";
    EXPECT_NEAR(camera().SceneScale() / before, 4, 1e-6) << "without zooming";

    // The two x values come first, then the two y values. The area is again 200 x 100 pixels, a
    // further factor of 4, which makes 16 against the start.
    zoom().Zoom_Bereich(100, 300, 100, 200);
    EXPECT_NEAR(camera().SceneScale() / before, 16, 1e-5) << "the area zoom takes its pixel corners";
    EXPECT_EQ(fang().SearchType(), ftObject);
}

TEST_F(ViewToolsTest, CancellingAZoomWindowRestartsAWaitingSelectionWindow) {
    fang().SetSearchType(ftObject);
    zoom().ZoomFenster_Start();
    click({100, 100});
    ASSERT_EQ(zoom().ZoomStatus(), zsWindow_TO);
    zoom().Zoom_Cancel();
    EXPECT_EQ(zoom().ZoomStatus(), zsNothing);
    EXPECT_EQ(fang().SearchType(), ftObject);
    EXPECT_EQ(zoom().MouseInteraction().CurrentState(), csNone);

    // The zoom window is started over a selection window still waiting for its first corner.
    // Stopping the zoom must bring the selection back to that state, or the user's next click
    // would go nowhere.
    choose().ChooseFenster_Start();
    zoom().ZoomFenster_Start();
    zoom().ZoomFenster_Stop();
    EXPECT_EQ(choose().ChooseStatus(), csWindow_FROM);
}

// --- zooming and panning to constructions

class ZoomToConstructionsTest : public ViewToolsTest {
protected:
    void SetUp() override {
        ViewToolsTest::SetUp();
        AddLine(construction(), {10, 20, 0}, {20, 30, 0}); // 10 x 10 around (15, 25)
        // Lies far outside the 80 x 60 units in view and becomes the group's second construction,
        // which the pan test fetches by index 1.
        AddLine(newConstruction(group(), "Far"), {-300, -300, 0}, {-290, -290, 0});
        ids.NewItem(construction()->ID());
    }
    // Scale and camera position together describe what the view shows, so two ways of zooming are
    // equal when both agree.
    struct Framing {
        float scale;
        TVector4f position;
    };
    Framing framing() { return {camera().SceneScale(), camera().Position()}; }
    static void expectSame(const Framing& a, const Framing& b) {
        EXPECT_FLOAT_EQ(a.scale, b.scale);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(a.position[i], b.position[i], 1e-3) << i;
    }
    TIntegerList ids;
};

TEST_F(ZoomToConstructionsTest, ZoomToSelectionEnlargesTheBoxForTheFocalLength) {
    REQUIRE_GL();
    zoom().Zoom_SelectedNew(ids);
    const Framing tool = framing();
    // Half the side of the 10 unit box is 5. ln(100) * 0.154 - 0.1 is about 0.609, so the half
    // side grows to 8.21 and the box to 16.415 units. The same expression must hold in the tool,
    // as the view is given the enlarged box directly and has to end in the same framing.
    const double half = 5 / (std::log(100.0) * 0.154 - 0.1);
    EXPECT_NEAR(2 * half, 16.415, 1e-3);
    view().Zoom_SelectedNew(doc.CurrentSpace(), {15 - half, 25 - half, 0}, {15 + half, 25 + half, 0});
    expectSame(tool, framing());

    // The scale is spoiled first, so the call with a single ID has to find the framing again.
    camera().SetSceneScale(0.5f);
    zoom().Zoom_SelectedNew(construction()->ID());
    expectSame(tool, framing());

    // For 200 the divisor rises to about 0.716 and the box shrinks to about 14 units, which shows
    // the construction larger.
    zoom().SetBrennweite(200);
    zoom().Zoom_SelectedNew(ids);
    EXPECT_GT(camera().SceneScale(), tool.scale) << "a longer focal length enlarges less";
}

TEST_F(ZoomToConstructionsTest, ZoomSelectedWaitsForDetailAndTakesTheExtentsWithoutEntities) {
    REQUIRE_GL();
    const Framing start = framing();
    // While ZoomDetailAvailable is off, this call leaves the camera where it is.
    zoom().Zoom_Selected(ids, true);
    expectSame(start, framing());

    zoom().ZoomDetailAvailable = true;
    zoom().Zoom_Selected(ids, true);
    const Framing selected = framing();
    const double half = 5 / (std::log(100.0) * 0.154 - 0.1);
    view().Zoom_Selected(doc.CurrentSpace(), {15 - half, 25 - half, 0}, {15 + half, 25 + half, 0});
    expectSame(selected, framing());

    // Two ways to have nothing to zoom to: no IDs, and IDs of an empty construction and of one
    // that does not exist. Both must end like centring the picture and zooming to the extents.
    TIntegerList empty;
    TIntegerList noEntities;
    noEntities.NewItem(newConstruction(group(), "Empty")->ID());
    noEntities.NewItem(123456);
    for (const TIntegerList* list : {&empty, &noEntities}) {
        camera().SetSceneScale(0.5f);
        zoom().Zoom_Selected(*list, false);
        const Framing extents = framing();
        // Spoiled again, so that the reference run starts from the same scale as the tool.
        camera().SetSceneScale(0.5f);
        view().CenterPicture();
        view().Zoom_Alles(doc.CurrentSpace());
        expectSame(extents, framing());
    }
}

TEST_F(ZoomToConstructionsTest, PanBringsTheConstructionsToTheMiddleOrZoomsWhenTheyDoNotFit) {
    REQUIRE_GL();
    const float scale = camera().SceneScale();
    // The 10 x 10 box fits into the view, so only the position changes and the scale stays exactly
    // equal.
    zoom().Pan_ToConstructions(ids);
    EXPECT_EQ(camera().SceneScale(), scale);
    const TPoint middle = pixel({15, 25, 0});
    EXPECT_NEAR(middle.X, centre().X, 1);
    EXPECT_NEAR(middle.Y, centre().Y, 1);

    // Together the two constructions reach from -300 to 20 in x, 320 units against the 80 in view,
    // so moving alone cannot show both.
    TIntegerList both;
    both.NewItem(construction()->ID());
    both.NewItem(group()->ChildList()->Get(1)->ID());
    zoom().ZoomDetailAvailable = true;
    zoom().Pan_ToConstructions(both);
    EXPECT_LT(camera().SceneScale(), scale) << "too large for the view: zoomed out to them";
}

TEST_F(ZoomToConstructionsTest, PickingZoomsToTheSelectionWhenDetailIsAvailable) {
    REQUIRE_GL();
    const float scale = camera().SceneScale();
    // The same pick is made twice. With detail switched off it leaves the scale alone, with it
    // switched on it frames the construction as Zoom_Selected does.
    EXPECT_TRUE(fang().SearchForConstr_FromID(construction()->ID(), true, true, true));
    EXPECT_EQ(camera().SceneScale(), scale);
    zoom().ZoomDetailAvailable = true;
    EXPECT_TRUE(fang().SearchForConstr_FromID(construction()->ID(), true, true, true));
    const Framing picked = framing();
    zoom().Zoom_Selected(ids, true);
    expectSame(picked, framing());
}

// --- the view's buttons

TEST_F(ViewToolsTest, ZoomButtonsReachTheZoomTool) {
    REQUIRE_GL();
    AddLine(construction(), {0, 0, 0}, {30, 10, 0});
    const float scale = camera().SceneScale();
    // Each step is a factor of 1.25: one step in and two out leave the start divided by 1.25, and
    // going back one step restores the start.
    view().ZoomGroesserSBtn.Click();
    EXPECT_FLOAT_EQ(camera().SceneScale(), scale * 1.25f);
    view().ZoomKleinerSBtn.Click();
    view().ZoomKleinerSBtn.Click();
    EXPECT_FLOAT_EQ(camera().SceneScale(), scale / 1.25f);
    view().ZoomVorherSBtn.Click();
    EXPECT_FLOAT_EQ(camera().SceneScale(), scale);

    // The tilt takes the up vector away from the y axis, so the origin button has something to
    // undo.
    view().RootGLObject().Pitch(30);
    view().OriginSBtn.Click();
    EXPECT_EQ(view().RootGLObject().Up(), (TVector4f{0, 1, 0, 0})) << "the origin button resets the matrix";
    const float extents = camera().SceneScale();
    // A wrong scale is set before each of the two calls, so reaching the extents again is their
    // doing.
    camera().SetSceneScale(0.1f);
    view().ZoomAllesSBtn.Click();
    EXPECT_FLOAT_EQ(camera().SceneScale(), extents);
    camera().SetSceneScale(0.1f);
    doc.DrawAndReNewOldZoom();
    EXPECT_FLOAT_EQ(camera().SceneScale(), extents);
}

TEST_F(ViewToolsTest, ButtonPanShowsTheHandAndGivesTheCursorBack) {
    REQUIRE_GL();
    fang().SetSearchType(ftObject);
    // A cursor other than the hand and the default, to recognise when it is given back.
    view().SetCursorId(2);
    view().PanSBtn.Click();
    EXPECT_EQ(zoom().ZoomStatus(), zsPan_From);
    EXPECT_EQ(view().CursorId(), -21);
    EXPECT_EQ(fang().SearchType(), ftNone);
    click({400, 300});
    EXPECT_EQ(zoom().ZoomStatus(), zsPan_TO);
    EXPECT_EQ(view().ViewStatus(), vsPan);
    const TVector4f before = camera().Position();
    // A move on the spot first, then 50 pixels to the right. At ten pixels per unit the camera
    // goes 5 units to the left, which carries the drawing to the right with the mouse.
    move({400, 300});
    move({450, 300});
    EXPECT_NEAR(before[0] - camera().Position()[0], 5, 0.01) << "the drawing follows the mouse";
    click({450, 300});
    EXPECT_EQ(zoom().ZoomStatus(), zsNothing);
    EXPECT_EQ(view().ViewStatus(), vsNothing);
    EXPECT_EQ(view().CursorId(), 2);
    EXPECT_FALSE(view().PanSBtn.Down());
    EXPECT_EQ(fang().SearchType(), ftObject);

    // Clicked again while it runs, the button pan is cancelled first: the cursor it found is restored.
    view().PanSBtn.Click();
    view().PanSBtn.Click();
    EXPECT_EQ(zoom().ZoomStatus(), zsPan_From);
    click({400, 300});
    click({400, 300});
    // If the second start had taken the hand as the cursor to give back, -21 would stay here.
    EXPECT_EQ(view().CursorId(), 2);
    EXPECT_EQ(fang().SearchType(), ftObject);
}

TEST_F(ViewToolsTest, RotateButtonComingUpStopsTheOrbitAndCancels) {
    // The saved options hold ftObject while ftNone is in force, so the search type shows whether
    // the saved ones have been put back.
    fang().SetSearchType(ftObject);
    doc.SaveFangOptions();
    fang().SetSearchType(ftNone);
    zoom().ZoomFenster_Start();
    view().RotateSBtn.Click();
    EXPECT_TRUE(view().RotateSBtn.Down());
    EXPECT_EQ(zoom().ZoomStatus(), zsNothing) << "the view cancels the zoom first";
    EXPECT_EQ(fang().SearchType(), ftNone) << "nothing more while the button is down";
    view().RotateSBtn.Click();
    EXPECT_FALSE(view().RotateSBtn.Down());
    EXPECT_EQ(fang().SearchType(), ftObject) << "Rotate_Stop restores the saved options";
}

TEST_F(ViewToolsTest, PicturesCancelARunningZoomGesture) {
    REQUIRE_GL();
    zoom().ZoomFenster_Start();
    click({100, 100});
    ASSERT_EQ(zoom().ZoomStatus(), zsWindow_TO);
    // The picture has a size of its own, and drawing into it ends the half finished window of the
    // view.
    QImage picture(200, 150, QImage::Format_RGB32);
    doc.DrawBitmap2(picture, 1.0, true);
    EXPECT_EQ(zoom().ZoomStatus(), zsNothing);
}

// --- the orbit

class OrbitTest : public ViewToolsTest {
protected:
    TMouseInteraction& mi() { return zoom().MouseInteraction(); }
    // Starts as (0, 1, 0). A turn about x moves length from the y part to the z part, a turn about
    // y leaves it unchanged.
    TAffineVector up() { return Affine(view().RootGLObject().Up()); }
    void drag(const TPoint& to) { move(to, Qt::RightButton); }
};

TEST_F(OrbitTest, LimitedOrbitStopsAtItsLimitsAndTurnsBack) {
    // The first angle may run from 0 to 90 degrees and the second from -90 to 90.
    mi().EnableRotateXY(0, 90, -90, 90, 1.5, Qt::RightButton);
    press({400, 300}, {}, Qt::RightButton);
    ASSERT_EQ(zoom().ZoomStatus(), zsRotateNew);
    EXPECT_EQ(mi().CurrentState(), csRotateLimited);
    drag({400, 100});
    EXPECT_DOUBLE_EQ(zoom().RotateNewCurrentAngle1, 90);
    EXPECT_NEAR(std::abs(up()[2]), 1, 1e-5) << "a quarter turn about x";
    drag({400, 0});
    EXPECT_DOUBLE_EQ(zoom().RotateNewCurrentAngle1, 90) << "further up adds nothing";
    EXPECT_NEAR(std::abs(up()[2]), 1, 1e-5);
    // Coming back 50 pixels takes off 45 degrees, 0.9 for a pixel. It counts from the limit at
    // once, so the 100 pixels pushed beyond it do not have to be undone first.
    drag({400, 50});
    EXPECT_DOUBLE_EQ(zoom().RotateNewCurrentAngle1, 45);
    EXPECT_NEAR(up()[1], std::sqrt(0.5), 1e-5);
    // 100 pixels to the left make 90 degrees of the second angle; the next 100 stop at its limit.
    drag({300, 50});
    EXPECT_DOUBLE_EQ(zoom().RotateNewCurrentAngle2, 90);
    drag({200, 50});
    EXPECT_DOUBLE_EQ(zoom().RotateNewCurrentAngle2, 90);
    release({200, 50}, Qt::RightButton);
    EXPECT_EQ(zoom().ZoomStatus(), zsNothing);
    EXPECT_EQ(mi().CurrentState(), csNone);
    zoom().RotateNew_ResetAngles();
    EXPECT_EQ(zoom().RotateNewCurrentAngle1, 0);
    EXPECT_EQ(zoom().RotateNewCurrentAngle2, 0);

    // Without enabled axes (both zero) the orbit counts its angles and turns nothing, not even at a
    // quarter turn (which would flip or collapse the drawing about no axis).
    zoom().RotateNewAxis1 = zoom().RotateNewAxis2 = {0, 0, 0};
    // Back to the starting vectors, so that the checks below would show any turn.
    view().RootGLObject().ResetRotations();
    press({400, 300}, {}, Qt::RightButton);
    // 100 pixels up count as 90 degrees and 20 to the left as 18.
    drag({380, 200});
    EXPECT_DOUBLE_EQ(zoom().RotateNewCurrentAngle1, 90);
    EXPECT_DOUBLE_EQ(zoom().RotateNewCurrentAngle2, 18);
    EXPECT_EQ(view().RootGLObject().Up(), (TVector4f{0, 1, 0, 0}));
    EXPECT_EQ(view().RootGLObject().Direction(), (TVector4f{0, 0, 1, 0}));
}

TEST_F(OrbitTest, EitherOrOrbitKeepsTheAxisOfItsFirstMove) {
    mi().EnableRotate(rmXorY, Qt::RightButton);
    press({400, 300}, {}, Qt::RightButton);
    EXPECT_EQ(mi().CurrentState(), csRotateXorYPending);
    // Three pixels on both axes, the undecided case.
    drag({403, 303});
    EXPECT_EQ(zoom().RotateNewDirection(), TCAD_Zoom::rdY) << "a tie chooses Y";
    EXPECT_EQ(mi().CurrentState(), csRotateY);
    // 60 pixels down would tilt the up vector if the choice were still open or made anew for each
    // move.
    drag({403, 363});
    EXPECT_NEAR(up()[1], 1, 1e-5) << "moving down still turns about Y only";
    drag({433, 363});
    // The z part is 1 before any turn; a turn of 45 degrees alone brings it down to 0.71.
    EXPECT_LT(std::abs(Affine(view().RootGLObject().Direction())[2]), 0.9) << "the turn about Y";
    release({433, 363}, Qt::RightButton);
    // The release forgets the axis, so the next press decides again.
    EXPECT_EQ(zoom().RotateNewDirection(), TCAD_Zoom::rdNone);

    press({400, 300}, {}, Qt::RightButton);
    view().RootGLObject().ResetRotations();
    // 30 pixels down against 1 across chooses X.
    drag({401, 330});
    EXPECT_EQ(zoom().RotateNewDirection(), TCAD_Zoom::rdX);
    EXPECT_NEAR(std::abs(up()[2]), std::sin(45 * std::acos(-1.0) / 180), 1e-5) << "30 px at 1.5 degrees";
}

TEST_F(OrbitTest, FreeOrbitTurnsAboutBothAxesAndEndsWithoutButtons) {
    mi().EnableRotate(rmXandY, Qt::RightButton);
    press({400, 300}, {}, Qt::RightButton);
    drag({430, 330});
    const TAffineVector direction = Affine(view().RootGLObject().Direction());
    // 0.99 is the cosine of about 8 degrees, so both vectors must have turned further than that.
    // The up vector falls below it only through a turn about X.
    EXPECT_LT(direction[2], 0.99);
    EXPECT_LT(up()[1], 0.99);
    move({431, 331});
    EXPECT_EQ(zoom().ZoomStatus(), zsNothing) << "a move without buttons ends it";
}

// --- the shown view

class ShownViewToolsTest : public ViewToolsTest {
protected:
    void SetUp() override {
        // parent() returns null until the widget exists, so it is made and sized before the base
        // SetUp runs.
        host = std::make_unique<QWidget>();
        host->resize(400, 300);
        ViewToolsTest::SetUp();
        host->show();
        AddLine(construction(), {-5, 0, 0}, {5, 0, 0});
        SetGLViewerCursorResolver(kit::cursorForId);
    }
    void TearDown() override {
        // The resolver is set through a free function and not on this view, so it is taken back
        // before the next test.
        SetGLViewerCursorResolver({});
        ViewToolsTest::TearDown();
    }
    QWidget* parent() override { return host.get(); }
    ShownViewer shown() { return {view().ClientAreaGL(), "w79"}; }
    // Presses and moves but does not release, so the band is still up when the test takes its
    // frame.
    void drag(const TPoint& from, const TPoint& to) {
        shown().send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        shown().send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    }
    // Counts pixels with a grey value below 128. The right and bottom of a QRect belong to it,
    // hence the <=, and points outside the image are skipped.
    static int darkIn(const QImage& image, QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.valid(x, y) && qGray(image.pixel(x, y)) < 128) ++n;
        return n;
    }
    std::unique_ptr<QWidget> host;
};

TEST_F(ShownViewToolsTest, RubberBandsShowWhileDraggedAndAZoomReframesTheDrawing) {
    ASSERT_NE(view().ClientAreaGL(), nullptr);
    REQUIRE_GL();
    // A strip five pixels wide around x 40, the left side of the band drawn from (40, 40) to (140,
    // 120). More than 10 pixels of it must be bluish while the band is shown, and none afterwards.
    const QRect leftEdge(38, 60, 5, 30);
    choose().ChooseFenster_Start();
    drag({40, 40}, {140, 120});
    EXPECT_GT(ShownViewer::bluishIn(shown().frame("selection-window"), leftEdge), 10);
    // The release is followed by the press of a second click at the same corner; after that the
    // tool is idle and the band gone.
    shown().send(QEvent::MouseButtonRelease, {140, 120}, Qt::LeftButton, {});
    shown().send(QEvent::MouseButtonPress, {140, 120}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(choose().ChooseStatus(), csNothing);
    EXPECT_EQ(ShownViewer::bluishIn(shown().frame("selection-window-ended"), leftEdge), 0);

    const TPoint end = pixel({5, 0, 0});
    // Lies just to the left of the line's end, three rows above and below it, where the line
    // itself must appear dark.
    const QRect atEnd(end.X - 8, end.Y - 3, 6, 7);
    const QImage before = shown().frame("before-zoom");
    EXPECT_GT(darkIn(before, atEnd), 0) << "the line ends here";
    view().ZoomFensterSBtn.Click();
    // The window is centred on the line's end, so the zoom has to bring that end to the middle of
    // the view.
    const TPoint from{end.X - 50, end.Y - 25}, to{end.X + 50, end.Y + 25};
    drag(from, to);
    // Covers the band's left side but stops six rows above the line, so the line's own pixels
    // cannot be counted.
    const QRect bandEdge(from.X - 2, from.Y + 5, 5, 15);
    EXPECT_GT(ShownViewer::bluishIn(shown().frame("zoom-window"), bandEdge), 10);
    shown().send(QEvent::MouseButtonRelease, to, Qt::LeftButton, {});
    EXPECT_EQ(zoom().ZoomStatus(), zsNothing);
    const QImage after = shown().frame("after-zoom");
    EXPECT_EQ(ShownViewer::bluishIn(after, bandEdge), 0);
    const TPoint middle = centre();
    // The strip is 25 pixels wide, so more than 20 dark ones mean an almost unbroken line up to
    // the middle, while the strip on the other side must stay empty.
    EXPECT_GT(darkIn(after, QRect(middle.X - 30, middle.Y - 3, 25, 7)), 20) << "the line's end in the middle";
    EXPECT_EQ(darkIn(after, QRect(middle.X + 5, middle.Y - 3, 25, 7)), 0) << "nothing beyond the end";
}

TEST_F(ShownViewToolsTest, ButtonPanShowsTheHandCursorOnTheViewer) {
    ASSERT_NE(view().ClientAreaGL(), nullptr);
    view().PanSBtn.Click();
    EXPECT_EQ(view().ClientAreaGL()->CursorId(), -21);
    // Compares with the shape the resolver set in SetUp gives for this number, so the number must
    // also reach the Qt widget.
    EXPECT_EQ(view().ClientAreaGL()->cursor().shape(), kit::cursorForId(-21).shape());
    // Cancelling before the first click gives back the cursor from before the pan, here 0.
    zoom().Zoom_Cancel();
    EXPECT_EQ(view().ClientAreaGL()->CursorId(), 0);
}

} // namespace
