#pragma once
// The reinforcement bars as entities of a drawing: the bar primitive (straight pieces and bends, flag 1)
// and the straight cylinders (flag 7), all with the material "Bewehrung", in the drawing's current
// construction. Millimetres; the drawing's providers scale.
#include "graphic/ReinforcementGeometry.h"
#include "graphic/ReinforcementLayout.h"

class TCustomGrafik;

namespace reinforcement {

// A cylinder from P along the unit direction over aLength: the circle at P taken into the object
// coordinates of the direction, extruded by the length.
void DrawStabAbschnitt(TCustomGrafik& aGrafik, const TPoint3D& P, const TPoint3D& aDir, double aLength,
                       double aRadius, int aFlag);
// The bend of a bar: a round arrow of 32 segments without tip.
void DrawStabBogen(TCustomGrafik& aGrafik, const BarPiece& aBend);
// The pieces of a bar (flag 1).
void DrawPieces(TCustomGrafik& aGrafik, const BarPieces& aPieces);
// The bar through the points with the bar radius r.
void DrawStab(TCustomGrafik& aGrafik, const std::vector<TPoint3D>& aPoints, double r);

// The sink that puts the layout's bars into a drawing.
class TDrawingReinforcementSink : public TReinforcementSink {
public:
    explicit TDrawingReinforcementSink(TCustomGrafik& aGrafik) : FGrafik(aGrafik) {}
    void OpenConstruction(const QString& aName, int aSortOrder) override;
    void DrawStab(const std::vector<TPoint3D>& aPoints, double r) override;
    void AddStraightBar(const TPoint3D& P, const TPoint3D& aDir, double aLength, double r) override;

private:
    TCustomGrafik& FGrafik;
};

} // namespace reinforcement
