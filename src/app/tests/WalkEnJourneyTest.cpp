// Journeys through faults met walking the EN 1992-4 codes and the European method by hand: the concrete kind
// on the concrete page, its edge captions after another position was chosen.
#include "Journey.h"
#include "JourneySteps.h"

#include "foundation/GetResources.h"
#include "input/EingabeBeton.h"
#include "model/ParameterMaterial.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "shell/FastriMain.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LayoutControl.h"

#include <QAbstractButton>
#include <QTest>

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

// The edge captions of the concrete page name the edge distances as the design code of the position in use
// does: c_a1,1 in EN 1992-4, c11 in the European method, also when the user goes from a position of the
// one to a position of the other (the page kept the captions of the position before).
TEST(JourneyWalkEn, TheConcretePageNamesTheEdgesAsTheChosenPositionsCodeDoes) {
    Journey::Options options;
    options.StoredDesignCode = int(pmEN1992_4_2018_D);
    Journey j(options);
    journey::Steps steps(j);
    shell::TFastriMainForm& main = j.MainWindow();
    TZRBPosition* first = dmZRB->CurrentPosition();
    const auto edgeCaptions = [&] {
        j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgBeton).CaptionId));
        auto* page = dynamic_cast<input::TfrmEingabeBeton*>(main.Page(shell::mgBeton));
        QStringList captions;
        if (page)
            for (const kit::LayoutItem* item : page->liRandabstand3)
                captions << item->caption();
        return captions;
    };
    const QStringList en{QStringLiteral("c[sub]a1,1[/sub]"), QStringLiteral("c[sub]a1,2[/sub]"),
                         QStringLiteral("c[sub]a2,1[/sub]-x"), QStringLiteral("c[sub]a2,2[/sub]-x")};
    const QStringList european{QStringLiteral("c[sub]11[/sub]"), QStringLiteral("c[sub]12[/sub]"),
                               QStringLiteral("c[sub]21[/sub]-x"), QStringLiteral("c[sub]22[/sub]-x")};
    ASSERT_EQ(edgeCaptions(), en);

    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgProjektverwaltung).CaptionId));
    j.OnModal(QStringLiteral("FormAddPosition"), [](QWidget& aDialog) {
        Journey::Click(aDialog.findChild<QAbstractButton*>(QStringLiteral("btnOK")));
    });
    j.ClickButton(GetResText(20000675), &main);
    Journey::Settle(100);
    ASSERT_NE(dmZRB->CurrentPosition(), first) << "the added position is in use";
    steps.SwitchDesignCode(pmEurope);
    EXPECT_EQ(edgeCaptions(), european) << "the added position under the European method";

    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgProjektverwaltung).CaptionId));
    auto* grid = main.findChild<kit::Grid*>(QStringLiteral("grdPositions"));
    ASSERT_NE(grid, nullptr);
    const int row = grid->activeView()->rowOfObject(first);
    ASSERT_GE(row, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->activeView()->index(row, 1)).center());
    Journey::Settle(100);
    ASSERT_EQ(dmZRB->CurrentPosition(), first) << "the EN 1992-4 position chosen again";
    EXPECT_EQ(edgeCaptions(), en) << "the EN 1992-4 position";
    steps.ExpectNoMissingTexts();
}

} // namespace
