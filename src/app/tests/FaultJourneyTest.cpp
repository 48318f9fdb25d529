// Journeys through the running program that once went wrong where forms meet: a bracket kind chosen away
// from a bracket, a click in the drawing reaching the load page, texts the language library lacks.
#include "Journey.h"
#include "JourneySteps.h"

#include "foundation/GetResources.h"
#include "input/EingabeBracket.h"
#include "input/EingabeSchieneDirekt.h"
#include "input/InputPageRegistry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "shell/FastriMain.h"
#include "ui/kit/NavigationBar.h"

#include <QAbstractButton>
#include <QPointer>

#include <gtest/gtest.h>

using journey::Journey;

namespace {

// The real top-of-slab bracket page, counting the walks of the main window that reach it while the current
// position has no bracket.
class TCountingBracketPage : public input::TfrmEingabeTopOfSlabBracket {
public:
    using input::TfrmEingabeTopOfSlabBracket::TfrmEingabeTopOfSlabBracket;
    static inline int FWalksWithoutBracket = 0;
    void NotifyChange(int aLastChangedItem) override {
        count();
        input::TfrmEingabeTopOfSlabBracket::NotifyChange(aLastChangedItem);
    }
    void InitValues() override {
        count();
        input::TfrmEingabeTopOfSlabBracket::InitValues();
    }
    void UpdateVisibilities() override {
        count();
        input::TfrmEingabeTopOfSlabBracket::UpdateVisibilities();
    }
    void ConstructionClicked(int aSortOrder) override {
        count();
        input::TfrmEingabeTopOfSlabBracket::ConstructionClicked(aSortOrder);
    }
    using input::TfrmEingabeTopOfSlabBracket::ConstructionClicked;

private:
    static void count() {
        if (dmZRB && dmZRB->CurrentPosition() && dmZRB->CurrentPosition()->Loads().LoadType() != ltBracket)
            ++FWalksWithoutBracket;
    }
};

TEST(JourneyFaults, ABracketPageStaysWhenTheChannelPositionLeavesTheBracket) {
    Journey::Options options;
    options.BeforeMainWindow = [] {
        input::RegisterInputPageClass<TCountingBracketPage>(QStringLiteral("TfrmEingabeTopOfSlabBracket"));
    };
    Journey j(options);
    journey::Steps steps(j);
    steps.ChooseChannelPosition(cpTopOfSlabBracket);
    ASSERT_TRUE(steps.BracketPageShown());
    const QPointer<QWidget> bracketPage = j.MainWindow().Page(shell::mgBracket);
    ASSERT_NE(dynamic_cast<TCountingBracketPage*>(bracketPage.data()), nullptr);
    TCountingBracketPage::FWalksWithoutBracket = 0;
    steps.ChooseChannelPosition(cpWand);
    EXPECT_FALSE(j.MainWindow().nbgBracket->isGroupVisible());
    EXPECT_FALSE(bracketPage.isNull()) << "a position without a bracket re-creates only the load page";
    // What walks the pages: a load typed, a click in the drawing on a bracket dimension.
    steps.TypeSingleLoad({QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("1")});
    j.MainWindow().ConstructionClicked(537, TLastMassList{});
    EXPECT_EQ(j.MainWindow().Page(shell::mgBracket), nullptr) << "the position has no bracket page";
    EXPECT_EQ(TCountingBracketPage::FWalksWithoutBracket, 0)
        << "a walk reached the bracket page of no bracket";
    steps.ChooseChannelPosition(cpFrontFaceBracket);
    EXPECT_TRUE(bracketPage.isNull()) << "a bracket position re-creates the bracket page";
    EXPECT_TRUE(steps.BracketPageShown());
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("bracket-page-kept")));
}

// The real load page, counting the drawing clicks that reach it with the load dimension entries.
class TCountingLoadPage : public input::TfrmEingabeSchieneDirekt {
public:
    using input::TfrmEingabeSchieneDirekt::TfrmEingabeSchieneDirekt;
    static inline int FClicksWithDimensions = 0;
    void ConstructionClicked(int aSortOrder, const TLastMassList& aLastMassList) override {
        ++FClicksWithDimensions;
        input::TfrmEingabeSchieneDirekt::ConstructionClicked(aSortOrder, aLastMassList);
    }
    using input::TfrmEingabeSchieneDirekt::ConstructionClicked;
};

TEST(JourneyFaults, AClickInTheDrawingHandsTheLoadPageTheLoadDimensions) {
    Journey::Options options;
    options.BeforeMainWindow = [] {
        input::RegisterInputPageClass<TCountingLoadPage>(QStringLiteral("TfrmEingabeSchieneDirekt"));
    };
    Journey j(options);
    TCountingLoadPage::FClicksWithDimensions = 0;
    ASSERT_NE(dynamic_cast<TCountingLoadPage*>(j.MainWindow().Page(shell::mgBelastung)), nullptr);
    // What the drawing reports for a click on a load arrow (sort order 1000 + n).
    j.MainWindow().ConstructionClicked(1000, TLastMassList{{0, TLastMass{}}});
    EXPECT_EQ(TCountingLoadPage::FClicksWithDimensions, 1);
}

TEST(JourneyFaults, TheAddPositionDialogShowsNoMissingText) {
    Journey j;
    journey::Steps steps(j);
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgProjektverwaltung).CaptionId));
    j.OnModal(QStringLiteral("FormAddPosition"), [&](QWidget& aDialog) {
        Journey::Click(aDialog.findChild<QAbstractButton*>(QStringLiteral("btnCancel")));
    });
    j.ClickButton(GetResText(20000675), &j.MainWindow());
    EXPECT_TRUE(j.WasShown(QStringLiteral("FormAddPosition")));
    steps.ExpectNoMissingTexts();
}

} // namespace
