/*
 * Puts test windows in front, photographs forms and checks that the photograph shows something.
 */
#include "input/tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

namespace input {

// The result of the wait is dropped, so a window that stays inactive does not fail here.
void showActive(QWidget* aWindow) {
    aWindow->show();
    aWindow->activateWindow();
    QApplication::setActiveWindow(aWindow);
    (void)QTest::qWaitForWindowActive(aWindow);
}

QImage grabShot(QWidget& aForm, const QString& aName) {
    const QImage image = aForm.grab().toImage();
    QString folder = qEnvironmentVariable("FASTRION_SHOTS_DIR");
    if (folder.isEmpty()) folder = QDir::temp().filePath(QStringLiteral("shots"));
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(aName + QStringLiteral(".png")));
    return image;
}

// Compares with the top-left pixel and stops at the first difference; a null image counts as
// blank.
bool isDrawn(const QImage& aImage) {
    if (aImage.isNull()) return false;
    const QRgb first = aImage.pixel(0, 0);
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (aImage.pixel(x, y) != first) return true;
    return false;
}

} // namespace input
