// View control: zoom steps, the construction searches by sort order and the selection, zooming to
// constructions, the resize message of a shown drawing and the perspective zoom's second pass.
#include "GrafikTestSupport.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "graphic/Main.h"
#include "objectstore/NumberLists.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <set>

namespace {

// Polls the event loop until the time is up, so posted events that fall due within it are
// delivered. An empty queue doesn't end it early: processEvents returns and the loop calls it
// again. The 10 ms cap keeps one busy call from overrunning the deadline by much.
void RunEvents(int milliseconds = 150) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class ViewControlTest : public GrafikTest {
protected:
    // The line lands in the construction just added and gives it an extent of 100 in x, starting
    // at the given point. Tests pass an empty group name to put a part into the group opened
    // before it.
    TUniversalCADObject* Part(const QString& group, const QString& name, int sortOrder, const TPoint3D& at) {
        TUniversalCADObject* part = grafik->AddConstruction(group, name, sortOrder, true);
        grafik->AddLine(at, at.Add(100, 0, 0), 1, 1);
        return part;
    }
    TCAD_View& view() { return *doc().CurrentView(); }
    TCADCamera& camera() { return view().ClientAreaCamera(); }
};

TEST_F(ViewControlTest, ZoomStepsScaleTheSceneByOnePlusOrMinusTheFactor) {
    Part("G", "A", 1, {0, 0, 0});
    grafik->ZoomAll();
    const float start = camera().SceneScale();
    grafik->ZoomIn(0.25);
    // Each step multiplies the current scale, so a step in and a step out of the same size don't
    // cancel: 1.25 * 0.75 leaves 0.9375 of the start.
    EXPECT_FLOAT_EQ(camera().SceneScale(), start * 1.25f);
    grafik->ZoomOut(0.25);
    EXPECT_FLOAT_EQ(camera().SceneScale(), start * 1.25f * 0.75f);
}

// Two groups: G1 holds A and B (sort order 7), G2 holds C (7) and D (9).
TEST_F(ViewControlTest, SearchModesFirstAllAndNearest) {
    TUniversalCADObject* a = Part("G1", "A", 7, {0, 0, 0});
    TUniversalCADObject* b = Part("", "B", 7, {0, 0, 4000});
    TUniversalCADObject* c = Part("G2", "C", 7, {0, 0, 2000});
    Part("", "D", 9, {0, 0, 0});
    grafik->ZoomAll();

    // B has the same sort order but is missing here, because A comes before it on the same level.
    grafik->SelectSortOrder(7, 0);
    EXPECT_EQ(Selected(doc()), (std::set<int>{a->ID(), c->ID()})) << "the first match of each level";
    grafik->SelectSortOrder(7, 1);
    EXPECT_EQ(Selected(doc()), (std::set<int>{a->ID(), b->ID(), c->ID()}));
    // Only D carries 9. The size of one also shows that a new search replaces the three
    // constructions selected before.
    grafik->HighlightConstructions(9);
    EXPECT_EQ(Selected(doc()).size(), 1u);

    const double da = grafik->GetCameraDistance(a), db = grafik->GetCameraDistance(b),
                 dc = grafik->GetCameraDistance(c);
    // A tie would make the expected winner depend on the order of the constructions, so the three
    // distances must differ for the next check to mean anything.
    ASSERT_TRUE(da != db && db != dc && da != dc);
    TUniversalCADObject* nearest = da < db && da < dc ? a : db < dc ? b : c;
    grafik->SelectSortOrder(7, 2);
    EXPECT_EQ(Selected(doc()), (std::set<int>{nearest->ID()})) << "one at most, the nearest";

    TCustomGrafik::TConstructionRecords records;
    // The floor's own children are the groups, and the constructions sit one level deeper. With
    // recursion off the search never reaches them.
    grafik->CollectConstructions(7, doc().CurrentFloor()->ChildList(), &records, 2, false);
    EXPECT_TRUE(records.empty()) << "groups are no constructions; without recursion nothing";
    // A null result list has to be tolerated, and the next line expects distance 0 for a null
    // construction.
    grafik->CollectConstructions(7, doc().CurrentFloor()->ChildList(), nullptr, 1, true);
    EXPECT_EQ(grafik->GetCameraDistance(nullptr), 0);

    grafik->UnSelect(true);
    EXPECT_TRUE(Selected(doc()).empty());
}

TEST_F(ViewControlTest, NearestOfEqualDistancesIsTheEarlier) {
    // Both parts start at the same point and have the same length, so their distances are equal
    // and only their order can decide.
    TUniversalCADObject* first = Part("G", "E", 5, {0, 0, 0});
    Part("", "F", 5, {0, 0, 0});
    grafik->ZoomAll();
    TCustomGrafik::TConstructionRecords records;
    grafik->CollectConstructions(5, doc().CurrentFloor()->ChildList(), &records, 2, true);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Construction, first);
    EXPECT_GT(records[0].Distance, 0);
    EXPECT_EQ(TCustomGrafik::GetNearestConstruction({}), nullptr);
}

TEST_F(ViewControlTest, GroupSearchTakesTheConstructionsOfTheFirstGroupWithTheSortOrder) {
    TUniversalCADObject* a = Part("Lasten", "A", 1, {0, 0, 0});
    TUniversalCADObject* b = Part("", "B", 2, {0, 0, 0});
    // The sort order goes on the parent, the group, while A and B keep 1 and 2. A search for 401
    // therefore has to match groups.
    a->ParentObject()->SetSortOrder(401);
    // Naming the group again opens a second one, which gets 401 as well. C's absence from the
    // selections below shows that the search stops at the first match.
    Part("Lasten", "C", 3, {0, 0, 0})->ParentObject()->SetSortOrder(401);
    // Child 0 comes before A although the test never added it: the group brings a construction of
    // its own. Mode 1 selects it along with A and B, mode 0 selects it alone.
    TUniversalCADObject* standard = a->ParentObject()->ChildList()->Get(0);
    grafik->SelectGroupSortOrder(401, 1);
    EXPECT_EQ(Selected(doc()), (std::set<int>{standard->ID(), a->ID(), b->ID()}));
    grafik->SelectGroupSortOrder(401, 0);
    EXPECT_EQ(Selected(doc()), (std::set<int>{standard->ID()}));
    // A sort order that no group has still clears the previous selection.
    grafik->SelectGroupSortOrder(999, 1);
    EXPECT_TRUE(Selected(doc()).empty());
}

TEST_F(ViewControlTest, ZoomToConstructionsCentresThemAndAnEmptyListChangesNothing) {
    Part("G", "A", 1, {0, 0, 0});
    TUniversalCADObject* far = Part("G", "B", 2, {3000, 2000, 0});
    camera().SetCameraStyle(csOrthogonal);
    grafik->ZoomAll();
    const TVector4f position = camera().Position();
    const float scale = camera().SceneScale();
    // The count of remembered views is compared too, so an ignored zoom must not leave an entry in
    // the view memory.
    const int remembered = camera().Viewmemory().Count();
    TIntegerList none;
    grafik->ZoomToConstructionIDs(&none);
    grafik->ZoomToConstructionIDs(nullptr);
    EXPECT_EQ(camera().Position(), position);
    EXPECT_EQ(camera().SceneScale(), scale);
    EXPECT_EQ(camera().Viewmemory().Count(), remembered);

    // The checks above only read the camera and run without GL; those below render and project.
    if (!view().HasGL()) GTEST_SKIP() << "no GL context";
    view().Render();
    grafik->ZoomToSortOrder(2, 1);
    view().Render();
    // B's line runs from x = 3000 to 3100 at y = 2000, so its middle is (3050, 2000). The factor
    // 0.1 turns that into (305, 200), the units the projection takes here. The middle may miss the
    // centre of the client area by up to 3 pixels.
    const TPoint centre = view().CAD_to_Screen(TPoint3D{3050, 2000, 0}.Scale(0.1), nullptr);
    EXPECT_NEAR(centre.X, view().ClientArea().Width() / 2.0, 3);
    EXPECT_NEAR(centre.Y, view().ClientArea().Height() / 2.0, 3);
    EXPECT_GT(camera().SceneScale(), scale) << "zoomed in on " << far->Name().toStdString();
}

// ---- a shown drawing

class ShownDrawingTest : public testing::Test {
protected:
    void SetUp() override {
        panel.resize(400, 300);
        panel.show();
        grafik = createGrafik<TestGrafik>(&panel, nullptr);
        TCustomGrafik::SetMainWindowHandle(receiver.handle());
        grafik->AddLine({0, 0, 0}, {1000, 500, 0}, 1, 1);
        RunEvents(50);
    }
    // The handle is static and outlives the fixture, so it is cleared before the receiver it names
    // is destroyed.
    void TearDown() override { TCustomGrafik::SetMainWindowHandle(0); }
    TCAD_View& view() { return *grafik->Document()->CurrentView(); }

    // Members are destroyed in reverse order: the drawing goes before the panel it was created in,
    // and the receiver before the vector its callback writes to.
    QWidget panel;
    std::vector<std::uint32_t> messages;
    platform::MessageReceiver receiver{[this](std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
        EXPECT_EQ(wParam, 0);
        EXPECT_EQ(lParam, 0);
        messages.push_back(msg);
    }};
    std::unique_ptr<TestGrafik> grafik;
};

TEST_F(ShownDrawingTest, ResizesPostTheMessageOnlyAfterTheFirstZoomAll) {
    ASSERT_TRUE(grafik->CADForm().IsShown());
    EXPECT_EQ(view().Panel()->objectName(), "CADViewPanel");
    EXPECT_EQ(view().Panel()->size(), panel.size()) << "the view fills its parent";
    panel.resize(420, 310);
    RunEvents();
    EXPECT_TRUE(messages.empty());
    grafik->ZoomAll();
    RunEvents();
    // Drops whatever arrived around the zoom, so that the messages checked below come from the
    // next resize.
    messages.clear();
    panel.resize(450, 330);
    RunEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), 1028u);
    EXPECT_EQ(view().Panel()->size(), panel.size());

    // No receiver: the message is dropped.
    messages.clear();
    TCustomGrafik::SetMainWindowHandle(0);
    panel.resize(300, 200);
    RunEvents();
    EXPECT_TRUE(messages.empty());
}

TEST_F(ShownDrawingTest, TheSecondPerspectivePassIsQueuedAndCanBeCancelled) {
    view().ClientAreaCamera().SetCameraStyle(csPerspective);
    grafik->ZoomAll();
    EXPECT_TRUE(grafik->HasPendingZoom());
    // Scale 1 serves as a marker: a pass that still ran would overwrite it.
    view().ClientAreaCamera().SetSceneScale(1);
    grafik->CancelPendingZoom();
    RunEvents();
    EXPECT_EQ(view().ClientAreaCamera().SceneScale(), 1.0f) << "a cancelled pass does not run";

    grafik->ZoomAll();
    // The same marker without the cancel; now it has to be gone once the events have run.
    view().ClientAreaCamera().SetSceneScale(1);
    RunEvents();
    EXPECT_FALSE(grafik->HasPendingZoom());
    EXPECT_NE(view().ClientAreaCamera().SceneScale(), 1.0f) << "the queued pass ran";

    view().ClientAreaCamera().SetCameraStyle(csOrthogonal);
    grafik->ZoomAll();
    EXPECT_FALSE(grafik->HasPendingZoom()) << "an orthogonal camera zooms once";
}

TEST_F(ShownDrawingTest, FreeingTheDrawingDropsTheQueuedPass) {
    view().ClientAreaCamera().SetCameraStyle(csPerspective);
    grafik->ZoomAll();
    // Without a queued pass the rest would prove nothing, hence the assertion before the drawing
    // is freed.
    ASSERT_TRUE(grafik->HasPendingZoom());
    grafik.reset();
    RunEvents(); // a pass run now would reach the freed drawing
    SUCCEED();
}

// The same drawing shown (its second pass queued) and never shown (both passes at once) ends in one framing.
TEST_F(ShownDrawingTest, NeverShownDrawingReachesTheSameEndStateWithoutAnEventLoop) {
    auto offscreen = createGrafik<TestGrafik>(nullptr, nullptr);
    TCAD_View& hidden = *offscreen->Document()->CurrentView();
    if (!hidden.HasGL() || !view().HasGL()) GTEST_SKIP() << "no GL context";
    offscreen->AddLine({0, 0, 0}, {1000, 500, 0}, 1, 1);
    // The framing depends on the size of the client area, so the hidden view takes over the shown
    // one's size before the scales are compared.
    hidden.SetSize(view().ClientArea().Width(), view().ClientArea().Height());
    hidden.Resize();
    ASSERT_EQ(hidden.ClientArea().Width(), view().ClientArea().Width());
    ASSERT_EQ(hidden.ClientArea().Height(), view().ClientArea().Height());
    for (TCAD_View* v : {&hidden, &view()})
        v->ClientAreaCamera().SetCameraStyle(csPerspective);

    offscreen->ZoomAll();
    // Nothing may be left pending here, because no events have run since the call.
    EXPECT_FALSE(offscreen->HasPendingZoom());
    grafik->ZoomAll();
    RunEvents();
    ASSERT_FALSE(grafik->HasPendingZoom());
    // The tolerance is 0.1 % of the scale, a twentieth of what one more pass would change, so a
    // missing or extra pass shows up.
    EXPECT_NEAR(hidden.ClientAreaCamera().SceneScale(), view().ClientAreaCamera().SceneScale(),
                view().ClientAreaCamera().SceneScale() * 1e-3)
        << "a further pass would move it by about 2 %";
}

TEST(NeverShownDrawing, PostsNoResizeMessage) {
    std::vector<std::uint32_t> messages;
    platform::MessageReceiver receiver(
        [&](std::uint32_t msg, std::intptr_t, std::intptr_t) { messages.push_back(msg); });
    TCustomGrafik::SetMainWindowHandle(receiver.handle());
    auto grafik = createGrafik<TestGrafik>(nullptr, nullptr);
    grafik->ZoomAll();
    grafik->Document()->CurrentView()->SetSize(640, 480);
    grafik->Document()->CurrentView()->Resize();
    // Gives a posted message time to arrive; without this wait the empty list would prove nothing.
    RunEvents(50);
    TCustomGrafik::SetMainWindowHandle(0);
    EXPECT_TRUE(messages.empty());
}

} // namespace
