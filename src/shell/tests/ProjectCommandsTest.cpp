// The main window's commands: actions, the save question, new, open, save and save as over a small project
// file format of the test's own, the recent-files clicks, the spreadsheet export, the language submenu, the
// caption and the texts.
#include "shell/FastriMain.h"
#include "shell/RecentFilesForm.h"
#include "shell/StandInPage.h"

#include "MainWindowTestSupport.h"
#include "ShellTestSupport.h"

#include "QStringPrinter.h"

#include "foundation/GetResources.h"
#include "input/InputPageRegistry.h"
#include "model/Laststellung.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBProject.h"
#include "persistence/RecentFiles.h"
#include "platform/DelphiFormat.h"
#include "platform/Exception.h"
#include "platform/KnownFolders.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BackstageView.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/NavigationBar.h"
#include "ui/kit/Ribbon.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace shell;

namespace {

// The test's project file: "positions N" (N positions numbered P1...), "raise" or "fail"; a file that
// starts with "once" reads only the first time.
struct FileFormatScript {
    // Counts the calls of readProject, including the one in progress. A "once" file depends on it,
    // so a test using one sets it back to 0 before opening.
    int reads = 0;
    int writes = 0;
    bool raiseOnWrite = false;
    // Runs inside the read, before the file is opened, so a test can look at the window's state in
    // the middle of a load.
    std::function<void()> onRead;
};
// The reader and writer are installed as plain functions and have no fixture to refer to, so they
// find the running test's script through this pointer. It must be set before either can be called.
FileFormatScript* gFormat = nullptr;

// Offers two ways to fail, an error result and an exception, since the window has to cope with
// both. The project is touched only on the last step before success, so a failed read leaves its
// positions as they were.
TLoadFileResult readProject(TProject& aProject, const QString& aFileName) {
    ++gFormat->reads;
    if (gFormat->onRead) gFormat->onRead();
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly)) return lfr_Error_Invalid;
    QString content = QString::fromUtf8(file.readAll()).trimmed();
    if (content.startsWith(QLatin1String("once "))) {
        // The counter was already raised on entry: "once positions 2" gives reads == 1 at the
        // first call and loads two positions, while the second call sees 2 and is refused.
        if (gFormat->reads > 1) return lfr_Error_Invalid;
        // Cuts off the five characters of "once ", so the rest is handled like an ordinary file.
        content = content.mid(5);
    }
    if (content == QLatin1String("raise")) throw Exception(QStringLiteral("unreadable"));
    if (!content.startsWith(QLatin1String("positions "))) return lfr_Error_Invalid;
    // The list is built aside and moved into the project when complete, which replaces the old
    // positions as a whole instead of adding to them.
    auto positions = std::make_unique<TPositions>();
    // Skips the ten characters of "positions ". "positions 3" makes P1, P2 and P3; "positions 0",
    // or a rest that is no number, makes an empty list, which still counts as a successful load.
    for (int i = 0; i < content.mid(10).toInt(); ++i)
        positions->NewPosition(pmEurope)->FNumber = QStringLiteral("P%1").arg(i + 1);
    aProject.FPositions = std::move(positions);
    return lfr_Success;
}

// Saves only the number of positions. Their own numbers are lost and come back as P1, P2 and so on
// at the next read, so tests tell a saved state by its count.
void writeProject(const TProject& aProject, const QString& aFileName) {
    ++gFormat->writes;
    // Must come before the open: WriteOnly empties an existing file, and a raised write is meant
    // to leave the old content on the disk.
    if (gFormat->raiseOnWrite) throw Exception(QStringLiteral("disk full"));
    QFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly)) throw Exception(QStringLiteral("cannot write"));
    file.write(QStringLiteral("positions %1").arg(aProject.Positions().Count()).toUtf8());
}

// The real main window with its print preview cut off: the override doesn't call the base, so a
// print command is counted without a report being built. Text loading is counted but still carried
// out.
class CommandsMainForm : public TFastriMainForm {
public:
    void LoadResStrings() override {
        // Counted before the base call, so a load that raises is included as well.
        ++textLoads;
        TFastriMainForm::LoadResStrings();
    }
    void PreparePrintPreview() override { ++previews; }
    // A fixed yes, so the tests don't depend on a stored consent.
    bool PrivacyConsentGiven() override { return true; }
    int textLoads = 0;
    int previews = 0;
};

// Records the commands an action dispatches to.
class DispatchMainForm : public CommandsMainForm {
public:
    // None of these overrides calls the base, so an executed action opens no dialog and touches no
    // file; the log alone shows which command the action reached.
    void NewProject() override { log << QStringLiteral("new"); }
    void OpenProject() override { log << QStringLiteral("open"); }
    void SaveProject() override { log << QStringLiteral("save"); }
    void SaveProjectAs() override { log << QStringLiteral("save as"); }
    void ExportToSpreadsheet() override { log << QStringLiteral("export"); }
    QStringList log;
};

// A page whose texts cannot be loaded.
class FailingTextsPage : public TfrmStandInPage {
public:
    using TfrmStandInPage::TfrmStandInPage;
    void LoadResourceStrings() override {
        if (failing) throw Exception(QStringLiteral("texts failed"));
    }
    // Static because the registered factory creates the page inside the window and the test holds
    // no pointer to it. It has to be false while the window is being created, and a test that sets
    // it must set it back.
    static inline bool failing = false;
};

// Gives each test a fresh window over recorded services. SetUp installs the file format, the shell
// and the environment, and the test itself then calls create(), so it can choose the window class
// or register a page first. TearDown goes the other way round, because the window works on dmZRB
// and the services until it is destroyed.
class ProjectCommands : public ::testing::Test {
protected:
    void SetUp() override {
        gFormat = &FFormat;
        // The legacy importer declines every file, which leaves the reading to readProject.
        TProjectFileFormat::Install({[](TProject&, const QString&) { return TLegacyImportResult::Declined; },
                                     readProject, writeProject});
        auto shell = std::make_unique<platform::RecordingShell>();
        // The plain pointer is taken before ownership moves to the installed shell. It may be used
        // only until TearDown installs nullptr.
        FShell = shell.get();
        platform::Shell::install(std::move(shell));
        // The list file lies outside the test's temporary folder and would survive from one test
        // to the next. Without the removal, checks such as recentFiles() being exactly one file
        // would depend on the tests run before.
        QFile::remove(TRecentFiles::DefaultListFile());
        FEnvironment = std::make_unique<MainWindowEnvironment>();
    }
    void TearDown() override {
        // A test that stopped before create() has no window. Otherwise Destroy() must run while
        // dmZRB still exists, hence before the environment goes.
        if (FForm) FForm->Destroy();
        FForm.reset();
        // Takes down dmZRB, the resources, the dialogs and the settings, in that order, so nothing
        // may use dialogs() or position() after it.
        FEnvironment.reset();
        platform::Shell::install(nullptr);
        TProjectFileFormat::Install({});
        gFormat = nullptr;
    }
    // Returns the window by its own type, so a test can reach members such as the log of
    // DispatchMainForm, while the fixture keeps the ownership. Create() runs on the finished
    // object, so its virtual calls reach the test's overrides, which calls from a base constructor
    // would not.
    template <class Form = CommandsMainForm> Form& create() {
        auto form = std::make_unique<Form>();
        Form& created = *form;
        form->Create(QStringList{});
        // Stored only after Create() has succeeded: if it raises, FForm stays empty and TearDown
        // doesn't call Destroy() on a half-made window.
        FForm = std::move(form);
        return created;
    }
    CommandsMainForm& form() const { return static_cast<CommandsMainForm&>(*FForm); }
    platform::ScriptedDialogService& dialogs() const { return FEnvironment->dialogs(); }
    // Dereferences without a check, so a test that may have lost the current position has to
    // assert that it exists first.
    TZRBPosition& position() const { return *dmZRB->CurrentPosition(); }

    // Creates the file or replaces its content, and returns the full path. The local QFile closes
    // on return, so the bytes are on the disk before the window reads them.
    QString file(const QString& aName, const QByteArray& aContent = "positions 1") const {
        const QString path = FFolder.filePath(aName);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(aContent);
        return path;
    }
    // A file that can't be opened reads as an empty string, so a comparison with the expected
    // content fails instead of stopping the test run.
    QString content(const QString& aPath) const {
        QFile in(aPath);
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
    }
    // Reads the list from the window's own recent-files panel in the panel's order, in which the
    // file remembered last comes first.
    QStringList recentFiles() const {
        QStringList names;
        const auto* panel = dynamic_cast<TfrmRecentFiles*>(FForm->FFormRecentFiles);
        const TRecentFileList& files = panel->RecentFiles()->Files();
        for (qsizetype i = 0; i < files.Count(); ++i)
            names << files.Item(i)->FileName();
        return names;
    }
    // Builds the expected title: text 1163, " - ", the name and a star for a changed project, as
    // in "... - first.tqm*". It takes the bare file name, not the path.
    QString caption(const QString& aFileName, bool aChanged) const {
        return GetResText(1163) + QStringLiteral(" - ") + aFileName +
               (aChanged ? QStringLiteral("*") : QString());
    }

    QTemporaryDir FFolder;
    // gtest makes a new fixture for each test, so the counters, the raise flag and the read hook
    // start afresh without a reset.
    FileFormatScript FFormat;
    platform::RecordingShell* FShell = nullptr;
    std::unique_ptr<MainWindowEnvironment> FEnvironment;
    std::unique_ptr<TFastriMainForm> FForm;
};

} // namespace

TEST_F(ProjectCommands, TheActionsCarryTheirTagsTextsAndShortcutsAndDispatchByTag) {
    DispatchMainForm& main = create<DispatchMainForm>();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // One row for each action. A hint of 0 means that the hint isn't checked, and a null command
    // means that the action isn't executed in the loop, since it would run the window's real
    // handler.
    struct Case {
        kit::Action* action;
        int tag;
        int32_t caption;
        int32_t hint;
        int shortCut;
        const char* command;
    };
    const Case cases[] = {
        {main.actNewProject, 11, 20000663, 400000, 0x404E, "new"},
        {main.actOpenProject, 12, 20000664, 400001, 0x404F, "open"},
        {main.actSaveProject, 14, 20000665, 400002, 0x4053, "save"},
        {main.actSaveProjectAs, 15, 20000666, 400003, 0x6053, "save as"},
        {main.actShowUpdate, 16, 20000668, 400229, 0x4055, nullptr},
        {main.actKurzausdruck, 17, 1443, 0, 0x71, nullptr},
        {main.actLangausdruck, 18, 1444, 0, 0x72, nullptr},
        {main.actAusschreibungstext, 19, 1372, 0, 0, nullptr},
        {main.actStueckliste, 20, 1161, 0, 0, nullptr},
        {main.actTARVOExcelExport, 21, 1299, 0, 0, "export"},
        {main.actExit, 27, 20000667, 0, 0x4051, nullptr},
        {main.actPrintPreview, 0, 1159, 0, 0x4050, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.action->tag(), c.tag) << c.caption;
        EXPECT_EQ(c.action->caption(), GetResText(c.caption));
        if (c.hint) {
            EXPECT_EQ(c.action->hint(), GetResText(c.hint)) << c.caption;
        }
        EXPECT_EQ(c.action->shortCut(), c.shortCut) << c.caption;
        if (!c.command) continue;
        // Emptied before each action, so the comparison with a one-entry list also fails when an
        // action dispatches twice.
        main.log.clear();
        c.action->execute();
        EXPECT_EQ(main.log, QStringList{QString::fromLatin1(c.command)});
    }
    // The print kinds set the project's report kind and open the print tab of the backstage view; they are
    // enabled while the position has a result.
    TParameterResult* result = position().FindChannelResult();
    if (!result) {
        // The print actions need a result for the current channel. If there is none, one is made
        // and tied to the channel by taking over its type as FRailGUID.
        result = position().Result().ResultList().NewResult();
        result->FRailGUID = position().Channel().FTyp;
    }
    result->FLaststellungList->NewLaststellung(pmEN1992_4_2018, bvCEN, false, 100);
    // The result was put straight into the model, so the window has to be told to work out the
    // enabled state again before the print actions can run.
    main.UpdateVisibilities();
    const std::pair<kit::Action*, TReportType> prints[] = {{main.actKurzausdruck, rtKurz},
                                                           {main.actAusschreibungstext, rtAuschreibungstexte},
                                                           {main.actStueckliste, rtStueckliste},
                                                           {main.actLangausdruck, rtLang}};
    for (const auto& [action, kind] : prints) {
        // Each round starts with the view closed, so isShown() afterwards proves that the command
        // itself opened it.
        main.rbvMain->closeUp();
        action->execute();
        EXPECT_EQ(main.FProject->FReportType, kind);
        EXPECT_EQ(main.rbvMain->activeTab(), main.tsPrintPreview);
        EXPECT_TRUE(main.rbvMain->isShown());
    }
    // The close-up makes the recent files active again, so each print command builds the report anew.
    EXPECT_EQ(main.previews, 4);
    main.rbvMain->closeUp();
    EXPECT_EQ(main.rbvMain->activeTab(), main.tsRecentFiles);
    // Changing to a tab other than the print preview must not build a report, so the count stays
    // at the four from the loop.
    main.rbvMain->setActiveTab(main.tsImprint);
    EXPECT_EQ(main.previews, 4);

    // The quick-access toolbar in its order, with the key tips.
    QStringList items;
    // An item without a key tip leaves a trailing blank, which is why "bsiQatPrint " ends in one
    // below.
    for (kit::BarItem* item : main.mbQAT->items())
        items << item->objectName() + QLatin1Char(' ') + item->keyTip();
    EXPECT_EQ(items,
              (QStringList{"actNewProjectButton N", "actOpenProjectButton OP", "actSaveProjectButton S",
                           "actSaveProjectAsButton SA", "bsiQatPrint ", "actShowUpdateButton RE",
                           "bsiQatLanguage LA", "actShowReleaseHistoryButton VH", "actExitButton EX"}));
    EXPECT_EQ(main.bsiQatPrint->items().size(), 5u);
    EXPECT_EQ(main.rbMain->applicationButton()->text(), GetResText(20000662));
    EXPECT_EQ(main.tsLicense->caption(), "EULA");
    EXPECT_EQ(main.tsRecentFiles->caption(), GetResText(20000661));
}

TEST_F(ProjectCommands, TheCaptionNamesTheFileAndMarksChanges) {
    TFastriMainForm& main = create();
    EXPECT_EQ(main.windowTitle(), caption(GetResText(400000), false));
    // As long as the position has no number, the start tab shows text 300000 in its place.
    EXPECT_EQ(main.rtStart->caption(), GetResText(300000));
    dmZRB->SetChanged(true); // the change handling updates the caption
    EXPECT_EQ(main.windowTitle(), caption(GetResText(400000), true));
    // A direct write to the field notifies nobody, so UpdateCaption() has to follow. It renames
    // the start tab and leaves the star in the title alone.
    position().FNumber = QStringLiteral("Pos. 7");
    main.UpdateCaption();
    EXPECT_EQ(main.windowTitle(), caption(GetResText(400000), true));
    EXPECT_EQ(main.rtStart->caption(), "Pos. 7");
}

TEST_F(ProjectCommands, TheSaveQuestionAnswers) {
    TFastriMainForm& main = create();
    // True means that the caller may go on and replace or close the project.
    EXPECT_TRUE(main.CheckSaveChanges()); // unchanged: nothing asked
    EXPECT_TRUE(dialogs().asked().empty());

    struct Case {
        bool withFile;
        platform::DialogButton answer;
        // The expected return value of CheckSaveChanges(). No goes on although the project still
        // counts as changed, because nothing was saved.
        bool goesOn;
        bool changedAfter;
    };
    // In the last row no file name is scripted, so the save-as dialog ends as cancelled: the
    // answer was Yes, yet nothing is saved and the caller must stop.
    const Case cases[] = {
        {true, platform::dbCancel, false, true}, {false, platform::dbCancel, false, true},
        {true, platform::dbNo, true, true},      {true, platform::dbYes, true, false},
        {false, platform::dbYes, false, true}, // Yes, then the save-as dialog is cancelled
    };
    const QString saved = file(QStringLiteral("saved.tqm"));
    // Opening the file lets the window know it as it stands on the disk, so the row that saves
    // over it meets just the save question and not the one about a file saved elsewhere.
    ASSERT_TRUE(main.OpenProjectFile(saved, 0, false));
    for (const Case& c : cases) {
        // Text 400000 in place of a file name marks a project that has no file yet.
        main.FProject->FFileName = c.withFile ? saved : GetResText(400000);
        dmZRB->SetChanged(true);
        dialogs().answerNext(c.answer);
        // The list of questions grows over all rows, so its old size is the index of this row's
        // question.
        const size_t before = dialogs().asked().size();
        EXPECT_EQ(main.CheckSaveChanges(), c.goesOn) << c.withFile << " " << c.answer;
        EXPECT_EQ(dmZRB->Changed(), c.changedAfter) << c.withFile << " " << c.answer;
        // Exactly one question for each row. It is an assertion because the next line reads the
        // entry at that index.
        ASSERT_EQ(dialogs().asked().size(), before + 1);
        const platform::ScriptedDialogService::Asked& asked = dialogs().asked()[before];
        EXPECT_EQ(asked.buttons, platform::dbYes | platform::dbNo | platform::dbCancel);
        // With a file the question is text 1170 filled with the name without its folder; without
        // one it is text 1171 as it stands.
        EXPECT_EQ(asked.text, c.withFile
                                  ? platform::FormatOr(GetResText(1170), "%s", {QStringLiteral("saved.tqm")})
                                  : GetResText(1171));
    }
    // No scripted answer may be left over, which would mean that an expected question wasn't
    // asked.
    EXPECT_TRUE(dialogs().scriptExhausted());
}

TEST_F(ProjectCommands, NewProjectKeepsTheDesignCodeAndAsksOnlyWhenChanged) {
    TFastriMainForm& main = create();
    // Differs from the environment's default design code, so finding it again after NewProject()
    // shows that it was carried over and not just set to the default.
    position().Einstellungen().SetBemessungsverfahren(pmUSA_metric);
    // A second position and a filled field make the old project recognisable: a count of 1 and an
    // empty field afterwards can only come from a new one.
    main.FProject->Positions().NewPosition(pmEurope);
    main.FProject->FBauvorhaben = QStringLiteral("Bridge");
    main.NewProject();
    EXPECT_TRUE(dialogs().asked().empty());
    ASSERT_EQ(main.FProject->Positions().Count(), 1);
    // The current position must belong to the new project, as the positions of the old one no
    // longer count.
    EXPECT_EQ(dmZRB->CurrentPosition(), main.FProject->Positions().Items(0));
    EXPECT_EQ(position().ProductMode(), pmUSA_metric);
    EXPECT_EQ(position().Loads().FSeismicKategorieType, seikAB);
    EXPECT_TRUE(main.FProject->FBauvorhaben.isEmpty());
    EXPECT_EQ(main.windowTitle(), caption(GetResText(400000), false));
    // Compares the whole content through JSON, so any field in which the default position and the
    // new current one differ shows up.
    EXPECT_EQ(main.FDefaultPosition->ToJSON(), position().ToJSON());

    // Changed, and the question cancelled: the project stays.
    main.FProject->FBauvorhaben = QStringLiteral("Bridge");
    dmZRB->SetChanged(true);
    dialogs().answerNext(platform::dbCancel);
    // Cancel has to stop the command before it replaces anything, so both the field and the
    // changed mark survive.
    main.NewProject();
    EXPECT_EQ(main.FProject->FBauvorhaben, "Bridge");
    EXPECT_TRUE(dmZRB->Changed());
}

TEST_F(ProjectCommands, SaveAsForcesTheExtensionAsksBeforeOverwritingAndRemembersTheFile) {
    TFastriMainForm& main = create();
    dmZRB->SetChanged(true);
    // Save on a new project is save as; a typed name without extension gets ".tqm".
    dialogs().answerNextFile(FFolder.filePath(QStringLiteral("first")));
    main.SaveProject();
    const QString first = FFolder.filePath(QStringLiteral("first.tqm"));
    ASSERT_EQ(dialogs().fileRequests().size(), 1u);
    EXPECT_EQ(dialogs().fileRequests()[0].caption, GetResText(1158));
    EXPECT_EQ(dialogs().fileRequests()[0].defaultSuffix, "tqm");
    EXPECT_EQ(dialogs().fileRequests()[0].fileName, GetResText(400000));
    EXPECT_EQ(content(first), "positions 1");
    EXPECT_EQ(main.FProject->FFileName, first);
    EXPECT_FALSE(dmZRB->Changed());
    EXPECT_EQ(main.windowTitle(), caption(QStringLiteral("first.tqm"), false));
    EXPECT_EQ(recentFiles(), QStringList{first});

    // Another extension is replaced; over an existing file only Yes saves.
    const QString existing = file(QStringLiteral("other.tqm"), "old");
    // No comes first because it must leave "old" in the file; after Yes there would be nothing
    // left to tell a refused save by. With No the project also keeps its former file name.
    for (const platform::DialogButton answer : {platform::dbNo, platform::dbYes}) {
        // "other.txt" is turned into "other.tqm", so the question must name the file that exists
        // and not the name that was typed.
        dialogs().answerNextFile(FFolder.filePath(QStringLiteral("other.txt")));
        dialogs().answerNext(answer);
        main.SaveProjectAs();
        EXPECT_EQ(dialogs().asked().back().text, platform::FormatOr(GetResText(20001233), "%s", {existing}));
        EXPECT_EQ(dialogs().asked().back().kind, platform::MessageKind::Warning);
        EXPECT_EQ(content(existing), answer == platform::dbYes ? "positions 1" : "old");
        EXPECT_EQ(main.FProject->FFileName, answer == platform::dbYes ? existing : first);
        // It opens in the project's folder, and only the program asks before a file is replaced.
        EXPECT_EQ(dialogs().fileRequests().back().folder, QFileInfo(main.FProject->FFileName).absolutePath());
        EXPECT_FALSE(dialogs().fileRequests().back().confirmOverwrite);
    }

    // Save with a file writes it again and leaves the recent files alone.
    main.FProject->Positions().NewPosition(pmEurope);
    dmZRB->SetChanged(true);
    main.SaveProject();
    EXPECT_EQ(content(existing), "positions 2");
    // The newest file stands first. Saving again to a known file neither moves an entry nor adds a
    // second one.
    EXPECT_EQ(recentFiles(), (QStringList{existing, first}));
}

// Another window saved the project since this one read it: a save asks before it replaces that file (default
// No); No saves nothing and the project stays changed. A file as this window left it is saved without a word.
TEST_F(ProjectCommands, ASaveOverAFileSavedElsewhereAsksFirst) {
    TFastriMainForm& main = create();
    const QString saved = file(QStringLiteral("shared.tqm"), "positions 2");
    ASSERT_TRUE(main.OpenProjectFile(saved, 0, false));
    // Two positions were read and one is added, so the save writes "positions 3".
    main.FProject->Positions().NewPosition(pmEurope);
    dmZRB->SetChanged(true);
    main.SaveProject();
    EXPECT_TRUE(dialogs().asked().empty()) << "the file is as this window read it";
    EXPECT_EQ(content(saved), "positions 3");

    // Plays the other window: replaces the content and then moves the file's time five seconds
    // ahead. Without that, two writes in quick succession could carry the same time and look like
    // no change.
    const auto saveElsewhere = [&](const QByteArray& aContent) {
        file(QStringLiteral("shared.tqm"), aContent);
        QFile written(saved);
        // ReadWrite, as WriteOnly would empty the file that was just written.
        ASSERT_TRUE(written.open(QIODevice::ReadWrite));
        written.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    };
    const QString question = platform::FormatOr(GetResText(20090200), "%s", {QStringLiteral("shared.tqm")});
    // The project holds 3 positions here and gains one in each round. No leaves it at 4 and the
    // file at "positions 1"; Yes then writes all 5.
    for (const platform::DialogButton answer : {platform::dbNo, platform::dbYes}) {
        saveElsewhere("positions 1");
        main.FProject->Positions().NewPosition(pmEurope);
        dmZRB->SetChanged(true);
        // Puts the star into the title before the save, so the check below sees it stay after No
        // and go after Yes.
        main.UpdateCaption();
        dialogs().answerNext(answer);
        main.SaveProject();
        ASSERT_FALSE(dialogs().asked().empty());
        EXPECT_EQ(dialogs().asked().back().text, question);
        EXPECT_EQ(dialogs().asked().back().kind, platform::MessageKind::Warning);
        EXPECT_EQ(dialogs().asked().back().buttons, platform::dbYes | platform::dbNo);
        const bool yes = answer == platform::dbYes;
        EXPECT_EQ(content(saved), yes ? "positions 5" : "positions 1");
        EXPECT_EQ(dmZRB->Changed(), !yes);
        EXPECT_EQ(main.windowTitle(), caption(QStringLiteral("shared.tqm"), !yes));
    }
    // Closing with Yes to the save question and No to this one keeps the window open.
    saveElsewhere("positions 1");
    dmZRB->SetChanged(true);
    // The answers are used in the order given: Yes to saving the changes, then No to replacing the
    // file saved elsewhere. The save didn't happen, so the window may not close.
    dialogs().answerNext(platform::dbYes);
    dialogs().answerNext(platform::dbNo);
    EXPECT_FALSE(main.CheckSaveChanges());
    EXPECT_EQ(content(saved), "positions 1");
    EXPECT_TRUE(dialogs().scriptExhausted());
}

TEST_F(ProjectCommands, ASaveThatRaisesLeavesTheProjectChanged) {
    TFastriMainForm& main = create();
    const QString saved = file(QStringLiteral("saved.tqm"));
    ASSERT_TRUE(main.OpenProjectFile(saved, 0, false));
    // Taken after the open, so it holds the opened file already; neither of the failed saves may
    // add to it.
    const QStringList recent = recentFiles();
    dmZRB->SetChanged(true);
    main.UpdateCaption();
    // The writer now raises before it opens a file. The exception must pass through both commands
    // to the caller, with the state restored or not yet altered.
    FFormat.raiseOnWrite = true;
    EXPECT_THROW(main.SaveProject(), Exception);
    dialogs().answerNextFile(FFolder.filePath(QStringLiteral("new.tqm")));
    EXPECT_THROW(main.SaveProjectAs(), Exception);
    EXPECT_TRUE(dmZRB->Changed());
    // Save as may take over the new name only after the write has succeeded; otherwise the project
    // would point to a file that doesn't exist.
    EXPECT_EQ(main.FProject->FFileName, saved);
    EXPECT_EQ(main.windowTitle(), caption(QStringLiteral("saved.tqm"), true));
    EXPECT_EQ(recentFiles(), recent);
}

TEST_F(ProjectCommands, OpeningAFileChoosesThePositionAndEveryFailureSaysSoAndMakesANewProject) {
    TFastriMainForm& main = create();
    // The index counts from 0: with three positions 1 selects P2, while 3 lies past the last index
    // 2 and falls back to P1. A row that doesn't load expects an empty number, the mark of the new
    // project that takes its place.
    struct Case {
        const char* name;
        QByteArray content;
        int index;
        bool loads;
        QString current; // the current position's number afterwards
        bool errorBox;
    };
    // Opening reads the file more than once, so the "once" row passes its first read and fails
    // later. It has to end like a file that could not be read at all. A file with no positions
    // does load, but the window adds one.
    const Case cases[] = {
        {"second position", "positions 3", 1, true, "P2", false},
        {"index beyond the last", "positions 3", 3, true, "P1", false},
        {"index 0", "positions 3", 0, true, "P1", false},
        {"no position", "positions 0", 0, true, "", false},
        {"a load that raises", "raise", 0, false, "", true},
        {"a load that fails", "garbage", 0, false, "", true},
        {"the second load fails", "once positions 2", 0, false, "", true},
    };
    for (const Case& c : cases) {
        // The row's name becomes the file name, so each row has its own path and can be found at
        // the head of the recent files.
        const QString path = file(QString::fromLatin1(c.name) + QStringLiteral(".tqm"), c.content);
        main.FProject->FFileName = GetResText(400000);
        // A number that no file contains: if it is still there afterwards, the position was not
        // replaced.
        position().FNumber = QStringLiteral("old");
        dmZRB->SetChanged(false);
        // The reads of the earlier rows would otherwise count against the "once" file and make
        // even its first read fail.
        FFormat.reads = 0;
        const size_t asked = dialogs().asked().size();
        EXPECT_EQ(main.OpenProjectFile(path, c.index, false), c.loads) << c.name;
        // Must hold before position() is used below, since that dereferences the pointer. Even a
        // failed load has to leave a current position.
        ASSERT_NE(dmZRB->CurrentPosition(), nullptr) << c.name;
        EXPECT_GE(main.FProject->Positions().Count(), 1) << c.name;
        EXPECT_EQ(position().FNumber, c.current) << c.name;
        EXPECT_EQ(main.FProject->FFileName, c.loads ? path : GetResText(400000)) << c.name;
        EXPECT_FALSE(dmZRB->Changed()) << c.name;
        EXPECT_EQ(main.windowTitle(),
                  caption(QFileInfo(c.loads ? path : GetResText(400000)).fileName(), false))
            << c.name;
        // A file that exists but can't be read is remembered too, unlike the missing file further
        // down.
        EXPECT_EQ(recentFiles().value(0), path) << c.name;
        EXPECT_EQ(dialogs().asked().size(), asked + (c.errorBox ? 1 : 0)) << c.name;
        if (c.errorBox) {
            // Only the beginning is compared, so further details may follow the path.
            EXPECT_TRUE(dialogs().asked().back().text.startsWith(GetResText(20001234) +
                                                                 QStringLiteral("\n\n") + path))
                << c.name << ": the load error, then the file";
            EXPECT_EQ(dialogs().asked().back().kind, platform::MessageKind::Error);
        }
    }
    // A file that does not exist: nothing happens, nothing is shown or remembered.
    const QStringList remembered = recentFiles();
    const size_t asked = dialogs().asked().size();
    // Only the false result tells the caller; the project, the dialogs and the recent files stay
    // out of it.
    EXPECT_FALSE(main.OpenProjectFile(FFolder.filePath(QStringLiteral("missing.tqm")), 0, false));
    EXPECT_EQ(dialogs().asked().size(), asked);
    EXPECT_EQ(recentFiles(), remembered);
}

TEST_F(ProjectCommands, TheOpenCommandAsksFirstThenOpensTheChosenFile) {
    TFastriMainForm& main = create();
    const QString path = file(QStringLiteral("chosen.tqm"), "positions 2");
    dmZRB->SetChanged(true);
    dialogs().answerNext(platform::dbCancel);
    main.OpenProject();
    // Cancel at the save question ends the command before a file dialog appears.
    EXPECT_TRUE(dialogs().fileRequests().empty());

    // No gives up the changes without saving, after which the file dialog follows and its answer
    // is opened.
    dialogs().answerNext(platform::dbNo);
    dialogs().answerNextFile(path);
    main.OpenProject();
    ASSERT_EQ(dialogs().fileRequests().size(), 1u);
    EXPECT_EQ(dialogs().fileRequests()[0].caption, GetResText(1156));
    EXPECT_EQ(dialogs().fileRequests()[0].defaultSuffix, "tqm");
    EXPECT_EQ(main.FProject->FFileName, path);
    EXPECT_EQ(main.FProject->Positions().Count(), 2);
}

TEST_F(ProjectCommands, ARecentFileClickDisablesTheProjectActionsWhileItRuns) {
    TFastriMainForm& main = create();
    std::vector<bool> enabledDuringLoad;
    // The hook refers to local variables, so it may run only while the test body does. Each read
    // appends four entries, one for each project action.
    FFormat.onRead = [&main, &enabledDuringLoad] {
        for (kit::Action* a :
             {main.actNewProject, main.actOpenProject, main.actSaveProject, main.actSaveProjectAs})
            enabledDuringLoad.push_back(a->isEnabled());
    };
    // One load that succeeds and one that raises: the actions must come back after both.
    for (const QByteArray& content : {QByteArray("positions 2"), QByteArray("raise")}) {
        enabledDuringLoad.clear();
        main.rbvMain->popup();
        main.OnFileClick(file(QStringLiteral("clicked.tqm"), content));
        // An empty list would also contain no enabled action, so this proves first that the hook
        // has run at all.
        ASSERT_FALSE(enabledDuringLoad.empty());
        EXPECT_EQ(std::count(enabledDuringLoad.begin(), enabledDuringLoad.end(), true), 0)
            << content.constData();
        for (kit::Action* a :
             {main.actNewProject, main.actOpenProject, main.actSaveProject, main.actSaveProjectAs})
            EXPECT_TRUE(a->isEnabled()) << content.constData();
        EXPECT_FALSE(main.rbvMain->isShown());
    }
    // A folder click runs the open command (with its own question) and hides the backstage view.
    main.rbvMain->popup();
    // No file is scripted, so the dialog ends as cancelled. The request alone shows that the open
    // command ran, and the view must close all the same.
    main.OnFolderClick(FFolder.path());
    EXPECT_EQ(dialogs().fileRequests().back().caption, GetResText(1156));
    EXPECT_FALSE(main.rbvMain->isShown());
}

TEST_F(ProjectCommands, TheSpreadsheetExportReplacesTheFileWithoutAskingAndOpensIt) {
    TFastriMainForm& main = create();
    // The target exists beforehand, so the test can tell that the export replaces it although no
    // question is asked.
    const QString target = file(QStringLiteral("export.xlsx"), "old");
    main.FProject->FFileName = FFolder.filePath(QStringLiteral("My project.tqm"));
    // The extension typed is replaced: "export.csv" is written as "export.xlsx", which is also the
    // path handed to the shell.
    dialogs().answerNextFile(FFolder.filePath(QStringLiteral("export.csv")));
    main.ExportToSpreadsheet();
    ASSERT_EQ(dialogs().fileRequests().size(), 1u);
    EXPECT_EQ(dialogs().fileRequests()[0].caption, GetResText(20000666));
    // The proposal is the project's file name without folder and extension.
    EXPECT_EQ(dialogs().fileRequests()[0].fileName, "My project");
    EXPECT_EQ(dialogs().fileRequests()[0].defaultSuffix, "xlsx");
    EXPECT_EQ(dialogs().fileRequests()[0].filter, "Microsoft Excel (*.xlsx)");
    EXPECT_TRUE(dialogs().asked().empty());
    EXPECT_NE(content(target), "old");
    ASSERT_EQ(FShell->calls().size(), 1u);
    EXPECT_EQ(FShell->calls()[0].arguments, QStringList{target});

    // A cancelled dialog writes nothing; without a file name the proposal is text 400000.
    main.FProject->FFileName.clear();
    main.ExportToSpreadsheet();
    EXPECT_EQ(dialogs().fileRequests().back().fileName, GetResText(400000));
    EXPECT_EQ(FShell->calls().size(), 1u);
}

TEST_F(ProjectCommands, TheUpdateCommandStartsTheClientWithoutArgumentsAndRemembersTheProgram) {
    TFastriMainForm& main = create();
    main.actShowUpdate->execute(); // the build's machine root holds the stand-in client
    ASSERT_EQ(FShell->calls().size(), 1u);
    EXPECT_EQ(FShell->calls()[0].program, platform::KnownFolders::makerFolder() + "/Update/BrakvikUpdate");
    EXPECT_TRUE(FShell->calls()[0].arguments.isEmpty());
    EXPECT_EQ(platform::SettingsStore::user().getString("Software\\Brakvik\\Update", "LastAppName"), "ZRB");
}

TEST_F(ProjectCommands, WithoutAnUpdateClientTheUpdateCommandDoesNothing) {
    TFastriMainForm& main = create();
    // The variable holds for the whole process and other tests need the real folder, so its value
    // is kept and put back right after the command.
    const QByteArray machineRoot = qgetenv("FASTRION_MACHINE_ROOT");
    QTemporaryDir empty;
    // Set after the window was created, so the client has to be looked for when the command runs,
    // not earlier.
    qputenv("FASTRION_MACHINE_ROOT", empty.path().toUtf8());
    main.actShowUpdate->execute();
    qputenv("FASTRION_MACHINE_ROOT", machineRoot);
    EXPECT_TRUE(FShell->calls().empty());
    // The program name is stored only when a client is really started.
    EXPECT_FALSE(platform::SettingsStore::user().valueExists("Software\\Brakvik\\Update", "LastAppName"));
    EXPECT_TRUE(dialogs().asked().empty());
}

TEST_F(ProjectCommands, TheLanguageSubmenuListsItsEntriesAndSwitchesTheLanguage) {
    CommandsMainForm& main = create();
    // Language, text and image in the order of the submenu, so a row's position is also the
    // entry's index: 1 is lsEN_GB and 8 is lsDA. The two Canadian entries share image 19 and the
    // two Hong Kong ones image 20.
    const std::vector<std::tuple<TLanguageSelect, int32_t, int>> expected = {
        {lsDE_DE, 300024, 8},  {lsEN_GB, 300025, 9},  {lsEN_US, 300032, 10}, {lsFR_FR, 300026, 11},
        {lsIT_IT, 300027, 12}, {lsCS, 300028, 13},    {lsPL, 300029, 14},    {lsZH_CN, 300030, 15},
        {lsDA, 300033, 16},    {lsNL_NL, 300034, 17}, {lsRO, 20000103, 18},  {lsEN_CA, 300025, 19},
        {lsFR_CA, 300026, 19}, {lsEN_hk, 300025, 20}, {lsZH_hk, 300030, 20}, {lsFI, 20000624, 21},
        {lsKO, 20000820, 22},  {lsEN_AU, 300025, 23}};
    // Asks the submenu again at each call, because a language switch replaces the entries and
    // pointers kept from before would be out of date.
    const auto entries = [&main] {
        std::vector<kit::BarButton*> buttons;
        for (kit::BarItem* item : main.bsiQatLanguage->items())
            buttons.push_back(static_cast<kit::BarButton*>(item));
        return buttons;
    };
    ASSERT_EQ(entries().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [language, text, image] = expected[i];
        kit::BarButton* entry = entries()[i];
        EXPECT_EQ(entry->tag(), int(language)) << i;
        EXPECT_EQ(entry->caption(), GetResText(text)) << i;
        EXPECT_EQ(entry->imageIndex(), image) << i;
        // Danish is down because the environment stores language 1030 in the machine's settings.
        EXPECT_EQ(entry->isDown(), language == lsDA) << i;
    }
    EXPECT_EQ(main.bsiQatLanguage->caption(), GetResText(300033));
    EXPECT_EQ(main.bsiQatLanguage->imageIndex(), 16);

    // The current one again: nothing is reloaded, it stays down.
    const int loads = main.textLoads;
    entries()[8]->click();
    EXPECT_EQ(main.textLoads, loads);
    EXPECT_TRUE(entries()[8]->isDown());

    // Another one: the language in use given to the position, the texts reloaded once. The machine has only
    // the Danish library, so neither English nor the German fall-back can be loaded: Danish stays in use and
    // stays stored, where the switch would otherwise have left every text empty.
    entries()[1]->click();
    QApplication::processEvents(); // the old entries go later
    // The default of 0 differs from every expected value, so a lost setting can't pass for the
    // stored one.
    EXPECT_EQ(platform::SettingsStore::user().getDWordOrDefault(QStringLiteral("Software\\Brakvik"),
                                                                QStringLiteral("LanguageID"), 0),
              1030u);
    EXPECT_EQ(GlobalResources->LanguageSelect(), lsDA);
    EXPECT_EQ(main.bsiQatLanguage->caption(), GetResText(300033));
    EXPECT_EQ(position().Einstellungen().FLanguageID, GlobalResources->GetLanguageID());
    // One reload for the click, even though the language in use ends up the same.
    EXPECT_EQ(main.textLoads, loads + 1);
    for (kit::BarButton* entry : entries())
        EXPECT_EQ(entry->isDown(), entry->tag() == int(GlobalResources->LanguageSelect())) << entry->tag();
    // Looks up the row of the language in use and takes the entry at the same index; this works
    // because table and submenu have the same order.
    EXPECT_EQ(main.bsiQatLanguage->caption(),
              entries()[size_t(std::find_if(expected.begin(), expected.end(),
                                            [](const auto& e) {
                                                return std::get<0>(e) == GlobalResources->LanguageSelect();
                                            }) -
                               expected.begin())]
                  ->caption());
}

// Five entries read "Engelsk" in Danish, two "Fransk", two "Kinesisk": the flags tell them apart.
TEST_F(ProjectCommands, TheLanguageEntriesShowTheirCountriesFlags) {
    CommandsMainForm& main = create();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // The button is recognised by the menu attached to it. The loop leaves the pointer null if no
    // button has that menu, hence the assertion after it.
    QToolButton* submenu = nullptr;
    for (QToolButton* button : main.rbMain->findChildren<QToolButton*>())
        if (button->menu() == main.bsiQatLanguage->menu()) submenu = button;
    ASSERT_TRUE(submenu);
    EXPECT_FALSE(submenu->icon().isNull()); // the current entry's flag
    QMenu* menu = main.bsiQatLanguage->menu();
    menu->popup(submenu->mapToGlobal(QPoint(0, submenu->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // Draws every icon at the same size, so two flags can be compared by their pixels and not by
    // their icon objects.
    const auto picture = [](const QIcon& aIcon) { return aIcon.pixmap(QSize(16, 16)).toImage(); };
    std::map<int, QImage> byImage;
    std::map<QString, std::set<int>> imagesByCaption;
    for (kit::BarItem* item : main.bsiQatLanguage->items()) {
        auto* entry = static_cast<kit::BarButton*>(item);
        ASSERT_FALSE(entry->action()->icon().isNull()) << entry->tag();
        // emplace keeps the first picture of an image index. The second entry with that index,
        // such as the other Canadian one with 19, is then compared with it and must look the same.
        byImage.emplace(entry->imageIndex(), picture(entry->action()->icon()));
        EXPECT_EQ(picture(entry->action()->icon()), byImage[entry->imageIndex()]) << entry->tag(); // CA, HK
        imagesByCaption[entry->caption()].insert(entry->imageIndex());
        if (entry->isDown()) {
            EXPECT_EQ(picture(submenu->icon()), byImage[entry->imageIndex()]);
        }
    }
    EXPECT_EQ(imagesByCaption[GetResText(300025)].size(), 5u); // GB, US, CA, HK, AU
    // Collects the raw pixels of each image. The 18 entries use the 16 indices 8 to 23, so 16
    // different byte strings mean that no two indices show the same flag.
    std::set<QByteArray> distinct;
    for (const auto& [image, flag] : byImage)
        distinct.insert(QByteArray(reinterpret_cast<const char*>(flag.constBits()), int(flag.sizeInBytes())));
    EXPECT_EQ(distinct.size(), 16u);
    // The spreadsheet export in the print submenu shows no flag.
    EXPECT_TRUE(main.actTARVOExcelExport->icon().isNull());
    EXPECT_TRUE(grabNotBlank(*menu, QStringLiteral("language-submenu"), QStringLiteral("flags")));
    menu->hide();
}

TEST_F(ProjectCommands, TheLoadGroupCaptionFollowsTheSeismicCategoryAndAFailedPageKeepsTheRibbonUsable) {
    // Registered before the window is created, so the window gets the page with the failing texts
    // under the usual name.
    input::RegisterInputPage(QStringLiteral("TfrmEingabeBeton"), [] {
        return input::TPagePtr<input::TfrmCustomEingabe>(
            input::createPage<FailingTextsPage>(QStringLiteral("TfrmEingabeBeton")).release());
    });
    TFastriMainForm& main = create();
    // The category is written straight into the model, so the texts are loaded again to bring the
    // caption up to date.
    for (const auto& [category, text] : {std::pair{seikCDEF, 20000805}, std::pair{seikAB, 1093}}) {
        position().Loads().FSeismicKategorieType = category;
        main.LoadResStrings();
        EXPECT_EQ(main.nbgBelastung->caption(), GetResText(text));
    }
    // Switched on for a single call. With the flag still set, each later text load that reaches
    // the page would raise.
    FailingTextsPage::failing = true;
    EXPECT_THROW(main.LoadResStrings(), Exception);
    FailingTextsPage::failing = false;
    // A load broken off halfway must not leave the ribbon disabled, the window's painting switched
    // off or the bar manager in its update state.
    EXPECT_TRUE(main.rbMain->isEnabled());
    EXPECT_TRUE(main.updatesEnabled());
    EXPECT_FALSE(main.bmMain->isUpdating());
    // The registry isn't part of the fixture, so without this the following tests would get the
    // failing page too.
    input::UnregisterInputPage(QStringLiteral("TfrmEingabeBeton"));
}

TEST_F(ProjectCommands, TheWindowWithItsToolbarAndTheOpenBackstageIsNotBlank) {
    TFastriMainForm& main = create();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.resize(1200, 900);
    // Lets the new size, the layout and the painting take effect before the picture is taken; the
    // same holds after the view has been opened.
    QApplication::processEvents();
    EXPECT_TRUE(grabNotBlank(main, QStringLiteral("main-window-toolbar"), QStringLiteral("i48")));
    main.rbvMain->popup();
    QApplication::processEvents();
    EXPECT_TRUE(grabNotBlank(main, QStringLiteral("main-window-backstage"), QStringLiteral("i48")));
}
