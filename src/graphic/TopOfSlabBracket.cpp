#include "graphic/TopOfSlabBracket.h"

#include "cad/geometry/Point3DList.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "foundation/DoubleList.h"
#include "graphic/BuilderEntities.h"
#include "model/BracketResult.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"

#include <algorithm>
#include <vector>

namespace {
const TPoint3D XPlus{1, 0, 0};
const TPoint3D YMinus{0, -1, 0};
const TPoint3D ZPlus{0, 0, 1};
const TPoint3D ZMinus{0, 0, -1};

double mm(const LengthRecord& r) {
    return r.GetValueIn(lu_mm);
}
double mm(const XLengthRecord& r) {
    return r.GetValueIn(OwnCustomUnits::lu_mm);
}

// The bracket's dimensions in mm.
struct Sizes {
    double Ue, d, h, b, bp, cp, hp, x1, z1, t, c;
};
Sizes SizesOf(const TPositionGrafik& Position) {
    const TParameterBracket& b = Position.Bracket();
    return {mm(b.FUe),
            mm(b.Fd),
            mm(b.Fh),
            mm(b.Fb),
            mm(b.Fbp),
            mm(b.Fcp),
            mm(b.Fhp),
            mm(b.Fx1),
            mm(b.Fz1),
            mm(Position.Geometry().FAnbauteildicke),
            mm(Position.BetonC11())};
}

// A closed polyline along +X from the profile (y, z) at x, one bulge per point.
TLWPolyline_* Prism(const TAddPolyFunc& apf, std::int32_t aColor, double x,
                    const std::vector<std::pair<double, double>>& aProfile, const TBulgeList& aBulges,
                    double aLength) {
    TPoint3DList points;
    for (const auto& [y, z] : aProfile)
        points.Add(TPoint3D{x, y, z}.FromWcsToOcs(XPlus));
    return apf(aColor, XPlus, points, aBulges, aLength, 1);
}

// The angle profile, every point pushed outward by e: its points 2 to 7 (the rear support and the pressure
// strip) only for a lifted bracket; the bulge on the upper end of the upstand's inner face.
void Profile(const Sizes& s, double e, std::vector<std::pair<double, double>>& aProfile,
             TBulgeList& aBulges) {
    const bool lifted = s.hp > 0;
    const double front = s.Ue - s.d, strip = -s.c + s.cp;
    aProfile = {{s.Ue + e, -e}};
    if (lifted)
        aProfile.insert(aProfile.end(), {{TTopOfSlabBracket::SupportEnd - e, -e},
                                         {TTopOfSlabBracket::SupportEnd - e, s.hp - e},
                                         {strip + s.bp + e, s.hp - e},
                                         {strip + s.bp + e, -e},
                                         {strip - e, -e},
                                         {strip - e, s.hp - e}});
    aProfile.insert(aProfile.end(), {{front - e, s.hp - e},
                                     {front - e, s.h + s.hp + e},
                                     {front + s.t + e, s.h + s.hp + e},
                                     {front + s.t + e, 1.3 * (s.t + s.hp) + e},
                                     {front + 1.6 * s.t + e, s.t + s.hp + e},
                                     {s.Ue + e, s.t + s.hp + e}});
    aBulges.assign(aProfile.size(), 0);
    aBulges[aProfile.size() - 3] = 0.33;
}

// A rectangle x0 ... x0 + b by the two y at height z, filled.
TLWPolyline_* Band(const TAddPolyFunc& apf, std::int32_t aColor, double x0, double y1, double y2, double z,
                   double b) {
    TLWPolyline_* band = Prism(apf, aColor, x0, {{y1, z}, {y2, z}}, {}, b);
    builder::Finish(band, DrawingPXFlag, nullptr);
    return band;
}
} // namespace

void TTopOfSlabBracket::BuildAnbauteil(const TPositionGrafik& Position, const TDBRail&,
                                       const TGenericDoubleList& Lastlist, const TAddPolyFunc& apf,
                                       const TAddCircleFunc&) {
    if (Position.Bracket().ScrewPositions().Count() == 0) return;
    const Sizes s = SizesOf(Position);
    const double x0 = BracketStart(Position, Lastlist);
    std::vector<std::pair<double, double>> profile;
    TBulgeList bulges;
    Profile(s, 0, profile, bulges);
    builder::Finish(Prism(apf, DrawingColors::Concrete, x0, profile, bulges, s.b), DrawingPXFlag,
                    DrawingMaterials::Anbauteil);
    const double e = 0.05;
    Profile(s, e, profile, bulges);
    Prism(apf, DrawingColors::Line, x0 - e, profile, bulges, s.b + 2 * e);
}

void TTopOfSlabBracket::BuildAnbauteilErgebnis(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                               const TGenericDoubleList&, const TAddPolyFunc& AddPoly,
                                               const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine,
                                               double dScrew) {
    BuildAnbauteilErgebnis(aPosition, aRail, CurrentBracketResult(), AddPoly, AddCircle, AddLine, dScrew);
}

void TTopOfSlabBracket::BuildAnbauteilErgebnis(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                               const TBracketResult* aResult, const TAddPolyFunc& AddPoly,
                                               const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine,
                                               double dScrew) const {
    if (!aResult || aResult->BracketScrewPositionResultList().Count() == 0) return;
    const auto& bolts = aResult->BracketScrewPositionResultList().FItems;
    const Sizes s = SizesOf(aPosition);
    const double x0 = -mm(bolts.front()->Fx);
    const double front = s.Ue - s.d;
    Band(AddPoly, 9, x0, s.Ue, front, 0, s.b);
    TLWPolyline_* upstand = Band(AddPoly, DrawingColors::Line, x0, front, front + s.t, 1, s.b);
    builder::SetColor(upstand, DrawingColors::GreyRing);
    builder::Unlit(upstand);
    const double xr = x0 + s.b;
    for (const auto& [p, q] : {std::pair{TPoint3D{x0, s.Ue, 2}, TPoint3D{xr, s.Ue, 2}},
                               std::pair{TPoint3D{xr, s.Ue, 2}, TPoint3D{xr, front, 2}},
                               std::pair{TPoint3D{xr, front, 2}, TPoint3D{x0, front, 2}},
                               std::pair{TPoint3D{x0, front, 2}, TPoint3D{x0, s.Ue, 2}}})
        AddLine(p, q, DrawingColors::Line, 2);
    std::vector<TPoint3D> centres;
    if (const TPressurePointList* points = aResult->GetPressurePointList(etDesign))
        for (const auto& p : points->FItems)
            centres.push_back({x0 + s.b / 2 + mm(p->Fx), mm(p->Fy), 2});
    for (const TPoint3D& c : centres) {
        TCircle_* marker = AddCircle(ZPlus, 1, 0, c, 0.8);
        builder::Finish(marker, DrawingColors::Line, DrawingPXFlag);
        builder::Unlit(marker);
    }
    if (centres.size() > 2) {
        const TPoint3D n = centres[1].Subtract(centres[0]).Cross(centres[2].Subtract(centres[0])).Normalize();
        TPoint3DList polygon;
        for (const TPoint3D& c : centres)
            polygon.Add(c.FromWcsToOcs(n));
        TLWPolyline_* area = AddPoly(253, n, polygon, {}, 0, 1);
        builder::Finish(area, DrawingPXFlag, nullptr);
        builder::Unlit(area);
    }
    AddLine({xr, front + s.t, 3}, {x0, front + s.t, 3}, DrawingColors::Line, 2);
    const auto dashed = [&](double y, double aScale) {
        builder::SetLineType(AddLine({xr, y, 3}, {x0, y, 3}, DrawingColors::Line, 1), 1, aScale);
    };
    if (aPosition.Loads().FDruckleiste)
        for (double y : {SupportEnd, -s.c + s.cp, -s.c + s.cp + s.bp})
            dashed(y, 0.03);
    const TCustomDBRailData_EU* eu = aRail.CustomEU();
    const double w = eu ? eu->GetProfilbreite() : 0;
    dashed(-w / 2, 0.05);
    dashed(w / 2, 0.05);
    for (const auto& bolt : bolts)
        BuildSchraubeOben({x0 + mm(bolt->Fx), 0, 0}, aRail, AddCircle, AddLine, dScrew);
}

void TTopOfSlabBracket::BuildLasten(const TPositionGrafik& Position, const TDBRail& Rail,
                                    const TGenericDoubleList& Lastlist, const TAddPfeilFunc& apf,
                                    const TAddLastToleranz& alt, const TAddLineFunc& ali,
                                    const TGetMaszHilfslinie& GetMaszHilfslinie,
                                    const TNewConstruction& NewCon, const TAddRoundArrowFunc&) {
    using namespace DrawingParts;
    const Sizes s = SizesOf(Position);
    const TParameterBracket& b = Position.Bracket();
    const double x0 = BracketStart(Position, Lastlist);
    TPoint3D P{x0 + s.x1, s.Ue - s.d + s.t / 2, s.z1 + s.hp};
    const auto arrow = [&](const char* aPrefix, int i, const TPoint3D& aAt, const TPoint3D& aDir,
                           const ForceRecord& aLoad, std::int32_t aColor) {
        LoadArrow(NewCon, apf, aPrefix, i, aAt, aDir, aLoad, aColor);
    };
    arrow(LastenZugPrefix, 0, {P.x, P.y, s.hp - 30}, ZMinus, b.FN, DrawingColors::Tension);
    arrow(LastenQuerPrefix, 0, {P.x, P.y - 30, P.z}, YMinus, b.FVz, DrawingColors::Shear);
    arrow(LastenQuerPrefix, 1, {P.x + 30, P.y - s.t / 2, P.z}, XPlus, b.FVy, DrawingColors::ShearX);

    const auto [L, R, E, F] = SlidingRange(Position, Rail, Lastlist);
    const int n = Lastlist.Count();
    const double spacer = mm(Position.Geometry().FAbstand);
    if (n > 0) {
        OpenConstruction(NewCon, LastenZugToleranz);
        const TPoint3D dP = GetMaszHilfslinie(ZPlus);
        const double z = spacer + s.hp + 60;
        if (E > L) alt({L, 0, z}, {E, 0, z}, dP, DrawingColors::Tension);
        if (F < R) alt({F, 0, z}, {R, 0, z}, dP, DrawingColors::Tension);
        OpenConstruction(NewCon, LastenQuerToleranz);
        const TPoint3D dQ = GetMaszHilfslinie(YMinus);
        const double zq = s.z1 + s.hp + spacer;
        if (E > L) alt({E, -60, zq}, {L, -60, zq}, dQ, DrawingColors::Shear);
        if (F < R) alt({F, -60, zq}, {R, -60, zq}, dQ, DrawingColors::Shear);
    }
    OpenConstruction(NewCon, Hilfslinien);
    P.y -= 0.05;
    AuxiliaryLines(P, ali);
}

void TTopOfSlabBracket::BuildMassketten2dOben(const TPositionGrafik& Position, const TDBRail& Rail,
                                              TShowMassketten Show, const TGenericDoubleList& LastList,
                                              const TAddMassKetteFunc& AddMassKette,
                                              const TAddMassTextFunc& AddMassText,
                                              const TNewConstruction& NewCon, bool DrawMassLinienUnten,
                                              TArea& AreaBeton, const TAddTextFunc& AddText, double dScrew,
                                              bool IsResult, const TGetMassTextHeight& massTextHeight,
                                              const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine) {
    TBracketAnbauteil::BuildMassketten2dOben(Position, Rail, Show, LastList, AddMassKette, AddMassText,
                                             NewCon, DrawMassLinienUnten, AreaBeton, AddText, dScrew,
                                             IsResult, massTextHeight, AddCircle, AddLine);
    const Sizes s = SizesOf(Position);
    const TParameterBracket& b = Position.Bracket();
    const TBracketScrewPositionList& screws = b.ScrewPositions();
    const double x0 = BracketStart(Position, LastList);
    const double zT = s.t + s.hp;
    const double H = massTextHeight();
    const auto chain = [&](const char* aName, std::int32_t aSortOrder, const TPoint3D& P1, const TPoint3D& P2,
                           const TPoint3D& aDir, double aOffset, double aDisplayValue,
                           std::int32_t aAttachment) {
        NewCon(QString(), QString::fromLatin1(aName), aSortOrder, true);
        const TPoint3D p = AddMassKette(P1, P2, aDir, amMiddle, aOffset, aOffset);
        AddMassText(p, LengthText(Position, aDisplayValue), aAttachment);
    };
    if (Show.contains(smBracket)) {
        chain("Breite", 535, {x0, s.Ue, zT}, {x0 + s.b, s.Ue, zT}, {0, 1, 0}, 250, b.Fb.GetValue(), 8);
        if (screws.Count() > 1) {
            const double s0 = mm(screws.Items(0).Fx), s1 = mm(screws.Items(1).Fx);
            chain("Breite", 554, {x0 + s0, s.Ue, zT}, {x0 + s1, s.Ue, zT}, {0, 1, 0}, 125,
                  screws.Items(1).Fx.GetValue() - screws.Items(0).Fx.GetValue(), 8);
        }
        chain("h", 537, {x0, 0, zT}, {x0, s.Ue, zT}, {-1, 0, 0}, 125, b.FUe.GetValue(), H > s.Ue ? 9 : 6);
        chain("d - ue", 538, {x0, 0, zT}, {x0, s.Ue - s.d, zT}, {-1, 0, 0}, 125,
              b.Fd.GetValue() - b.FUe.GetValue(), H <= s.d - s.Ue ? 6 : 3);
        for (int i = 0; i < screws.Count(); ++i)
            AddText(QString::number(i + 1), {x0 + mm(screws.Items(i).Fx), -dScrew - 8, zT + 1}, ZPlus, 2, 35,
                    0);
    }
    if (Show.contains(smLasten))
        chain("x1", 545, {x0, s.Ue - s.d, s.hp}, {x0 + s.x1, s.Ue - s.d, s.hp}, YMinus, 125, b.Fx1.GetValue(),
              2);
    const double ph = mm(b.FPhase);
    if (Show.contains(smBeton) && !IsResult && ph > 0) {
        const double xC = mm(Position.SchieneLinks()) - mm(Position.BetonC21());
        chain("fase", DrawingParts::Fase.SortOrder, {xC, ph - s.c, s.hp}, {xC, -s.c, s.hp}, ZPlus, 125,
              b.FPhase.GetValue(), 4);
    }
}
