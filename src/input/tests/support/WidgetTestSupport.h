#pragma once
// Widget helpers of the page suites: show a window active (so the focus moves as on screen), grab a form to a
// PNG and tell a blank picture from a drawn one.
#include <QImage>
#include <QString>

class QWidget;

namespace input {

void showActive(QWidget* aWindow);
// The form grabbed and saved as <name>.png in $FASTRION_SHOTS_DIR (else <temp>/shots).
QImage grabShot(QWidget& aForm, const QString& aName);
// True when the picture holds more than one colour.
bool isDrawn(const QImage& aImage);

} // namespace input
