/*
 * Drives the application's main window from construction through first show, clicks, keys and
 * messages to closing and destruction, and checks mainly the order in which things happen. Doubles
 * for the window, its drawing and its pages write into one shared string log, which the tests
 * compare with an expected list. The drawing keeps its calls to itself until they are flushed, so
 * the log is in true order only if a flush comes before the next entry from elsewhere. The fixture
 * gives every test fresh settings stores, scripted dialogs and a new data module, which have to be
 * in place before the form is created.
 */
#include "shell/FastriMain.h"
#include "shell/StandInPage.h"

#include "ShellTestSupport.h"

#include "QStringPrinter.h"
#include "input/tests/support/PageTestSupport.h"

#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "input/InputPageRegistry.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DialogService.h"
#include "platform/SettingsStore.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BackstageView.h"
#include "ui/kit/NavigationBar.h"
#include "ui/kit/Ribbon.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// What every test double writes into, in arrival order.
QStringList gMainWindowLog;

// The drawing window double: records into gMainWindowLog and says when it goes.
class DrawingDouble : public QWidget, public input::RecordingGraphicWindow {
public:
    explicit DrawingDouble(QWidget* parent) : QWidget(parent) {}
    ~DrawingDouble() override;
    // Moves the calls recorded so far to the end of the log, e.g. "Init" as "drawing Init". They
    // take their place at the time of the flush, not of the call. Clearing the list keeps a second
    // flush from logging them twice.
    void flush() {
        for (const QString& call : calls)
            gMainWindowLog << QStringLiteral("drawing ") + call;
        calls.clear();
    }
};

// Non-owning pointer to the drawing made last; null before a form has made one and after that
// drawing is freed.
DrawingDouble* gDrawing = nullptr;

// Defined outside the class because gDrawing is declared only after it. The comparison keeps an
// older drawing that dies late from clearing the pointer to a newer one. Calls not flushed by now
// are lost with the object.
DrawingDouble::~DrawingDouble() {
    gMainWindowLog << QStringLiteral("free drawing");
    if (gDrawing == this) gDrawing = nullptr;
}

// The factory handed to the main form's constructor. The same object goes out twice, once as the
// owning widget pointer and once as the plain pointer for drawing calls, so the second is valid
// only as long as the first lives.
TGraphicWindowParts makeDrawingDouble(QWidget* parent) {
    auto* drawing = new DrawingDouble(parent);
    gDrawing = drawing;
    return {std::unique_ptr<QWidget>(drawing), drawing};
}

// A page that records the clicks it gets and when it is freed; named as the real pages are ("frm…" for the
// class "Tfrm…"), so nothing may recognise a page by its object name.
class RecordingPage : public TfrmStandInPage {
public:
    // Dropping the first letter turns "TfrmEingabeBeton" into the object name "frmEingabeBeton",
    // while ClassName() supplies the full name for the log.
    explicit RecordingPage(const QString& name) : TfrmStandInPage(name) { setObjectName(name.mid(1)); }
    ~RecordingPage() override { gMainWindowLog << QStringLiteral("free ") + ClassName(); }
    void ConstructionClicked(int aSortOrder) override {
        gMainWindowLog << QStringLiteral("%1 %2").arg(ClassName()).arg(aSortOrder);
    }
    // Logs the number of entries, so a test can tell from the line alone which of the two
    // overloads the form chose for a page.
    void ConstructionClicked(int aSortOrder, const TLastMassList& aList) override {
        gMainWindowLog << QStringLiteral("%1 %2 with %3 entries").arg(ClassName()).arg(aSortOrder).arg(aList.size());
    }
};

// Keys under which the recording pages are registered. TearDown walks the same list to unregister
// them, so a name added here is covered on both sides.
const QStringList kPageClasses = {"TfrmEingabeProjekt",
                                  "TfrmEingabeSchieneSchraube",
                                  "TfrmEingabeBeton",
                                  "TfrmEingabeBewehrungFlaeche",
                                  "TfrmEingabeBewehrungZug",
                                  "TfrmEingabeBewehrungQuer",
                                  "TfrmEingabeBewehrungZulage",
                                  "TfrmEingabeBewehrungRegular",
                                  "TfrmEingabeLaengszug",
                                  "TfrmEingabeSchieneDirekt",
                                  "TfrmZRBResult"};

// Logs each construction step by name and then, for most of them, runs the real one. Steps such as
// InitShortcuts, MergeStartTab, InitLanguageMenu, SetFirstPlausibleRail and UpdateCaption stop at
// the log, so no test here can expect their effects.
class RecordingMainForm : public TFastriMainForm {
public:
    RecordingMainForm() : TFastriMainForm(makeDrawingDouble) {}

    // Flushes the drawing first, so that calls made since the previous step stand before this
    // step's name. The check for null is needed because the first steps run before the drawing
    // exists.
    void step(const char* name) {
        if (gDrawing) gDrawing->flush();
        gMainWindowLog << QString::fromLatin1(name);
    }
    // The comma operator evaluates its left side first, so here and in the overrides below a
    // step's name is logged before anything the real step triggers.
    void SelectLanguage() override { step("SelectLanguage"), TFastriMainForm::SelectLanguage(); }
    void Init() override { step("Init"), TFastriMainForm::Init(); }
    void InitProject() override { step("InitProject"), TFastriMainForm::InitProject(); }
    void InitOptions() override { step("InitOptions"), TFastriMainForm::InitOptions(); }
    void InitSeismicCategory() override {
        step("InitSeismicCategory"), TFastriMainForm::InitSeismicCategory();
    }
    void LoadDatabases() override { step("LoadDatabases"), TFastriMainForm::LoadDatabases(); }
    void InitShortcuts() override { step("InitShortcuts"); }
    void InitForms() override { step("InitForms"), TFastriMainForm::InitForms(); }
    void MergeStartTab() override { step("MergeStartTab"); }
    void InitLanguageMenu() override { step("InitLanguageMenu"); }
    void QueueStartChanges() override { step("QueueStartChanges"), TFastriMainForm::QueueStartChanges(); }
    void SetFirstPlausibleRail() override { step("SetFirstPlausibleRail"); }
    void ReadCommandLine() override { step("ReadCommandLine"), TFastriMainForm::ReadCommandLine(); }
    void LoadResStrings() override { step("LoadResStrings"), TFastriMainForm::LoadResStrings(); }
    void ActivateStartTab() override { step("ActivateStartTab"), TFastriMainForm::ActivateStartTab(); }
    void UpdateCaption() override { step("UpdateCaption"); }
    void UpdateVisibilities() override { step("UpdateVisibilities"), TFastriMainForm::UpdateVisibilities(); }
    void ForgetLastApp() override { step("ForgetLastApp"); }
    void KeepDefaultPosition() override {
        step("KeepDefaultPosition"), TFastriMainForm::KeepDefaultPosition();
    }
    void RestoreWindowState() override { step("RestoreWindowState"), TFastriMainForm::RestoreWindowState(); }
    void StartRevitExchange() override { step("StartRevitExchange"); }
    // Logs without flushing the drawing, so the place of a "change" line relative to drawing calls
    // says nothing. Its place relative to the named steps is reliable.
    void HandleChange(int32_t item) override { gMainWindowLog << QStringLiteral("change %1").arg(item); }
    // Reports success without opening anything. The two values after the name are the index and
    // the flag as a digit, so "/tmp/some project.zrb 0 0" means index 0 and not before the show.
    bool OpenProjectFile(const QString& name, int index, bool beforeShow) override {
        step("OpenProjectFile");
        gMainWindowLog << QStringLiteral("%1 %2 %3").arg(name).arg(index).arg(beforeShow);
        return true;
    }
    bool PrivacyConsentGiven() override { return consentGiven; }
    // Answers at once with the prepared value instead of opening a dialog, which would wait for a
    // user.
    int AskPrivacyConsent() override {
        step("AskPrivacyConsent");
        return consentAnswer;
    }
    void ShowProgramInfo() override { step("ShowProgramInfo"); }
    bool CheckSaveChanges() override { return allowClose; }

    // The defaults let a test that cares about neither consent nor saving show and close the
    // window without being stopped. Each new form starts with them again.
    bool consentGiven = true;
    int consentAnswer = ui::mrOk;
    bool allowClose = true;
};

class MainForm : public ::testing::Test {
protected:
    // Everything the form reaches through globals is set up here, because create() already reads
    // the settings and works on dmZRB.
    void SetUp() override {
        RegisterPositionTypes();
        gMainWindowLog.clear();
        gDrawing = nullptr;
        // The first store takes what tests and the form write through user(). The second stands
        // for the machine's settings; its language 1030 is what the first test sees as lsDA.
        platform::SettingsStore::install(
            platform::SettingsStore::inMemory(),
            platform::SettingsStore::fromJson(R"({"Software\\Brakvik": {"LanguageID": {"dword": 1030}}})",
                                              true));
        auto dialogs = std::make_unique<platform::ScriptedDialogService>();
        // The plain pointer has to be taken before the move, which leaves the local unique_ptr
        // empty.
        FDialogs = dialogs.get();
        platform::DialogService::install(std::move(dialogs));
        dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                         std::make_shared<TPreCalculationBoltLengthServices>());
    }
    // The form goes first, since Destroy still detaches its project and drawing from dmZRB. A test
    // that has already called Destroy itself gets a second call here, so Destroy has to tolerate
    // being repeated.
    void TearDown() override {
        if (FForm) FForm->Destroy();
        FForm.reset();
        dmZRB.reset();
        GlobalResources.reset();
        for (const QString& name : kPageClasses)
            input::UnregisterInputPage(name);
        platform::DialogService::install(nullptr);
        platform::SettingsStore::install(nullptr, nullptr);
    }

    static void setting(const char* name, uint32_t value) {
        platform::SettingsStore::user().setDWord(QStringLiteral("Software\\Brakvik"),
                                                 QString::fromLatin1(name), value);
    }
    // Returns 99 when the value is missing. No test stores 99, so this result shows that nothing
    // was written.
    static uint32_t settingOf(const char* name) {
        return platform::SettingsStore::user().getDWordOrDefault(QStringLiteral("Software\\Brakvik"),
                                                                 QString::fromLatin1(name), 99);
    }
    // Has to run before create(), which builds the pages. The name is captured by value because
    // the factories are used after the loop variable is gone.
    static void registerRecordingPages() {
        for (const QString& name : kPageClasses)
            input::RegisterInputPage(name, [name] {
                // Changes the pointer type from the recording page to its base class; ownership
                // passes straight from one smart pointer to the other.
                return input::TPagePtr<input::TfrmCustomEingabe>(
                    input::createPage<RecordingPage>(name).release());
            });
    }

    // Create is a separate call after the constructor, so the virtual steps reach the overrides of
    // RecordingMainForm. The new form is built before the assignment frees an old one, which is
    // why tests that loop destroy and reset theirs first. The last flush collects drawing calls
    // made after the final step.
    RecordingMainForm& create(const QStringList& arguments = {}) {
        FForm = std::make_unique<RecordingMainForm>();
        FForm->Create(arguments);
        if (gDrawing) gDrawing->flush();
        return *FForm;
    }
    // Part of the start-up is posted and runs only after the window is shown. Waiting for exposure
    // and then processing events lets that work finish before the drawing is flushed and the test
    // looks at the log.
    RecordingMainForm& showCreated(const QStringList& arguments = {}) {
        create(arguments);
        FForm->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
        QApplication::processEvents();
        gDrawing->flush();
        return *FForm;
    }

    platform::ScriptedDialogService* FDialogs = nullptr;
    std::unique_ptr<RecordingMainForm> FForm;
};

// Drops the "change N" lines, so that expected lists need not name every change item raised along
// the way.
QStringList withoutChanges(const QStringList& log) {
    QStringList out;
    for (const QString& line : log)
        if (!line.startsWith(QLatin1String("change"))) out << line;
    return out;
}

} // namespace

TEST_F(MainForm, StartsWithANewUnchangedProjectOverTheCatalog) {
    TFastriMainForm& form = create();
    ASSERT_TRUE(GlobalResources);
    EXPECT_EQ(GlobalResources->LanguageSelect(), lsDA);
    EXPECT_EQ(form.FProject->FFileName, GetResText(400000));
    // Without this check the comparison above would also pass if the text were missing and both
    // sides were empty.
    EXPECT_FALSE(form.FProject->FFileName.isEmpty());
    EXPECT_EQ(dmZRB->Project(), form.FProject.get());
    EXPECT_FALSE(dmZRB->Changed());
    EXPECT_TRUE(form.FParamString.isEmpty());

    TZRBPosition* position = dmZRB->CurrentPosition();
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(form.FProject->Positions().Count(), 1);
    EXPECT_TRUE(position->FNumber.isEmpty());
    EXPECT_EQ(position->FAnzahl, 1);
    EXPECT_EQ(position->Einstellungen().FLanguageID, GlobalResources->GetLanguageID());
    // The default position is kept near the end of construction, so this also shows that nothing
    // altered the current position afterwards.
    EXPECT_EQ(form.FDefaultPosition->ToJSON(), position->ToJSON());

    // The real catalog: the same channels a data module of its own loads from the machine's catalog.
    auto* rails = static_cast<TCatalogListsAdapter*>(dmZRB->Catalog())->Rails();
    ASSERT_NE(rails, nullptr);
    EXPECT_GT(rails->ItemCount(), 0);
    // A second data module with its own adapter loads the catalog independently of the form, so
    // the expected number need not be written down here.
    TdmZRB other(std::make_unique<TCatalogListsAdapter>(), nullptr);
    other.LoadDatabases();
    EXPECT_EQ(rails->ItemCount(), static_cast<TCatalogListsAdapter*>(other.Catalog())->Rails()->ItemCount());

    // The groups carry their texts; every group without a registered page shows the stand-in.
    EXPECT_EQ(form.nbgBeton->caption(), GetResText(1087));
    auto* standIn = dynamic_cast<TfrmStandInPage*>(form.nbgBeton->page());
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->ClassName(), "TfrmEingabeBeton");
    EXPECT_EQ(form.FFormBracket, nullptr);
    EXPECT_FALSE(form.nbgBracket->isGroupVisible());
    EXPECT_EQ(dmZRB->FormGraphic(), gDrawing);
}

TEST_F(MainForm, SeismicCategoryFollowsTheDesignCode) {
    // The codes without a seismic category end at AB too: the Start tab hides its seismic action for them
    // and leaves the category at AB.
    const std::pair<TProductMode, TSeismicKategorieType> cases[] = {
        {pmUSA_imperial, seikAB}, {pmUSA_metric, seikAB},    {pmCanada, seikAB},
        {pmEurope, seikAB},       {pmEN1992_4_2018, seikAB}, {pmAustralia, seikAB}};
    for (const auto& [mode, category] : cases) {
        // The design code is read while the form is created, so it has to be in the store before
        // that. The store lives on through the loop and each round overwrites the value.
        setting("Bemessung", mode);
        TFastriMainForm& form = create();
        TZRBPosition* position = dmZRB->CurrentPosition();
        EXPECT_EQ(position->Einstellungen().Bemessungsverfahren(), mode);
        EXPECT_EQ(position->Loads().FSeismicKategorieType, category) << int(mode);
        form.Destroy();
        FForm.reset();
    }
}

TEST_F(MainForm, ConstructionAndFirstShowRunTheirStepsInOrder) {
    showCreated();
    const QStringList expected = {
        "SelectLanguage", "Init", "InitProject", "InitOptions", "InitSeismicCategory", "LoadDatabases",
        "InitShortcuts", "InitForms", "drawing Init", "drawing SetOnConstructionClicked", "drawing Close",
        "MergeStartTab", "InitLanguageMenu", "QueueStartChanges", "SetFirstPlausibleRail", "ReadCommandLine",
        "LoadResStrings",
        // the texts reach the drawing window, and the Start tab is merged again
        "drawing LoadResStrings", "MergeStartTab", "ActivateStartTab", "UpdateCaption", "UpdateVisibilities",
        "drawing UpdateVisibilities", "ForgetLastApp", "KeepDefaultPosition",
        // after the show: the window state, the first group, the drawing shown, message 1027 (the wider panel
        // depends on whether the window fits the screen)
        "RestoreWindowState", "drawing Show", "drawing FocusView", "drawing UpdateGraphicAndResetZoom",
        "StartRevitExchange"};
    // Both variable parts are removed before comparing: the change lines and the widening of the
    // panel. What is left has to match in full, so a step added to or moved in the start-up needs
    // its entry here.
    QStringList steps = withoutChanges(gMainWindowLog);
    steps.removeAll(QStringLiteral("drawing WidenPnl3D 1"));
    EXPECT_EQ(steps, expected);
    // Change items 1 and 0 reached the change handler during construction.
    EXPECT_LT(gMainWindowLog.indexOf("change 1"), gMainWindowLog.indexOf("change 0"));
    EXPECT_LT(gMainWindowLog.indexOf("change 0"), gMainWindowLog.indexOf("SetFirstPlausibleRail"));
    EXPECT_TRUE(FForm->nbgProjektverwaltung->isExpanded());
    EXPECT_EQ(FForm->rbMain->activeTab(), FForm->rtStart);
    EXPECT_EQ(FForm->rbvMain->activeTab(), FForm->tsRecentFiles);
}

TEST_F(MainForm, APathArgumentOpensAfterTheConsentInPostingOrder) {
    RecordingMainForm& form = create({"/tmp/some project.zrb"});
    EXPECT_EQ(form.FParamString, "/tmp/some project.zrb");
    // Can be set after create() because consent is asked for only once the window is shown.
    form.consentGiven = false;
    gMainWindowLog.clear();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
    gDrawing->flush();
    // Only the part from StartRevitExchange on is compared; the steps before it have their own
    // test.
    const QStringList tail = withoutChanges(gMainWindowLog).mid(withoutChanges(gMainWindowLog).indexOf("StartRevitExchange"));
    EXPECT_EQ(tail, (QStringList{"StartRevitExchange", "AskPrivacyConsent", "OpenProjectFile",
                                 "/tmp/some project.zrb 0 0"}));
    // The path is used up by opening it, so it cannot be opened a second time.
    EXPECT_TRUE(form.FParamString.isEmpty());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(MainForm, DecliningTheConsentClosesOtherAnswersKeepTheWindow) {
    // Only mrAbort counts as declining. mrCancel, for instance when the question is merely
    // dismissed, keeps the window open just as mrOk does.
    const std::pair<int, bool> cases[] = {{ui::mrAbort, false}, {ui::mrCancel, true}, {ui::mrOk, true}};
    for (const auto& [answer, staysOpen] : cases) {
        RecordingMainForm& form = create();
        form.consentGiven = false;
        form.consentAnswer = answer;
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.isVisible(), staysOpen) << answer;
        form.Destroy();
        FForm.reset();
    }
    // Given before: nothing is asked.
    gMainWindowLog.clear();
    // The new form starts with consentGiven true again, and the log was cleared of the questions
    // asked in the loop.
    showCreated();
    EXPECT_FALSE(gMainWindowLog.contains("AskPrivacyConsent"));
}

TEST_F(MainForm, WindowStateTwoStartsMaximised) {
    setting("WindowState", 2);
    showCreated();
    EXPECT_TRUE(FForm->isMaximized());
}

TEST_F(MainForm, ASizeBeyondTheWorkAreaIsCutAndMaximised) {
    setting("WindowState", 0);
    create();
    const QRect work = FForm->screen()->availableGeometry();
    // Lifts the form's own minimum size so that it cannot interfere with the resize. On a work
    // area of 1920 by 1040 the window becomes 2120 by 1140, too large in both directions. This
    // happens before the show because the window state is restored only then.
    FForm->setMinimumSize(0, 0);
    FForm->resize(work.width() + 200, work.height() + 100);
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    EXPECT_TRUE(FForm->isMaximized());
    EXPECT_LE(FForm->minimumHeight(), work.height());
}

TEST_F(MainForm, PendingDrawingActionsRunInTheirOrder) {
    TFastriMainForm& form = create();
    struct Case {
        std::vector<TGrafikUpdateAction> actions;
        QStringList calls;
    };
    // The first case queues its actions in nearly the reverse of the order they run in: rebuild,
    // then the zooms from Beton to BewehrungQuer, and the update last. The order of the
    // SetGrafikUpdateAction calls therefore has no influence.
    const Case cases[] = {
        {{uaRebuild, uaZoomBewehrungQuer, uaZoomBewehrungZug, uaZoomBracket, uaZoomLasten, uaZoomSchiene,
          uaZoomBeton, uaUpdate},
         {"drawing Show", "drawing UpdateGraphic", "drawing ZoomBeton", "drawing ZoomSchiene",
          "drawing ZoomLasten", "drawing ZoomBracket", "drawing ZoomBewehrungZug",
          "drawing ZoomBewehrungQuer", "drawing UpdateGraphicAndResetZoom"}},
        // The longitudinal zoom is never run: once only it (or uaNone) is left, the set is emptied.
        {{uaZoomLaengszug, uaZoomBeton}, {"drawing ZoomBeton"}},
        {{uaNone}, {}},
    };
    for (const Case& c : cases) {
        // Hidden again for every case, because "drawing Show" is expected only where a rebuild is
        // pending; a zoom alone does not bring the drawing up.
        gDrawing->visible = false;
        gMainWindowLog.clear();
        for (TGrafikUpdateAction action : c.actions)
            form.SetGrafikUpdateAction(action);
        form.ProcessGrafikUpdate();
        gDrawing->flush();
        EXPECT_EQ(gMainWindowLog, c.calls);
        EXPECT_TRUE(form.PendingGrafikUpdate().empty());
    }
}

TEST_F(MainForm, ExpandingAGroupSetsTheActiveGroupAndRunsItsActions) {
    TFastriMainForm& form = create();
    // With the drawing already visible, no "drawing Show" mixes with the calls a group causes.
    gDrawing->visible = true;
    struct Case {
        kit::NavBarGroup* group;
        TNavBarGroupType active;
        QStringList calls;
    };
    // Expanding a group rebuilds the drawing and then zooms to its subject. Laengszug gets the
    // rebuild alone, BewehrungZulage shares the zoom of BewehrungZug, and Projektverwaltung leaves
    // the drawing untouched.
    const Case cases[] = {
        {form.nbgLaengszug, Laengszug, {"drawing UpdateGraphic"}},
        {form.nbgBeton, Beton, {"drawing UpdateGraphic", "drawing ZoomBeton"}},
        {form.nbgEdgeReinforcement, BewehrungQuer, {"drawing UpdateGraphic", "drawing ZoomBewehrungQuer"}},
        {form.nbgSupplementaryReinforcement,
         BewehrungZulage,
         {"drawing UpdateGraphic", "drawing ZoomBewehrungZug"}},
        {form.nbgProjektverwaltung, Projektverwaltung, {}},
    };
    for (const Case& c : cases) {
        gMainWindowLog.clear();
        form.nbMain->expand(c.group, true);
        gDrawing->flush();
        EXPECT_EQ(dmZRB->ActiveNavBarGroup(), c.active) << c.group->objectName().toStdString();
        EXPECT_EQ(gMainWindowLog, c.calls) << c.group->objectName().toStdString();
    }
}

TEST_F(MainForm, ClicksExpandTheirGroupAndReachThePagesInOrder) {
    // mgCount means that the number belongs to no group, as with 500, 520 and 539. The values 1000
    // and 1999 both lead to mgBelastung, while the numbers in the 500s are assigned one by one:
    // 557 is the rail, 558 the longitudinal tension, yet 550 is concrete.
    const std::pair<int, TMainGroup> groups[] = {{500, mgCount},
                                                 {501, mgBeton},
                                                 {550, mgBeton},
                                                 {1000, mgBelastung},
                                                 {1999, mgBelastung},
                                                 {557, mgSchieneSchraube},
                                                 {512, mgBewehrungFlaeche},
                                                 {513, mgBewehrungZug},
                                                 {514, mgBewehrungQuer},
                                                 {544, mgBracket},
                                                 {558, mgLaengszug},
                                                 {520, mgCount},
                                                 {539, mgCount}};
    for (const auto& [sortOrder, group] : groups)
        EXPECT_EQ(GroupOfSortOrder(sortOrder), group) << sortOrder;

    registerRecordingPages();
    create();
    gMainWindowLog.clear();
    // The keys and the empty masses do not matter; only the count of two appears in the log, as
    // "with 2 entries".
    TLastMassList entries;
    entries[1] = TLastMass{};
    entries[2] = TLastMass{};
    // Calls the handler that the form set on the drawing during InitForms, just as a click in the
    // drawing would.
    gDrawing->onConstructionClicked(1000, entries);
    EXPECT_TRUE(FForm->nbgBelastung->isExpanded());
    EXPECT_EQ(dmZRB->ActiveNavBarGroup(), Belastung);
    QStringList pageCalls;
    // Steps and change lines land in the same log, so only lines that begin with a page's class
    // name are kept. The project and result pages are registered too, but a click does not reach
    // them.
    for (const QString& line : gMainWindowLog)
        if (line.startsWith("Tfrm")) pageCalls << line;
    // The bracket page does not exist for a channel without bracket and is skipped.
    EXPECT_EQ(pageCalls,
              (QStringList{"TfrmEingabeSchieneSchraube 1000", "TfrmEingabeBeton 1000",
                           "TfrmEingabeBewehrungFlaeche 1000", "TfrmEingabeBewehrungZug 1000",
                           "TfrmEingabeBewehrungQuer 1000", "TfrmEingabeBewehrungZulage 1000",
                           "TfrmEingabeBewehrungRegular 1000", "TfrmEingabeSchieneDirekt 1000 with 2 entries",
                           "TfrmEingabeLaengszug 1000"}));
}

TEST_F(MainForm, TheWheelOnThePanelEdgesReachesTheDrawing) {
    TFastriMainForm& form = showCreated();
    QWidget* panel = form.pnlGraphic;
    struct Case {
        QPoint local;
        bool reaches;
    };
    // The panel's far edges count as inside: x may equal the width and y the height, and one pixel
    // further is outside. On a panel 300 wide, x = 300 reaches the drawing and x = 301 does not.
    const Case cases[] = {{{panel->width(), panel->height() / 2}, true},
                          {{panel->width() / 2, panel->height()}, true},
                          {{0, 0}, true},
                          {{panel->width() + 1, panel->height() / 2}, false},
                          {{panel->width() / 2, panel->height() + 1}, false},
                          {{-1, 5}, false}};
    for (const Case& c : cases) {
        gDrawing->calls.clear();
        // Starts with the opposite of the expected result, so the handler has to set the flag
        // itself in both directions; leaving it alone would fail the check.
        bool handled = !c.reaches;
        form.FormMouseWheel(&form, Qt::NoModifier, 120, panel->mapToGlobal(c.local), handled);
        EXPECT_EQ(handled, c.reaches) << c.local.x() << "," << c.local.y();
        // Reads the drawing's own list without a flush, so the entry has no "drawing " prefix.
        EXPECT_EQ(gDrawing->calls.contains("DoOnMouseWheel 120"), c.reaches)
            << c.local.x() << "," << c.local.y();
    }
}

TEST_F(MainForm, F1ShowsTheProgramInformationOtherKeysGoOn) {
    RecordingMainForm& form = showCreated();
    gMainWindowLog.clear();
    // 0x70 is the virtual key code of F1 and 0x71 that of F2. The key is passed by reference, and
    // setting it to 0 marks it as used up; other keys have to come back unchanged.
    quint16 key = 0x70;
    form.FormKeyDown(&form, key, Qt::NoModifier);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(gMainWindowLog, QStringList{"ShowProgramInfo"});
    key = 0x71;
    form.FormKeyDown(&form, key, Qt::NoModifier);
    EXPECT_EQ(key, 0x71);
    EXPECT_EQ(gMainWindowLog.size(), 1);
}

TEST_F(MainForm, ClosingWithTheBackstageOpenOnlyHidesIt) {
    RecordingMainForm& form = showCreated();
    form.rbvMain->popup();
    ASSERT_TRUE(form.rbvMain->isShown());
    EXPECT_FALSE(form.close());
    EXPECT_FALSE(form.rbvMain->isShown());
    EXPECT_TRUE(form.isVisible());
    // 99 is the answer for a missing value, so this attempt to close stopped before the window
    // state was written.
    EXPECT_EQ(settingOf("WindowState"), 99u);
}

TEST_F(MainForm, ClosingWritesTheDesignCodeAndTheWindowState) {
    struct Case {
        bool maximised;
        bool allowClose;
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
        RecordingMainForm& form = showCreated();
        dmZRB->CurrentPosition()->Einstellungen().SetBemessungsverfahren(pmCanada);
        if (c.maximised) {
            form.showMaximized();
        } else {
            // The unmaximised cases get a size of their own, well below the usual work area, so
            // that the state written is 0 and not 2.
            form.showNormal();
            form.resize(600, 400);
        }
        QApplication::processEvents();
        form.allowClose = c.allowClose;
        EXPECT_EQ(form.close(), c.allowClose);
        // Written whatever the save question answered.
        EXPECT_EQ(settingOf("Bemessung"), uint32_t(pmCanada));
        EXPECT_EQ(settingOf("WindowState"), c.maximised ? 2u : 0u);
        form.Destroy();
        FForm.reset();
        // Without this the next round would start from the values just written: the state 2 of the
        // second case would open the third maximised, and the check of the design code could pass
        // on an old entry. The language is in the machine's store and is not affected.
        platform::SettingsStore::user().deleteKey(QStringLiteral("Software\\Brakvik"));
    }
}

TEST_F(MainForm, DestructionFreesInItsOrder) {
    registerRecordingPages();
    create();
    gMainWindowLog.clear();
    // Destroy is called rather than the pointer reset, because the freeing order is its work and
    // not that of the members' destructors. The project page goes after the reinforcement pages,
    // and the result page only after the drawing.
    FForm->Destroy();
    EXPECT_EQ(gMainWindowLog, (QStringList{"free TfrmEingabeSchieneSchraube", "free TfrmEingabeBeton",
                                 "free TfrmEingabeBewehrungFlaeche", "free TfrmEingabeBewehrungZug",
                                 "free TfrmEingabeBewehrungQuer", "free TfrmEingabeBewehrungZulage",
                                 "free TfrmEingabeBewehrungRegular", "free TfrmEingabeProjekt",
                                 "free TfrmEingabeSchieneDirekt", "free TfrmEingabeLaengszug", "free drawing",
                                 "free TfrmZRBResult"}));
    // The data module belongs to the fixture and outlives the form, so it must not keep pointers
    // to the freed drawing and project.
    EXPECT_EQ(dmZRB->FormGraphic(), nullptr);
    EXPECT_EQ(dmZRB->Project(), nullptr);
    EXPECT_FALSE(GlobalResources);
}

TEST_F(MainForm, WithStandInPagesIsNotBlank) {
    TFastriMainForm& form = showCreated();
    form.resize(1200, 900);
    // Lets the new size be laid out before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(grabNotBlank(form, QStringLiteral("main-window"), QStringLiteral("i47")));
}

TEST_F(MainForm, ZoomMessagesActOnTheDrawing) {
    TFastriMainForm& form = create();
    struct Case {
        uint32_t msg;
        intptr_t wParam;
        QStringList calls;
    };
    // The second number selects the target. WM_ZOOM_TO also highlights loads and rail, while
    // WM_REBUILD_ZOOM_TO updates the drawing first and does not highlight, as the two cases with 1
    // show. A number without a target, such as 7, or 0 for the rebuild, leaves the drawing alone.
    const Case cases[] = {
        {WM_ZOOM_TO, 1, {"drawing ZoomLasten", "drawing HighlightLasten"}},
        {WM_ZOOM_TO, 2, {"drawing ZoomBewehrungQuer"}},
        {WM_ZOOM_TO, 3, {"drawing ZoomSchiene", "drawing HighlightSchiene"}},
        {WM_ZOOM_TO, 5, {"drawing ZoomBeton"}},
        {WM_ZOOM_TO, 7, {}},
        {WM_REBUILD_ZOOM_TO, 1, {"drawing UpdateGraphic", "drawing ZoomLasten"}},
        {WM_REBUILD_ZOOM_TO, 6, {"drawing UpdateGraphic", "drawing ZoomBewehrungZug"}},
        {WM_REBUILD_ZOOM_TO, 0, {}},
        {WM_GRAFIK_ZOOM_ALL, 0, {"drawing ZoomAll"}},
    };
    for (const Case& c : cases) {
        gMainWindowLog.clear();
        gDrawing->visible = true;
        // The message is only queued here; the form handles it in processEvents, so the flush has
        // to come after that.
        ASSERT_TRUE(platform::postMessage(form.Handle(), c.msg, c.wParam, 0));
        QApplication::processEvents();
        gDrawing->flush();
        EXPECT_EQ(gMainWindowLog, c.calls) << c.msg << " " << c.wParam;
    }
}

TEST_F(MainForm, TheMachinesKeinUpdateHidesTheUpdateCommand) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"Software\\Brakvik": {"LanguageID": {"dword": 1030}, "KeinUpdate": {"dword": 1}}})", false},
        {R"({"Software\\Brakvik": {"LanguageID": {"dword": 1030}, "KeinUpdate": {"dword": 0}}})", true},
        {R"({"Software\\Brakvik": {"LanguageID": {"dword": 1030}}})", true}};
    for (const auto& [machine, visible] : cases) {
        // Replaces the stores from SetUp before the form is created. That drops the machine's
        // language as well, which is why each case repeats LanguageID. A missing KeinUpdate counts
        // the same as 0.
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::fromJson(machine, true));
        TFastriMainForm& form = create();
        EXPECT_EQ(form.UpdateCommandVisible(), visible) << machine;
        EXPECT_EQ(form.actShowUpdate->isVisible(), visible) << machine;
        form.Destroy();
        FForm.reset();
    }
}
