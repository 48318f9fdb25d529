/*
 * Paints small diagrams for the reinforcement pages, builds layout groups, switches the navigation
 * group and puts tension reinforcement back to the values of a design code. Each picture function
 * lets canvas start the painter, draws the member first and steel or channel over it, and ends the
 * painter before returning the pixmap. ActivateEdgeReinforcementGroup builds on
 * ActivateNavBarGroup, whose result tells it whether the group was switched. Nothing is kept
 * between calls: the active group is held by dmZRB, and the drawing window is reached through
 * WithGraphicWindow.
 */
#include "input/ReinforcementPageSupport.h"

#include "input/InputServices.h"
#include "model/GraphicWindow.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "ui/kit/ComboBoxes.h"
#include "ui/kit/Control.h"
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
    // The picture is assigned before begin, because a pixmap must not be replaced while a painter
    // is active on it. The painter keeps its address, so the caller's pixmap has to outlive the
    // painting.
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

TParameterReinforcementShear* CurrentShearReinforcement() {
    TZRBPosition* position = CurrentPosition();
    return position ? &position->ReinforcementShear() : nullptr;
}

bool IsRibPosition(TChannelPosition aPosition) {
    return aPosition == cpRippeUnten || aPosition == cpRippeSeitlich;
}

QPixmap SurfaceReinforcementPicture(TBewehrungsTyp aType) {
    QPixmap pixmap;
    QPainter p;
    canvas(QSize(200, 120), p, pixmap);
    const QRectF member(10, 10, 180, 100);
    drawMember(p, member);
    if (aType != btKeine) {
        // a mesh seen from above: bar lines in both directions, denser and thicker for dense reinforcement
        const bool dense = aType == btDicht;
        // Lines start half a step inside the member. The dense mesh has vertical bars at x = 16,
        // 28 and on to 184, fifteen in all; the wide one at 23, 49 and on to 179, seven in all.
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
    // At x = 60 the shaft runs from the channel's underside at 22 down to 70, the plate spans 52
    // to 68 and the stirrup 42 to 78.
    for (double x : {60.0, 140.0}) {
        p.drawLine(QPointF(x, 22), QPointF(x, 70));
        p.drawRect(QRectF(x - 8, 70, 16, 5));
        // a stirrup around each anchor
        p.setPen(QPen(kSteel, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(x - 18, 16, 36, 100), 6, 6);
        // The stirrup left a steel pen and no brush. Without this the second anchor would come out
        // in steel colour and unfilled.
        p.setPen(QPen(kChannel, 1.5));
        p.setBrush(kChannel.lighter(170));
    }
    p.end();
    return pixmap;
}

QPixmap EdgeReinforcementPicture() {
    QPixmap pixmap;
    QPainter p;
    canvas(QSize(200, 140), p, pixmap);
    // the member in plan, its edge at the bottom
    drawMember(p, QRectF(10, 10, 180, 120));
    p.setPen(QPen(kChannel, 1.5));
    p.setBrush(kChannel.lighter(170));
    p.drawRect(QRectF(30, 40, 140, 12));
    // the edge bar along the edge and the stirrups around the channel
    p.setPen(QPen(kSteel, 3));
    p.drawLine(QPointF(18, 118), QPointF(182, 118));
    p.setPen(QPen(kSteel, 2));
    p.setBrush(Qt::NoBrush);
    // Six stirrups, at x = 36, 62, 88, 114, 140 and 166. Each reaches from 30 to 122 and so
    // encloses both the channel (40 to 52) and the edge bar at 118.
    for (double x = 36; x < 170; x += 26)
        p.drawRoundedRect(QRectF(x - 6, 30, 12, 92), 5, 5);
    p.end();
    return pixmap;
}

bool ActivateNavBarGroup(TNavBarGroupType aGroup, void (TGraphicWindow::*aZoom)()) {
    if (!dmZRB || dmZRB->ActiveNavBarGroup() == aGroup) return false;
    dmZRB->SetActiveNavBarGroup(aGroup);
    WithGraphicWindow([aZoom](TGraphicWindow& window) {
        window.UpdateGraphic();
        if (aZoom) (window.*aZoom)();
    });
    return true;
}

void ActivateEdgeReinforcementGroup(QObject* aSender,
                                    std::initializer_list<std::pair<int, int>> aItemSortOrders) {
    if (!ActivateNavBarGroup(BewehrungQuer, nullptr)) return;
    const auto* control = dynamic_cast<const kit::Control*>(aSender);
    // A sender that is null or no kit::Control counts as tag 0. With the pair {4501, 530} a
    // control tagged 4501 highlights 530; the first matching pair wins, and its return skips the
    // UnHighlight below.
    const int tag = control ? control->tag() : 0;
    for (const auto& [item, sortOrder] : aItemSortOrders) {
        if (tag != item) continue;
        // The capture copies sortOrder into a variable of its own, since a structured binding
        // cannot be captured directly before C++20.
        WithGraphicWindow([sortOrder = sortOrder](TGraphicWindow& window) {
            window.ZoomBewehrungQuer();
            window.HighlightConstuction(sortOrder);
        });
        return;
    }
    WithGraphicWindow([](TGraphicWindow& window) { window.UnHighlight(); });
}

void RequestTensionPresenceDrawing(bool aEnabled, const std::function<void(TGrafikUpdateAction)>& aRequest) {
    if (aEnabled) WithGraphicWindow([](TGraphicWindow& window) { window.HighlightBewehrungZug(); });
    aRequest(uaUpdate);
    aRequest(aEnabled ? uaZoomBewehrungZug : uaZoomBeton);
}

kit::LayoutGroup* AddSelectorGroup(kit::LayoutGroup* aParent, const QString& aName,
                                   kit::LayoutItem*& aCaption, kit::LayoutItem*& aItem,
                                   const QString& aItemCaption, kit::ListCombo* aCombo) {
    kit::LayoutGroup* group = aParent->addGroup(aName, kit::LayoutGroup::Orientation::Vertical);
    aCaption = group->addHeading(QString());
    aItem = group->addItem(aItemCaption, aCombo);
    aItem->setCaptionVisible(!aItemCaption.isEmpty());
    return group;
}

kit::LayoutGroup* AddCheckGroup(kit::LayoutGroup* aParent, const QString& aName, kit::LayoutItem*& aItem,
                                QWidget* aCheckBox) {
    kit::LayoutGroup* group = aParent->addGroup(aName, kit::LayoutGroup::Orientation::Vertical);
    aItem = group->addItem(QString(), aCheckBox);
    aItem->setCaptionVisible(false);
    return group;
}

void ResetTensionReinforcement(TParameterReinforcementTension& aTension, TProductMode aProductMode,
                               double aCanadianDiameter) {
    // Leaves before any field is touched, so for this code even FEnabled keeps its value.
    if (aProductMode == pmEN1992_4) return;
    TZeltorRegistry options;
    // Has to come before YieldStrength, which would otherwise answer from a freshly constructed
    // object.
    options.LoadFromRegistry();
    aTension.Ffyk = options.YieldStrength(aProductMode);
    switch (aProductMode) {
    case pmUSA_imperial:
        aTension.Setds(LengthRecord(0.375, lu_in));
        break;
    case pmUSA_metric:
        // The same bar as in the imperial case: 0.375 in x 25.4 = 9.525 mm.
        aTension.Setds(LengthRecord(9.525, lu_mm));
        break;
    case pmCanada:
        aTension.Setds(LengthRecord(aCanadianDiameter, lu_mm));
        break;
    case pmAustralia:
        aTension.Setds(LengthRecord(12, lu_mm));
        break;
    default:
        aTension.Setds(LengthRecord(8, lu_mm));
        break;
    }
    aTension.FEnabled = false;
    aTension.FVerbundbereich = VBI;
    aTension.FAnzahlProBolzen = 1;
    aTension.FBuegelForm = zbfGeraderBuegel;
}

} // namespace input
