// The bracket load pages: symbols per design code, defaults, visibility and the reactions to change items.
#include "input/EingabeBelastungEditoren.h"
#include "input/LoadBracket.h"
#include "input/tests/InputPageFixture.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterLoads.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"

#include "QStringPrinter.h"

#include <QTest>

#include <vector>

using namespace input;

namespace {

// Returns the concrete page under the base type, so one function pointer type in TPageCase serves
// all three pages.
template <class P> TPagePtr<TfrmCustomLoadBracket> make(QWidget* aHost) {
    return createPage<P>(aHost);
}

// What a test needs to open one of the load pages: the channel position it belongs to and the
// function that creates it. The kind names the page in traces and chooses the name of a picture.
struct TPageCase {
    TBracketKind kind;
    TChannelPosition channel;
    TPagePtr<TfrmCustomLoadBracket> (*maker)(QWidget*);
};

const TPageCase kTopOfSlab{TBracketKind::TopOfSlab, cpTopOfSlabBracket, &make<TfrmLoadTopOfSlabBracket>};
const TPageCase kFrontFace{TBracketKind::FrontFace, cpFrontFaceBracket, &make<TfrmLoadFrontFaceBracket>};
const TPageCase kGeneral{TBracketKind::General, cpGeneralBracket, &make<TfrmLoadGeneralBracket>};

// Fixture for the three load pages. Tests either act on a widget and read the position, or write
// the position directly and send a change item to see the page react. The drawing is observed in
// two places: requests for update actions and env->graphic().calls for direct calls.
class BracketLoadPage : public InputPageFixture<TfrmCustomLoadBracket> {
protected:
    // A new bracket position: the page's defaults written, then bound (item 1).
    void openLoads(const TPageCase& aPage, TProductMode aMode = pmEurope,
                   const std::function<void(TZRBPosition&)>& aSetup = {}) {
        openWith(
            aMode,
            [=](TZRBPosition& p) {
                p.Geometry().FChannelPosition = aPage.channel;
                p.Loads().SetLoadType(ltBracket);
                p.Channel().FLaenge.SetValueInGlobalUnit(300, true);
                // A normal force other than 0, so a later 0 proves that InitValues wrote the
                // default and did not just find it.
                p.Bracket().FN.SetValueInGlobalUnit(7, true);
                // Runs last in the setup, so a test can replace what was set above, such as the
                // channel position.
                if (aSetup) aSetup(p);
            },
            aPage.maker);
        // The order matters: the defaults go into the position, item 1 then binds them to the
        // edits, and the visibilities follow from the bound state. The records are emptied last,
        // so they start with the test's own actions.
        page->InitValues();
        page->NotifyChange(1);
        page->UpdateVisibilities();
        env->delivered.clear();
        requests.Clear();
        env->graphic().calls.clear();
    }
    QString symbol(const char* aItem) const { return page->Item(QLatin1String(aItem))->caption(); }
    // Asks whether the widget would be visible if the page were, so the page need not be on
    // screen. A hidden container between the two also makes this false.
    bool shown(QWidget* aWidget) const { return aWidget->isVisibleTo(page.get()); }
    TParameterChannelLoad& loads() const { return position().Loads(); }
};

} // namespace

TEST_F(BracketLoadPage, ANewGeneralBracketShowsZeroDesignLoads) {
    loadTexts();
    openLoads(kGeneral, pmEN1992_4_2018);
    EXPECT_EQ(symbol("liNormalkraft3"), QStringLiteral("N[sub]d[/sub]"));
    // The axis letters of the item names and of the symbols differ: the Vzd row shows y and the
    // Vyd row shows x. The same holds for the moments, where BiegemomentY shows x and BiegemomentZ
    // shows y.
    EXPECT_EQ(symbol("liQuerkraftVzd3"), QStringLiteral("V[sub]yd[/sub]"));
    EXPECT_EQ(symbol("liQuerkraftVyd3"), QStringLiteral("V[sub]xd[/sub]"));
    EXPECT_EQ(symbol("liTorsionsmoment3"), QStringLiteral("M[sub]zd[/sub]"));
    EXPECT_EQ(symbol("liBiegemomentY3"), QStringLiteral("M[sub]xd[/sub]"));
    EXPECT_EQ(symbol("liBiegemomentZ3"), QStringLiteral("M[sub]yd[/sub]"));
    EXPECT_EQ(symbol("liBiegemomentMzq3"), QStringLiteral("M[sub]zq[/sub]"));
    for (kit::NumericEdit* edit : {page->edtNormalkraft, page->edtQuerkraftVzd, page->edtQuerkraftVyd,
                                   page->edtTorsionsmoment, page->edtBiegemomentY, page->edtBiegemomentZ}) {
        EXPECT_TRUE(shown(edit)) << edit->objectName().toStdString();
        EXPECT_DOUBLE_EQ(edit->value(), 0) << edit->objectName().toStdString();
    }
    // The fixture had set 7 here, so the 0 comes from the page's defaults.
    EXPECT_DOUBLE_EQ(position().Bracket().FN.GetValue(), 0);
    for (QWidget* hidden : {page->lgLasten2, page->lgBeiwertYg, page->lgBeiwertYq, page->lgSeis_Option_B})
        EXPECT_FALSE(shown(hidden)) << hidden->objectName().toStdString();
    EXPECT_TRUE(shown(page->lgBrandbelastung));
    EXPECT_FALSE(shown(page->lgFeuerwiderstand)) << "no fire resistance class yet";
    EXPECT_FALSE(page->lgBemessungslasten->isEnabled());
    EXPECT_EQ(page->Item(QStringLiteral("liNormalkraft1"))->caption(), GetResText(1531));
    EXPECT_EQ(page->Item(QStringLiteral("liLasten"))->caption(), GetResText(1538));
    // The load page leaves the bolt list empty; the bolts come from the geometry page, whose
    // defaults are written after it.
    EXPECT_TRUE(position().Bracket().ScrewPositions().FItems.empty());

    // Ticking fire exposure chooses class R90 in the position, and with a class set the resistance
    // row appears.
    page->chkBrandbelastung->click();
    EXPECT_EQ(loads().FFeuerwiderstandsdauer, fwdR90);
    EXPECT_TRUE(shown(page->lgFeuerwiderstand));
}

TEST_F(BracketLoadPage, QEVAndTheLongitudinalTensionOptionHideTheFireRows) {
    // The setup replaces the position chosen by kTopOfSlab, so the same page is opened for the QEV
    // variant.
    openLoads(kTopOfSlab, pmEurope,
              [](TZRBPosition& p) { p.Geometry().FChannelPosition = cpTopOfSlabBracket_QEV; });
    EXPECT_FALSE(shown(page->lgBrandbelastung));
    openLoads(kFrontFace, pmAustralia);
    EXPECT_FALSE(shown(page->lgBrandbelastung)) << "no fire design in Australia";

    openLoads(kTopOfSlab, pmEurope);
    EXPECT_TRUE(shown(page->lgBrandbelastung));
    // Both fire values start away from their neutral state, so the reset checked below cannot pass
    // by chance.
    loads().FFeuerwiderstandsdauer = fwdR120;
    loads().FBrandbeanspruchungTyp = brMehrseitig;
    position().Laengszug().FIsTR17080 = true;
    // The flag was written straight into the position, so the page learns of it through this item.
    // It then clears the fire class, returns to one-sided exposure and hides both rows.
    dmZRB->ProjectChanged(11001);
    EXPECT_EQ(loads().FFeuerwiderstandsdauer, fwdNone);
    EXPECT_EQ(loads().FBrandbeanspruchungTyp, brEinseitig);
    EXPECT_FALSE(shown(page->lgBrandbelastung));
    EXPECT_FALSE(shown(page->lgFeuerwiderstand));
}

TEST_F(BracketLoadPage, SeismicCategoryCDEFShowsTheOptionsAndItsSymbols) {
    openLoads(kGeneral, pmUSA_metric);
    EXPECT_EQ(symbol("liNormalkraft3"), QStringLiteral("N[sub]u[/sub]"));
    EXPECT_EQ(symbol("liNormalkraftNg3"), QStringLiteral("N[sub]D[/sub]"));
    EXPECT_EQ(symbol("liQuerkraftVzq3"), QStringLiteral("V[sub]zL[/sub]"));
    // Written past the page, which therefore reacts when item 28 arrives and not before.
    loads().FSeismicKategorieType = seikCDEF;
    dmZRB->ProjectChanged(28);
    for (QWidget* row : {page->lgSeis_Option_B, page->lgSeis_Option_C, page->lgSeis_Option_D})
        EXPECT_TRUE(shown(row));
    // The design symbols change their index from u to ue, while the dead load keeps its D.
    EXPECT_EQ(symbol("liNormalkraft3"), QStringLiteral("N[sub]ue[/sub]"));
    EXPECT_EQ(symbol("liQuerkraftVzd3"), QStringLiteral("V[sub]yue[/sub]"));
    EXPECT_EQ(symbol("liQuerkraftVyd3"), QStringLiteral("V[sub]xue[/sub]"));
    EXPECT_EQ(symbol("liNormalkraftNg3"), QStringLiteral("N[sub]D[/sub]")) << "unchanged";
    // The option button writes its choice straight into the position.
    page->rbOptionC->click();
    EXPECT_EQ(loads().FSeismicType, seiOptionC);
}

TEST_F(BracketLoadPage, DesignSymbolsByCodeOnEveryPage) {
    // One design code with the symbols expected for the normal force and the two shear forces. The
    // members vz and vy follow the item names, not the axis letters in the texts.
    struct Case {
        TProductMode mode;
        const char *n, *vz, *vy;
    };
    const Case cases[] = {
        {pmAustralia, "N[sup] * [/sup]", "V[sub]y[/sub][sup] * [/sup]", "V[sub]x[/sub][sup] * [/sup]"},
        {pmHongKong, "N[sub]ch[/sub]", "V[sub]ych[/sub]", "V[sub]xch[/sub]"},
        {pmEurope, "N[sub]d[/sub]", "V[sub]yd[/sub]", "V[sub]xd[/sub]"},
        {pmUSA_imperial, "N[sub]u[/sub]", "V[sub]yu[/sub]", "V[sub]xu[/sub]"},
    };
    // Three pages by four codes give twelve runs, each on a newly opened position, so no symbol
    // can be left over from the code before.
    for (const TPageCase& p : {kTopOfSlab, kFrontFace, kGeneral})
        for (const Case& c : cases) {
            // Without the trace a failure in this double loop would not tell which page and code
            // it belongs to.
            SCOPED_TRACE(testing::Message() << "page " << int(p.kind) << " mode " << int(c.mode));
            openLoads(p, c.mode);
            EXPECT_EQ(symbol("liNormalkraft3"), QLatin1String(c.n));
            EXPECT_EQ(symbol("liQuerkraftVzd3"), QLatin1String(c.vz));
            EXPECT_EQ(symbol("liQuerkraftVyd3"), QLatin1String(c.vy));
        }
}

TEST_F(BracketLoadPage, DefaultsOfTheEdgesAndTheSeismicSettings) {
    struct Case {
        TPageCase page;
        TProductMode mode;
        bool hasC12;
        double c2;
        TSeismicKategorieType category;
    };
    // The same page can differ by code: the front face gets an edge distance of 750 in Europe but
    // 500 in Canada. The 30 of the imperial row is in inches, the other distances are in
    // millimetres.
    const Case cases[] = {{kTopOfSlab, pmEurope, false, 500, seikNone},
                          {kFrontFace, pmEurope, true, 750, seikNone},
                          {kFrontFace, pmCanada, true, 500, seikAB},
                          {kGeneral, pmUSA_imperial, false, 30, seikAB}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << int(c.page.kind) << " mode " << int(c.mode));
        openLoads(c.page, c.mode);
        const TParameterGeometry& g = position().Geometry();
        EXPECT_TRUE(g.FHasC1_1);
        EXPECT_EQ(g.FHasC1_2, c.hasC12);
        EXPECT_DOUBLE_EQ(g.FC2_1Schiene.GetValue(), c.c2);
        EXPECT_EQ(loads().FSeismicKategorieType, c.category);
        EXPECT_EQ(loads().FSeismicType, seiNone);
        EXPECT_TRUE(loads().FBemessungslasten);
    }
}

TEST_F(BracketLoadPage, AWidthBelowXOneShowsTheWidthAndLeavingWritesNothing) {
    for (const TPageCase& p : {kTopOfSlab, kGeneral}) {
        SCOPED_TRACE(int(p.kind));
        openLoads(p);
        // The distance is bound at 150 first, so the edit really shows a value above the width of
        // 120 set next.
        position().Bracket().Fx1.SetValueInGlobalUnit(150, true);
        page->NotifyChange(1);
        position().Bracket().Fb.SetValueInGlobalUnit(120, true);
        // Item 7009 reports the new width. The load must not stand outside the bracket, so x1
        // drops from 150 to 120, and the edit has to show the new value as well.
        dmZRB->ProjectChanged(7009);
        EXPECT_DOUBLE_EQ(position().Bracket().Fx1.GetValue(), 120);
        EXPECT_DOUBLE_EQ(page->edtLastabstandLinks->value(), 120);
        EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomLasten}));
        env->delivered.clear();
        // Leaving the edit compares it with the position. Had it kept the old 150, this step would
        // write 150 back over the lowered 120; with both at 120 nothing is reported.
        page->Editoren().ValidateEditExit(page->edtLastabstandLinks);
        EXPECT_TRUE(env->delivered.empty());
        EXPECT_DOUBLE_EQ(position().Bracket().Fx1.GetValue(), 120);
    }
}

TEST_F(BracketLoadPage, ADrawingPartFocusesItsEdit) {
    openLoads(kGeneral);
    page->ConstructionClicked(548);
    EXPECT_TRUE(page->edtNormalkraft->hasFocus());
    page->ConstructionClicked(551);
    EXPECT_TRUE(page->edtTorsionsmoment->hasFocus());

    openLoads(kTopOfSlab);
    page->ConstructionClicked(548);
    EXPECT_TRUE(page->edtNormalkraft->hasFocus());
    // Part 551 belongs to the torsional moment, which this page does not offer, so the focus stays
    // on the edit that part 548 gave it to.
    page->ConstructionClicked(551);
    EXPECT_TRUE(page->edtNormalkraft->hasFocus()) << "no moments on this page";
    page->ConstructionClicked(547);
    EXPECT_TRUE(page->edtLastabstandUnten->hasFocus());
}

TEST_F(BracketLoadPage, TheFirstPressZoomsToTheLoadsAndHighlights) {
    openLoads(kFrontFace);
    // Another group has to be active, because the zoom and the highlight come with the switch to
    // the load group.
    dmZRB->SetActiveNavBarGroup(Bracket);
    // The press makes the load group active, then the drawing is updated, zoomed and highlighted
    // in that order. Part 547 is the front distance on this page, whereas on the top-of-slab page
    // it is the lower one.
    QTest::mousePress(page->edtLastabstandVorn, Qt::LeftButton);
    EXPECT_EQ(dmZRB->ActiveNavBarGroup(), Belastung);
    EXPECT_EQ(env->graphic().calls,
              (QStringList{QStringLiteral("UpdateGraphic"), QStringLiteral("ZoomLasten"),
                           QStringLiteral("HighlightConstuction 547")}));
    env->graphic().calls.clear();
    QTest::mousePress(page->edtNormalkraft, Qt::LeftButton);
    EXPECT_TRUE(env->graphic().calls.isEmpty()) << "the group is active already";
}

TEST_F(BracketLoadPage, UpdatesTheDrawingByItsTable) {
    openLoads(kGeneral);
    // Item 7032 is in this page's table, so it asks for an update first and the zoom to the loads
    // after it.
    dmZRB->ProjectChanged(7032);
    EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomLasten}));
    requests.Clear();
    dmZRB->ProjectChanged(7010); // not the general page's
    EXPECT_TRUE(requests.received.empty());
    openLoads(kFrontFace);
    dmZRB->ProjectChanged(6008);
    EXPECT_TRUE(requests.received.empty()) << "the front-face page only updates its rows";
}

TEST_F(BracketLoadPage, RendersOffscreen) {
    loadTexts();
    for (const TPageCase& p : {kGeneral, kTopOfSlab}) {
        openLoads(p);
        // A fixed size gives the page the same layout in each picture.
        host.resize(460, 700);
        // Lets the event loop handle the resize and the painting before the picture is taken.
        QTest::qWait(20);
        EXPECT_TRUE(
            isDrawn(grabShot(host, p.kind == TBracketKind::General ? QStringLiteral("bracket-loads-general")
                                                                   : QStringLiteral("bracket-loads-top"))));
    }
}
