/*
 * Builds the main window and runs it from start to teardown. The constructor creates the
 * navigation bar, the drawing panel and the backstage tabs; Create() then fills them in numbered
 * steps that build on one another, and FormShow() posts the work that has to wait until the window
 * is up. The main groups are one enum index into kGroups, nbg and Page(), which joins a group's
 * caption, control, page and drawing actions. Drawing requests gather in the set FUpdateGrafik,
 * which ProcessGrafikUpdate() empties in a fixed order, while posted messages arrive in
 * HandleMessage(). FreeObjects() detaches the form from the shared dmZRB before the project it
 * points to is freed.
 */
#include "shell/FastriMain.h"
#include "shell/RevitTransfer.h"

#include "shell/CustomerUpdateConfig.h"
#include "shell/ProjectFileRefusal.h"
#include "shell/ShellForms.h"
#include "shell/StandInPage.h"
#include "shell/ZRBStartForm.h"

#include "calculation/CheckPlausibility.h"
#include "foundation/GetResources.h"
#include "foundation/xRegistry.h"
#include "input/InputPageRegistry.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/DialogService.h"
#include "platform/PostedMessages.h"
#include "ui/BrakvikSkin.h"
#include "ui/CommonProgressForm.h"
#include "ui/CommonUtils.h"
#include "ui/ModalRunner.h"
#include "ui/VclLanguageHelper.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BackstageView.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/LayoutControl.h"
#include "ui/kit/NavigationBar.h"
#include "ui/kit/Ribbon.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// Indexed by TMainGroup, so the rows must stand in the order of the enum; a row out of place gives
// a group the wrong caption, page host and drawing actions. BewehrungQuer stands in two rows, so
// the active group alone does not tell which row was opened. An empty action set means that
// opening the group leaves the drawing as it is.
const TMainGroupInfo kGroups[mgCount] = {
    {"nbgProjektverwaltung", Projektverwaltung, {}, 1073},
    {"nbgSchieneSchraube", SchieneSchraube, {uaUpdate, uaZoomSchiene}, 1137},
    {"nbgBeton", Beton, {uaUpdate, uaZoomBeton}, 1087},
    {"nbgBewehrungFlaeche", BewehrungFlaeche, {uaUpdate, uaZoomBeton}, 1110},
    {"nbgBewehrungZug", BewehrungZug, {uaUpdate, uaZoomBewehrungZug}, 1111},
    {"nbgBewehrungQuer", BewehrungQuer, {uaUpdate, uaZoomBewehrungQuer}, 1112},
    {"nbgSupplementaryReinforcement", BewehrungZulage, {uaUpdate, uaZoomBewehrungZug}, 20017061},
    {"nbgEdgeReinforcement", BewehrungQuer, {uaUpdate, uaZoomBewehrungQuer}, 20017062},
    {"nbgLaengszug", Laengszug, {uaUpdate, uaZoomLaengszug}, 20011884},
    {"nbgBelastung", Belastung, {uaUpdate, uaZoomLasten}, 1093},
    {"nbgBracket", Bracket, {uaUpdate, uaZoomBracket}, 20000198},
    {"nbgErgebnis", Ergebnis, {}, 1132},
};

// The load group's caption under the seismic categories C to F.
constexpr int32_t kBelastungSeismicCaption = 20000805;

// The order in which clicks, and the other walks over the pages, reach them.
constexpr TMainGroup kClickOrder[] = {mgSchieneSchraube,   mgBeton,         mgBewehrungFlaeche,
                                      mgBewehrungZug,      mgBewehrungQuer, mgSupplementaryReinforcement,
                                      mgEdgeReinforcement, mgBelastung,     mgBracket,
                                      mgLaengszug};

// The drawing actions in the order ProcessGrafikUpdate runs them.
constexpr TGrafikUpdateAction kActionOrder[] = {uaUpdate,           uaUpdateMessage,     uaZoomBeton,
                                                uaZoomSchiene,      uaZoomLasten,        uaZoomBracket,
                                                uaZoomBewehrungZug, uaZoomBewehrungQuer, uaRebuild};

// The load page whose click handler also takes the last mass list; ConstructionClicked() compares
// the stored class name with this one.
const QString kLoadPageClass = QStringLiteral("TfrmEingabeSchieneDirekt");
// The page's class name as the main window asked the page registry for it.
constexpr char kPageClassProperty[] = "fastrionPageClass";

// The posted messages only: keys and clicks typed ahead wait until the handler that runs this returns. An
// exit handler runs this while the focus moves on; input taken here would reach the next control before its
// focus event, and a Tab in it would move the focus on without that control ever being entered or left.
void processPendingMessages() {
    // Timers and queued slots still run inside this call, so other handlers of the form can be
    // entered before it returns.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// The reference points into the static table and stays valid. The index is not checked: mgCount,
// which GroupOfSortOrder() returns for no match, must not be passed.
const TMainGroupInfo& MainGroupInfo(TMainGroup aGroup) {
    return kGroups[aGroup];
}

// Maps the sort order of a clicked drawing element to its input group. The number sets do not
// overlap, so the order of the tests does not matter; a new number must go into one set only. 506
// falls between the concrete numbers 501-504 and 507 but belongs to mgSchieneSchraube, while 520
// is in no set and gives mgCount. No number leads to the supplementary or edge reinforcement
// group.
TMainGroup GroupOfSortOrder(int32_t s) {
    if ((s >= 501 && s <= 504) || s == 507 || s == 508 || (s >= 524 && s <= 529) || s == 550) return mgBeton;
    if (s == 505 || s == 510 || s == 511 || s == 518 || s == 519 || s == 540 || (s >= 545 && s <= 549) ||
        (s >= 551 && s <= 553) || s == 1000 || s == 1999)
        return mgBelastung;
    if (s == 506 || s == 509 || (s >= 521 && s <= 523) || s == 557) return mgSchieneSchraube;
    if (s == 512) return mgBewehrungFlaeche;
    if (s == 513) return mgBewehrungZug;
    if (s == 514) return mgBewehrungQuer;
    if ((s >= 535 && s <= 538) || s == 541 || s == 542 || s == 544 || s == 554 || s == 555) return mgBracket;
    if (s == 558) return mgLaengszug;
    return mgCount;
}

// Builds the widgets only; the project, the input pages and the texts follow in Create(). The
// graphic factory is moved into the form.
TFastriMainForm::TFastriMainForm(TGraphicWindowFactory aGraphicFactory, QWidget* aOwner)
    : TfrmBrakvikCustomRibbonMain(aOwner), nbMain(new kit::NavigationBar(this)),
      pnlGraphic(new QWidget(this)), redtHinweise(new QTextEdit(this)),
      FGraphicFactory(std::move(aGraphicFactory)) {
    setObjectName(QStringLiteral("FastriMainForm"));
    nbMain->setObjectName(QStringLiteral("nbMain"));
    // The groups are created in table order, so nbg[i] and kGroups[i] describe the same group. The
    // named pointers below are aliases into this array.
    for (int i = 0; i < mgCount; ++i)
        nbg[i] = nbMain->addGroup(QString::fromLatin1(kGroups[i].Name));
    nbgProjektverwaltung = nbg[mgProjektverwaltung];
    nbgSchieneSchraube = nbg[mgSchieneSchraube];
    nbgBeton = nbg[mgBeton];
    nbgBewehrungFlaeche = nbg[mgBewehrungFlaeche];
    nbgBewehrungZug = nbg[mgBewehrungZug];
    nbgBewehrungQuer = nbg[mgBewehrungQuer];
    nbgSupplementaryReinforcement = nbg[mgSupplementaryReinforcement];
    nbgEdgeReinforcement = nbg[mgEdgeReinforcement];
    nbgLaengszug = nbg[mgLaengszug];
    nbgBelastung = nbg[mgBelastung];
    nbgBracket = nbg[mgBracket];
    nbgErgebnis = nbg[mgErgebnis];

    pnlGraphic->setObjectName(QStringLiteral("pnlGraphic"));
    // ClickFocus lets a click take the focus from an input control but keeps the panel out of the
    // Tab order.
    pnlGraphic->setFocusPolicy(Qt::ClickFocus);
    auto* graphicLayout = new QVBoxLayout(pnlGraphic);
    graphicLayout->setContentsMargins(0, 0, 0, 0);
    redtHinweise->setObjectName(QStringLiteral("redtHinweise"));
    redtHinweise->setReadOnly(true);
    redtHinweise->setFixedHeight(60);

    // The two columns fill the client area: the left one as wide as the pages need, the right one the rest.
    auto* columns = new kit::LayoutGroup(QStringLiteral("lgMainColumns"),
                                         kit::LayoutGroup::Orientation::Horizontal, lcMain);
    lgMain->addPage(columns, QStringLiteral("lciColumns"));
    lgMainLeft = columns->addGroup(QStringLiteral("lgMainLeft"), kit::LayoutGroup::Orientation::Vertical);
    lgMainRight = columns->addGroup(QStringLiteral("lgMainRight"), kit::LayoutGroup::Orientation::Vertical);
    lgMainRight->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lgMainLeft->addPage(nbMain, QStringLiteral("lciNavBar"));
    lgMainRight->addPage(pnlGraphic, QStringLiteral("lciGraphic"));
    lgMainRight->addItem(QString(), redtHinweise, QStringLiteral("lciHinweise"))->setCaptionVisible(false);
    // A starting width; UpdateInputWidth() sets it anew once pages and texts exist.
    lgMainLeft->setFixedWidth(ui::TCommonUtils::GetResolution(350));

    BuildCommands(); // the backstage menu's project commands come before its tabs
    tsRecentFiles = rbvMain->addTab(QStringLiteral("tsRecentFiles"));
    tsPrintPreview = rbvMain->addTab(QStringLiteral("tsPrintPreview"));
    tsImprint = rbvMain->addTab(QStringLiteral("tsImprint"));
    tsLicense = rbvMain->addTab(QStringLiteral("tsLicense"));
    tsDatenschutz = rbvMain->addTab(QStringLiteral("tsDatenschutz"));

    rbvMain->addMenuItem(actShowUpdate);
    rbvMain->addMenuItem(actExit);

    rsbMain->addPanel();
    // The callback holds a bare this pointer, so the receiver must not outlive the form. Handle()
    // depends on it, so nothing may be posted to the form before this point.
    FReceiver = std::make_unique<platform::MessageReceiver>(
        [this](uint32_t msg, intptr_t wParam, intptr_t lParam) { HandleMessage(msg, wParam, lParam); });
}

// Called here because in a base class destructor virtual calls no longer reach the overrides of
// this class.
TFastriMainForm::~TFastriMainForm() {
    Destroy();
}

platform::WindowHandle TFastriMainForm::Handle() const {
    return FReceiver->handle();
}

void TFastriMainForm::Create() {
    Create(ProgramArguments());
}

// Returns at once when the events are already wired, so a second call does not replace the
// project. The order matters: the language comes first because InitProject() already reads a
// resource text, InitProject() supplies the current position that steps 5 and 6 change, and step 6
// derives the seismic category from the design code set in step 5.
void TFastriMainForm::Create(const QStringList& aArguments) {
    if (EventsWired()) return;
    SelectLanguage();                                // 1
    TfrmBrakvikCustomRibbonMain::Create(aArguments); // 2
    FCalcThread = nullptr;                           // 3
    FPlausibility = std::make_unique<TCheckPlausibility>();
    FDefaultPosition = std::make_unique<TZRBPosition>();
    InitProject();           // 4
    InitOptions();           // 5
    InitSeismicCategory();   // 6
    LoadDatabases();         // 7
    InitShortcuts();         // 8
    {
        // The ribbon's views are built once, for the state after step 17, not at each step that changes it.
        const kit::BarManagerUpdate bars(*bmMain);
        InitForms();             // 9
        MergeStartTab();         // 10
        InitLanguageMenu();      // 11
        QueueStartChanges();     // 11, 12
        SetFirstPlausibleRail(); // 13
        ReadCommandLine();       // 14
        LoadResStrings();        // 15
        ActivateStartTab();      // 16
        UpdateCaption();         // 17
        UpdateVisibilities();
    }
    ForgetLastApp();       // 18
    KeepDefaultPosition(); // 19
}

// ---- construction steps ----

void TFastriMainForm::SelectLanguage() {
    InitGetResources(TGetResources::GetLastUsedLanguage());
}

void TFastriMainForm::InitComponents() {
    TfrmBrakvikCustomRibbonMain::InitComponents();
}

void TFastriMainForm::Init() {
    TfrmBrakvikCustomRibbonMain::Init();
    InitEvents();
}

// The handlers capture this. The one given to dmZRB is not a Qt connection and does not end with
// the form by itself, so FreeObjects() has to take it out.
void TFastriMainForm::InitEvents() {
    dmZRB->SetOnChange([this](int32_t aItem) { HandleChange(aItem); });
    // Closing the backstage puts the selection back on the recent files, so the next opening
    // starts there whichever tab was shown last.
    connect(rbvMain, &kit::BackstageView::closedUp, this,
            [this] { rbvMain->setActiveTabSilently(tsRecentFiles); });
    connect(rbvMain, &kit::BackstageView::tabChanged, this,
            [this](kit::BackstageTab* aTab) { BackstageTabChanged(aTab); });
    connect(nbMain, &kit::NavigationBar::groupExpanded, this,
            [this](kit::NavBarGroup* aGroup) { NavBarGroupExpanded(aGroup); });
}

// Starts with an unnamed project: its file name is a resource text, address and editor come from
// the stored settings, and one position with a count of 1 is made current. FProject keeps the
// ownership while dmZRB gets a bare pointer, which is why FreeObjects() clears that pointer before
// the project goes.
void TFastriMainForm::InitProject() {
    TZeltorRegistry settings;
    settings.LoadFromRegistry();
    FProject = std::make_unique<TProject>();
    FProject->FFileName = GetResText(400000);
    FProject->FBauvorhaben.clear();
    FProject->FAnschrift = settings.Anschrift;
    FProject->FBearbeiter = settings.Bearbeiter;
    FProject->FDatum = TDate{TRegistryHelper::DateTimeToNumber(QDateTime::currentDateTime())};
    dmZRB->SetProject(FProject.get());
    TZRBPosition* position = FProject->Positions().NewPosition();
    dmZRB->SetCurrentPosition(position);
    position->FNumber.clear();
    position->FAnzahl = 1;
    // Without loaded resources the position gets language 0.
    position->Einstellungen().FLanguageID = GlobalResources ? GlobalResources->GetLanguageID() : 0;
}

// Needs the current position from InitProject(). The stored number is cast to TProductMode without
// a range check here.
void TFastriMainForm::InitOptions() {
    TZeltorRegistry settings;
    settings.LoadFromRegistry();
    dmZRB->CurrentPosition()->Einstellungen().SetBemessungsverfahren(TProductMode(settings.Bemessung));
    dmZRB->SetCurrentPosition(dmZRB->CurrentPosition());
    // The registry value is a negative switch, so it is inverted: a stored true hides the update
    // command, and a missing value counts as false and leaves it visible. It is read from the
    // machine's hive and so applies to each user.
    FUpdateCommandVisible = !TRegistryHelper::GetBooleanOrDefault(
        HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Brakvik"), QStringLiteral("KeinUpdate"), false);
}

// The two USA modes and Canada start with seikAB, other design codes with seikNone. Neither is
// seikCDEF, so the load group starts with its ordinary caption.
void TFastriMainForm::InitSeismicCategory() {
    TZRBPosition* position = dmZRB->CurrentPosition();
    const TProductMode mode = position->Einstellungen().Bemessungsverfahren();
    position->Loads().FSeismicKategorieType =
        (mode == pmUSA_imperial || mode == pmUSA_metric || mode == pmCanada) ? seikAB : seikNone;
}

void TFastriMainForm::LoadDatabases() {
    dmZRB->LoadDatabases();
}

input::TPagePtr<input::TfrmCustomEingabe> TFastriMainForm::CreateGroupPage(TMainGroup aGroup,
                                                                           const QString& aClassName) {
    // Built under the group's control it fills: moving a built page there would restyle it whole.
    QWidget* host = nbg[aGroup]->groupControl();
    input::TPagePtr<input::TfrmCustomEingabe> page = input::CreateInputPage(aClassName, host);
    if (!page) {
        auto standIn = input::createPage<TfrmStandInPage>(aClassName, host);
        standIn->SetCaption(GetResText(kGroups[aGroup].CaptionId));
        page.reset(standIn.release());
    }
    page->setProperty(kPageClassProperty, aClassName);
    if (host) page->UpdateScrollBars();
    return page;
}

// A null page leaves the group's present page in place.
void TFastriMainForm::ShowPage(TMainGroup aGroup, input::TfrmCustomEingabe* aPage) {
    if (aPage) nbg[aGroup]->setPage(aPage);
}

// Returns the page of a group without giving up ownership. Null means that the page is not built
// or, for the bracket, not in use, so callers must test the result.
input::TfrmCustomEingabe* TFastriMainForm::Page(TMainGroup aGroup) const {
    switch (aGroup) {
    case mgProjektverwaltung:
        return FFormProjekt.get();
    case mgSchieneSchraube:
        return FFormSchieneSchraube.get();
    case mgBeton:
        return FFormBeton.get();
    case mgBewehrungFlaeche:
        return FFormBewehrungFlaeche.get();
    case mgBewehrungZug:
        return FFormBewehrungZug.get();
    case mgBewehrungQuer:
        return FFormBewehrungQuer.get();
    case mgSupplementaryReinforcement:
        return FFormBewehrungZulage.get();
    case mgEdgeReinforcement:
        return FFormBewehrungRegular.get();
    case mgLaengszug:
        return FFormlaengszug.get();
    case mgBelastung:
        return FFormBelastung.get();
    case mgBracket: {
        // Only while the position has a bracket: the page of an earlier bracket stays in its hidden group
        // until a bracket position replaces it, and no walk reaches it meanwhile.
        const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
        return position && position->Loads().LoadType() == ltBracket ? FFormBracket.get() : nullptr;
    }
    case mgErgebnis:
        return FFormResult.get();
    case mgCount:
        break;
    }
    return nullptr;
}

// Does nothing while the start form is absent or of another type. LoadResStrings() calls it again
// after reloading that form.
void TFastriMainForm::MergeStartTab() {
    if (auto* start = dynamic_cast<TfrmZRBStart*>(FFormStart.get())) MergeTab(start->rtMain, rtStart, true);
}

void TFastriMainForm::QueueStartChanges() {
    dmZRB->QueueNotifyChange(1, true);
    dmZRB->QueueNotifyChange(0, true);
}

void TFastriMainForm::ReadCommandLine() {
    // Clears the screw name left by the start steps, whether or not there is an argument.
    dmZRB->CurrentPosition()->Channel().FScrew.clear(); // the end of step 13
    if (Arguments().isEmpty()) {
        FParamString.clear();
        // Building the start position must not count as an edit, or closing an untouched program
        // could ask to save.
        dmZRB->SetChanged(false);
    } else {
        // Only the first argument is kept. It is not opened here but when WM_OPEN_PARAM_FILE
        // arrives after the window is shown.
        FParamString = Arguments().first();
    }
}

// Reloads the texts of the window and its pages, at start and after a language change. When
// ApplyPositionLanguage() returns true the base texts are loaded a second time, because the first
// load came before that change.
void TFastriMainForm::LoadResStrings() {
    TfrmBrakvikCustomRibbonMain::LoadResStrings(); // 1
    if (ApplyPositionLanguage()) TfrmBrakvikCustomRibbonMain::LoadResStrings();
    {
        // 2, with the locks released also on failure (3)
        struct Locks {
            // Holds the form by reference and pairs the three locks in constructor and destructor.
            // An exception from a page's text loading would otherwise leave the window without
            // repaints and the ribbon disabled.
            TFastriMainForm& form;
            explicit Locks(TFastriMainForm& aForm) : form(aForm) {
                form.setUpdatesEnabled(false);
                form.bmMain->beginUpdate();
                form.rbMain->setEnabled(false);
            }
            ~Locks() {
                form.bmMain->endUpdate();
                form.rbMain->setEnabled(true);
                form.setUpdatesEnabled(true);
            }
        } locks(*this);
        if (GlobalResources) ui::TVclLanguageHelper::SetVclResourceStringsByLCID(GlobalResources->GetLCID());
        rbMain->applicationButton()->setText(GetResText(20000662));
        tsRecentFiles->setCaption(GetResText(20000661));
        tsPrintPreview->setCaption(GetResText(20000651));
        tsImprint->setCaption(GetResText(20000660));
        tsLicense->setCaption(QStringLiteral("EULA"));
        tsDatenschutz->setCaption(GetResText(20014674));
        LoadCommandTexts();
        rtStart->setCaption(QString());
        // The load group is left out because its caption depends on the seismic category;
        // UpdateLoadGroupCaption() sets it next.
        for (int i = 0; i < mgCount; ++i)
            if (i != mgBelastung) nbg[i]->setCaption(GetResText(kGroups[i].CaptionId));
        UpdateLoadGroupCaption();
        // Input pages and other forms name their text loader differently, so the type decides at
        // run time. For a null pointer both casts give null and nothing happens, so pages not yet
        // built can be passed.
        const auto reload = [](QWidget* aForm) {
            if (auto* page = dynamic_cast<input::TfrmCustomEingabe*>(aForm))
                page->LoadResourceStrings();
            else if (auto* form = dynamic_cast<ui::TfrmCustom*>(aForm))
                form->LoadResStrings();
        };
        reload(FFormStart.get());
        for (QWidget* page :
             {static_cast<QWidget*>(FFormSchieneSchraube.get()), static_cast<QWidget*>(FFormBeton.get()),
              static_cast<QWidget*>(FFormBewehrungFlaeche.get()),
              static_cast<QWidget*>(FFormBewehrungZug.get()), static_cast<QWidget*>(FFormBewehrungQuer.get()),
              static_cast<QWidget*>(FFormBewehrungZulage.get()),
              static_cast<QWidget*>(FFormBewehrungRegular.get()), static_cast<QWidget*>(FFormProjekt.get()),
              static_cast<QWidget*>(FFormBelastung.get())})
            reload(page);
        if (TGraphicWindow* window = GraphicWindow()) window->LoadResStrings();
        reload(FFormRecentFiles);
        reload(FFormPrintPreview.get());
        reload(FFormlaengszug.get());
        reload(FFormResult.get());
        reload(FFormImprint);
        reload(FFormLicense);
        reload(FFormDatenschutz);
        // Asked through Page(), so a bracket page kept from an earlier position is passed over
        // while the current position has no bracket.
        reload(Page(mgBracket));
        MergeStartTab();
    }
    // Runs after the locks are released and the texts are set, since the size hints depend on the
    // length of the new texts.
    UpdateInputWidth();
}

// With seikCDEF the caption is text 20000805; with another category or no current position it is
// 1093 from the table. It has to be called again when the category changes.
void TFastriMainForm::UpdateLoadGroupCaption() {
    const TZRBPosition* position = dmZRB->CurrentPosition();
    const bool seismic = position && position->Loads().FSeismicKategorieType == seikCDEF;
    nbgBelastung->setCaption(GetResText(seismic ? kBelastungSeismicCaption : kGroups[mgBelastung].CaptionId));
}

void TFastriMainForm::ActivateStartTab() {
    rbMain->setActiveTabSilently(rtStart);
    rbMain->setWheelHook(
        [this](QWheelEvent& aEvent, bool& aHandled) { DoRibbonMouseWheel(aEvent, aHandled); });
    rbvMain->setActiveTabSilently(tsRecentFiles);
}

void TFastriMainForm::UpdateVisibilities() {
    TfrmBrakvikCustomRibbonMain::UpdateVisibilities();
    UpdateMainVisibilities();
}

void TFastriMainForm::ForgetLastApp() {
    GetCustomerUpdateConfig().ForgetLastApp();
}

// Runs as the last start step, so the copy holds the design code, the seismic category and the
// first plausible rail, not the empty position that Create() made.
void TFastriMainForm::KeepDefaultPosition() {
    FDefaultPosition->Assign(*dmZRB->CurrentPosition());
}

// ---- the small windows ----

bool TFastriMainForm::PrivacyConsentGiven() {
    // The shell:: is needed: the bare name would find this member and call itself without end.
    return shell::PrivacyConsentGiven();
}
int TFastriMainForm::AskPrivacyConsent() {
    return shell::AskPrivacyConsent(this);
}
void TFastriMainForm::ShowProgramInfo() {
    shell::ShowProgramInfo(this);
}

// ---- seams ----

void TFastriMainForm::StartRevitExchange() {
    // Without an exchange object there is no Revit link. The first callback takes the received
    // text; the second answers true while an import has to wait.
    if (!FRevitExchange) return;
    // An import while a calculation runs or an overview is open could free the position in use.
    FRevitExchange->Start([this](const QString& aText) { RevitDataIn(aText); },
                          [this] { return FCalcThread != nullptr || FFormResultOverview != nullptr; });
}

// ---- window state, show and close ----

void TFastriMainForm::RestoreWindowState() {
    // A stored state of 2 maximizes the window at once. Otherwise the window is fitted to the work
    // area of its screen: one 1200 high on a work area of 1040 is resized to 1040 and then
    // maximized. The width needs no test of its own in that case, as maximizing covers it.
    TZeltorRegistry settings;
    settings.LoadFromRegistry();
    if (settings.WindowState == 2) {
        setWindowState(windowState() | Qt::WindowMaximized);
        processPendingMessages();
        return;
    }
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect work = screen->availableGeometry();
    // The minimum sizes must come down first, because a widget cannot be resized below its
    // minimum.
    if (minimumHeight() > work.height()) setMinimumHeight(work.height());
    if (minimumWidth() > work.width()) setMinimumWidth(work.width());
    if (height() > work.height()) {
        resize(width(), work.height());
        setWindowState(windowState() | Qt::WindowMaximized);
    } else if (width() > work.width()) {
        resize(work.width(), height());
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TFastriMainForm::FormShow(QObject* Sender) {
    TfrmBrakvikCustomRibbonMain::FormShow(Sender); // 1
    rbMain->setColorSchemeName(ui::kBrakvikSkin);  // 2
    // The project group has no drawing actions in the table, so opening it sets the active group
    // without drawing.
    nbMain->expand(nbgProjektverwaltung, true);    // 3
    processPendingMessages();
    TGraphicWindow* window = GraphicWindow();
    if (window) { // 4: the stand-in has no current drawing; a real one decides in Show/FocusView
        window->Show();
        window->FocusView();
    }
    // Posted and then delivered by the next line, so the first drawing is made before step 6
    // changes the panel width. Only a window in its normal state is widened.
    platform::postMessage(Handle(), WM_GRAFIK_UPDATE, 0, 0); // 5
    processPendingMessages();
    if (window && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        window->WidenPnl3D(1);                                 // 6
    // Posting keeps a question or a file load out of the show handler; both run once control is
    // back in an event loop.
    platform::postMessage(Handle(), WM_PRIVACY_CONSENT, 1, 0); // 7
    platform::postMessage(Handle(), WM_OPEN_PARAM_FILE, 0, 0);
    StartRevitExchange(); // 8
}

// An open backstage takes the close request for itself: it closes and the window stays. Otherwise
// CheckSaveChanges() decides, and the design code and window state are stored even when the user
// then cancels.
void TFastriMainForm::FormCloseQuery(QObject* Sender, bool& CanClose) {
    TfrmBrakvikCustomRibbonMain::FormCloseQuery(Sender, CanClose);
    if (rbvMain->isShown()) {
        rbvMain->closeUp();
        CanClose = false;
        return;
    }
    CanClose = CheckSaveChanges();
    SaveDesignCodeAndWindowState();
}

void TFastriMainForm::FormMouseWheel(QObject*, Qt::KeyboardModifiers, int WheelDelta, QPoint MousePos,
                                     bool& Handled) {
    // MousePos is in screen coordinates and is mapped only for the hit test; the drawing window
    // gets the screen position.
    const QPoint local = pnlGraphic->mapFromGlobal(MousePos);
    if (local.x() >= 0 && local.x() <= pnlGraphic->width() && local.y() >= 0 &&
        local.y() <= pnlGraphic->height()) {
        if (pnlGraphic->isVisible() && pnlGraphic->isEnabled()) pnlGraphic->setFocus();
        if (TGraphicWindow* window = GraphicWindow())
            window->DoOnMouseWheel(WheelDelta, MousePos.x(), MousePos.y(), Handled);
        // Set even when there is no drawing window, so a wheel turn over the panel is not passed
        // on. It also overrides what the drawing window answered.
        Handled = true;
    } else {
        Handled = false;
    }
}

void TFastriMainForm::FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift) {
    TfrmBrakvikCustomRibbonMain::FormKeyDown(Sender, Key, Shift);
    constexpr quint16 kF1 = 0x70;
    if (Key == kF1) {
        // A zero key marks the key as used up. The base handler runs first, so a key it has set to
        // zero does not get here.
        Key = 0;
        ShowProgramInfo();
    }
}

// ---- drawing actions, groups, clicks ----

void TFastriMainForm::ProcessGrafikUpdate() {
    // Empties the set of pending actions, choosing by kActionOrder and not by the order of the
    // requests: with uaZoomBeton and uaUpdate pending, the update runs first and the zoom then
    // works on the new drawing. Several requests for one action count once.
    if (FUpdateGrafik.empty()) return;
    processPendingMessages();
    while (!FUpdateGrafik.empty()) {
        TGrafikUpdateAction next = uaNone;
        for (TGrafikUpdateAction action : kActionOrder)
            if (FUpdateGrafik.count(action)) {
                next = action;
                break;
            }
        // What is left is not in kActionOrder and would never be chosen; clearing the set keeps
        // the loop from running forever.
        if (next == uaNone) {
            FUpdateGrafik.clear();
            break;
        }
        // Removed before it runs, so an action that is requested again meanwhile stays in the set
        // and gets another round.
        FUpdateGrafik.erase(next);
        TGraphicWindow* window = GraphicWindow();
        // The action is already taken out, so without a drawing window the set still empties and
        // nothing is made up for later.
        if (!window) continue;
        switch (next) {
        case uaUpdate:
            if (!window->IsVisible()) window->Show();
            window->UpdateGraphic();
            break;
        case uaUpdateMessage:
            // Deferred by a message; HandleMessage() then redraws and resets the zoom.
            platform::postMessage(Handle(), WM_GRAFIK_UPDATE, 0, 1);
            break;
        case uaZoomBeton:
            window->ZoomBeton();
            break;
        case uaZoomSchiene:
            window->ZoomSchiene();
            break;
        case uaZoomLasten:
            window->ZoomLasten();
            break;
        case uaZoomBracket:
            window->ZoomBracket();
            break;
        case uaZoomBewehrungZug:
            window->ZoomBewehrungZug();
            break;
        case uaZoomBewehrungQuer:
            window->ZoomBewehrungQuer();
            break;
        case uaRebuild:
            window->UpdateGraphicAndResetZoom();
            break;
        default:
            break;
        }
    }
}

// Finds the table row by the group's pointer; an unknown group changes nothing. For mgBeton it
// sets Beton as active, queues uaUpdate and uaZoomBeton and runs them at once. The result group
// draws nothing and starts a calculation only if the position has no result yet.
void TFastriMainForm::NavBarGroupExpanded(kit::NavBarGroup* aGroup) {
    for (int i = 0; i < mgCount; ++i) {
        if (nbg[i] != aGroup) continue;
        dmZRB->SetActiveNavBarGroup(kGroups[i].ActiveGroup);
        if (i == mgErgebnis) {
            const TZRBPosition* position = dmZRB->CurrentPosition();
            if (position && !position->HasResult()) Calc();
            return;
        }
        if (kGroups[i].Actions.empty()) return;
        for (TGrafikUpdateAction action : kGroups[i].Actions)
            SetGrafikUpdateAction(action);
        ProcessGrafikUpdate();
        return;
    }
}

// Opens the group of the clicked element first and then tells each existing page in kClickOrder,
// not just the one opened. For 513 mgBewehrungZug opens; for 520 no group opens, yet the pages
// still hear of the click. 500 moves the focus to the status bar instead of opening a group.
void TFastriMainForm::ConstructionClicked(int32_t aSortOrder, const TLastMassList& aLastMassList) {
    const TMainGroup group = GroupOfSortOrder(aSortOrder);
    if (aSortOrder == 500)
        rsbMain->setFocus();
    else if (group != mgCount)
        nbMain->expand(nbg[group], true);
    for (TMainGroup pageGroup : kClickOrder) {
        input::TfrmCustomEingabe* page = Page(pageGroup);
        if (!page) continue;
        if (pageGroup == mgBelastung && page->property(kPageClassProperty).toString() == kLoadPageClass)
            page->ConstructionClicked(aSortOrder, aLastMassList);
        else
            page->ConstructionClicked(aSortOrder);
    }
}

// Makes the left column as wide as its widest listed page, with the scaled 350 as lower limit. If
// scaling leaves the numbers as they are, a page hint of 400 gives 400 + 20 = 420, and one of 300
// stays at 350. Groups not in the list do not widen the column.
void TFastriMainForm::UpdateInputWidth() {
    int width = ui::TCommonUtils::GetResolution(350);
    const int margin = ui::TCommonUtils::GetResolution(20);
    for (TMainGroup group :
         {mgSchieneSchraube, mgBeton, mgBewehrungFlaeche, mgBewehrungZug, mgSupplementaryReinforcement,
          mgEdgeReinforcement, mgProjektverwaltung, mgErgebnis})
        if (const input::TfrmCustomEingabe* page = Page(group))
            width = std::max(width, page->Content()->sizeHint().width() + margin);
    lgMainLeft->setFixedWidth(width);
}

// ---- messages ----

void TFastriMainForm::ZoomTo(intptr_t aWhat, bool aHighlight) {
    // Targets 1 and 3 can also be highlighted; for the others aHighlight has no effect. 4 and 5
    // both show the concrete.
    TGraphicWindow* window = GraphicWindow();
    if (!window) return;
    switch (aWhat) {
    case 1:
        window->ZoomLasten();
        if (aHighlight) window->HighlightLasten();
        break;
    case 2:
        window->ZoomBewehrungQuer();
        break;
    case 3:
        window->ZoomSchiene();
        if (aHighlight) window->HighlightSchiene();
        break;
    case 4:
    case 5:
        window->ZoomBeton();
        break;
    case 6:
        window->ZoomBewehrungZug();
        break;
    default:
        break;
    }
}

// Receives the messages posted to Handle(). The last parameter is not used, so a WM_GRAFIK_UPDATE
// posted with 1 acts like one posted with 0.
void TFastriMainForm::HandleMessage(uint32_t aMsg, intptr_t wParam, intptr_t) {
    TGraphicWindow* window = GraphicWindow();
    switch (aMsg) {
    case WM_GRAFIK_UPDATE:
        if (window) {
            if (!window->IsVisible()) window->Show();
            window->UpdateGraphicAndResetZoom();
        }
        break;
    case WM_GRAFIK_ZOOM_ALL:
        if (window) window->ZoomAll();
        break;
    case WM_CALC_DONE:
        CalcDone(wParam);
        break;
    case WM_ZOOM_TO:
        // Tested here although ZoomTo() ignores unknown targets, so that a wrong number does not
        // run pending messages either.
        if (wParam < 1 || wParam > 6) break;
        processPendingMessages();
        ZoomTo(wParam, true);
        break;
    case WM_REBUILD_ZOOM_TO:
        if (wParam < 1 || wParam > 6) break;
        // Redraws before zooming, so the zoom fits the changed geometry. Unlike WM_ZOOM_TO, this
        // message does not highlight.
        if (window) window->UpdateGraphic();
        ZoomTo(wParam, false);
        break;
    case WM_PRIVACY_CONSENT:
        // Only mrAbort ends the program, and it does so through close(), so the usual close query
        // still runs.
        if (!PrivacyConsentGiven() && AskPrivacyConsent() == ui::mrAbort) close();
        break;
    case WM_OPEN_PARAM_FILE:
        if (!FParamString.isEmpty()) {
            processPendingMessages();
            // OpenProjectFile passes over a missing file; one named at start is reported. An integer is
            // a calling program's window handle, not a file the user named.
            bool isHandle = false;
            // Only the success flag is of use: "12345" counts as a handle and is not reported as
            // missing, while "plan.xyz" is looked up as a file.
            FParamString.toLongLong(&isHandle);
            const bool missing = !isHandle && !QFileInfo(FParamString).isFile();
            OpenProjectFile(FParamString, 0, false);
            if (missing)
                platform::DialogService::instance().messageBox(platform::MessageKind::Error, QString(),
                                                               ProjectFileNotFoundText(FParamString),
                                                               platform::dbOK, platform::dbOK);
            // Emptied so that a further message does not open the same file again.
            FParamString.clear();
        }
        break;
    default:
        break;
    }
}

// ---- destruction ----

void TFastriMainForm::FreeComponents() {}

void TFastriMainForm::FreeObjects() {
    // Comes first: a change reported during the teardown would otherwise call HandleChange() on a
    // form whose pages are partly gone.
    if (dmZRB) dmZRB->SetOnChange(nullptr);
    FDefaultPosition.reset();
    FFormSchieneSchraube.reset();
    FFormBeton.reset();
    FFormBewehrungFlaeche.reset();
    FFormBewehrungZug.reset();
    FFormBewehrungQuer.reset();
    FFormBewehrungZulage.reset();
    FFormBewehrungRegular.reset();
    FFormProjekt.reset();
    FFormBelastung.reset();
    FFormBracket.reset();
    FFormlaengszug.reset();
    FFormStart.reset();
    FPlausibility.reset();
    // Taken out only if it is this form's own window, so a drawing registered by someone else
    // stays. It happens before the widget is freed, which would leave dmZRB with a dangling
    // pointer.
    if (dmZRB && dmZRB->FormGraphic() == FFormGraphic.Window) dmZRB->SetFormGraphic(nullptr);
    FFormGraphic.Window = nullptr;
    FFormGraphic.Widget.reset();
    // The recent files and the three information forms are bare pointers, so they are deleted by
    // hand. Setting them to null makes a repeated run harmless, since deleting null does nothing.
    delete FFormRecentFiles;
    FFormRecentFiles = nullptr;
    FFormPrintPreview.reset();
    FFormProgress.reset();
    FFormResult.reset();
    delete FFormImprint;
    FFormImprint = nullptr;
    delete FFormLicense;
    FFormLicense = nullptr;
    delete FFormDatenschutz;
    FFormDatenschutz = nullptr;
    // The project goes after the pages and the drawing, and dmZRB lets go of it first. The
    // comparison leaves a project set by another owner in place.
    if (dmZRB && dmZRB->Project() == FProject.get()) dmZRB->SetProject(nullptr);
    FProject.reset();
    GlobalResources.reset();
}

} // namespace shell
