#include "ui/HandCursor.h"

#include "ui/kit/Cursors.h"

#include <QCursor>

namespace ui {

// Qt's pointing hand is the system's hand cursor on every platform we run on.
void InstallHandCursor() {
    kit::setCursorForId(kit::crHandPoint, QCursor(Qt::PointingHandCursor));
}

} // namespace ui
