/*
 * Shows a start picture in a fixed-size frameless window and takes it through fade-in, hold and
 * fade-out without outside help. The constructor paints the picture, builds three timers and
 * starts the first; after that the handlers pass control along, one stopping its timer and
 * starting the next, until the last closes the window. The shared state is FAlphaBlendValue, which
 * both fades read back to find their next step and their end.
 */
#include "shell/ZRBSplash.h"

#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace shell {

namespace {
constexpr int kWidth = 800;
constexpr int kHeight = 600;
} // namespace

TfrmSplash::TfrmSplash(QWidget* aOwner)
    : QWidget(aOwner, Qt::Window | Qt::FramelessWindowHint | Qt::SplashScreen) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(kWidth, kHeight);
    img1 = new QLabel(this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setGeometry(0, 0, kWidth, kHeight);
    img1->setPixmap(SplashPicture());
    ui::CentreOn(*this, nullptr);

    // The timers are children of the window and go with it. QTimer repeats by default, so a
    // handler has to stop its own timer when its phase ends.
    auto makeTimer = [this](const char* name, int interval, void (TfrmSplash::*step)()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(interval);
        connect(timer, &QTimer::timeout, this, step);
        return timer;
    };
    tmr1 = makeTimer("tmr1", 50, &TfrmSplash::tmr1Timer);
    tmr2 = makeTimer("tmr2", 1000, &TfrmSplash::tmr2Timer);
    tmr3 = makeTimer("tmr3", 50, &TfrmSplash::tmr3Timer);
    SetAlphaBlendValue(0);
    tmr1->start();
}

void TfrmSplash::SetAlphaBlendValue(int aValue) {
    FAlphaBlendValue = aValue;
    setWindowOpacity(aValue / 255.0);
}

void TfrmSplash::tmr1Timer() {
    // The jump at the top keeps the value from passing 255: 240 gives 250, and 250 gives 255 on
    // the 26th tick.
    SetAlphaBlendValue(FAlphaBlendValue > 244 ? 255 : FAlphaBlendValue + 10);
    if (FAlphaBlendValue == 255) {
        tmr1->stop();
        tmr2->start();
    }
}

void TfrmSplash::tmr2Timer() {
    tmr2->stop();
    tmr3->start();
}

void TfrmSplash::tmr3Timer() {
    if (FAlphaBlendValue == 0) {
        tmr3->stop();
        close();
        return;
    }
    // From 255 the values run 245, 235 and so on to 5, and 5 gives 0 instead of a negative
    // opacity.
    SetAlphaBlendValue(FAlphaBlendValue < 11 ? 0 : FAlphaBlendValue - 10);
}

QPixmap TfrmSplash::SplashPicture() {
    QPixmap picture(kWidth, kHeight);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, kWidth, kHeight);
    sky.setColorAt(0, QColor(0x1d, 0x3b, 0x5c));
    sky.setColorAt(1, QColor(0x4f, 0x8a, 0xb8));
    painter.fillRect(picture.rect(), sky);
    // A channel cross-section in concrete: the grey slab, the C-shaped channel and two anchors.
    painter.fillRect(QRect(0, 380, kWidth, 220), QColor(0xb4, 0xb4, 0xae));
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 10, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolyline(QPolygon({QPoint(330, 380), QPoint(330, 440), QPoint(470, 440), QPoint(470, 380)}));
    // The lips end at 370 and 430, which leaves the slot of the channel open between them.
    painter.drawLine(330, 380, 370, 380);
    painter.drawLine(430, 380, 470, 380);
    painter.drawLine(360, 440, 360, 540);
    painter.drawLine(440, 440, 440, 540);
    painter.drawLine(340, 540, 380, 540);
    painter.drawLine(420, 540, 460, 540);
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Sans Serif"), 54, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRect(0, 110, kWidth, 100), Qt::AlignCenter, QStringLiteral("ZELTOR ZRB"));
    QFont line(QStringLiteral("Sans Serif"), 18);
    painter.setFont(line);
    painter.drawText(QRect(0, 220, kWidth, 40), Qt::AlignCenter,
                     QStringLiteral("Anchor channels in concrete"));
    return picture;
}

} // namespace shell
