/*
 * Drives the page for the tension reinforcement and the supplementary directions Y and X against
 * the position of a test environment. The tests act on a selector, a box or NotifyChange, then
 * compare the model objects, the item ids delivered by the change queue and the recorded drawing
 * requests. Building a page through makePage replaces the whole environment, so position values
 * belong in its callback, or must be set afterwards and followed by InitEditoren. Delivered ids
 * start with 40 for Y inputs, with 45 for X inputs and with 90 for tension inputs.
 */
#include "input/EingabeBewehrungZulage.h"
#include "input/InputPageRegistry.h"
#include "input/tests/ReinforcementTestFixture.h"
#include "input/tests/support/WidgetTestSupport.h"

#include "model/ParameterGeometry.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZeltorRegistryOptions.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LayoutControl.h"

#include "QStringPrinter.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace input;

namespace {

// Starts under pmAustralia; a test that needs another code or prepared values calls makePage again
// and gets a new position with it.
class SupplementaryPageTest : public ReinforcementTest {
protected:
    // The base installs the in-memory store first, so the yield strengths saved next land there
    // and are in place before the page exists.
    void SetUp() override {
        ReinforcementTest::SetUp();
        UseDistinctYieldStrengths();
        makePage(pmAustralia);
    }
    // The page is attached to the environment, so it goes before the base class destroys that.
    void TearDown() override {
        page.reset();
        ReinforcementTest::TearDown();
    }
    void makePage(TProductMode aProductMode, const std::function<void()>& aBeforeBinding = {}) {
        MakePage(page, requests, aProductMode, aBeforeBinding);
    }
    // The three accessors ask the current environment at each call, so after makePage they yield
    // the objects of the new position.
    TParameterReinforcementTension& tension() const { return position().ReinforcementTension(); }
    TZulageY& zulageY() const { return position().ReinforcementShear().ZulageY(); }
    TZulageX& zulageX() const { return position().ReinforcementShear().ZulageX(); }

    TPagePtr<TfrmEingabeBewehrungZulage> page;
    DrawingRequestRecorder requests;
};

// Gives Y and X values that a mixed-up write would betray: after each choice the direction that
// was not touched must still hold its own value.
TEST_F(SupplementaryPageTest, DirectionsWriteTheirOwnObject) {
    zulageY().FVerbundbereich = VBI;
    zulageX().FVerbundbereich = VBI;
    zulageY().FTypStabHaken = rtsHaken;
    zulageX().FTypStabHaken = rtsStab;
    zulageY().FAnzahlProBolzen = zulageX().FAnzahlProBolzen = 1;
    // The page was bound in SetUp, before these values were written, so it is bound again; the
    // records are cleared to leave just what the choices cause.
    page->InitEditoren();
    ClearRecords(requests);

    ChooseValue(page->cbVerbundbereichY, VBII);
    EXPECT_EQ(zulageY().FVerbundbereich, VBII);
    EXPECT_EQ(zulageX().FVerbundbereich, VBI);
    ChooseValue(page->cbVerbundbereichX, VBII); // Y already has it: X is written all the same
    EXPECT_EQ(zulageX().FVerbundbereich, VBII);
    ChooseValue(page->cbBuegelformX, rtsHaken); // the type Y has, while X differs
    EXPECT_EQ(zulageX().FTypStabHaken, rtsHaken);
    ChooseValue(page->cbAnzahlX, 2);
    ChooseValue(page->cbDurchmesserZulageX, 16);
    EXPECT_EQ(zulageX().FAnzahlProBolzen, 2);
    EXPECT_EQ(zulageY().FAnzahlProBolzen, 1);
    EXPECT_DOUBLE_EQ(zulageX().GetdsValue().GetValueIn(lu_mm), 16);
    EXPECT_EQ(env->delivered, (std::vector<int>{4008, 4507, 4506, 4502, 4504}));
    // the bond regions request no drawing, the three others redraw with the tension zoom
    const std::vector<TGrafikUpdateAction> redraw{uaUpdate, uaZoomBewehrungZug};
    std::vector<TGrafikUpdateAction> threeRedraws;
    for (int i = 0; i < 3; ++i)
        threeRedraws.insert(threeRedraws.end(), redraw.begin(), redraw.end());
    // The order and number of requests count here: three choices give six entries, the pair
    // repeated three times. The pending set holds each action once, so the same six collapse to
    // two.
    EXPECT_EQ(requests.received, threeRedraws);
    EXPECT_EQ(requests.pending, (std::set<TGrafikUpdateAction>{uaUpdate, uaZoomBewehrungZug}));

    ClearRecords(requests);
    // X is clicked before Y, and the ids arrive in that order, 4500 and then 4000.
    page->chkXDirection->click();
    page->chkYDirection->click();
    EXPECT_EQ(zulageX().FEnabled, true);
    EXPECT_EQ(zulageY().FEnabled, true);
    EXPECT_FALSE(page->lgXDirectionDetail->isHidden());
    EXPECT_EQ(env->delivered, (std::vector<int>{4500, 4000}));
}

// Calls NotifyChange directly, without touching a widget, so the reaction to an item id is tested
// apart from the write that normally precedes it.
TEST_F(SupplementaryPageTest, RedrawRequestsByItem) {
    const int redraws[] = {4000, 4002, 4004, 4005, 4006, 4007, 4009, 4500, 4502,
                           4503, 4504, 4505, 4506, 4508, 9000, 9001, 9002, 9004};
    for (int item : redraws) {
        SCOPED_TRACE(item);
        // Cleared per item, so the expected pair stands for exactly one redraw and not for a sum
        // over the loop.
        requests.Clear();
        page->NotifyChange(item);
        EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBewehrungZug}));
    }
    // 4008, 4507 and 9003 are the bond regions of Y, X and tension; changing them requests no
    // drawing.
    for (int item : {4008, 4507, 9003, 4001, 4010}) {
        SCOPED_TRACE(item);
        requests.Clear();
        page->NotifyChange(item);
        EXPECT_TRUE(requests.received.empty());
    }
    // the tension page's presence item: highlight and zoom by the presence
    tension().FEnabled = true;
    // The highlight goes straight to the drawing window and lands in its calls, while update and
    // zoom go through the requests. Both records are therefore cleared and checked.
    ClearRecords(requests);
    page->NotifyChange(9005);
    EXPECT_EQ(env->graphic().calls, QStringList{"HighlightBewehrungZug"});
    EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBewehrungZug}));
    tension().FEnabled = false;
    ClearRecords(requests);
    page->NotifyChange(9005);
    EXPECT_TRUE(env->graphic().calls.isEmpty());
    EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBeton}));
}

// Two separate effects: the item 2001 clears the X presence in the model, while the channel
// position itself decides in UpdateVisibilities whether the X group appears at all.
TEST_F(SupplementaryPageTest, ChannelPositionSwitchesXOffAndRibsHideIt) {
    zulageX().FEnabled = true;
    page->UpdateVisibilities();
    ASSERT_FALSE(page->lgXDirectionDetail->isHidden());
    // The write to X happens inside the notification and queues no item of its own, which is why
    // delivered stays empty below.
    page->NotifyChange(2001);
    EXPECT_FALSE(zulageX().FEnabled);
    EXPECT_TRUE(page->lgXDirectionDetail->isHidden());
    EXPECT_TRUE(env->delivered.empty());
    for (TChannelPosition channel : {cpRippeUnten, cpRippeSeitlich}) {
        position().Geometry().FChannelPosition = channel;
        page->UpdateVisibilities();
        EXPECT_TRUE(page->lgXDirection->isHidden());
    }
    // Back from the ribs the group reappears, so hiding it is not a one-way step.
    position().Geometry().FChannelPosition = cpBoden;
    page->UpdateVisibilities();
    EXPECT_FALSE(page->lgXDirection->isHidden());
}

// Binding treats a stored size without an entry differently by part: the supplementary direction
// is overwritten with the default, the tension size is left alone. Neither case notifies.
TEST_F(SupplementaryPageTest, BindingReplacesSizesWithoutEntry) {
    // no entry for 20 mm in a European code: the default, in the direction's own object
    makePage(pmEurope, [this] {
        zulageY().Setds(LengthRecord(20, lu_mm));
        zulageX().Setds(LengthRecord(10, lu_mm));
        zulageY().FAnzahlProBolzen = 9;
        tension().Setds(LengthRecord(20, lu_mm));
    });
    // Y goes from 20 mm to 8 mm, X keeps its 10 mm. An X changed to 8 would mean that the default
    // went to the wrong direction.
    EXPECT_DOUBLE_EQ(zulageY().GetdsValue().GetValueIn(lu_mm), 8);
    EXPECT_DOUBLE_EQ(zulageX().GetdsValue().GetValueIn(lu_mm), 10);
    // A count of 9 has no entry and leaves the Y selector without a selection, unlike the tension
    // diameter below, which falls back to its first entry.
    EXPECT_EQ(page->cbAnzahlY->itemIndex(), -1);
    // the tension diameter shows the first entry and stays
    EXPECT_EQ(page->cbDurchmesserBuegelZug->currentText(), "6 mm");
    EXPECT_DOUBLE_EQ(tension().GetdsValue().GetValueIn(lu_mm), 20);
    EXPECT_TRUE(env->delivered.empty());

    // Australia: the design-code getter snaps 20 mm to 16 mm, an entry
    makePage(pmAustralia, [this] { zulageY().Setds(LengthRecord(20, lu_mm)); });
    EXPECT_EQ(page->cbDurchmesserZulageY->currentText(), "16 mm");
    EXPECT_TRUE(env->delivered.empty());
}

// The bond region is expected under pmUSA_metric and pmCanada too, where the tension page hides
// it. The presence also has its own id here: the box delivers 9000, the selector of the tension
// page 9005.
TEST_F(SupplementaryPageTest, TensionBoxRevealsAllFourInputsInEveryCode) {
    for (TProductMode code : {pmAustralia, pmEurope, pmUSA_metric, pmCanada}) {
        SCOPED_TRACE(int(code));
        // A new environment per code brings a new position, so the tension part starts switched
        // off and one click switches it on.
        makePage(code);
        EXPECT_TRUE(page->lgTensionDetail->isHidden());
        ClearRecords(requests);
        page->chkTension->click();
        EXPECT_TRUE(tension().FEnabled);
        EXPECT_EQ(env->delivered, std::vector<int>{9000});
        EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBewehrungZug}));
        EXPECT_FALSE(page->lgTensionDetail->isHidden());
        for (kit::LayoutGroup* group : {page->lgDurchmesserBuegelZug, page->lgAnzahlZug,
                                        page->lgVerbundbereichZug, page->lgBuegelFormZug})
            EXPECT_FALSE(group->isHidden()) << group->objectName().toStdString();
    }
    // the tension selectors write as on the tension page
    makePage(pmAustralia, [this] { tension().FEnabled = true; });
    ClearRecords(requests);
    ChooseValue(page->cbDurchmesserBuegelZug, 16);
    // Makes sure that the next choice is a real change; with the straight form already stored, the
    // check of FBuegelForm would pass without any write.
    ASSERT_NE(tension().FBuegelForm, zbfGeraderBuegel);
    ChooseValue(page->cbZugBuegelForm, zbfGeraderBuegel);
    ChooseValue(page->cbVerbundbereichZug, VBII);
    EXPECT_DOUBLE_EQ(tension().GetdsValue().GetValueIn(lu_mm), 16);
    EXPECT_EQ(tension().FBuegelForm, zbfGeraderBuegel);
    EXPECT_EQ(tension().FVerbundbereich, VBII);
    EXPECT_EQ(env->delivered, (std::vector<int>{9002, 9004, 9003}));
}

// Sets the tension values away from their defaults, calls InitValues and expects the defaults of
// the code back, while the Y direction, set to 16 mm and enabled, must come through untouched.
TEST_F(SupplementaryPageTest, InitValuesResetsTheTensionReinforcementOnly) {
    struct Case {
        TProductMode code;
        double fyk;
        TStressUnit fykUnit;
        double ds;
        TLengthUnit dsUnit;
    };
    // The yield strengths are those saved in SetUp, so each row shows which option was read:
    // Australia takes the 550 of StreckgrenzeEU. The two USA rows name the same size, as 0.375 in
    // times 25.4 is 9.525 mm. Canada yields 11.3 mm here, while the reset of the tension page
    // leaves 9.525 mm.
    const Case cases[] = {
        {pmUSA_imperial, 61000, su_psi, 0.375, lu_in}, {pmUSA_metric, 420, su_N_mm2, 9.525, lu_mm},
        {pmCanada, 401, su_N_mm2, 11.3, lu_mm},        {pmAustralia, 550, su_N_mm2, 12, lu_mm},
        {pmEurope, 550, su_N_mm2, 8, lu_mm},           {pmEN1992_4_2018_D, 550, su_N_mm2, 8, lu_mm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        makePage(c.code);
        tension().FEnabled = true;
        tension().FAnzahlProBolzen = 2;
        tension().FVerbundbereich = VBII;
        tension().FBuegelForm = zbfWinkelBuegl;
        zulageY().FEnabled = true;
        zulageY().Setds(LengthRecord(16, lu_mm));
        ClearRecords(requests);
        page->InitValues();
        EXPECT_FALSE(tension().FEnabled);
        EXPECT_EQ(tension().FAnzahlProBolzen, 1);
        EXPECT_EQ(tension().FVerbundbereich, VBI);
        EXPECT_EQ(tension().FBuegelForm, zbfGeraderBuegel);
        EXPECT_DOUBLE_EQ(tension().GetdsValue().GetValueIn(c.dsUnit), c.ds);
        // Value and unit are compared separately and without conversion, so a right strength
        // stored in the wrong unit fails.
        EXPECT_DOUBLE_EQ(tension().Ffyk.FValue, c.fyk);
        EXPECT_EQ(tension().Ffyk.FUnit, c.fykUnit);
        EXPECT_TRUE(zulageY().FEnabled);
        EXPECT_DOUBLE_EQ(zulageY().GetdsValue().GetValueIn(lu_mm), 16);
        EXPECT_TRUE(env->delivered.empty());
    }
    // Under pmEN1992_4 InitValues leaves the tension part as it is, so the presence stays set.
    makePage(pmEN1992_4);
    tension().FEnabled = true;
    page->InitValues();
    EXPECT_TRUE(tension().FEnabled);
}

// The first press makes the page's group the active one and draws once; the second finds it active
// and draws nothing.
TEST_F(SupplementaryPageTest, FirstPressActivatesTheGroup) {
    page->resize(320, 400);
    showActive(page.get());
    QTest::mousePress(page->lcMain, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(dmZRB->ActiveNavBarGroup(), BewehrungZulage);
    // The calls are not cleared beforehand, so the exact match also shows that building and
    // showing the page called nothing on the drawing window.
    EXPECT_EQ(env->graphic().calls, (QStringList{"UpdateGraphic", "ZoomBewehrungZug"}));
    env->graphic().calls.clear();
    QTest::mousePress(page->lcMain, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(env->graphic().calls.isEmpty());
}

TEST_F(SupplementaryPageTest, RegisteredAndRendered) {
    RegisterInputPages();
    EXPECT_NE(CreateInputPage(QStringLiteral("TfrmEingabeBewehrungZulage")), nullptr);
    UseLanguageTexts();
    // All three parts are switched on before binding, so their detail groups are open in the
    // rendered picture.
    makePage(pmAustralia, [this] {
        tension().FEnabled = true;
        zulageY().FEnabled = true;
        zulageX().FEnabled = true;
    });
    page->LoadResourceStrings();
    EXPECT_EQ(page->chkTension->text(), GetResText(20017063));
    EXPECT_EQ(page->chkYDirection->text(), GetResText(20017064) + " Y");
    EXPECT_EQ(page->chkXDirection->text(), GetResText(20017065) + " X");
    EXPECT_EQ(page->liBuegelFormX->caption(), GetResText(1607));
    page->resize(320, 900);
    showActive(page.get());
    // Lets pending layout events run before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(isDrawn(grabShot(*page, QStringLiteral("supplementary-reinforcement-page"))));
}

} // namespace
