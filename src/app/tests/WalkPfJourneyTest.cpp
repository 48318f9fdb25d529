// Journeys through faults met walking the project as a whole by hand: leaving the program with unsaved
// changes whose save fails.
#include "Journey.h"
#include "JourneySteps.h"

#include "foundation/GetResources.h"
#include "model/ZRBDataModule.h"
#include "shell/FastriMain.h"

#include <QFile>

#include <gtest/gtest.h>

using journey::Journey;

namespace {

// A project file name whose folder cannot be made: a file holds the folder's name.
QString unwritableProjectFile(const Journey& aJourney) {
    const QString blocker = aJourney.ScratchFile(QStringLiteral("blocker"));
    QFile file(blocker);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return blocker + QStringLiteral("/Projekt.tqm");
}

// Afslut with a changed project, Ja to the save question, and a save that fails: the error shows and the
// program stays with the changes (it ended after the error box, and the changes were lost).
TEST(JourneyWalkPf, LeavingWithASaveThatFailsKeepsTheProgramAndItsChanges) {
    Journey j;
    journey::Steps steps(j);
    steps.TypeSingleLoad({QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0")});
    ASSERT_TRUE(dmZRB->Changed());
    j.Dialogs().answerNext(platform::dbYes);
    j.Dialogs().answerNextFile(unwritableProjectFile(j));
    const std::size_t askedBefore = j.Dialogs().asked().size();
    j.ClickButton(GetResText(20000667));
    Journey::Settle(200);
    ASSERT_EQ(j.Dialogs().asked().size(), askedBefore + 2) << "the save question and the error";
    EXPECT_EQ(j.Dialogs().asked().back().kind, platform::MessageKind::Error);
    EXPECT_TRUE(j.MainWindow().isVisible()) << "the program ended with the changes unsaved";
    EXPECT_TRUE(dmZRB->Changed());
    steps.ExpectNoMissingTexts();
}

} // namespace
