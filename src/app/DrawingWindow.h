#pragma once
// The program's drawing window: the factory the main window creates it with, and the main window made
// with it, whose receiver handle the drawings' resize message 1028 goes to.
#include <memory>

class QWidget;

namespace shell {
class TFastriMainForm;
struct TGraphicWindowParts;
} // namespace shell

namespace app {

// The drawing form TfrmZRBGraphic in aParent, as widget and as TGraphicWindow.
shell::TGraphicWindowParts CreateDrawingWindow(QWidget* aParent);
// The main window with the drawing form; its receiver handle becomes the drawings' main window.
std::unique_ptr<shell::TFastriMainForm> CreateMainWindow();
// Forgets the main window's handle (before the main window is freed).
void ReleaseMainWindow();

} // namespace app
