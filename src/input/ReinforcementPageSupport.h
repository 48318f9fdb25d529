#pragma once
// What the reinforcement pages share: the item ids of their inputs, the drawn edge reinforcement's sort
// orders, the pictures of their screen tips (drawn by us), the activation of a page's navigation group with
// its zoom, and fitting the page's host to the page's content.
#include "foundation/ZeltorTypeDefs.h"

#include "foundation/CommonTypeDefs.h"

#include <QPixmap>

#include <functional>
#include <initializer_list>
#include <utility>

class QObject;
class QString;
class QWidget;
class TGraphicWindow;
class TParameterReinforcementShear;
class TParameterReinforcementTension;

namespace kit {
class LayoutControl;
class LayoutGroup;
class LayoutItem;
class ListCombo;
} // namespace kit

namespace input {

// The item ids of the tension reinforcement inputs (the tension page and the supplementary page's tension
// binder).
enum : int {
    kAnzahlZug = 9001,
    kDurchmesserZug = 9002,
    kVerbundbereichZug = 9003,
    kBuegelFormZug = 9004,
    kVorhandenZug = 9005
};

// The item ids of the edge reinforcement inputs: the Y direction from 4000, the X direction from 4500.
enum : int {
    kEnabledY = 4000,
    kAbstandY = 4001,
    kAnzahlY = 4002,
    kRandstabY = 4004,
    kDurchmesserY = 4005,
    kTypY = 4007,
    kVerbundbereichY = 4008,
    kHasRandstabY = 4009,
    kHasBuegelY = 4010,
    kEnabledX = 4500,
    kAbstandX = 4501,
    kAnzahlX = 4502,
    kRandstabX = 4503,
    kDurchmesserX = 4504,
    kTypX = 4506,
    kVerbundbereichX = 4507,
    kHasRandstabX = 4508,
    kHasBuegelX = 4509
};

// The sort orders of the drawn edge reinforcement of each direction.
constexpr int kSortOrderX = 530;
constexpr int kSortOrderY = 531;

// The shear reinforcement of dmZRB's current position; null without a position.
TParameterReinforcementShear* CurrentShearReinforcement();
// A channel in a rib (below or at the side): the edge reinforcement pages show no X direction there.
bool IsRibPosition(TChannelPosition aPosition);

// A section of a concrete member with its surface reinforcement: a wide bar mesh for btNormal, a dense one
// for btDicht, none for btKeine.
QPixmap SurfaceReinforcementPicture(TBewehrungsTyp aType);
// An anchor channel with its anchors and the stirrups that take up their tension.
QPixmap TensionReinforcementPicture();
// A channel near the concrete edge with the stirrups and edge bar that take up its transverse tension.
QPixmap EdgeReinforcementPicture();

// When dmZRB's active navigation group is another one, it becomes aGroup and the drawing window updates and
// then runs aZoom (when given); true then. A press while the group is active does nothing.
bool ActivateNavBarGroup(TNavBarGroupType aGroup, void (TGraphicWindow::*aZoom)());

// The first press on an edge reinforcement page: ActivateNavBarGroup(BewehrungQuer) without zoom; then, when
// the pressed control carries the item id of a pair, ZoomBewehrungQuer and HighlightConstuction with the
// pair's sort order, otherwise UnHighlight.
void ActivateEdgeReinforcementGroup(QObject* aSender,
                                    std::initializer_list<std::pair<int, int>> aItemSortOrders);

// What a change of the tension reinforcement's presence asks of the drawing: with the reinforcement present,
// the drawing window highlights it and uaUpdate, uaZoomBewehrungZug are requested; otherwise uaUpdate and
// uaZoomBeton.
void RequestTensionPresenceDrawing(bool aEnabled, const std::function<void(TGrafikUpdateAction)>& aRequest);

// A vertical group of a caption line and the item with the list (its caption hidden when empty).
kit::LayoutGroup* AddSelectorGroup(kit::LayoutGroup* aParent, const QString& aName,
                                   kit::LayoutItem*& aCaption, kit::LayoutItem*& aItem,
                                   const QString& aItemCaption, kit::ListCombo* aCombo);
// A group with one item holding a check box (the item's caption hidden).
kit::LayoutGroup* AddCheckGroup(kit::LayoutGroup* aParent, const QString& aName, kit::LayoutItem*& aItem,
                                QWidget* aCheckBox);

// The reset of the tension reinforcement by design code (nothing for pmEN1992_4): off, VBI, one per anchor,
// straight stirrups; the code's yield strength from the registry options and its bar size. pmCanada takes
// aCanadianDiameter (in mm).
void ResetTensionReinforcement(TParameterReinforcementTension& aTension, TProductMode aProductMode,
                               double aCanadianDiameter);

} // namespace input
