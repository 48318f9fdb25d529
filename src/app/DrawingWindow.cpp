#include "app/DrawingWindow.h"

#include "graphic/CustomGrafik.h"
#include "graphic/form/ZRBGraphicForm.h"
#include "shell/FastriMain.h"

namespace app {

shell::TGraphicWindowParts CreateDrawingWindow(QWidget* aParent) {
    std::unique_ptr<TfrmZRBGraphic> form = ui::createForm<TfrmZRBGraphic>(aParent);
    TGraphicWindow* window = form.get();
    return {std::move(form), window};
}

std::unique_ptr<shell::TFastriMainForm> CreateMainWindow() {
    std::unique_ptr<shell::TFastriMainForm> mainWindow =
        ui::createForm<shell::TFastriMainForm>(shell::TGraphicWindowFactory(CreateDrawingWindow));
    TCustomGrafik::SetMainWindowHandle(mainWindow->Handle());
    return mainWindow;
}

void ReleaseMainWindow() {
    TCustomGrafik::SetMainWindowHandle(0);
}

} // namespace app
