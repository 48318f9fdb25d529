// The reinforcement of the position drawing: the group "Bewehrung" with every kind the rebuild shows
// (TReinforcementLayout reads the position; this unit only makes entities) and the bar primitive.
#include "graphic/ZRBCustomGraphic.h"

#include "cad/geometry/Point3DList.h"
#include "foundation/DoubleList.h"
#include "graphic/ReinforcementDrawing.h"
#include "graphic/ReinforcementLayout.h"

// The group is opened before the check, so a drawing without position or rail still gets an empty
// "Bewehrung" group. The scene then gathers what the layout reads; its position is a pointer into
// FPosition and not a copy, so the scene must not outlive this call.
void TBrakvikCustomGrafik::DrawBewehrung() {
    OpenGroup(DrawingParts::Bewehrung.QName(), 0);
    if (!FPosition || !FRail) return;
    TReinforcementScene scene;
    scene.Position = &FPosition->Position();
    scene.Rail = FRail;
    scene.Anker.assign(FAnkerList->begin(), FAnkerList->end());
    scene.Beton = FAreaBeton;
    scene.Feld = FAreaBewehrungFeld;
    scene.Quer = FAreaBewehrungQuer;
    scene.IsErgebnisGrafik = FIsErgebnisGrafik;
    scene.MaxLaststellung = FMaxLaststellung;
    scene.RippeUnten = GetDrawDeckeWhenRippeUnten();
    scene.RippeSeite = GetDrawDeckeWhenRippeSeite();
    scene.TakeDataModule();
    // The sink holds the way back into this drawing, so it is made before the layout that writes
    // to it and lives until DrawBewehrung returns.
    reinforcement::TDrawingReinforcementSink sink(*this);
    TReinforcementLayout(scene, sink).DrawBewehrung();
}

void TBrakvikCustomGrafik::DrawStab(const TPoint3DList& aPoints, double r) {
    reinforcement::DrawStab(*this, std::vector<TPoint3D>(aPoints.begin(), aPoints.end()), r);
}

// Collects the pieces of one corner first, draws them, and returns the point the helper hands
// back. The helper takes aLast before r, the reverse of this signature; bool and double convert
// silently, so a swapped call would still compile.
TPoint3D TBrakvikCustomGrafik::DrawStabEcke(const TPoint3D& S, const TPoint3D& A, const TPoint3D& B,
                                            const TPoint3D& C, double r, bool aLast) {
    reinforcement::BarPieces pieces;
    const TPoint3D next = reinforcement::DrawStabEcke(pieces, S, A, B, C, aLast, r);
    reinforcement::DrawPieces(*this, pieces);
    return next;
}

void TBrakvikCustomGrafik::DrawStabAbschnitt(const TPoint3D& P, const TPoint3D& dir, double aLength,
                                             double r) {
    // The helper may return no piece, and then nothing is drawn.
    if (const auto piece = reinforcement::StraightPiece(P, dir, aLength, r))
        reinforcement::DrawPieces(*this, {*piece});
}

void TBrakvikCustomGrafik::DrawStabBogen(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C,
                                         const TPoint3D& M, const TPoint3D& n, double rho, double r) {
    reinforcement::DrawPieces(*this, {reinforcement::BendPiece(A, B, C, M, n, rho, r)});
}

double TBrakvikCustomGrafik::GetBiegerollenRadius(double r) {
    return reinforcement::GetBiegerollenRadius(r);
}

double TBrakvikCustomGrafik::GetEckWinkel(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C) {
    return reinforcement::GetEckWinkel(A, B, C);
}
