/*
 * Turns reinforcement bars into drawing entities. The points of a bar go through StabPieces,
 * DrawPieces sends each piece to the cylinder or the bend function, and Finish marks the new
 * entity with flag and material. The sink passes the layout's calls on to these functions; bars
 * land in the current construction, so OpenConstruction has to precede the bars meant for it.
 */
#include "graphic/ReinforcementDrawing.h"

#include "cad/entities/Circle_.h"
#include "cad/entities/RoundArrow_.h"
#include "graphic/CustomGrafik.h"

namespace reinforcement {
namespace {
const QString BarMaterial = QStringLiteral("Bewehrung");
constexpr int BendSegments = 32;
constexpr int PieceFlag = 1;
constexpr int StraightBarFlag = 7;

void Finish(TCAD_Entity* aEntity, int aFlag) {
    if (!aEntity) return;
    aEntity->SetPXFlag(aFlag);
    aEntity->SetPrivateBrush(BarMaterial);
}
} // namespace

void DrawStabAbschnitt(TCustomGrafik& aGrafik, const TPoint3D& P, const TPoint3D& aDir, double aLength,
                       double aRadius, int aFlag) {
    Finish(aGrafik.AddCircle(aDir, aLength, 0, P.FromWcsToOcs(aDir), aRadius), aFlag);
}

// Centre is passed on unchanged because BendPiece has already converted it to object coordinates,
// whereas DrawStabAbschnitt expects P in world coordinates and converts it itself.
void DrawStabBogen(TCustomGrafik& aGrafik, const BarPiece& aBend) {
    Finish(aGrafik.AddRoundArrow(aBend.Normal, BendSegments, aBend.StartAngle, aBend.EndAngle, aBend.Radius,
                                 aBend.ShaftRadius, 0, 0, aBend.Centre),
           PieceFlag);
}

void DrawPieces(TCustomGrafik& aGrafik, const BarPieces& aPieces) {
    for (const BarPiece& piece : aPieces) {
        if (piece.kind == BarPiece::Bend)
            DrawStabBogen(aGrafik, piece);
        else
            DrawStabAbschnitt(aGrafik, piece.P, piece.Dir, piece.Length, piece.Radius, PieceFlag);
    }
}

void DrawStab(TCustomGrafik& aGrafik, const std::vector<TPoint3D>& aPoints, double r) {
    DrawPieces(aGrafik, StabPieces(aPoints, r));
}

void TDrawingReinforcementSink::OpenConstruction(const QString& aName, int aSortOrder) {
    FGrafik.AddConstruction(QString(), aName, aSortOrder, true);
}

void TDrawingReinforcementSink::DrawStab(const std::vector<TPoint3D>& aPoints, double r) {
    // The qualified name is needed: inside the class the member DrawStab hides the free function.
    reinforcement::DrawStab(FGrafik, aPoints, r);
}

void TDrawingReinforcementSink::AddStraightBar(const TPoint3D& P, const TPoint3D& aDir, double aLength,
                                               double r) {
    // Bypasses StraightPiece, so the radius is used as given and a 0 is not replaced by 5.
    DrawStabAbschnitt(FGrafik, P, aDir, aLength, r, StraightBarFlag);
}

} // namespace reinforcement
