// The bracket geometry pages: rows, defaults, reactions to change items and the interplay with the drawing.
#include "input/EingabeBelastungEditoren.h"
#include "input/EingabeBracket.h"
#include "input/InputPageRegistry.h"
#include "input/ZRBGeneralBracketSchrauben.h"
#include "input/tests/InputPageFixture.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "ui/kit/Actions.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"

#include "QStringPrinter.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <vector>

using namespace input;

namespace {

// Gives the concrete page its base type, so that makerOf can return functions of a single type for
// all four kinds.
template <class P> TPagePtr<TfrmCustomEingabeBracket> makeInputPage(QWidget* aHost) {
    return createPage<P>(aHost);
}

using TMaker = TPagePtr<TfrmCustomEingabeBracket> (*)(QWidget*);

// Chooses the page by bracket kind. The switch has no default branch, so compilers that check enum
// switches can point out a new kind without a case; such a kind would end at the null below.
TMaker makerOf(TBracketKind aKind) {
    switch (aKind) {
    case TBracketKind::TopOfSlab:
        return &makeInputPage<TfrmEingabeTopOfSlabBracket>;
    case TBracketKind::FrontFace:
        return &makeInputPage<TfrmEingabeFrontFaceBracket>;
    case TBracketKind::General:
        return &makeInputPage<TfrmEingabeGeneralBracket>;
    case TBracketKind::TwoRail:
        return &makeInputPage<TfrmEingabeTwoRailBracket>;
    }
    return nullptr;
}

// Fixture for the four geometry pages. A test changes a value through an edit with enter(),
// through a click or directly in the position, and then checks the position, the visible rows, the
// items in env->delivered and the requests to the drawing.
class BracketPage : public InputPageFixture<TfrmCustomEingabeBracket> {
protected:
    // A bracket position of the channel position on a channel of the length, its defaults written by the
    // page, then bound (item 1).
    void openBracket(TBracketKind aKind, TChannelPosition aPosition, TProductMode aMode = pmEurope,
                     double aLength = 300) {
        openWith(
            aMode,
            [=](TZRBPosition& p) {
                p.Geometry().FChannelPosition = aPosition;
                p.Loads().SetLoadType(ltBracket);
                // The length has to be set before InitValues, because the bracket is centred on
                // the channel by it: 300 with a bracket 200 wide gives a start of 50.
                p.Channel().FLaenge.SetValueInGlobalUnit(aLength, true);
            },
            makerOf(aKind));
        // Defaults first, then the binding that shows them, then the visibilities. Emptying the
        // records at the end keeps the items and drawing calls of the opening out of the tests'
        // expectations.
        page->InitValues();
        page->NotifyChange(1);
        page->UpdateVisibilities();
        env->delivered.clear();
        requests.Clear();
        env->graphic().calls.clear();
    }
    TParameterBracket& bracket() const { return position().Bracket(); }
    std::vector<double> bolts() const {
        std::vector<double> values;
        for (int i = 0; i < bracket().ScrewPositions().Count(); ++i)
            values.push_back(bracket().ScrewPositions().Items(i).Fx.GetValue());
        return values;
    }
    // Stands for typing a value and leaving the edit. The value is set without notification, so
    // the change is written and reported once, by the exit step.
    void enter(kit::NumericEdit* aEdit, double aValue) {
        aEdit->setValueSilently(aValue);
        page->Editoren().ValidateEditExit(aEdit);
    }
    // True when no container between the widget and the page hides it, whether or not the page
    // itself is on screen.
    bool shown(QWidget* aWidget) const { return aWidget->isVisibleTo(page.get()); }
};

} // namespace

TEST_F(BracketPage, EachBracketPositionGetsItsRegisteredPagesAndTheGeometryDefaultsWin) {
    // The pages are created by class name below, which needs their names in the registry first.
    RegisterInputPages();
    struct Case {
        TChannelPosition channel;
        const char *geometry, *loads;
    };
    // A QEV position uses the same two pages as its plain counterpart. The two-rail bracket has a
    // geometry page of its own but shares the load page of the general bracket.
    const Case cases[] = {
        {cpTopOfSlabBracket, "TfrmEingabeTopOfSlabBracket", "TfrmLoadTopOfSlabBracket"},
        {cpTopOfSlabBracket_QEV, "TfrmEingabeTopOfSlabBracket", "TfrmLoadTopOfSlabBracket"},
        {cpFrontFaceBracket, "TfrmEingabeFrontFaceBracket", "TfrmLoadFrontFaceBracket"},
        {cpGeneralBracket, "TfrmEingabeGeneralBracket", "TfrmLoadGeneralBracket"},
        {cpGeneralBracket_QEV, "TfrmEingabeGeneralBracket", "TfrmLoadGeneralBracket"},
        {cpTwoRailsBracket, "TfrmEingabeTwoRailBracket", "TfrmLoadGeneralBracket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.geometry);
        // The kind stays TopOfSlab for all positions, as this call just provides a position; the
        // pages under test are created by name afterwards.
        openBracket(TBracketKind::TopOfSlab, c.channel);
        EXPECT_EQ(BracketPageClassOf(c.channel), QLatin1String(c.geometry));
        EXPECT_EQ(BracketLoadPageClassOf(c.channel), QLatin1String(c.loads));
        TPagePtr<TfrmCustomEingabe> geometry = CreateInputPage(BracketPageClassOf(c.channel));
        TPagePtr<TfrmCustomEingabe> loads = CreateInputPage(BracketLoadPageClassOf(c.channel));
        ASSERT_TRUE(geometry && loads);
        // The main window's order: the load page, then the geometry page.
        loads->InitValues();
        // Running second gives the geometry page the last word on the settings that both touch.
        // Two bolts and, on the top-of-slab bracket, seismic option B have to survive at the end.
        geometry->InitValues();
        EXPECT_EQ(bracket().ScrewPositions().Count(), 2) << "refilled by the geometry page";
        const bool topOfSlab = c.channel == cpTopOfSlabBracket || c.channel == cpTopOfSlabBracket_QEV;
        EXPECT_EQ(position().Loads().FSeismicType, topOfSlab ? seiOptionB : seiNone);
    }
    // Channel positions without a bracket have no bracket page, which is reported as an empty name
    // and not as an error.
    EXPECT_TRUE(BracketPageClassOf(cpDecke).isEmpty());
    EXPECT_TRUE(BracketLoadPageClassOf(cpStirnseitig).isEmpty());
    EXPECT_TRUE(IsInputPageRegistered(QStringLiteral("TfrmZRBGeneralBracketSchrauben")));
}

TEST_F(BracketPage, DefaultsByKindFamilyAndChannel) {
    // One combination of page, channel position and code with the defaults expected for it: edge
    // distance c11, concrete thickness, edge distance c2, bracket depth d and the bolt positions.
    struct Case {
        TBracketKind kind;
        TChannelPosition channel;
        TProductMode mode;
        double c11, thickness, c2, d;
        bool hasC12;
        std::vector<double> bolts;
    };
    // The bolts lie evenly about the middle of the bracket. At a width of 200 the plain
    // top-of-slab bracket has a spacing of 100, so they are at 50 and 150; its QEV variant has
    // 37.5 and 162.5, which is a spacing of 125. The imperial rows are in inches, with a width of
    // 8 and bolts at 2 and 6.
    const Case cases[] = {
        {TBracketKind::TopOfSlab, cpTopOfSlabBracket_QEV, pmEurope, 125, 180, 500, 175, false, {37.5, 162.5}},
        {TBracketKind::TopOfSlab, cpTopOfSlabBracket, pmEurope, 100, 240, 500, 175, false, {50, 150}},
        {TBracketKind::TopOfSlab, cpTopOfSlabBracket, pmUSA_imperial, 4, 10, 20, 7, false, {2, 6}},
        {TBracketKind::FrontFace, cpFrontFaceBracket, pmEurope, 100, 240, 750, 130, true, {25, 175}},
        {TBracketKind::FrontFace, cpFrontFaceBracket, pmUSA_metric, 100, 240, 500, 130, true, {25, 175}},
        {TBracketKind::General,
         cpGeneralBracket_QEV,
         pmEN1992_4_2018,
         125,
         180,
         750,
         180,
         false,
         {37.5, 162.5}},
        {TBracketKind::General, cpGeneralBracket, pmCanada, 100, 240, 500, 180, false, {25, 175}},
        {TBracketKind::TwoRail, cpTwoRailsBracket, pmEurope, 100, 240, 750, 580, false, {25, 175}},
        {TBracketKind::TwoRail, cpTwoRailsBracket, pmUSA_imperial, 4, 10, 30, 23, false, {1, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " mode " << int(c.mode));
        const bool inch = c.mode == pmUSA_imperial;
        // The channel length must be in the unit of the code: 12 in inches is about the 300
        // millimetres of the other rows.
        openBracket(c.kind, c.channel, c.mode, inch ? 12 : 300);
        const TParameterGeometry& g = position().Geometry();
        EXPECT_DOUBLE_EQ(g.FC1_1Schiene.GetValue(), c.c11);
        EXPECT_DOUBLE_EQ(g.FBetonDicke.GetValue(), c.thickness);
        EXPECT_DOUBLE_EQ(g.FC2_1Schiene.GetValue(), c.c2);
        EXPECT_DOUBLE_EQ(bracket().Fd.GetValue(), c.d);
        EXPECT_TRUE(g.FHasC1_1);
        EXPECT_EQ(g.FHasC1_2, c.hasC12);
        // Joined into one check, so it fails as soon as one of the three settings is on.
        EXPECT_FALSE(g.FHasC2_1 || g.FHasC2_2 || g.FAbstandsmontage);
        EXPECT_EQ(bolts(), c.bolts);
        // Centred on the channel: (300 - 200) / 2, (12 - 8) / 2.
        EXPECT_DOUBLE_EQ(bracket().FstartX.GetValue(), inch ? 2 : 50);
        EXPECT_TRUE(position().Loads().FBemessungslasten);
        // Compares two conditions, which covers both directions: the top-of-slab bracket must have
        // option B and the other kinds must not.
        EXPECT_EQ(position().Loads().FSeismicType == seiOptionB, c.kind == TBracketKind::TopOfSlab);
    }
}

TEST_F(BracketPage, TheRetiredCodeGetsOnlyTheSharedSettings) {
    openBracket(TBracketKind::General, cpGeneralBracket, pmEN1992_4);
    // This code gets no bolts, so the grid stays empty, while the shared edge setting checked next
    // is still written.
    EXPECT_TRUE(bolts().empty());
    EXPECT_TRUE(position().Geometry().FHasC1_1);
    EXPECT_EQ(page->FormScrews()->gtvScrews->recordCount(), 0);
}

TEST_F(BracketPage, AWidthBelowTheLoadDistanceLowersIt) {
    openBracket(TBracketKind::TopOfSlab, cpTopOfSlabBracket);
    // Put above the width that is entered next; a distance already below 120 would leave nothing
    // to lower.
    bracket().Fx1.SetValueInGlobalUnit(150, true);
    enter(page->edtBreite, 120);
    // Just the width is reported. The lowering of x1 from 150 to 120 follows from it and sends no
    // item of its own.
    EXPECT_EQ(env->delivered, std::vector<int>{7009});
    EXPECT_DOUBLE_EQ(bracket().Fx1.GetValue(), 120);
    // The view goes to the loads and not to the bracket, unlike the overhang below, as the load
    // has moved too.
    EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomLasten}));
}

TEST_F(BracketPage, TheFrontOverhangResetsTheLoadDistanceY) {
    openBracket(TBracketKind::TopOfSlab, cpTopOfSlabBracket);
    enter(page->edtUeberstandVorn, 150); // d = 35 + 150
    EXPECT_DOUBLE_EQ(bracket().Fd.GetValue(), 185);
    // The load returns to the middle of the new depth: 185 / 2 = 92.5.
    EXPECT_DOUBLE_EQ(bracket().Fy1.GetValue(), 92.5);
    EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBracket}));
}

TEST_F(BracketPage, ThePressureStripSetsItsHeightByDesignCode) {
    // A design code with the strip height that ticking the box must set.
    struct Case {
        TProductMode mode;
        double ticked;
    };
    // The height depends on the unit system: 0.25 inches for the imperial code and 5 millimetres
    // for the other two.
    for (const Case& c : {Case{pmUSA_imperial, 0.25}, Case{pmEurope, 5}, Case{pmEN1992_4_2018_D, 5}}) {
        SCOPED_TRACE(int(c.mode));
        openBracket(TBracketKind::TopOfSlab, cpTopOfSlabBracket, c.mode, c.mode == pmUSA_imperial ? 12 : 300);
        EXPECT_FALSE(shown(page->lgDruckleisteBreite));
        page->chkDruckleiste->click();
        EXPECT_EQ(env->delivered, std::vector<int>{7045});
        EXPECT_DOUBLE_EQ(bracket().Fhp.GetValue(), c.ticked);
        EXPECT_TRUE(shown(page->lgDruckleisteBreite));
        EXPECT_TRUE(shown(page->lgDruckleisteAbstand));
        // A height that the rule would not choose, so the next click has something to correct.
        // Without it the value would already be right and the check would prove nothing.
        bracket().Fhp.SetValueInGlobalUnit(1, true);
        page->chkVerschiebebereich->click(); // the displacement range applies the same rule
        EXPECT_DOUBLE_EQ(bracket().Fhp.GetValue(), c.ticked);
        EXPECT_TRUE(shown(page->liVerschiebebereich3));
        // Unticking sets the height to 0 and hides the rows again, so a height of 0 stands for a
        // bracket without a strip.
        page->chkDruckleiste->click();
        EXPECT_DOUBLE_EQ(bracket().Fhp.GetValue(), 0);
        EXPECT_FALSE(shown(page->lgDruckleisteBreite));
    }
}

TEST_F(BracketPage, TheDisplacementLengthShowsWithTheRange) {
    for (TBracketKind kind : {TBracketKind::FrontFace, TBracketKind::General}) {
        openBracket(kind, kind == TBracketKind::FrontFace ? cpFrontFaceBracket : cpGeneralBracket);
        EXPECT_FALSE(shown(page->liVerschiebebereich3));
        // The click writes the flag into the loads of the position, not into the bracket, and
        // shows the length row at once.
        page->chkVerschiebebereich->click();
        EXPECT_TRUE(position().Loads().FVerschiebebereich);
        EXPECT_TRUE(shown(page->liVerschiebebereich3));
    }
}

TEST_F(BracketPage, ADrawingPartFocusesItsEdit) {
    openBracket(TBracketKind::TopOfSlab, cpTopOfSlabBracket);
    page->ConstructionClicked(554);
    EXPECT_TRUE(page->edtSchraubenabstand->hasFocus());
    // The part has an edit on this page, but its row is hidden as long as the strip is off, so it
    // must not take the focus.
    page->ConstructionClicked(542);
    EXPECT_FALSE(page->edtDruckleisteAbstand->hasFocus()) << "hidden without the pressure strip";
    page->ConstructionClicked(537);
    EXPECT_TRUE(page->edtUeberstandHinten->hasFocus());

    openBracket(TBracketKind::FrontFace, cpFrontFaceBracket);
    // Part 554 is asked for on three pages: here and on the top-of-slab page it leads to the bolt
    // spacing, while the general page below ignores it.
    page->ConstructionClicked(554);
    EXPECT_TRUE(page->edtSchraubenabstand->hasFocus());
    page->ConstructionClicked(555);
    EXPECT_TRUE(page->edtAbstandLaschen->hasFocus());

    openBracket(TBracketKind::General, cpGeneralBracket);
    page->ConstructionClicked(541);
    EXPECT_TRUE(page->edtPositionLinks->hasFocus());
    page->ConstructionClicked(554); // no bolt spacing here
    // A part without an edit leaves the focus where part 541 had put it.
    EXPECT_TRUE(page->edtPositionLinks->hasFocus());
}

TEST_F(BracketPage, TheFirstPressZoomsAndHighlightsItsPart) {
    openBracket(TBracketKind::TopOfSlab, cpTopOfSlabBracket);
    // A foreign group has to be active first, because a press inside the page's own group neither
    // zooms nor highlights.
    dmZRB->SetActiveNavBarGroup(Beton);
    QTest::mousePress(page->edtBreite, Qt::LeftButton);
    EXPECT_EQ(dmZRB->ActiveNavBarGroup(), Bracket);
    // The order is part of the expectation: update the drawing, zoom to the bracket, then
    // highlight the part of the pressed edit.
    EXPECT_EQ(env->graphic().calls,
              (QStringList{QStringLiteral("UpdateGraphic"), QStringLiteral("ZoomBracket"),
                           QStringLiteral("HighlightConstuction 535")}));
    env->graphic().calls.clear();
    QTest::mousePress(page->edtHoehe, Qt::LeftButton);
    EXPECT_TRUE(env->graphic().calls.isEmpty()) << "the group is active already";

    // Switched away again, so that the next press counts as a first one.
    dmZRB->SetActiveNavBarGroup(Beton);
    QTest::mousePress(page->edtSchraubenanzahl, Qt::LeftButton); // 7018 has no part
    // With no part to show, the old highlight is removed, so that the drawing does not point to an
    // edit left before.
    EXPECT_EQ(env->graphic().calls.last(), QStringLiteral("UnHighlight"));
}

TEST_F(BracketPage, APressInTheBoltGridLeavesTheHighlight) {
    openBracket(TBracketKind::General, cpGeneralBracket);
    dmZRB->SetActiveNavBarGroup(Beton);
    // The cells of an item view receive the mouse in its viewport, so the click has to go there
    // and not to the grid itself.
    QWidget* cells = page->FormScrews()->grdScrews->viewport();
    QTest::mouseClick(cells, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dmZRB->ActiveNavBarGroup(), Bracket);
    // The list ends with the zoom: neither a highlight nor an UnHighlight follows, which sets the
    // grid apart from a press in an edit.
    EXPECT_EQ(env->graphic().calls,
              (QStringList{QStringLiteral("UpdateGraphic"), QStringLiteral("ZoomBracket")}));
}

TEST_F(BracketPage, TheGeneralPageRebindsAndPassesItemsToItsGrid) {
    openBracket(TBracketKind::General, cpGeneralBracket);
    kit::GridView* rows = page->FormScrews()->gtvScrews;
    EXPECT_EQ(rows->recordCount(), 2);
    // Written straight into the position, so the edit still shows the old start until item 7002
    // makes the page bind again.
    bracket().FstartX.SetValueInGlobalUnit(70, true);
    dmZRB->ProjectChanged(7002);
    EXPECT_DOUBLE_EQ(page->edtPositionLinks->value(), 70) << "rebound";
    EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBracket}));
    // The page has no grid rows of its own; it hands item 8 on to the embedded form, which empties
    // its grid.
    page->NotifyChange(8);
    EXPECT_EQ(rows->recordCount(), 0);
}

TEST_F(BracketPage, TheTwoRailPageOffersTheSlottedHoleLayouts) {
    loadTexts();
    openBracket(TBracketKind::TwoRail, cpTwoRailsBracket);
    kit::ImageCombo* combo = page->icbLangloch;
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    // A second binding must select the value in the existing entries. If it filled the list again,
    // three entries would become six.
    page->NotifyChange(1);
    EXPECT_EQ(combo->count(), 3) << "rebinding does not add the entries again";
    EXPECT_EQ(combo->valueAt(combo->itemIndex()).toInt(), int(lltnone));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(isDrawn(SlottedHolePicture(i).toImage()));
    // The entry is looked up by its value, so the test does not depend on the order of the list.
    // Setting it with notification acts like a choice by the user: the layout is written and item
    // 7050 reported.
    combo->setItemIndexNotifying(combo->indexOfValue(int(llt4a)));
    EXPECT_EQ(bracket().FLayoutSlotted, llt4a);
    EXPECT_EQ(env->delivered, std::vector<int>{7050});
    EXPECT_EQ(page->Item(QStringLiteral("liLangloch1"))->caption(), GetResText(20000804));
}

TEST_F(BracketPage, CaptionsAndSymbols) {
    loadTexts();
    openBracket(TBracketKind::TopOfSlab, cpTopOfSlabBracket);
    EXPECT_EQ(page->Item(QStringLiteral("liKonsole"))->caption(), GetResText(1492));
    EXPECT_EQ(page->Item(QStringLiteral("liUeberstandVorn1"))->caption(), GetResText(1483));
    EXPECT_EQ(page->Item(QStringLiteral("liUeberstandVorn3"))->caption(), QStringLiteral("a[sub]r2[/sub]"));
    EXPECT_EQ(page->Item(QStringLiteral("liSchraubenabstand3"))->caption(), QStringLiteral("d[sub]s[/sub]"));
    EXPECT_EQ(page->chkDruckleiste->text(), GetResText(1495));
    // The tag of an edit is the change item it reports, as the width test above receives the same
    // 7009.
    EXPECT_EQ(page->edtBreite->tag(), 7009);
    EXPECT_DOUBLE_EQ(page->edtBreite->value(), 200);
    // Width and spacing together explain the default bolts: (200 - 100) / 2 = 50 for the first and
    // 50 + 100 = 150 for the second.
    EXPECT_DOUBLE_EQ(page->edtSchraubenabstand->value(), 100);
}

TEST_F(BracketPage, RendersOffscreen) {
    loadTexts();
    const struct {
        TBracketKind kind;
        TChannelPosition channel;
        const char* shot;
    } pages[] = {{TBracketKind::General, cpGeneralBracket, "bracket-general"},
                 {TBracketKind::TwoRail, cpTwoRailsBracket, "bracket-two-rail"},
                 {TBracketKind::TopOfSlab, cpTopOfSlabBracket, "bracket-top-of-slab"},
                 {TBracketKind::FrontFace, cpFrontFaceBracket, "bracket-front-face"}};
    for (const auto& p : pages) {
        openBracket(p.kind, p.channel);
        host.resize(460, 700);
        // The resize takes effect in the event loop, so it has to run before the page is drawn
        // into the picture.
        QTest::qWait(20);
        EXPECT_TRUE(isDrawn(grabShot(host, QLatin1String(p.shot)))) << p.shot;
    }
}

namespace {

// Whether row aRow of the grid lies wholly inside the grid's visible cells.
bool RowShown(const kit::Grid& aGrid, int aRow) {
    // The position is relative to the viewport and negative for a row scrolled out at the top. At
    // the bottom the whole row has to fit: in a viewport 200 high, a row 30 high that starts at
    // 180 ends at 210 and does not count as shown.
    const int top = aGrid.rowViewportPosition(aRow);
    return aGrid.isVisible() && top >= 0 && top + aGrid.rowHeight(aRow) <= aGrid.viewport()->height();
}

} // namespace

// The bolt grid of the general and the two-rail page grows with its rows, so the page makes room for them;
// beyond eight rows the grid keeps its height and scrolls to the bolt just added.
TEST_F(BracketPage, TheBoltGridShowsEveryRowAndScrollsBeyondEight) {
    for (TBracketKind kind : {TBracketKind::General, TBracketKind::TwoRail}) {
        SCOPED_TRACE(kind == TBracketKind::General ? "general" : "two-rail");
        openBracket(kind, kind == TBracketKind::General ? cpGeneralBracket : cpTwoRailsBracket);
        // Row positions are valid after the layout has run, so pending events are handled before
        // each measurement.
        QApplication::processEvents();
        TfrmZRBGeneralBracketSchrauben& screws = *page->FormScrews();
        kit::Grid& grid = *screws.grdScrews;
        EXPECT_TRUE(RowShown(grid, 0) && RowShown(grid, 1)) << "the two bolts of a new bracket";
        screws.actAddScrew->execute();
        // The page gives the grid its new height in this step; the action alone changes just the
        // rows.
        page->UpdateVisibilities(); // as the main window after the change
        QApplication::processEvents();
        for (int row = 0; row < 3; ++row)
            EXPECT_TRUE(RowShown(grid, row)) << "row " << row + 1;
        EXPECT_FALSE(grid.verticalScrollBar()->isVisible());

        // Two default bolts, the one added above and these seven make ten rows, two more than fit.
        for (int i = 0; i < 7; ++i)
            screws.actAddScrew->execute();
        page->UpdateVisibilities();
        QApplication::processEvents();
        ASSERT_EQ(screws.gtvScrews->recordCount(), 10);
        EXPECT_TRUE(grid.verticalScrollBar()->isVisible()) << "ten rows scroll";
        // A new bolt goes to half the first position, so from 25 the additions run 12.5, 6.25 and
        // so on. The latest is the smallest and lies in row 0, which must be in view after the
        // scroll.
        EXPECT_TRUE(RowShown(grid, 0)) << "the bolt added last sorts first";
        // Takes the page alone and not the host, so the picture shows the page with its grown
        // grid.
        EXPECT_TRUE(isDrawn(grabShot(*page, kind == TBracketKind::General
                                                ? QStringLiteral("bracket-general-ten-bolts")
                                                : QStringLiteral("bracket-two-rail-ten-bolts"))));
    }
}
