#pragma once
// The process state the window tests of the program run in: scripted dialogs and dmZRB over in-memory
// settings (or the settings files), taken down again at the end of the scope (dmZRB, then the dialogs and the
// settings store).
#include "platform/DialogService.h"
#include "ui/ModalRunner.h"

#include <optional>

class ProgramWorld {
public:
    // What is installed besides the dialogs and dmZRB.
    enum class Services {
        // The program's services, machine settings that choose language 1030 and a modal runner under which
        // every modal form (the privacy consent, the result overview) closes at once.
        Program,
        // The position types and empty settings.
        PositionTypes,
        // The program's services over the settings files of the machine folder and the user folder the
        // environment names, without a modal runner (the caller installs its own).
        ProgramFiles,
        // The program's services over the settings scopes already installed (as the start opens them), with
        // the
        // modal runner under which every modal form closes at once.
        InstalledSettings,
    };

    explicit ProgramWorld(Services aServices = Services::Program);
    ~ProgramWorld();
    ProgramWorld(const ProgramWorld&) = delete;
    ProgramWorld& operator=(const ProgramWorld&) = delete;

    // What the dialogs were asked.
    platform::ScriptedDialogService& Dialogs() const { return *FDialogs; }

private:
    platform::ScriptedDialogService* FDialogs = nullptr;
    std::optional<ui::ScopedModalRunner> FRunner;
};
