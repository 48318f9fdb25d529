// Journeys through faults met walking US practice in imperial and metric units and Canada by hand: the load
// point of a wide bracket in inches.
#include "BracketJourneySteps.h"
#include "Journey.h"
#include "JourneySteps.h"

#include "foundation/OwnCustomUnits.h"
#include "input/LoadBracket.h"
#include "model/ParameterBracket.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "ui/kit/LineEdits.h"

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

} // namespace
