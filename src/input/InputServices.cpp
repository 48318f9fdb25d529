/*
 * Looks up the shared objects behind the global dmZRB anew on each call and keeps no copy, so a
 * caller must be ready for null.
 */
#include "input/InputServices.h"

#include "calculation/CatalogListsAdapter.h"
#include "model/GraphicWindow.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"

namespace input {

TZRBPosition* CurrentPosition() {
    return dmZRB ? dmZRB->CurrentPosition() : nullptr;
}

TPositions* ProjectPositions() {
    return dmZRB && dmZRB->Project() ? &dmZRB->Project()->Positions() : nullptr;
}

TProductMode CurrentProductMode() {
    const TZRBPosition* position = CurrentPosition();
    // Pages can branch on the design code without testing for a position first.
    return position ? position->ProductMode() : pmEurope;
}

// The cast also gives null for a catalog of another type.
TCatalogListsAdapter* CatalogLists() {
    return dmZRB ? dynamic_cast<TCatalogListsAdapter*>(dmZRB->Catalog()) : nullptr;
}

TGraphicWindow* GraphicWindow() {
    return dmZRB ? dmZRB->FormGraphic() : nullptr;
}

void WithGraphicWindow(const std::function<void(TGraphicWindow&)>& aCall) {
    if (TGraphicWindow* window = GraphicWindow()) aCall(*window);
}

} // namespace input
