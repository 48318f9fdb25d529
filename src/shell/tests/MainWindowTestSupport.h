#pragma once
// The environment of a main-window test: in-memory settings (the machine's language 1030, the user's design
// code), the scripted dialog service and dmZRB over the machine's catalog; undone when it goes. Also the
// recording drawing window a main window may be built with, and the wait for a calculation's completion.
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "foundation/GetResources.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/DialogService.h"
#include "platform/SettingsStore.h"
#include "shell/FastriMain.h"

#include "input/tests/support/PageTestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <memory>

class MainWindowEnvironment {
public:
    explicit MainWindowEnvironment(TProductMode aProductMode = pmEN1992_4_2018) {
        RegisterPositionTypes();
        platform::SettingsStore::install(
            platform::SettingsStore::inMemory(),
            platform::SettingsStore::fromJson(R"({"Software\\Brakvik": {"LanguageID": {"dword": 1030}}})",
                                              true));
        platform::SettingsStore::user().setDWord(QStringLiteral("Software\\Brakvik"),
                                                 QStringLiteral("Bemessung"), aProductMode);
        auto dialogs = std::make_unique<platform::ScriptedDialogService>();
        FDialogs = dialogs.get();
        platform::DialogService::install(std::move(dialogs));
        dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                         std::make_shared<TPreCalculationBoltLengthServices>());
    }
    ~MainWindowEnvironment() {
        dmZRB.reset();
        GlobalResources.reset();
        platform::DialogService::install(nullptr);
        platform::SettingsStore::install(nullptr, nullptr);
    }
    MainWindowEnvironment(const MainWindowEnvironment&) = delete;
    MainWindowEnvironment& operator=(const MainWindowEnvironment&) = delete;

    platform::ScriptedDialogService& dialogs() const { return *FDialogs; }
    TCatalogListsAdapter& catalog() const { return *static_cast<TCatalogListsAdapter*>(dmZRB->Catalog()); }

private:
    platform::ScriptedDialogService* FDialogs = nullptr;
};

// The drawing window of a main window under test: a widget that records every call.
class RecordingDrawingWindow : public QWidget, public input::RecordingGraphicWindow {
public:
    explicit RecordingDrawingWindow(QWidget* aParent) : QWidget(aParent) {}
};

inline shell::TGraphicWindowParts MakeRecordingDrawing(QWidget* aParent) {
    auto* drawing = new RecordingDrawingWindow(aParent);
    return {std::unique_ptr<QWidget>(drawing), drawing};
}

// Runs the event loop until the window is usable again (a calculation's completion has been handled).
inline bool WaitUntilEnabled(QWidget& aWindow) {
    const QDeadlineTimer deadline(60000);
    while (!aWindow.isEnabled() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return aWindow.isEnabled();
}
