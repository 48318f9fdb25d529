// Journeys through the running program that once went wrong where forms meet: a bracket kind chosen away
// from a bracket, a click in the drawing reaching the load page, texts the language library lacks, verdicts
// that depended on earlier clicks or on the unit system, project files that do not load, dialogs away from
// the main window, a drawing saved under the wrong extension.
#include "FileBytes.h"
#include "Journey.h"
#include "JourneySteps.h"
#include "QStringPrinter.h"

#include "foundation/GetResources.h"
#include "input/EingabeBracket.h"
#include "input/EingabeSchieneDirekt.h"
#include "input/InputPageRegistry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/Shell.h"
#include "shell/FastriMain.h"
#include "ui/kit/NavigationBar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>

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

const QStringList kLoads{QStringLiteral("23.4"), QStringLiteral("11.6"), QStringLiteral("4.2")};

using apptest::ReadAll;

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

// The bracket group open, the position leaves the bracket: the group goes away and no other opens (no result,
// no click on a header), and the headers that stay keep to the top of the bar, one under the other.
TEST(JourneyFaults, TheGroupHeadersKeepToTheTopWhenTheOpenBracketGroupGoes) {
    Journey j;
    journey::Steps steps(j);
    steps.ChooseChannelPosition(cpFrontFaceBracket);
    ASSERT_TRUE(steps.BracketPageShown());
    ASSERT_TRUE(j.MainWindow().nbgBracket->isExpanded());
    steps.ChooseChannelPosition(cpWand);
    Journey::Settle(100);
    kit::NavigationBar& bar = *j.MainWindow().nbMain;
    int bottom = 0;
    for (const kit::NavBarGroup* group : bar.groups()) {
        if (!group->isVisible()) continue;
        EXPECT_FALSE(group->isExpanded()) << group->caption().toStdString();
        const QRect shown = group->geometry();
        EXPECT_LE(shown.top() - bottom, 2) << group->caption().toStdString() << " keeps to the one above";
        EXPECT_LE(shown.height(), group->header()->height() + 2)
            << group->caption().toStdString() << " shows only its header";
        bottom = shown.bottom() + 1;
    }
    EXPECT_GT(bottom, 0);
    EXPECT_LT(bottom, bar.height() / 2) << "the room below the headers stays empty";
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("headers-at-the-top")));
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

// The focused channel carried on with its bolt, new loads and Beregn again: every channel's verdict is the
// one a fresh calculation of the same inputs gives.
TEST(JourneyFaults, TheVerdictsDoNotDependOnWhatWasClickedBefore) {
    journey::OverviewRows afterClicks;
    {
        Journey j;
        journey::Steps steps(j);
        steps.SwitchDesignCode(pmEurope);
        ASSERT_TRUE(steps.CalculateAndStepThroughOverview().Shown);
        steps.TypeSingleLoad(kLoads);
        afterClicks = steps.CalculateAndLeaveOverview();
        steps.ExpectNoMissingTexts();
        EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("verdicts-after-clicks")));
    }
    journey::OverviewRows fresh;
    {
        Journey j;
        journey::Steps steps(j);
        steps.SwitchDesignCode(pmEurope);
        steps.TypeSingleLoad(kLoads);
        fresh = steps.CalculateAndLeaveOverview();
    }
    ASSERT_GT(fresh.size(), 3u);
    EXPECT_EQ(afterClicks, fresh);
}

// The same geometry and the same loads in pounds and in kilonewtons: the same verdict for every channel.
TEST(JourneyFaults, USImperialAndUSMetricGiveTheSameVerdicts) {
    const struct {
        TProductMode Mode;
        QStringList Loads;
    } codes[] = {
        {pmUSA_imperial, {QStringLiteral("2700"), QStringLiteral("1350"), QStringLiteral("675")}},
        {pmUSA_metric, {QStringLiteral("12.01"), QStringLiteral("6.005"), QStringLiteral("3.003")}},
    };
    std::vector<journey::OverviewRows> rows;
    for (const auto& code : codes) {
        Journey j;
        journey::Steps steps(j);
        steps.SwitchDesignCode(code.Mode);
        steps.TypeSingleLoad(code.Loads);
        rows.push_back(steps.CalculateAndLeaveOverview());
        steps.ExpectNoMissingTexts();
    }
    for (const char* channel : {"38/17", "40/22", "50/30"}) {
        SCOPED_TRACE(channel);
        const journey::OverviewRow* imperial = journey::RowOf(rows[0], QLatin1String(channel));
        const journey::OverviewRow* metric = journey::RowOf(rows[1], QLatin1String(channel));
        ASSERT_NE(imperial, nullptr);
        ASSERT_NE(metric, nullptr);
        EXPECT_EQ(journey::Passes(imperial->Utilisation), journey::Passes(metric->Utilisation))
            << imperial->Channel.toStdString() << " " << imperial->Utilisation.toStdString() << " / "
            << metric->Channel.toStdString() << " " << metric->Utilisation.toStdString();
    }
    const journey::OverviewRow* metric = journey::RowOf(rows[1], QStringLiteral("40/22"));
    ASSERT_NE(metric, nullptr);
    EXPECT_TRUE(journey::Passes(metric->Utilisation)) << metric->Utilisation.toStdString();
}

// A file that does not load, opened through Åbn: the error box says so, and a new project takes its place.
TEST(JourneyFaults, AProjectFileThatDoesNotLoadIsReportedWhenOpened) {
    Journey j;
    journey::Steps steps(j);
    const QString valid = j.ScratchFile(QStringLiteral("valid.tqm"));
    steps.SaveProjectAs(valid);
    const QByteArray saved = ReadAll(valid);
    ASSERT_GT(saved.size(), 8);
    const std::vector<apptest::DamagedFile> files = apptest::DamagedProjectFiles(saved);
    for (const auto& file : files) {
        SCOPED_TRACE(file.Name);
        const QString path = j.ScratchFile(QLatin1String(file.Name) + QStringLiteral(".tqm"));
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(file.Content);
        }
        const size_t before = j.Dialogs().asked().size();
        steps.OpenProject(path);
        ASSERT_GT(j.Dialogs().asked().size(), before) << "a word to the user";
        EXPECT_EQ(j.Dialogs().asked().back().kind, platform::MessageKind::Error);
        EXPECT_TRUE(j.Dialogs().asked().back().text.startsWith(GetResText(20001234)));
        EXPECT_EQ(j.MainWindow().FProject->FFileName, GetResText(400000)) << "a new project";
    }
    steps.ExpectNoMissingTexts();
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("corrupt-project")));
}

// The add-position and the settings dialogs open over the middle of the main window, wherever that stands.
TEST(JourneyFaults, TheAddPositionAndSettingsDialogsOpenCentredOnTheMainWindow) {
    Journey j;
    j.MainWindow().resize(1000, 760);
    j.MainWindow().move(270, 250);
    Journey::Settle(100);
    const auto expectCentred = [&](QWidget& aDialog) {
        const QPoint offset = aDialog.frameGeometry().center() - j.MainWindow().frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 4)
            << aDialog.objectName().toStdString() << " is off the middle by " << offset.x() << ", "
            << offset.y();
    };
    for (const char* name : {"FormAddPosition", "frmEingabeEinstellungen"})
        j.OnModal(QLatin1String(name), [&](QWidget& aDialog) {
            expectCentred(aDialog);
            Journey::Click(aDialog.findChild<QAbstractButton*>(QStringLiteral("btnCancel")));
        });
    j.OpenGroup(GetResText(shell::MainGroupInfo(shell::mgProjektverwaltung).CaptionId));
    j.ClickButton(GetResText(20000675), &j.MainWindow());
    EXPECT_TRUE(j.WasShown(QStringLiteral("FormAddPosition")));
    Journey::Click(j.RibbonButtonOf(QStringLiteral("btn1")));
    EXPECT_TRUE(j.WasShown(QStringLiteral("frmEingabeEinstellungen")));
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("dialogs-centred")));
}

// The drawing saved from the ribbon through the program's file dialog: a name typed without extension gets
// the extension of the file type chosen, a typed one stays, and the picture is of the type chosen either way.
TEST(JourneyFaults, TheDrawingSavedWithoutExtensionGetsTheChosenTypesExtension) {
    QString folder, typed;
    int type = 0;
    Journey::Options options;
    options.FileDialogs = [&](QDialog& aDialog) {
        auto& box = static_cast<QFileDialog&>(aDialog);
        box.setOption(QFileDialog::DontUseNativeDialog);
        auto* types = box.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        types->setCurrentIndex(type - 1);
        emit types->activated(type - 1); // as the user's pick in the box
        emit types->textActivated(types->currentText());
        box.setDirectory(folder);
        box.selectFile(typed); // the name as typed into the name box
        aDialog.accept();
    };
    Journey j(options);
    journey::Steps steps(j);
    folder = j.ScratchFile(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(steps.DrawingShown());
    const struct {
        const char* Typed;
        int Type; // 1 BMP, 2 JPEG, 3 PNG
        const char* Written;
        const char* Format;
    } cases[] = {{"tegning", 3, "tegning.png", "png"},
                 {"tegning-bmp", 1, "tegning-bmp.bmp", "bmp"},
                 {"skrevet.jpg", 3, "skrevet.jpg", "png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        typed = QLatin1String(c.Typed);
        type = c.Type;
        Journey::Click(j.RibbonButtonOf(QStringLiteral("btnSaveCAD")));
        Journey::Settle(100);
        const QString path = QDir(folder).filePath(QLatin1String(c.Written));
        ASSERT_TRUE(QFile::exists(path)) << QDir(folder).entryList(QDir::Files).join(u' ').toStdString();
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.Format));
        ASSERT_FALSE(j.Shell().calls().empty());
        EXPECT_EQ(j.Shell().calls().back().arguments, QStringList{path});
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
    EXPECT_TRUE(j.GrabMainWindow(QStringLiteral("drawing-saved")));
}

} // namespace
