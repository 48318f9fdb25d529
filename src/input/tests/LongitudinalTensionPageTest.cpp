/*
 * Checks when the longitudinal tension option can be ticked and what switches it off again. The
 * tests open the page with a design code, an anchor count and the option's state, then either
 * click the box or report a change through dmZRB as another page would. The page is expected to
 * react by enabling or clearing the box and writing the position. Ticking delivers a number,
 * whereas the automatic switch-off must stay silent.
 */
#include "input/EingabeLaengszug.h"
#include "input/InputPageRegistry.h"
#include "input/tests/InputPageFixture.h"
#include "model/ParameterChannel.h"
#include "model/ParameterLaengszug.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/LayoutControl.h"

#include "QStringPrinter.h"

#include <QTest>

#include <vector>

using namespace input;

namespace {

class LongitudinalTensionPage : public InputPageFixture<TfrmEingabeLaengszug> {
protected:
    void openWith(TProductMode aMode, int aAnchors, bool aOn = false) {
        open(aMode, [=](TZRBPosition& p) {
            p.Channel().FAnkeranzahl = aAnchors;
            p.Laengszug().FIsTR17080 = aOn;
        });
    }
    bool enabled() const { return page->lgTR17080->isEnabled(); }
    bool on() const { return position().Laengszug().FIsTR17080; }
    // Another page changed the anchor count and reported it.
    void changeAnchors(int aAnchors, int aItem) {
        // The count is written first and the item number set before SetChanged, because the page
        // reads both while the change is being reported.
        position().Channel().FAnkeranzahl = aAnchors;
        dmZRB->SetLastChangedItem(aItem);
        dmZRB->SetChanged(true);
    }
};

} // namespace

TEST_F(LongitudinalTensionPage, OfferedOnlyForTheFiveCodesAndAtMostThreeAnchors) {
    struct Case {
        TProductMode mode;
        int anchors;
        bool enabled;
    };
    // The two pmEN1992_4_2018 rows fix the limit between 3 and 4 anchors. The first four rows stay
    // within it and are refused for their code alone.
    const Case cases[] = {{pmEurope, 2, false},          {pmUSA_imperial, 2, false},
                          {pmEN1992_4, 2, false},        {pmHongKong, 3, false},
                          {pmEN1992_4_2018, 4, false},   {pmEN1992_4_2018, 3, true},
                          {pmEN1992_4_2018_CH, 2, true}, {pmAustralia, 3, true}};
    for (const Case& c : cases) {
        openWith(c.mode, c.anchors);
        EXPECT_EQ(enabled(), c.enabled) << int(c.mode) << " with " << c.anchors << " anchors";
        // isVisible is true only if the page and its parents are shown too, so this needs the page
        // on screen.
        EXPECT_TRUE(page->chkTR17080->isVisible()) << "shown, if disabled";
    }
}

TEST_F(LongitudinalTensionPage, FewerAnchorsEnableTheBoxWhichStaysOff) {
    openWith(pmEN1992_4_2018, 4);
    EXPECT_FALSE(enabled());
    changeAnchors(3, 3003);
    EXPECT_TRUE(enabled());
    // Becoming available must not tick the box; that is left to the user.
    EXPECT_FALSE(on());
    EXPECT_FALSE(page->chkTR17080->isChecked());
}

TEST_F(LongitudinalTensionPage, TickingWritesAndReports) {
    openWith(pmAustralia, 2);
    // click() runs the handler itself, unlike setChecked.
    page->chkTR17080->click();
    EXPECT_TRUE(on());
    EXPECT_EQ(env->delivered, std::vector<int>{11001});
    EXPECT_TRUE(requests.received.empty()) << "no drawing request";
}

TEST_F(LongitudinalTensionPage, MoreAnchorsSwitchTheOptionOffSilently) {
    // The page is reopened with the option on for each number, since one pass leaves it off.
    for (int item : {3002, 3003, 3004, 3005, 3006}) {
        openWith(pmEN1992_4_2018, 3, true);
        EXPECT_TRUE(page->chkTR17080->isChecked());
        changeAnchors(4, item);
        EXPECT_FALSE(on()) << item;
        EXPECT_FALSE(page->chkTR17080->isChecked());
        EXPECT_FALSE(enabled());
        EXPECT_EQ(env->delivered, std::vector<int>{item}) << "no notification of its own";
    }
}

TEST_F(LongitudinalTensionPage, OtherItemsLeaveTheOptionAlone) {
    openWith(pmEN1992_4_2018, 3, true);
    // 5 anchors are too many, yet the option stays: the page goes by the reported number, and 2013
    // is not one it checks the count for.
    changeAnchors(5, 2013);
    EXPECT_TRUE(on());
}

TEST_F(LongitudinalTensionPage, ADesignCodeChangeSwitchesItOff) {
    openWith(pmEN1992_4_2018, 2, true);
    // The new code allows the option with 2 anchors as well, as the box stays enabled. The change
    // of code itself clears it, not a broken limit.
    env->SetProductMode(pmEN1992_4_2018_D);
    dmZRB->SetLastChangedItem(2);
    dmZRB->SetChanged(true);
    EXPECT_FALSE(on());
    EXPECT_FALSE(page->chkTR17080->isChecked());
    EXPECT_TRUE(enabled());
}

TEST_F(LongitudinalTensionPage, APressChangesNeitherTheGroupNorTheDrawing) {
    openWith(pmAustralia, 2);
    dmZRB->SetActiveNavBarGroup(Beton);
    // A press without a release does not toggle the box, so whatever changed would come from the
    // press alone.
    QTest::mousePress(page->chkTR17080, Qt::LeftButton);
    EXPECT_EQ(dmZRB->ActiveNavBarGroup(), Beton);
    EXPECT_TRUE(env->graphic().calls.isEmpty());
}

TEST_F(LongitudinalTensionPage, RendersOffscreenAndIsRegistered) {
    loadTexts();
    openWith(pmEN1992_4_2018, 2, true);
    EXPECT_TRUE(isDrawn(grabShot(host, QStringLiteral("longitudinal-tension-page"))));
    // The page is created by its name, so registration has to come first.
    RegisterInputPages();
    EXPECT_NE(
        dynamic_cast<TfrmEingabeLaengszug*>(CreateInputPage(QStringLiteral("TfrmEingabeLaengszug")).get()),
        nullptr);
}
