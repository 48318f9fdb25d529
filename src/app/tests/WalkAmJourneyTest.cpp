// Journeys through faults met walking US practice in imperial and metric units and Canada by hand: the load
// point of a wide bracket in inches; the reinforcement's grade after another channel position; the seismic
// design between US imperial and US metric.
#include "BracketJourneySteps.h"
#include "Journey.h"
#include "JourneySteps.h"

#include "foundation/OwnCustomUnits.h"
#include "input/LoadBracket.h"
#include "model/ParameterBracket.h"
#include "model/ParameterLoads.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "ui/kit/LineEdits.h"

#include <QToolButton>

#include <gtest/gtest.h>

using journey::Journey;

namespace {

// A top-of-slab bracket 50 in wide in US imperial: its load point goes to the middle, 25 in, and 22 in typed
// into "Lastafstand venstre" stays 22 in, as 550 mm does in US metric (the edit took no more than 20 in and
// put the load at 20 in without a word).
TEST(JourneyWalkAm, TheLoadPointOfAWideBracketTakesTheInchesTyped) {
    Journey::Options options;
    options.StoredDesignCode = int(pmUSA_imperial);
    Journey j(options);
    journey::Steps steps(j);
    journey::BracketSteps bracket(j);
    steps.ChooseChannelPosition(cpTopOfSlabBracket);
    bracket.TypeWidth(QStringLiteral("50"));
    const TParameterBracket& model = dmZRB->CurrentPosition()->Bracket();
    ASSERT_DOUBLE_EQ(model.Fx1.GetValueIn(OwnCustomUnits::lu_in), 25);

    input::TfrmCustomLoadBracket* loads = bracket.LoadPage();
    ASSERT_NE(loads, nullptr);
    EXPECT_TRUE(journey::HoldsNumber(journey::TypeIntoEdit(loads->edtLastabstandLinks, QStringLiteral("22")),
                                     QStringLiteral("22")));
    EXPECT_DOUBLE_EQ(model.Fx1.GetValueIn(OwnCustomUnits::lu_in), 22);
    // A load point beyond what any bracket of the page may be wide is still held to that width.
    journey::TypeIntoEdit(loads->edtLastabstandLinks, QStringLiteral("75"));
    EXPECT_DOUBLE_EQ(model.Fx1.GetValueIn(OwnCustomUnits::lu_in), 60);
    steps.ExpectNoMissingTexts();
}

// Seismic category C to F chosen in US imperial, then US metric and back: the position stays seismic with its
// option and its loads, as every other input between the two (the switch set category A+B, so the seismic
// loads typed were checked without their seismic checks).
TEST(JourneyWalkAm, USImperialAndUSMetricKeepTheSeismicDesign) {
    Journey j;
    journey::Steps steps(j);
    steps.SwitchDesignCode(pmUSA_imperial);
    steps.TypeSingleLoad({QStringLiteral("2000"), QStringLiteral("1500"), QStringLiteral("800")});
    steps.ClickSeismicCategory();
    const TParameterChannelLoad& loads = dmZRB->CurrentPosition()->Loads();
    ASSERT_EQ(loads.FSeismicKategorieType, seikCDEF);
    ASSERT_EQ(loads.FSeismicType, seiOptionB);
    for (const TProductMode mode : {pmUSA_metric, pmUSA_imperial}) {
        steps.SwitchDesignCode(mode);
        const TParameterChannelLoad& now = dmZRB->CurrentPosition()->Loads();
        EXPECT_EQ(now.FSeismicKategorieType, seikCDEF) << int(mode);
        EXPECT_EQ(now.FSeismicType, seiOptionB) << int(mode);
        const QToolButton* shown = j.RibbonButtonOf(QStringLiteral("btnCalcCategory")); // the ribbon is new
        ASSERT_NE(shown, nullptr) << int(mode);
        EXPECT_TRUE(shown->isChecked()) << int(mode);
    }
    const TLoadList* list = dmZRB->CurrentPosition()->Loads().LoadList();
    ASSERT_TRUE(list && list->Count() > 0);
    EXPECT_DOUBLE_EQ(list->Items(0).FNdesign.GetValueIn(fu_lbf), 2000);
    steps.ExpectNoMissingTexts();
}

// Another channel position resets the pages' inputs: every reinforcement keeps the grade the settings give
// the design code (after a bracket was chosen, the edge bars of a US imperial position were 500 N/mm²,
// printed fy = 72519 psi, and the tension bars of a Canadian position 414 N/mm², the US metric grade).
struct GradeCase {
    const char* Name;
    TProductMode Mode;
    TStressUnit Unit;
    double Grade;
};

class JourneyWalkAmGrade : public ::testing::TestWithParam<GradeCase> {};

TEST_P(JourneyWalkAmGrade, AnotherChannelPositionKeepsTheCodesReinforcementGrade) {
    const GradeCase& c = GetParam();
    Journey::Options options;
    options.StoredDesignCode = int(c.Mode);
    Journey j(options);
    journey::Steps steps(j);
    steps.ChooseChannelPosition(cpTopOfSlabBracket);
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    const TParameterReinforcementShear& shear = position.ReinforcementShear();
    const std::pair<const char*, const StressRecord*> grades[] = {
        {"tension", &position.ReinforcementTension().Ffyk},
        {"edge bars y", &shear.RegularY().Ffyk},
        {"edge bars x", &shear.RegularX().Ffyk},
        {"supplementary y", &shear.ZulageY().Ffyk},
        {"supplementary x", &shear.ZulageX().Ffyk},
    };
    for (const auto& [part, fyk] : grades)
        EXPECT_DOUBLE_EQ(fyk->GetValueIn(c.Unit), c.Grade) << part;
}

INSTANTIATE_TEST_SUITE_P(Codes, JourneyWalkAmGrade,
                         ::testing::Values(GradeCase{"USImperial", pmUSA_imperial, su_psi, 60000},
                                           GradeCase{"USMetric", pmUSA_metric, su_N_mm2, 414},
                                           GradeCase{"Canada", pmCanada, su_N_mm2, 400},
                                           GradeCase{"AS5216", pmAustralia, su_N_mm2, 500}),
                         journey::CaseName());

} // namespace
