#include "app/ProgramStart.h"

#include "app/DrawingWindow.h"
#include "app/FastrionApplication.h"
#include "app/StartNotices.h"

#include "cad/scene/GLContext.h"
#include "calculation/CatalogListsAdapter.h"
#include "calculation/ChannelLengthRange.h"
#include "calculation/PreCalculationServices.h"
#include "foundation/xRegistry.h"
#include "input/InputPageRegistry.h"
#include "model/LoadedValueBounds.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/HeapPages.h"
#include "projectfile/ZRBFileIOUtils.h"
#include "projectfile/ZRBUnilistFileIOUtils.h"
#include "reports/DataModulReportBase.h"
#include "reports/ReportModuleRegistry.h"
#include "result/ResultOverviewForm.h"
#include "shell/FastriMain.h"
#include "shell/RevitConnection.h"
#include "shell/RevitExchange.h"
#include "shell/ShellForms.h"
#include "shell/UpdateCommonClientHook.h"
#include "shell/ZRBResultForm.h"
#include "ui/HandCursor.h"
#include "ui/QtDialogService.h"
#include "ui/VclLanguageHelper.h"
#include "ui/kit/Cursors.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QString>

#include <cfenv>
#include <csignal>
#include <optional>

namespace app {

bool MaskFloatingPointExceptions() {
    fedisableexcept(FE_ALL_EXCEPT);
    return fegetexcept() == 0;
}

namespace {

// A hand of ours: the palm with four fingers, stretched out (grab) or bent in (grabbing).
QCursor drawHandCursor(bool aClosed) {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::white);
    const int fingerTop = aClosed ? 11 : 5;
    QPainterPath hand;
    for (int i = 0; i < 4; ++i)
        hand.addRoundedRect(QRectF(8 + 4 * i, fingerTop, 4, 14), 2, 2);
    hand.addRoundedRect(QRectF(7, 14, 18, 12), 4, 4);
    hand.addRoundedRect(QRectF(3, aClosed ? 16 : 13, 6, 4), 2, 2);
    painter.drawPath(hand.simplified());
    painter.end();
    return QCursor(picture, 16, 16);
}

} // namespace

void InstallGrabCursors() {
    kit::setCursorForId(kit::crGrab, drawHandCursor(false));
    kit::setCursorForId(kit::crGrabbing, drawHandCursor(true));
}

void RunUpdateClientHook(const QString& aArgument) {
    RunUpdateClient(aArgument);
}

void InitializeUnits() {
    ui::InstallHandCursor();
    MaskFloatingPointExceptions();
    ui::InstallTranslatedShortCutText();
    InstallGrabCursors();
    RunUpdateClientHook(QStringLiteral("-started"));
}

void FinalizeUnits() {
    RunUpdateClientHook(QStringLiteral("-closed"));
    ui::RemoveTranslatedShortCutText();
}

void InstallProgramServices() {
    RegisterPositionTypes(); // the classes the position documents name
    platform::DialogService::install(std::make_unique<ui::QtDialogService>());
    InstallViewerCursorResolver();
    TProjectFileFormat::Install(ZRBProjectFileFormat(ImportLegacyProject));
    loadbounds::InstallChannelLengthRange(CatalogChannelLengthRange);
    input::RegisterInputPages();
    shell::RegisterShellPages();
    RegisterReportModules();
    result::SetResultOverviewFactory([]() -> std::unique_ptr<result::IResultOverview> {
        return ui::createForm<result::TfrmResultOverview>();
    });
}

void IgnoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

std::unique_ptr<shell::TFastriMainForm>
CreateMainWindowOverSettings(std::vector<platform::UnreadableSettingsFile>& aUnreadable) {
    while (true) {
        try {
            return CreateMainWindow();
        } catch (const platform::SettingsError& error) {
            // Each scope's file is taken as missing once; then its scope holds no such value.
            std::optional<platform::UnreadableSettingsFile> file =
                platform::SettingsStore::takeAsMissing(error.file(), error.message());
            if (!file) throw;
            aUnreadable.push_back(std::move(*file));
        }
    }
}

int RunProgramBlock() {
    // The settings files are read first; one that cannot be read is taken as missing and told once the
    // language is chosen.
    std::vector<platform::UnreadableSettingsFile> unreadableSettings = platform::SettingsStore::openScopes();
    InitializeUnits();
    InstallProgramServices();
    dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                     std::make_shared<TPreCalculationBoltLengthServices>());
    shell::SetRevitConnection(std::make_unique<shell::TRevitConnection>()); // program start to end
    std::unique_ptr<shell::TFastriMainForm> mainWindow = CreateMainWindowOverSettings(unreadableSettings);
    mainWindow->SetRevitExchange(std::make_unique<shell::TRevitExchange>());
    // The program block's European report module lives until the end; none when the class is not registered.
    std::unique_ptr<TDataModulReportBase> reportModule =
        CreateReportModule(QStringLiteral("TDataModulReport_CustomEU"));
    shell::ShowSplash();
    // The drawing window's GL view is the first GL of the start: the driver loads after the splash.
    EnsureGLShareContext();
    mainWindow->show();
    ShowStartNotices(unreadableSettings);
    TRegistryHelper::SetSettingsTrouble(ShowSettingsTroubleLater);
    const int exitCode = QApplication::exec();
    TRegistryHelper::SetSettingsTrouble(ShowSettingsTrouble); // no event loop to come back to
    FinalizeUnits();
    mainWindow->Destroy();
    ReleaseMainWindow();
    mainWindow.reset();
    reportModule.reset();
    shell::SetRevitConnection(nullptr);
    dmZRB.reset();
    TRegistryHelper::SetSettingsTrouble(nullptr);
    return exitCode;
}

int RunProgram(int argc, char** argv) {
    platform::AdviseHugeHeapPages();
    IgnoreFileSizeLimitSignal();
    PrepareGLApplication(GLShareContextTime::OnFirstUse);
    TFastrionApplication application(argc, argv);
    return RunProgramBlock();
}

} // namespace app
