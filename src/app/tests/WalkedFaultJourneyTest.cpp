// Journeys through faults a user met walking the running program by hand: a calculation without loads after
// a switch of the design code.
#include "Journey.h"
#include "JourneySteps.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

using journey::Journey;

namespace {

struct NoLoadsCase {
    const char* Name;
    TProductMode Mode;
};

class JourneyNoLoads : public ::testing::TestWithParam<NoLoadsCase> {};

// The design code switched, nothing typed, Beregn: the overview focuses a channel that has a result, and
// Videre, Videre leave that channel and a bolt in the result panel.
TEST_P(JourneyNoLoads, TheOverviewFocusesACalculatedChannelAndThePanelNamesIt) {
    Journey j;
    journey::Steps steps(j);
    steps.SwitchDesignCode(GetParam().Mode);
    const journey::OverviewSeen overview = steps.CalculateAndStepThroughOverview();
    ASSERT_TRUE(overview.Shown);
    ASSERT_FALSE(overview.Rows.empty());
    ASSERT_TRUE(std::any_of(overview.Rows.begin(), overview.Rows.end(), [](const journey::OverviewRow& aRow) {
        return journey::Passes(aRow.Utilisation);
    })) << "some channel has a result";
    EXPECT_FALSE(overview.Focused.Channel.isEmpty()) << "a row is focused";
    EXPECT_TRUE(journey::Passes(overview.Focused.Utilisation))
        << overview.Focused.Channel.toStdString() << ": " << overview.Focused.Utilisation.toStdString()
        << " of " << ::testing::PrintToString(overview.Rows);
    const journey::ResultPanelSeen panel = steps.ResultPanel();
    EXPECT_NE(panel.Channel, QStringLiteral("-"));
    EXPECT_NE(panel.Bolt, QStringLiteral("-"));
    EXPECT_TRUE(overview.Focused.Channel.startsWith(panel.Channel) ||
                panel.Channel.startsWith(overview.Focused.Channel))
        << "the panel names the focused channel: " << panel.Channel.toStdString() << " / "
        << overview.Focused.Channel.toStdString();
    steps.ExpectNoMissingTexts();
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("no-loads-%1").arg(QLatin1String(GetParam().Name))));
}

const NoLoadsCase kNoLoadsCodes[] = {
    {"Australia", pmAustralia}, {"EN1992_4_2018", pmEN1992_4_2018},
    {"Europe", pmEurope},       {"USA_imperial", pmUSA_imperial},
    {"Canada", pmCanada},
};

INSTANTIATE_TEST_SUITE_P(Codes, JourneyNoLoads, ::testing::ValuesIn(kNoLoadsCodes), journey::CaseName());

} // namespace
