/*
 * Checks the European and the North American form for edge reinforcement against the model: which
 * values a selection writes to the RegularY and ZulageY parts, which controls it hides or
 * disables, which item numbers are delivered and which drawing updates are requested. The fixture
 * keeps one form at a time, made under a given design code. A typical test prepares the model or
 * the form, clears the records, performs one step and compares model, widgets and records.
 * Clearing belongs directly before that step, because earlier selections leave records too. The
 * last test checks the choice of form by design code without any form.
 */
#include "input/EingabeBewehrungQuer.h"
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

// Both forms, the page type a template parameter of the helpers.
class EdgeReinforcementTest : public ReinforcementTest {
protected:
    void SetUp() override {
        ReinforcementTest::SetUp();
        UseDistinctYieldStrengths();
    }
    // The forms go first, while the environment and the model they are bound to still exist. Left
    // to the member destructors, they would go only after the base TearDown.
    void TearDown() override {
        page.reset();
        pageUS.reset();
        ReinforcementTest::TearDown();
    }
    // A fresh European form under the code.
    void makePage(TProductMode aProductMode = pmEurope) {
        // Dropping the other form first keeps two forms from being bound to the same position at
        // once.
        pageUS.reset();
        MakePage(page, requests, aProductMode);
    }
    // A fresh North-American form under the code; its binding is recorded.
    void makePageUS(TProductMode aProductMode, const std::function<void()>& aBeforeBinding = {}) {
        page.reset();
        MakePage(pageUS, requests, aProductMode, aBeforeBinding);
    }
    // Both accessors return references into the model, so tests use them to prepare a state as
    // well as to read the outcome.
    TRegularY& regular() const { return position().ReinforcementShear().RegularY(); }
    TZulageY& zulage() const { return position().ReinforcementShear().ZulageY(); }

    TPagePtr<TfrmEingabeBewehrungQuer> page;
    TPagePtr<TfrmEingabeBewehrungQuerUS> pageUS;
    DrawingRequestRecorder requests;
    // The requests expected, in this order, after a change that shows in the drawing. A change
    // without effect on the drawing is compared with an empty list instead.
    const std::vector<TGrafikUpdateAction> redraw{uaUpdate, uaZoomBewehrungQuer};
};

// Entry values of cbRandbewehrungQuerzug. 0 switches both parts off, 1 switches both on, 2
// switches on RegularY alone. They are values and not positions: the North American list is {0,
// 2}, so kEdge stands at index 1 there.
enum { kNone = 0, kAnchoringBack = 1, kEdge = 2 };

TEST_F(EdgeReinforcementTest, AnchoringBackEndsWithBothPartsAndTheApprovalRule) {
    for (TProductMode code : {pmEurope, pmHongKong}) {
        SCOPED_TRACE(int(code));
        makePage(code);
        // Both flags start opposite to what is expected at the end, so the checks below pass only
        // if the selection writes them.
        regular().FHasBuegel = true;
        regular().FHasRandstab = false;
        ClearRecords(requests);
        ChooseValue(page->cbRandbewehrungQuerzug, kAnchoringBack);
        EXPECT_EQ(env->delivered, std::vector<int>{4006});
        EXPECT_TRUE(zulage().FEnabled);
        EXPECT_TRUE(regular().FEnabled);
        EXPECT_TRUE(regular().FHasRandstab);
        EXPECT_FALSE(regular().FHasBuegel);
        EXPECT_EQ(regular().FBemessungsvorschrift, bvETAG);
        // The combo is compared through its item data, so the check does not depend on the
        // position of the rule in the list.
        EXPECT_EQ(page->cbBerechnungsvorschrift->itemData(page->cbBerechnungsvorschrift->itemIndex()).toInt(),
                  bvETAG);
        EXPECT_TRUE(page->chkDurchmesserRandstab->isChecked());
        EXPECT_TRUE(page->chkDurchmesserZulageQuer->isChecked());
        // Hidden and disabled are separate states: with anchoring back the spacing is shown but
        // locked.
        EXPECT_FALSE(page->lgAbstandQuer->isHidden());
        EXPECT_FALSE(page->lgAbstandQuer->isEnabled());
        EXPECT_TRUE(page->lgAnzahlQuer->isEnabled());
        EXPECT_TRUE(page->chkDurchmesserRandstab->isEnabled()) << "the edge bar may be switched off";
        // This box is checked and locked here although FHasBuegel is false. With edge
        // reinforcement alone it becomes free and switches FHasBuegel.
        EXPECT_FALSE(page->chkDurchmesserZulageQuer->isEnabled());
        EXPECT_EQ(requests.received, redraw);
    }
}

TEST_F(EdgeReinforcementTest, EdgeReinforcementEnablesTheSpacingOnlyWithStirrups) {
    makePage();
    // Nothing has been chosen yet, so the dependent groups start hidden; the last block returns to
    // this state.
    for (kit::LayoutGroup* group : {page->lgDurchmesserRandstab, page->lgAbstandQuer, page->lgAnzahlQuer,
                                    page->lgTypZulageQuer, page->lgBerechnungsvorschrift})
        EXPECT_TRUE(group->isHidden()) << group->objectName().toStdString();
    ChooseValue(page->cbRandbewehrungQuerzug, kEdge);
    EXPECT_TRUE(regular().FEnabled);
    EXPECT_FALSE(zulage().FEnabled);
    EXPECT_TRUE(regular().FHasBuegel);
    EXPECT_FALSE(page->lgAnzahlQuer->isEnabled());
    // The reverse of anchoring back: here the edge bar is fixed and the stirrups can be switched
    // off.
    EXPECT_FALSE(page->chkDurchmesserRandstab->isEnabled());
    EXPECT_TRUE(page->chkDurchmesserZulageQuer->isEnabled());
    EXPECT_TRUE(page->lgAbstandQuer->isEnabled());
    EXPECT_TRUE(page->lgBerechnungsvorschrift->isEnabled());

    ClearRecords(requests);
    // The selection has set FHasBuegel to true, so the first click clears it, delivers 4010 and
    // locks spacing and type. The second click frees the spacing again.
    page->chkDurchmesserZulageQuer->click();
    EXPECT_FALSE(regular().FHasBuegel);
    EXPECT_EQ(env->delivered, std::vector<int>{4010});
    EXPECT_EQ(requests.received, redraw);
    EXPECT_FALSE(page->lgAbstandQuer->isEnabled());
    EXPECT_FALSE(page->lgTypZulageQuer->isEnabled()) << "neither anchoring back nor stirrups";
    page->chkDurchmesserZulageQuer->click();
    EXPECT_TRUE(page->lgAbstandQuer->isEnabled());

    // back to none: everything hidden, both parts off
    ChooseValue(page->cbRandbewehrungQuerzug, kNone);
    EXPECT_FALSE(regular().FEnabled);
    EXPECT_FALSE(zulage().FEnabled);
    EXPECT_TRUE(page->lgAbstandQuer->isHidden());
}

TEST_F(EdgeReinforcementTest, TheApprovalRuleLeavesOutTheStraightBar) {
    makePage();
    ChooseValue(page->cbRandbewehrungQuerzug, kEdge); // ends with bvETAG
    // Fatal, since the rest of the test starts from the approval rule.
    ASSERT_EQ(regular().FBemessungsvorschrift, bvETAG);
    EXPECT_EQ(EntryValues(page->cbTypZulageQuer), std::vector<int>{rtsHaken});
    EXPECT_EQ(regular().FTypStabHaken, rtsHaken);
    EXPECT_EQ(zulage().FTypStabHaken, rtsHaken);

    // Changed directly in the model, so InitEditoren has to run for the form to pick it up.
    // Choosing bvCEN must then bring the edge bar back, in the model and in its check box.
    regular().FHasRandstab = false;
    page->InitEditoren();
    ClearRecords(requests);
    ChooseValue(page->cbBerechnungsvorschrift, bvCEN);
    EXPECT_EQ(env->delivered, std::vector<int>{4003});
    EXPECT_EQ(regular().FBemessungsvorschrift, bvCEN);
    EXPECT_EQ(EntryValues(page->cbTypZulageQuer), (std::vector<int>{rtsStab, rtsHaken}));
    EXPECT_TRUE(regular().FHasRandstab);
    EXPECT_TRUE(page->chkDurchmesserRandstab->isChecked());
    EXPECT_EQ(requests.received, redraw);

    // the approval again: hooks in both parts, the list without the straight bar
    ChooseValue(page->cbTypZulageQuer, rtsStab);
    // Makes sure the straight bar really is set; otherwise the hook checks below would pass
    // without the rule change doing anything.
    ASSERT_EQ(zulage().FTypStabHaken, rtsStab);
    ChooseValue(page->cbBerechnungsvorschrift, bvETAG);
    EXPECT_EQ(regular().FTypStabHaken, rtsHaken);
    EXPECT_EQ(zulage().FTypStabHaken, rtsHaken);
    EXPECT_EQ(EntryValues(page->cbTypZulageQuer), std::vector<int>{rtsHaken});
}

TEST_F(EdgeReinforcementTest, CodesWithOneRuleEndWithTheCenRule) {
    for (TProductMode code : {pmEN1992_4_2018, pmEN1992_4_2018_D, pmEN1992_4_2018_CH, pmEN1992_4_2018_UK}) {
        SCOPED_TRACE(int(code));
        makePage(code);
        // With a single entry there is no rule to pick, so the same selection that ends with
        // bvETAG under pmEurope ends with bvCEN here and the rule group stays disabled.
        EXPECT_EQ(EntryValues(page->cbBerechnungsvorschrift), std::vector<int>{bvCEN});
        ChooseValue(page->cbRandbewehrungQuerzug, kEdge);
        EXPECT_EQ(regular().FBemessungsvorschrift, bvCEN);
        EXPECT_FALSE(page->lgBerechnungsvorschrift->isEnabled());
        // built while the rule was the approval; the next binding brings the straight bar back
        EXPECT_EQ(EntryValues(page->cbTypZulageQuer), std::vector<int>{rtsHaken});
        page->InitEditoren();
        EXPECT_EQ(EntryValues(page->cbTypZulageQuer), (std::vector<int>{rtsStab, rtsHaken}));
    }
}

TEST_F(EdgeReinforcementTest, BindingReplacesSizesWithoutEntry) {
    makePage();
    // None of these values has an entry in its list, but binding treats them differently: the 20
    // and 14 mm diameters are replaced by 8 mm, while the 25 mm edge bar stays in the model with
    // no entry selected.
    regular().Setds(LengthRecord(20, lu_mm));
    zulage().Setds(LengthRecord(14, lu_mm));
    regular().Setdsl(LengthRecord(25, lu_mm));
    zulage().FAnzahlProBolzen = 7;
    // A value outside the known rules, forced in by the cast.
    regular().FBemessungsvorschrift = TBemessungsvorschrift(5);
    ClearRecords(requests);
    page->InitEditoren();
    EXPECT_DOUBLE_EQ(regular().GetdsValue().GetValueIn(lu_mm), 8);
    EXPECT_DOUBLE_EQ(zulage().GetdsValue().GetValueIn(lu_mm), 8);
    EXPECT_EQ(page->cbDurchmesserZulageQuer->currentText(), "8 mm");
    // edge bar and count: nothing selected, nothing written
    EXPECT_EQ(page->cbDurchmesserRandstab->itemIndex(), -1);
    EXPECT_DOUBLE_EQ(regular().GetdslValue().GetValueIn(lu_mm), 25);
    EXPECT_EQ(page->cbAnzahlQuer->itemIndex(), -1);
    // an unknown design rule falls back to bvCEN
    EXPECT_EQ(regular().FBemessungsvorschrift, bvCEN);
    EXPECT_EQ(page->cbBerechnungsvorschrift->itemIndex(), 0);
    // The replacements made while binding are silent: they change the model without delivering an
    // item or requesting a drawing.
    EXPECT_TRUE(env->delivered.empty());
    EXPECT_TRUE(requests.received.empty());
}

TEST_F(EdgeReinforcementTest, SelectionsWriteBothPartsAndRedraw) {
    makePage();
    ChooseValue(page->cbRandbewehrungQuerzug, kAnchoringBack);
    struct Case {
        // A pointer to member lets the table name a combo without holding a pointer to a widget;
        // it is applied to the current form in the loop.
        kit::ListCombo* TfrmEingabeBewehrungQuer::*combo;
        int value;
        int item;
        std::vector<TGrafikUpdateAction> actions;
    };
    const std::vector<TGrafikUpdateAction> redraw = this->redraw;
    // The order matters: the second row repeats the 12 mm chosen by the first and expects no
    // reaction. Item 0 marks such a row and is turned into an empty delivery list below.
    const Case cases[] = {
        {&TfrmEingabeBewehrungQuer::cbDurchmesserZulageQuer, 12, 4005, redraw},
        {&TfrmEingabeBewehrungQuer::cbDurchmesserZulageQuer, 12, 0, {}}, // equal: nothing
        {&TfrmEingabeBewehrungQuer::cbDurchmesserRandstab, 16, 4004, redraw},
        {&TfrmEingabeBewehrungQuer::cbAnzahlQuer, 2, 4002, redraw},
        {&TfrmEingabeBewehrungQuer::cbVerbundbereichQuer, VBII, 4008, {}}, // bond region: no drawing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ClearRecords(requests);
        ChooseValue(page.get()->*c.combo, c.value);
        EXPECT_EQ(env->delivered, c.item ? std::vector<int>{c.item} : std::vector<int>{});
        EXPECT_EQ(requests.received, c.actions);
    }
    // The diameter and the bond region are single choices that land in both parts, whereas the 16
    // mm edge bar is read from RegularY and the count from ZulageY.
    EXPECT_DOUBLE_EQ(regular().GetdsValue().GetValueIn(lu_mm), 12);
    EXPECT_DOUBLE_EQ(zulage().GetdsValue().GetValueIn(lu_mm), 12);
    EXPECT_DOUBLE_EQ(regular().GetdslValue().GetValueIn(lu_mm), 16);
    EXPECT_EQ(zulage().FAnzahlProBolzen, 2);
    EXPECT_EQ(regular().FVerbundbereich, VBII);
    EXPECT_EQ(zulage().FVerbundbereich, VBII);
}

TEST_F(EdgeReinforcementTest, SpacingEditLimitsByUnitSystem) {
    makePage();
    ChooseValue(page->cbRandbewehrungQuerzug, kEdge);
    EXPECT_EQ(page->edtAbstandQuer->format(), kit::NumericEdit::Format::Integer);
    EXPECT_DOUBLE_EQ(page->edtAbstandQuer->minimum(), 50);
    EXPECT_DOUBLE_EQ(page->edtAbstandQuer->maximum(), 1000);
    // This drops the European form, so page must not be used from here on.
    makePageUS(pmUSA_imperial);
    EXPECT_EQ(pageUS->edtAbstandQuer->format(), kit::NumericEdit::Format::Float);
    EXPECT_EQ(pageUS->edtAbstandQuer->decimals(), 3);
    EXPECT_DOUBLE_EQ(pageUS->edtAbstandQuer->maximum(), 100);
}

TEST_F(EdgeReinforcementTest, InitValuesOfTheEuropeanForm) {
    makePage(pmHongKong);
    // Everything set here differs from the expected defaults, so a value that InitValues fails to
    // write shows up below.
    zulage().FEnabled = regular().FEnabled = true;
    regular().FHasRandstab = false;
    zulage().FAnzahlProBolzen = 3;
    regular().FVerbundbereich = zulage().FVerbundbereich = VBII;
    ClearRecords(requests);
    page->InitValues();
    // The casts give both list elements the same base pointer type, without which the braced list
    // would have no common type to loop over.
    for (TCustomShear* part :
         {static_cast<TCustomShear*>(&regular()), static_cast<TCustomShear*>(&zulage())}) {
        EXPECT_FALSE(part->FEnabled);
        EXPECT_EQ(part->FTypStabHaken, rtsHaken);
        EXPECT_EQ(part->FVerbundbereich, VBI);
        EXPECT_DOUBLE_EQ(part->GetdsValue().GetValueIn(lu_mm), 8);
        EXPECT_DOUBLE_EQ(part->Ffyk.FValue, 550);
        EXPECT_EQ(part->Ffyk.FUnit, su_N_mm2);
    }
    EXPECT_TRUE(regular().FHasRandstab);
    EXPECT_DOUBLE_EQ(regular().GetdslValue().GetValueIn(lu_mm), 12);
    // Fa takes its unit from a different enum than the diameters, hence the qualified name.
    EXPECT_DOUBLE_EQ(regular().Fa.GetValueIn(OwnCustomUnits::lu_mm), 75);
    EXPECT_EQ(zulage().FAnzahlProBolzen, 1);
    // InitValues writes to the model alone; no change item is delivered for it.
    EXPECT_TRUE(env->delivered.empty());
}

TEST_F(EdgeReinforcementTest, InitValuesOfTheNorthAmericanFormByCode) {
    struct Case {
        TProductMode code;
        double fyk;
        TStressUnit fykUnit;
        double dsl, ds, a;
        TLengthUnit unit;
    };
    // The metric diameters are the inch sizes converted: 0.5 in * 25.4 = 12.7 mm and 0.375 in *
    // 25.4 = 9.525 mm. The spacing is not converted, as 3 in would be 76.2 mm and the metric row
    // expects 75.
    const Case cases[] = {
        {pmUSA_imperial, 61000, su_psi, 0.5, 0.375, 3, lu_in},
        {pmUSA_metric, 420, su_N_mm2, 12.7, 9.525, 75, lu_mm},
        {pmCanada, 401, su_N_mm2, 16, 11.3, 75, lu_mm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        makePageUS(c.code);
        zulage().FEnabled = regular().FEnabled = true;
        zulage().FAnzahlProBolzen = 3;
        ClearRecords(requests);
        pageUS->InitValues();
        for (TCustomShear* part :
             {static_cast<TCustomShear*>(&regular()), static_cast<TCustomShear*>(&zulage())}) {
            EXPECT_FALSE(part->FEnabled);
            EXPECT_EQ(part->FTypStabHaken, rtsHaken);
            EXPECT_DOUBLE_EQ(part->GetdsValue().GetValueIn(c.unit), c.ds);
            EXPECT_DOUBLE_EQ(part->Ffyk.FValue, c.fyk);
            EXPECT_EQ(part->Ffyk.FUnit, c.fykUnit);
        }
        EXPECT_DOUBLE_EQ(regular().GetdslValue().GetValueIn(c.unit), c.dsl);
        // The cast carries the unit over to the enum used by Fa and relies on both enums numbering
        // inch and millimetre alike.
        EXPECT_DOUBLE_EQ(regular().Fa.GetValueIn(TXLengthUnit(c.unit)), c.a);
        EXPECT_EQ(zulage().FAnzahlProBolzen, 1);
        EXPECT_TRUE(env->delivered.empty());
    }
    // other codes: nothing
    makePageUS(pmEN1992_4);
    // Set to true because InitValues would clear it under the codes in the table; that it survives
    // shows the call left the part alone.
    regular().FEnabled = true;
    pageUS->InitValues();
    EXPECT_TRUE(regular().FEnabled);
}

TEST_F(EdgeReinforcementTest, NorthAmericanBindingSwitchesAnchoringBackOffOnce) {
    // The hook runs before the form reads the model, so binding meets both parts enabled, which
    // means anchoring back. This form has no entry for that, so it switches both parts off and
    // delivers 4006 a single time.
    makePageUS(pmUSA_metric, [this] {
        zulage().FEnabled = true;
        regular().FEnabled = true;
    });
    EXPECT_FALSE(zulage().FEnabled);
    EXPECT_FALSE(regular().FEnabled);
    EXPECT_EQ(env->delivered, std::vector<int>{4006});
    // Index 0 is the kNone entry, so the form agrees with the parts just switched off.
    EXPECT_EQ(pageUS->cbRandbewehrungQuerzug->itemIndex(), 0);
    EXPECT_EQ(EntryValues(pageUS->cbRandbewehrungQuerzug), (std::vector<int>{kNone, kEdge}));
    EXPECT_TRUE(pageUS->lgAbstandQuer->isHidden());

    // edge reinforcement: the approval rule; the edge-bar group enabled by it
    ClearRecords(requests);
    ChooseValue(pageUS->cbRandbewehrungQuerzug, kEdge);
    EXPECT_EQ(env->delivered, std::vector<int>{4006});
    EXPECT_EQ(regular().FBemessungsvorschrift, bvETAG);
    EXPECT_TRUE(pageUS->lgDurchmesserRandstab->isEnabled());
    EXPECT_TRUE(pageUS->lgAbstandQuer->isEnabled());
    EXPECT_EQ(requests.received, redraw);
}

TEST_F(EdgeReinforcementTest, TheRetiredCodeBindsEmptyListsAndQueuesNothing) {
    // Both values would be changed by a binding under other codes: the European form replaces 20
    // mm by 8 mm, and pmUSA_metric switches anchoring back off. Here they must come through
    // untouched.
    makePageUS(pmEN1992_4, [this] {
        zulage().FEnabled = true;
        regular().Setds(LengthRecord(20, lu_mm));
    });
    for (kit::ListCombo* combo :
         {pageUS->cbRandbewehrungQuerzug, pageUS->cbDurchmesserRandstab, pageUS->cbDurchmesserZulageQuer}) {
        EXPECT_EQ(combo->count(), 0);
        EXPECT_EQ(combo->itemIndex(), -1);
    }
    EXPECT_TRUE(zulage().FEnabled);
    EXPECT_DOUBLE_EQ(regular().GetdsValue().GetValueIn(lu_mm), 20);
    EXPECT_TRUE(env->delivered.empty());
}

TEST_F(EdgeReinforcementTest, PressOnTheSpacingHighlightsTheEdgeReinforcement) {
    makePage();
    ChooseValue(page->cbRandbewehrungQuerzug, kEdge);
    page->resize(320, 480);
    // The window is shown and active before the press, so that the edit can take the focus and,
    // later on, lose it.
    showActive(page.get());
    ClearRecords(requests);
    // One press on the edit makes its navigation group the active one, updates and zooms the
    // drawing, and highlights construction 531, in that order.
    QTest::mousePress(page->edtAbstandQuer, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(dmZRB->ActiveNavBarGroup(), BewehrungQuer);
    EXPECT_EQ(env->graphic().calls,
              (QStringList{"UpdateGraphic", "ZoomBewehrungQuer", "HighlightConstuction 531"}));
    // leaving the spacing delivers its item to the drawing window too; only the drawing calls count here
    const auto drawingCalls = [this] {
        // Works on a copy, so filtering leaves the recorded calls as they are.
        QStringList calls = env->graphic().calls;
        calls.removeIf([](const QString& aCall) { return aCall.startsWith("NotifyChange"); });
        return calls;
    };
    ClearRecords(requests);
    // A press beside the edits has nothing to draw while the form's group is already the active
    // one.
    QTest::mousePress(page->lcMain, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(drawingCalls().isEmpty()) << "the group is active";

    // With another group active, the same press has to update the drawing again, and it removes
    // the highlight because no edit was hit.
    dmZRB->SetActiveNavBarGroup(Beton);
    QTest::mousePress(page->lcMain, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(drawingCalls(), (QStringList{"UpdateGraphic", "UnHighlight"}));

    // The opposite direction: a click on construction 531 in the drawing leads back to the edit
    // that highlights it.
    page->ConstructionClicked(531);
    EXPECT_TRUE(page->edtAbstandQuer->hasFocus());
}

TEST_F(EdgeReinforcementTest, RegisteredAndRendered) {
    // Creation by class name depends on this registration, so it comes first.
    RegisterInputPages();
    for (const char* name : {"TfrmEingabeBewehrungQuer", "TfrmEingabeBewehrungQuerUS"})
        EXPECT_NE(CreateInputPage(QString::fromLatin1(name)), nullptr) << name;

    // Has to precede LoadResourceStrings, which fills captions and tips from these texts.
    UseLanguageTexts();
    makePage();
    page->LoadResourceStrings();
    EXPECT_EQ(page->stRandbewehrungQuerzug->header, GetResText(1112));
    EXPECT_EQ(page->stRandbewehrungQuerzug->text, GetResText(1424) + "\r\n" + GetResText(1423));
    EXPECT_EQ(page->hscMain->tipOf(page->cbRandbewehrungQuerzug), page->stRandbewehrungQuerzug);
    EXPECT_EQ(page->liBerechnungsvorschrift1->caption(), GetResText(1199));
    // The defaults go into the model first and the binding then shows them. The selection follows
    // last, because InitValues switches both parts off.
    page->InitValues();
    page->InitEditoren();
    ChooseValue(page->cbRandbewehrungQuerzug, kAnchoringBack);
    page->resize(320, 560);
    showActive(page.get());
    // Lets pending layout and paint events run, so that the picture shows the finished form.
    QApplication::processEvents();
    EXPECT_TRUE(isDrawn(grabShot(*page, QStringLiteral("edge-reinforcement-page"))));
    kit::ScreenTipPopup* popup = page->hscMain->popup();
    // The tip is set on the popup directly, so no hovering is needed, and the popup is resized to
    // its content before the picture is taken.
    popup->setTip(*page->stRandbewehrungQuerzug);
    popup->adjustSize();
    EXPECT_TRUE(popup->hasPicture());
    EXPECT_TRUE(isDrawn(grabShot(*popup, QStringLiteral("edge-reinforcement-tip"))));

    makePageUS(pmUSA_imperial);
    pageUS->LoadResourceStrings();
    pageUS->InitValues();
    pageUS->InitEditoren();
    ChooseValue(pageUS->cbRandbewehrungQuerzug, kEdge);
    // The default of 0.375 in set by InitValues is displayed as a bar number: 3/8 in is bar # 3.
    EXPECT_EQ(pageUS->cbDurchmesserZulageQuer->currentText(), "# 3");
    pageUS->resize(320, 320);
    showActive(pageUS.get());
    QApplication::processEvents();
    EXPECT_TRUE(isDrawn(grabShot(*pageUS, QStringLiteral("edge-reinforcement-page-us"))));
}

TEST(EdgeReinforcementForm, ChosenAndReplacedByDesignCode) {
    struct Case {
        TProductMode code;
        const char* form;
    };
    // pmEN1992_4 gets the North American form, unlike the 2018 codes, which share the European
    // one.
    const Case forms[] = {
        {pmEurope, "TfrmEingabeBewehrungQuer"},
        {pmHongKong, "TfrmEingabeBewehrungQuer"},
        {pmEN1992_4_2018, "TfrmEingabeBewehrungQuer"},
        {pmEN1992_4_2018_UK, "TfrmEingabeBewehrungQuer"},
        {pmUSA_imperial, "TfrmEingabeBewehrungQuerUS"},
        {pmUSA_metric, "TfrmEingabeBewehrungQuerUS"},
        {pmCanada, "TfrmEingabeBewehrungQuerUS"},
        {pmEN1992_4, "TfrmEingabeBewehrungQuerUS"},
        {pmAustralia, ""},
    };
    for (const Case& c : forms)
        EXPECT_EQ(EdgeReinforcementPageClass(c.code), QString::fromLatin1(c.form)) << int(c.code);

    struct Change {
        TProductMode from, to;
        bool replaces;
    };
    // The form class alone does not decide: pmEurope to pmEN1992_4_2018 replaces the page although
    // both use the same class, and so does pmUSA_metric to pmCanada. Switching between the two USA
    // codes, or between the listed 2018 variants, keeps it.
    const Change changes[] = {
        {pmEN1992_4_2018, pmEN1992_4_2018_CH, false},
        {pmUSA_imperial, pmUSA_metric, false},
        {pmUSA_metric, pmUSA_imperial, false},
        {pmEurope, pmEurope, false},
        {pmEurope, pmEN1992_4_2018, true},
        {pmUSA_metric, pmCanada, true},
        {pmEurope, pmHongKong, true},
        {pmAustralia, pmEurope, true},
    };
    for (const Change& c : changes)
        EXPECT_EQ(DesignCodeChangeReplacesPage(c.from, c.to), c.replaces) << int(c.from) << " " << int(c.to);
}

} // namespace
