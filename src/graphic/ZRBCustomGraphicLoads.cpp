// Load arrows, sliding ranges and the load value labels of the position drawing.
#include "graphic/ZRBCustomGraphic.h"

void TBrakvikCustomGrafik::AddPfeil(const TPoint3D&, const TPoint3D&, std::int32_t, std::int32_t) {}

void TBrakvikCustomGrafik::AddLastToleranz(const TPoint3D&, const TPoint3D&, const TPoint3D&, std::int32_t) {}

void TBrakvikCustomGrafik::UpdateLastMaxPos(const TPoint3D&) {}

void TBrakvikCustomGrafik::DrawMasskettenLasten() {}

void TBrakvikCustomGrafik::DrawLastMasse(const TLoad&, bool, double, std::int32_t&, std::int32_t&) {}

void TBrakvikCustomGrafik::DrawLastMassWert(TLastMassWert, double, std::int32_t, std::int32_t&) {}

TLastWerte TBrakvikCustomGrafik::GetLastWerte(const TLoad&) {
    return {};
}
