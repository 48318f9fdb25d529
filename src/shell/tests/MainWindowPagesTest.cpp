// The main window's pages: which class each group gets, the walks over the pages in their orders, the answer
// to the change items, the group visibilities and the Revit import over a transfer double.
#include "shell/FastriMain.h"
#include "shell/RevitTransfer.h"
#include "shell/StandInPage.h"

#include "MainWindowTestSupport.h"
#include "ResultOverviewDouble.h"
#include "ShellTestSupport.h"

#include "QStringPrinter.h"
#include "input/tests/support/PageTestSupport.h"

#include "catalog/DBRail.h"
#include "input/InputPageRegistry.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DialogService.h"
#include "ui/CommonProgressForm.h"
#include "ui/CustomForm.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BackstageView.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/NavigationBar.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace shell;

// A namespace of its own: the main window tests beside it have doubles of the same names.
namespace main_window_pages {

// Shared log of the recording pages and the drawing double. Both write here, so a test can compare
// the order of calls across different objects. SetUp and create() empty it, and tests clear it
// again just before the walk they check.
QStringList gPageLog;

const QStringList kPageClasses = {
    "TfrmEingabeProjekt",          "TfrmEingabeSchieneSchraube",  "TfrmEingabeBeton",
    "TfrmEingabeBewehrungFlaeche", "TfrmEingabeBewehrungZug",     "TfrmEingabeBewehrungQuer",
    "TfrmEingabeBewehrungQuerUS",  "TfrmEingabeBewehrungZulage",  "TfrmEingabeBewehrungRegular",
    "TfrmEingabeLaengszug",        "TfrmEingabeSchieneDirekt",    "TfrmZRBResult",
    "TfrmLoadTopOfSlabBracket",    "TfrmLoadFrontFaceBracket",    "TfrmLoadGeneralBracket",
    "TfrmEingabeTopOfSlabBracket", "TfrmEingabeFrontFaceBracket", "TfrmEingabeGeneralBracket",
    "TfrmEingabeTwoRailBracket"};

// Records each hook of the walks as "<hook> <class>".
class RecordingPage : public TfrmStandInPage {
public:
    explicit RecordingPage(const QString& aName) : TfrmStandInPage(aName) {}
    void Init() override { gPageLog << "init " + ClassName(); }
    // The item follows the class name, so item 7 on the concrete page is logged as "notify
    // TfrmEingabeBeton 7".
    void NotifyChange(int aItem) override {
        gPageLog << QStringLiteral("notify %1 %2").arg(ClassName()).arg(aItem);
    }
    void InitValues() override { gPageLog << "values " + ClassName(); }
    void UpdateVisibilities() override { gPageLog << "visibilities " + ClassName(); }
};

// Two logs meet here. The overrides below write to gPageLog, so the drawing's place in a walk can
// be compared with the pages, while calls such as "Init" or "ZoomBeton" are looked up in the
// inherited calls list.
class DrawingDouble : public QWidget, public input::RecordingGraphicWindow {
public:
    explicit DrawingDouble(QWidget* aParent) : QWidget(aParent) {}
    void UpdateVisibilities() override { gPageLog << QStringLiteral("visibilities drawing"); }
    void NotifyChange(int32_t aItem) override { gPageLog << QStringLiteral("notify drawing %1").arg(aItem); }
};

// Both members of the result point to the same object: the unique_ptr owns the widget, the raw
// pointer gives access to its graphic window interface. The widget also has a Qt parent, so the
// unique_ptr must delete it before the parent is destroyed; the QWidget destructor then takes it
// off the parent's child list.
TGraphicWindowParts makeDrawing(QWidget* aParent) {
    auto* drawing = new DrawingDouble(aParent);
    return {std::unique_ptr<QWidget>(drawing), drawing};
}

class PagesMainForm : public TFastriMainForm {
public:
    PagesMainForm() : TFastriMainForm(makeDrawing) {}
    bool PrivacyConsentGiven() override { return true; }
    // Stands in for the calculation: it counts the call and requests a zoom. The requested zoom
    // lets a test tell whether a change item carries out the pending drawing actions or leaves
    // them waiting.
    void Calc() override {
        ++calcs;
        SetGrafikUpdateAction(uaZoomBeton);
    }
    // Counts and still runs the real update, because the import test reads the asterisk in the
    // resulting window title.
    void UpdateCaption() override {
        ++captions;
        TFastriMainForm::UpdateCaption();
    }
    // With keepCatalog set, a change item that reloads the databases leaves the catalog built by
    // the test in place.
    void LoadDatabases() override {
        if (!keepCatalog) TFastriMainForm::LoadDatabases();
    }
    int calcs = 0;
    int captions = 0;
    bool keepCatalog = false;
};

// The transfer double: reads "channels:<n>" (any other text does not read) and appends n positions.
class TransferDouble : public IRevitTransfer {
public:
    // The prefix is nine characters long, so "channels:2" leaves "2" and gives two channels.
    // "channels:0" reads successfully with no channels, which is a different case from a text that
    // fails to read.
    bool FromJSON(const QString& aText) override {
        if (!aText.startsWith(QLatin1String("channels:"))) return false;
        bool ok = false;
        FChannels = aText.mid(9).toInt(&ok);
        return ok;
    }
    int ChannelCount() const override { return FChannels; }
    QString ProjectName() const override { return QStringLiteral("Revit project"); }
    void LoadPositions(TPositions& aPositions) override {
        // FAppends is part of the loop condition: when it is false, ChannelCount() still reports n
        // channels but no position is added. Otherwise two channels give the numbers R1 and R2.
        for (int i = 0; i < FChannels && FAppends; ++i)
            aPositions.NewPosition(pmEN1992_4_2018)->FNumber = QStringLiteral("R%1").arg(i + 1);
    }
    int FChannels = 0;
    bool FAppends = true;
};

class ExchangeDouble : public IRevitExchange {
public:
    // Each call makes a new transfer and copies the flag at that moment, so a test must set
    // appends before it calls RevitDataIn.
    std::unique_ptr<IRevitTransfer> NewTransfer() override {
        auto transfer = std::make_unique<TransferDouble>();
        transfer->FAppends = appends;
        return transfer;
    }
    void SendEvent(int32_t aEvent) override { events << aEvent; }
    QList<int> events;
    bool appends = true;
};

class MainWindowPages : public ::testing::Test {
protected:
    void SetUp() override {
        gPageLog.clear();
        // The creator runs later, when the form asks for a page, so the lambda holds its own copy
        // of the name and not a reference to the loop variable.
        for (const QString& name : kPageClasses)
            input::RegisterInputPage(name, [name] {
                // release() gives up the ownership held by createPage's pointer, and the TPagePtr
                // of the base class takes it over, so there is one owner at any time.
                return input::TPagePtr<input::TfrmCustomEingabe>(
                    input::createPage<RecordingPage>(name).release());
            });
    }
    void TearDown() override {
        // The form goes before the environment it was created in. Tests that build several forms
        // have already done these steps and reset both pointers, hence the check for null.
        if (FForm) FForm->Destroy();
        FForm.reset();
        result::SetResultOverviewFactory(nullptr);
        FEnvironment.reset();
        for (const QString& name : kPageClasses)
            input::UnregisterInputPage(name);
    }

    PagesMainForm& create(TProductMode aMode = pmEN1992_4_2018) {
        // The environment must exist before the form is built. A test that calls create() again
        // must first destroy and reset the old form, or this assignment would replace the
        // environment under a form that is still alive.
        FEnvironment = std::make_unique<MainWindowEnvironment>(aMode);
        FForm = std::make_unique<PagesMainForm>();
        FForm->Create(QStringList{});
        auto exchange = std::make_unique<ExchangeDouble>();
        // The raw pointer is taken before the move, because afterwards the form owns the exchange.
        // It serves the test for setting appends and reading events, and must not be used once the
        // form is gone.
        FExchange = exchange.get();
        FForm->SetRevitExchange(std::move(exchange));
        // Cleared last, so the lines written while the form was being created do not show up in a
        // test's expectations.
        gPageLog.clear();
        return *FForm;
    }
    // Looks up the current position on each call, so the result changes with the selection. A
    // reference kept by a test stays with the position it was taken from. There must be a current
    // position, as the pointer is dereferenced directly.
    TZRBPosition& position() const { return *dmZRB->CurrentPosition(); }
    // The class of the group's page; empty when the group has none.
    QString pageClass(TMainGroup aGroup) const {
        const auto* page = dynamic_cast<const TfrmStandInPage*>(FForm->Page(aGroup));
        return page ? page->ClassName() : QString();
    }
    // Keeps the order of the log and cuts off the prefix. From "notify drawing 7", the prefix
    // "notify " leaves "drawing 7" and the prefix "notify drawing " leaves "7".
    QStringList logOf(const QString& aPrefix) const {
        QStringList out;
        for (const QString& line : gPageLog)
            if (line.startsWith(aPrefix)) out << line.mid(aPrefix.size());
        return out;
    }
    // The unchecked cast holds because PagesMainForm passes makeDrawing to its base, and
    // makeDrawing builds a DrawingDouble.
    DrawingDouble& drawing() const { return *static_cast<DrawingDouble*>(FForm->GraphicWindow()); }
    platform::ScriptedDialogService& dialogs() const { return FEnvironment->dialogs(); }

    std::unique_ptr<MainWindowEnvironment> FEnvironment;
    std::unique_ptr<PagesMainForm> FForm;
    ExchangeDouble* FExchange = nullptr;
};


TEST_F(MainWindowPages, EachGroupGetsThePageClassOfTheDesignCodeLoadTypeAndChannelPosition) {
    struct Case {
        TProductMode mode;
        TLoadType loadType;
        TChannelPosition channelPosition;
        const char* transverse;
        const char* load;
        const char* bracket;
    };
    // The load type decides before the channel position: the UK row has a bracket position but
    // ltSingle, and so gets the direct load page. cpTwoRailsBracket shares the load page of the
    // general bracket but has a bracket page of its own.
    const Case cases[] = {
        {pmEurope, ltSingle, cpDecke, "TfrmEingabeBewehrungQuer", "TfrmEingabeSchieneDirekt", ""},
        {pmAustralia, ltSingle, cpWand, "", "TfrmEingabeSchieneDirekt", ""},
        {pmUSA_metric, ltSingle, cpDecke, "TfrmEingabeBewehrungQuerUS", "TfrmEingabeSchieneDirekt", ""},
        {pmEN1992_4, ltSingle, cpDecke, "TfrmEingabeBewehrungQuerUS", "TfrmEingabeSchieneDirekt", ""},
        {pmEN1992_4_2018_UK, ltSingle, cpGeneralBracket, "TfrmEingabeBewehrungQuer",
         "TfrmEingabeSchieneDirekt", ""},
        {pmEN1992_4_2018, ltBracket, cpTwoRailsBracket, "TfrmEingabeBewehrungQuer", "TfrmLoadGeneralBracket",
         "TfrmEingabeTwoRailBracket"},
        {pmEN1992_4_2018, ltBracket, cpTopOfSlabBracket_QEV, "TfrmEingabeBewehrungQuer",
         "TfrmLoadTopOfSlabBracket", "TfrmEingabeTopOfSlabBracket"},
        {pmEN1992_4_2018, ltBracket, cpFrontFaceBracket, "TfrmEingabeBewehrungQuer",
         "TfrmLoadFrontFaceBracket", "TfrmEingabeFrontFaceBracket"},
        {pmEN1992_4_2018, ltBracket, cpTwoRailsEqualLoads, "TfrmEingabeBewehrungQuer", "", ""},
    };
    // One form serves all rows, so each row also checks that the pages of the row before it are
    // replaced.
    create();
    for (const Case& c : cases) {
        position().Einstellungen().SetBemessungsverfahren(c.mode);
        position().Loads().SetLoadType(c.loadType);
        position().Geometry().FChannelPosition = c.channelPosition;
        FForm->RecreateVariantPages();
        const std::string name =
            QStringLiteral("%1/%2").arg(int(c.mode)).arg(int(c.channelPosition)).toStdString();
        EXPECT_EQ(pageClass(mgBewehrungQuer), QString::fromLatin1(c.transverse)) << name;
        EXPECT_EQ(pageClass(mgBelastung), QString::fromLatin1(c.load)) << name;
        EXPECT_EQ(pageClass(mgBracket), QString::fromLatin1(c.bracket)) << name;
        // The navigation bar group must show the very widget that Page() returns; a page that was
        // replaced in only one of the two places would fail here.
        EXPECT_EQ(FForm->nbgBelastung->page(), FForm->Page(mgBelastung)) << name;
        EXPECT_EQ(FForm->nbgBracket->page(), FForm->Page(mgBracket)) << name;
    }

    // Empty groups: every walk skips them.
    gPageLog.clear();
    // The last row is still in force: ltBracket with cpTwoRailsEqualLoads, which leaves the load
    // and bracket groups without a page. A line with "Bracket" would mean that a walk reached a
    // page left from an earlier row.
    FForm->NotifyPages(5);
    FForm->InitPageValues();
    FForm->UpdateVisibilities();
    EXPECT_FALSE(gPageLog.join(' ').contains("Bracket")) << gPageLog.join(QLatin1Char(10)).toStdString();

    // An unregistered class gives the stand-in page.
    input::UnregisterInputPage(QStringLiteral("TfrmLoadFrontFaceBracket"));
    // The load type is still ltBracket from the last row, so changing the channel position is
    // enough to ask for the front face pages.
    position().Geometry().FChannelPosition = cpFrontFaceBracket;
    FForm->RecreateVariantPages();
    EXPECT_EQ(pageClass(mgBelastung), QStringLiteral("TfrmLoadFrontFaceBracket"));
    // The class name is the same for both kinds of page, so only the cast shows that the load page
    // is the fallback. The bracket page, whose name is still registered, remains a recording page.
    EXPECT_EQ(dynamic_cast<RecordingPage*>(FForm->Page(mgBelastung)), nullptr);
    EXPECT_NE(dynamic_cast<RecordingPage*>(FForm->Page(mgBracket)), nullptr);
}

TEST_F(MainWindowPages, TheBackstagePagesAndTheDrawingWindowAreSetUp) {
    create();
    const QColor imprintGroup = kit::layoutLook(kit::lfImprint).groupColor;
    // The three pages are held as plain widgets. The cast to the common form class gives access to
    // their layout control, and the ASSERT stops the test before a null form is used.
    for (QWidget* page : {FForm->FFormImprint, FForm->FFormLicense, FForm->FFormDatenschutz}) {
        auto* form = dynamic_cast<ui::TfrmCustom*>(page);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->lcMain->look().groupColor, imprintGroup) << page->objectName().toStdString();
    }
    EXPECT_EQ(FForm->tsRecentFiles->form(), FForm->FFormRecentFiles);
    EXPECT_EQ(FForm->tsDatenschutz->form(), FForm->FFormDatenschutz);
    EXPECT_FALSE(FForm->FFormProgress->isVisible());
    EXPECT_EQ(dmZRB->FormGraphic(), FForm->GraphicWindow());
    // The drawing window is initialised, wired to the main window and closed until the first show.
    const QStringList& calls = drawing().calls;
    EXPECT_LT(calls.indexOf("Init"), calls.indexOf("Close"));
    ASSERT_TRUE(drawing().onConstructionClicked);
}

TEST_F(MainWindowPages, TheWalksReachThePagesInTheirOrders) {
    create();
    // A general bracket fills both the load and the bracket group, so the walks below have a page
    // to reach in each of them.
    position().Loads().SetLoadType(ltBracket);
    position().Geometry().FChannelPosition = cpGeneralBracket;
    FForm->RecreateVariantPages();
    RecordingResultOverview::Script script;
    RecordingResultOverview overview(script);
    // The form gets a pointer to a local object. It is set back to null at the end of the test,
    // because TearDown destroys the form after the local is gone. The checks in between are
    // EXPECTs, which do not leave the test early, so that line is reached.
    FForm->FFormResultOverview = &overview;

    gPageLog.clear();
    FForm->NotifyPages(7);
    // The order is part of the check: the drawing comes first, and the project page follows the
    // reinforcement pages instead of leading.
    EXPECT_EQ(
        logOf("notify "),
        (QStringList{"drawing 7", "TfrmEingabeSchieneSchraube 7", "TfrmEingabeBeton 7",
                     "TfrmEingabeBewehrungFlaeche 7", "TfrmEingabeBewehrungZug 7",
                     "TfrmEingabeBewehrungQuer 7", "TfrmEingabeBewehrungZulage 7",
                     "TfrmEingabeBewehrungRegular 7", "TfrmEingabeProjekt 7", "TfrmLoadGeneralBracket 7",
                     "TfrmEingabeLaengszug 7", "TfrmZRBResult 7", "TfrmEingabeGeneralBracket 7"}));

    gPageLog.clear();
    FForm->InitPageValues();
    // Ten pages against the thirteen receivers of the notification: the drawing, the project page
    // and the result page are not in the value walk. The others keep the same relative order.
    EXPECT_EQ(logOf("values "),
              (QStringList{"TfrmEingabeSchieneSchraube", "TfrmEingabeBeton", "TfrmEingabeBewehrungFlaeche",
                           "TfrmEingabeBewehrungZug", "TfrmEingabeBewehrungQuer",
                           "TfrmEingabeBewehrungZulage", "TfrmEingabeBewehrungRegular",
                           "TfrmLoadGeneralBracket", "TfrmEingabeLaengszug", "TfrmEingabeGeneralBracket"}));

    gPageLog.clear();
    // The result overview writes to its own log, so it is cleared separately. Its place relative
    // to the pages is therefore not checked, only that it is told once.
    script.log.clear();
    FForm->UpdateVisibilities();
    const QStringList visibilities = logOf("visibilities ");
    EXPECT_EQ(visibilities,
              (QStringList{"drawing", "TfrmEingabeSchieneSchraube", "TfrmEingabeBeton",
                           "TfrmEingabeBewehrungFlaeche", "TfrmEingabeBewehrungZug",
                           "TfrmEingabeBewehrungQuer", "TfrmEingabeBewehrungZulage",
                           "TfrmEingabeBewehrungRegular", "TfrmEingabeProjekt", "TfrmLoadGeneralBracket",
                           "TfrmEingabeLaengszug", "TfrmZRBResult", "TfrmEingabeGeneralBracket"}));
    EXPECT_EQ(script.log, QStringList{"visibilities"});
    FForm->FFormResultOverview = nullptr;
}

TEST_F(MainWindowPages, TheDesignCodeKeepsTheInputsWithinItsFamilyAndResetsThemOtherwise) {
    struct Case {
        TProductMode from, to;
        bool kept;
    };
    // The first two pairs stay within one family of design codes, EN 1992-4:2018 and USA. The
    // third crosses from pmEurope to another family and must lose the probe values set below.
    for (const Case c : {Case{pmEN1992_4_2018_D, pmEN1992_4_2018_UK, true},
                         Case{pmUSA_imperial, pmUSA_metric, true}, Case{pmEurope, pmEN1992_4_2018, false}}) {
        create(c.from);
        position().Loads().SetLoadType(ltBracket);
        position().Geometry().FChannelPosition = cpGeneralBracket;
        position().ReinforcementTension().FAnzahlProBolzen = 7;
        position().FNumber = QStringLiteral("kept");
        position().Channel().FEinzelSchiene = true;
        // Setting the mode only changes the position; the change item 2 that follows makes the
        // form react to it.
        position().SetProductMode(c.to);
        drawing().calls.clear();
        FForm->HandleChange(2);

        const std::string name = QStringLiteral("%1 to %2").arg(int(c.from)).arg(int(c.to)).toStdString();
        EXPECT_EQ(position().ProductMode(), c.to) << name;
        // Load type and channel position survive in all three cases, even where the other inputs
        // are reset.
        EXPECT_EQ(position().Loads().LoadType(), ltBracket) << name;
        EXPECT_EQ(position().Geometry().FChannelPosition, cpGeneralBracket) << name;
        // Only compares with the probe value: after a reset the count may be anything except 7, so
        // the test does not depend on the default.
        EXPECT_EQ(position().ReinforcementTension().FAnzahlProBolzen == 7, c.kept) << name;
        EXPECT_EQ(position().Channel().FEinzelSchiene, c.kept) << name;
        EXPECT_TRUE(drawing().calls.contains("UpdateGraphicAndResetZoom")) << name;
        // AB for every code: where the Start tab hides its seismic action it leaves the category at AB.
        EXPECT_EQ(position().Loads().FSeismicKategorieType, seikAB) << name;
        // The chosen code is stored in the user settings as its enum number. The default 99 is
        // returned if nothing was written, which then fails the comparison.
        EXPECT_EQ(platform::SettingsStore::user().getDWordOrDefault(QStringLiteral("Software\\Brakvik"),
                                                                    QStringLiteral("Bemessung"), 99),
                  uint32_t(c.to))
            << name;
        // Takes the form and environment down inside the loop, in the order TearDown uses, so that
        // the next create() starts from nothing.
        FForm->Destroy();
        FForm.reset();
        FEnvironment.reset();
    }
}

TEST_F(MainWindowPages, CalculationItemsSkipTheResultsTheCaptionOrTheDrawing) {
    create();
    TResultList& list = position().Result().ResultList();
    // The marker is a result that no calculation would produce. As long as it can be found, the
    // list has not been rebuilt.
    list.NewResult()->FRailGUID = QStringLiteral("marker");
    const int captions = FForm->captions;

    const int count = list.Count();
    // Item 13 calculates, but leaves both the result list and the caption alone.
    FForm->HandleChange(13);
    EXPECT_EQ(FForm->calcs, 1);
    EXPECT_EQ(list.Count(), count); // no CreateResults
    EXPECT_EQ(FForm->captions, captions);

    drawing().calls.clear();
    // Item 22 calculates and updates the caption once. The zoom requested by Calc() must stay
    // pending and not reach the drawing.
    FForm->HandleChange(22);
    EXPECT_EQ(FForm->calcs, 2);
    EXPECT_EQ(list.Count(), count);
    EXPECT_FALSE(drawing().calls.contains("ZoomBeton"));
    EXPECT_EQ(FForm->PendingGrafikUpdate().count(uaZoomBeton), 1u);
    EXPECT_EQ(FForm->captions, captions + 1);

    // Any other item empties the pending actions first and recomputes the candidates.
    FForm->HandleChange(5);
    // The zoom left waiting by item 22 must be dropped here and not carried out late.
    EXPECT_FALSE(drawing().calls.contains("ZoomBeton"));
    EXPECT_EQ(list.GetResultByChannelGUID(QStringLiteral("marker")), nullptr);
}

TEST_F(MainWindowPages, SettingsReplaceAChosenChannelTheCatalogNoLongerHas) {
    create();
    FForm->keepCatalog = true; // the hand-made catalog below stands for the reloaded files
    FEnvironment->catalog().Recreate(ckRails);
    TParameterChannel& channel = position().Channel();
    // The first pass has one rail to fall back on, and its GUID becomes the channel type. The
    // second has none, so the type ends up empty. In both passes the screw and the single rail
    // flag are reset.
    for (const bool withCandidate : {true, false}) {
        TDBRailsList& rails = *FEnvironment->catalog().Rails();
        const TDBRail* added = withCandidate ? rails.NewItem() : nullptr;
        channel.FTyp = QStringLiteral("gone");
        channel.FScrew = QStringLiteral("bolt");
        channel.FEinzelSchiene = true;
        FForm->HandleChange(26);
        EXPECT_FALSE(channel.FEinzelSchiene) << withCandidate;
        EXPECT_TRUE(channel.FScrew.isEmpty()) << withCandidate;
        EXPECT_EQ(channel.FTyp, added ? added->GUID() : QString()) << withCandidate;
        // Removes the rail added in the first pass, so that the second starts with an empty list.
        FEnvironment->catalog().Recreate(ckRails);
    }
}

TEST_F(MainWindowPages, AChannelPositionChangeRecreatesTheBracketPagesAndQueuesTheLanguageItem) {
    create();
    position().Loads().SetLoadType(ltBracket);
    position().Geometry().FChannelPosition = cpFrontFaceBracket;
    // The checks follow directly, so they rely on the item being handled, and item 1 after it, by
    // the time this call returns.
    dmZRB->QueueNotifyChange(2001, true);
    EXPECT_EQ(pageClass(mgBelastung), QStringLiteral("TfrmLoadFrontFaceBracket"));
    EXPECT_EQ(pageClass(mgBracket), QStringLiteral("TfrmEingabeFrontFaceBracket"));
    // Created and initialised, the load page's values before the bracket page's, then item 1 after 2001.
    const QStringList bracketLines = [] {
        QStringList out;
        for (const QString& line : gPageLog)
            if (line.contains("FrontFace")) out << line;
        return out;
    }();
    // Later lines for these pages, such as their notifications, also contain "FrontFace", so only
    // the first four are compared.
    EXPECT_EQ(bracketLines.mid(0, 4),
              (QStringList{"init TfrmLoadFrontFaceBracket", "init TfrmEingabeFrontFaceBracket",
                           "values TfrmLoadFrontFaceBracket", "values TfrmEingabeFrontFaceBracket"}));
    EXPECT_EQ(logOf("notify drawing "), (QStringList{"2001", "1"}));
    EXPECT_TRUE(FForm->nbgBracket->isGroupVisible());

    // Back to a channel without bracket: the load page anew; the bracket page stays in its hidden group, out
    // of the walks.
    const QWidget* bracketPage = FForm->Page(mgBracket);
    position().Loads().SetLoadType(ltSingle);
    position().Geometry().FChannelPosition = cpDecke;
    // Without this, the bracket page's lines from the first change would still be in the log and
    // the last check would fail.
    gPageLog.clear();
    dmZRB->QueueNotifyChange(2001, true);
    EXPECT_EQ(pageClass(mgBelastung), QStringLiteral("TfrmEingabeSchieneDirekt"));
    // The two lookups differ on purpose: the navigation group still holds the old widget, while
    // Page() returns null for the group. The walks are expected to pass the page over.
    EXPECT_EQ(FForm->nbgBracket->page(), bracketPage);
    EXPECT_FALSE(FForm->nbgBracket->isGroupVisible());
    EXPECT_EQ(FForm->Page(mgBracket), nullptr);
    EXPECT_FALSE(gPageLog.join(' ').contains("TfrmEingabeFrontFaceBracket"))
        << gPageLog.join(QLatin1Char(10)).toStdString();
}

TEST_F(MainWindowPages, GroupsFollowTheDesignCodeBracketAndResult) {
    struct Case {
        TProductMode mode;
        TLoadType loadType;
        TChannelPosition channelPosition;
        bool flaeche, quer, zug, laengszug, supplementary, edge, bracket;
    };
    // The Australian code shows the supplementary and edge groups in place of the transverse,
    // tension and longitudinal ones. The bracket positions ending in _QEV hide the transverse
    // group, and under the Australian code also the supplementary and edge groups. The US row is
    // the one that hides the surface reinforcement.
    const Case cases[] = {
        {pmEN1992_4_2018, ltSingle, cpDecke, true, true, true, true, false, false, false},
        {pmAustralia, ltSingle, cpDecke, true, false, false, false, true, true, false},
        {pmUSA_metric, ltSingle, cpDecke, false, true, true, true, false, false, false},
        {pmEN1992_4_2018, ltBracket, cpGeneralBracket_QEV, true, false, true, true, false, false, true},
        {pmAustralia, ltBracket, cpTopOfSlabBracket_QEV, true, false, false, false, false, false, true},
        {pmAustralia, ltBracket, cpFrontFaceBracket, true, false, false, false, true, true, true},
    };
    create();
    for (const Case& c : cases) {
        position().Einstellungen().SetBemessungsverfahren(c.mode);
        position().Loads().SetLoadType(c.loadType);
        position().Geometry().FChannelPosition = c.channelPosition;
        // No change item is sent and the variant pages are not recreated: the visibilities must
        // follow from the position's data alone.
        FForm->UpdateVisibilities();
        const std::string name =
            QStringLiteral("%1/%2").arg(int(c.mode)).arg(int(c.channelPosition)).toStdString();
        EXPECT_EQ(FForm->nbgBewehrungFlaeche->isGroupVisible(), c.flaeche) << name;
        EXPECT_EQ(FForm->nbgBewehrungQuer->isGroupVisible(), c.quer) << name;
        EXPECT_EQ(FForm->nbgBewehrungZug->isGroupVisible(), c.zug) << name;
        EXPECT_EQ(FForm->nbgLaengszug->isGroupVisible(), c.laengszug) << name;
        EXPECT_EQ(FForm->nbgSupplementaryReinforcement->isGroupVisible(), c.supplementary) << name;
        EXPECT_EQ(FForm->nbgEdgeReinforcement->isGroupVisible(), c.edge) << name;
        EXPECT_EQ(FForm->nbgBracket->isGroupVisible(), c.bracket) << name;
    }
    // Nothing was calculated in this test, so there is no result and the two print actions are
    // disabled. The Excel export and the release history must be visible even so.
    EXPECT_FALSE(position().HasResult());
    EXPECT_FALSE(FForm->actPrintPreview->isEnabled());
    EXPECT_FALSE(FForm->actKurzausdruck->isEnabled());
    EXPECT_TRUE(FForm->actTARVOExcelExport->isVisible());
    EXPECT_TRUE(FForm->actShowReleaseHistory->isVisible());
}

// The positions' changes (item 1 after a selection, 8 for replaced positions) leave the load group's caption
// that of the position then in use, without a text reload.
TEST_F(MainWindowPages, TheLoadGroupCaptionFollowsThePositionInUse) {
    create(pmUSA_imperial);
    TZRBPosition& seismic = position();
    seismic.Loads().FSeismicKategorieType = seikCDEF;
    // The reference taken to the first position must stay valid while a second is added, since
    // both are selected by address in the loop.
    TZRBPosition& plain = *FForm->FProject->Positions().NewPosition(pmUSA_imperial);
    plain.Loads().FSeismicKategorieType = seikAB;
    // The texts are loaded once, before the loop, so each caption after that can only come from
    // the handling of the item.
    FForm->LoadResStrings();
    // The selection alternates between the two positions, so each step needs a different caption
    // from the one before and a missed update shows. Text 1093 belongs to category AB and 20000805
    // to CDEF, for item 1 as well as item 8.
    for (const auto& [selected, item, caption] :
         {std::tuple{&plain, 1, 1093}, std::tuple{&seismic, 1, 20000805}, std::tuple{&plain, 8, 1093},
          std::tuple{&seismic, 8, 20000805}}) {
        dmZRB->SetCurrentPosition(selected);
        FForm->HandleChange(item);
        EXPECT_EQ(FForm->nbgBelastung->caption(), GetResText(caption)) << item;
    }
}

// ---- Revit import ----

TEST_F(MainWindowPages, RevitChannelsReplaceTheUntouchedStartPositionOrAppendToAnEditedProject) {
    struct Case {
        const char* name;
        bool edited;
        int answer;
        QStringList numbers;
    };
    // Answer 14 adds the channels and 15 starts a new project. For an untouched project both give
    // the same list, since the empty start position is dropped even when adding. After an edit,
    // "mine" stays in front of R1 and R2.
    const Case cases[] = {
        {"untouched, new project", false, 15, {"R1", "R2"}},
        {"untouched, add", false, 14, {"R1", "R2"}},
        {"edited, add", true, 14, {"mine", "R1", "R2"}},
        {"edited, cancel", true, platform::kTaskDialogCancelled, {"mine"}},
    };
    for (const Case& c : cases) {
        create();
        if (c.edited) {
            position().FNumber = QStringLiteral("mine");
            dmZRB->SetChanged(true);
        }
        // The answer must be queued before the import, because the question is asked and answered
        // inside RevitDataIn.
        dialogs().answerNextTask(c.answer);
        FForm->RevitDataIn(QStringLiteral("channels:2"));

        QStringList numbers;
        for (int i = 0; i < FForm->FProject->Positions().Count(); ++i)
            numbers << FForm->FProject->Positions().Items(i)->FNumber;
        EXPECT_EQ(numbers, c.numbers) << c.name;
        // Event 0 is sent exactly once whatever the answer, also after a cancel.
        EXPECT_EQ(FExchange->events, QList<int>{0}) << c.name;
        EXPECT_EQ(dmZRB->CurrentPosition(), FForm->FProject->Positions().Items(0)) << c.name;
        const bool imported = c.answer == 14 || c.answer == 15;
        // The project name is taken from the transfer for both answers that import, so adding to
        // an edited project renames it too.
        EXPECT_EQ(FForm->FProject->FBauvorhaben, imported ? "Revit project" : "") << c.name;
        // Imported positions are unsaved work: the caption marks them and closing would ask.
        EXPECT_EQ(dmZRB->Changed(), imported || c.edited) << c.name;
        EXPECT_EQ(FForm->windowTitle().endsWith(QLatin1Char('*')), imported || c.edited) << c.name;
        // The question is asked once, for an untouched project as well. The ASSERT guards the
        // access to the first request below.
        ASSERT_EQ(dialogs().taskRequests().size(), 1u) << c.name;
        const platform::TaskDialogRequest& asked = dialogs().taskRequests()[0];
        EXPECT_EQ(asked.caption, GetResText(20011490));
        EXPECT_EQ(asked.title, GetResText(20011491));
        EXPECT_EQ(asked.text, GetResText(20011492));
        ASSERT_EQ(asked.commands.size(), 2u);
        EXPECT_EQ(asked.commands[0].result, 14);
        EXPECT_EQ(asked.commands[0].text, GetResText(20011493));
        EXPECT_EQ(asked.commands[1].result, 15);
        EXPECT_TRUE(asked.commandLinks && asked.cancelButton);
        FForm->Destroy();
        FForm.reset();
        FEnvironment.reset();
    }
}

TEST_F(MainWindowPages, CancellingTheSaveQuestionOfANewRevitProjectLeavesTheProject) {
    create();
    position().FNumber = QStringLiteral("mine");
    dmZRB->SetChanged(true);
    // Two dialogs follow each other: the task dialog chooses a new project, then the unsaved
    // change brings up the save question. Cancelling the second must stop the import before the
    // old positions are dropped, while Revit still gets its event.
    dialogs().answerNextTask(15);
    dialogs().answerNext(platform::dbCancel);
    FForm->RevitDataIn(QStringLiteral("channels:2"));
    ASSERT_EQ(FForm->FProject->Positions().Count(), 1);
    EXPECT_EQ(position().FNumber, QStringLiteral("mine"));
    EXPECT_TRUE(dmZRB->Changed());
    EXPECT_EQ(FExchange->events, QList<int>{0});
}

TEST_F(MainWindowPages, AnUnreadableOrEmptyRevitPayloadIsDroppedBeforeAnythingIsShown) {
    create();
    position().FNumber = QStringLiteral("mine");
    // The text fails to read, which gives one error message and no import question.
    FForm->RevitDataIn(QStringLiteral("no transfer"));
    ASSERT_EQ(dialogs().asked().size(), 1u);
    EXPECT_EQ(dialogs().asked()[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(dialogs().asked()[0].text, QStringLiteral("Dataene fra Revit kunne ikke læses."));

    // This payload reads correctly but has no channels. It is dropped silently: the count of
    // messages stays at the one from the step before, and unlike a cancelled import neither
    // payload sends an event.
    FForm->RevitDataIn(QStringLiteral("channels:0"));
    EXPECT_EQ(dialogs().asked().size(), 1u);
    EXPECT_TRUE(dialogs().taskRequests().empty());
    EXPECT_TRUE(FExchange->events.isEmpty());
    ASSERT_EQ(FForm->FProject->Positions().Count(), 1);
    EXPECT_EQ(position().FNumber, QStringLiteral("mine"));
}

TEST_F(MainWindowPages, AnImportThatLeavesNoPositionEndsWithOneCurrentPosition) {
    create();
    // The transfer reports one channel, so it is not dropped as empty, but then adds nothing. As
    // the untouched start position gives way to the import, the project would be left without a
    // position unless one is made.
    FExchange->appends = false;
    dialogs().answerNextTask(14);
    FForm->RevitDataIn(QStringLiteral("channels:1"));
    ASSERT_EQ(FForm->FProject->Positions().Count(), 1);
    EXPECT_EQ(dmZRB->CurrentPosition(), FForm->FProject->Positions().Items(0));
}

TEST_F(MainWindowPages, TheMainWindowWithRecordingPagesInEveryGroupIsNotBlank) {
    create();
    position().Loads().SetLoadType(ltBracket);
    position().Geometry().FChannelPosition = cpGeneralBracket;
    // Makes the form create the load and bracket pages for the position just set, so the bracket
    // group has a page to expand.
    dmZRB->QueueNotifyChange(2001, true);
    FForm->resize(1200, 900);
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->nbMain->expand(FForm->nbgBracket, false);
    // Lets the pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(grabNotBlank(*FForm, QStringLiteral("main-window-recording-pages"), QStringLiteral("i54")));
}

TEST_F(MainWindowPages, TheMainWindowWithTheProgramsPagesIsNotBlank) {
    // The recording creators must be out of the registry and the program's own pages in it before
    // create(), because the form takes its pages from the registry while it is being built.
    for (const QString& name : kPageClasses)
        input::UnregisterInputPage(name);
    input::RegisterInputPages();
    create();
    FForm->resize(1280, 960);
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->nbMain->expand(FForm->nbgSchieneSchraube, false);
    QApplication::processEvents();
    EXPECT_TRUE(grabNotBlank(*FForm, QStringLiteral("main-window-real-pages"), QStringLiteral("i54")));
    // Clears whatever RegisterInputPages() added. TearDown only removes the names in kPageClasses,
    // so any further class would stay registered for the tests that follow.
    for (const QString& name : input::RegisteredInputPages())
        input::UnregisterInputPage(name);
}

} // namespace main_window_pages
