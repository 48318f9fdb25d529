#pragma once
// TFastriMainForm: the program's main window. It owns the project, the drawing window (made by the factory
// the program hands in), the input pages of the navigation groups (from the page registry; the stand-in page
// for a class nobody registered), the backstage pages and the progress window. Create it with
// ui::createForm<T>() (Create runs the construction steps after the constructor) and call Destroy() before
// deleting it. The steps and the behaviour are virtual, so tests replace single steps.
#include "shell/BrakvikCustomRibbonMainForm.h"

#include "foundation/GetResources.h"
#include "foundation/ZeltorTypeDefs.h"
#include "input/CustomEingabe.h"
#include "model/GraphicWindow.h"

#include "platform/PostedMessages.h"
#include "shell/ShellForms.h"

#include <set>

#include <functional>
#include <memory>

class QTextEdit;
class TProject;
class TZRBPosition;
class TCheckPlausibility;
class TCalcThread;
class TPlausibility;
class TDBRail;

namespace result {
class IResultOverview;
}

namespace kit {
class Action;
class BackstageTab;
class BarButton;
class BarSubItem;
class NavBarGroup;
class NavigationBar;
} // namespace kit
namespace ui {
class TfrmCommonProgress;
}

namespace shell {

class IRevitExchange;
class IRevitTransfer;

// The drawing window of the main window: the widget that goes into pnlGraphic and its drawing interface
// (usually the same object).
struct TGraphicWindowParts {
    std::unique_ptr<QWidget> Widget;
    TGraphicWindow* Window = nullptr;
};
using TGraphicWindowFactory = std::function<TGraphicWindowParts(QWidget* aParent)>;
// The stand-in drawing window: an empty panel whose every operation does nothing.
TGraphicWindowParts CreateStandInGraphicWindow(QWidget* aParent);

// Messages the main window answers.
enum : uint32_t {
    WM_GRAFIK_UPDATE = 1027,
    WM_GRAFIK_ZOOM_ALL = 1028,
    WM_CALC_DONE = 1030,
    WM_ZOOM_TO = 1031,
    WM_REBUILD_ZOOM_TO = 1032,
    WM_PRIVACY_CONSENT = 1037,
    WM_OPEN_PARAM_FILE = 1038,
};

// The groups of the navigation bar, in bar order.
enum TMainGroup : int {
    mgProjektverwaltung,
    mgSchieneSchraube,
    mgBeton,
    mgBewehrungFlaeche,
    mgBewehrungZug,
    mgBewehrungQuer,
    mgSupplementaryReinforcement,
    mgEdgeReinforcement,
    mgLaengszug,
    mgBelastung,
    mgBracket,
    mgErgebnis,
    mgCount
};

// One row of the group table: the component name, the active group it sets, the drawing actions it asks for,
// and the caption's text id.
struct TMainGroupInfo {
    const char* Name;
    TNavBarGroupType ActiveGroup;
    std::vector<TGrafikUpdateAction> Actions;
    int32_t CaptionId;
};
const TMainGroupInfo& MainGroupInfo(TMainGroup aGroup);
// The group a click on a drawn part of that sort order expands; mgCount for none (500 included).
TMainGroup GroupOfSortOrder(int32_t aSortOrder);

class TFastriMainForm : public TfrmBrakvikCustomRibbonMain, public RecentFilesHost {
public:
    explicit TFastriMainForm(TGraphicWindowFactory aGraphicFactory = CreateStandInGraphicWindow,
                             QWidget* aOwner = nullptr);
    ~TFastriMainForm() override;

    // Construction after the constructor: the text service, the inherited construction, then the main
    // window's own steps.
    void Create();
    void Create(const QStringList& aArguments);

    // ---- overrides of the ribbon base ----
    void Init() override;
    void InitComponents() override;
    void FormShow(QObject* Sender) override;
    void FormCloseQuery(QObject* Sender, bool& CanClose) override;
    void FormMouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos,
                        bool& Handled) override;
    void FormKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift) override;
    void LoadResStrings() override;
    void UpdateVisibilities() override;
    void RestoreWindowState() override;
    void FreeComponents() override;
    void FreeObjects() override;

    // ---- construction steps ----
    virtual void SelectLanguage();
    virtual void InitEvents();
    virtual void InitProject();
    virtual void InitOptions();
    virtual void InitSeismicCategory();
    virtual void LoadDatabases();
    virtual void InitShortcuts();
    virtual void InitForms();     // the pages, the backstage pages, the progress and drawing windows
    virtual void MergeStartTab(); // the Start tab's groups into rtStart
    virtual void InitLanguageMenu();
    virtual void QueueStartChanges();
    virtual void SetFirstPlausibleRail();
    virtual void ReadCommandLine();
    virtual void ActivateStartTab();
    virtual void UpdateCaption();
    virtual void ForgetLastApp(); // the update configuration forgets the last application
    virtual void KeepDefaultPosition();

    // ---- the small windows (ShellForms.h) ----
    virtual bool PrivacyConsentGiven();
    virtual int AskPrivacyConsent();
    virtual void ShowProgramInfo();

    // ---- after the first show ----
    virtual void StartRevitExchange(); // the Revit exchange's poll, when one is installed

    // ---- project, calculation and change handling ----
    // The save question before the project is left: true when the caller may go on.
    virtual bool CheckSaveChanges();
    // The one way a project file is opened; true for a successful load.
    virtual bool OpenProjectFile(const QString& aFileName, int aIndex, bool aBeforeShow);
    virtual void Calc();
    virtual void CalcDone(intptr_t aResultCode);         // message 1030
    virtual void HandleChange(int32_t aLastChangedItem); // dmZRB's OnChange
    void OnFileClick(const QString& aFileName) override;
    void OnFolderClick(const QString& aFolder) override;
    bool UpdateCommandVisible() const { return FUpdateCommandVisible; }
    virtual void UpdateResult(); // the result panel shows the current results

    // ---- commands and project files ----
    void ActButtonExecute(QObject* aSender);
    virtual void NewProject();
    virtual void OpenProject();
    virtual void SaveProject();
    virtual void SaveProjectAs();
    void ShowPrintPreview(TReportType aReportType);
    virtual void ExportToSpreadsheet();
    void StartUpdateClient();
    void SetLanguage(TLanguageSelect aLanguage);
    void AddToRecentFiles(const QString& aFileName);
    void BackstageTabChanged(kit::BackstageTab* aTab);
    // Whether the project has a file: a file of its name exists.
    bool ProjectHasFile() const;
    virtual void RecreateVariantPages(); // the transverse edge reinforcement, load and bracket pages anew
    virtual void PreparePrintPreview();  // the print preview's file path, editors, visibilities, report
    virtual QString UpdateClientFile();  // the update configuration's client file
    virtual void RememberLastApp();      // the last-application marker "ZRB"

    // ---- calculation request ----
    // Rebuilds the current position's result list: the fixed channel, or every catalog candidate.
    void CreateResults();
    // Runs the plausibility rules on the results and shows the leading message.
    void CheckPlausibility();
    // The hardest message of all results when it is a global one; null otherwise.
    TPlausibility* GetHardestPlausibility() const;
    // The first message of the first result whose code every result carries; null when there is none.
    TPlausibility* GetCommonPlausibility() const;
    void SetPlausibilityText(const TPlausibility* aPlausibility);
    // Whether a calculation may start; marks the results with a local error (ErrorValue 8).
    bool CanCalc();
    // The chosen channel: the best utilisation within 100 % among the results without an error.
    void SelectBestChannel();
    void CalcChannel();
    void ShowResultOverview();
    void ResultOverviewSelectChannel(const QString& aChannelGUID);
    void ResultOverviewCalcReady();
    void ResultOverviewCalcReadyAll();
    // Whether the channel is a candidate for the position (the catalog tests of CreateResults).
    static bool IsCandidateChannel(const TDBRail& aRail, const TZRBPosition& aPosition);

    // ---- pages and change handling ----
    // Each frees its group's page and creates the one the current position asks for (none: the group
    // stays empty).
    void InitFormBewehrungQuer();
    void InitFormBelastung();
    void InitFormBracket();
    void NotifyPages(int32_t aLastChangedItem);
    void InitPageValues();
    // Resets the current position to its design code's defaults, keeping design code, load type and channel
    // position.
    void ResetPositionDefaults();
    void DesignCodeDataChanged();
    // The design code and the window state to the user's settings.
    void SaveDesignCodeAndWindowState();

    // ---- Revit import ----
    // The exchange that reads received texts and answers the add-in; none: no text arrives.
    void SetRevitExchange(std::unique_ptr<IRevitExchange> aExchange);
    IRevitExchange* RevitExchange() const { return FRevitExchange.get(); }
    void RevitDataIn(const QString& aText);
    void ImportRevitChannels(bool aNewProject, IRevitTransfer& aTransfer);

    // ---- behaviour ----
    void SetGrafikUpdateAction(TGrafikUpdateAction aAction) { FUpdateGrafik.insert(aAction); }
    const std::set<TGrafikUpdateAction>& PendingGrafikUpdate() const { return FUpdateGrafik; }
    void ProcessGrafikUpdate();
    void NavBarGroupExpanded(kit::NavBarGroup* aGroup);
    void ConstructionClicked(int32_t aSortOrder, const TLastMassList& aLastMassList);
    void UpdateInputWidth();
    void HandleMessage(uint32_t aMsg, intptr_t wParam, intptr_t lParam);
    platform::WindowHandle Handle() const;

    // ---- components ----
    kit::NavigationBar* nbMain;
    kit::NavBarGroup* nbg[mgCount] = {};
    kit::NavBarGroup* nbgProjektverwaltung = nullptr;
    kit::NavBarGroup* nbgSchieneSchraube = nullptr;
    kit::NavBarGroup* nbgBeton = nullptr;
    kit::NavBarGroup* nbgBewehrungFlaeche = nullptr;
    kit::NavBarGroup* nbgBewehrungZug = nullptr;
    kit::NavBarGroup* nbgBewehrungQuer = nullptr;
    kit::NavBarGroup* nbgSupplementaryReinforcement = nullptr;
    kit::NavBarGroup* nbgEdgeReinforcement = nullptr;
    kit::NavBarGroup* nbgLaengszug = nullptr;
    kit::NavBarGroup* nbgBelastung = nullptr;
    kit::NavBarGroup* nbgBracket = nullptr;
    kit::NavBarGroup* nbgErgebnis = nullptr;
    QWidget* pnlGraphic;
    QTextEdit* redtHinweise;
    kit::LayoutGroup* lgMainLeft;
    kit::LayoutGroup* lgMainRight;
    kit::BackstageTab* tsRecentFiles;
    kit::BackstageTab* tsPrintPreview;
    kit::BackstageTab* tsImprint;
    kit::BackstageTab* tsLicense;
    kit::BackstageTab* tsDatenschutz;
    kit::Action* actNewProject;
    kit::Action* actOpenProject;
    kit::Action* actSaveProject;
    kit::Action* actSaveProjectAs;
    kit::Action* actShowUpdate;
    kit::Action* actShowReleaseHistory;
    kit::Action* actExit;
    kit::Action* actKurzausdruck;
    kit::Action* actLangausdruck;
    kit::Action* actAusschreibungstext;
    kit::Action* actStueckliste;
    kit::Action* actTARVOExcelExport;
    kit::Action* actPrintPreview;
    kit::Action* actLanguage_;
    kit::BarSubItem* bsiQatPrint;
    kit::BarSubItem* bsiQatLanguage;

    // ---- fields ----
    std::unique_ptr<TProject> FProject;
    TGraphicWindowParts FFormGraphic;
    std::unique_ptr<TCheckPlausibility> FPlausibility;
    TCalcThread* FCalcThread = nullptr; // the last one started; it frees itself, so never dereferenced
    result::IResultOverview* FFormResultOverview = nullptr; // only while an overview is open
    TErgebnisTyp FErgebnisTyp = etSchiene;
    input::TPagePtr<input::TfrmCustomEingabe> FFormSchieneSchraube, FFormBeton, FFormBewehrungFlaeche,
        FFormBewehrungZug, FFormBewehrungQuer, FFormBewehrungZulage, FFormBewehrungRegular, FFormBelastung,
        FFormBracket, FFormlaengszug, FFormProjekt;
    QWidget* FFormLicense = nullptr;
    QWidget* FFormImprint = nullptr;
    QWidget* FFormDatenschutz = nullptr;
    std::set<TGrafikUpdateAction> FUpdateGrafik;
    std::unique_ptr<QWidget> FFormStart;
    QWidget* FFormRecentFiles = nullptr;
    std::unique_ptr<QWidget> FFormPrintPreview;
    std::unique_ptr<ui::TfrmCommonProgress> FFormProgress;
    input::TPagePtr<input::TfrmCustomEingabe> FFormResult;
    std::unique_ptr<TZRBPosition> FDefaultPosition;
    QString FParamString;

    // The page of a group (null when absent).
    input::TfrmCustomEingabe* Page(TMainGroup aGroup) const;
    TGraphicWindow* GraphicWindow() const { return FFormGraphic.Window; }

protected:
    // The page for a group: the registered class, else the stand-in page with the group's caption.
    input::TPagePtr<input::TfrmCustomEingabe> CreateGroupPage(TMainGroup aGroup, const QString& aClassName);
    void ShowPage(TMainGroup aGroup, input::TfrmCustomEingabe* aPage);
    void ZoomTo(intptr_t aWhat, bool aHighlight);
    // Every overview opens here: created through the program's factory (none installed: nothing happens),
    // given the kind, the current position, the callbacks and aCanCalc, initialised, filled by aFill and
    // shown modally. FFormResultOverview refers to it exactly while it exists, also when showing raises.
    void OpenResultOverview(TErgebnisTyp aKind, bool aCanCalc,
                            const std::function<void(result::IResultOverview&)>& aFill);
    void ConnectResultOverview(result::IResultOverview& aOverview, TErgebnisTyp aKind, bool aCanCalc);
    void ExpandResultGroupSilently();
    // The groups, the print tab and commands, then every page's own visibilities.
    void UpdateMainVisibilities();
    // The load group's caption names seismic loads while the current position is of category C to F.
    void UpdateLoadGroupCaption();
    void BuildCommands();
    void LoadCommandTexts();
    // The language entry of the current language is down and lends the submenu its caption and image.
    void MarkCurrentLanguage();
    // The position's LanguageID becomes the user-interface language; true when the language changed.
    bool ApplyPositionLanguage();
    // Asks for a file name to save under, starting in aFolder (empty: where the dialogs were left); empty
    // when cancelled. aDialogAsksOverwrite false: the caller asks itself before it replaces a file.
    QString AskSaveFileName(int32_t aTitle, const QString& aFilter, const QString& aExtension,
                            const QString& aProposed, const QString& aFolder = QString(),
                            bool aDialogAsksOverwrite = true);
    void ReloadEdgeDistances();

private:
    // The project file as this window last read or wrote it: another window may have saved over it since.
    struct FileStamp {
        QString Path;
        int64_t Size = -1;
        int64_t Modified = -1; // milliseconds since the epoch
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp StampOf(const QString& aFileName);
    void RememberProjectFile();
    // Whether a save may replace the project's file: it is as this window left it, or the user agrees.
    bool MayReplaceProjectFile();

    FileStamp FProjectFileStamp;
    TGraphicWindowFactory FGraphicFactory;
    std::unique_ptr<platform::MessageReceiver> FReceiver;
    bool FUpdateCommandVisible = true;
    std::unique_ptr<IRevitExchange> FRevitExchange;
};

} // namespace shell
