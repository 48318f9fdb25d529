// The main window's calculation request: candidates, the plausibility message, the calculation through the
// stand-in library, its completion and the result overview (a recording double) with its callbacks.
#include "calculation/CalcThread.h"
#include "shell/FastriMain.h"
#include "shell/StandInPage.h"

#include "MainWindowTestSupport.h"
#include "ResultOverviewDouble.h"
#include "ShellTestSupport.h"

#include "QStringPrinter.h"
#include "input/tests/support/PageTestSupport.h"

#include "calculation/CatalogListsAdapter.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "foundation/GetResources.h"
#include "input/EdgeDistancePage.h"
#include "input/InputPageRegistry.h"
#include "model/Laststellung.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DialogService.h"
#include "platform/Exception.h"
#include "ui/CommonProgressForm.h"
#include "ui/kit/NavigationBar.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// The concrete page: records when it reloads its edge distances.
class EdgePage : public TfrmStandInPage, public input::IEdgeDistancePage {
public:
    explicit EdgePage(const QString& aName) : TfrmStandInPage(aName) {}
    // Counts instead of reloading, so a test can tell how often the main window asked for it.
    void InitRandabstaende() override { ++reloads; }
    int reloads = 0;
};

// The main window under test with its surroundings muted: changes are ignored and result updates
// are merely counted, while the visibility update still runs the real code before it is counted.
class CalcMainForm : public TFastriMainForm {
public:
    // The factory passed here makes the graphic window a recording one, which the cast in the
    // fixture's drawing() relies on.
    CalcMainForm() : TFastriMainForm(MakeRecordingDrawing) {}
    // The change handling has a suite of its own; here the calculation request alone acts on the results.
    void HandleChange(int32_t) override {}
    void UpdateResult() override { ++resultUpdates; }
    void UpdateVisibilities() override {
        TFastriMainForm::UpdateVisibilities();
        ++visibilityUpdates;
    }
    // Fixed to true, so the consent has no influence on whether a calculation runs in these tests.
    bool PrivacyConsentGiven() override { return true; }
    int resultUpdates = 0;
    int visibilityUpdates = 0;
};

// Copies a folder recursively and stops at the first failure, leaving what was copied so far.
// QFile::copy refuses to overwrite, so the target should not contain the files yet.
bool copyTree(const QString& aFrom, const QString& aTo) {
    QDir from(aFrom);
    if (!QDir().mkpath(aTo)) return false;
    // Without NoDotAndDotDot the list would contain the folder itself and its parent, and the
    // recursion would not end.
    for (const QFileInfo& entry : from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = aTo + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// A North-American load position whose maximum utilisation is aPercent.
void setUtilisation(TParameterResult& aResult, double aPercent) {
    // The cast depends on the list creating a TLaststellungUS for pmUSA_metric; another product
    // mode here would need another type.
    auto* position = static_cast<TLaststellungUS*>(
        aResult.FLaststellungList->NewLaststellung(pmUSA_metric, bvCEN, false, 100));
    position->FDynamic->FEta = aPercent;
}

// Gives each test its own environment, a scripted overview and a created main window. Tests act on
// the form and read the outcome from the model, the hint box, the dialogs and the logs of the
// doubles.
class CalculationRequest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because the dialogs, the catalog and the current position used below are
        // reached through it.
        FEnvironment = std::make_unique<MainWindowEnvironment>();
        FDialogs = &FEnvironment->dialogs();
        result::SetResultOverviewFactory(RecordingResultOverview::Factory(FOverview));
        // Registered before Create so that the form gets the counting page; concretePage() casts
        // to EdgePage on that basis.
        input::RegisterInputPage(QStringLiteral("TfrmEingabeBeton"), [] {
            return input::TPagePtr<input::TfrmCustomEingabe>(
                input::createPage<EdgePage>(QStringLiteral("TfrmEingabeBeton")).release());
        });
        FForm = std::make_unique<CalcMainForm>();
        FForm->Create(QStringList{});
    }
    // Runs against the order of SetUp: the form goes while the environment still exists, and the
    // global page and overview registrations are withdrawn so that they do not reach the next
    // test.
    void TearDown() override {
        FForm->Destroy();
        FForm.reset();
        input::UnregisterInputPage(QStringLiteral("TfrmEingabeBeton"));
        result::SetResultOverviewFactory(nullptr);
        FEnvironment.reset();
    }

    // Asks the data module each time, because some tests exchange the current position.
    TZRBPosition& position() const { return *dmZRB->CurrentPosition(); }
    TResultList& results() const { return position().Result().ResultList(); }
    TCatalogListsAdapter& catalog() const { return FEnvironment->catalog(); }
    RecordingDrawingWindow& drawing() const {
        return *static_cast<RecordingDrawingWindow*>(FForm->GraphicWindow());
    }
    EdgePage& concretePage() const { return *static_cast<EdgePage*>(FForm->FFormBeton.get()); }

    // An empty channel catalog to fill by hand.
    TDBRailsList& emptyRails() const {
        // The list is fetched after Recreate, so the reference belongs to the new, empty catalog.
        catalog().Recreate(ckRails);
        return *catalog().Rails();
    }
    // Adds a result directly, bypassing the catalog tests of CreateResults, so its GUID need not
    // belong to a channel.
    TParameterResult& addResult(const QString& aGUID) const {
        TParameterResult* added = results().NewResult();
        added->FRailGUID = aGUID;
        return *added;
    }
    QStringList resultGUIDs() const {
        QStringList guids;
        for (int i = 0; i < results().Count(); ++i)
            guids << results()[i]->FRailGUID;
        return guids;
    }
    // Reads the text colour from the palette as a name such as "#ff0000", which is why expected
    // colours are compared through name() as well.
    QString boxColour() const { return FForm->redtHinweise->palette().color(QPalette::Text).name(); }
    bool waitForCompletion() const { return WaitUntilEnabled(*FForm); }

    std::unique_ptr<MainWindowEnvironment> FEnvironment;
    platform::ScriptedDialogService* FDialogs = nullptr;
    RecordingResultOverview::Script FOverview;
    std::unique_ptr<CalcMainForm> FForm;
};

} // namespace

// Each row takes a fresh position and a catalog with a single new channel, changes what the case
// is about and checks whether CreateResults accepts that channel. The first row shows that an
// unchanged channel passes, so a later rejection comes from the change made.
TEST_F(CalculationRequest, CandidatesFollowTheCatalogTestsInOrder) {
    struct Case {
        const char* name;
        TProductMode mode;
        std::function<void(TZRBPosition&)> position;
        std::function<void(TDBRail&)> rail;
        bool candidate;
    };
    // Returns a function that switches dynamic loading on; the flag chooses between the simplified
    // and the detailed verification.
    const auto dynamicLoads = [](bool aSimplified) {
        return [aSimplified](TZRBPosition& p) {
            p.Loads().FDynamischeBelastung = true;
            p.Loads().FIsVereinfachterNachweis = aSimplified;
        };
    };
    // Generic, so the same empty function fits both the position and the channel slot.
    const auto none = [](auto&) {};
    const Case cases[] = {
        {"plain channel", pmEN1992_4_2018, none, none, true},
        {"not shown for the code", pmEN1992_4_2018, none, [](TDBRail& r) { r.SetShowInEU_ENVersion(false); },
         false},
        {"EN 1992-4 shows every channel", pmEN1992_4, none,
         [](TDBRail& r) { r.SetShowInEU_ENVersion(false); }, true},
        {"not shown in Europe", pmEurope, none, [](TDBRail& r) { r.SetShowInEU_CENVersion(false); }, false},
        {"wrong material", pmEN1992_4, none, [](TDBRail& r) { r.SetMaterial(rmA4); }, false},
        {"wrong material, all else fine", pmEurope, dynamicLoads(true),
         [](TDBRail& r) {
             // The channel also gets everything the dynamic check asks for under this code, so the
             // material remains as the one reason for the rejection.
             r.SetMaterial(rmA4);
             r.SetIsDynamic(true);
             r.CEN()->SetDeltaNRksoo(5);
         },
         false},
        {"EN 1992-4 skips the fatigue value", pmEN1992_4, dynamicLoads(true), none, true},
        {"EN 1992-4 still needs the detailed method", pmEN1992_4, dynamicLoads(false), none, false},
        {"EN 1992-4 with the detailed method", pmEN1992_4, dynamicLoads(false),
         [](TDBRail& r) { r.SetIsDynamicGenaueresVerfahren(true); }, true},
        {"Europe: fatigue value 0", pmEurope, dynamicLoads(true), [](TDBRail& r) { r.SetIsDynamic(true); },
         false},
        {"Europe: not dynamic", pmEurope, dynamicLoads(true), [](TDBRail& r) { r.CEN()->SetDeltaNRksoo(5); },
         false},
        {"Europe: dynamic with fatigue value", pmEurope, dynamicLoads(true),
         [](TDBRail& r) {
             // Combines the two settings that are insufficient on their own in the two rows
             // before.
             r.SetIsDynamic(true);
             r.CEN()->SetDeltaNRksoo(5);
         },
         true},
        {"EN 2018 reads the EN data", pmEN1992_4_2018, dynamicLoads(true),
         [](TDBRail& r) {
             // The same channel passes under pmEurope. Its rejection here shows that the fatigue
             // value in the CEN data does not count for the 2018 code.
             r.SetIsDynamic(true);
             r.CEN()->SetDeltaNRksoo(5);
         },
         false},
        {"anchor S without user depth", pmEN1992_4_2018, none, [](TDBRail& r) { r.SetAnkertyp(atS); }, false},
        {"anchor S with user depth", pmEN1992_4_2018,
         [](TZRBPosition& p) { p.Einstellungen().FIsUserhef = true; }, [](TDBRail& r) { r.SetAnkertyp(atS); },
         true},
        {"seismic without approval", pmUSA_metric,
         [](TZRBPosition& p) { p.Loads().FSeismicKategorieType = seikCDEF; }, none, false},
        {"seismic with approval", pmUSA_metric,
         [](TZRBPosition& p) { p.Loads().FSeismicKategorieType = seikCDEF; },
         [](TDBRail& r) { r.US_metrisch()->SetSeismicLoads(true); }, true},
        {"seismic under EN 1992-4 is not tested", pmEN1992_4,
         [](TZRBPosition& p) { p.Loads().FSeismicKategorieType = seikCDEF; }, none, true},
        {"edge-reinforced bracket needs that product line", pmEN1992_4_2018,
         [](TZRBPosition& p) { p.Geometry().FChannelPosition = cpGeneralBracket_QEV; }, none, false},
        {"edge-reinforced bracket with that product line", pmEN1992_4_2018,
         [](TZRBPosition& p) { p.Geometry().FChannelPosition = cpTopOfSlabBracket_QEV; },
         [](TDBRail& r) { r.SetIsQEVSchiene(true); }, true},
    };
    for (const Case& c : cases) {
        TZRBPosition fresh;
        fresh.InitPosition(c.mode);
        c.position(fresh);
        // The position is a local of this iteration, so the module's pointer is valid until the
        // closing brace and must then be replaced.
        dmZRB->SetCurrentPosition(&fresh);
        TDBRail* rail = emptyRails().NewItem();
        c.rail(*rail);
        FForm->CreateResults();
        // The result is compared by GUID, so an accepted channel must appear exactly once and a
        // rejected one leaves the list empty.
        EXPECT_EQ(resultGUIDs(), c.candidate ? QStringList{rail->GUID()} : QStringList{}) << c.name;
    }
    // The last local position is gone by now; the module must point to a living one again before
    // TearDown destroys the form.
    dmZRB->SetCurrentPosition(FForm->FProject->Positions().Items(0));
}

TEST_F(CalculationRequest, CandidatesKeepCatalogOrderAndAFixedChannelIsTheOnlyResult) {
    TDBRailsList& rails = emptyRails();
    TDBRail* first = rails.NewItem();
    // The middle channel fails the material test, so the expected list proves both the filtering
    // and the order.
    rails.NewItem()->SetMaterial(rmA4);
    TDBRail* third = rails.NewItem();
    // A leftover that must disappear, since CreateResults rebuilds the list instead of adding to
    // it.
    addResult(QStringLiteral("{old}"));
    FForm->CreateResults();
    EXPECT_EQ(resultGUIDs(), (QStringList{first->GUID(), third->GUID()}));

    // A fixed channel gives exactly one result, even one the catalog does not have.
    position().Channel().FEinzelSchiene = true;
    // With FEinzelSchiene set the catalog filter is bypassed, and the GUID is taken over even
    // though no channel has it.
    position().Channel().FTyp = QStringLiteral("{not in the catalog}");
    FForm->CreateResults();
    EXPECT_EQ(resultGUIDs(), QStringList{"{not in the catalog}"});
    // Its message is the checker's one local error, in red.
    FForm->CheckPlausibility();
    ASSERT_EQ(results()[0]->PlausibilityList().Count(), 1);
    EXPECT_EQ(FForm->redtHinweise->toPlainText(), results()[0]->PlausibilityList().Items(0)->AsString(true));
    EXPECT_FALSE(FForm->redtHinweise->toPlainText().isEmpty());
    EXPECT_EQ(boxColour(), QColor(255, 0, 0).name());
    // Without a result for the fixed channel the box stays as it is.
    const QString shown = FForm->redtHinweise->toPlainText();
    // With the fixed channel still set but no result to check, CheckPlausibility must leave both
    // text and colour alone.
    results().Clear();
    FForm->CheckPlausibility();
    EXPECT_EQ(FForm->redtHinweise->toPlainText(), shown);
    EXPECT_EQ(boxColour(), QColor(255, 0, 0).name());
}

// A global message is shown in preference; otherwise a code counts as common when it occurs as
// often as there are results. In the first case 511 occurs three times in three results and is
// shown, in the second twice in three and the box stays empty.
TEST_F(CalculationRequest, TheBoxShowsTheHardestGlobalOrTheCommonMessage) {
    struct Message {
        int32_t code;
        TPlausibilityType type;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<Message>> results;
        int32_t shownCode; // 0: empty box
        QColor colour;
    };
    // Hints are expected in green and errors in red, and an empty box goes back to black. Among
    // equally hard global messages the first found wins, so 540 is shown and not 541.
    const Case cases[] = {
        {"three hints sharing a code",
         {{{511, ptLokalHinweis}}, {{511, ptLokalHinweis}}, {{525, ptLokalHinweis}, {511, ptLokalHinweis}}},
         511,
         QColor(0, 128, 0)},
        {"three hints, one without the code",
         {{{511, ptLokalHinweis}}, {{511, ptLokalHinweis}}, {{525, ptLokalHinweis}}},
         0,
         Qt::black},
        {"a global hint wins over the common one",
         {{{511, ptLokalHinweis}}, {{511, ptLokalHinweis}, {530, ptGlobalHinweis}}},
         530,
         QColor(0, 128, 0)},
        {"the first of the hardest global errors",
         {{{540, ptGlobalError}}, {{541, ptGlobalError}}, {{530, ptGlobalHinweis}}},
         540,
         QColor(255, 0, 0)},
        {"a common local error", {{{598, ptLokalError}}, {{598, ptLokalError}}}, 598, QColor(255, 0, 0)},
        {"the same code twice in a later result counts twice and makes up for a result without it",
         {{{511, ptLokalHinweis}}, {}, {{511, ptLokalHinweis}, {511, ptLokalHinweis}}},
         511,
         QColor(0, 128, 0)},
        {"no results", {}, 0, Qt::black},
    };
    for (const Case& c : cases) {
        results().Clear();
        for (const std::vector<Message>& messages : c.results) {
            TParameterResult& added = addResult(QStringLiteral("{x}"));
            for (const Message& m : messages)
                added.PlausibilityList().FItems.push_back([&m] {
                    // Fills code and type directly, so the messages are exactly those of the table
                    // and do not depend on the plausibility checker.
                    auto message = std::make_unique<TPlausibility>();
                    message->FCode = m.code;
                    message->FType = m.type;
                    return message;
                }());
        }
        // The common message is looked for when there is no global one; both may be null, and
        // SetPlausibilityText must then empty the box.
        TPlausibility* shown = FForm->GetHardestPlausibility();
        if (!shown) shown = FForm->GetCommonPlausibility();
        FForm->SetPlausibilityText(shown);
        EXPECT_EQ(shown ? shown->Code() : 0, c.shownCode) << c.name;
        EXPECT_EQ(FForm->redtHinweise->toPlainText(), shown ? shown->AsString(false) : QString()) << c.name;
        EXPECT_EQ(boxColour(), c.colour.name()) << c.name;
    }
}

// CanCalc answers whether anything is left to calculate and as a side effect writes FErrorValue. A
// result with a local error gets 8, but a global error anywhere stops the run with all values at
// 0, as the third case shows.
TEST_F(CalculationRequest, LocalErrorsAreMarkedAndGlobalErrorsStopTheCalculation) {
    struct Case {
        std::vector<TPlausibilityType> hardest; // ptNone: no message
        bool canCalc;
        std::vector<int32_t> errorValues;
        int firstPlausible; // the result SetFirstPlausibleRail chooses
    };
    // SetFirstPlausibleRail picks the first result without a local error: index 1 in the first
    // case. If all have one it falls back to index 0, and with no results it leaves the channel as
    // it was.
    const Case cases[] = {
        {{ptLokalError, ptLokalHinweis, ptLokalError}, true, {8, 0, 8}, 1},
        {{ptLokalError, ptLokalError}, false, {8, 8}, 0},
        {{ptNone, ptGlobalError, ptLokalError}, false, {0, 0, 0}, 0},
        {{ptGlobalHinweis, ptNone}, true, {0, 0}, 0},
        {{}, false, {}, -1},
    };
    for (const Case& c : cases) {
        results().Clear();
        // A marker no result carries, so an untouched channel can be told from a chosen one.
        position().Channel().FTyp = QStringLiteral("{before}");
        for (size_t i = 0; i < c.hardest.size(); ++i) {
            TParameterResult& added = addResult(QStringLiteral("{%1}").arg(i));
            // Codes start at 600 and differ per result, so no two results share a message.
            if (c.hardest[i] != ptNone) added.PlausibilityList().NewPlausibility(600 + int(i), c.hardest[i]);
        }
        EXPECT_EQ(FForm->CanCalc(), c.canCalc) << c.hardest.size();
        // Read after CanCalc, because that call sets the values.
        std::vector<int32_t> values;
        for (int i = 0; i < results().Count(); ++i)
            values.push_back(results()[i]->FErrorValue);
        EXPECT_EQ(values, c.errorValues);
        FForm->SetFirstPlausibleRail();
        EXPECT_EQ(position().Channel().FTyp, c.firstPlausible < 0
                                                 ? QStringLiteral("{before}")
                                                 : QStringLiteral("{%1}").arg(c.firstPlausible));
    }
}

// Of 40, 99, 100 and 104 the third is chosen: 100 is still within the limit and 104 is beyond it.
// Equal values go to the first result, and 0, 104 and 100.5 together offer no choice, so the
// channel stays.
TEST_F(CalculationRequest, TheBestChannelIsTheHighestUtilisationWithinTheLimit) {
    struct Case {
        std::vector<double> utilisations; // negative: the result has a local error (utilisation 50)
        QString chosen;
        // Most cases start from a GUID outside the results; the later ones name a result to test
        // how an already chosen channel is replaced.
        QString before = QStringLiteral("{before}");
    };
    const Case cases[] = {
        {{40, 99, 100, 104}, "{2}"},
        {{100, 100}, "{0}"},
        {{-1, 60, 30}, "{1}"},
        {{0, 104, 100.5}, "{before}"},
        {{}, "{before}"},
        // A chosen channel with an error gives way to the first without, whatever its utilisation.
        {{-1, 0, 0}, "{1}", "{0}"},
        {{-1, 104, -1}, "{1}", "{2}"},
        {{0, -1, 30}, "{2}", "{1}"},
        {{-1, -1}, "{0}", "{0}"},
    };
    // In the case 0, error, 30 the faulty result has 50 and would win on utilisation alone, so
    // choosing the third shows that errors are excluded first. If all results have errors, the
    // chosen channel remains.
    for (const Case& c : cases) {
        results().Clear();
        position().Channel().FTyp = c.before;
        for (size_t i = 0; i < c.utilisations.size(); ++i) {
            TParameterResult& added = addResult(QStringLiteral("{%1}").arg(i));
            setUtilisation(added, c.utilisations[i] < 0 ? 50 : c.utilisations[i]);
            if (c.utilisations[i] < 0) added.PlausibilityList().NewPlausibility(598, ptLokalError);
        }
        FForm->SelectBestChannel();
        EXPECT_EQ(position().Channel().FTyp, c.chosen) << c.utilisations.size();
    }
}

// An empty catalog must end the request before anything visible starts: no thread, no progress
// window, no overview, and the main window stays enabled.
TEST_F(CalculationRequest, WithoutCandidatesTheBoxSaysSoAndNothingStarts) {
    emptyRails();
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->Calc();
    EXPECT_EQ(FForm->redtHinweise->toPlainText(), GetResText(20000834));
    // Guards the comparison above, which would also hold if the text were missing and the box
    // empty.
    EXPECT_FALSE(GetResText(20000834).isEmpty());
    EXPECT_EQ(boxColour(), QColor(255, 0, 0).name());
    EXPECT_EQ(FForm->FCalcThread, nullptr);
    EXPECT_TRUE(FForm->isEnabled());
    EXPECT_FALSE(FForm->FFormProgress->isVisible());
    EXPECT_EQ(FOverview.created, 0);
    // Gives the picture a fixed size; the events are processed so that the new layout is painted
    // before the grab.
    FForm->resize(1200, 900);
    QApplication::processEvents();
    EXPECT_TRUE(grabNotBlank(*FForm, QStringLiteral("main-window-hint"), QStringLiteral("i48")));
}

// Follows one request from start to end: Calc creates the candidates and starts the work, the
// window stays disabled until completion, and then the overview opens, is shown and is freed.
TEST_F(CalculationRequest, ACalculationThroughTheLibraryEndsInTheOverview) {
    ASSERT_EQ(position().ProductMode(), pmEN1992_4_2018);
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->Calc();
    ASSERT_GT(results().Count(), 1);
    // Kept for the expected log, where the overview must receive as many results as were
    // requested.
    const int candidates = results().Count();
    // While it runs: the window is disabled under the progress window.
    EXPECT_FALSE(FForm->isEnabled());
    EXPECT_TRUE(FForm->FFormProgress->isVisible());
    EXPECT_EQ(FForm->FFormProgress->windowTitle(), GetResText(400008));
    EXPECT_EQ(FForm->FFormProgress->LabelCaption(), GetResText(400043));
    EXPECT_EQ(FForm->FFormProgress->ProgressMax(), 100);
    // Has to be captured inside the callback, since the pointer to the overview is null again once
    // the dialog has been closed.
    bool overviewWasCurrent = false;
    // Installed after Calc but before the wait, which is early enough because the overview is
    // opened on completion.
    FOverview.whileShown = [&](RecordingResultOverview& aOverview) {
        overviewWasCurrent = FForm->FFormResultOverview == &aOverview;
    };

    ASSERT_TRUE(waitForCompletion());
    EXPECT_TRUE(FDialogs->asked().empty());
    EXPECT_FALSE(FForm->FFormProgress->isVisible());
    EXPECT_TRUE(FForm->nbgErgebnis->isExpanded());
    // The log fixes the order as well: kind, position and the canCalc flag reach the overview
    // before its tree is filled, and it is freed after being shown.
    EXPECT_EQ(FOverview.log,
              (QStringList{"kind 0", "position", "canCalc 1", "init 100",
                           QStringLiteral("tree %1 %2").arg(candidates).arg(position().Channel().FTyp),
                           "show", "free"}));
    EXPECT_TRUE(overviewWasCurrent);
    EXPECT_EQ(FForm->FFormResultOverview, nullptr);
    // Exactly one update, so completion and overview do not both refresh the result panel.
    EXPECT_EQ(FForm->resultUpdates, 1);
    // The chosen channel is a calculated candidate.
    EXPECT_GE(results().GetResultIDByChannelGUID(position().Channel().FTyp), 0);
}

// Takes a catalog file away from the library so that the error comes out of a real run and not
// from a made-up code.
TEST_F(CalculationRequest, ALibraryErrorShowsOneBoxAndNoOverview) {
    QTemporaryDir root;
    // Works on a copy because a file is deleted from the tree; the shared test data stays complete
    // for other tests.
    ASSERT_TRUE(copyTree(qEnvironmentVariable("FASTRION_MACHINE_ROOT"), root.path()));
    // Declared after the folder, so the redirection ends before the folder is removed.
    ScopedMachineRootAt machine(root.path());
    ASSERT_TRUE(QFile::remove(root.path() + QStringLiteral("/common-files/Brakvik/Data/BRailsLength.db")));
    FForm->Calc();
    // Shows that the calculation really started, so the failure is reported through the
    // completion.
    ASSERT_FALSE(FForm->isEnabled());
    ASSERT_TRUE(waitForCompletion());
    ASSERT_EQ(FDialogs->asked().size(), 1u);
    EXPECT_EQ(FDialogs->asked()[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(FDialogs->asked()[0].text, GetResText(1191) + QStringLiteral(": ") + GetResText(1194));
    EXPECT_EQ(FOverview.created, 0);
    EXPECT_FALSE(FForm->FFormProgress->isVisible());
    // After an error the result panel is not refreshed, in contrast to a successful completion.
    EXPECT_EQ(FForm->resultUpdates, 0);
}

// The codes without a catalog text say what happened after the colon.
TEST_F(CalculationRequest, CodesWithoutACatalogTextSayWhatHappened) {
    // Each reason is the beginning of the text expected after the general message and its colon.
    const struct {
        intptr_t code;
        QString reason;
    } cases[] = {
        {7, QStringLiteral("beregningsbiblioteket ") + CalcLibraryPath()},
        {12, QStringLiteral("beregningsbiblioteket svarede med fejlkode 12")},
        {13, QStringLiteral("svaret fra beregningsbiblioteket kan ikke læses")},
    };
    for (const auto& c : cases) {
        // Calls the completion directly with the code, so no library run is needed to produce it.
        FForm->CalcDone(c.code);
        EXPECT_TRUE(
            FDialogs->asked().back().text.startsWith(GetResText(1191) + QStringLiteral(": ") + c.reason))
            << FDialogs->asked().back().text.toStdString();
    }
    // One box per code, which also confirms that back() looked at a new message in each round.
    EXPECT_EQ(FDialogs->asked().size(), 3u);
    EXPECT_EQ(FOverview.created, 0);
}

// Opens the overview along four routes while the double raises from its show. Each time the
// exception must reach the caller, the overview must be freed and the form's pointer to it
// cleared.
TEST_F(CalculationRequest, EveryOpeningPathFreesARaisingOverviewAndForgetsIt) {
    FForm->CreateResults();
    ASSERT_GT(results().Count(), 0);
    const QString plausible = results()[0]->FRailGUID; // a candidate of the catalog without a message
    struct Path {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> open;
        QStringList log;
    };
    // The expected logs tell the routes apart by kind: 1 for the command, 0 for a completion with
    // a usable result, 2 when messages are all there is to show. The result {A} is shown with
    // canCalc 1 by the command but with 0 after a completion.
    const Path paths[] = {
        {"overview command",
         [this] { addResult(QStringLiteral("{A}")); },
         [this] { FForm->ShowResultOverview(); },
         {"kind 1", "position", "canCalc 1", "init 100", "tree one {A}", "show", "free"}},
        {"completion",
         [&] {
             // A channel from the catalog without messages, so the completion finds something
             // calculable and reports canCalc 1.
             addResult(plausible);
             position().Channel().FTyp = plausible;
             FForm->FErgebnisTyp = etSchiene; // as the request leaves it
         },
         [this] { FForm->CalcDone(0); },
         {"kind 0", "position", "canCalc 1", "init 100", QStringLiteral("tree 1 %1").arg(plausible), "show",
          "free"}},
        // Every candidate rejected by its messages: the overview only shows them.
        {"completion, every candidate rejected",
         [this] {
             addResult(QStringLiteral("{A}"));
             // Set by hand because CalcDone is called here without a preceding Calc.
             FForm->FErgebnisTyp = etSchiene;
         },
         [this] { FForm->CalcDone(0); },
         {"kind 2", "position", "canCalc 0", "init 100", "tree 1 {A}", "show", "free"}},
        {"no calculable candidate",
         [this] {
             // The fixed channel is not in the catalog: its one local error leaves nothing to calculate.
             position().Channel().FEinzelSchiene = true;
             // FEinzelSchiene is not reset by the loop, so this path has to stay last; one placed
             // after it would start with a fixed channel.
             position().Channel().FTyp = QStringLiteral("{missing}");
         },
         [this] { FForm->Calc(); },
         {"kind 2", "position", "canCalc 0", "init 100", "tree one {missing}", "show", "free"}},
    };
    for (const Path& p : paths) {
        // Results, channel and log are reset for each path; the form itself is reused, so a
        // pointer left behind by one path would show up in the next.
        results().Clear();
        position().Channel().FTyp = QStringLiteral("{A}");
        p.prepare();
        FOverview.log.clear();
        FOverview.raiseOnShow = true;
        bool currentWhileShown = false;
        FOverview.whileShown = [&](RecordingResultOverview& aOverview) {
            currentWhileShown = FForm->FFormResultOverview == &aOverview;
        };
        // The counter runs on through all paths, so the difference is what matters.
        const int updatesBefore = FForm->resultUpdates;
        EXPECT_THROW(p.open(), Exception) << p.name;
        EXPECT_TRUE(currentWhileShown) << p.name;
        // Counts living doubles and therefore catches an overview that was forgotten without being
        // freed.
        EXPECT_EQ(FOverview.alive, 0) << p.name;
        EXPECT_EQ(FForm->FFormResultOverview, nullptr) << p.name;
        EXPECT_EQ(FOverview.log, p.log) << p.name;
        EXPECT_TRUE(FForm->isEnabled()) << p.name;
        // The completion still lets the result panel show the new state.
        EXPECT_EQ(FForm->resultUpdates - updatesBefore, QString(p.name).startsWith("completion") ? 1 : 0)
            << p.name;
        // A callback that walks to the open overview afterwards finds none.
        FOverview.log.clear();
        // With the overview gone this call has nothing to refresh; an entry in the log would mean
        // that the form still reached the old object.
        FForm->ResultOverviewCalcReadyAll();
        EXPECT_TRUE(FOverview.log.isEmpty()) << p.name;
    }
}

// Calls the callbacks the overview uses, first without an open overview and at the end from inside
// one, and checks their effect on channel, drawing, edge page and result panel.
TEST_F(CalculationRequest, TheOverviewCallbacksActOnTheMainWindow) {
    // Choosing a channel: the bolt goes when the channel changes, the anchor count follows the standard
    // length.
    const TDBRailsList* rails = catalog().Rails();
    const TDBRailsLengthlist* lengths = catalog().RailsLengths();
    ASSERT_TRUE(rails && lengths && lengths->ItemCount() > 0);
    // Uses a real row of the length catalog, so the channel, its length and the anchor count
    // belong together and the expected number needs no constant.
    const TDBRailsLength* row = lengths->GetItem(0);
    const TDBRail* rail = rails->GetRailByID(row->GetIDRail());
    ASSERT_NE(rail, nullptr);
    TParameterChannel& channel = position().Channel();
    channel.FChannelLength = clStandard;
    channel.FLaenge.SetValueInGlobalUnit(row->GetLaenge(), false);
    // Channel, bolt and anchor count start with values that differ from the expected ones, so each
    // check proves a change.
    channel.FAnkeranzahl = 0;
    channel.FScrew = QStringLiteral("{bolt}");
    channel.FTyp = QStringLiteral("{other}");
    drawing().calls.clear();
    FForm->ResultOverviewSelectChannel(rail->GUID());
    EXPECT_EQ(channel.FTyp, rail->GUID());
    EXPECT_TRUE(channel.FScrew.isEmpty());
    EXPECT_EQ(channel.FAnkeranzahl, row->GetAnzahlAnker());
    EXPECT_EQ(drawing().calls, (QStringList{"SetIsErgebnisGrafik 1", "UpdateGraphic"}));
    // Choosing the same channel again must keep the bolt, which is cleared on a real change of
    // channel.
    channel.FScrew = QStringLiteral("{bolt}");
    FForm->ResultOverviewSelectChannel(rail->GUID());
    EXPECT_EQ(channel.FScrew, "{bolt}");

    // A single calculation done: the result group opens without calculating, the edges reload, the panel
    // shows.
    FForm->CreateResults();
    // The creation of the form has already raised this counter, so the check below compares
    // against the value noted here.
    const int visibilities = FForm->visibilityUpdates;
    FForm->ResultOverviewCalcReady();
    EXPECT_TRUE(FForm->nbgErgebnis->isExpanded());
    EXPECT_TRUE(FForm->isEnabled()); // no calculation started from the expanded group
    EXPECT_EQ(concretePage().reloads, 1);
    EXPECT_EQ(FForm->resultUpdates, 1);
    EXPECT_EQ(FForm->visibilityUpdates, visibilities + 1);

    // All candidates done: only the open overview is refreshed.
    FForm->ResultOverviewCalcReadyAll();
    EXPECT_EQ(concretePage().reloads, 1);
    FOverview.whileShown = [this](RecordingResultOverview& aOverview) {
        // Drops the entries from opening the overview, so the log afterwards holds what the
        // refresh wrote, followed by the release.
        FOverview.log.clear();
        aOverview.OnCalcReadyAll();
    };
    FForm->ShowResultOverview();
    // The whole round adds one reload to the earlier one. The log below repeats kind, position,
    // canCalc and tree but has no init or show, so the open overview was refreshed and not opened
    // again.
    EXPECT_EQ(concretePage().reloads, 2);
    EXPECT_EQ(FOverview.log,
              (QStringList{"kind 1", "position", "canCalc 1",
                           QStringLiteral("tree %1 %2").arg(results().Count()).arg(channel.FTyp), "free"}));
}
