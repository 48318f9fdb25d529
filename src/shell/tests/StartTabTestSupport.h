#pragma once
// The environment of the Start tab and settings dialog tests: in-memory settings, the letter language ("T" +
// the text id), the scripted dialog service, and dmZRB with a project whose change items are recorded in
// `items`; undone when it goes.
#include "foundation/GetResources.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBProject.h"
#include "platform/DialogService.h"
#include "platform/SettingsStore.h"

#include <QByteArray>

#include <memory>
#include <vector>

class LetterProjectEnvironment {
public:
    LetterProjectEnvironment() : FSavedRoot(qgetenv("FASTRION_MACHINE_ROOT")) {
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        qputenv("FASTRION_MACHINE_ROOT", FASTRION_LETTER_MACHINE);
        InitGetResources(1031); // the library stays loaded when the machine root changes afterwards
        auto dialogs = std::make_unique<platform::ScriptedDialogService>();
        FDialogs = dialogs.get();
        platform::DialogService::install(std::move(dialogs));
        project = std::make_unique<TProject>();
        UseCatalog(nullptr);
    }
    // A new dmZRB over the catalog lists, with the project and the recording of the change items.
    void UseCatalog(std::unique_ptr<TCatalogLists> aCatalog) {
        dmZRB = std::make_unique<TdmZRB>(std::move(aCatalog));
        dmZRB->SetProject(project.get());
        dmZRB->SetOnChange([this](int32_t aItem) { items.push_back(aItem); });
    }
    ~LetterProjectEnvironment() {
        dmZRB.reset();
        project.reset();
        GlobalResources.reset();
        platform::DialogService::install(nullptr);
        platform::SettingsStore::install(nullptr, nullptr);
        qputenv("FASTRION_MACHINE_ROOT", FSavedRoot);
    }
    LetterProjectEnvironment(const LetterProjectEnvironment&) = delete;
    LetterProjectEnvironment& operator=(const LetterProjectEnvironment&) = delete;

    platform::ScriptedDialogService& dialogs() const { return *FDialogs; }

    std::unique_ptr<TProject> project;
    std::vector<int> items;

private:
    QByteArray FSavedRoot;
    platform::ScriptedDialogService* FDialogs = nullptr;
};
