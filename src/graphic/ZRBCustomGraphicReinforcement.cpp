// The reinforcement of the position drawing: surface reinforcement, tension stirrups, rebar tails and the
// bar primitive.
#include "graphic/ZRBCustomGraphic.h"

void TBrakvikCustomGrafik::DrawBewehrung() {
    OpenGroup(DrawingParts::Bewehrung.QName(), 0);
}

void TBrakvikCustomGrafik::DrawStab(const TPoint3DList&, double) {}

TPoint3D TBrakvikCustomGrafik::DrawStabEcke(const TPoint3D&, const TPoint3D&, const TPoint3D&,
                                            const TPoint3D& C, double, bool) {
    return C;
}

void TBrakvikCustomGrafik::DrawStabAbschnitt(const TPoint3D&, const TPoint3D&, double, double) {}

void TBrakvikCustomGrafik::DrawStabBogen(const TPoint3D&, const TPoint3D&, const TPoint3D&, const TPoint3D&,
                                         const TPoint3D&, double, double) {}

double TBrakvikCustomGrafik::GetBiegerollenRadius(double r) {
    return r;
}

double TBrakvikCustomGrafik::GetEckWinkel(const TPoint3D&, const TPoint3D&, const TPoint3D&) {
    return 0;
}

void TBrakvikCustomGrafik::DrawBewehrungFeld() {}

void TBrakvikCustomGrafik::DrawBewehrungZug() {}

void TBrakvikCustomGrafik::DrawRebarTails(double) {}
