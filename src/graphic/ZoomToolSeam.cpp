/*
 * Zooms the document's current view, either to everything or to a set of constructions; without a
 * current view nothing is zoomed.
 */
#include "graphic/ZoomToolSeam.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/UniversalCAD.h"
#include "objectstore/NumberLists.h"

#include <cmath>

namespace {
constexpr double NoExtent = 2147483647;
} // namespace

void ZoomToolCancel(TCAD_Document&) {
    // Stand-in: the tool has no gesture to cancel yet.
}

void ZoomToolZoomAll(TCAD_Document& aDocument) {
    if (TCAD_View* view = aDocument.CurrentView()) view->Zoom_Alles(aDocument.CurrentSpace());
}

void ZoomToolZoomToSelection(TCAD_Document& aDocument, const TIntegerList& aConstructionIDs) {
    TCAD_View* view = aDocument.CurrentView();
    if (!view || !aDocument.Floors) return;
    // The box starts inverted, so that real limits can replace both corners; IDs that are not
    // found leave it unchanged.
    TPoint3D emax{-NoExtent, -NoExtent, -NoExtent};
    TPoint3D emin{NoExtent, NoExtent, NoExtent};
    for (int i = 0; i < aConstructionIDs.Count(); ++i)
        if (TUniversalCADObject* object = aDocument.Floors->SearchObjectByID(aConstructionIDs[i], false))
            object->UpdateLimits(emax, emin, true);
    // An untouched box still has emax.x below emin.x.
    if (emax.x < emin.x) return; // nothing visible to zoom to
    view->Zoom_SelectedNew(aDocument.CurrentSpace(), emin, emax);
}
