#pragma once
// What the reinforcement pages share: the pictures of their screen tips (drawn by us), the activation of a
// page's navigation group with its zoom, and fitting the page's host to the page's content.
#include "foundation/ZeltorTypeDefs.h"

#include <QPixmap>

class QWidget;
class TGraphicWindow;

namespace kit {
class LayoutControl;
}

namespace input {

// A section of a concrete member with its surface reinforcement: a wide bar mesh for btNormal, a dense one
// for btDicht, none for btKeine.
QPixmap SurfaceReinforcementPicture(TBewehrungsTyp aType);
// An anchor channel with its anchors and the stirrups that take up their tension.
QPixmap TensionReinforcementPicture();

// When dmZRB's active navigation group is another one, it becomes aGroup and the drawing window updates and
// then runs aZoom; true then. A press while the group is active does nothing.
bool ActivateNavBarGroup(TNavBarGroupType aGroup, void (TGraphicWindow::*aZoom)());

// The page's parent widget (the host of the navigation group) gets the natural height of the layout's root
// group; nothing without a parent.
void FitParentToLayout(QWidget* aPage, kit::LayoutControl* aLayout);

} // namespace input
