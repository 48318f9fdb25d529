#pragma once
// The program as the invariant tests drive it offscreen: the program world (scripted dialogs, the build's
// catalog and calculation library), the real main window over the stand-in drawing, a scratch folder and a
// modal runner that hands each modal form to the handler the test set (none: the form is closed).
#include "ProgramWorld.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QWidget;
namespace shell {
class TFastriMainForm;
class TfrmZRBStart;
} // namespace shell
namespace input {
class TfrmCustomEingabe;
}
namespace ui {
class ScopedModalRunner;
}

class InvariantProgram {
public:
    InvariantProgram();
    ~InvariantProgram();
    InvariantProgram(const InvariantProgram&) = delete;
    InvariantProgram& operator=(const InvariantProgram&) = delete;

    shell::TFastriMainForm& Main() const { return *FMain; }
    shell::TfrmZRBStart& Start() const;
    input::TfrmCustomEingabe& ProjectPage() const;
    platform::ScriptedDialogService& Dialogs() const { return FWorld.Dialogs(); }
    QString File(const QString& aName) const { return FFolder.filePath(aName); }

    // The handler of the next modal forms (until it is set again); empty: every form is closed at once.
    void OnModal(std::function<void(QWidget&)> aHandler) { FOnModal = std::move(aHandler); }
    // Whether the caption marks unsaved changes.
    bool CaptionMarksChanges() const;
    // Clicks Beregn and waits until the calculation and its overview are done; false on timeout.
    bool Calculate();
    // Lets queued events run.
    static void Settle();

private:
    ProgramWorld FWorld;
    QTemporaryDir FFolder;
    std::function<void(QWidget&)> FOnModal;
    std::unique_ptr<ui::ScopedModalRunner> FRunner;
    std::unique_ptr<shell::TFastriMainForm> FMain;
};
