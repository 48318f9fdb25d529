/*
 * Checks the page whose three radio buttons choose between no, normal and dense surface
 * reinforcement. The model holds no such class: it keeps a presence flag, a spacing and a
 * diameter, from which binding computes the radio, while a click writes presets back into them.
 * The tests follow both directions, and with them the delivered items 8001 to 8003, the drawing
 * requests, the active group and the picture tips. A change made directly in the model shows on
 * the page after the next InitEditoren or the item 1.
 */
#include "input/EingabeBewehrungFlaeche.h"
#include "input/InputPageRegistry.h"
#include "input/tests/ReinforcementTestFixture.h"
#include "input/tests/support/WidgetTestSupport.h"

#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZeltorRegistryOptions.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/ScreenTips.h"

#include "QStringPrinter.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace input;

namespace {

// Builds its page once in SetUp, in the pmEurope environment of the base class; tests change the
// model and bind again instead of making a new page.
class SurfacePageTest : public ReinforcementTest {
protected:
    // The drawing window, the recorder and the environment are connected before the first binding,
    // so anything that binding sent would be on record.
    void SetUp() override {
        ReinforcementTest::SetUp();
        env->UseGraphicWindow();
        page = createPage<TfrmEingabeBewehrungFlaeche>();
        requests.Connect(*page);
        env->Attach(*page);
        page->LoadResourceStrings();
        page->InitEditoren();
    }
    // The page is released while the environment it is attached to still exists.
    void TearDown() override {
        page.reset();
        ReinforcementTest::TearDown();
    }
    TParameterReinforcementArea& area() const { return position().ReinforcementArea(); }
    // Writes to the model without notifying, so the radios keep their old state until the page is
    // bound again.
    void setArea(bool aEnabled, double aSpacingMm, double aDiameterMm) {
        area().FEnabled = aEnabled;
        area().Fs = LengthRecord(aSpacingMm, lu_mm);
        area().Setds(LengthRecord(aDiameterMm, lu_mm));
    }
    // The item id of the checked radio; 0 when none.
    int checked() const {
        // A second checked radio turns the result into -1, which matches no expected id: with 8001
        // and 8003 both checked, the loop goes from 0 to 8001 and then to -1. A third leaves it at
        // -1.
        int result = 0;
        for (kit::RadioButton* radio :
             {page->rbBewehrungKeine, page->rbBewehrungNormal, page->rbBewehrungDicht})
            if (radio->isChecked()) result = result ? -1 : radio->tag();
        return result;
    }

    TPagePtr<TfrmEingabeBewehrungFlaeche> page;
    DrawingRequestRecorder requests;
};

// Runs the computation from flag, spacing and diameter to the radio, with values that are not
// presets as well as those that are.
TEST_F(SurfacePageTest, BindingSelectsTheComputedClass) {
    struct Case {
        bool enabled;
        double spacing, diameter;
        int radio;
    };
    // At 120 mm the diameter decides: 12 mm selects the normal radio, 8 mm the one for not
    // reinforced. At 90 and 99 mm the dense radio is selected with 12 and with 6 mm.
    const Case cases[] = {
        {false, 90, 12, 8001}, // off wins over the dense presets
        {true, 200, 8, 8002},  {true, 150, 6, 8002},
        {true, 120, 12, 8002}, {true, 120, 8, 8001}, // enabled, yet computed as not reinforced
        {true, 90, 12, 8003},  {true, 99, 6, 8003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        setArea(c.enabled, c.spacing, c.diameter);
        page->InitEditoren();
        EXPECT_EQ(checked(), c.radio);
    }
    EXPECT_TRUE(env->delivered.empty()) << "binding writes nothing";
}

// The rows run on one page and build on each other: the last two expect 90 and 12 because the
// dense row wrote them, and switching off clears just the flag. A repeated click on the checked
// radio still delivers its item and requests a redraw, unlike an equal choice in the selectors of
// the tension page.
TEST_F(SurfacePageTest, EveryClickWritesThePresetsAndNotifies) {
    struct Case {
        // A pointer to member, as the page is made anew for each test and the table names its
        // buttons by class.
        kit::RadioButton* TfrmEingabeBewehrungFlaeche::*radio;
        int item;
        bool enabled;
        double spacing, diameter;
    };
    const Case cases[] = {
        {&TfrmEingabeBewehrungFlaeche::rbBewehrungNormal, 8002, true, 200, 8},
        {&TfrmEingabeBewehrungFlaeche::rbBewehrungNormal, 8002, true, 200, 8}, // presets already in place
        {&TfrmEingabeBewehrungFlaeche::rbBewehrungDicht, 8003, true, 90, 12},
        {&TfrmEingabeBewehrungFlaeche::rbBewehrungKeine, 8001, false, 90, 12}, // spacing and diameter stay
        {&TfrmEingabeBewehrungFlaeche::rbBewehrungKeine, 8001, false, 90, 12},
    };
    std::vector<int> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        requests.Clear();
        (page.get()->*c.radio)->click();
        // The delivered items are not cleared in the loop, so the expected list grows along and
        // also proves that no click sent a second item. The requests are cleared per row.
        expected.push_back(c.item);
        EXPECT_EQ(env->delivered, expected);
        EXPECT_EQ(area().FEnabled, c.enabled);
        EXPECT_DOUBLE_EQ(area().Fs.GetValueIn(lu_mm), c.spacing);
        EXPECT_DOUBLE_EQ(area().GetdsValue().GetValueIn(lu_mm), c.diameter);
        EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBeton}));
        EXPECT_EQ(dmZRB->LastChangedItem(), c.item);
    }
}

// 8000 and 8004 lie just outside the ids of the three radios, so they test both ends of that
// range.
TEST_F(SurfacePageTest, OtherItemsRequestNoDrawing) {
    for (int item : {9003, 8000, 8004, 2})
        page->NotifyChange(item);
    EXPECT_TRUE(requests.received.empty());
    // item 1 binds again
    setArea(true, 90, 12);
    // The model was changed behind the page's back; the checked radio below proves that this item
    // reads it again, and does so without a drawing request.
    page->NotifyChange(1);
    EXPECT_EQ(checked(), 8003);
    EXPECT_TRUE(requests.received.empty());
}

// InitValues clears the flag and nothing else: the 90 and 12 of the dense preset stay, and the
// radio stays on dense until InitEditoren runs.
TEST_F(SurfacePageTest, InitValuesLeavesNotReinforcedForTheNextBinding) {
    page->rbBewehrungDicht->click();
    env->delivered.clear();
    // Changes the code in the existing environment, so the page and the values just clicked
    // survive.
    env->SetProductMode(pmHongKong);
    page->InitValues();
    EXPECT_FALSE(area().FEnabled);
    EXPECT_DOUBLE_EQ(area().Fs.GetValueIn(lu_mm), 90);
    EXPECT_DOUBLE_EQ(area().GetdsValue().GetValueIn(lu_mm), 12);
    EXPECT_TRUE(env->delivered.empty());
    EXPECT_EQ(checked(), 8003) << "the radio follows only the next binding";
    page->InitEditoren();
    EXPECT_EQ(checked(), 8001);
}

// Pressing and releasing on a radio is both the first press on the page and a click that changes
// the value; together they may draw just once.
TEST_F(SurfacePageTest, FirstPressActivatesTheGroupAndZoomsOnce) {
    page->resize(300, 200);
    showActive(page.get());
    QTest::mousePress(page->rbBewehrungNormal, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(page->rbBewehrungNormal, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(dmZRB->ActiveNavBarGroup(), BewehrungFlaeche);
    // One update and one zoom make 2. The redraw asked for by the click goes to the requests and
    // does not add to the window's calls.
    EXPECT_EQ(
        env->graphic().calls.filter("Zoom").size() + env->graphic().calls.filter("UpdateGraphic").size(), 2);
    // Looks at the two calls from UpdateGraphic on, as other calls may be recorded around them;
    // the zoom must follow directly.
    EXPECT_EQ(env->graphic().calls.mid(env->graphic().calls.indexOf("UpdateGraphic"), 2),
              (QStringList{"UpdateGraphic", "ZoomBeton"}));
    env->graphic().calls.clear();
    QTest::mousePress(page->lcMain, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(env->graphic().calls.filter("UpdateGraphic").isEmpty());
    EXPECT_TRUE(env->graphic().calls.filter("Zoom").isEmpty());
}

TEST_F(SurfacePageTest, TipsShowPicturesExceptOnNotReinforced) {
    EXPECT_FALSE(kit::showsHint(page->rbBewehrungKeine));
    EXPECT_TRUE(kit::showsHint(page->rbBewehrungNormal));
    EXPECT_TRUE(kit::showsHint(page->rbBewehrungDicht));
    for (kit::ScreenTip* tip : {page->stpkonstruktiveBewehrungNormal, page->stpkonstruktiveBewehrungDicht}) {
        EXPECT_FALSE(tip->picture.isNull());
        EXPECT_TRUE(tip->text.isEmpty());
    }
    EXPECT_EQ(page->hscMain->tipOf(page->rbBewehrungDicht), page->stpkonstruktiveBewehrungDicht);
    // Compared as images because QPixmap has no equality operator. The test catches both tips
    // carrying the same picture.
    EXPECT_NE(page->stpkonstruktiveBewehrungNormal->picture.toImage(),
              page->stpkonstruktiveBewehrungDicht->picture.toImage());

    // the option switched off keeps the tips of both
    TZeltorRegistry options;
    options.LoadFromRegistry();
    options.HintsAnzeigen = false;
    ASSERT_TRUE(options.SaveToRegistryOptions());
    // The saved option reaches the page through LoadHints, so it has to be called again after the
    // change.
    page->LoadHints();
    EXPECT_FALSE(kit::showsHint(page->rbBewehrungNormal));
    EXPECT_FALSE(kit::showsHint(page->rbBewehrungDicht));
}

TEST_F(SurfacePageTest, RegisteredAndRendered) {
    RegisterInputPages();
    TPagePtr<TfrmCustomEingabe> created = CreateInputPage(QStringLiteral("TfrmEingabeBewehrungFlaeche"));
    ASSERT_NE(dynamic_cast<TfrmEingabeBewehrungFlaeche*>(created.get()), nullptr);

    // SetUp built the page before the language texts were loaded, so the strings have to be set
    // once more.
    UseLanguageTexts();
    page->LoadResourceStrings();
    EXPECT_EQ(page->rbBewehrungKeine->text(), GetResText(1409));
    EXPECT_EQ(page->rbBewehrungDicht->text(), GetResText(1411));
    EXPECT_EQ(page->stpkonstruktiveBewehrungNormal->header, GetResText(1110));
    // Guards the comparisons above, which would also hold if the lookups gave empty texts on both
    // sides.
    EXPECT_FALSE(page->rbBewehrungNormal->text().isEmpty());
    page->InitValues();
    page->rbBewehrungNormal->click();
    page->resize(320, 140);
    showActive(page.get());
    EXPECT_TRUE(isDrawn(grabShot(*page, QStringLiteral("surface-reinforcement-page"))));
    kit::ScreenTipPopup* popup = page->hscMain->popup();
    // The popup is filled directly, without hovering over a button, and then sized to its content
    // before it is drawn.
    popup->setTip(*page->stpkonstruktiveBewehrungDicht);
    popup->adjustSize();
    EXPECT_EQ(popup->header(), GetResText(1110));
    EXPECT_TRUE(popup->hasPicture());
    EXPECT_TRUE(isDrawn(grabShot(*popup, QStringLiteral("surface-reinforcement-tip-dense"))));
}

} // namespace
