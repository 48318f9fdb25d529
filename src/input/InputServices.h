#pragma once
// What the pages reach through dmZRB: the current position and its design code, the project's positions,
// the typed catalog lists and the drawing window.
#include "foundation/CommonTypeDefs.h"

#include <functional>

class TCatalogListsAdapter;
class TGraphicWindow;
class TPositions;
class TZRBPosition;

namespace input {

// dmZRB's current position; null without dmZRB or a position.
TZRBPosition* CurrentPosition();
// The positions of dmZRB's project; null without dmZRB or a project.
TPositions* ProjectPositions();
// The design code of dmZRB's current position; pmEurope while there is none.
TProductMode CurrentProductMode();
// dmZRB's typed catalog lists (Rails(), RailsLengths(), Screws(), Connections()); null without the
// program's catalog.
TCatalogListsAdapter* CatalogLists();
// dmZRB's drawing window; null while none is set.
TGraphicWindow* GraphicWindow();
// Runs aCall on the drawing window; nothing while none is set.
void WithGraphicWindow(const std::function<void(TGraphicWindow&)>& aCall);

} // namespace input
