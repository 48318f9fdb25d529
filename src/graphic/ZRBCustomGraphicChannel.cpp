// The channel with its anchors and the bolts of the position drawing.
#include "graphic/ZRBCustomGraphic.h"

void TBrakvikCustomGrafik::DrawSchiene() {}

void TBrakvikCustomGrafik::DrawSchrauben() {}

void TBrakvikCustomGrafik::DrawSchieneAt(double) {}

void TBrakvikCustomGrafik::DrawSchraubenAt(double) {}

void TBrakvikCustomGrafik::DrawQEVLaengsstab(double, double) {}

void TBrakvikCustomGrafik::DrawSchraubenkopf(const TPoint3D&) {}

void TBrakvikCustomGrafik::DrawGewindestab(const TPoint3D&) {}

void TBrakvikCustomGrafik::DrawMutter(const TPoint3D&) {}

void TBrakvikCustomGrafik::DrawScheibe(const TPoint3D&, double, double, double) {}

void TBrakvikCustomGrafik::AddKonturPoly(const TPoint3DList&, const TBulgeList&, double, double,
                                         const TPoint3D&, const TPoint3D&) {}
