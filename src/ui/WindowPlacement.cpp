#include "ui/WindowPlacement.h"

#include "ui/kit/Control.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

void CentreOn(QWidget& aWindow, const QWidget* aOwner) {
    QRect area;
    if (aOwner)
        area = aOwner->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (!area.isValid()) return;
    // move() places the frame; once the window exists its frame may be larger than its client area.
    const QRect frame = aWindow.frameGeometry();
    aWindow.move(area.center() - (frame.center() - frame.topLeft()));
}

void CentreOnMainWindow(QWidget& aWindow) {
    if (!aWindow.isWindow()) return;
    const QWidget* main = kit::mainWindow();
    if (main && main != &aWindow) CentreOn(aWindow, main);
}

} // namespace ui
