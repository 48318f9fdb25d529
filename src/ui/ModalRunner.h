#pragma once
// The one process-wide modal runner through which every form is shown modally (TfrmCustom::ShowModal, the
// input dialogs). runModal shows the form application-modal and hands it to the runner; the default runner
// waits in a local event loop until the form is hidden or destroyed. Tests install a runner that acts on the
// shown form and closes it, so no test waits in exec(). A form still shown when the runner returns is hidden.
#include <functional>

class QWidget;

namespace ui {

// The modal results of the forms.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11,
};

using ModalRunner = std::function<void(QWidget& aForm)>;

// Shows the form modally and returns once the runner is done with it.
void runModal(QWidget& aForm);
// Replaces the runner; an empty one restores the default.
void setModalRunner(ModalRunner aRunner);

// Installs a runner for its lifetime and restores the one before it afterwards (tests).
class ScopedModalRunner {
public:
    explicit ScopedModalRunner(ModalRunner aRunner);
    ~ScopedModalRunner();
    ScopedModalRunner(const ScopedModalRunner&) = delete;
    ScopedModalRunner& operator=(const ScopedModalRunner&) = delete;

private:
    ModalRunner FPrevious;
};

} // namespace ui
