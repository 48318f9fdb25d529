// The ribbon's logo at the right end of the start tab: at every width of the main window, from the smallest
// it allows to a wide screen, it leaves the groups and their controls free.
#include "Journey.h"

#include "shell/FastriMain.h"
#include "ui/kit/Ribbon.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using journey::Journey;

namespace {

// The visible widgets of the tab-groups area (group frames, their buttons, editors and captions) that the
// rectangle meets, by object name or class and their rectangle in the area.
QStringList widgetsMeeting(const QWidget& aArea, const QRect& aRect) {
    QStringList met;
    for (const QWidget* widget : aArea.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0) continue;
        const QRect rect(widget->mapTo(&aArea, QPoint(0, 0)), widget->size());
        if (!rect.intersects(aRect)) continue;
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        const QString name = button && !button->text().isEmpty() ? button->text()
                             : widget->objectName().isEmpty()
                                 ? QString::fromLatin1(widget->metaObject()->className())
                                 : widget->objectName();
        met << QStringLiteral("%1 (%2,%3 %4x%5)")
                   .arg(name)
                   .arg(rect.x())
                   .arg(rect.y())
                   .arg(rect.width())
                   .arg(rect.height());
    }
    return met;
}

} // namespace

TEST(JourneyRibbon, TheLogoLeavesEveryGroupFreeAtEveryWindowWidth) {
    Journey j;
    shell::TFastriMainForm& main = j.MainWindow();
    QWidget* area = main.rbMain->tabGroupsWidget();
    ASSERT_NE(area, nullptr);
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    for (int width : {main.minimumWidth(), 1100, 1180, 1260, 1280, 1366, 1440, 1600, 1920}) {
        SCOPED_TRACE(width);
        main.resize(width, main.height());
        ASSERT_TRUE(
            Journey::WaitFor([&] { return main.width() == width && area->width() > width - 20; }, 5000))
            << "the window takes the width: " << main.width();
        Journey::Settle(100);
        const shell::TRibbonLogoPlace place = main.RibbonSkin().LogoPlace(area->rect(), dpi);
        EXPECT_TRUE(area->rect().contains(place.Rect) || place.Rect.isEmpty());
        EXPECT_EQ(widgetsMeeting(*area, place.Rect), QStringList())
            << "the logo at " << place.Rect.x() << "," << place.Rect.y() << " " << place.Rect.width() << "x"
            << place.Rect.height() << " meets them";
        EXPECT_TRUE(j.Grab(*main.rbMain, QStringLiteral("ribbon-logo-%1").arg(width)));
        if (width == 1920)
            EXPECT_TRUE(place.Wide && !place.Rect.isEmpty()) << "a wide window shows the wide logo";
    }
}
