// Journeys through faults met walking the project as a whole by hand: leaving the program with unsaved
// changes whose save fails; the quick-access toolbar beside a long position name; the drawing exported for
// a position without a name; the project data after "Ny".
#include "FileBytes.h"
#include "Journey.h"
#include "JourneySteps.h"
#include "QStringPrinter.h"

#include "foundation/GetResources.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "shell/FastriMain.h"
#include "ui/kit/Grid.h"
#include "ui/kit/LineEdits.h"
#include "ui/kit/Ribbon.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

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

// The quick-access toolbar's items, in the order of the toolbar.
const char* const kQuickAccessItems[] = {
    "actNewProjectButton", "actOpenProjectButton", "actSaveProjectButton", "actSaveProjectAsButton",
    "bsiQatPrint",         "actShowUpdateButton",  "bsiQatLanguage",       "actShowReleaseHistoryButton",
    "actExitButton",
};

// The button of the quick-access item in the ribbon's top row (the ribbon's groups show some of the same
// commands).
QToolButton* quickAccessButton(const kit::Ribbon& aRibbon, const QTabBar& aTabs, const QString& aItemName) {
    for (QToolButton* button : aRibbon.findChildren<QToolButton*>()) {
        const QObject* item = button->property("kitBarItem").value<QObject*>();
        if (item && item->objectName() == aItemName && button->isVisible() &&
            button->mapTo(&aRibbon, QPoint(0, 0)).y() < aTabs.geometry().bottom())
            return button;
    }
    return nullptr;
}

// A position renamed to a long name in the smallest window: the ribbon's tab of the position shortens its
// caption (the new position's short one stays whole), and every quick-access button keeps the width its
// caption needs (they were squeezed to
// "ndstillinge" and "rsion histc", the tab cut off at its right end).
TEST(JourneyWalkPf, ALongPositionNameLeavesTheQuickAccessButtonsWhole) {
    Journey j;
    journey::Steps steps(j);
    shell::TFastriMainForm& main = j.MainWindow();
    main.resize(main.minimumWidth(), main.height());
    const kit::Ribbon& ribbon = *main.rbMain;
    const auto* tabs = ribbon.findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(tabs, nullptr);
    Journey::Settle(100);
    EXPECT_EQ(tabs->elideMode(), Qt::ElideNone) << "the new position's caption is shortened";

    auto* grid = main.findChild<kit::Grid*>(QStringLiteral("grdPositions"));
    ASSERT_NE(grid, nullptr);
    Journey::TypeIntoCell(*grid, 0, QStringLiteral("gcPositionName"),
                          QStringLiteral("Konsol akse B/12 nordfacade niveau +3"));
    Journey::Settle(200);
    ASSERT_EQ(dmZRB->CurrentPosition()->FNumber, QStringLiteral("Konsol akse B/12 nordfacade niveau +3"));

    for (const char* name : kQuickAccessItems) {
        const QToolButton* button = quickAccessButton(ribbon, *tabs, QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_GE(button->width(), button->sizeHint().width()) << name << " is squeezed";
    }
    const QRect tab = tabs->tabRect(tabs->currentIndex());
    EXPECT_TRUE(tabs->rect().contains(tab)) << "the position's tab is cut off";
    EXPECT_TRUE(ribbon.rect().contains(tabs->geometry())) << "the tabs reach beyond the ribbon";
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("walk-pf-long-position-name-tab")));
}

// The project saved as "Projekt.tqm" through the program's own dialog, then the drawing of its position,
// which has no name, exported from the ribbon, taking the proposed name in the folder the dialog opens in
// (the project's) and answering Yes should it replace a file: the project file stays a project, the
// picture goes beside it with the extension of its type (the proposal was "Projekt.tqm", and the picture
// replaced the project).
TEST(JourneyWalkPf, TheDrawingOfAnUnnamedPositionIsNotExportedOverTheProjectFile) {
    QString typed;
    Journey::Options options;
    options.FileDialogs = [&](QDialog& aDialog) {
        auto& box = static_cast<QFileDialog&>(aDialog);
        box.setOption(QFileDialog::DontUseNativeDialog);
        box.setOption(QFileDialog::DontConfirmOverwrite); // as the user's Yes to replacing the file
        if (!typed.isEmpty()) box.selectFile(std::exchange(typed, QString()));
        aDialog.accept();
    };
    Journey j(options);
    journey::Steps steps(j);
    const QString folder = j.ScratchFile(QStringLiteral("projekter"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString project = QDir(folder).filePath(QStringLiteral("Projekt.tqm"));
    typed = project;
    j.OpenBackstage();
    j.ClickButton(GetResText(20000666), j.MainWindow().rbvMain);
    Journey::Settle(100);
    steps.LeaveBackstage();
    ASSERT_TRUE(QFile::exists(project));
    ASSERT_TRUE(dmZRB->CurrentPosition()->FNumber.isEmpty());

    ASSERT_TRUE(steps.DrawingShown());
    Journey::Click(j.RibbonButtonOf(QStringLiteral("btnSaveCAD")));
    Journey::Settle(100);
    const QByteArray saved = apptest::ReadAll(project);
    EXPECT_TRUE(PersistContainer::HasTag(saved.constData(), saved.size()))
        << "the project file is no longer a project";
    const QString picture = QDir(folder).filePath(QStringLiteral("Projekt.bmp"));
    ASSERT_TRUE(QFile::exists(picture)) << QDir(folder).entryList(QDir::Files).join(u' ').toStdString();
    QImageReader reader(picture);
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
}

// The project data dialog opened from the project page, its construction project and building part typed
// (they are the project's, not the user's defaults as address and engineer are), OK; then "Ny", No to the
// save question: the new project's data dialog shows both empty and the page its texts for none (the
// building part of the old project stayed on, and went into the new project's reports).
TEST(JourneyWalkPf, ANewProjectKeepsNoBuildingPartOfTheOldOne) {
    Journey j;
    journey::Steps steps(j);
    QStringList shown;
    const auto typeProjectData = [&](const QString& aProject, const QString& aPart) {
        j.OnModal(QStringLiteral("frmEingabeProjektDaten"), [&, aProject, aPart](QWidget& aDialog) {
            shown.clear();
            for (const char* name : {"edtBauvorhaben", "edtBauteil"}) {
                auto* edit = aDialog.findChild<kit::TextEdit*>(QLatin1String(name));
                ASSERT_NE(edit, nullptr) << name;
                shown << edit->text();
                Journey::Click(edit);
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(edit,
                                 QLatin1String(name) == QLatin1String("edtBauvorhaben") ? aProject : aPart);
            }
            Journey::Click(aDialog.findChild<QAbstractButton*>(QStringLiteral("btnOK")));
        });
        Journey::Click(j.RibbonButtonOf(QStringLiteral("btnShowProjectDataValue")));
        Journey::Settle(100);
    };
    typeProjectData(QStringLiteral("Kontorhus Nord"), QStringLiteral("Facade 3"));
    ASSERT_EQ(dmZRB->Project()->FBauteil, QStringLiteral("Facade 3"));

    j.Dialogs().answerNext(platform::dbNo);
    steps.NewProject();
    EXPECT_TRUE(dmZRB->Project()->FBauvorhaben.isEmpty());
    EXPECT_TRUE(dmZRB->Project()->FBauteil.isEmpty()) << dmZRB->Project()->FBauteil.toStdString();
    EXPECT_EQ(j.RibbonButtonOf(QStringLiteral("btnShowProjectDataMember"))->text(), GetResText(20000773));
    typeProjectData(QString(), QString());
    EXPECT_EQ(shown, QStringList({QString(), QString()})) << "the data dialog of the new project";
}

} // namespace
