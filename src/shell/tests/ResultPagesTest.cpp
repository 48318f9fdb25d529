// The result panel and the print preview page in the main window: the panel's values and colours, its
// click and buttons, a calculation through the stand-in library; the report module per design code
// (doubles registered under the module class names), the report kinds, the picture source and failures.
#include "shell/FastriMain.h"
#include "shell/ZRBPrintPreviewForm.h"
#include "shell/ZRBResultForm.h"

#include "MainWindowTestSupport.h"
#include "ResultOverviewDouble.h"
#include "ShellTestSupport.h"

#include "QStringPrinter.h"
#include "input/tests/support/PageTestSupport.h"

#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "input/InputPageRegistry.h"
#include "model/Laststellung.h"
#include "model/ParameterChannel.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DialogService.h"
#include "platform/Exception.h"
#include "report/engine/ReportLayout.h"
#include "reports/DataModulReportBase.h"
#include "reports/ReportModuleRegistry.h"
#include "reports/preview/DrawingPictureSource.h"
#include "result/OverviewSupport.h"
#include "ui/CommonProgressForm.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BackstageView.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/NavigationBar.h"
#include "ui/kit/PushButton.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPdfDocument>
#include <QTest>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// SetUp registers a double under each of these names and TearDown removes them again, so both
// follow a change here. The eleven design codes in the module test need just ten names, because
// two of the codes share TDataModulReport_EN1992_4.
const QStringList kModuleClasses = {"TDataModulReport_EU",          "TDataModulReport_USi",
                                    "TDataModulReport_USm",         "TDataModulReport_CA",
                                    "TDataModulReport_HK",          "TDataModulReport_AS5216",
                                    "TDataModulReport_EN1992_4",    "TDataModulReport_EN1992_4_D",
                                    "TDataModulReport_EN1992_4_CH", "TDataModulReport_EN1992_4_UK"};

// What the module doubles did: the classes created, the fills run, and where the next one fails.
struct ModuleScript {
    QStringList created;
    QStringList fills;
    // Checked in the registered creator before a double is constructed, so a failed creation adds
    // no entry to created.
    bool raiseOnCreate = false;
    // Checked after the name is logged, so the fill that fails is still listed in fills.
    bool raiseOnFill = false;
};
// Global because the doubles are constructed inside the registered creators and get nothing but a
// class name. SetUp replaces it, so flags and lists from one test don't reach the next.
ModuleScript gModules;

// A report module whose fills log their names; the tender text and the part list print one row.
class ModuleDouble : public TDataModulReportBase {
public:
    explicit ModuleDouble(const QString& aClassName) : ClassName(aClassName) {
        gModules.created << aClassName;
    }
    // The registered names all create this same C++ class, so the name kept here is what tells a
    // test which module the page asked for.
    const QString ClassName;

protected:
    void fill(const char* aName) {
        gModules.fills << QLatin1String(aName);
        if (gModules.raiseOnFill) throw Exception(QStringLiteral("fill failed"));
    }
    void row(const char* aName) {
        // Comes first, so with raiseOnFill set the exception leaves before a record is added.
        fill(aName);
        AddPipeRecord(FStueckliste, ClassName, QLatin1String(aName), QString(), QString(), QString(), 0, 0);
        // Read from the list after the record went in, so the count given to the pipe agrees with
        // what the list holds.
        Pipe(QStringLiteral("ppJITPipeStueckliste")).setRecordCount(int(FStueckliste.size()));
    }
    // This fill and the next go through row and leave something to print; the remaining ones go
    // through fill and are just logged.
    void FillAusschreibungstexte() override { row("FillAusschreibungstexte"); }
    void FillStueckliste() override { row("FillStueckliste"); }
    void FillAnkerlasten() override { fill("FillAnkerlasten"); }
    void FillBracketEingabe() override { fill("FillBracketEingabe"); }
    void FillBracketEingabeKurz() override { fill("FillBracketEingabeKurz"); }
    void FillBracketLasten() override { fill("FillBracketLasten"); }
    void FillLasten() override { fill("FillLasten"); }
    void FillDynamischeBeanspruchungAnker() override { fill("FillDynamischeBeanspruchungAnker"); }
    void FillDynamischeBeanspruchungLasten() override { fill("FillDynamischeBeanspruchungLasten"); }
    void FillEingabedaten() override { fill("FillEingabedaten"); }
    void FillGesamtergebnis() override { fill("FillGesamtergebnis"); }
    void FillNachweise() override { fill("FillNachweise"); }
    void FillDynamischeBeanspruchung() override { fill("FillDynamischeBeanspruchung"); }
    void FillDynamischeBeanspruchungKurz() override { fill("FillDynamischeBeanspruchungKurz"); }
    void FillNachweiseKurz() override { fill("FillNachweiseKurz"); }
    void FillZusammenfassung() override { fill("FillZusammenfassung"); }
};

// Empty pictures are enough here: the test that uses this source compares its address with the one
// the module holds and doesn't look at what is drawn.
class PictureDouble : public TReportPictureSource {
public:
    report::Picture CreateBitmap2DOben(int32_t, int32_t) override { return {}; }
    report::Picture CreateBitmap2DErgebnis(int32_t, int32_t) override { return {}; }
    report::Picture CreateBitmap2DSeite(int32_t, int32_t) override { return {}; }
    report::Picture CreateBitmap3D(int32_t, int32_t) override { return {}; }
    double PixelsPerInch() const override { return 96; }
};

// The real change handling, except that the two panel items are only recorded.
class PagesMainForm : public TFastriMainForm {
public:
    PagesMainForm() : TFastriMainForm(MakeRecordingDrawing) {}
    bool PrivacyConsentGiven() override { return true; }
    void HandleChange(int32_t aItem) override {
        // The button test clicks the channel button and then the bolt button and expects 22 and
        // then 23 in this list. Both stop here and don't reach the base class, so a click starts
        // no further work in the form; other items take the normal path.
        if (aItem == 22 || aItem == 23)
            panelItems.push_back(aItem);
        else
            TFastriMainForm::HandleChange(aItem);
    }
    std::vector<int> panelItems;
};

QColor background(const QLabel& aLabel) {
    // Reads the colour from the palette, so the colour checks need neither a shown window nor a
    // rendered pixel. A colour set by some other means, such as a style sheet, might not be seen
    // here.
    return aLabel.palette().color(QPalette::Window);
}

// Builds a complete main window for one test and takes it down again. What the form looks up, the
// environment, pages, report modules and overview factory, is in place before the form is created,
// and the form goes first in TearDown, while these still exist.
class ResultPages : public ::testing::Test {
protected:
    void SetUp() override {
        gModules = ModuleScript{};
        FEnvironment = std::make_unique<MainWindowEnvironment>();
        RegisterShellPages();
        for (const QString& name : kModuleClasses)
            RegisterReportModuleClass(name, [name]() -> std::unique_ptr<TDataModulReportBase> {
                // Looked at when a module is created, not when the class is registered, so a test
                // can switch the failure on long after SetUp.
                if (gModules.raiseOnCreate) throw Exception(QStringLiteral("no module"));
                return std::make_unique<ModuleDouble>(name);
            });
        result::SetResultOverviewFactory(RecordingResultOverview::Factory(FOverview));
        FForm = std::make_unique<PagesMainForm>();
        FForm->Create(QStringList{});
        FForm->resize(1200, 900);
    }
    void TearDown() override {
        FForm->Destroy();
        FForm.reset();
        // The installed factory refers to FOverview, a member of this fixture, so it must be gone
        // before the fixture is destroyed.
        result::SetResultOverviewFactory(nullptr);
        for (const QString& name : kModuleClasses)
            UnregisterReportModuleClass(name);
        input::UnregisterInputPage(QStringLiteral("TfrmZRBResult"));
        FEnvironment.reset();
    }

    // Fetched anew on each call, so the helpers follow the data module's current position. There
    // has to be one, as the pointer is dereferenced unchecked.
    TZRBPosition& position() const { return *dmZRB->CurrentPosition(); }
    TCatalogListsAdapter& catalog() const { return FEnvironment->catalog(); }
    TfrmZRBResult& panel() const { return *dynamic_cast<TfrmZRBResult*>(FForm->FFormResult.get()); }
    TfrmZRBPrintPreview& preview() const {
        return *dynamic_cast<TfrmZRBPrintPreview*>(FForm->FFormPrintPreview.get());
    }
    RecordingDrawingWindow& drawing() const {
        // The static cast holds because PagesMainForm passes MakeRecordingDrawing to its base;
        // with another drawing factory it would be invalid.
        return *static_cast<RecordingDrawingWindow*>(FForm->GraphicWindow());
    }
    const ModuleDouble* module() const {
        // Null when the page holds no module or one that isn't a double. Ask again after a build
        // instead of keeping the pointer, since UpdateReport creates another module.
        return dynamic_cast<const ModuleDouble*>(preview().DataModulReport());
    }

    // A result for the channel with one load position of the utilisation (a single candidate of its own).
    TParameterResult& giveResult(const QString& aChannelGUID, double aUtilisation, int aLimit = 100) const {
        TResultList& list = position().Result().ResultList();
        // An entry for this channel is reused, so a second call changes its utilisation instead of
        // adding another candidate with the same GUID.
        TParameterResult* found = list.GetResultByChannelGUID(aChannelGUID);
        if (!found) {
            found = list.NewResult();
            found->FRailGUID = aChannelGUID;
        }
        setUtilisation(*found, aUtilisation, aLimit);
        // Refers to an entry of the position's own list, so don't use it after that list is
        // cleared.
        return *found;
    }
    static void setUtilisation(TParameterResult& aResult, double aUtilisation, int aLimit) {
        // Both lists are emptied so that the load position added below is the one that counts,
        // even where a calculation has already filled the result, as in the colour cases.
        aResult.FLaststellungList->Clear();
        aResult.FLaststellungList2->Clear();
        aResult.FLimit = aLimit;
        // The cast and the mode belong together: pmUSA_metric is passed so that the list creates a
        // load position of the US type, whose FDynamic is written next. Change one and the other
        // must follow.
        auto* load = static_cast<TLaststellungUS*>(
            aResult.FLaststellungList->NewLaststellung(pmUSA_metric, bvCEN, false, 100));
        load->FDynamic->FEta = aUtilisation;
    }
    // A channel of the catalog with a bolt it connects to.
    std::pair<TDBRail*, TDBScrew*> connectedPair() const {
        for (int r = 0; r < catalog().Rails()->ItemCount(); ++r)
            for (int s = 0; s < catalog().Screws()->ItemCount(); ++s) {
                TDBRail* rail = catalog().Rails()->GetItem(r);
                TDBScrew* screw = catalog().Screws()->GetItem(s);
                // The first connected pair in catalog order wins, so the choice is stable for a
                // given catalog. If nothing connects, both pointers are null.
                if (catalog().Connections()->GetConnection(rail->ID(), screw->ID())) return {rail, screw};
            }
        return {nullptr, nullptr};
    }
    QString shortName(TDBRail* aRail) const {
        // The expected text comes from the product's own naming function, so the tests check which
        // channel is shown and don't depend on how a name is spelled.
        return TPreCalculation::GetRailNameShort(catalog().RailsLengths(), position(),
                                                 result::userHefInfo(position(), aRail));
    }
    void openPrintTab() const {
        // Moves to another tab first, without notification, so that the next call is a real change
        // even if the print tab was already active. Tests that open the tab twice and expect two
        // builds rely on this.
        FForm->rbvMain->setActiveTabSilently(FForm->tsRecentFiles);
        FForm->rbvMain->setActiveTab(FForm->tsPrintPreview);
    }

    // Members are destroyed in reverse order, so even without TearDown the form would go before
    // the overview script and the environment.
    std::unique_ptr<MainWindowEnvironment> FEnvironment;
    RecordingResultOverview::Script FOverview;
    std::unique_ptr<PagesMainForm> FForm;
};

} // namespace

// ---- the result panel ----

TEST_F(ResultPages, WithoutAResultThePanelShowsDashOnWhiteAndDisablesItsButtons) {
    // Shared by both ends of the test, so losing a result has to lead back to exactly the state
    // the panel starts in.
    const auto expectEmpty = [this](const char* aWhen) {
        for (QLabel* label : {panel().lblChannelValue, panel().lblBoltValue}) {
            EXPECT_EQ(label->text(), "-") << aWhen;
            EXPECT_EQ(background(*label), TfrmZRBResult::kColourNone) << aWhen;
        }
        EXPECT_FALSE(panel().btnShowChannel->isEnabled()) << aWhen;
        EXPECT_FALSE(panel().btnShowBolt->isEnabled()) << aWhen;
    };
    ASSERT_FALSE(position().HasResult());
    expectEmpty("after the start");

    const auto [rail, screw] = connectedPair();
    ASSERT_TRUE(rail && screw);
    position().Channel().FTyp = rail->GUID();
    position().Channel().FScrew = screw->GUID();
    TParameterResult& found = giveResult(rail->GUID(), 50);
    // Both calls are made because labels and buttons are checked. Tests that look just at the
    // labels call UpdateResult alone, and the one that clicks the buttons calls UpdateVisibilities
    // alone.
    FForm->UpdateResult();
    FForm->UpdateVisibilities();
    EXPECT_EQ(panel().lblChannelValue->text(), shortName(rail));
    EXPECT_TRUE(panel().btnShowChannel->isEnabled());
    EXPECT_TRUE(panel().btnShowBolt->isEnabled());

    // A result without load arrangements is no result: the values go, not just the buttons.
    found.FLaststellungList->Clear();
    // The channel's entry is still in the result list at this point, so a check for its mere
    // presence would leave the old name and colour on the panel.
    FForm->UpdateResult();
    FForm->UpdateVisibilities();
    expectEmpty("after the result went");
}

TEST_F(ResultPages, AClickIntoThePanelActivatesTheResultGroupAndZoomsToTheConcreteOnce) {
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->nbMain->expand(FForm->nbgErgebnis, false);
    // Lets events from opening the group run now. Left pending, they could add drawing calls after
    // the log is cleared and be mistaken for the effect of the press.
    QApplication::processEvents();
    // Starts from a different group, so that the press has something to change.
    dmZRB->SetActiveNavBarGroup(Beton);
    drawing().calls.clear();
    QTest::mousePress(panel().lblChannelValue, Qt::LeftButton);
    EXPECT_EQ(dmZRB->ActiveNavBarGroup(), Ergebnis);
    EXPECT_EQ(drawing().calls, (QStringList{"UpdateGraphic", "ZoomBeton"}));
    QTest::mousePress(panel().lblBoltValue, Qt::LeftButton);
    // The result group is already active at this second press, so the count stays at the two calls
    // from the first one.
    EXPECT_EQ(drawing().calls.size(), 2);
}

TEST_F(ResultPages, TheButtonsQueueCalculateChannelAndBoltResults) {
    const auto [rail, screw] = connectedPair();
    position().Channel().FTyp = rail->GUID();
    giveResult(rail->GUID(), 50);
    // Enables the two buttons now that a result exists; a click on a disabled button would send
    // nothing and leave panelItems empty.
    FForm->UpdateVisibilities();
    FForm->show();
    FForm->nbMain->expand(FForm->nbgErgebnis, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    QTest::mouseClick(panel().btnShowChannel, Qt::LeftButton);
    QTest::mouseClick(panel().btnShowBolt, Qt::LeftButton);
    // The clicks queue their change items, so the event loop has to run before the list can be
    // compared.
    QApplication::processEvents();
    EXPECT_EQ(FForm->panelItems, (std::vector<int>{22, 23}));
}

TEST_F(ResultPages, AChannelOrBoltMissingFromTheCatalogShowsDashOnWhiteNeverThePreviousOne) {
    const auto [rail, screw] = connectedPair();
    ASSERT_TRUE(rail && screw);
    TDBRail* other = nullptr;
    // Takes the first channel that isn't the one from the pair, so selecting it later is a real
    // change of channel.
    for (int r = 0; r < catalog().Rails()->ItemCount() && !other; ++r)
        if (catalog().Rails()->GetItem(r) != rail) other = catalog().Rails()->GetItem(r);
    ASSERT_NE(other, nullptr);
    // A case applies its change to a panel that already shows a valid pair; the two flags say
    // which label still has a value afterwards.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool channelShown;
        bool boltShown;
    };
    const Case cases[] = {
        {"bolt not in the catalog", [this] { position().Channel().FScrew = QStringLiteral("{no bolt}"); },
         true, false},
        {"bolt emptied by choosing another channel",
         [this, other = other] {
             // The other channel gets a result before it is selected, so its label still has
             // something to show and the dash is left to the bolt.
             giveResult(other->GUID(), 50);
             FForm->ResultOverviewSelectChannel(other->GUID());
         },
         true, false},
        {"channel not in the catalog",
         [this] {
             position().Channel().FTyp = QStringLiteral("{no channel}");
             // A result is stored under the unknown GUID too. That way the dash comes from the
             // failed catalog lookup and not from a missing result, and the bolt, which is still
             // in the catalog, keeps its name.
             giveResult(QStringLiteral("{no channel}"), 50);
         },
         false, true},
    };
    for (const Case& c : cases) {
        // Drops the results the previous case added, so each case begins with the valid pair and
        // its single result.
        position().Result().ResultList().Clear();
        position().Channel().FTyp = rail->GUID();
        position().Channel().FScrew = screw->GUID();
        giveResult(rail->GUID(), 50);
        FForm->UpdateResult();
        // Makes sure a name and a colour are really there to be left behind; without this, a panel
        // that had been empty throughout would pass the bolt cases.
        ASSERT_EQ(panel().lblBoltValue->text(), screw->GetBezeichnungLong()) << c.name;
        ASSERT_EQ(background(*panel().lblBoltValue), TfrmZRBResult::kColourOK) << c.name;

        c.change();
        FForm->UpdateResult();
        for (const auto& [label, shown] : {std::pair{panel().lblChannelValue, c.channelShown},
                                           std::pair{panel().lblBoltValue, c.boltShown}}) {
            EXPECT_EQ(label->text() != "-", shown) << c.name << " " << qPrintable(label->objectName());
            // Green is expected for a shown label because the results here have utilisation 50
            // against the default limit of 100.
            EXPECT_EQ(background(*label), shown ? TfrmZRBResult::kColourOK : TfrmZRBResult::kColourNone)
                << c.name << " " << qPrintable(label->objectName());
        }
    }
}

TEST_F(ResultPages, ACalculationThroughTheLibraryShowsTheChosenChannelAndBoltOnTheirStatusColours) {
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    // The overview double chooses the bolt the calculation proposes for the chosen channel.
    FOverview.whileShown = [this](RecordingResultOverview&) {
        // If the chosen channel has no result this is null and the bolt stays as it was.
        if (TParameterResult* chosen = position().FindChannelResult())
            position().Channel().FScrew = chosen->FScrewGUID;
    };
    FForm->Calc();
    // Calc returns before the results can be relied on, so the test waits until the window is
    // enabled again and reads them after that.
    ASSERT_TRUE(WaitUntilEnabled(*FForm));
    ASSERT_TRUE(position().HasResult());
    TDBRail* rail = catalog().Rails()->GetRailByGUID(position().Channel().FTyp);
    TDBScrew* screw = catalog().Screws()->GetScrewByGUID(position().Channel().FScrew);
    ASSERT_TRUE(rail && screw);
    EXPECT_EQ(panel().lblChannelValue->text(), shortName(rail));
    EXPECT_NE(panel().lblChannelValue->text(), "-");
    EXPECT_EQ(panel().lblBoltValue->text(), screw->GetBezeichnungLong());
    TParameterResult& chosen = *position().FindChannelResult();
    // The calculated status isn't fixed in this test, so the expected colour is derived from it; a
    // status other than rsOK_ and rs105 maps to the not-OK colour.
    const auto colourOf = [](TResultStatus aStatus) {
        return aStatus == rsOK_   ? TfrmZRBResult::kColourOK
               : aStatus == rs105 ? TfrmZRBResult::kColour105
                                  : TfrmZRBResult::kColourNotOK;
    };
    // GetStatus takes false for the channel and true for the bolt, so after a real calculation the
    // two labels may have different colours.
    EXPECT_EQ(background(*panel().lblChannelValue),
              colourOf(chosen.GetStatus(false, position().ProductMode())));
    EXPECT_EQ(background(*panel().lblBoltValue), colourOf(chosen.GetStatus(true, position().ProductMode())));
    EXPECT_TRUE(grabNotBlank(panel(), QStringLiteral("result-panel"), QStringLiteral("w94")));

    struct Case {
        double utilisation;
        int limit;
        QColor colour;
    };
    // Literal colours pin down the values that colourOf takes from the panel's own constants. With
    // limit 100, 60 is within it and gives green. 103 is above 100 but within a limit of 105 and
    // gives yellow; the same 103 with limit 100 gives red.
    for (const Case c : {Case{60, 100, QColor(170, 255, 170)}, Case{103, 105, QColor(255, 255, 170)},
                         Case{103, 100, QColor(255, 170, 170)}}) {
        // Overwrites the calculated load positions with a single one, so both labels take their
        // colour from the same utilisation and have to match.
        setUtilisation(chosen, c.utilisation, c.limit);
        FForm->UpdateResult();
        EXPECT_EQ(background(*panel().lblChannelValue), c.colour) << c.utilisation << " " << c.limit;
        EXPECT_EQ(background(*panel().lblBoltValue), c.colour) << c.utilisation << " " << c.limit;
        EXPECT_EQ(panel().lblChannelValue->text(), shortName(rail));
    }
}

// ---- the print preview page ----

TEST_F(ResultPages, TheReportModuleFollowsTheDesignCode) {
    // pmEN1992_4 and pmEN1992_4_2018 lead to the same class, while the D, CH and UK variants have
    // modules of their own.
    const std::pair<TProductMode, const char*> table[] = {
        {pmEurope, "TDataModulReport_EU"},
        {pmUSA_imperial, "TDataModulReport_USi"},
        {pmUSA_metric, "TDataModulReport_USm"},
        {pmCanada, "TDataModulReport_CA"},
        {pmHongKong, "TDataModulReport_HK"},
        {pmAustralia, "TDataModulReport_AS5216"},
        {pmEN1992_4, "TDataModulReport_EN1992_4"},
        {pmEN1992_4_2018, "TDataModulReport_EN1992_4"},
        {pmEN1992_4_2018_D, "TDataModulReport_EN1992_4_D"},
        {pmEN1992_4_2018_CH, "TDataModulReport_EN1992_4_CH"},
        {pmEN1992_4_2018_UK, "TDataModulReport_EN1992_4_UK"},
    };
    for (const auto& [mode, name] : table) {
        position().SetProductMode(mode);
        // Emptied for each design code, so the comparison below also fails if one update builds
        // two modules.
        gModules.created.clear();
        preview().UpdateReport();
        EXPECT_EQ(gModules.created, QStringList{name}) << name;
        ASSERT_NE(module(), nullptr) << name;
        // The log shows what was created; this shows that the page also kept that module and not
        // the one from the previous round.
        EXPECT_EQ(module()->ClassName, name);
        EXPECT_GT(preview().Document()->pageCount(), 0) << name;
    }
}

TEST_F(ResultPages, ThePrintTabBuildsTheModuleOfTheCurrentDesignCodeEachTime) {
    // Set on the project alone: opening the tab has to carry the path over to the page, which is
    // checked below.
    FForm->FProject->FFileName = QStringLiteral("/projects/Hall 3.zrb");
    position().SetProductMode(pmEurope);
    openPrintTab();
    EXPECT_EQ(gModules.created, QStringList{"TDataModulReport_EU"});
    EXPECT_EQ(preview().ProjectFilePath(), "/projects/Hall 3.zrb");
    position().SetProductMode(pmAustralia);
    openPrintTab();
    // The list isn't cleared between the two openings, so it shows one build per opening, in
    // order, with the second using the changed design code.
    EXPECT_EQ(gModules.created, (QStringList{"TDataModulReport_EU", "TDataModulReport_AS5216"}));
    EXPECT_EQ(module()->ClassName, "TDataModulReport_AS5216");
    // While building, the main window is disabled under the progress window; afterwards both are back.
    EXPECT_TRUE(FForm->isEnabled());
    EXPECT_FALSE(preview().FormProgress()->isVisible());
}

TEST_F(ResultPages, TheTenderTextBuildsWithoutAResultWhileTheStaticPrintOutsStayDisabled) {
    ASSERT_FALSE(position().HasResult());
    FForm->FProject->FReportType = rtAuschreibungstexte;
    FForm->PreparePrintPreview();
    EXPECT_TRUE(preview().rbAusschreibungstext->isChecked());
    // (The main window disables the whole print tab without a result; the page's own rule is what counts.)
    EXPECT_FALSE(preview().liKurzausdruck->isEnabledTo(&preview()));
    EXPECT_FALSE(preview().liLangausdruck->isEnabledTo(&preview()));
    // isEnabledTo leaves out the state of the page and its ancestors. Plain isEnabled would be
    // false here too while the surrounding tab is disabled.
    EXPECT_TRUE(preview().liAusschreibungstext->isEnabledTo(&preview()));
    EXPECT_TRUE(preview().liStueckliste->isEnabledTo(&preview()));
    // Asks for the hidden flag because the form isn't shown in this test, where isVisible would be
    // false whatever the page decided.
    EXPECT_FALSE(preview().liAllowNotDecisiveProof->isHidden());
    ASSERT_NE(module(), nullptr);
    EXPECT_EQ(module()->ReportType(), rtAuschreibungstexte);
    EXPECT_TRUE(gModules.fills.contains("FillAusschreibungstexte"));
    EXPECT_GT(preview().Document()->pageCount(), 0);

    // A result for the current channel is all that changes here, so the two print-outs becoming
    // enabled is due to it.
    giveResult(position().Channel().FTyp, 50);
    FForm->PreparePrintPreview();
    EXPECT_TRUE(preview().liKurzausdruck->isEnabledTo(&preview()));
    EXPECT_TRUE(preview().liLangausdruck->isEnabledTo(&preview()));
}

TEST_F(ResultPages, TheReportKindAndTheNonGoverningChecksFollowTheProject) {
    // InitEditors shows the project's kind without building.
    const std::pair<int, kit::RadioButton * TfrmZRBPrintPreview::*> shown[] = {
        {rtStueckliste, &TfrmZRBPrintPreview::rbStueckliste},
        {rtAuschreibungstexte, &TfrmZRBPrintPreview::rbAusschreibungstext},
        {rtKurz, &TfrmZRBPrintPreview::rbKurzausdruck},
        {rtLang, &TfrmZRBPrintPreview::rbLangausdruck},
        {7, &TfrmZRBPrintPreview::rbLangausdruck},
    };
    // The value 7, listed beside the four named kinds, has to check the long print-out just as
    // rtLang does, so a button is still chosen for it.
    for (const auto& [kind, button] : shown) {
        FForm->FProject->FReportType = TReportType(kind);
        preview().InitEditors();
        EXPECT_TRUE((preview().*button)->isChecked()) << kind;
    }
    EXPECT_TRUE(gModules.created.isEmpty());

    // Clicking a kind stores it and builds that report; so does the check box.
    giveResult(position().Channel().FTyp, 50);
    FForm->UpdateVisibilities();
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->ShowPrintPreview(rtLang);
    QApplication::processEvents();
    ASSERT_TRUE(preview().rbKurzausdruck->isVisible());
    // Opening the preview has already built a report, so the clicks are counted from this number
    // and not from zero.
    const int builds = int(gModules.created.size());
    // Aims 6 pixels from the left edge at half height, towards the button's indicator. The centre
    // of a wide button may lie beyond its text, where a click has no effect.
    QTest::mouseClick(preview().rbKurzausdruck, Qt::LeftButton, {},
                      QPoint(6, preview().rbKurzausdruck->height() / 2));
    EXPECT_EQ(FForm->FProject->FReportType, rtKurz);
    EXPECT_EQ(int(gModules.created.size()), builds + 1);
    EXPECT_EQ(module()->ReportType(), rtKurz);
    EXPECT_FALSE(preview().rbLangausdruck->isChecked());
    QTest::mouseClick(preview().chkAllowNotDecisiveProof, Qt::LeftButton, {},
                      QPoint(6, preview().chkAllowNotDecisiveProof->height() / 2));
    EXPECT_TRUE(FForm->FProject->FNotDecisiveProofChecked);
    // Two in all: one build from the radio button and one from the check box.
    EXPECT_EQ(int(gModules.created.size()), builds + 2);
}

TEST_F(ResultPages, TheModuleDrawsWithThePictureSource) {
    preview().UpdateReport();
    ASSERT_NE(module(), nullptr);
    // With no source set on the page, the module gets the shared one that DrawingPictureSource
    // returns.
    EXPECT_EQ(module()->DrawingPanel(), DrawingPictureSource());
    PictureDouble pictures;
    preview().SetPictureSource(&pictures);
    // The module created earlier has its source already; another build is needed for the new one
    // to be passed on.
    preview().UpdateReport();
    EXPECT_EQ(module()->DrawingPanel(), &pictures);
    // The page holds a plain pointer to a local of this test, so it has to let go before that
    // object is gone; TearDown runs later than that.
    preview().SetPictureSource(nullptr);
}

TEST_F(ResultPages, AFailedBuildLeavesTheWindowUsableAndReachesTheCallerWithoutABoxOfItsOwn) {
    struct Case {
        const char* name;
        bool onCreate;
    };
    FForm->FProject->FReportType = rtStueckliste; // its fills run with or without a result
    for (const Case c : {Case{"module raises", true}, Case{"rendering raises", false}}) {
        gModules.raiseOnCreate = false;
        gModules.raiseOnFill = false;
        // A successful build comes first in both rounds. The page count of 0 after the failure
        // then proves that the old document was dropped and wasn't just missing from the start.
        preview().UpdateReport();
        ASSERT_GT(preview().Document()->pageCount(), 0) << c.name;
        gModules.raiseOnCreate = c.onCreate;
        // Exactly one of the two flags is on, so a round fails either while the module is created
        // or later, when its fills run.
        gModules.raiseOnFill = !c.onCreate;
        // The exception has to pass through the tab change to the caller, and the window must
        // still be enabled and the progress window hidden on that path.
        EXPECT_THROW(openPrintTab(), Exception) << c.name;
        EXPECT_TRUE(FForm->isEnabled()) << c.name;
        EXPECT_FALSE(preview().FormProgress()->isVisible()) << c.name;
        EXPECT_EQ(preview().Document()->pageCount(), 0) << c.name;
        // The one box is the application object's, where the failure ends.
        EXPECT_TRUE(FEnvironment->dialogs().asked().empty()) << c.name;
    }
    // The last round leaves this flag on; it is switched off so that a fill during teardown can't
    // raise.
    gModules.raiseOnFill = false;
}

TEST_F(ResultPages, AnUnregisteredModuleLeavesTheViewerEmptyWithoutAMessage) {
    // Shows that the position's initial design code can build a report while its class is
    // registered, so the empty viewer below is due to the removal.
    preview().UpdateReport();
    ASSERT_GT(preview().Document()->pageCount(), 0);
    // TearDown unregisters this name once more, so the registry has to accept a name that is no
    // longer there.
    UnregisterReportModuleClass(QStringLiteral("TDataModulReport_EN1992_4"));
    EXPECT_NO_THROW(openPrintTab());
    // The module of the earlier build must not be kept when no new one can be created, or the page
    // would offer a report that doesn't belong to the current state.
    EXPECT_EQ(preview().DataModulReport(), nullptr);
    EXPECT_EQ(preview().Document()->pageCount(), 0);
    EXPECT_TRUE(FForm->isEnabled());
    // Saving has nothing to write: neither the earlier bytes nor the freed report.
    preview().actSavePDF->execute();
    preview().actSaveRTF->execute();
    // A question or message raised through the dialog service by either save action would be
    // recorded here.
    EXPECT_TRUE(FEnvironment->dialogs().asked().empty());
}

TEST_F(ResultPages, ThePreviewPageWithAReportIsNotBlank) {
    // The result and the update of the visibilities come before the preview is opened, because
    // without a result the print tab stays disabled and the grab would show it in that state.
    giveResult(position().Channel().FTyp, 50);
    FForm->UpdateVisibilities();
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->ShowPrintPreview(rtStueckliste);
    // Lets the window handle the events from switching to the preview before its state is checked.
    QApplication::processEvents();
    EXPECT_EQ(module()->ReportType(), rtStueckliste);
    EXPECT_TRUE(preview().isVisible());
    QTest::qWait(500); // the viewer renders its pages in the background
    EXPECT_TRUE(grabNotBlank(preview(), QStringLiteral("print-preview"), QStringLiteral("w94")));
}
