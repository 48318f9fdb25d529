#pragma once
// The drawing window as the pages, the main window and the data module reach it: an interface without Qt
// types. The drawing form implements it; dmZRB refers to the one window (not owned). Every zoom and highlight
// acts on the current drawing and does nothing while there is none.
#include "foundation/CommonTypeDefs.h"
#include "foundation/ZeltorTypeDefs.h"

#include <cstdint>
#include <functional>
#include <map>

// The dimension entries of the load values in the drawing, by their key.
using TLastMassList = std::map<int32_t, TLastMass>;
// A click on a drawn part: its sort order and the dimension entries of the loads.
using TConstructionClicked = std::function<void(int32_t aSortOrder, const TLastMassList& aLastMassList)>;

class TGraphicWindow {
public:
    virtual ~TGraphicWindow() = default;

    // ---- the pages ----
    // Hands the current position to the drawings; the current drawing cancels its zoom and rebuilds.
    virtual void UpdateGraphic() = 0;
    virtual void ZoomSchiene() = 0;
    virtual void ZoomBeton() = 0;
    virtual void ZoomLasten() = 0;
    virtual void ZoomBracket() = 0;
    virtual void ZoomBewehrungZug() = 0;
    virtual void ZoomBewehrungQuer() = 0;
    // Highlights the parts of that sort order.
    virtual void HighlightConstuction(int32_t aSortOrder) = 0;
    virtual void UnHighlight() = 0;
    // The concrete edge part 501 to 504 (brC11 to brC22).
    virtual void HighlightBauteilrand(TBauteilrand aEdge) = 0;
    // Does nothing.
    virtual void HighlightBewehrungZug() = 0;

    // ---- the main window ----
    virtual void Init() = 0;
    virtual void Show() = 0;
    // Hides the window.
    virtual void Close() = 0;
    virtual bool IsVisible() const = 0;
    // UpdateGraphic with the view back to its origin.
    virtual void UpdateGraphicAndResetZoom() = 0;
    // Sort order 505.
    virtual void HighlightLasten() = 0;
    // Sort order 506.
    virtual void HighlightSchiene() = 0;
    // A wheel turn over the drawing (delta in eighths of a degree, position in the window): zooms in or out
    // by the factor 0.1.
    virtual void DoOnMouseWheel(int32_t aWheelDelta, int32_t aMouseX, int32_t aMouseY, bool& aHandled) = 0;
    virtual void SetIsErgebnisGrafik(bool aValue) = 0;
    virtual void SetOnConstructionClicked(TConstructionClicked aHandler) = 0;
    // Save dialog and picture export of the current drawing.
    virtual void SaveCAD() = 0;
    virtual void LoadResStrings() = 0;
    virtual void NotifyChange(int32_t aLastChangedItem) = 0;
    virtual void UpdateVisibilities() = 0;
    // ZoomAll of the current drawing.
    virtual void ZoomAll() = 0;
    // Gives the current drawing's view the input focus (nothing without one).
    virtual void FocusView() = 0;
    // With a current drawing, widens the 3D panel by that many pixels (its view's resize fits the drawing).
    virtual void WidenPnl3D(int32_t aWidth) = 0;
};
