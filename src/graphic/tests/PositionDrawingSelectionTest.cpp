// Clicks, highlighting, the zoom commands, the start view, pan and orbit and the hover cursor of the
// position drawing, on a front view whose parts the tests place themselves.
#include "GrafikTestSupport.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/MouseInteraction.h"
#include "graphic/FangPriorities.h"
#include "graphic/ZRBGraphic2D.h"
#include "platform/RuntimeErrors.h"

#include <map>
#include <set>

namespace {

// Fixture for a test's own drawing. Part places constructions by hand, Click or the document's
// mouse events stand in for the user, and the tests then read the selected IDs, the reported sort
// orders or the camera. Parts placed by hand are lost when the drawing rebuilds, so a setting that
// marks the drawing stale has to be written and rebuilt before parts are placed that a test still
// needs.
class SelectionTest : public testing::Test {
protected:
    void SetUp() override {
        drawing = createGrafik<TBrakvikGrafik_2D_Oben>(nullptr, nullptr);
        // Clears the pending flag. Left set, the first highlight or zoom command would rebuild and
        // throw away the parts a test has placed.
        drawing->ReBuildAll(); // no position: an empty drawing that is not stale
    }
    TCAD_Document& doc() { return *drawing->Document(); }
    TCAD_View& view() { return *doc().CurrentView(); }
    // A construction with one line of 100 mm at x, in a new group (with its sort order) unless aGroup is
    // empty.
    TUniversalCADObject* Part(const QString& aGroup, int aSortOrder, double x = 0, int aGroupSortOrder = 0) {
        // With an empty aGroup the part joins the group opened by the call before, so the order of
        // the Part calls matters; aGroupSortOrder is then ignored.
        TUniversalCADObject* part =
            drawing->AddConstruction(aGroup, QStringLiteral("P%1").arg(aSortOrder), aSortOrder, true);
        // Set after AddConstruction, which has made the new group the current one by then.
        if (!aGroup.isEmpty()) doc().CurrentGroup()->SetSortOrder(aGroupSortOrder);
        drawing->AddLine({x, 0, 0}, {x + 100, 0, 0}, 7, 1);
        return part;
    }
    // The snap tool found these constructions under the mouse.
    void Click(std::initializer_list<TUniversalCADObject*> aHits) {
        // Hits of an earlier click would otherwise compete with the new ones for the highest rank.
        doc().Fang->SelectedConstr.Clear();
        for (TUniversalCADObject* hit : aHits)
            doc().Fang->SelectedConstr.NewItem(hit->ID());
        drawing->ConstructionsSelected(nullptr);
    }
    // ConstructionsSelected picks a winner when a handler is set; without one it leaves the
    // selection as it finds it. A test about winners therefore calls this before the click.
    void RecordClicks() {
        drawing->SetOnConstructionClicked(
            [this](int32_t aSortOrder, const TLastMassList&) { reported.push_back(aSortOrder); });
    }

    std::unique_ptr<TBrakvikGrafik_2D_Oben> drawing;
    // Sort orders in the order they were reported. The load list passed along with them is not
    // recorded.
    std::vector<int> reported;
};

// A rank is the number of entries added before it, so 507 gets 0 and 509 gets 1. The higher rank
// wins a click.
TEST(FangPrioritiesTest, LaterSortOrdersOutrankEarlierOnesAndDuplicatesRaise) {
    TBrakvikCustomGrafik::TFangPriorities priorities;
    std::vector<TUniversalCADObject*> hits;
    EXPECT_FALSE(priorities.ResolvePriorities(&hits)) << "empty table";
    EXPECT_FALSE(priorities.ResolvePriorities(nullptr));
    priorities.AddSortOrder(507);
    priorities.AddSortOrder(509);
    // Starts at a value that is no rank, so a PriorityOf that returns true without writing its
    // result would show up.
    int priority = -1;
    ASSERT_TRUE(priorities.PriorityOf(509, priority));
    EXPECT_EQ(priority, 1);
    EXPECT_THROW(priorities.AddSortOrder(507), EInvalidArgument);
    // The table still holds 507 and 509 here, so false now comes from the empty list and not from
    // the table, as it did above.
    EXPECT_FALSE(priorities.ResolvePriorities(&hits)) << "empty list";
    priorities.Clear();
    EXPECT_FALSE(priorities.PriorityOf(509, priority));
    priorities.AddSortOrder(509);
    ASSERT_TRUE(priorities.PriorityOf(509, priority));
    EXPECT_EQ(priority, 0) << "Clear starts again from 0";
}

// Ranks follow the order of entry, not the size of the number: 401 stands seventh and has rank 6,
// above 507 with rank 0. A sort order inserted into the drawing's table shifts the ranks behind it
// and these numbers with them.
TEST_F(SelectionTest, TheDrawingRanksTheSortOrdersFrom507To532) {
    const TBrakvikCustomGrafik::TFangPriorities& priorities = *drawing->Priorities();
    const std::map<int, int> expected{{507, 0},  {401, 6},  {513, 10}, {506, 12},
                                      {509, 14}, {510, 18}, {520, 19}, {532, 31}};
    for (const auto& [sortOrder, rank] : expected) {
        int priority = -1;
        ASSERT_TRUE(priorities.PriorityOf(sortOrder, priority)) << sortOrder;
        EXPECT_EQ(priority, rank) << sortOrder;
    }
    int priority = 0;
    // One past the last entry, 532: a sort order outside the table has no rank.
    EXPECT_FALSE(priorities.PriorityOf(533, priority));
}

// Each case puts hits into the snap tool's list and checks two results apart: which IDs stay
// selected and which sort order the handler receives. They can differ, as a label background is
// reported while nothing is selected.
TEST_F(SelectionTest, ClicksSelectTheWinnerAndReportItsSortOrder) {
    RecordClicks();
    TUniversalCADObject* channel = Part(QStringLiteral("Schiene"), 506);
    TUniversalCADObject* bolt = Part(QStringLiteral("Schrauben"), 509);
    TUniversalCADObject* edge = Part(QStringLiteral("Beton"), 501);
    TUniversalCADObject* stirrup1 = Part(QStringLiteral("Bewehrung"), 513);
    // The empty name keeps this stirrup in the group "Bewehrung", 300 mm along, so the stirrup
    // case has a second one to find that was not hit itself.
    TUniversalCADObject* stirrup2 = Part(QString(), 513, 300);
    // The sort order 1000 has no rank of its own. The arrow competes with its group's 401, rank 6,
    // which beats the edge 501 with rank 2 and loses to the bolt 509 with rank 14. The handler
    // still receives 1000.
    TUniversalCADObject* arrow = Part(QStringLiteral("Lasten"), 1000, 0, 401);
    TUniversalCADObject* background = Part(QStringLiteral("MasskettenLasten"), 510, 0, 403);
    TUniversalCADObject* unknown1 = Part(QStringLiteral("X"), 7);
    TUniversalCADObject* unknown2 = Part(QString(), 8);

    struct Case {
        const char* what;
        std::vector<TUniversalCADObject*> hits;
        std::set<int> selected;
        std::vector<int> reported;
    };
    // By the drawing's ranks the bolt 509 (14) beats the channel 506 (12), and the stirrup 513
    // (10) beats the edge 501 (2). The sort orders 7 and 8 have no rank, so neither can win when
    // both are hit.
    const Case cases[] = {
        {"bolt over channel", {channel, bolt}, {bolt->ID()}, {509}},
        {"a lone stirrup selects every stirrup", {edge, stirrup1}, {stirrup1->ID(), stirrup2->ID()}, {513}},
        {"an arrow ranks as its group 401", {edge, arrow}, {arrow->ID()}, {1000}},
        {"the bolt outranks the arrow", {arrow, bolt}, {bolt->ID()}, {509}},
        {"a label background is reported, never selected", {background}, {}, {510}},
        {"no priority for either: nothing", {unknown1, unknown2}, {}, {}},
        {"a single hit needs no priority", {unknown1}, {unknown1->ID()}, {7}},
    };
    for (const Case& c : cases) {
        // The handler appends for the whole test, so the report of the case before must go first.
        reported.clear();
        doc().Fang->SelectedConstr.Clear();
        // Written out because Click takes an initializer list, which cannot be made from the
        // vector in the case.
        for (TUniversalCADObject* hit : c.hits)
            doc().Fang->SelectedConstr.NewItem(hit->ID());
        // It must not count as a hit either: the case with unknown1 alone now has two entries in
        // the list and still has to pass as a single hit.
        doc().Fang->SelectedConstr.NewItem(-12345); // an ID without object is skipped
        drawing->ConstructionsSelected(nullptr);
        EXPECT_EQ(Selected(doc()), c.selected) << c.what;
        EXPECT_EQ(reported, c.reported) << c.what;
    }
}

// The highlight of every stirrup first rebuilds a stale drawing, which frees the constructions clicked.
TEST_F(SelectionTest, AStirrupClickOnAStaleDrawingStillReportsIt) {
    RecordClicks();
    TUniversalCADObject* edge = Part(QStringLiteral("Beton"), 501);
    TUniversalCADObject* stirrup = Part(QStringLiteral("Bewehrung"), 513);
    // Only marks the drawing. The constructions stay in place until the click triggers the
    // rebuild, so their IDs are still valid in the line that clicks.
    drawing->SetPosition(nullptr);
    ASSERT_TRUE(drawing->RebuildPending());
    Click({edge, stirrup});
    // The report can only be right if the sort order is read before the highlight rebuilds and
    // frees the stirrup.
    EXPECT_EQ(reported, std::vector<int>{513});
    EXPECT_TRUE(Selected(doc()).empty()) << "the rebuilt drawing holds no stirrup";
}

// RecordClicks is left out on purpose. The bolt would win by rank, yet both hits remain selected.
TEST_F(SelectionTest, WithoutAHandlerTheSnapToolsSelectionStays) {
    TUniversalCADObject* channel = Part(QStringLiteral("Schiene"), 506);
    TUniversalCADObject* bolt = Part(QStringLiteral("Schrauben"), 509);
    Click({channel, bolt});
    EXPECT_EQ(Selected(doc()), (std::set<int>{channel->ID(), bolt->ID()}));
}

TEST_F(SelectionTest, HighlightSkipsTheSortOrdersNeverSelected) {
    TUniversalCADObject* channel = Part(QStringLiteral("Schiene"), 506);
    TUniversalCADObject* bolt = Part(QStringLiteral("Schrauben"), 509);
    // The parts really exist, so an unchanged selection below comes from the sort order being
    // skipped and not from finding nothing to select.
    for (int sortOrder : {505, 510, 518, 519, 532})
        Part(QStringLiteral("G%1").arg(sortOrder), sortOrder);
    drawing->HighlightConstuction(509);
    for (int sortOrder : {505, 510, 518, 519, 532}) {
        drawing->HighlightConstuction(sortOrder);
        // A skipped sort order also leaves the earlier selection alone; the bolt stays highlighted
        // through the whole loop.
        EXPECT_EQ(Selected(doc()), std::set<int>{bolt->ID()}) << sortOrder;
    }
    // A highlight that does apply replaces the selection: the bolt is dropped when the channel is
    // taken.
    drawing->HighlightConstuction(506);
    EXPECT_EQ(Selected(doc()), std::set<int>{channel->ID()});
    drawing->UnSelect(true);
    EXPECT_TRUE(Selected(doc()).empty());
}

// The zoom to load 0 is compared with an explicit zoom to its arrow. The second load at 5000 and
// the channel at -3000 lie far off, so taking either in would change the scale visibly.
TEST_F(SelectionTest, ZoomToALoadTakesItsArrowsAndNothingElse) {
    if (!view().HasGL()) GTEST_SKIP() << "no GL context";
    // Written and rebuilt before the parts are placed, because a new chain set marks the drawing
    // stale and the rebuild would remove them.
    drawing->SetShowMassketten({smLasten});
    drawing->ReBuildAll();
    TUniversalCADObject* arrow0 = Part(QStringLiteral("Lasten"), 1000, 0, 401);
    Part(QString(), 1001, 5000);
    Part(QStringLiteral("Schiene"), 506, -3000);
    drawing->ZoomAll();
    view().Render();

    drawing->ZoomAndHighlightLast(0);
    const float scale = view().ClientAreaCamera().SceneScale();
    const TVector4f position = view().ClientAreaCamera().Position();
    EXPECT_TRUE(Selected(doc()).empty()) << "nothing is selected";
    EXPECT_FALSE(drawing->RebuildPending());

    // Moves the camera away first; otherwise the comparison would hold even if ZoomToConstructions
    // did nothing.
    drawing->ZoomAll();
    drawing->ZoomToConstructions({{arrow0, 0}});
    EXPECT_FLOAT_EQ(view().ClientAreaCamera().SceneScale(), scale);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(view().ClientAreaCamera().Position()[i], position[i], 1e-4);

    drawing->ZoomAll();
    const float all = view().ClientAreaCamera().SceneScale();
    drawing->ZoomAndHighlightLast(7); // no such load: the view stays
    EXPECT_FLOAT_EQ(view().ClientAreaCamera().SceneScale(), all);
}

// ZoomLasten has to frame the arrow (0 to 100) and the bolt (400 to 500). The part with sort order
// 533 stands in the same group as the arrow but at 5000, so a zoom by group would reach to 5100
// and fail the comparison.
TEST_F(SelectionTest, ZoomToTheLoadsLeavesOutTheirRangesAndTakesTheBolts) {
    if (!view().HasGL()) GTEST_SKIP() << "no GL context";
    drawing->SetShowMassketten({smLasten});
    drawing->ReBuildAll();
    TUniversalCADObject* arrow = Part(QStringLiteral("Lasten"), 1000, 0, 401);
    Part(QString(), 533, 5000);
    TUniversalCADObject* bolt = Part(QStringLiteral("Schrauben"), 509, 400);
    Part(QStringLiteral("Schiene"), 506, -3000);
    drawing->ZoomAll();
    view().Render();

    drawing->ZoomToConstructions({{arrow, 0}, {bolt, 0}});
    const float scale = view().ClientAreaCamera().SceneScale();
    const TVector4f position = view().ClientAreaCamera().Position();
    // Leaves the reference view, so that ZoomLasten has to find it again by itself.
    drawing->ZoomAll();
    drawing->ZoomLasten();
    EXPECT_FLOAT_EQ(view().ClientAreaCamera().SceneScale(), scale);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(view().ClientAreaCamera().Position()[i], position[i], 1e-4);
}

// Writing a chain set can mark the drawing stale, so the pending flag is checked after each
// command along with the set.
TEST_F(SelectionTest, ZoomCommandsWriteTheirChainSets) {
    struct Case {
        void (TBrakvikCustomGrafik::*command)();
        TShowMassketten chains;
    };
    const Case cases[] = {
        {&TBrakvikCustomGrafik::ZoomBeton, {smBeton, smRest}},
        {&TBrakvikCustomGrafik::ZoomBewehrungQuer, {smBeton, smRest}},
        {&TBrakvikCustomGrafik::ZoomBewehrungZug, {smBeton, smRest}},
        {&TBrakvikCustomGrafik::ZoomBracket, {smBracket}},
        {&TBrakvikCustomGrafik::ZoomLasten, {smLasten}},
        {&TBrakvikCustomGrafik::ZoomSchiene, {smSchiene, smBeton, smRest}},
    };
    // The outer parentheses in the call are needed, since a function call binds tighter than the
    // member pointer operator.
    for (const Case& c : cases) {
        ((*drawing).*c.command)();
        EXPECT_EQ(drawing->ShowMassketten(), c.chains);
        EXPECT_FALSE(drawing->RebuildPending()) << "each command rebuilds a stale drawing first";
    }
    // A result drawing shows a fixed chain set, so the set that ZoomSchiene wrote in the table
    // above no longer comes through.
    drawing->SetIsErgebnisGrafik(true);
    drawing->ZoomSchiene();
    EXPECT_EQ(drawing->ShowMassketten(), (TShowMassketten{smLasten, smBeton, smBracket}));
}

// One status covers both modes. Switching pan off while orbit is on therefore ends the orbit
// status too.
TEST_F(SelectionTest, PanAndOrbitModesSetTheStatus) {
    drawing->EnableRotateMode(true);
    EXPECT_EQ(drawing->RotatePanStatus(), rpsRotate);
    EXPECT_TRUE(doc().Zoom->RotateNewSticky());
    drawing->EnablePanMode(false);
    EXPECT_EQ(drawing->RotatePanStatus(), rpsNone) << "switching one mode off leaves none";
    drawing->EnablePanMode(true);
    EXPECT_EQ(drawing->RotatePanStatus(), rpsPan);
    EXPECT_TRUE(doc().Zoom->PanNewSticky());
    drawing->EnablePanMode(false);
    EXPECT_FALSE(doc().Zoom->PanNewSticky());
}

TEST_F(SelectionTest, TheDocumentsMouseEventsReachTheDrawing) {
    const TMouseInteraction& interaction = doc().Zoom->MouseInteraction();
    EXPECT_TRUE(interaction.BindActions.contains(baPan));
    EXPECT_EQ(interaction.PanMouseButton, Qt::LeftButton);
    // Asserted, because the next line calls the handler.
    ASSERT_TRUE(doc().OnMouseDown);
    doc().OnMouseDown(nullptr, Qt::LeftButton, {}, 17, 23);
    EXPECT_EQ(drawing->MouseX(), 17);
    EXPECT_EQ(drawing->MouseY(), 23);
    EXPECT_TRUE(doc().OnMouseMoving);
}

TEST_F(SelectionTest, HoverShowsTheHandOverAPartExceptWhileOrbiting) {
    if (!view().HasGL()) GTEST_SKIP() << "no GL context";
    Part(QStringLiteral("Schiene"), 506);
    drawing->ZoomAll();
    view().Render();
    // Taken after ZoomAll and Render, since the pixel depends on the camera. The point x = 5 lies
    // on the channel's line from 0 to 100.
    const TPoint over = view().CAD_to_Screen({5, 0, 0}, nullptr);
    TMouseInteraction& interaction = doc().Zoom->MouseInteraction();

    drawing->EnableRotateMode(true);
    doc().OnMouseMoving(nullptr, {}, over.X, over.Y);
    EXPECT_EQ(interaction.CursorDefault, 0) << "orbit mode keeps the cursor";
    drawing->EnableRotateMode(false);

    // The same pixel as before, so the changed cursor is due to orbit mode being off.
    doc().OnMouseMoving(nullptr, {}, over.X, over.Y);
    EXPECT_EQ(interaction.CursorDefault, -21) << "the hand point";
    EXPECT_EQ(view().CursorId(), -21);
    // Near the corner of the view, away from the line: the cursor has to go back both in the
    // interaction and in the view.
    doc().OnMouseMoving(nullptr, {}, 2, 2);
    EXPECT_EQ(interaction.CursorDefault, 0);
    EXPECT_EQ(view().CursorId(), 0);
}

TEST_F(SelectionTest, TheStartViewIsTheSameAfterAnyOrbit) {
    Part(QStringLiteral("Schiene"), 506);
    drawing->DoRotateOrigin(nullptr);
    const Matrix start = view().GetCurrentOCS();
    // Turns the view between the two calls. DoRotateOrigin must set the start view absolutely; if
    // it turned on from the current view, the 30 degrees would remain in the second matrix.
    view().RotateAxis(rotY, 30);
    drawing->DoRotateOrigin(nullptr);
    const Matrix again = view().GetCurrentOCS();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(again.val[r][c], start.val[r][c], 1e-9);
}

} // namespace
