#pragma once
// What the main window and its tabs read of the position being edited.
#include "foundation/ZeltorTypeDefs.h"

class TZRBPosition;

namespace shell {

// dmZRB's current position (the main window and its tabs run with one).
TZRBPosition& currentPosition();
// A QEV bracket, on top of the slab or general.
bool isQEVBracket(TChannelPosition aPosition);

} // namespace shell
