/*
 * Shows a form application-modal and blocks until the current runner returns. The runner is a
 * single shared function, and an empty one means waiting in a local event loop until the form is
 * hidden or destroyed.
 */
#include "ui/ModalRunner.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

// Ends the loop when the form is hidden.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& aLoop) : FLoop(aLoop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) FLoop.quit();
        return false;
    }

private:
    QEventLoop& FLoop;
};

void waitUntilHidden(QWidget& aForm) {
    // The form may be deleted while the loop runs, so it is checked before the filter is removed.
    QPointer<QWidget> form(&aForm);
    QEventLoop loop;
    HideWatcher watcher(loop);
    aForm.installEventFilter(&watcher);
    QObject::connect(&aForm, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A form that is already hidden sends no further Hide event, and the loop would not end.
    if (aForm.isVisible()) loop.exec();
    if (form) form->removeEventFilter(&watcher);
}

ModalRunner& currentRunner() {
    static ModalRunner runner;
    return runner;
}

} // namespace

void runModal(QWidget& aForm) {
    QPointer<QWidget> form(&aForm);
    aForm.setWindowModality(Qt::ApplicationModal);
    aForm.show();
    const ModalRunner runner = currentRunner(); // a runner may install another one
    if (runner)
        runner(aForm);
    else
        waitUntilHidden(aForm);
    if (form && form->isVisible()) form->hide();
}

void setModalRunner(ModalRunner aRunner) {
    currentRunner() = std::move(aRunner);
}

// FPrevious copies the old runner before the body replaces it, so nested scopes must end in
// reverse order.
ScopedModalRunner::ScopedModalRunner(ModalRunner aRunner) : FPrevious(currentRunner()) {
    setModalRunner(std::move(aRunner));
}

ScopedModalRunner::~ScopedModalRunner() {
    setModalRunner(std::move(FPrevious));
}

} // namespace ui
