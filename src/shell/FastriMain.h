#pragma once
// TFastriMainForm: the program's main window. It owns the project, the drawing window (made by the factory
// the program hands in), the input pages of the navigation groups (from the page registry; the stand-in page
// for a class nobody registered), the backstage pages and the progress window. Create it with
// ui::createForm<T>() (Create runs the construction steps after the constructor) and call Destroy() before
// deleting it.
//
// The members marked "seam" do nothing (or answer the neutral value) until the issue that owns them fills
// them.
#include "shell/BrakvikCustomRibbonMainForm.h"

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

namespace kit {
class BackstageTab;
class NavBarGroup;
class NavigationBar;
} // namespace kit
namespace ui {
class TfrmCommonProgress;
}

namespace shell {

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
    virtual void InitShortcuts();    // seam: main window commands
    virtual void InitForms();        // seam: main window pages (stand-ins until then)
    virtual void MergeStartTab();    // seam: Start tab
    virtual void InitLanguageMenu(); // seam: main window commands
    virtual void QueueStartChanges();
    virtual void SetFirstPlausibleRail(); // seam: calculation request
    virtual void ReadCommandLine();
    virtual void ActivateStartTab();
    virtual void UpdateCaption(); // seam: main window commands
    virtual void ForgetLastApp(); // seam: update configuration
    virtual void KeepDefaultPosition();

    // ---- the small windows (ShellForms.h) ----
    virtual bool PrivacyConsentGiven();
    virtual int AskPrivacyConsent();
    virtual void ShowProgramInfo();

    // ---- after the first show ----
    virtual void StartRevitExchange(); // seam: Revit exchange

    // ---- the other seams ----
    virtual bool CheckSaveChanges(); // seam: answers true
    virtual void OpenProjectFile(const QString& aFileName, int aIndex, bool aBeforeShow); // seam
    virtual void Calc();                                 // seam: calculation request
    virtual void CalcDone(intptr_t aResultCode);         // seam: message 1030
    virtual void HandleChange(int32_t aLastChangedItem); // seam: change handling
    void OnFileClick(const QString& aFileName) override; // seam: main window commands
    void OnFolderClick(const QString& aFolder) override; // seam: main window commands
    bool UpdateCommandVisible() const { return FUpdateCommandVisible; }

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

    // ---- fields ----
    std::unique_ptr<TProject> FProject;
    TGraphicWindowParts FFormGraphic;
    std::unique_ptr<TCheckPlausibility> FPlausibility;
    void* FCalcThread = nullptr; // not owned; the calculation issue gives it its type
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

private:
    TGraphicWindowFactory FGraphicFactory;
    std::unique_ptr<platform::MessageReceiver> FReceiver;
    bool FUpdateCommandVisible = true;
};

} // namespace shell
