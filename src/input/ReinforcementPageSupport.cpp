#include "input/ReinforcementPageSupport.h"

#include "input/InputServices.h"
#include "model/GraphicWindow.h"
#include "model/ZRBDataModule.h"
#include "ui/kit/LayoutControl.h"

#include <QPainter>
#include <QWidget>

namespace input {

namespace {

const QColor kConcrete(0xd9, 0xd9, 0xd4);
const QColor kConcreteEdge(0x80, 0x80, 0x7a);
const QColor kSteel(0xb0, 0x30, 0x20);
const QColor kChannel(0x40, 0x55, 0x70);

// A white picture of the size with the painter begun on it.
void canvas(QSize aSize, QPainter& aPainter, QPixmap& aPixmap) {
    aPixmap = QPixmap(aSize);
    aPixmap.fill(Qt::white);
    aPainter.begin(&aPixmap);
    aPainter.setRenderHint(QPainter::Antialiasing);
}

void drawMember(QPainter& p, const QRectF& aRect) {
    p.setPen(QPen(kConcreteEdge, 1.5));
    p.setBrush(kConcrete);
    p.drawRect(aRect);
}

} // namespace

QPixmap SurfaceReinforcementPicture(TBewehrungsTyp aType) {
    QPixmap pixmap;
    QPainter p;
    canvas(QSize(200, 120), p, pixmap);
    const QRectF member(10, 10, 180, 100);
    drawMember(p, member);
    if (aType != btKeine) {
        // a mesh seen from above: bar lines in both directions, denser and thicker for dense reinforcement
        const bool dense = aType == btDicht;
        const double step = dense ? 12 : 26;
        p.setPen(QPen(kSteel, dense ? 2.5 : 1.6));
        for (double x = member.left() + step / 2; x < member.right(); x += step)
            p.drawLine(QPointF(x, member.top() + 4), QPointF(x, member.bottom() - 4));
        for (double y = member.top() + step / 2; y < member.bottom(); y += step)
            p.drawLine(QPointF(member.left() + 4, y), QPointF(member.right() - 4, y));
    }
    p.end();
    return pixmap;
}

QPixmap TensionReinforcementPicture() {
    QPixmap pixmap;
    QPainter p;
    canvas(QSize(200, 140), p, pixmap);
    drawMember(p, QRectF(10, 10, 180, 120));
    // the channel at the top surface with two anchors
    p.setPen(QPen(kChannel, 1.5));
    p.setBrush(kChannel.lighter(170));
    p.drawRect(QRectF(30, 10, 140, 12));
    for (double x : {60.0, 140.0}) {
        p.drawLine(QPointF(x, 22), QPointF(x, 70));
        p.drawRect(QRectF(x - 8, 70, 16, 5));
        // a stirrup around each anchor
        p.setPen(QPen(kSteel, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(x - 18, 16, 36, 100), 6, 6);
        p.setPen(QPen(kChannel, 1.5));
        p.setBrush(kChannel.lighter(170));
    }
    p.end();
    return pixmap;
}

bool ActivateNavBarGroup(TNavBarGroupType aGroup, void (TGraphicWindow::*aZoom)()) {
    if (!dmZRB || dmZRB->ActiveNavBarGroup() == aGroup) return false;
    dmZRB->SetActiveNavBarGroup(aGroup);
    WithGraphicWindow([aZoom](TGraphicWindow& window) {
        window.UpdateGraphic();
        (window.*aZoom)();
    });
    return true;
}

void FitParentToLayout(QWidget* aPage, kit::LayoutControl* aLayout) {
    if (!aPage || !aLayout) return;
    aLayout->ensurePolished();
    QWidget* host = aPage->parentWidget();
    if (host) host->resize(host->width(), aLayout->root()->naturalSize().height());
}

} // namespace input
