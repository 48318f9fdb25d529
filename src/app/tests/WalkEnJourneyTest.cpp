// Journeys through faults met walking the EN 1992-4 codes and the European method by hand: the concrete kind
// on the concrete page.
#include "Journey.h"
#include "JourneySteps.h"

#include "foundation/GetResources.h"
#include "input/EingabeBeton.h"
#include "model/ParameterMaterial.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "shell/FastriMain.h"
#include "ui/kit/Buttons.h"

#include <gtest/gtest.h>

using journey::Journey;

namespace {

class JourneyWalkEnConcreteKind : public ::testing::TestWithParam<journey::CodeCase> {};

// Normal and lightweight concrete are one choice: clicking the one takes the other's mark off (both stayed
// marked once lightweight concrete was clicked, and again after going back).
TEST_P(JourneyWalkEnConcreteKind, OneOfNormalAndLightweightConcreteIsMarked) {
    Journey::Options options;
    options.StoredDesignCode = int(GetParam().Mode);
    Journey j(options);
    journey::Steps steps(j);
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgBeton).CaptionId));
    auto* page = dynamic_cast<input::TfrmEingabeBeton*>(j.MainWindow().Page(shell::mgBeton));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->rbNormalbeton->isChecked());

    Journey::Click(page->rbSandleichtbeton);
    Journey::Settle(100);
    ASSERT_FALSE(dmZRB->CurrentPosition()->Material().IsNormalBeton());
    EXPECT_TRUE(page->rbSandleichtbeton->isChecked());
    EXPECT_FALSE(page->rbNormalbeton->isChecked()) << "normal concrete is still marked";

    Journey::Click(page->rbNormalbeton);
    Journey::Settle(100);
    ASSERT_TRUE(dmZRB->CurrentPosition()->Material().IsNormalBeton());
    EXPECT_TRUE(page->rbNormalbeton->isChecked());
    EXPECT_FALSE(page->rbSandleichtbeton->isChecked()) << "lightweight concrete is still marked";
    steps.ExpectNoMissingTexts();
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("walk-en-concrete-kind-") + QLatin1String(GetParam().Name)));
}

INSTANTIATE_TEST_SUITE_P(Codes, JourneyWalkEnConcreteKind,
                         ::testing::Values(journey::CodeCase{"EN1992_4_2018_D", pmEN1992_4_2018_D},
                                           journey::CodeCase{"Europe", pmEurope}),
                         journey::CaseName());

} // namespace
