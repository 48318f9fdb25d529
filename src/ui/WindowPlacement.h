#pragma once
// Where a window opens: centred on its owner's window, on the program's main window, or on the screen.
class QWidget;

namespace ui {

// Centres the window on `aOwner`'s window, or on the primary screen without one.
void CentreOn(QWidget& aWindow, const QWidget* aOwner);
// Centres a top-level window on the program's main window (kit::mainWindow); a child widget, the main window
// itself and a program without a main window leave the window where it is.
void CentreOnMainWindow(QWidget& aWindow);

} // namespace ui
