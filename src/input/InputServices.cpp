#include "input/InputServices.h"

#include "calculation/CatalogListsAdapter.h"
#include "model/GraphicWindow.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"

namespace input {

TProductMode CurrentProductMode() {
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    return position ? position->ProductMode() : pmEurope;
}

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
