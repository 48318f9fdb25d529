// The main window's commands: the actions of the quick-access toolbar and the backstage view, the project
// commands with the save question, the opening of project files, the recent files, the spreadsheet export,
// the language submenu and the caption.
#include "shell/FastriMain.h"

#include "shell/CustomerUpdateConfig.h"
#include "shell/ProjectFileRefusal.h"
#include "shell/ShellForms.h"
#include "shell/ZRBPrintPreviewForm.h"
#include "shell/ZRBTarvoExcelExport.h"

#include "calculation/CatalogListsAdapter.h"
#include "foundation/GetResources.h"
#include "model/ParameterEinstellungen.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/DelphiFormat.h"
#include "platform/DialogService.h"
#include "platform/Shell.h"
#include "ui/Flags.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BackstageView.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/ImageList.h"
#include "ui/kit/NavigationBar.h"
#include "ui/kit/Ribbon.h"

#include <QDateTime>
#include <QFileInfo>
#include <QToolButton>

namespace shell {

namespace {

// The two modifier bits lie above the key codes, so a shortcut is their plain sum: Ctrl+N is
// 0x4000 + 0x4E = 0x404E, and Ctrl+Shift+S is 0x4000 + 0x2000 + 0x53 = 0x6053.
constexpr int kShift = 0x2000;
constexpr int kCtrl = 0x4000;
constexpr int kF2 = 0x71;
constexpr int kF3 = 0x72;

// One row per command. Member points at the form's field for the action: BuildCommands fills that
// field, while LoadCommandTexts and InitShortcuts read it back, so neither may run before
// BuildCommands.
struct CommandInfo {
    kit::Action* TFastriMainForm::*Member;
    const char* Name;
    int Tag;
    int32_t Caption; // 0: none
    int32_t Hint;    // 0: none
    int ShortCut;
    int Image;
};

// Tag is the link to the switch in ActButtonExecute, so a new command needs a row here and a case
// there. The two rows with tag 0 reach the default branch and do nothing when executed;
// actPrintPreview still lends its caption and picture to the print submenu.
const CommandInfo kCommands[] = {
    {&TFastriMainForm::actNewProject, "actNewProject", 11, 20000663, 400000, kCtrl + 'N', 0},
    {&TFastriMainForm::actOpenProject, "actOpenProject", 12, 20000664, 400001, kCtrl + 'O', 1},
    {&TFastriMainForm::actSaveProject, "actSaveProject", 14, 20000665, 400002, kCtrl + 'S', 2},
    {&TFastriMainForm::actSaveProjectAs, "actSaveProjectAs", 15, 20000666, 400003, kCtrl + kShift + 'S', 3},
    {&TFastriMainForm::actShowUpdate, "actShowUpdate", 16, 20000668, 400229, kCtrl + 'U', 4},
    {&TFastriMainForm::actShowReleaseHistory, "actShowReleaseHistory", 5, 20000606, 20000606, 0, 5},
    {&TFastriMainForm::actExit, "actExit", 27, 20000667, 0, kCtrl + 'Q', 6},
    {&TFastriMainForm::actKurzausdruck, "actKurzausdruck", 17, 1443, 0, kF2, 7},
    {&TFastriMainForm::actLangausdruck, "actLangausdruck", 18, 1444, 0, kF3, 7},
    {&TFastriMainForm::actAusschreibungstext, "actAusschreibungstext", 19, 1372, 0, 0, 7},
    {&TFastriMainForm::actStueckliste, "actStueckliste", 20, 1161, 0, 0, 7},
    // No picture: index 8 is the first language's flag.
    {&TFastriMainForm::actTARVOExcelExport, "actTARVOExcelExport", 21, 1299, 0, 0, -1},
    {&TFastriMainForm::actPrintPreview, "actPrintPreview", 0, 1159, 0, kCtrl + 'P', 7},
    {&TFastriMainForm::actLanguage_, "actLanguage_", 0, 0, 0, 0, -1},
};

// Language is stored as the menu item's tag and compared with the current language in
// MarkCurrentLanguage. Captions may repeat, as the four English entries show, so an entry is told
// apart by Language and not by its text.
struct LanguageEntry {
    TLanguageSelect Language;
    int32_t Caption;
    int Image; // the country's flag in il16/il32
    ui::Flag Country;
};

using ui::Flag;
// The order here is the order in the submenu. Entries may share a picture index, as both Canadian
// ones do with 19, but then they must name the same country, because fillImages draws the first
// entry that has the index.
const LanguageEntry kLanguages[] = {
    {lsDE_DE, 300024, 8, Flag::Germany},   {lsEN_GB, 300025, 9, Flag::UK},
    {lsEN_US, 300032, 10, Flag::USA},      {lsFR_FR, 300026, 11, Flag::France},
    {lsIT_IT, 300027, 12, Flag::Italy},    {lsCS, 300028, 13, Flag::Czechia},
    {lsPL, 300029, 14, Flag::Poland},      {lsZH_CN, 300030, 15, Flag::China},
    {lsDA, 300033, 16, Flag::Denmark},     {lsNL_NL, 300034, 17, Flag::Netherlands},
    {lsRO, 20000103, 18, Flag::Romania},   {lsEN_CA, 300025, 19, Flag::Canada},
    {lsFR_CA, 300026, 19, Flag::Canada},   {lsEN_hk, 300025, 20, Flag::HongKong},
    {lsZH_hk, 300030, 20, Flag::HongKong}, {lsFI, 20000624, 21, Flag::Finland},
    {lsKO, 20000820, 22, Flag::Korea},     {lsEN_AU, 300025, 23, Flag::Australia},
};
// One more than the highest index in kLanguages (23). A language with a new flag has to raise it,
// or its picture lies outside the list.
constexpr int kImageCount = 24;

// The pictures of il16/il32: 0-7 the actions' (none), 8-23 the languages' flags, drawn when first shown.
void fillImages(kit::ImageList& aList) {
    // The index is looked up in kLanguages on each drawing request: 11 finds the French entry and
    // gives its flag, while 3 matches no entry and gives an empty pixmap.
    aList.addDrawn(kImageCount, [](int aIndex, QSize aSize) {
        for (const LanguageEntry& entry : kLanguages)
            if (entry.Image == aIndex) return ui::flagPicture(entry.Country, aSize);
        return QPixmap();
    });
}

// The question before a save replaces a project file that changed since this window read or wrote it.
constexpr int32_t kReplaceChangedFileText = 20090200;
const QString kReplaceChangedFileDefault = QStringLiteral(
    "Filen \"%s\" er blevet gemt af et andet vindue, efter at den blev åbnet her. Vil du overskrive den?");

const QString kProjectExtension = QStringLiteral("tqm");
const QString kProjectFilter = QStringLiteral("*.tqm|*.tqm");
const QString kSpreadsheetExtension = QStringLiteral("xlsx");
const QString kSpreadsheetFilter = QStringLiteral("Microsoft Excel|*.xlsx");

// "Description|pattern" pairs as the dialog service writes them: "Description (pattern);;...".
QString dialogFilter(const QString& aPairs) {
    const QStringList parts = aPairs.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return filters.join(QStringLiteral(";;"));
}

// Gives the name exactly one wanted extension by replacing whatever follows the last dot:
// "plan.txt" has 8 characters, less 3 for the suffix and 1 for the dot leaves "plan", and the
// result is "plan.tqm". A name without a suffix is extended, and one that already ends in ".tqm"
// comes out the same.
QString withExtension(const QString& aFileName, const QString& aExtension) {
    const QFileInfo info(aFileName);
    const QString base =
        info.suffix().isEmpty() ? aFileName : aFileName.left(aFileName.size() - info.suffix().size() - 1);
    return base + QLatin1Char('.') + aExtension;
}

// The project actions a recent-files click disables while it runs; enabled again also on failure.
class ProjectActionsDisabled {
public:
    // The guard keeps plain pointers, so the actions must outlive it. The destructor sets them
    // enabled without looking at their earlier state; do not pass an action that has to stay
    // disabled afterwards.
    explicit ProjectActionsDisabled(std::initializer_list<kit::Action*> aActions) : FActions(aActions) {
        for (kit::Action* action : FActions)
            action->setEnabled(false);
    }
    ~ProjectActionsDisabled() {
        for (kit::Action* action : FActions)
            action->setEnabled(true);
    }

private:
    std::vector<kit::Action*> FActions;
};

} // namespace

// ---- the actions and their places ----

void TFastriMainForm::BuildCommands() {
    fillImages(il16);
    fillImages(il32);
    for (const CommandInfo& c : kCommands) {
        kit::Action* action = alMain->add(QString::fromLatin1(c.Name), c.Tag);
        action->setImageIndex(c.Image);
        this->*c.Member = action;
    }
    // A single handler serves the whole action list; which command was meant is decided from the
    // tag in ActButtonExecute.
    alMain->setExecuteHandler([this](kit::Action& aAction) { ActButtonExecute(&aAction); });

    // The item is named after its action, for instance "actNewProjectButton". An action therefore
    // gets one button at most here, otherwise two items would share a name.
    auto button = [this](kit::Action* aAction, const char* aKeyTip) {
        auto* item = bmMain->add<kit::BarButton>(aAction->objectName() + QStringLiteral("Button"));
        item->setAction(aAction);
        item->setKeyTip(QString::fromLatin1(aKeyTip));
        return item;
    };
    bsiQatPrint = bmMain->add<kit::BarSubItem>(QStringLiteral("bsiQatPrint"));
    bsiQatPrint->addItem(button(actKurzausdruck, ""));
    bsiQatPrint->addItem(button(actLangausdruck, ""));
    bsiQatPrint->addItem(button(actAusschreibungstext, ""), true);
    bsiQatPrint->addItem(button(actStueckliste, ""));
    bsiQatPrint->addItem(button(actTARVOExcelExport, ""));
    // The submenu has no action of its own, so it borrows the picture of actPrintPreview;
    // LoadCommandTexts does the same with the caption.
    bsiQatPrint->setImageIndex(actPrintPreview->imageIndex());
    bsiQatLanguage = bmMain->add<kit::BarSubItem>(QStringLiteral("bsiQatLanguage"));
    bsiQatLanguage->setKeyTip(QStringLiteral("LA"));

    // The toolbar has no separators: the groups follow one another. Its view is built once, for all items.
    const kit::BarManagerUpdate bars(*bmMain);
    mbQAT->addItem(button(actNewProject, "N"));
    mbQAT->addItem(button(actOpenProject, "OP"));
    mbQAT->addItem(button(actSaveProject, "S"));
    mbQAT->addItem(button(actSaveProjectAs, "SA"));
    mbQAT->addItem(bsiQatPrint);
    mbQAT->addItem(button(actShowUpdate, "RE"));
    mbQAT->addItem(bsiQatLanguage);
    mbQAT->addItem(button(actShowReleaseHistory, "VH"));
    mbQAT->addItem(button(actExit, "EX"));

    // The backstage menu gets the same action objects as the toolbar, not copies, so a command
    // started from either place runs through the same handler.
    for (kit::Action* action : {actNewProject, actOpenProject, actSaveProject, actSaveProjectAs})
        rbvMain->addMenuItem(action);
}

// Texts are resolved at the moment of the call, so this has to run again after a language change.
// A zero id sets an empty text and so also removes one that was there before.
void TFastriMainForm::LoadCommandTexts() {
    for (const CommandInfo& c : kCommands) {
        kit::Action* action = this->*c.Member;
        action->setCaption(c.Caption ? GetResText(c.Caption) : QString());
        action->setHint(c.Hint ? GetResText(c.Hint) : QString());
    }
    // Must follow the loop: before it, actPrintPreview would still carry the caption of the
    // previous language.
    bsiQatPrint->setCaption(actPrintPreview->caption());
}

void TFastriMainForm::InitShortcuts() {
    for (const CommandInfo& c : kCommands)
        (this->*c.Member)->setShortCut(c.ShortCut);
}

// Turns an action into a call by its tag. A sender that is not a kit action, and a tag without a
// case, are ignored without a message.
void TFastriMainForm::ActButtonExecute(QObject* aSender) {
    const auto* action = qobject_cast<kit::Action*>(aSender);
    if (!action) return;
    switch (action->tag()) {
    case 5:
        ShowReleaseHistory(this);
        break;
    case 11:
        NewProject();
        break;
    case 12:
        OpenProject();
        break;
    case 14:
        SaveProject();
        break;
    case 15:
        SaveProjectAs();
        break;
    case 16:
        StartUpdateClient();
        break;
    case 17:
        ShowPrintPreview(rtKurz);
        break;
    case 18:
        ShowPrintPreview(rtLang);
        break;
    case 19:
        ShowPrintPreview(rtAuschreibungstexte);
        break;
    case 20:
        ShowPrintPreview(rtStueckliste);
        break;
    case 21:
        ExportToSpreadsheet();
        break;
    case 27:
        close();
        break;
    default:
        break;
    }
}

// ---- project files ----

bool TFastriMainForm::ProjectHasFile() const {
    return !FProject->FFileName.isEmpty() && QFileInfo(FProject->FFileName).isFile();
}

// Returns true when the caller may go on and drop the present project. No also gives true and
// leaves the changed flag set: the changes are discarded by what the caller does next, not here.
bool TFastriMainForm::CheckSaveChanges() {
    if (!dmZRB->Changed()) return true;
    const QString question = ProjectHasFile()
                                 ? platform::FormatOr(GetResText(1170), QStringLiteral("%s"),
                                                      {QFileInfo(FProject->FFileName).fileName()})
                                 : GetResText(1171);
    const platform::DialogButton answer = platform::DialogService::instance().confirm(
        question, platform::dbYes | platform::dbNo | platform::dbCancel, platform::dbYes);
    if (answer == platform::dbNo) return true;
    if (answer != platform::dbYes) return false;
    if (ProjectHasFile())
        SaveProject();
    else
        SaveProjectAs();
    // The flag tells whether the save took place. A cancelled file dialog or a refused replace
    // question returns from the save without clearing it, so the result is false and the caller
    // stops instead of losing the work.
    return !dmZRB->Changed();
}

// Resets the present TProject in place instead of creating another one, then rebuilds what depends
// on the position: pages, language menu, results and graphic.
void TFastriMainForm::NewProject() {
    if (dmZRB->Changed() && !CheckSaveChanges()) return;
    const TZRBPosition* current = dmZRB->CurrentPosition();
    TZeltorRegistry settings;
    settings.LoadFromRegistry();
    // The design code has to be read before Positions().Clear() below, because it comes from a
    // position of the old project. Without a current position, the code stored by
    // SaveDesignCodeAndWindowState is used.
    const TProductMode mode =
        current ? current->Einstellungen().Bemessungsverfahren() : TProductMode(settings.Bemessung);
    FProject->FFileName = GetResText(400000);
    FProjectFileStamp = {}; // no file read: one of that name is not this project's
    // The building part goes with the construction project; address and engineer are the user's defaults.
    FProject->FBauvorhaben.clear();
    FProject->FBauteil.clear();
    FProject->Positions().Clear();
    TZRBPosition* position = FProject->Positions().NewPosition(mode);
    // Made current at once, since the steps below, from InitSeismicCategory to the default
    // snapshot, work on the data module's current position.
    dmZRB->SetCurrentPosition(position);
    position->FNumber.clear();
    position->FAnzahl = 1;
    // The new position takes over the language in use, so ApplyPositionLanguage finds both equal
    // and does not switch. An id of 0 means that the position has no language of its own.
    position->Einstellungen().FLanguageID = GlobalResources ? GlobalResources->GetLanguageID() : 0;
    InitSeismicCategory();
    ApplyPositionLanguage();
    RecreateVariantPages();
    InitLanguageMenu();
    dmZRB->QueueNotifyChange(1, true);
    CreateResults();
    CheckPlausibility();
    // Cleared after the rebuilding steps, so that nothing they report leaves the fresh project
    // marked as changed, and before UpdateCaption, which adds the asterisk from this flag.
    dmZRB->SetChanged(false);
    UpdateCaption();
    if (TGraphicWindow* window = GraphicWindow()) {
        window->Show();
        window->UpdateGraphicAndResetZoom();
    }
    // A snapshot of the untouched position, taken when its setup is complete. ImportRevitChannels
    // compares the first position with it to find out whether the user has entered something.
    FDefaultPosition->Assign(*dmZRB->CurrentPosition());
}

void TFastriMainForm::OpenProject() {
    // The question comes before the file dialog, so a cancelled question spares the user the
    // choice of a file.
    if (!CheckSaveChanges()) return;
    platform::FileDialogRequest request;
    request.caption = GetResText(1156);
    request.defaultSuffix = kProjectExtension;
    request.filter = dialogFilter(kProjectFilter);
    const std::optional<QString> chosen = platform::DialogService::instance().openFileName(request);
    if (chosen && !chosen->isEmpty()) OpenProjectFile(*chosen, 0, false);
}

// Loads the file twice: into a throwaway project to learn whether it reads, then into FProject.
// aIndex selects the position to show; aBeforeShow leaves out storing the window state and
// drawing. A name that is no file returns false with no message and no entry in the recent files.
bool TFastriMainForm::OpenProjectFile(const QString& aFileName, int aIndex, bool aBeforeShow) {
    if (!QFileInfo(aFileName).isFile()) return false;
    TZRBPosition* before = dmZRB->CurrentPosition();
    // Kept for a file that loads but holds no positions: the one then added takes the design code
    // in use before the load, or that of the default position if there was none.
    const TProductMode keptMode = before ? before->Einstellungen().Bemessungsverfahren()
                                         : FDefaultPosition->Einstellungen().Bemessungsverfahren();
    bool loaded = false;
    TProjectFileFault why;
    try {
        auto trial = std::make_unique<TProject>();
        loaded = trial->LoadFromFile(aFileName, &why);
        // The reader may have made one of the trial's positions current; it goes with the trial project.
        trial.reset();
        // With the trial gone the data module may be left without a current position. The former
        // one is put back before the second load, as FProject is still untouched here and still
        // holds it.
        if (!dmZRB->CurrentPosition() && before) dmZRB->SetCurrentPosition(before);
        // The second load counts: a project that cannot be read into FProject keeps its old content, and the
        // new file name must not be put on it.
        if (loaded) loaded = FProject->LoadFromFile(aFileName, &why);
    } catch (const EProjectFileError& e) {
        // The trial project was already destroyed while the exception left the try block, so the
        // same restoring is needed here as after trial.reset().
        if (!dmZRB->CurrentPosition() && before) dmZRB->SetCurrentPosition(before);
        why = e.Fault();
        loaded = false;
    } catch (const std::exception&) {
        if (!dmZRB->CurrentPosition() && before) dmZRB->SetCurrentPosition(before);
        // This exception carries no fault description. The empty one replaces whatever the reader
        // had entered before it raised, so the message does not give a half-filled reason.
        why = TProjectFileFault{};
        loaded = false;
    }
    if (!loaded) {
        // A file that does not load says so and why, whether the reader raised or returned failure.
        platform::DialogService::instance().messageBox(platform::MessageKind::Error, QString(),
                                                       ProjectFileRefusalText(aFileName, why), platform::dbOK,
                                                       platform::dbOK);
        // NewProject takes the design code from the current position. Setting one first keeps the
        // project's code; otherwise the stored setting would be used.
        if (!dmZRB->CurrentPosition() && FProject->Positions().Count() > 0)
            dmZRB->SetCurrentPosition(FProject->Positions().Items(0));
        NewProject();
    } else {
        // The name goes on first, because RememberProjectFile takes its stamp from FFileName.
        FProject->FFileName = aFileName;
        RememberProjectFile();
        TPositions& positions = FProject->Positions();
        if (positions.Count() == 0) {
            // Every project keeps a current position: one without any gets a new one.
            TZRBPosition* added = positions.NewPosition(keptMode);
            dmZRB->SetCurrentPosition(added);
            added->FNumber.clear();
            added->FAnzahl = 1;
            added->Einstellungen().FLanguageID = GlobalResources ? GlobalResources->GetLanguageID() : 0;
            InitSeismicCategory();
        } else {
            // An index past the end falls back to the first position: with three positions, 2
            // shows the third, while 3 shows the first.
            dmZRB->SetCurrentPosition(aIndex != 0 && aIndex <= positions.Count() - 1 ? positions.Items(aIndex)
                                                                                     : positions.Items(0));
        }
        if (!aBeforeShow) SaveDesignCodeAndWindowState();
        dmZRB->SetChanged(false);
        dmZRB->SetLastChangedItem(0);
        dmZRB->UpdateDatabaseProductMode();
        RecreateVariantPages();
        // Switches the language before the menu, the texts and the caption are built below, so
        // that they come out in the language of the loaded position.
        ApplyPositionLanguage();
        InitLanguageMenu();
        dmZRB->QueueNotifyChange(1, true);
        LoadResStrings();
        UpdateCaption();
        CreateResults();
        CheckPlausibility();
        if (TGraphicWindow* window = GraphicWindow()) window->SetIsErgebnisGrafik(false);
        SetGrafikUpdateAction(uaUpdateMessage);
        if (!aBeforeShow) ProcessGrafikUpdate();
    }
    // Reached after a refused load too, so the list also takes a file that exists but could not be
    // read.
    AddToRecentFiles(aFileName);
    return loaded;
}

// Path, size and time of last change in milliseconds stand for the file's state; the content is
// not compared. A missing file gives the empty stamp, the same value that NewProject sets.
TFastriMainForm::FileStamp TFastriMainForm::StampOf(const QString& aFileName) {
    const QFileInfo info(aFileName);
    if (!info.isFile()) return {};
    return {info.absoluteFilePath(), info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// Has to follow each read or write of the project file by this window. Without it, the window's
// own save would look like a foreign change and the next save would ask.
void TFastriMainForm::RememberProjectFile() {
    FProjectFileStamp = StampOf(FProject->FFileName);
}

// Compares the file as it is now with the stamp of the last read or write. After a save at 10:00
// here and another one at 10:05 elsewhere the times differ and the question appears. No is the
// preset button, and an answer other than Yes refuses.
bool TFastriMainForm::MayReplaceProjectFile() {
    if (StampOf(FProject->FFileName) == FProjectFileStamp) return true;
    const QString name = QFileInfo(FProject->FFileName).fileName();
    const QString question = platform::FormatOr(
        GetResText(kReplaceChangedFileText, kReplaceChangedFileDefault), kReplaceChangedFileDefault, {name});
    return platform::DialogService::instance().messageBox(platform::MessageKind::Warning, QString(), question,
                                                          platform::dbYes | platform::dbNo,
                                                          platform::dbNo) == platform::dbYes;
}

void TFastriMainForm::SaveProject() {
    if (!ProjectHasFile()) {
        SaveProjectAs();
        return;
    }
    // No keeps the project changed, as the replace question of save as does.
    if (!MayReplaceProjectFile()) return;
    // If this raises, the lines below do not run: the old stamp stays, and the project remains
    // marked as changed.
    FProject->SaveToFile(FProject->FFileName);
    RememberProjectFile();
    dmZRB->SetChanged(false);
    UpdateCaption();
}

// Returns the empty string for a cancelled dialog, otherwise a name with the wanted extension. The
// extension may be changed after the dialog has closed, so a caller that must protect an existing
// file has to test the returned name.
QString TFastriMainForm::AskSaveFileName(int32_t aTitle, const QString& aFilter, const QString& aExtension,
                                         const QString& aProposed, const QString& aFolder,
                                         bool aDialogAsksOverwrite) {
    platform::FileDialogRequest request;
    request.caption = GetResText(aTitle);
    request.defaultSuffix = aExtension;
    request.filter = dialogFilter(aFilter);
    request.fileName = aProposed;
    request.folder = aFolder;
    request.confirmOverwrite = aDialogAsksOverwrite;
    const std::optional<QString> chosen = platform::DialogService::instance().saveFileName(request);
    if (!chosen || chosen->isEmpty()) return QString();
    return withExtension(*chosen, aExtension);
}

void TFastriMainForm::SaveProjectAs() {
    // It opens in the project's folder; the replace question below is the only one.
    const QString folder = ProjectHasFile() ? QFileInfo(FProject->FFileName).absolutePath() : QString();
    const QString fileName = AskSaveFileName(1158, kProjectFilter, kProjectExtension,
                                             QFileInfo(FProject->FFileName).fileName(), folder, false);
    if (fileName.isEmpty()) return;
    // Tests the final name, after the extension was set: typing "plan" asks about an existing
    // "plan.tqm". The project's own file is no exception, so saving under the same name asks as
    // well.
    if (QFileInfo::exists(fileName) &&
        platform::DialogService::instance().messageBox(
            platform::MessageKind::Warning, QString(),
            platform::FormatOr(GetResText(20001233), QStringLiteral("%s"), {fileName}),
            platform::dbYes | platform::dbNo, platform::dbNo) != platform::dbYes)
        return;
    // The name goes on the project only once it is saved: a save that raises leaves everything as it was.
    FProject->SaveToFile(fileName);
    FProject->FFileName = fileName;
    // Taken after the name was changed, so that the stamp belongs to the new file and the next
    // plain save does not ask.
    RememberProjectFile();
    dmZRB->SetChanged(false);
    AddToRecentFiles(fileName);
    UpdateCaption();
}

void TFastriMainForm::AddToRecentFiles(const QString& aFileName) {
    // The panel is created in InitForms; until then the name is dropped.
    if (FFormRecentFiles) AddRecentFile(FFormRecentFiles, aFileName);
}

void TFastriMainForm::OnFileClick(const QString& aFileName) {
    const ProjectActionsDisabled disabled{actNewProject, actOpenProject, actSaveProject, actSaveProjectAs};
    // Returning here leaves the backstage open, so the user can pick another file. The guard above
    // still enables the actions again.
    if (!CheckSaveChanges()) return;
    OpenProjectFile(aFileName, 0, false);
    rbvMain->closeUp();
}

void TFastriMainForm::OnFolderClick(const QString&) {
    const ProjectActionsDisabled disabled{actNewProject, actOpenProject, actSaveProject, actSaveProjectAs};
    OpenProject();
    rbvMain->closeUp();
}

// ---- backstage, print preview, export, update ----

void TFastriMainForm::ShowPrintPreview(TReportType aReportType) {
    // Set before the tab is activated, because the change of tab leads to PreparePrintPreview,
    // which builds the report from the project.
    FProject->FReportType = aReportType;
    if (rbvMain->activeTab() != tsPrintPreview) rbvMain->setActiveTab(tsPrintPreview);
    rbvMain->popup();
}

void TFastriMainForm::BackstageTabChanged(kit::BackstageTab* aTab) {
    if (aTab == tsPrintPreview) PreparePrintPreview();
}

// The path, the editors and the visibilities are set before UpdateReport, so that the report is
// built last from settings that belong to this project. Does nothing while the preview page does
// not exist.
void TFastriMainForm::PreparePrintPreview() {
    auto* preview = dynamic_cast<TfrmZRBPrintPreview*>(FFormPrintPreview.get());
    if (!preview) return;
    preview->SetProjectFilePath(FProject->FFileName);
    preview->InitEditors();
    preview->UpdateVisibilities();
    preview->UpdateReport();
}

void TFastriMainForm::ExportToSpreadsheet() {
    // Proposes the project's name without its extension: "Halle.tqm" gives "Halle", and
    // AskSaveFileName later adds ".xlsx".
    const QString proposed = FProject->FFileName.isEmpty()
                                 ? GetResText(400000)
                                 : QFileInfo(FProject->FFileName).completeBaseName();
    const QString fileName = AskSaveFileName(20000666, kSpreadsheetFilter, kSpreadsheetExtension, proposed);
    if (fileName.isEmpty()) return;
    {
        // The block ends the exporter's life before the file is opened below, so that whatever it
        // still holds is released by then.
        TZRBTarvoExcelExport exporter;
        exporter.SetProject(FProject.get());
        // A catalog of another type, or none, leaves the exporter without lists; the export still
        // runs.
        if (auto* catalog = dynamic_cast<TCatalogListsAdapter*>(dmZRB->Catalog())) {
            exporter.SetDBRails(catalog->Rails());
            exporter.SetDBSCrews(catalog->Screws());
            exporter.SetDBRailsLength(catalog->RailsLengths());
            exporter.SetDBScrewConnections(catalog->Connections());
        }
        exporter.SaveToFile(fileName);
    }
    // Nothing is opened when the exporter left no file behind.
    if (QFileInfo::exists(fileName)) platform::Shell::instance().open(fileName);
}

QString TFastriMainForm::UpdateClientFile() {
    return GetCustomerUpdateConfig().File_UpdateClient();
}

void TFastriMainForm::RememberLastApp() {
    GetCustomerUpdateConfig().RememberLastApp(QStringLiteral("ZRB"));
}

// Returns silently if no update client is configured or its file is absent. The last application
// is recorded before the start, so that the entry is already there when the client runs.
void TFastriMainForm::StartUpdateClient() {
    const QString client = UpdateClientFile();
    if (client.isEmpty() || !QFileInfo(client).isFile()) return;
    RememberLastApp();
    platform::Shell::instance().start(client, {});
}

// ---- language, caption, texts ----

bool TFastriMainForm::ApplyPositionLanguage() {
    const TZRBPosition* position = dmZRB->CurrentPosition();
    if (!GlobalResources || !position || position->Einstellungen().FLanguageID == 0 ||
        GlobalResources->GetLanguageID() == position->Einstellungen().FLanguageID)
        return false;
    const int32_t before = GlobalResources->GetLanguageID();
    GlobalResources->SetLanguageID(position->Einstellungen().FLanguageID);
    return GlobalResources->GetLanguageID() != before; // a language whose library is missing is not taken
}

void TFastriMainForm::InitLanguageMenu() {
    bmMain->beginUpdate();
    // This can run inside the click of one of these items, through SetLanguage. They are therefore
    // deleted later, once the click has been dealt with; an immediate delete would destroy the
    // sender during its own signal.
    for (kit::BarItem* item : bsiQatLanguage->items())
        item->deleteLater();
    bsiQatLanguage->clearItems();
    for (const LanguageEntry& entry : kLanguages) {
        auto* item = bmMain->add<kit::BarButton>(QStringLiteral("btnLanguage%1").arg(int(entry.Language)));
        item->setStyle(kit::BarButton::Style::Check);
        item->setTag(int(entry.Language));
        item->setCaption(GetResText(entry.Caption));
        item->setImageIndex(entry.Image);
        const TLanguageSelect language = entry.Language;
        connect(item->action(), &QAction::triggered, this, [this, language] { SetLanguage(language); });
        bsiQatLanguage->addItem(item);
    }
    // Needs the finished list, since it marks one of the new items and copies its caption and flag
    // to the submenu.
    MarkCurrentLanguage();
    bmMain->endUpdate();
}

void TFastriMainForm::MarkCurrentLanguage() {
    const TLanguageSelect current = GlobalResources ? GlobalResources->LanguageSelect() : lsDE_DE;
    for (kit::BarItem* item : bsiQatLanguage->items()) {
        auto* button = static_cast<kit::BarButton*>(item);
        const bool down = button->tag() == int(current);
        // Set silently for all items, so that marking a language does not count as choosing it.
        button->setDownSilently(down);
        if (down) {
            // The closed submenu shows the language in use. If no entry matches, it keeps its
            // former caption and flag.
            bsiQatLanguage->setCaption(button->caption());
            bsiQatLanguage->setImageIndex(button->imageIndex());
        }
    }
}

void TFastriMainForm::SetLanguage(TLanguageSelect aLanguage) {
    if (!GlobalResources || GlobalResources->LanguageSelect() == aLanguage) {
        MarkCurrentLanguage(); // the entry clicked again stays down
        return;
    }
    GlobalResources->SetLanguageselect(aLanguage);
    // The id is read back from the resources after the switch, so the position stores what is
    // really in use and not what was asked for.
    if (TZRBPosition* position = dmZRB->CurrentPosition())
        position->Einstellungen().FLanguageID = GlobalResources->GetLanguageID();
    LoadResStrings();
    UpdateCaption();
    InitLanguageMenu();
    dmZRB->QueueNotifyChange(1, true);
    CheckPlausibility();
    UpdateVisibilities();
}

// Builds a title such as "<program> - Halle.tqm*", with the asterisk while there are unsaved
// changes. It reads the flag once, so callers change the flag first and call this afterwards.
void TFastriMainForm::UpdateCaption() {
    QString caption = GetResText(1163) + QStringLiteral(" - ") + QFileInfo(FProject->FFileName).fileName();
    if (dmZRB->Changed()) caption += QLatin1Char('*');
    setWindowTitle(caption);
    const TZRBPosition* position = dmZRB->CurrentPosition();
    const QString number = position ? position->FNumber : QString();
    // An empty number, as a new position has, shows the general text 300000 instead of a blank
    // caption.
    rtStart->setCaption(number.isEmpty() ? GetResText(300000) : number);
    UpdateLoadGroupCaption();
}

} // namespace shell
