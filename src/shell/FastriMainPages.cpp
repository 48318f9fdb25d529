// The main window's pages: their creation and hosts, the pages that follow the design code, load type and
// channel position, the visibility and change walks over them, the answer to every delivered change item,
// and the import of channels sent by the Revit add-in.
#include "shell/ChangeItems.h"
#include "shell/FastriMain.h"
#include "shell/RevitTransfer.h"
#include "shell/ShellPosition.h"
#include "shell/ZRBPrintPreviewForm.h"
#include "shell/ZRBStartForm.h"

#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "input/InputPageRegistry.h"
#include "input/InputServices.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/DialogService.h"
#include "result/ResultOverview.h"
#include "ui/CommonProgressForm.h"
#include "ui/CustomForm.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BackstageView.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/NavigationBar.h"

#include <QLayout>
#include <QToolButton>

namespace shell {

namespace {

// The Revit task dialog and its answers.
constexpr int32_t kRevitCaption = 20011490;
constexpr int32_t kRevitTitle = 20011491;
constexpr int32_t kRevitText = 20011492;
constexpr int32_t kRevitAppend = 20011493;
constexpr int32_t kRevitNewProject = 20011494;
// The task dialog returns these numbers for its two command links. They must differ from each
// other and from its answer for cancel, which RevitDataIn treats as no import.
constexpr int kAnswerAppend = 14;
constexpr int kAnswerNewProject = 15;
// The box for a Revit payload that does not read (no language text for it).
const char16_t* const kUnreadableRevitData = u"Dataene fra Revit kunne ikke læses.";

// Chooses the page class for transverse reinforcement. Besides the US and Canadian codes it holds
// for pmEN1992_4, so do not use it as a test for a US code.
bool isTransverseUS(TProductMode aMode) {
    return aMode == pmUSA_imperial || aMode == pmUSA_metric || aMode == pmCanada || aMode == pmEN1992_4;
}

// Both codes in one family whose inputs carry over: the four 2018 codes, or the two US codes.
bool sameInputFamily(TProductMode aOld, TProductMode aNew) {
    const auto us = [](TProductMode aMode) { return aMode == pmUSA_imperial || aMode == pmUSA_metric; };
    return (IsEN1992_4_2018Mode(aOld) && IsEN1992_4_2018Mode(aNew)) || (us(aOld) && us(aNew));
}

// The empty name means that the group gets no page. It is given for pmAustralia, for which
// UpdateMainVisibilities hides this group as well.
QString transversePageClass(TProductMode aMode) {
    if (aMode == pmAustralia) return QString();
    return isTransverseUS(aMode) ? QStringLiteral("TfrmEingabeBewehrungQuerUS")
                                 : QStringLiteral("TfrmEingabeBewehrungQuer");
}

// The load type decides first; the channel position matters only for a bracket. A change of either
// can therefore call for another page.
QString loadPageClass(const TZRBPosition& aPosition) {
    if (aPosition.Loads().LoadType() != ltBracket) return QStringLiteral("TfrmEingabeSchieneDirekt");
    return input::BracketLoadPageClassOf(aPosition.Geometry().FChannelPosition);
}

QString bracketPageClass(const TZRBPosition& aPosition) {
    if (aPosition.Loads().LoadType() != ltBracket) return QString();
    return input::BracketPageClassOf(aPosition.Geometry().FChannelPosition);
}

} // namespace

// Dereferences without a test, so a position must be current. HandleChange checks this before its
// first use; the InitForm methods below rely on their callers.
TZRBPosition& currentPosition() {
    return *dmZRB->CurrentPosition();
}

// For these two positions UpdateMainVisibilities hides the groups for transverse, supplementary
// and edge reinforcement.
bool isQEVBracket(TChannelPosition aPosition) {
    return aPosition == cpTopOfSlabBracket_QEV || aPosition == cpGeneralBracket_QEV;
}

// ---- creation ----

void TFastriMainForm::InitForms() {
    auto start = ui::createForm<TfrmZRBStart>(); // 1
    // The page gets a function and not the pointer, so an exchange that SetRevitExchange installs
    // or replaces later is found as well.
    start->SetRevitExchange([this] { return FRevitExchange.get(); });
    start->SetDialogOwner(this);
    start->Init();
    FFormStart = std::move(start);
    const auto host = [this](TMainGroup aGroup, input::TPagePtr<input::TfrmCustomEingabe>& aField,
                             const QString& aClassName, bool aDrawingActions) {
        aField = CreateGroupPage(aGroup, aClassName);
        if (aDrawingActions)
            aField->SetOnSetGrafikUpdateAction(
                [this](TGrafikUpdateAction aAction) { SetGrafikUpdateAction(aAction); });
        ShowPage(aGroup, aField.get());
        aField->Init();
        aField->show();
    };
    host(mgProjektverwaltung, FFormProjekt, QStringLiteral("TfrmEingabeProjekt"), false);              // 2
    host(mgSchieneSchraube, FFormSchieneSchraube, QStringLiteral("TfrmEingabeSchieneSchraube"), true); // 3
    host(mgBeton, FFormBeton, QStringLiteral("TfrmEingabeBeton"), true);
    host(mgBewehrungFlaeche, FFormBewehrungFlaeche, QStringLiteral("TfrmEingabeBewehrungFlaeche"), true);
    host(mgBewehrungZug, FFormBewehrungZug, QStringLiteral("TfrmEingabeBewehrungZug"), true);
    host(mgSupplementaryReinforcement, FFormBewehrungZulage, QStringLiteral("TfrmEingabeBewehrungZulage"),
         true);
    host(mgEdgeReinforcement, FFormBewehrungRegular, QStringLiteral("TfrmEingabeBewehrungRegular"), true);
    host(mgLaengszug, FFormlaengszug, QStringLiteral("TfrmEingabeLaengszug"), true);
    host(mgErgebnis, FFormResult, QStringLiteral("TfrmZRBResult"), false); // 4

    FFormRecentFiles = CreateRecentFilesPanel(tsRecentFiles, *this); // 5
    tsRecentFiles->setForm(FFormRecentFiles);
    FFormRecentFiles->show();
    auto preview = ui::createForm<TfrmZRBPrintPreview>(tsPrintPreview); // 6
    preview->lcMain->setLook(kit::layoutLook(kit::lfPrintPreview));
    tsPrintPreview->setForm(preview.get());
    preview->Init();
    preview->show();
    // Handing over the ownership last is fine for the tab: the move leaves the form at the same
    // address, so the pointer given to setForm stays valid.
    FFormPrintPreview = std::move(preview);
    FFormImprint = CreateImprintPage(tsImprint); // 7
    tsImprint->setForm(FFormImprint);
    FFormLicense = CreateLicensePage(tsLicense);
    tsLicense->setForm(FFormLicense);
    FFormDatenschutz = CreatePrivacyPage(tsDatenschutz); // 8: borderless, without its buttons
    tsDatenschutz->setForm(FFormDatenschutz);
    for (QWidget* page : {FFormImprint, FFormLicense, FFormDatenschutz})
        if (auto* form = dynamic_cast<ui::TfrmCustom*>(page))
            form->lcMain->setLook(kit::layoutLook(kit::lfImprint));

    FFormProgress = std::make_unique<ui::TfrmCommonProgress>(this); // 9
    FFormProgress->setWindowFlag(Qt::Window);                       // its own window over the main window
    FFormProgress->hide();

    // These three pages depend on design code, load type or channel position and are replaced
    // later by the same methods. The other input pages created above stay for the life of the
    // window.
    InitFormBewehrungQuer(); // 10
    InitFormBelastung();
    InitFormBracket();

    // 11
    FFormGraphic = FGraphicFactory ? FGraphicFactory(pnlGraphic) : CreateStandInGraphicWindow(pnlGraphic);
    // The panel's layout takes the widget in, while FFormGraphic keeps the owning pointer. The
    // window is prepared and closed here; NewProject shows it.
    if (FFormGraphic.Widget) pnlGraphic->layout()->addWidget(FFormGraphic.Widget.get());
    if (TGraphicWindow* window = FFormGraphic.Window) {
        window->Init();
        window->SetOnConstructionClicked([this](int32_t aSortOrder, const TLastMassList& aList) {
            ConstructionClicked(aSortOrder, aList);
        });
        window->Close();
        dmZRB->SetFormGraphic(window);
    }
}

// Frees the group's page, then hosts the new one of the class (none for an empty name).
static void replaceVariantPage(TFastriMainForm& aForm, TMainGroup aGroup,
                               input::TPagePtr<input::TfrmCustomEingabe>& aField, const QString& aClassName,
                               const std::function<input::TPagePtr<input::TfrmCustomEingabe>()>& aCreate) {
    // The group lets go of the page before it is destroyed, so that it does not point at a deleted
    // widget in between. With an empty class name it stays that way, and the field stays null for
    // the walks to skip.
    aForm.nbg[aGroup]->setPage(nullptr);
    aField.reset();
    if (aClassName.isEmpty()) return;
    aField = aCreate();
    aForm.nbg[aGroup]->setPage(aField.get());
    aField->SetOnSetGrafikUpdateAction(
        [&aForm](TGrafikUpdateAction aAction) { aForm.SetGrafikUpdateAction(aAction); });
    aField->Init();
    // The texts are loaded here because a page created later misses the loading that served the
    // other pages.
    aField->LoadResourceStrings();
    aField->show();
}

// The page is replaced even if the class is the same as before, so it starts afresh from the
// current position.
void TFastriMainForm::InitFormBewehrungQuer() {
    const QString name = transversePageClass(currentPosition().ProductMode());
    replaceVariantPage(*this, mgBewehrungQuer, FFormBewehrungQuer, name,
                       [&] { return CreateGroupPage(mgBewehrungQuer, name); });
}

void TFastriMainForm::InitFormBelastung() {
    const QString name = loadPageClass(currentPosition());
    replaceVariantPage(*this, mgBelastung, FFormBelastung, name,
                       [&] { return CreateGroupPage(mgBelastung, name); });
}

void TFastriMainForm::InitFormBracket() {
    const QString name = bracketPageClass(currentPosition());
    replaceVariantPage(*this, mgBracket, FFormBracket, name,
                       [&] { return CreateGroupPage(mgBracket, name); });
}

// For a change of the whole position, when design code, load type and channel position may all be
// different. The change handling replaces single pages where less has changed.
void TFastriMainForm::RecreateVariantPages() {
    InitFormBewehrungQuer();
    InitFormBelastung();
    InitFormBracket();
}

// ---- the walks ----

void TFastriMainForm::UpdateMainVisibilities() {
    const TZRBPosition* position = dmZRB->CurrentPosition();
    if (position) {
        const TProductMode mode = position->ProductMode();
        const TChannelPosition channelPosition = position->Geometry().FChannelPosition;
        const bool qev = isQEVBracket(channelPosition);
        const bool hasResult = position->HasResult();
        // The bracket of beginUpdate and endUpdate holds the bar's changes together; nothing
        // between them may return early.
        nbMain->beginUpdate();
        actShowReleaseHistory->setVisible(true);
        // Two examples without a QEV bracket: pmAustralia shows the surface, supplementary and
        // edge groups and hides transverse, tension and longitudinal; pmUSA_metric shows
        // transverse, tension and longitudinal and hides the other three.
        nbgBewehrungFlaeche->setGroupVisible(mode != pmUSA_imperial && mode != pmUSA_metric &&
                                             mode != pmCanada);
        nbgBewehrungQuer->setGroupVisible(!qev && mode != pmAustralia);
        nbgBewehrungZug->setGroupVisible(mode != pmAustralia);
        nbgLaengszug->setGroupVisible(mode != pmAustralia);
        nbgSupplementaryReinforcement->setGroupVisible(mode == pmAustralia && !qev);
        nbgEdgeReinforcement->setGroupVisible(mode == pmAustralia && !qev);
        nbgBracket->setGroupVisible(position->Geometry().IsKonsole());
        if (hasResult) ExpandResultGroupSilently();
        // The print tab and the print commands below follow the result together, so that none of
        // them leads to a preview without a result.
        tsPrintPreview->setEnabled(hasResult);
        if (tsPrintPreview->button()) tsPrintPreview->button()->setEnabled(hasResult);
        // A disabled print tab shows no report: the backstage goes back to the recent files, as on closing.
        if (!hasResult && rbvMain->activeTab() == tsPrintPreview) rbvMain->setActiveTabSilently(tsRecentFiles);
        actPrintPreview->setEnabled(hasResult);
        actLangausdruck->setEnabled(hasResult);
        actKurzausdruck->setEnabled(hasResult);
        actTARVOExcelExport->setVisible(true);
        nbMain->endUpdate();
    }
    actShowUpdate->setVisible(UpdateCommandVisible());

    if (auto* start = dynamic_cast<ui::TfrmCustom*>(FFormStart.get())) start->UpdateVisibilities();
    if (TGraphicWindow* window = GraphicWindow()) window->UpdateVisibilities();
    // Null entries are normal: the transverse page does not exist for pmAustralia. The list is
    // written out by hand, here and in NotifyPages and InitPageValues, so a new page must be added
    // to each walk it belongs to.
    for (input::TfrmCustomEingabe* page :
         {FFormSchieneSchraube.get(), FFormBeton.get(), FFormBewehrungFlaeche.get(), FFormBewehrungZug.get(),
          FFormBewehrungQuer.get(), FFormBewehrungZulage.get(), FFormBewehrungRegular.get(),
          FFormProjekt.get(), FFormBelastung.get()})
        if (page) page->UpdateVisibilities();
    if (auto* recent = dynamic_cast<ui::TfrmCustom*>(FFormRecentFiles)) recent->UpdateVisibilities();
    if (FFormlaengszug) FFormlaengszug->UpdateVisibilities();
    if (FFormResult) FFormResult->UpdateVisibilities();
    if (FFormResultOverview) FFormResultOverview->UpdateVisibilities();
    // Asked through Page and not through FFormBracket, since a bracket page that no longer applies
    // can still be in the field.
    if (input::TfrmCustomEingabe* bracket = Page(mgBracket)) bracket->UpdateVisibilities();
}

void TFastriMainForm::NotifyPages(int32_t aLastChangedItem) {
    // A generic lambda, because forms, graphic window and input pages are passed as different
    // pointer types and share just the call to NotifyChange. A failed cast arrives as null and is
    // skipped.
    const auto notify = [aLastChangedItem](auto* aPage) {
        if (aPage) aPage->NotifyChange(aLastChangedItem);
    };
    notify(dynamic_cast<ui::TfrmCustom*>(FFormStart.get()));
    notify(GraphicWindow());
    for (input::TfrmCustomEingabe* page :
         {FFormSchieneSchraube.get(), FFormBeton.get(), FFormBewehrungFlaeche.get(), FFormBewehrungZug.get(),
          FFormBewehrungQuer.get(), FFormBewehrungZulage.get(), FFormBewehrungRegular.get(),
          FFormProjekt.get(), FFormBelastung.get()})
        notify(page);
    notify(dynamic_cast<ui::TfrmCustom*>(FFormRecentFiles));
    notify(FFormlaengszug.get());
    notify(FFormResult.get());
    notify(Page(mgBracket));
}

// Sets the inputs to their defaults. The project page and the result page are not in the list, so
// a change of design code leaves the project data alone.
void TFastriMainForm::InitPageValues() {
    // The load page before the bracket page: the bracket geometry's defaults win.
    for (input::TfrmCustomEingabe* page :
         {FFormSchieneSchraube.get(), FFormBeton.get(), FFormBewehrungFlaeche.get(), FFormBewehrungZug.get(),
          FFormBewehrungQuer.get(), FFormBewehrungZulage.get(), FFormBewehrungRegular.get(),
          FFormBelastung.get(), FFormlaengszug.get(), Page(mgBracket)})
        if (page) page->InitValues();
}

// ---- change handling ----

void TFastriMainForm::HandleChange(int32_t aItem) {
    if (!dmZRB->CurrentPosition()) return;
    FUpdateGrafik.clear(); // 1
    if (TGraphicWindow* window = GraphicWindow()) window->SetIsErgebnisGrafik(false);
    NotifyPages(aItem); // 2

    TZRBPosition& position = currentPosition(); // 3
    switch (aItem) {
    case kItemDesignCode: {
        // Stored at once, so that the next project without a current position starts with the
        // newly chosen code.
        SaveDesignCodeAndWindowState();
        const TProductMode mode = position.ProductMode();
        // Within a family the inputs stay, the seismic design too (US imperial and US metric: the same
        // seismic loads in other units).
        if (!sameInputFamily(position.FProductModeOld, mode)) {
            // Only the transverse page is chosen by design code. The load and bracket pages follow
            // load type and channel position, which ResetPositionDefaults preserves, so they can
            // stay.
            InitFormBewehrungQuer();
            ResetPositionDefaults();
            InitPageValues();
            position.InitReinforcement();
            InitSeismicCategory();
            // Comes after the page defaults and the seismic category, so that neither leaves a
            // seismic type from before the change.
            position.Loads().FSeismicType = seiNone;
        }
        CreateResults();
        CheckPlausibility();
        InitLanguageMenu();
        dmZRB->QueueNotifyChange(kItemLanguage, true);
        LoadResStrings();
        // Only notes the action; ProcessGrafikUpdate in step 4 carries it out once the results are
        // there.
        SetGrafikUpdateAction(uaRebuild);
        break;
    }
    // Unlike kItemDesignCode this keeps the inputs: the data themselves are new, as after the
    // Revit import, and must not be overwritten by defaults.
    case kItemDesignCodeData:
        InitFormBewehrungQuer();
        DesignCodeDataChanged();
        SetGrafikUpdateAction(uaUpdate);
        break;
    case kItemCalculate:
        Calc();
        // Leaves the method altogether, so steps 4 and 5 do not follow a calculation started here.
        return;
    case kItemCalcChannel:
        CalcChannel();
        break;
    case kItemBoltResults:
        ShowResultOverview();
        break;
    case kItemSettings: {
        LoadDatabases();
        TParameterChannel& channel = position.Channel();
        const TCatalogListsAdapter* catalog = input::CatalogLists();
        const TDBRail* rail =
            catalog && catalog->Rails() ? catalog->Rails()->GetRailByGUID(channel.FTyp) : nullptr;
        // The reloaded database may lack the chosen rail. Its id is then cleared, so that no later
        // lookup works with a type that is not there; a missing catalog has the same effect.
        if (!rail) {
            channel.FTyp.clear();
            channel.SetEinzelSchiene(false);
        }
        InitLanguageMenu();
        dmZRB->QueueNotifyChange(kItemLanguage, true);
        LoadResStrings();
        break;
    }
    case kItemSeismicCategory:
        LoadDatabases();
        // Initialised after LoadDatabases, so that the page fills itself from the reloaded lists.
        if (FFormSchieneSchraube) FFormSchieneSchraube->Init();
        LoadResStrings();
        UpdateVisibilities();
        break;
    case kItemChannelPosition: {
        const TChannelPosition channelPosition = position.Geometry().FChannelPosition;
        // For cpTwoRailsEqualLoads the present pages and their values are kept. Other positions
        // get a fresh load page, and InitPageValues follows so that the new pages are filled too.
        if (channelPosition != cpTwoRailsEqualLoads) {
            InitFormBelastung();
            // Away from a bracket the old bracket page stays, out of every walk (Page).
            if (IsBracketPosition(channelPosition)) InitFormBracket();
            InitPageValues();
        }
        InitLanguageMenu();
        dmZRB->QueueNotifyChange(kItemLanguage, true);
        break;
    }
    case kItemBracketBolts:
        if (FFormSchieneSchraube) FFormSchieneSchraube->Init();
        break;
    default:
        break;
    }

    // Negative items and the two result items skip this: they change no input, and a new result
    // list would replace what they have just produced or shown.
    if (aItem >= 0 && aItem != kItemCalcChannel && aItem != kItemBoltResults) { // 4
        CreateResults();
        CheckPlausibility();
        TParameterChannel& channel = position.Channel();
        // After a change of design code, or if the chosen channel is no longer among the results,
        // the first result's rail becomes the choice. The screw is cleared because it belonged to
        // the former one. An empty list leaves the rail as it is.
        if (aItem == kItemDesignCode || !position.FindChannelResult()) {
            TResultList& list = position.Result().ResultList();
            if (list.Count() > 0) channel.FTyp = list[0]->FRailGUID;
            channel.FScrew.clear();
        }
        UpdateResult();
        ProcessGrafikUpdate();
    }
    // Last, because the visibility of the print commands depends on whether step 4 left a result.
    UpdateVisibilities(); // 5
    UpdateCaption();
}

// Puts the position back to the defaults of its design code but carries design code, load type and
// channel position across. They are read first, since InitPosition starts the position anew.
void TFastriMainForm::ResetPositionDefaults() {
    TZRBPosition& position = currentPosition();
    const TProductMode mode = position.ProductMode();
    const TLoadType loadType = position.Loads().LoadType();
    const TChannelPosition channelPosition = position.Geometry().FChannelPosition;
    position.InitPosition(mode);
    TParameterChannel& channel = position.Channel();
    const TCatalogListsAdapter* catalog = input::CatalogLists();
    // The anchor count is worked out from the default rail and its length. If the catalog does not
    // know the rail, the count set by InitPosition stays.
    if (const TDBRail* rail =
            catalog && catalog->Rails() ? catalog->Rails()->GetRailByGUID(channel.FTyp) : nullptr)
        channel.FAnkeranzahl =
            TPreCalculation::GetAnkerAnzahl(rail, catalog->RailsLengths(), channel.FChannelLength, mode,
                                            channel.FLaenge, channel.FUserAnkeranzahl, channel.FAnkeranzahl);
    position.SetProductMode(mode);
    position.StartLoads(loadType);
    position.Geometry().FChannelPosition = channelPosition;
}

// Completes what HandleChange began with the transverse page: load and bracket page follow here.
// The database is switched to the position's code first, so that CreateResults works with matching
// data.
void TFastriMainForm::DesignCodeDataChanged() {
    dmZRB->UpdateDatabaseProductMode();
    ApplyPositionLanguage();
    InitFormBelastung();
    InitFormBracket();
    InitLanguageMenu();
    dmZRB->QueueNotifyChange(kItemLanguage, true);
    CreateResults();
    CheckPlausibility();
    SaveDesignCodeAndWindowState();
}

void TFastriMainForm::SaveDesignCodeAndWindowState() {
    TZeltorRegistry settings;
    // Loaded before writing, so that fields not set here keep their stored values. Without a
    // current position the stored design code survives in this way.
    settings.LoadFromRegistry();
    if (const TZRBPosition* position = dmZRB->CurrentPosition())
        settings.Bemessung = position->Einstellungen().Bemessungsverfahren();
    // 2 stands for maximised and 0 for the other states.
    settings.WindowState = isMaximized() ? 2 : 0;
    settings.SaveToRegistryBemessung();
    settings.SaveToRegistryWindow();
}

// ---- Revit import ----

void TFastriMainForm::SetRevitExchange(std::unique_ptr<IRevitExchange> aExchange) {
    // Takes ownership and destroys a former exchange. A null pointer is allowed and makes
    // RevitDataIn return at once.
    FRevitExchange = std::move(aExchange);
}

void TFastriMainForm::RevitDataIn(const QString& aText) {
    if (!FRevitExchange) return;
    std::unique_ptr<IRevitTransfer> transfer = FRevitExchange->NewTransfer();
    if (!transfer) return;
    // The whole payload reads before anything is shown: a channel that does not read drops it all.
    if (!transfer->FromJSON(aText)) {
        platform::DialogService::instance().showError(QString::fromUtf16(kUnreadableRevitData));
        return;
    }
    if (transfer->ChannelCount() == 0) return;
    platform::TaskDialogRequest request;
    request.caption = GetResText(kRevitCaption);
    request.title = GetResText(kRevitTitle);
    request.text = GetResText(kRevitText);
    request.commands = {{kAnswerAppend, GetResText(kRevitAppend)},
                        {kAnswerNewProject, GetResText(kRevitNewProject)}};
    request.commandLinks = true;
    request.cancelButton = true;
    const int answer = platform::DialogService::instance().taskDialog(request);
    // Sent once the dialog is closed, whatever the answer, but before the import. The early
    // returns above do not send it.
    FRevitExchange->SendEvent(0);
    if (answer == kAnswerAppend || answer == kAnswerNewProject)
        ImportRevitChannels(answer == kAnswerNewProject, *transfer);
}

void TFastriMainForm::ImportRevitChannels(bool aNewProject, IRevitTransfer& aTransfer) {
    if (aNewProject) { // 1
        if (!CheckSaveChanges()) return;
        // CheckSaveChanges returns true for No and leaves the flag set. It is cleared here because
        // NewProject would otherwise ask the same question again.
        dmZRB->SetChanged(false);
        NewProject();
    }
    if (aTransfer.ChannelCount() == 0) return; // 2
    TPositions& positions = FProject->Positions();
    aTransfer.LoadPositions(positions); // 3
    FProject->FBauvorhaben = aTransfer.ProjectName();
    // Removes the untouched position that a new project starts with. With three channels from
    // Revit there are four positions; the first equals the default snapshot and goes, and three
    // remain. A position with entries differs in its JSON text and is kept.
    if (positions.Count() > 0 && positions.Items(0)->ToJSON() == FDefaultPosition->ToJSON()) // 4
        positions.Delete(0);
    if (positions.Count() == 0) { // the project keeps a position
        TZRBPosition* added = positions.NewPosition(FDefaultPosition->ProductMode());
        added->FNumber.clear();
        added->FAnzahl = 1;
    }
    // Set again in either case, since the deleted position may have been the current one.
    dmZRB->SetCurrentPosition(positions.Items(0)); // 5
    // The imported positions are unsaved work: the change handling runs as a change of the project, so the
    // caption says so and closing asks.
    dmZRB->ProjectChanged(kItemDesignCodeData);
}

} // namespace shell
