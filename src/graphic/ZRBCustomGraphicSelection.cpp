// Selection, highlighting and the view commands of the position drawing.
#include "graphic/ZRBCustomGraphic.h"

#include "cad/drawing/CAD_View.h"

void TBrakvikCustomGrafik::InitSelection() {}

void TBrakvikCustomGrafik::SetViewRotation() {}

void TBrakvikCustomGrafik::ConstructionsSelected(const void* Sender) {
    TZeltorCustomGrafik::ConstructionsSelected(Sender);
}

void TBrakvikCustomGrafik::EnablePanMode(bool aValue) {
    TZeltorCustomGrafik::EnablePanMode(aValue);
}

void TBrakvikCustomGrafik::EnableRotateMode(bool aValue) {
    TZeltorCustomGrafik::EnableRotateMode(aValue);
}

void TBrakvikCustomGrafik::UnSelect(bool aInvalidate) {
    TZeltorCustomGrafik::UnSelect(aInvalidate);
    RebuildIfPending();
}

void TBrakvikCustomGrafik::HighlightConstuction(std::int32_t) {
    RebuildIfPending();
}

void TBrakvikCustomGrafik::ZoomBeton() {}

void TBrakvikCustomGrafik::ZoomSchiene() {}

void TBrakvikCustomGrafik::ZoomBewehrungZug() {}

void TBrakvikCustomGrafik::ZoomBewehrungQuer() {}

void TBrakvikCustomGrafik::ZoomLasten() {}

void TBrakvikCustomGrafik::ZoomBracket() {}

void TBrakvikCustomGrafik::ZoomAndHighlightLast(std::int32_t) {}

void TBrakvikCustomGrafik::DoRotateOrigin(const void*) {}

void TBrakvikCustomGrafik::DoMouseDown(const void*, Qt::MouseButton, TShiftState, int X, int Y) {
    FMouseX = X;
    FMouseY = Y;
}

void TBrakvikCustomGrafik::DoMouseMoving(const void*, TShiftState, int, int) {}
