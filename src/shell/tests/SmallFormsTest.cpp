// The splash, program information, imprint, licence, privacy and release-history forms.
#include "ShellTestSupport.h"

#include "QStringPrinter.h"
#include "calculation/CatalogListsAdapter.h"
#include "foundation/GetResources.h"
#include "foundation/Utils.h"
#include "foundation/xRegistry.h"
#include "model/ZRBDataModule.h"
#include "platform/KnownFolders.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "report/engine/RichText.h"
#include "shell/CommonDatenschutzForm.h"
#include "shell/CommonImprintForm.h"
#include "shell/CommonLicenseForm.h"
#include "shell/RecentFilesForm.h"
#include "shell/ShellForms.h"
#include "shell/ZRBProgramInfoForm.h"
#include "shell/ZRBReleaseHistoryForm.h"
#include "shell/ZRBSplash.h"
#include "ui/CommonUtils.h"
#include "ui/LinkLabel.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Actions.h"
#include "ui/kit/Editors.h"
#include "ui/kit/Grid.h"
#include "ui/kit/PushButton.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>

#include <map>

using namespace shell;

namespace {

// Subfolder of /tmp/shots that receives this suite's grabs, passed in place of the default folder
// of grabNotBlank.
const QString kShots = QStringLiteral("i46");

// The shell double: installed for the test's lifetime.
class ScopedRecordingShell {
public:
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. The
    // installed shell owns the double, so FShell may be used until the destructor installs
    // nullptr.
    ScopedRecordingShell() {
        auto shell = std::make_unique<platform::RecordingShell>();
        FShell = shell.get();
        platform::Shell::install(std::move(shell));
    }
    ~ScopedRecordingShell() { platform::Shell::install(nullptr); }
    // Gives the first argument of the recorded calls in call order. value(0) yields an empty entry
    // for a call without arguments, so such a call still shows up in a comparison.
    QStringList opened() const {
        QStringList urls;
        for (const auto& call : FShell->calls())
            urls << call.arguments.value(0);
        return urls;
    }

private:
    platform::RecordingShell* FShell;
};

// Settings in memory for the test's lifetime.
class ScopedMemorySettings {
public:
    // `machine`: the machine scope's settings in the file format.
    explicit ScopedMemorySettings(const QByteArray& machine = "{}") {
        // The first store starts empty and the second is parsed from `machine`. Code under test
        // therefore reads and writes memory instead of the settings of the account running the
        // tests.
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::fromJson(machine, true));
    }
    // Removes both stores instead of bringing back earlier ones, so the lifetimes of two such
    // objects must follow one another and not nest.
    ~ScopedMemorySettings() { platform::SettingsStore::install(nullptr, nullptr); }
};

// sendEvent delivers the key synchronously and to exactly this widget, whether or not it has the
// focus. Callers can check the effect on the next line.
void pressEscape(QWidget& widget) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&widget, &escape);
}

} // namespace

// The fade is stepped by calling the timer handlers directly, which makes the exact sequence of
// alpha values comparable without waiting for ticks.
TEST(Splash, FadesInHoldsAndFadesOutThenCloses) {
    TfrmSplash splash;
    EXPECT_EQ(splash.size(), QSize(800, 600));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.property("alphaBlendValue").toInt(), 0);
    EXPECT_TRUE(splash.tmr1->isActive());
    EXPECT_EQ(splash.tmr1->interval(), 50);
    EXPECT_EQ(splash.tmr2->interval(), 1000);
    EXPECT_EQ(splash.tmr3->interval(), 50);
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    EXPECT_TRUE(grabNotBlank(splash, QStringLiteral("splash"), kShots));

    std::vector<int> up{splash.AlphaBlendValue()};
    // Ends when the step that reaches 255 stops tmr1. The limit of 100 values keeps a timer that
    // is not stopped from hanging the test; 27 values are expected.
    while (splash.tmr1->isActive() && up.size() < 100) {
        splash.tmr1Timer();
        up.push_back(splash.AlphaBlendValue());
    }
    std::vector<int> expectedUp;
    // Steps of 10 give 0 to 250, which is 26 values. The next step would be 260, so it is capped
    // at 255 and appears once.
    for (int alpha = 0; alpha <= 250; alpha += 10)
        expectedUp.push_back(alpha);
    expectedUp.push_back(255);
    EXPECT_EQ(up, expectedUp);
    EXPECT_TRUE(splash.tmr2->isActive());
    EXPECT_FALSE(splash.tmr3->isActive());

    splash.tmr2Timer();
    EXPECT_FALSE(splash.tmr2->isActive());
    ASSERT_TRUE(splash.tmr3->isActive());

    std::vector<int> down;
    // The way down runs 245, 235 and so on to 5, then 0, since 5 - 10 is cut off at 0. The form
    // must still be visible when 0 is reached: closing belongs to the step after it.
    while (splash.AlphaBlendValue() > 0 && down.size() < 100) {
        splash.tmr3Timer();
        down.push_back(splash.AlphaBlendValue());
        EXPECT_TRUE(splash.isVisible()) << "closed early at " << splash.AlphaBlendValue();
    }
    std::vector<int> expectedDown;
    for (int alpha = 245; alpha >= 5; alpha -= 10)
        expectedDown.push_back(alpha);
    expectedDown.push_back(0);
    EXPECT_EQ(down, expectedDown);
    EXPECT_DOUBLE_EQ(splash.windowOpacity(), 0.0);
    splash.tmr3Timer(); // the first step that finds 0
    EXPECT_FALSE(splash.tmr3->isActive());
    EXPECT_FALSE(splash.isVisible());
}

TEST(Splash, ItsModalShowingEndsWithTheFadeOnTheTimers) {
    TfrmSplash splash;
    bool closed = false;
    // The callback stands in for the user while the form is shown modally. The wait macro runs the
    // event loop, so the real timers do the work here: about 1.3 s up, 1 s hold and 1.35 s down,
    // roughly 3.7 s of the 5 s allowed.
    ui::ScopedModalRunner runner([&](QWidget& form) {
        QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 5000);
        // The wait macro returns from the callback on a timeout, so this line is skipped and the
        // check of `closed` below reports the failure to gtest.
        closed = true;
    });
    ui::runModal(splash);
    EXPECT_TRUE(closed);
    EXPECT_EQ(splash.AlphaBlendValue(), 0);
}

// Loads the catalog into the global dmZRB before a test and frees it afterwards, so that no later
// test finds it by accident.
class ProgramInfo : public ::testing::Test {
protected:
    void SetUp() override {
        dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>());
        dmZRB->LoadDatabases();
    }
    void TearDown() override { dmZRB.reset(); }

    // Reads one grid column from top to bottom, so that a single comparison covers the number of
    // rows, their order and their contents.
    static QStringList column(const TfrmZRBProgramInfo& form, int column) {
        QStringList values;
        for (int row = 0; row < form.gtvVersion->recordCount(); ++row)
            values << form.gtvVersion->value(row, column).toString();
        return values;
    }
};

TEST_F(ProgramInfo, ListsTheProgramTheLibraryAndTheCatalogInOrder) {
    auto form = ui::createForm<TfrmZRBProgramInfo>();
    form->Init();
    // Taken from the running test binary, so the expected first row holds whatever the executable
    // is called.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(column(*form, TfrmZRBProgramInfo::gcFileName),
              (QStringList{program, "Tervane.so", "BRailsLength.db", "BRails.db", "BScrews.db",
                           "BScrewConnect.db"}));
    const QStringList versions = column(*form, TfrmZRBProgramInfo::gcVersion);
    ASSERT_EQ(versions.size(), 6);
    // The expected versions come from the same helper applied to the full paths. The test thus
    // checks which file a row describes and needs no change when a version does.
    EXPECT_EQ(versions[0], ui::TCommonUtils::FileVersionAsString(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(versions[1], ui::TCommonUtils::FileVersionAsString(GetDllDir() + "Tervane.so"));
    // The demonstration catalog's lists carry the assignment number 1.
    EXPECT_EQ(versions.mid(2), (QStringList{"1", "1", "1", "1"}));
    const QStringList ages = column(*form, TfrmZRBProgramInfo::gcFileAge);
    // Row 3 is BRails.db: row 0 is the program, row 1 the library and row 2 BRailsLength.db.
    const QFileInfo rails(platform::KnownFolders::dataFolder() + "/BRails.db");
    EXPECT_EQ(ages[3], QLocale().toString(rails.lastModified(), QLocale::ShortFormat));
    EXPECT_TRUE(form->gtvVersion->options().readOnly);
    EXPECT_EQ(form->gtvVersion->options().gridLineColor, QColor(232, 232, 232));

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(grabNotBlank(*form, QStringLiteral("program-info"), kShots));
    // The key goes to the grid and not to the form, because a child control normally has the
    // focus; Escape must close the dialog from there too.
    pressEscape(*form->grdVersion);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ProgramInfo, AMissingLibraryKeepsItsRowWithAnEmptyVersion) {
    // A machine root of the catalog alone.
    QTemporaryDir root;
    // The copied folder has to mirror the layout below the machine root, since the form looks for
    // the catalog files relative to that root.
    const QString data = root.filePath("common-files/Brakvik/Data");
    QDir().mkpath(data);
    for (const char* name : {"BRailsLength.db", "BRails.db", "BScrews.db", "BScrewConnect.db"})
        ASSERT_TRUE(
            QFile::copy(platform::KnownFolders::dataFolder() + "/" + name, data + "/" + QString(name)));
    // This copy and the ones above read from the machine root still in force, so they must come
    // before the switch on the next line.
    QFile::copy(platform::KnownFolders::machineRoot() + "/registry.json", root.filePath("registry.json"));
    // Declared after the temporary folder and therefore destroyed first: the environment variable
    // is restored before the folder it names is deleted.
    ScopedMachineRootAt machine(root.path());
    auto form = ui::createForm<TfrmZRBProgramInfo>();
    form->Init();
    // ASSERT rather than EXPECT, because the checks below read row 1 and mean nothing if the
    // missing library had shortened the list.
    ASSERT_EQ(form->gtvVersion->recordCount(), 6);
    EXPECT_EQ(form->gtvVersion->value(1, TfrmZRBProgramInfo::gcFileName).toString(), "Tervane.so");
    EXPECT_EQ(form->gtvVersion->value(1, TfrmZRBProgramInfo::gcVersion).toString(), "");
    EXPECT_EQ(form->gtvVersion->value(1, TfrmZRBProgramInfo::gcFileAge).toString(), "");
}

TEST(ProgramInfoWithoutCatalog, CatalogRowsFallBackToTheFileVersion) {
    // The form reads the global catalog module, so an instance left by an earlier test would hide
    // the fallback.
    dmZRB.reset();
    auto form = ui::createForm<TfrmZRBProgramInfo>();
    form->Init();
    ASSERT_EQ(form->gtvVersion->recordCount(), 6);
    // Rows 2 to 5 are the four catalog lists. Without a loaded catalog there is no assignment
    // number, and the version read from the file itself is empty.
    for (int row = 2; row < 6; ++row)
        EXPECT_EQ(form->gtvVersion->value(row, TfrmZRBProgramInfo::gcVersion).toString(), "") << row;
}

namespace {
// A form whose texts come from a table (the rest: "T" + id).
template <class Form> class TableTexts : public Form {
public:
    // Filled between construction and Create(), so that the texts are in place when the form is
    // built. This is why the tests using it call Create() and Init() themselves.
    std::map<int, QString> texts;

protected:
    // An id without an entry comes back as its own number, for example "T20000669", so an
    // assertion shows which id a control asked for.
    QString ResText(int id) const override {
        const auto found = texts.find(id);
        return found != texts.end() ? found->second : QStringLiteral("T%1").arg(id);
    }
};
using TableImprint = TableTexts<TfrmImprint>;
} // namespace

TEST(Imprint, AmpersandsShowOnceAndLinksOpenThroughTheShell) {
    ScopedRecordingShell shell;
    TableImprint form;
    form.texts = {{300014, "Brakvik A & B GmbH\nExample Street 1"},
                  {300021, "www.brakvik.example.com"},
                  {20000670, "R & D Office"}};
    form.Create();
    form.Init();
    EXPECT_EQ(form.lblCompanyText->text(), "Brakvik A & B GmbH\nExample Street 1\n");
    // The label shows one ampersand while the caption doubles it, because a single & in a Qt
    // caption marks a shortcut key and would disappear.
    EXPECT_EQ(form.CompanyCaption(), "Brakvik A && B GmbH\nExample Street 1\n");
    EXPECT_EQ(form.lblKVBText->text(), "R & D Office");
    // This id is not in the table above, so the fallback text appears, followed by the colon the
    // form adds.
    EXPECT_EQ(form.lblKVBHeader->text(), "T20000669:");
    EXPECT_EQ(form.lblKVBURL->text(), "www.example.com");
    EXPECT_TRUE(form.lblVersion->text().startsWith("T300012: "));

    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.lblCompanyURL, Qt::LeftButton);
    QTest::mouseClick(form.lblKVBURL, Qt::LeftButton);
    QTest::mouseClick(form.lblCompanyText, Qt::LeftButton);
    EXPECT_EQ(shell.opened(), (QStringList{"http://www.brakvik.example.com", "http://www.example.com"}));
    // The left half follows the form width: 1000 / 2 = 500.
    EXPECT_EQ(form.lgMainLeft->width(), 500);
    EXPECT_TRUE(grabNotBlank(form, QStringLiteral("imprint"), kShots));
}

TEST(Imprint, TheDevelopersAddressIsAMachineSetting) {
    {
        // The inner block ends the empty stores before the next ones are installed; otherwise this
        // destructor could remove the wrong pair.
        ScopedMemorySettings settings;
        EXPECT_EQ(TfrmImprint::DeveloperURL(), "www.example.com");
    }
    // In the raw string the doubled backslash is JSON escaping, so the key read is
    // Software\Brakvik with a single one.
    ScopedMemorySettings settings(
        R"({"Software\\Brakvik": {"DeveloperURL": {"string": "dev.example.org"}}})");
    EXPECT_EQ(TfrmImprint::DeveloperURL(), "dev.example.org");
}

TEST(License, TheLanguageChoosesTheFolder) {
    struct Case {
        TLanguageSelect language;
        const char* folder;
    };
    // The three German variants share one folder. The other languages tried, including Swiss
    // French, get the English text.
    for (const Case& c : {Case{lsDE_DE, "deu/"}, Case{lsDE_CH, "deu/"}, Case{lsDE_AT, "deu/"},
                          Case{lsEN_GB, "eng/"}, Case{lsFR_CH, "eng/"}, Case{lsEN_US, "eng/"}})
        EXPECT_EQ(TfrmCommonLicense::LicenseFile(c.language), GetLicenseDir() + c.folder + "license.rtf")
            << enumName(c.language);
}

TEST(License, ShowsTheInstalledTextOfTheLanguage) {
    auto form = ui::createForm<TfrmCommonLicense>();
    // Init loads the text, so the language has to be set first.
    form->SetLanguage(lsDE_AT);
    form->Init();
    EXPECT_TRUE(form->dxrchdtcntrl1->isReadOnly());
    EXPECT_TRUE(form->dxrchdtcntrl1->toPlainText().startsWith("Lizenzbedingungen"));
    // The umlaut shows that characters outside ASCII survive the conversion from RTF.
    EXPECT_TRUE(form->dxrchdtcntrl1->toPlainText().contains(QString::fromUtf8("unterstützt")));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(grabNotBlank(*form, QStringLiteral("license"), kShots));

    // A second Init on the same form must replace the German text and not append to it, hence the
    // check of how the page starts.
    form->SetLanguage(lsEN_GB);
    form->Init();
    EXPECT_TRUE(form->dxrchdtcntrl1->toPlainText().startsWith("Licence terms"));
}

TEST(License, AMissingFileLeavesThePageEmpty) {
    QTemporaryDir root;
    // The root is an empty folder, so no licence file exists for any language.
    ScopedMachineRootAt machine(root.path());
    auto form = ui::createForm<TfrmCommonLicense>();
    form->SetLanguage(lsEN_GB);
    form->Init();
    EXPECT_TRUE(form->dxrchdtcntrl1->toPlainText().isEmpty());
}

TEST(License, RunAndParagraphFormatsReachTheView) {
    // RTF gives font sizes in half points, so \fs20 must arrive as 10 pt and \fs28 as 14 pt. \qc
    // centres the second paragraph and leaves the first one left-aligned.
    const auto text = report::RichText::fromRtf(
        R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20 plain {\b bold} {\i\fs28 big}\par\qc x{\super 2} {\sub low}\par})");
    QTextEdit view;
    ShowRichText(view, text);
    QTextDocument& document = *view.document();
    // One text block per paragraph is required, because the alignment checks below address
    // paragraphs by block number.
    ASSERT_EQ(document.blockCount(), text.paragraphs.size());
    ASSERT_GE(document.blockCount(), 2);
    // find returns a cursor placed at the end of the match, and charFormat describes the character
    // before it, the last one of the word. The search words must be unique in the sample text.
    auto formatAt = [&](const QString& word) {
        QTextCursor cursor = document.find(word);
        EXPECT_FALSE(cursor.isNull()) << word.toStdString();
        return cursor.charFormat();
    };
    EXPECT_EQ(formatAt("plain").fontWeight(), QFont::Normal);
    EXPECT_DOUBLE_EQ(formatAt("plain").fontPointSize(), 10.0);
    EXPECT_EQ(formatAt("bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt("big").fontItalic());
    EXPECT_DOUBLE_EQ(formatAt("big").fontPointSize(), 14.0);
    EXPECT_EQ(formatAt("2").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatAt("low").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatAt("x").verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(document.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(document.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(formatAt("plain").fontFamilies().toStringList(), QStringList{"Arial"});
}

namespace {
using TablePrivacy = TableTexts<TfrmDatenschutz>;

class Privacy : public ::testing::Test {
protected:
    // Texts are set before Create(), and the program name and registry key before Init(), so that
    // the form has them when it fills its controls.
    std::unique_ptr<TablePrivacy> create(std::map<int, QString> texts = {}) {
        auto form = std::make_unique<TablePrivacy>();
        form->texts = std::move(texts);
        form->Create();
        form->FProgramName = "ZELTOR ZRB";
        form->FRegistryKey = "Software\\Brakvik";
        form->Init();
        return form;
    }
    // True when a boolean is stored and that boolean is true.
    static bool stored() {
        bool value = false;
        return TRegistryHelper::GetBoolean(HKEY_CURRENT_USER, "Software\\Brakvik", "Privacy", value) && value;
    }
    // True when a boolean is stored, whatever its value. This tells "nothing was written" apart
    // from "false was written", which stored() cannot do.
    static bool anyValue() {
        bool value = false;
        return TRegistryHelper::GetBoolean(HKEY_CURRENT_USER, "Software\\Brakvik", "Privacy", value);
    }
    // gtest builds a new fixture for each test, so every privacy test starts with no consent
    // stored.
    ScopedMemorySettings FSettings;
};
} // namespace

TEST_F(Privacy, TextsAnsweredWithAHashLeaveTheirLinesOut) {
    struct Case {
        std::map<int, QString> texts;
        QString memo;
    };
    // A text that is exactly "#" drops its line without leaving a blank one. The last case shows
    // that a text merely beginning with # is kept.
    const std::vector<Case> cases{
        {{}, "T20014677\nT20014683\nT20014684\nT20014685\nT20014686"},
        {{{20014683, "#"}, {20014685, "#"}}, "T20014677\nT20014684\nT20014686"},
        {{{20014683, "#"}, {20014684, "#"}, {20014685, "#"}, {20014686, "#"}}, "T20014677"},
        {{{20014684, "# not alone"}}, "T20014677\nT20014683\n# not alone\nT20014685\nT20014686"},
    };
    for (const Case& c : cases) {
        auto form = create(c.texts);
        EXPECT_EQ(form->mmoDatenschutz->text(), c.memo);
    }
    auto form = create();
    EXPECT_EQ(form->windowTitle(), "T20014674");
    EXPECT_EQ(form->btnAgree->text(), "T20014675");
    EXPECT_EQ(form->actAgree->tag(), 1);
    EXPECT_EQ(form->actDecline->tag(), 2);
}

TEST_F(Privacy, AgreeStoresTheConsentDeclineAndEscapeStoreNothing) {
    {
        auto form = create();
        EXPECT_FALSE(form->HasShown());
        // The runner has to exist before ShowModal, as its callback plays the user's answer.
        // Decline ends with mrAbort and Escape below with mrCancel, so callers can tell them
        // apart.
        ui::ScopedModalRunner runner(
            [](QWidget& shown) { static_cast<TfrmDatenschutz&>(shown).btnDecline->click(); });
        EXPECT_EQ(form->ShowModal(), ui::mrAbort);
        EXPECT_FALSE(anyValue());
    }
    {
        auto form = create();
        ui::ScopedModalRunner runner([](QWidget& shown) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&shown));
            pressEscape(*static_cast<TfrmDatenschutz&>(shown).mmoDatenschutz);
        });
        EXPECT_EQ(form->ShowModal(), ui::mrCancel);
        EXPECT_FALSE(anyValue());
        EXPECT_FALSE(form->HasShown());
    }
    {
        // Agreeing comes last because the three blocks share the fixture's settings: a consent
        // stored earlier would break the anyValue checks above.
        auto form = create();
        ui::ScopedModalRunner runner([](QWidget& shown) {
            EXPECT_TRUE(grabNotBlank(shown, QStringLiteral("privacy"), kShots));
            static_cast<TfrmDatenschutz&>(shown).btnAgree->click();
        });
        EXPECT_EQ(form->ShowModal(), ui::mrOk);
        EXPECT_TRUE(stored());
        EXPECT_TRUE(form->HasShown());
    }
}

TEST_F(Privacy, AValueOfAnotherKindCountsAsNotShown) {
    // The value exists but is a string, so reading it as a boolean fails and the form counts as
    // not yet shown.
    platform::SettingsStore::user().setString("Software\\Brakvik", "Privacy", "yes");
    EXPECT_FALSE(create()->HasShown());
}

TEST_F(Privacy, EmbeddedItShowsOnlyTheMemo) {
    QWidget host;
    host.resize(700, 500);
    // Ownership passes to the host: as its child widget the form is deleted together with it.
    auto* form = create().release();
    form->EmbedInto(&host);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_FALSE(form->isWindow());
    EXPECT_FALSE(form->pnlBottom->isVisible());
    EXPECT_EQ(form->size(), host.size());
    // Escape closes the form as a dialog, but an embedded page must stay visible inside its host.
    pressEscape(*form->mmoDatenschutz);
    EXPECT_TRUE(form->isVisible());
}

namespace {
// A fetcher that records the addresses and answers from a script; `hold` keeps the answer back (busy).
class ScriptedFetcher : public ReleaseHistoryFetcher {
public:
    // The address is recorded before the hold check, so held fetches count too. Without `hold` the
    // answer arrives before fetch returns.
    void fetch(const QUrl& url, Done done) override {
        urls << url.toString();
        if (hold) {
            FPending = std::move(done);
            return;
        }
        done(page);
    }
    bool busy() const override { return bool(FPending); }
    // Needs a held fetch. FPending is cleared before the callback runs, so busy() is already false
    // inside it and a new fetch started there is not overwritten.
    void release() {
        auto done = std::move(FPending);
        FPending = nullptr;
        done(page);
    }

    QStringList urls;
    // An empty optional plays a failed fetch.
    std::optional<QString> page =
        QStringLiteral("<h1>Release 4.1</h1><p><a href=\"https://example.com/notes\">notes</a></p>");
    bool hold = false;

private:
    Done FPending;
};

class ReleaseHistory : public ::testing::Test {
protected:
    void SetUp() override {
        auto fetcher = std::make_unique<ScriptedFetcher>();
        // The installed fetcher is owned elsewhere; this pointer lets a test steer it and is valid
        // until TearDown installs nullptr.
        FFetcher = fetcher.get();
        ReleaseHistoryFetcher::install(std::move(fetcher));
    }
    void TearDown() override { ReleaseHistoryFetcher::install(nullptr); }
    ScopedMemorySettings FSettings{
        R"({"Software\\Brakvik": {"ReleaseHistoryServer": {"string": "https://updates.example.com"}}})"};
    ScriptedFetcher* FFetcher = nullptr;
};
} // namespace

TEST_F(ReleaseHistory, FetchesThePageAndAgainOnRefreshWhenNotBusy) {
    auto form = ui::createForm<TfrmReleaseHistory>();
    form->Init();
    const QString url = GetReleaseHistoryURL() + "zrb.releasehistory.html";
    // The address is the server from the machine settings, then the fixed path, then the page's
    // file name.
    EXPECT_EQ(url, "https://updates.example.com/update/releasehistory/zrb.releasehistory.html");
    EXPECT_EQ(FFetcher->urls, QStringList{url});
    EXPECT_TRUE(form->PageText().contains("Release 4.1"));
    EXPECT_FALSE(form->ShowsErrorPage());
    EXPECT_EQ(form->windowTitle(), "");
    EXPECT_EQ(form->actRefresh->tag(), 1);

    form->btnRefresh->click();
    EXPECT_EQ(FFetcher->urls, (QStringList{url, url}));
    // Two fetches are done by now. The next click starts the third, which stays pending, and the
    // click after it is ignored, so the count is 3.
    FFetcher->hold = true;
    form->btnRefresh->click();
    form->btnRefresh->click(); // busy: no second fetch
    EXPECT_EQ(FFetcher->urls.size(), 3);
    // Ends the busy state, but `hold` is still set: the following click starts the fourth fetch,
    // which stays pending as well.
    FFetcher->release();
    form->btnRefresh->click();
    EXPECT_EQ(FFetcher->urls.size(), 4);
    EXPECT_EQ(form->wbReleaseHistory->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(ReleaseHistory, AFailingFetchShowsTheErrorPage) {
    FFetcher->page.reset();
    auto form = ui::createForm<TfrmReleaseHistory>();
    form->Init();
    EXPECT_TRUE(form->ShowsErrorPage());
    // The error page names the file that could not be loaded.
    EXPECT_TRUE(form->PageText().contains("zrb.releasehistory.html"));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(grabNotBlank(*form, QStringLiteral("release-history-error"), kShots));
}

TEST_F(ReleaseHistory, OnlyWebLinksReachTheShell) {
    ScopedRecordingShell shell;
    struct Case {
        const char* url;
        bool opens;
    };
    for (const Case& c :
         {Case{"https://example.com/notes", true}, Case{"http://example.com/a?b=c", true},
          Case{"HTTPS://example.com/", true}, Case{"file:///etc/passwd", false},
          Case{"javascript:alert(1)", false}, Case{"smb://host/share", false}, Case{"notes.html", false}})
        EXPECT_EQ(TfrmCommonReleaseHistory::OpenLink(QUrl(c.url)), c.opens) << c.url;
    EXPECT_EQ(shell.opened(),
              (QStringList{"https://example.com/notes", "http://example.com/a?b=c", "https://example.com/"}));
}

TEST_F(ReleaseHistory, OkAndEscapeClose) {
    auto form = ui::createForm<TfrmReleaseHistory>();
    form->Init();
    {
        ui::ScopedModalRunner runner(
            [](QWidget& shown) { static_cast<TfrmReleaseHistory&>(shown).btnOK->click(); });
        EXPECT_EQ(form->ShowModal(), ui::mrOk);
    }
    {
        ui::ScopedModalRunner runner([](QWidget& shown) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&shown));
            // Sent to the page view, since Escape has to work while the view holds the focus.
            pressEscape(*static_cast<TfrmReleaseHistory&>(shown).wbReleaseHistory);
        });
        EXPECT_EQ(form->ShowModal(), ui::mrCancel);
    }
}

TEST(ShellForms, TheMainWindowsFunctionsShowAndEmbedTheForms) {
    ScopedMemorySettings settings;
    QStringList shown;
    // One callback serves both dialogs, so the cast picks out the privacy form. Its Agree click
    // comes before close(), which must not turn the mrOk result into a cancel.
    ui::ScopedModalRunner runner([&](QWidget& form) {
        shown << form.objectName();
        if (auto* privacy = dynamic_cast<TfrmDatenschutz*>(&form)) privacy->btnAgree->click();
        form.close();
    });
    ShowProgramInfo(nullptr);
    EXPECT_FALSE(PrivacyConsentGiven());
    EXPECT_EQ(AskPrivacyConsent(nullptr), ui::mrOk);
    EXPECT_TRUE(PrivacyConsentGiven());
    EXPECT_EQ(shown, (QStringList{"frmZRBProgramInfo", "frmDatenschutz"}));

    QWidget host;
    host.resize(900, 600);
    QWidget* imprint = CreateImprintPage(&host);
    QWidget* license = CreateLicensePage(&host);
    QWidget* privacy = CreatePrivacyPage(&host);
    for (QWidget* page : {imprint, license, privacy}) {
        EXPECT_EQ(page->parentWidget(), &host);
        EXPECT_FALSE(page->isWindow());
    }
    // The host is not shown, so isVisible would be false for any child. isVisibleTo asks whether
    // the panel would appear if the page did, and so detects that it was hidden on purpose.
    EXPECT_FALSE(static_cast<TfrmDatenschutz*>(privacy)->pnlBottom->isVisibleTo(privacy));
    EXPECT_EQ(static_cast<TfrmDatenschutz*>(privacy)->FRegistryKey, "Software\\Brakvik");
}

// Texts of the tests' language library ("T" + id); the forms are created before the machine root changes
// back.
TEST(LanguageTexts, CaptionsOfTheFormsComeFromTheLanguageLibrary) {
    ScopedMemorySettings settings;
    std::unique_ptr<TfrmZRBProgramInfo> info;
    std::unique_ptr<TfrmRecentFiles> panel;
    std::unique_ptr<TfrmReleaseHistory> history;
    auto fetcher = std::make_unique<ScriptedFetcher>();
    ReleaseHistoryFetcher::install(std::move(fetcher));
    {
        ScopedMachineRootAt machine(FASTRION_LETTER_MACHINE);
        // The texts are loaded from the machine root in force, so this call must come after the
        // switch above.
        InitGetResources(1031);
        info = ui::createForm<TfrmZRBProgramInfo>();
        info->Init();
        panel = ui::createForm<TfrmRecentFiles>();
        panel->Init();
        history = ui::createForm<TfrmReleaseHistory>();
        history->Init();
        // Drops the test texts, so that tests running later do not pick them up through the
        // global.
        GlobalResources.reset();
    }
    ReleaseHistoryFetcher::install(nullptr);
    // Reads the header through the model's display role, the text a user sees above the column.
    const auto caption = [&](int column) {
        return info->gtvVersion->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    };
    EXPECT_EQ(caption(TfrmZRBProgramInfo::gcFileName), "T20000680");
    EXPECT_EQ(caption(TfrmZRBProgramInfo::gcVersion), "T300012");
    EXPECT_EQ(caption(TfrmZRBProgramInfo::gcFileAge), "T300011");
    EXPECT_EQ(panel->lblFilesHeader->text(), "T20000607");
    EXPECT_EQ(panel->lblFolderHeader->text(), "T20000608");
    EXPECT_EQ(history->windowTitle(), "T20000606");
    EXPECT_EQ(history->btnOK->text(), "T1434");
    EXPECT_EQ(history->btnRefresh->text(), "T20000774");
}

TEST_F(ReleaseHistory, APageArrivingAfterTheDialogWentIsDropped) {
    FFetcher->hold = true;
    auto form = ui::createForm<TfrmReleaseHistory>();
    form->Init();
    ASSERT_TRUE(FFetcher->busy());
    // The dialog is destroyed while the fetcher still holds its callback, which is the state this
    // test is about.
    form.reset();
    FFetcher->release(); // must not reach the freed dialog
    EXPECT_FALSE(FFetcher->busy());
}
