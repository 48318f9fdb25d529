/*
 * Sets up the process-wide services a test runs against and takes them down again. The constructor
 * chooses settings and registrations by mode, installs scripted dialogs and creates the global
 * dmZRB last. Because this state is global, two worlds must not overlap.
 */
#include "ProgramWorld.h"

#include "app/ProgramStart.h"
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/SettingsStore.h"

#include <QWidget>

ProgramWorld::ProgramWorld(Services aServices) {
    if (aServices == Services::Program) {
        platform::SettingsStore::install(
            platform::SettingsStore::inMemory(),
            platform::SettingsStore::fromJson(R"({"Software\\Brakvik": {"LanguageID": {"dword": 1030}}})",
                                              true));
        app::InstallProgramServices();
    } else if (aServices == Services::ProgramFiles) {
        platform::SettingsStore::install(nullptr, nullptr);
        app::InstallProgramServices();
    } else if (aServices == Services::InstalledSettings) {
        // Leaves the installed settings stores untouched, so a test puts its own in place before
        // constructing the world.
        app::InstallProgramServices();
    } else {
        RegisterPositionTypes();
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
    }
    auto dialogs = std::make_unique<platform::ScriptedDialogService>();
    // Taken before the move, which hands ownership to the dialog service.
    FDialogs = dialogs.get();
    platform::DialogService::install(std::move(dialogs));
    if (aServices == Services::Program || aServices == Services::InstalledSettings)
        FRunner.emplace([](QWidget& aForm) { aForm.close(); });
    dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                     std::make_shared<TPreCalculationBoltLengthServices>());
}

ProgramWorld::~ProgramWorld() {
    // Goes first, while the dialogs and settings it was created under are still installed.
    dmZRB.reset();
    platform::DialogService::install(nullptr);
    platform::SettingsStore::install(nullptr, nullptr);
}
