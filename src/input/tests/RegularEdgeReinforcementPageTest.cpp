/*
 * Drives the input page for regular edge reinforcement through its own controls and checks what
 * arrives in the model. The fixture builds a page for Australia before each test, and some tests
 * build it again in another design code or with other stored values. Effects are read from three
 * places: the RegularX and RegularY objects of the position, the item ids in env->delivered, and
 * the drawing updates in the requests recorder. All of these outlive a single step, so records are
 * cleared before a measured step to keep earlier entries out of the comparison.
 */
#include "input/EingabeBewehrungRegular.h"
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

class RegularPageTest : public ReinforcementTest {
protected:
    void SetUp() override {
        ReinforcementTest::SetUp();
        makePage(pmAustralia);
    }
    void TearDown() override {
        // The page goes first, so that it does not outlive the fixture state it was built on.
        page.reset();
        ReinforcementTest::TearDown();
    }
    // Builds the page again in place of the present one. The optional callback stores model values
    // before the controls are bound, so a test can see how binding treats them; changing the model
    // afterwards would not exercise that path.
    void makePage(TProductMode aProductMode, const std::function<void()>& aBeforeBinding = {}) {
        MakePage(page, requests, aProductMode, aBeforeBinding);
    }
    TRegularY& regularY() const { return position().ReinforcementShear().RegularY(); }
    TRegularX& regularX() const { return position().ReinforcementShear().RegularX(); }

    TPagePtr<TfrmEingabeBewehrungRegular> page;
    DrawingRequestRecorder requests;
};

// The recorder is compared with this list as a whole, so the order counts as well as the content.
const std::vector<TGrafikUpdateAction> kRedraw{uaUpdate, uaZoomBewehrungQuer};

TEST_F(RegularPageTest, EachControlCarriesItsItemIdAndWritesItsDirectionOnly) {
    struct Case {
        kit::Control* control;
        int item;
    };
    // The X ids are not simply the Y ids plus 500: the direction switches are 4000 and 4500, but
    // the edge bar sizes are 4004 and 4503. Both columns are therefore spelled out.
    const Case cases[] = {
        {page->chkYDirection, 4000},
        {page->chkXDirection, 4500},
        {page->chkDurchmesserRandstabY, 4009},
        {page->chkDurchmesserRandstabX, 4508},
        {page->chkDurchmesserBuegelY, 4010},
        {page->chkDurchmesserBuegelX, 4509},
        {page->cbDurchmesserRandstabY, 4004},
        {page->cbDurchmesserRandstabX, 4503},
        {page->cbDurchmesserBuegelY, 4005},
        {page->cbDurchmesserBuegelX, 4504},
        {page->edtAbstandY, 4001},
        {page->edtAbstandX, 4501},
        {page->cbTypZulageY, 4007},
        {page->cbTypZulageX, 4506},
        {page->cbVerbundbereichY, 4008},
        {page->cbVerbundbereichX, 4507},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.control->tag(), c.item);

    // every X input written once: Y keeps its values
    TRegularY before;
    // A snapshot taken before the first input, since regularY() returns a reference to the live
    // object.
    before.Assign(regularY());
    ClearRecords(requests);
    page->chkXDirection->click();
    page->chkDurchmesserRandstabX->click();
    page->chkDurchmesserBuegelX->click();
    ChooseValue(page->cbDurchmesserRandstabX, 16);
    ChooseValue(page->cbDurchmesserBuegelX, 16);
    // The target is the opposite of the stored value, so this is a real change whatever the page
    // starts with. The same holds for the bond region below.
    ChooseValue(page->cbTypZulageX, regularX().FTypStabHaken == rtsStab ? rtsHaken : rtsStab);
    ChooseValue(page->cbVerbundbereichX, regularX().FVerbundbereich == VBI ? VBII : VBI);
    EXPECT_EQ(env->delivered, (std::vector<int>{4500, 4508, 4509, 4503, 4504, 4506, 4507}));
    EXPECT_TRUE(regularX().FEnabled);
    EXPECT_DOUBLE_EQ(regularX().GetdslValue().GetValueIn(lu_mm), 16);
    EXPECT_DOUBLE_EQ(regularX().GetdsValue().GetValueIn(lu_mm), 16);
    EXPECT_EQ(regularY().FEnabled, before.FEnabled);
    EXPECT_EQ(regularY().FHasRandstab, before.FHasRandstab);
    EXPECT_EQ(regularY().FHasBuegel, before.FHasBuegel);
    EXPECT_EQ(regularY().GetdslValue(), before.GetdslValue());
    EXPECT_EQ(regularY().GetdsValue(), before.GetdsValue());
    EXPECT_EQ(regularY().FTypStabHaken, before.FTypStabHaken);
    EXPECT_EQ(regularY().FVerbundbereich, before.FVerbundbereich);

    // the X spacing, left after typing
    page->resize(320, 700);
    // The spacing is tested apart from the other inputs because typing needs keyboard focus, which
    // needs a shown, active window. Moving the focus to the Y edit is what makes the X edit hand
    // over its 120; the Y edit itself must not write anything by gaining focus.
    showActive(page.get());
    QApplication::processEvents();
    page->edtAbstandX->setFocus();
    page->edtAbstandX->selectAll();
    QTest::keyClicks(page->edtAbstandX, "120");
    page->edtAbstandY->setFocus();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(regularX().Fa.GetValueIn(lu_mm), 120);
    EXPECT_EQ(regularY().Fa, before.Fa);
}

TEST_F(RegularPageTest, RedrawRequestsByItem) {
    struct Case {
        int item;
        bool redraws;
    };
    // Bar sizes, spacing, bar type and the edge bar and stirrup switches redraw. The direction
    // switches and the bond region (4008, 4507) do not, nor do 4002 and 9002, which belong to none
    // of the controls checked in the test above.
    const Case cases[] = {
        {4001, true},  {4004, true},  {4005, true},  {4007, true},  {4009, true},  {4010, true},
        {4501, true},  {4503, true},  {4504, true},  {4506, true},  {4508, true},  {4509, true},
        {4000, false}, {4500, false}, {4008, false}, {4507, false}, {4002, false}, {9002, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        requests.Clear();
        page->NotifyChange(c.item);
        EXPECT_EQ(requests.received, c.redraws ? kRedraw : std::vector<TGrafikUpdateAction>{});
    }
    // ticking a direction shows its details through the visibility pass only
    ClearRecords(requests);
    page->chkYDirection->click();
    EXPECT_EQ(env->delivered, std::vector<int>{4000});
    EXPECT_TRUE(regularY().FEnabled);
    EXPECT_TRUE(requests.received.empty());
    // isHidden() looks at the widget's own state, whereas isVisible() would also need its parents
    // to be on screen.
    EXPECT_FALSE(page->lgYDirectionDetail->isHidden());
    ChooseValue(page->cbVerbundbereichY, VBII);
    EXPECT_EQ(regularY().FVerbundbereich, VBII);
    EXPECT_TRUE(requests.received.empty());
}

TEST_F(RegularPageTest, ChannelPositionChangeSwitchesXOff) {
    // Starting from true proves that the X direction is switched off; starting from false proves
    // that it is not toggled back on.
    for (bool enabled : {true, false}) {
        regularX().FEnabled = enabled;
        page->UpdateVisibilities();
        ClearRecords(requests);
        page->NotifyChange(2001);
        EXPECT_FALSE(regularX().FEnabled);
        EXPECT_TRUE(page->lgXDirectionDetail->isHidden());
        // The model is changed here without a delivery of its own, unlike a click on the X
        // checkbox, which delivers 4500.
        EXPECT_TRUE(env->delivered.empty());
    }
}

TEST_F(RegularPageTest, RibPositionsOfferOnlyY) {
    struct Case {
        TChannelPosition channel;
        bool x;
    };
    // The ceiling and wall cases come after the ribs on the same page, so they also prove that a
    // hidden X group comes back.
    const Case cases[] = {{cpRippeUnten, false}, {cpRippeSeitlich, false}, {cpDecke, true}, {cpWand, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.channel));
        position().Geometry().FChannelPosition = c.channel;
        page->UpdateVisibilities();
        EXPECT_EQ(!page->lgXDirection->isHidden(), c.x);
        EXPECT_FALSE(page->lgYDirection->isHidden());
    }
}

TEST_F(RegularPageTest, BindingReplacesAStirrupSizeWithoutEntry) {
    // 20 mm snaps to 20 mm in a European code, which no entry offers: the default bar size is written
    makePage(pmEurope, [this] {
        regularY().Setds(LengthRecord(20, lu_mm));
        regularX().Setds(LengthRecord(14, lu_mm));
        // The edge bar gets the same 20 mm as the stirrup to show the two rules side by side: the
        // stirrup is overwritten with 8 mm, the edge bar keeps 20 mm and its list shows no
        // selection.
        regularY().Setdsl(LengthRecord(20, lu_mm));
    });
    EXPECT_DOUBLE_EQ(regularY().GetdsValue().GetValueIn(lu_mm), 8);
    EXPECT_EQ(page->cbDurchmesserBuegelY->currentText(), "8 mm");
    EXPECT_DOUBLE_EQ(regularX().GetdsValue().GetValueIn(lu_mm), 14) << "the other direction keeps its own";
    EXPECT_EQ(page->cbDurchmesserRandstabY->itemIndex(), -1) << "the edge bar: nothing selected";
    EXPECT_DOUBLE_EQ(regularY().GetdslValue().GetValueIn(lu_mm), 20);
    EXPECT_TRUE(env->delivered.empty());

    // in Australia the design-code getter snaps 20 mm to the largest size, 16 mm, which the list offers
    makePage(pmAustralia, [this] { regularY().Setds(LengthRecord(20, lu_mm)); });
    EXPECT_EQ(page->cbDurchmesserBuegelY->currentText(), "16 mm");
    // Showing 16 mm does not change the stored 20 mm. Binding replaces a value only when its
    // snapped size has no entry.
    EXPECT_DOUBLE_EQ(regularY().GetdsValue().GetValueIn(lu_mm), 20);
    EXPECT_TRUE(env->delivered.empty());
}

TEST_F(RegularPageTest, InitValuesResetsBothDirections) {
    TZeltorRegistry options;
    // Loading first keeps the other options as they are when the whole set is saved. The 510 must
    // then turn up in Ffyk of both directions.
    options.LoadFromRegistry();
    options.StreckgrenzeEU = 510;
    ASSERT_TRUE(options.SaveToRegistryOptions());
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (TCustomRegular* regular :
         {static_cast<TCustomRegular*>(&regularX()), static_cast<TCustomRegular*>(&regularY())}) {
        regular->FEnabled = true;
        regular->FHasRandstab = false;
        regular->FHasBuegel = true;
        regular->FVerbundbereich = VBII;
        regular->Setds(LengthRecord(16, lu_mm));
    }
    ClearRecords(requests);
    page->InitValues();
    for (TCustomRegular* regular :
         {static_cast<TCustomRegular*>(&regularX()), static_cast<TCustomRegular*>(&regularY())}) {
        EXPECT_FALSE(regular->FEnabled);
        EXPECT_TRUE(regular->FHasRandstab);
        EXPECT_TRUE(regular->FHasBuegel) << "kept";
        EXPECT_EQ(regular->FTypStabHaken, rtsHaken);
        EXPECT_EQ(regular->FVerbundbereich, VBI);
        EXPECT_DOUBLE_EQ(regular->GetdslValue().GetValueIn(lu_mm), 12);
        EXPECT_DOUBLE_EQ(regular->GetdsValue().GetValueIn(lu_mm), 8);
        EXPECT_DOUBLE_EQ(regular->Ffyk.FValue, 510);
    }
    EXPECT_DOUBLE_EQ(regularX().Fa.GetValueIn(lu_mm), 75);
    EXPECT_DOUBLE_EQ(regularY().Fa.GetValueIn(OwnCustomUnits::lu_mm), 75);
    EXPECT_TRUE(env->delivered.empty());
}

TEST_F(RegularPageTest, PressOnTheXSpacingHighlightsTheXDirection) {
    // Both directions are enabled so that their details are shown; a hidden edit could not take
    // the focus checked at the end.
    regularY().FEnabled = regularX().FEnabled = true;
    page->UpdateVisibilities();
    page->resize(320, 700);
    showActive(page.get());
    QApplication::processEvents();
    ClearRecords(requests);
    QTest::mousePress(page->edtAbstandX, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(dmZRB->ActiveNavBarGroup(), BewehrungQuer);
    EXPECT_EQ(env->graphic().calls,
              (QStringList{"UpdateGraphic", "ZoomBewehrungQuer", "HighlightConstuction 530"}));

    // Leaving the reinforcement group again gives the second press the same kind of start as the
    // first, a press from another group.
    dmZRB->SetActiveNavBarGroup(Beton);
    env->graphic().calls.clear();
    QTest::mousePress(page->edtAbstandY, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(env->graphic().calls.filter("Highlight"), QStringList{"HighlightConstuction 531"});

    // The way back: 530 and 531, which the presses sent to the graphic for X and Y, lead to the
    // same two edits when they come from the drawing.
    page->ConstructionClicked(530);
    EXPECT_TRUE(page->edtAbstandX->hasFocus());
    page->ConstructionClicked(531);
    EXPECT_TRUE(page->edtAbstandY->hasFocus());
}

TEST_F(RegularPageTest, RegisteredAndRendered) {
    RegisterInputPages();
    EXPECT_NE(CreateInputPage(QStringLiteral("TfrmEingabeBewehrungRegular")), nullptr);
    UseLanguageTexts();
    // The page is built anew after UseLanguageTexts(), so that its captions can be compared with
    // the resource texts below.
    makePage(pmAustralia);
    page->InitValues();
    page->InitEditoren();
    page->chkYDirection->click();
    page->chkXDirection->click();
    EXPECT_EQ(page->chkXDirection->text(), GetResText(20017064) + " X");
    EXPECT_EQ(page->liAbstandX1->caption(), GetResText(1139));
    page->resize(320, 760);
    showActive(page.get());
    QApplication::processEvents();
    EXPECT_TRUE(isDrawn(grabShot(*page, QStringLiteral("regular-edge-reinforcement-page"))));
}

} // namespace
