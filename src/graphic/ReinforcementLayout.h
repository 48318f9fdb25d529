#pragma once
// The reinforcement of a position as bars: which kinds a rebuild shows (result drawing or active input
// page group), their shapes and their placement. It reads the design model and the catalog and hands every
// construction and bar to a sink, which is the position drawing (or a test's recorder): the design model's
// headers cannot share a translation unit with the entity headers (see README).
//
// Millimetres in the drawing frame: x along the channel, y across the face (−y towards c1,1), z normal to
// the face (concrete at z ≤ 0).
#include "cad/geometry/Point3D.h"
#include "foundation/ZeltorTypeDefs.h"
#include "graphic/ZeltorGrafikTypes.h"

#include <QString>

#include <vector>

class TZRBPosition;
class TDBRail;
class TCustomLaststellung;
struct TDrawingPart;

// Where the bars go.
class TReinforcementSink {
public:
    virtual ~TReinforcementSink() = default;
    // A new construction in the current group, snapping on; the bars that follow go into it.
    virtual void OpenConstruction(const QString& aName, int aSortOrder) = 0;
    // The bar primitive: the bar through the points with the bar radius r, every corner bent.
    virtual void DrawStab(const std::vector<TPoint3D>& aPoints, double r) = 0;
    // A straight bar: a cylinder from P along the unit direction over aLength with radius r (flag 7).
    virtual void AddStraightBar(const TPoint3D& P, const TPoint3D& aDir, double aLength, double r) = 0;
};

// What a rebuild knows when it draws the reinforcement.
struct TReinforcementScene {
    const TZRBPosition* Position = nullptr; // the drawn position
    const TZRBPosition* Current = nullptr;  // dmZRB's current position; the drawn one where there is none
    const TDBRail* Rail = nullptr;
    std::vector<double> Anker; // x of every anchor
    TArea Beton, Feld, Quer;   // FAreaBeton, FAreaBewehrungFeld, FAreaBewehrungQuer
    bool IsErgebnisGrafik = false;
    const TCustomLaststellung* MaxLaststellung = nullptr;
    bool RippeUnten = false; // GetDrawDeckeWhenRippeUnten
    bool RippeSeite = false; // GetDrawDeckeWhenRippeSeite
    TNavBarGroupType ActiveGroup = Projektverwaltung;

    // Current and ActiveGroup from dmZRB (none: the drawn position and Projektverwaltung).
    void TakeDataModule();
};

// The design codes whose stirrups close and whose hooks are 7 ds: pmEurope, pmHongKong, pmAustralia and
// the four EN 1992-4:2018 codes.
bool IsReinforcementEuFamily(TProductMode aMode);

class TReinforcementLayout {
public:
    // Position and Rail of the scene must be set.
    TReinforcementLayout(const TReinforcementScene& aScene, TReinforcementSink& aSink);

    // Every kind in order, each only where the result drawing or the active group shows it.
    void DrawBewehrung();

    void DrawBewehrungFeld();
    void DrawBewehrungZug();
    void DrawRebarTails(double y);

    void DrawRegularY();
    void DrawRegularX();
    void DrawZulageY();
    void DrawZulageX();
    void DrawRandstabX();
    void DrawRandstabY();

    // The outline of one bar (x = 0, or y = 0 for GetPunkteStabX); the list is emptied first.
    void GetPunkteStabY(std::vector<TPoint3D>& aPoints, TReinforcementTypeShear Typ, double k, double zB,
                        double zA, double zC) const;
    void GetPunkteStabX(std::vector<TPoint3D>& aPoints, TReinforcementTypeShear Typ, bool aHairpin, double k,
                        double zB, double zA) const;
    // Straight edge bars along +X over the width of F at (y, z), along +Y over the depth of Q at (x, z).
    void DrawLaengsstabX(double r, double z, double y);
    void DrawLaengsstabY(double r, double z, double x);

private:
    const TZRBPosition& P() const { return *FScene.Position; }
    const TZRBPosition& Cur() const { return *FCurrent; }
    bool Shows(std::initializer_list<TNavBarGroupType> aGroups) const;
    void Open(const TDrawingPart& aPart);
    bool IsRib() const { return FScene.RippeUnten || FScene.RippeSeite; }
    // Both rib flags for the kind's bar type: a rib stirrup.
    bool IsRibStirrup(TReinforcementTypeShear aTyp) const { return IsRib() && aTyp == rtsHaken; }
    bool EuCurrent() const { return IsReinforcementEuFamily(FCurrentMode); }
    // The bar through the points, each moved by aOffset; nothing below two points.
    void DrawMoved(const std::vector<TPoint3D>& aPoints, const TPoint3D& aOffset, double r);
    // The bar (radius p) at the placements i = 0 … n of spacing a over the extent (margin p), moved along the
    // unit axis to a · (i − n/2) + aCentre.
    void DrawPlaced(const std::vector<TPoint3D>& aPoints, const TPoint3D& aAxis, double aExtent,
                    double aCentre, double a, double p);

    const TReinforcementScene& FScene;
    TReinforcementSink& FSink;
    const TZRBPosition* FCurrent;
    TProductMode FMode;        // design code of the drawn position
    TProductMode FCurrentMode; // design code of dmZRB's current position
    double c, H, h_ch, z_ch;   // cover, member thickness, profile height, max(c, h_ch)
};
