#pragma once
// The orthogonal views of a position drawing: the front view, the side view and the reduced result view of
// the report pictures, on their shared base. A view chooses its camera, the turns of its start view by
// channel position, the builder calls of the concrete member and the dimension chains, the plane, background
// and height of dimension texts and the end marks of load tolerance ranges; the rebuild is the base's.
// Make a view with createGrafik<T>(panel, materialLibrary); its owner sets Grafikansicht.
#include "graphic/ZRBCustomGraphic.h"

class TBrakvikGrafik_2D : public TBrakvikCustomGrafik {
public:
    // The base's construction, then an orthogonal camera of focal length 1 and the zoom focal length 300.
    TBrakvikGrafik_2D(QWidget* ParentPanel, const TGLMaterialLibrary* MathLib);
};

class TBrakvikGrafik_2D_Oben : public TBrakvikGrafik_2D {
public:
    using TBrakvikGrafik_2D::TBrakvikGrafik_2D;

    void SetViewRotation() override;
    void GetTextOrientation(TPoint3D& aExtrusion, TPoint3D& aDirection, double& aAngle) override;
    void GetTextBackground(const TPoint3D& aMax, const TPoint3D& aMin, TPoint3D& aP1, TPoint3D& aP2,
                           TPoint3D& aP3, TPoint3D& aP4) override;
    // 40.25.
    double GetMassTextHeight() override;
    // The group, then the builder's BuildBetonOben.
    void DrawBeton() override;
    // The group, then the builder's BuildMassketten2dOben.
    void DrawMassketten() override;
    // Dir x 15.
    TPoint3D GetMaszHilfslinie(const TPoint3D& Dir) override;
};

class TBrakvikGrafik_2D_Seite : public TBrakvikGrafik_2D {
public:
    using TBrakvikGrafik_2D::TBrakvikGrafik_2D;

    void SetViewRotation() override;
    // The extrusion is always X.
    void GetTextOrientation(TPoint3D& aExtrusion, TPoint3D& aDirection, double& aAngle) override;
    void GetTextBackground(const TPoint3D& aMax, const TPoint3D& aMin, TPoint3D& aP1, TPoint3D& aP2,
                           TPoint3D& aP3, TPoint3D& aP4) override;
    // 40.25.
    double GetMassTextHeight() override;
    // The group, then the builder's BuildBetonSeite.
    void DrawBeton() override;
    // The group, then the builder's BuildMassketten2dSeite.
    void DrawMassketten() override;
    // Zero: the side view draws no tolerance ranges.
    TPoint3D GetMaszHilfslinie(const TPoint3D& Dir) override;
};

// The result picture: only the attached part as the result sees it, beside the base's lights and load
// dimension chains; the concrete and dimension groups stay empty.
class TBrakvikGrafik_2D_Ergebnis : public TBrakvikGrafik_2D {
public:
    using TBrakvikGrafik_2D::TBrakvikGrafik_2D;

    void SetViewRotation() override;
    void GetTextOrientation(TPoint3D& aExtrusion, TPoint3D& aDirection, double& aAngle) override;
    // Across Z and Y; a block of labels across the face (no extent along y) across Z and X.
    void GetTextBackground(const TPoint3D& aMax, const TPoint3D& aMin, TPoint3D& aP1, TPoint3D& aP2,
                           TPoint3D& aP3, TPoint3D& aP4) override;
    // 17.5.
    double GetMassTextHeight() override;
    void DrawBewehrung() override;
    void DrawSchiene() override;
    void DrawLasten() override;
    // "Anbauteil1" (511) in "Anbauteile", then the builder's BuildAnbauteilErgebnis.
    void DrawAnbauteile() override;
    void DrawSchrauben() override;
    // Dir x 15.
    TPoint3D GetMaszHilfslinie(const TPoint3D& Dir) override;
    // Where the view looks across the face (every position without bracket but the two-rail equal loads):
    // the labels lie in the plane it sees, not in the face's plane, which it would see edge-on.
    bool LoadLabelsAcrossTheFace() override;
};
