/*
 * Builds the main window around a factory for its drawing window and makes it known to the
 * drawings and the kit's dialogs; ReleaseMainWindow clears both registrations.
 */
#include "app/DrawingWindow.h"

#include "graphic/CustomGrafik.h"
#include "graphic/form/ZRBGraphicForm.h"
#include "shell/FastriMain.h"
#include "ui/kit/Control.h"

namespace app {

shell::TGraphicWindowParts CreateDrawingWindow(QWidget* aParent) {
    std::unique_ptr<TfrmZRBGraphic> form = ui::createForm<TfrmZRBGraphic>(aParent);
    // Taken before the move below, which leaves form empty; both parts refer to the same object.
    TGraphicWindow* window = form.get();
    return {std::move(form), window};
}

std::unique_ptr<shell::TFastriMainForm> CreateMainWindow() {
    std::unique_ptr<shell::TFastriMainForm> mainWindow =
        ui::createForm<shell::TFastriMainForm>(shell::TGraphicWindowFactory(CreateDrawingWindow));
    TCustomGrafik::SetMainWindowHandle(mainWindow->Handle());
    // Dialogs and the result overview open over the main window.
    kit::setMainWindow(mainWindow.get());
    return mainWindow;
}

void ReleaseMainWindow() {
    TCustomGrafik::SetMainWindowHandle(0);
    kit::setMainWindow(nullptr);
}

} // namespace app
