/*
 * Exercises the concrete input page by opening it on a prepared position, operating its widgets or
 * handlers, and comparing three results: the values stored in the position, what the widgets show,
 * and the numbers collected in env->delivered. The lambda given to open() sets the position values
 * the page starts from. Opening again inside a test starts a new record of deliveries, so the
 * expected lists count from the latest open(). Where a test changes the position or an option
 * behind an open page, it has to call InitEditoren, LoadHints, NotifyChange or InitRandabstaende
 * before it looks at the widgets.
 */
#include "input/EdgeDistancePage.h"
#include "input/EingabeBeton.h"
#include "input/EingabeLaengszug.h"
#include "input/InputPageRegistry.h"
#include "input/tests/InputPageFixture.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLaengszug.h"
#include "model/ParameterMaterial.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/ScreenTips.h"

#include "QStringPrinter.h"

#include <QTest>
#include <QTimer>

#include <vector>

using namespace input;

namespace {

class ConcretePage : public InputPageFixture<TfrmEingabeBeton> {
protected:
    std::vector<int> grades() const {
        std::vector<int> values;
        for (int i = 0; i < page->cbBetonguete->count(); ++i)
            values.push_back(page->cbBetonguete->itemData(i).toInt());
        return values;
    }
    // Searches by item data, which holds the enumerator as an int, because the item texts vary
    // with the design code ("C20/25", "2500 psi", "20MPa").
    bool offers(TBetonGuete aGrade) const { return page->cbBetonguete->findData(int(aGrade)) >= 0; }
    // Reads the stored grade and not the combo, so a test can tell a value that is only displayed
    // from one that was written.
    TBetonGuete grade() const { return position().Material().FBetonguete; }
    QStringList densityTexts() const {
        QStringList texts;
        for (int i = 0; i < page->cbBetonRohdichte->count(); ++i)
            texts << page->cbBetonRohdichte->itemText(i);
        return texts;
    }
    // Sets the text and then runs the exit handler by hand. The handler does the parsing and
    // writing, so no real focus change is needed.
    void typeDensity(const QString& aText) {
        page->cbBetonRohdichte->setEditText(aText);
        page->Editoren().ComboBoxExit(page->cbBetonRohdichte);
    }
};

} // namespace

// The stored C12/15 lies below the first entry of this list, C20/25. The page therefore replaces
// it in the position itself with C30/37, and the empty delivery list shows that the replacement is
// silent.
TEST_F(ConcretePage, QEVBracketListStartsAtC20AndTheFallbackIsWrittenWithoutNotification) {
    open(pmEN1992_4_2018, [](TZRBPosition& p) {
        p.Geometry().FChannelPosition = cpTopOfSlabBracket_QEV;
        p.Material().FBetonguete = bgC12_15;
    });
    EXPECT_EQ(page->cbBetonguete->itemText(0), QStringLiteral("C20/25"));
    EXPECT_FALSE(offers(bgC16_20));
    EXPECT_EQ(grade(), bgC30_37);
    EXPECT_EQ(page->cbBetonguete->currentData().toInt(), int(bgC30_37));
    EXPECT_TRUE(env->delivered.empty());
}

TEST_F(ConcretePage, ConditionalEuropeanGradesFollowTheOptionOrTheCurrentGrade) {
    // With the option off, a conditional grade is listed only because it is the stored one: Cube35
    // appears while its neighbour Cube40 does not.
    open(pmEurope, [](TZRBPosition& p) { p.Material().FBetonguete = bgCube35; });
    EXPECT_TRUE(offers(bgCube35));
    EXPECT_FALSE(offers(bgCube40));
    EXPECT_FALSE(offers(bgC28_35));
    EXPECT_FALSE(offers(bgC32_40));
    EXPECT_EQ(grade(), bgCube35);

    // The first option releases the conditional grades. The list is built in InitEditoren, so the
    // open page has to run it again before the four grades can be found.
    setOptions(true, false);
    page->InitEditoren();
    for (TBetonGuete g : {bgC28_35, bgC32_40, bgCube35, bgCube40})
        EXPECT_TRUE(offers(g)) << int(g);
    // Index 4 checks the place as well as the presence: four entries come before C28/35.
    EXPECT_EQ(page->cbBetonguete->itemText(4), QStringLiteral("C28/35"));
}

TEST_F(ConcretePage, GradeListsAndFallbacksPerDesignCode) {
    struct Case {
        TProductMode mode;
        TChannelPosition where;
        TBetonGuete stored;
        int count;
        QString first;
        TBetonGuete selected;
    };
    // The stored grade goes in and the selected one comes out. At cpDecke the US list has 16
    // entries from 2500 psi, and C20/25 becomes 2500 psi. At the QEV position it has 15 entries
    // from 3000 psi, so the same grade becomes 3000 psi. A grade that is in the list stays, such
    // as LPsi9000. Lightweight grades fall back to lightweight ones: L50MPa gives L30MPa, and
    // LC12/13 at a QEV position gives LC20/22.
    const Case cases[] = {
        {pmUSA_imperial, cpDecke, bgC20_25, 16, QStringLiteral("2500 psi"), bgPsi2500},
        {pmUSA_metric, cpTopOfSlabBracket_QEV, bgC20_25, 15, QStringLiteral("3000 psi"), bgPsi3000},
        {pmUSA_imperial, cpDecke, bgLPsi9000, 16, QStringLiteral("2500 psi"), bgLPsi9000},
        {pmCanada, cpDecke, bgL50MPa, 8, QStringLiteral("15MPa"), bgL30MPa},
        {pmCanada, cpGeneralBracket_QEV, bg15Mpa, 10, QStringLiteral("20MPa"), bg30Mpa},
        {pmAustralia, cpTopOfSlabBracket_QEV, bgC20_25, 7, QStringLiteral("N20"), N20},
        {pmEurope, cpDecke, bgLC12_13, 13, QStringLiteral("LC12/13"), bgLC12_13},
        {pmHongKong, cpGeneralBracket_QEV, bgLC12_13, 11, QStringLiteral("LC20/22"), bgLC20_22},
        {pmEN1992_4_2018_UK, cpDecke, bgPsi4000, 14, QStringLiteral("C12/15"), bgC30_37},
    };
    for (const Case& c : cases) {
        open(c.mode, [&](TZRBPosition& p) {
            p.Geometry().FChannelPosition = c.where;
            p.Material().FBetonguete = c.stored;
        });
        // The rows share the same assertions, so the trace is what tells which mode and grade
        // failed.
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << ", grade " << int(c.stored));
        EXPECT_EQ(page->cbBetonguete->count(), c.count);
        EXPECT_EQ(page->cbBetonguete->itemText(0), c.first);
        EXPECT_EQ(grade(), c.selected);
        EXPECT_EQ(page->cbBetonguete->currentData().toInt(), int(c.selected));
    }
}

// An empty list must not trigger the fallback: with nothing to select, C40/50 has to survive
// opening the page.
TEST_F(ConcretePage, EN1992_4OffersNoGradeAndKeepsTheStoredOne) {
    open(pmEN1992_4, [](TZRBPosition& p) { p.Material().FBetonguete = bgC40_50; });
    EXPECT_EQ(page->cbBetonguete->count(), 0);
    EXPECT_EQ(grade(), bgC40_50);
}

TEST_F(ConcretePage, ChoosingAGradeWritesItAndReportsIt) {
    open(pmEurope, [](TZRBPosition& p) { p.Material().FBetonguete = bgC30_37; });
    // The notifying setter runs the change handler as a choice by the user would.
    page->cbBetonguete->setItemIndexNotifying(page->cbBetonguete->findData(int(bgC40_50)));
    EXPECT_EQ(grade(), bgC40_50);
    EXPECT_EQ(env->delivered, std::vector<int>{5004});
    // Selects the index already shown. The record still holds the first 5004, so a size of 1 means
    // that this second call added nothing.
    page->cbBetonguete->setItemIndexNotifying(page->cbBetonguete->currentIndex());
    EXPECT_EQ(env->delivered.size(), 1u) << "the same grade again writes nothing";
}

// A strength of 4500 psi is carried through both switches, from LPsi4500 to Psi4500 and back,
// because each has a counterpart in the other list.
TEST_F(ConcretePage, NorthAmericanTypeSwitchKeepsTheStrength) {
    open(pmUSA_imperial, [](TZRBPosition& p) {
        p.Material().FBetonguete = bgLPsi4500;
        p.Material().FLightweightConcreteType = ctAllLightweight;
    });
    page->rbNormalbeton->click();
    EXPECT_EQ(grade(), bgPsi4500);
    EXPECT_TRUE(offers(bgPsi4500)) << "the list is rebuilt for normal concrete";
    page->rbSandleichtbeton->click();
    EXPECT_EQ(grade(), bgLPsi4500);
    // The position began as all-lightweight. The way back goes through the sand-lightweight
    // button, so the type becomes that of the button and not the earlier one.
    EXPECT_EQ(position().Material().FLightweightConcreteType, ctSandLightweight);
    // One entry per click, 5001 and then 5007. The grade also changes each time, but 5004, the
    // number of a direct grade choice, does not appear.
    EXPECT_EQ(env->delivered, (std::vector<int>{5001, 5007}));
}

TEST_F(ConcretePage, EuropeanTypeSwitchAlwaysGivesTheDefaultGrade) {
    struct Case {
        TBetonGuete before;
        bool toNormal;
        TBetonGuete after;
    };
    // Unlike the psi grades, the strength is not carried over here: both LC50/55 and LC12/13 end
    // at C30/37, and both C50/60 and C12/15 end at LC20/22.
    const Case cases[] = {{bgLC50_55, true, bgC30_37},
                          {bgLC12_13, true, bgC30_37},
                          {bgC50_60, false, bgLC20_22},
                          {bgC12_15, false, bgLC20_22}};
    for (const Case& c : cases) {
        open(pmEN1992_4_2018, [&](TZRBPosition& p) { p.Material().FBetonguete = c.before; });
        (c.toNormal ? page->rbNormalbeton : page->rbSandleichtbeton)->click();
        EXPECT_EQ(grade(), c.after) << int(c.before);
    }
}

TEST_F(ConcretePage, PressingTheSelectedTypeAgainChangesNothing) {
    // C50/60 is deliberately not the default grade: if the click ran the type switch again, the
    // grade would turn into C30/37 and the test would notice.
    open(pmEurope, [](TZRBPosition& p) { p.Material().FBetonguete = bgC50_60; });
    page->rbNormalbeton->click();
    EXPECT_EQ(grade(), bgC50_60);
    EXPECT_TRUE(env->delivered.empty());
}

TEST_F(ConcretePage, DensityListHoldsTheCurrentDensityOnce) {
    open(pmEurope,
         [](TZRBPosition& p) { p.Material().FBetonRohdichte.SetValueAndUnit(1700, du_kg_m3, true); });
    // 1700 is not one of the four standard entries, so it is inserted in numerical order between
    // 1600 and 1800, which makes five entries with index 1 selected.
    EXPECT_EQ(densityTexts(), (QStringList{QStringLiteral("1600 kg/m³"), QStringLiteral("1700 kg/m³"),
                                           QStringLiteral("1800 kg/m³"), QStringLiteral("2000 kg/m³"),
                                           QStringLiteral("2200 kg/m³")}));
    EXPECT_EQ(page->cbBetonRohdichte->currentIndex(), 1);
    // Writes past the page, so the combo is stale until InitEditoren. The rebuilt list drops 1700,
    // and 1800 is not added a second time because it is a standard entry.
    position().Material().FBetonRohdichte.SetValueAndUnit(1800, du_kg_m3, true);
    page->InitEditoren();
    EXPECT_EQ(densityTexts().size(), 4);
    EXPECT_EQ(page->cbBetonRohdichte->currentText(), QStringLiteral("1800 kg/m³"));
}

TEST_F(ConcretePage, TypedDensityIsParsedClampedAndRewritten) {
    struct Case {
        QString typed;
        int stored;
        QString shown;
    };
    // A dot before three digits groups thousands, so "1.950" is 1950, whereas "1950.5" loses its
    // fraction. 950 is raised to 1000 and 2500 lowered to 2200, the two limits. A text without a
    // number keeps the stored 1700, and the box is rewritten to show it.
    const Case cases[] = {{QStringLiteral("1.950"), 1950, QStringLiteral("1950 kg/m³")},
                          {QStringLiteral("1950.5"), 1950, QStringLiteral("1950 kg/m³")},
                          {QStringLiteral("950"), 1000, QStringLiteral("1000 kg/m³")},
                          {QStringLiteral("2500 kg"), 2200, QStringLiteral("2200 kg/m³")},
                          {QStringLiteral("heavy"), 1700, QStringLiteral("1700 kg/m³")}};
    for (const Case& c : cases) {
        // Each case starts again from 1700 on a lightweight grade, so no case sees the density
        // left by the one before.
        open(pmEurope, [](TZRBPosition& p) {
            p.Material().FBetonguete = bgLC20_22;
            p.Material().FBetonRohdichte.SetValueAndUnit(1700, du_kg_m3, true);
        });
        typeDensity(c.typed);
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(position().Material().FBetonRohdichte.GetValueIn(du_kg_m3), c.stored);
        EXPECT_EQ(page->cbBetonRohdichte->currentText(), c.shown);
        // Only "heavy" ends at the stored 1700 and reports nothing. The other cases change the
        // value and report once each.
        EXPECT_EQ(env->delivered.size(), c.stored == 1700 ? 0u : 1u);
    }
}

TEST_F(ConcretePage, ATypedDensityEqualToTheStoredOneWritesNothing) {
    open(pmEurope,
         [](TZRBPosition& p) { p.Material().FBetonRohdichte.SetValueAndUnit(1800, du_kg_m3, true); });
    // The typed text lacks the unit that the box shows, so the test passes only if the numbers are
    // compared and not the texts.
    typeDensity(QStringLiteral("1800"));
    EXPECT_TRUE(env->delivered.empty());
}

TEST_F(ConcretePage, EditLimitsPerItemInBothUnitSystems) {
    struct Case {
        // A pointer to member, so that one table can address the separately named edits. It is
        // null for the edge rows, which use the array index below.
        kit::NumericEdit* TfrmEingabeBeton::*edit;
        int edge; // -1: the edit member above
        double metricMin, metricMax, imperialMin, imperialMax;
    };
    // The imperial limits are rounded values of their own and not exact conversions: 40 mm would
    // be 1.575 in but the limit is 1.6, and 2000 mm would be 78.7 in but the limit is 80.
    const Case cases[] = {{nullptr, 0, 40, 2000, 1.6, 80},
                          {nullptr, 1, 40, 2000, 1.6, 80},
                          {nullptr, 2, 15, 2000, 0.6, 80},
                          {nullptr, 3, 15, 2000, 0.6, 80},
                          {&TfrmEingabeBeton::edtBetonDicke, -1, 0, 1000, 0.1, 40},
                          {&TfrmEingabeBeton::edtBetonDeckung, -1, 10, 65, 0.4, 2.56},
                          {&TfrmEingabeBeton::edtBetonFase, -1, 0, 20, 0, 1}};
    for (TProductMode mode : {pmEN1992_4_2018, pmUSA_imperial}) {
        open(mode);
        const bool metric = mode != pmUSA_imperial;
        for (const Case& c : cases) {
            // The edge index has to be tested first, because applying the null member pointer of
            // an edge row would be undefined behaviour.
            kit::NumericEdit* edit = c.edge >= 0 ? page->edtRandabstand[c.edge] : page.get()->*c.edit;
            SCOPED_TRACE(edit->objectName().toStdString() + (metric ? " metric" : " imperial"));
            EXPECT_EQ(edit->format(),
                      metric ? kit::NumericEdit::Format::Integer : kit::NumericEdit::Format::Float);
            EXPECT_EQ(edit->decimals(), metric ? 0 : 3);
            // Checked apart from the value, since a minimum of 0, as the thickness has, does not
            // show by itself that a limit is in force.
            EXPECT_TRUE(edit->hasMinimum());
            EXPECT_DOUBLE_EQ(edit->minimum(), metric ? c.metricMin : c.imperialMin);
            EXPECT_DOUBLE_EQ(edit->maximum(), metric ? c.metricMax : c.imperialMax);
            EXPECT_EQ(edit->suffix(), metric ? QStringLiteral(" mm") : QStringLiteral(" in"));
        }
    }
}

TEST_F(ConcretePage, AnEditWritesOnlyAChangedValueAndRequestsARedraw) {
    open(pmEurope, [](TZRBPosition& p) { p.Geometry().FBetonDicke.SetValueAndUnit(200, lu_mm, true); });
    kit::NumericEdit* edit = page->edtBetonDicke;
    // An exit without an edit: 200 is still the stored value, so nothing may be written or
    // reported.
    page->Editoren().ValidateEditExit(edit);
    EXPECT_TRUE(env->delivered.empty());
    // The silent setter changes the edit without its handler, which leaves the writing to the exit
    // call that follows.
    edit->setValueSilently(250);
    page->Editoren().ValidateEditExit(edit);
    EXPECT_DOUBLE_EQ(position().Geometry().FBetonDicke.GetValueIn(lu_mm), 250);
    EXPECT_EQ(env->delivered, std::vector<int>{2010});
    EXPECT_EQ(requests.received, std::vector<TGrafikUpdateAction>{uaUpdate});
}

TEST_F(ConcretePage, EdgeFlagEnablesItsEditAndRebindsIt) {
    open(pmEurope, [](TZRBPosition& p) {
        p.Geometry().FHasC2_1 = false;
        p.Geometry().FC2_1Schiene.SetValueAndUnit(300, OwnCustomUnits::lu_mm, true);
    });
    // Index 2 is the c2,1 edge. Its edit depends on the flag, although a distance of 300 mm is
    // already stored.
    EXPECT_FALSE(page->edtRandabstand[2]->isEnabled());
    page->chkRandabstand[2]->click();
    EXPECT_TRUE(position().Geometry().FHasC2_1);
    EXPECT_TRUE(page->edtRandabstand[2]->isEnabled());
    EXPECT_EQ(env->delivered, std::vector<int>{2004});
    // One click makes two drawing requests, and the order counts: the update comes before the
    // zoom.
    EXPECT_EQ(requests.received, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBeton}));
}

TEST_F(ConcretePage, DrawingClickOnAnEdgeTogglesWritesAndFocusesExceptC11AtAQEVPosition) {
    open(pmEN1992_4_2018, [](TZRBPosition& p) { p.Geometry().FHasC1_1 = false; });
    // In these clicks 501 stands for the c1,1 edge and 503 for c2,1. The click sets the flag,
    // ticks the box and gives the focus to the box, not to the edit.
    page->ConstructionClicked(501);
    EXPECT_TRUE(position().Geometry().FHasC1_1);
    EXPECT_TRUE(page->chkRandabstand[0]->isChecked());
    EXPECT_TRUE(page->chkRandabstand[0]->hasFocus());
    EXPECT_EQ(env->delivered, std::vector<int>{2002});

    open(pmEN1992_4_2018, [](TZRBPosition& p) {
        p.Geometry().FChannelPosition = cpGeneralBracket_QEV;
        p.Geometry().FHasC1_1 = false;
    });
    // The same click at a QEV position is ignored, so the flag stays false and nothing is
    // delivered.
    page->ConstructionClicked(501);
    EXPECT_FALSE(position().Geometry().FHasC1_1);
    EXPECT_TRUE(env->delivered.empty());
    page->ConstructionClicked(503); // c2,1 toggles at every position
    EXPECT_EQ(env->delivered, std::vector<int>{2004});
}

TEST_F(ConcretePage, DrawingClickOnALengthFocusesItsEdit) {
    // The c2,2 flag must be set, because its edit would otherwise be disabled and a disabled
    // widget cannot take the focus.
    open(pmEurope, [](TZRBPosition& p) { p.Geometry().FHasC2_2 = true; });
    page->ConstructionClicked(529);
    EXPECT_TRUE(page->edtRandabstand[3]->hasFocus());
    page->ConstructionClicked(524);
    EXPECT_TRUE(page->edtBetonDicke->hasFocus());
    // A number that belongs to no length leaves the focus where the previous click put it.
    page->ConstructionClicked(777);
    EXPECT_TRUE(page->edtBetonDicke->hasFocus());
}

TEST_F(ConcretePage, APressZoomsAndHighlightsOnlyWhenTheGroupWasInactive) {
    open(pmEurope, [](TZRBPosition& p) { p.Geometry().FHasC1_1 = true; });
    // Another group has to be active first, since only the change to the concrete group starts the
    // zoom and the highlight.
    dmZRB->SetActiveNavBarGroup(SchieneSchraube);
    QTest::mousePress(page->edtRandabstand[0], Qt::LeftButton);
    EXPECT_EQ(dmZRB->ActiveNavBarGroup(), Beton);
    EXPECT_EQ(env->graphic().calls, (QStringList{QStringLiteral("UpdateGraphic"), QStringLiteral("ZoomBeton"),
                                                 QStringLiteral("HighlightConstuction 526")}));
    // Cleared so that the next check sees only the calls of the second press.
    env->graphic().calls.clear();
    QTest::mousePress(page->edtBetonDicke, Qt::LeftButton);
    EXPECT_TRUE(env->graphic().calls.isEmpty()) << "the group is active already";

    dmZRB->SetActiveNavBarGroup(Projektverwaltung);
    QTest::mousePress(page->edtBetonDeckung, Qt::LeftButton);
    // Becoming active through the concrete cover edit ends with the highlight removed, whereas the
    // edge distance edit ended with one set.
    EXPECT_EQ(env->graphic().calls.last(), QStringLiteral("UnHighlight"));
}

TEST_F(ConcretePage, LeavingAnEdgeBoxHighlightsTheEdgeForASecond) {
    open(pmEurope);
    // Sending the leave event directly makes the test independent of the real mouse position.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(page->chkRandabstand[1], &leave);
    EXPECT_EQ(env->graphic().calls, QStringList{QStringLiteral("HighlightBauteilrand 1")});
    EXPECT_EQ(page->Editoren().Timer()->interval(), 1000);
    EXPECT_TRUE(page->Editoren().Timer()->isActive());
    // qWait keeps the event loop running, which the 1000 ms timer needs in order to fire. The
    // extra 200 ms leave room for delay.
    QTest::qWait(1200);
    EXPECT_EQ(env->graphic().calls.last(), QStringLiteral("UnHighlight"));
    EXPECT_FALSE(page->Editoren().Timer()->isActive());
}

TEST_F(ConcretePage, EdgeCaptionsFollowTheFamilyOfTheDesignCode) {
    open(pmUSA_metric);
    EXPECT_EQ(page->liRandabstand3[0]->caption(), QStringLiteral("c[sub]11[/sub]"));
    EXPECT_EQ(page->liRandabstand3[3]->caption(), QStringLiteral("c[sub]22[/sub]-x"));
    env->SetProductMode(pmEN1992_4_2018);
    // The design code changes under an open page, and the notification is what makes it exchange
    // the captions: c11 in the US form, ca1,2 in the EN 1992-4 form.
    page->NotifyChange(2);
    EXPECT_EQ(page->liRandabstand3[1]->caption(), QStringLiteral("c[sub]a1,2[/sub]"));
}

// The two positions are chosen as opposites: each of the first four elements is hidden in one and
// shown in the other, so neither state can pass by being fixed.
TEST_F(ConcretePage, VisibilityPerDesignCodeAndPosition) {
    open(pmAustralia, [](TZRBPosition& p) { p.Geometry().FChannelPosition = cpFrontFaceBracket; });
    EXPECT_TRUE(page->liSandleichtbeton->isHidden());
    EXPECT_FALSE(page->lgIsSpaltbewehrung->isHidden());
    EXPECT_TRUE(page->lgBetonfase->isHidden());
    EXPECT_TRUE(page->lgBetonRohdichte->isHidden());

    open(pmEurope, [](TZRBPosition& p) {
        p.Geometry().FChannelPosition = cpTopOfSlabBracket_QEV;
        p.Material().FBetonguete = bgLC25_28;
    });
    EXPECT_FALSE(page->liSandleichtbeton->isHidden());
    EXPECT_TRUE(page->lgIsSpaltbewehrung->isHidden());
    EXPECT_FALSE(page->lgBetonfase->isHidden());
    EXPECT_FALSE(page->lgBetonRohdichte->isHidden());
    // At the QEV position the c1,1 box is locked while c1,2 stays usable.
    EXPECT_FALSE(page->chkRandabstand[0]->isEnabled());
    EXPECT_TRUE(page->chkRandabstand[1]->isEnabled());
}

TEST_F(ConcretePage, LongitudinalTensionOnALightweightPositionGivesC30AndHidesSandLightweight) {
    open(pmEN1992_4_2018, [](TZRBPosition& p) {
        p.Material().FBetonguete = bgLC30_33;
        p.Channel().FAnkeranzahl = 3;
    });
    // A second page on the same environment, so its click changes the position that the concrete
    // page shows.
    auto tension = createPage<TfrmEingabeLaengszug>(&host);
    env->Attach(*tension);
    tension->UpdateVisibilities();
    tension->chkTR17080->click();
    EXPECT_TRUE(position().Laengszug().FIsTR17080);
    EXPECT_EQ(grade(), bgC30_37);
    EXPECT_TRUE(page->rbNormalbeton->isChecked());
    EXPECT_TRUE(page->liSandleichtbeton->isHidden());
    EXPECT_EQ(env->delivered, std::vector<int>{11001}) << "the grade is written without a notification";
    // Detached while the page still exists: it is a local object and is destroyed before the
    // environment of the fixture.
    env->Detach(*tension);
}

TEST_F(ConcretePage, TheMainWindowRebindsTheEdgesThroughTheEdgeDistanceInterface) {
    open(pmEurope, [](TZRBPosition& p) {
        p.Geometry().FHasC1_2 = true;
        p.Geometry().FC1_2Schiene.SetValueAndUnit(150, lu_mm, true);
    });
    EXPECT_DOUBLE_EQ(page->edtRandabstand[1]->value(), 150);
    position().Geometry().FC1_2Schiene.SetValueAndUnit(420, lu_mm, true); // optimised elsewhere
    // Ownership moves to the base class pointer, leaving the fixture's page empty, so the rest of
    // the test has to go through asPage.
    TPagePtr<TfrmCustomEingabe> asPage(page.release());
    IEdgeDistancePage* edges = EdgeDistancePageOf(asPage.get());
    ASSERT_NE(edges, nullptr);
    edges->InitRandabstaende();
    EXPECT_DOUBLE_EQ(static_cast<TfrmEingabeBeton*>(asPage.get())->edtRandabstand[1]->value(), 420);
    EXPECT_EQ(EdgeDistancePageOf(nullptr), nullptr);
}

TEST_F(ConcretePage, EdgeTipsShowTheirPictureAndFollowTheHintsOption) {
    // Set before opening, so that the page loads its tips with hints switched on. A later change
    // takes effect through LoadHints.
    setOptions(false, true);
    open(pmUSA_imperial);
    const kit::ScreenTip* tip = page->TipController().tipOf(page->edtRandabstand[0]);
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->shownPicture().isNull());
    EXPECT_EQ(page->TipController().tipOf(page->cbBetonguete), nullptr) << "no grade tip in US codes";
    EXPECT_TRUE(kit::showsHint(page->chkRandabstand[3]));
    setOptions(false, false);
    page->LoadHints();
    EXPECT_FALSE(kit::showsHint(page->chkRandabstand[3]));
}

TEST_F(ConcretePage, RendersOffscreenAndIsRegistered) {
    loadTexts();
    open(pmEurope, [](TZRBPosition& p) {
        p.Material().FBetonguete = bgLC20_22;
        p.Geometry().FChannelPosition = cpTopOfSlabBracket;
    });
    EXPECT_TRUE(isDrawn(grabShot(host, QStringLiteral("concrete-page"))));
    // The registration has to come first, because the page is then created from its class name
    // alone.
    RegisterInputPages();
    EXPECT_NE(dynamic_cast<TfrmEingabeBeton*>(CreateInputPage(QStringLiteral("TfrmEingabeBeton")).get()),
              nullptr);
}
