/*
 * Checks the page that edits the tension reinforcement: a presence selector that reveals the
 * inputs for diameter, count, bond region and bracket form. A selection is written to the model
 * and queued as an item from 9001 to 9005, and the notification in turn updates visibilities and
 * the tip and requests the drawing. InitValues resets the model by design code, and InitEditoren
 * then brings the selectors in line with it. Many tests therefore write the model first, bind,
 * clear the records and act last.
 */
#include "input/EingabeBewehrungZug.h"
#include "input/InputPageRegistry.h"
#include "input/tests/ReinforcementTestFixture.h"
#include "input/tests/support/WidgetTestSupport.h"

#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZeltorRegistryOptions.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/ScreenTips.h"

#include "QStringPrinter.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace input;

namespace {

// Starts in the pmEurope environment of the base class. makePage renews just the page and keeps
// the position, useCode renews both.
class TensionPageTest : public ReinforcementTest {
protected:
    // The yield strengths need the store that the base class installs, and they are saved before
    // the page is made.
    void SetUp() override {
        ReinforcementTest::SetUp();
        UseDistinctYieldStrengths();
        makePage();
    }
    // The page goes first, as the environment it is attached to ends in the base class.
    void TearDown() override {
        page.reset();
        ReinforcementTest::TearDown();
    }
    // Releases the old page before the new one is connected, so there are never two attached to
    // the environment. Values already in the position are kept and bound.
    void makePage() {
        page.reset();
        env->UseGraphicWindow();
        page = createPage<TfrmEingabeBewehrungZug>();
        requests.Connect(*page);
        env->Attach(*page);
        page->LoadResourceStrings();
        page->InitEditoren();
        page->UpdateVisibilities();
    }
    // Resets the page before UseCode destroys the environment under it; values set in the old
    // position are gone afterwards.
    void useCode(TProductMode aProductMode) {
        page.reset();
        UseCode(aProductMode);
        makePage();
    }
    TParameterReinforcementTension& tension() const { return position().ReinforcementTension(); }
    // A user's choice of the entry.
    static void choose(kit::ListCombo* aCombo, const QString& aText) {
        // A text without an entry gives a negative index. The ASSERT then leaves this helper but
        // not the calling test, which goes on with its own checks.
        const int index = aCombo->findText(aText);
        ASSERT_GE(index, 0) << aText.toStdString();
        aCombo->setItemIndexNotifying(index);
    }
    // Called after a page is built or bound, so that later checks see just the effects of the
    // action under test.
    void clearRecords() {
        env->delivered.clear();
        env->graphic().calls.clear();
        requests.Clear();
    }

    TPagePtr<TfrmEingabeBewehrungZug> page;
    DrawingRequestRecorder requests;
};

// Moves each field off its default, resets, and compares with the defaults of the code; the
// selector is read after a new binding, since that is what carries the model to the page.
TEST_F(TensionPageTest, InitValuesResetsByDesignCode) {
    struct Case {
        TProductMode code;
        double fyk;
        TStressUnit fykUnit;
        double ds;
        TLengthUnit dsUnit;
        // The text the diameter selector shows once the reset value is bound. It can differ in
        // size from the stored one, as the Canadian row shows.
        QString shown;
    };
    const Case cases[] = {
        {pmUSA_imperial, 61000, su_psi, 0.375, lu_in, "# 3"},
        {pmUSA_metric, 420, su_N_mm2, 9.525, lu_mm, "# 3"},
        {pmCanada, 401, su_N_mm2, 9.525, lu_mm, "10M"}, // Canada's own option; 9.525 mm snapped to 11.3 mm
        {pmAustralia, 550, su_N_mm2, 12, lu_mm, "12 mm"},
        {pmEurope, 550, su_N_mm2, 8, lu_mm, "8 mm"},
        {pmHongKong, 550, su_N_mm2, 8, lu_mm, "8 mm"},
        {pmEN1992_4_2018_UK, 550, su_N_mm2, 8, lu_mm, "8 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        useCode(c.code);
        tension().FEnabled = true;
        tension().FVerbundbereich = VBII;
        tension().FAnzahlProBolzen = 2;
        tension().FBuegelForm = zbfWinkelBuegl;
        // Neither 30 mm nor a strength of 1 occurs in the expected columns, so a field that the
        // reset skipped fails in every row.
        tension().Setds(LengthRecord(30, lu_mm));
        tension().Ffyk = StressRecord(1, su_N_mm2);
        clearRecords();
        page->InitValues();
        EXPECT_FALSE(tension().FEnabled);
        EXPECT_EQ(tension().FVerbundbereich, VBI);
        EXPECT_EQ(tension().FAnzahlProBolzen, 1);
        EXPECT_EQ(tension().FBuegelForm, zbfGeraderBuegel);
        // Unit and value are compared as stored, without conversion: 0.375 in and 9.525 mm are the
        // same size, yet each code must keep its own unit.
        EXPECT_EQ(tension().GetdsValue().FUnit, c.dsUnit);
        EXPECT_DOUBLE_EQ(tension().GetdsValue().FValue, c.ds);
        EXPECT_EQ(tension().Ffyk.FUnit, c.fykUnit);
        EXPECT_DOUBLE_EQ(tension().Ffyk.FValue, c.fyk);
        EXPECT_TRUE(env->delivered.empty());
        page->InitEditoren();
        EXPECT_EQ(page->cbDurchmesserBuegelZug->currentText(), c.shown);
    }
    // pmCanada's diameter is read back as its 10M size
    useCode(pmCanada);
    page->InitValues();
    // Getds with a code gives the size of that code, 11.3 mm, while GetdsValue above gave the
    // stored 9.525 mm.
    EXPECT_DOUBLE_EQ(tension().Getds(pmCanada).GetValueIn(lu_mm), 11.3);
}

// Under pmEN1992_4 the diameter selector has no entries and InitValues changes nothing, so the 14
// mm, the count of 2 and the presence all stay.
TEST_F(TensionPageTest, NothingIsResetUnderTheCodeWithoutBarSizes) {
    useCode(pmEN1992_4);
    tension().FEnabled = true;
    tension().FAnzahlProBolzen = 2;
    tension().Setds(LengthRecord(14, lu_mm));
    page->InitValues();
    EXPECT_TRUE(tension().FEnabled);
    EXPECT_EQ(tension().FAnzahlProBolzen, 2);
    EXPECT_DOUBLE_EQ(tension().GetdsValue().GetValueIn(lu_mm), 14);
    page->InitEditoren();
    EXPECT_EQ(page->cbDurchmesserBuegelZug->count(), 0);
    EXPECT_EQ(page->cbDurchmesserBuegelZug->itemIndex(), -1);
}

// Display and model may differ after binding: 20 mm shows as "6 mm" and a count of 3 as "1", while
// the stored values remain. Merely opening a position must not change it.
TEST_F(TensionPageTest, StoredValuesWithoutEntryShowTheFirst) {
    tension().FEnabled = true;
    tension().Setds(LengthRecord(20, lu_mm));
    tension().FAnzahlProBolzen = 3;
    page->InitEditoren();
    EXPECT_EQ(page->cbBewehrungZug->itemIndex(), 1);
    EXPECT_EQ(page->cbDurchmesserBuegelZug->currentText(), "6 mm");
    EXPECT_EQ(page->cbAnzahlZug->currentText(), "1");
    EXPECT_DOUBLE_EQ(tension().GetdsValue().GetValueIn(lu_mm), 20);
    EXPECT_EQ(tension().FAnzahlProBolzen, 3);
    EXPECT_TRUE(env->delivered.empty());

    // the user picks the entry shown: now it is written
    choose(page->cbDurchmesserBuegelZug, "6 mm");
    EXPECT_DOUBLE_EQ(tension().GetdsValue().GetValueIn(lu_mm), 6);
    EXPECT_EQ(env->delivered, std::vector<int>{9002});
}

// Switching the presence on reveals diameter, count and bracket form under each code listed, but
// the bond region just where bondRegion is true.
TEST_F(TensionPageTest, PresenceRevealsTheInputsOfTheCode) {
    struct Case {
        TProductMode code;
        bool bondRegion;
    };
    const Case cases[] = {
        {pmEurope, true},           {pmHongKong, true},  {pmEN1992_4_2018, true},
        {pmEN1992_4_2018_CH, true}, {pmAustralia, true}, {pmUSA_metric, false},
        {pmUSA_imperial, false},    {pmCanada, false},   {pmEN1992_4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        useCode(c.code);
        for (kit::LayoutGroup* group : {page->lgDurchmesserBuegelZug, page->lgAnzahlZug,
                                        page->lgVerbundbereichZug, page->lgZugBuegelForm})
            EXPECT_TRUE(group->isHidden()) << group->objectName().toStdString();
        EXPECT_EQ(page->hscMain->tipOf(page->cbBewehrungZug), nullptr);
        // Drops what building the page under this code recorded, so the single 9005 below comes
        // from the selector.
        clearRecords();

        // Entry 1 stands for reinforcement present, entry 0 for none. One selection sets the flag,
        // queues 9005, opens the groups, sets the tip and highlights the reinforcement.
        page->cbBewehrungZug->setItemIndexNotifying(1);
        EXPECT_TRUE(tension().FEnabled);
        EXPECT_EQ(env->delivered, std::vector<int>{9005});
        EXPECT_FALSE(page->lgDurchmesserBuegelZug->isHidden());
        EXPECT_FALSE(page->lgAnzahlZug->isHidden());
        EXPECT_FALSE(page->lgZugBuegelForm->isHidden());
        EXPECT_EQ(!page->lgVerbundbereichZug->isHidden(), c.bondRegion);
        EXPECT_EQ(page->hscMain->tipOf(page->cbBewehrungZug), page->stpBewehrungVorhandenZug);
        EXPECT_EQ(env->graphic().calls.filter("Highlight"), QStringList{"HighlightBewehrungZug"});
        EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBewehrungZug}));
    }
}

// The way back from the test above: the groups close, the tip is taken away, nothing is
// highlighted, and the zoom goes to the concrete instead of the tension reinforcement.
TEST_F(TensionPageTest, SwitchingOffHidesAndZoomsOnTheConcrete) {
    tension().FEnabled = true;
    // The flag was written directly, so the page is brought in line by hand: InitEditoren for the
    // selector, UpdateVisibilities for the groups, LoadHints for the tip.
    page->InitEditoren();
    page->UpdateVisibilities();
    page->LoadHints();
    // Without a tip in place beforehand, the later check for none would prove nothing.
    ASSERT_EQ(page->hscMain->tipOf(page->cbBewehrungZug), page->stpBewehrungVorhandenZug);
    clearRecords();

    page->cbBewehrungZug->setItemIndexNotifying(0);
    EXPECT_FALSE(tension().FEnabled);
    EXPECT_EQ(env->delivered, std::vector<int>{9005});
    EXPECT_TRUE(page->lgDurchmesserBuegelZug->isHidden());
    EXPECT_TRUE(page->lgVerbundbereichZug->isHidden());
    EXPECT_EQ(page->hscMain->tipOf(page->cbBewehrungZug), nullptr);
    EXPECT_TRUE(env->graphic().calls.filter("Highlight").isEmpty());
    EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBeton}));

    // the same choice again: nothing
    clearRecords();
    page->cbBewehrungZug->setItemIndexNotifying(0);
    EXPECT_TRUE(env->delivered.empty());
    EXPECT_TRUE(requests.received.empty());
}

// Selects by index and checks for each selector whether an item is queued and a drawing requested.
// An equal value does neither.
TEST_F(TensionPageTest, SelectionsWriteAndRedrawByItem) {
    tension().FEnabled = true;
    tension().FAnzahlProBolzen = 1;
    tension().FVerbundbereich = VBI;
    tension().FBuegelForm = zbfGeraderBuegel;
    tension().Setds(LengthRecord(8, lu_mm));
    page->InitEditoren();
    const std::vector<TGrafikUpdateAction> redraw{uaUpdate, uaZoomBewehrungZug};
    struct Case {
        kit::ListCombo* TfrmEingabeBewehrungZug::*combo;
        int entry;
        // Also the switch for the check in the loop, where 0 turns the expected list into an empty
        // one.
        int item; // 0: nothing queued
        std::vector<TGrafikUpdateAction> actions;
    };
    // The rows share one page, so their order matters: the second bond region row is an equal
    // value because the row before it wrote VBII. In the European diameter list entry 1 is 8 mm
    // and entry 5 is 16 mm; in the bracket list entry 0 is zbfWinkelBuegl.
    const Case cases[] = {
        {&TfrmEingabeBewehrungZug::cbAnzahlZug, 0, 0, {}}, // equal value
        {&TfrmEingabeBewehrungZug::cbAnzahlZug, 1, 9001, redraw},
        {&TfrmEingabeBewehrungZug::cbDurchmesserBuegelZug, 1, 0, {}}, // "8 mm" as stored
        {&TfrmEingabeBewehrungZug::cbDurchmesserBuegelZug, 5, 9002, redraw},
        {&TfrmEingabeBewehrungZug::cbVerbundbereichZug, 1, 9003, {}}, // bond region: no drawing
        {&TfrmEingabeBewehrungZug::cbVerbundbereichZug, 1, 0, {}},
        {&TfrmEingabeBewehrungZug::cbZugBuegelForm, 0, 9004, redraw},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        clearRecords();
        (page.get()->*c.combo)->setItemIndexNotifying(c.entry);
        EXPECT_EQ(env->delivered, c.item ? std::vector<int>{c.item} : std::vector<int>{});
        EXPECT_EQ(requests.received, c.actions);
        EXPECT_TRUE(env->graphic().calls.filter("Zoom").isEmpty()) << "zooms go through the requests";
    }
    // The end state sums up the rows: entry 1 of the count is 2, and the equal choices have not
    // disturbed anything.
    EXPECT_EQ(tension().FAnzahlProBolzen, 2);
    EXPECT_DOUBLE_EQ(tension().GetdsValue().GetValueIn(lu_mm), 16);
    EXPECT_EQ(tension().FVerbundbereich, VBII);
    EXPECT_EQ(tension().FBuegelForm, zbfWinkelBuegl);
}

// Shows the Canadian names beside the millimetres they write: "20M" gives 19.5 and "15M" gives 16.
TEST_F(TensionPageTest, CanadianSizesAreWrittenAsNominalDiameters) {
    useCode(pmCanada);
    tension().FEnabled = true;
    tension().Setds(LengthRecord(12, lu_mm));
    page->InitEditoren();
    // The stored 12 mm shows as the next larger size: 11.3 mm would be nearer, but belongs to
    // "10M", so "15M" with its 16 mm is selected.
    EXPECT_EQ(page->cbDurchmesserBuegelZug->currentText(), "15M");
    choose(page->cbDurchmesserBuegelZug, "20M");
    EXPECT_DOUBLE_EQ(tension().GetdsValue().GetValueIn(lu_mm), 19.5);
    choose(page->cbDurchmesserBuegelZug, "15M");
    EXPECT_DOUBLE_EQ(tension().GetdsValue().GetValueIn(lu_mm), 16);
    EXPECT_EQ(env->delivered, (std::vector<int>{9002, 9002}));
}

// The press lands on the presence selector, so activating the group must also work through a child
// control and not just on the bare layout.
TEST_F(TensionPageTest, FirstPressActivatesTheGroup) {
    page->resize(300, 200);
    showActive(page.get());
    QTest::mousePress(page->cbBewehrungZug, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::keyClick(page->cbBewehrungZug, Qt::Key_Escape); // close a list the press may have opened
    EXPECT_EQ(dmZRB->ActiveNavBarGroup(), BewehrungZug);
    EXPECT_EQ(env->graphic().calls, (QStringList{"UpdateGraphic", "ZoomBewehrungZug"}));
    env->graphic().calls.clear();
    // A press elsewhere on the same page finds the group active, so no further update or zoom
    // follows.
    QTest::mousePress(page->lcMain, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(env->graphic().calls.isEmpty());
}

// Turns the hint option off in the store and loads the hints again; the selector then shows none,
// although it did at the start.
TEST_F(TensionPageTest, TipCarriesItsTextsAndPicture) {
    EXPECT_TRUE(kit::showsHint(page->cbBewehrungZug));
    EXPECT_FALSE(page->stpBewehrungVorhandenZug->picture.isNull());
    TZeltorRegistry options;
    options.LoadFromRegistry();
    options.HintsAnzeigen = false;
    ASSERT_TRUE(options.SaveToRegistryOptions());
    page->LoadHints();
    EXPECT_FALSE(kit::showsHint(page->cbBewehrungZug));
}

TEST_F(TensionPageTest, RegisteredAndRendered) {
    RegisterInputPages();
    TPagePtr<TfrmCustomEingabe> created = CreateInputPage(QStringLiteral("TfrmEingabeBewehrungZug"));
    // The cast checks the class behind the registered name, not merely that some page was created.
    ASSERT_NE(dynamic_cast<TfrmEingabeBewehrungZug*>(created.get()), nullptr);

    UseLanguageTexts();
    // The page was made in SetUp without the language texts, so its strings are set again now that
    // they are loaded.
    page->LoadResourceStrings();
    page->InitValues();
    page->InitEditoren();
    // After InitValues the presence is off; choosing entry 1 opens the groups that the picture is
    // meant to show.
    page->cbBewehrungZug->setItemIndexNotifying(1);
    EXPECT_EQ(page->liDurchmesserBuegelZug1->caption(), GetResText(1116));
    // These two texts follow from InitValues, which sets VBI and the straight bracket; the ids are
    // those of the selected entries.
    EXPECT_EQ(page->cbVerbundbereichZug->currentText(), GetResText(1117));
    EXPECT_EQ(page->cbZugBuegelForm->currentText(), GetResText(1609));
    EXPECT_EQ(page->stpBewehrungVorhandenZug->text, GetResText(1442));
    // The equality above would also hold for two empty texts, so the tip is checked for content as
    // well.
    EXPECT_FALSE(page->stpBewehrungVorhandenZug->text.isEmpty());
    page->resize(320, 360);
    showActive(page.get());
    QApplication::processEvents(); // the layout request of the revealed groups
    EXPECT_TRUE(isDrawn(grabShot(*page, QStringLiteral("tension-reinforcement-page"))));
    kit::ScreenTipPopup* popup = page->hscMain->popup();
    // Fills the popup without a mouse and fits its size to the tip before the picture is taken.
    popup->setTip(*page->stpBewehrungVorhandenZug);
    popup->adjustSize();
    EXPECT_TRUE(popup->hasPicture());
    EXPECT_TRUE(isDrawn(grabShot(*popup, QStringLiteral("tension-reinforcement-tip"))));
}

} // namespace
