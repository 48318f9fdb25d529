/*
 * Turns one bracket position into its angle-shaped body, its result plan, its load arrows and its
 * dimension chains. Each drawing method first converts the position into a TopOfSlabSizes in
 * millimetres, so body, arrows and chains work from the same numbers. They share one frame: x runs
 * along the bracket's width from x0, y is 0 at the channel axis and falls towards the front, z
 * rises, and the base plate's underside lies at hp. No results are kept between calls here; the
 * sizes are derived anew each time, and the helpers inherited from the base class do the parts
 * that do not depend on the angle's shape.
 */
#include "graphic/TopOfSlabBracket.h"

#include "cad/geometry/Point3DList.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "foundation/DoubleList.h"
#include "graphic/BuilderEntities.h"
#include "graphic/BuilderUnits.h"
#include "model/BracketResult.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"

#include <algorithm>
#include <vector>

namespace {
using namespace builderunits;

// The bracket's dimensions in mm.
struct TopOfSlabSizes {
    // Ue is the rear overhang from the channel axis and d the whole depth, so the front face lies
    // at y = Ue - d. t is the thickness of both legs of the angle, h the upstand's height above
    // hp, and x1 and z1 place the load point from x0 and from hp.
    double Ue, d, h, b, bp, cp, hp, x1, z1, t, c;
};
TopOfSlabSizes TopOfSlabSizesOf(const TPositionGrafik& Position) {
    const TParameterBracket& b = Position.Bracket();
    // The values are matched to the fields by position alone. All are doubles, so the compiler
    // will not notice a swapped pair: keep this list in the order of the struct.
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

// The angle profile, every point pushed outward by e: its points 2 to 7 (the rear support and the pressure
// strip) only for a lifted bracket; the bulge on the upper end of the upstand's inner face.
void Profile(const TopOfSlabSizes& s, double e, TBracketAnbauteil::TProfile& aProfile, TBulgeList& aBulges) {
    // With Ue = 100 and d = 150 the front face lies at y = -50; with t = 10 the upstand then
    // reaches to y = -40.
    const double front = s.Ue - s.d;
    aProfile = {{s.Ue + e, -e}};
    // Must come between the first point and the front points, because the outline is one
    // continuous run of vertices: rear bottom corner, optional support and strip, front face, top,
    // inner face, and back along the plate's upper side.
    TBracketAnbauteil::AddLiftedSupport(aProfile, s.c, s.cp, s.bp, s.hp, e);
    aProfile.insert(aProfile.end(), {{front - e, s.hp - e},
                                     {front - e, s.h + s.hp + e},
                                     {front + s.t + e, s.h + s.hp + e},
                                     {front + s.t + e, 1.3 * (s.t + s.hp) + e},
                                     {front + 1.6 * s.t + e, s.t + s.hp + e},
                                     {s.Ue + e, s.t + s.hp + e}});
    aBulges.assign(aProfile.size(), 0);
    // Counted from the end, because the lifted support changes the number of points before it.
    // Without it there are 7 points and the index is 4, the vertex at 1.3 * (t + hp). For t = 10,
    // hp = 0, front = -50 and e = 0 the rounding runs from (-40, 13) to (-34, 10).
    aBulges[aProfile.size() - 3] = 0.33;
}

using TChains = TBracketAnbauteil::TChains;

// The rear and front overhangs from the channel axis; a text higher than its dimension moves aside.
void OverhangChains(const TPositionGrafik& Position, const TChains& chain, double x0, double z, double H) {
    const TParameterBracket& b = Position.Bracket();
    const double Ue = mm(b.FUe);
    // For example, a text height of 40 over an overhang of 30 selects position 9, over an overhang
    // of 50 position 6.
    chain.Length("h", 537, {x0, 0, z}, {x0, Ue, z}, {-1, 0, 0}, 125, b.FUe.GetValue(), H > Ue ? 9 : 6);
    TBracketAnbauteil::FrontOverhangAbove(Position, chain, x0, z, H);
}

// The upstand's height at its front face, at x0.
void HeightChain(const TPositionGrafik& Position, const TChains& chain, const TopOfSlabSizes& s, double x0) {
    const double front = s.Ue - s.d;
    // Measured from hp, not from 0, so the drawn length agrees with the Fh value printed on it
    // even when the bracket is lifted.
    chain.Length("h", 536, {x0, front, s.hp}, {x0, front, s.h + s.hp}, YMinus, 125,
                 Position.Bracket().Fh.GetValue(), 6);
}
} // namespace

void TTopOfSlabBracket::BuildAnbauteil(const TPositionGrafik& Position, const TDBRail&,
                                       const TGenericDoubleList& Lastlist, const TAddPolyFunc& apf,
                                       const TAddCircleFunc&) {
    if (Position.Bracket().ScrewPositions().Count() == 0) return;
    const TopOfSlabSizes s = TopOfSlabSizesOf(Position);
    // The outline is passed as a callback, so BuildBody chooses the outward offset e and receives
    // a matching profile for it.
    BuildBody(apf, BracketStart(Position, Lastlist), s.b,
              [&](double e, TProfile& aPoints, TBulgeList& aBulges) { Profile(s, e, aPoints, aBulges); });
}

void TTopOfSlabBracket::BuildAnbauteilErgebnis(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                               const TGenericDoubleList& aLastlist,
                                               const TBracketResult* aResult, const TAddPolyFunc& AddPoly,
                                               const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine,
                                               double dScrew) const {
    const TopOfSlabSizes s = TopOfSlabSizesOf(aPosition);
    const double front = s.Ue - s.d;
    // The two lambdas supply what is particular to this bracket; BuildResultPlan draws the rest.
    // Both capture the local sizes by reference, so they may be called only while this method is
    // running.
    const auto upstand = [&](double x0) {
        TLWPolyline_* band = PlanBand(AddPoly, DrawingColors::Line, x0, front, front + s.t, 1, s.b);
        builder::SetColor(band, DrawingColors::GreyRing);
        builder::Unlit(band);
    };
    const auto edges = [&](double x0) {
        const double xr = x0 + s.b;
        // Marks the upstand's inner face, where it meets the base plate, across the full width b.
        AddLine({xr, front + s.t, 3}, {x0, front + s.t, 3}, DrawingColors::Line, 2);
        BuildStripLines(aPosition, x0, s.b, AddLine);
    };
    BuildResultPlan(aPosition, aRail, aLastlist, aResult, AddPoly, AddCircle, AddLine, dScrew, upstand,
                    edges);
}

void TTopOfSlabBracket::BuildLasten(const TPositionGrafik& Position, const TDBRail& Rail,
                                    const TGenericDoubleList& Lastlist, const TAddPfeilFunc& apf,
                                    const TAddLastToleranz& alt, const TAddLineFunc& ali,
                                    const TGetMaszHilfslinie& GetMaszHilfslinie,
                                    const TNewConstruction& NewCon, const TAddRoundArrowFunc&) {
    using namespace DrawingParts;
    const TopOfSlabSizes s = TopOfSlabSizesOf(Position);
    const TParameterBracket& b = Position.Bracket();
    const double x0 = BracketStart(Position, Lastlist);
    // The load point sits in the middle of the upstand's thickness. With Ue = 100, d = 150, t =
    // 10, x1 = 75, z1 = 60 and hp = 0 it is (x0 + 75, -45, 60).
    TPoint3D P{x0 + s.x1, s.Ue - s.d + s.t / 2, s.z1 + s.hp};
    // The tension arrow keeps the load point's x and y but starts 30 below the plate's underside,
    // whatever z1 is.
    LoadArrow(NewCon, apf, LastenZugPrefix, 0, {P.x, P.y, s.hp - 30}, ZMinus, b.FN, DrawingColors::Tension);
    LoadArrow(NewCon, apf, LastenQuerPrefix, 0, {P.x, P.y - 30, P.z}, YMinus, b.FVz, DrawingColors::Shear);
    // Shares its prefix with the arrow above; the index 1 tells the two shear arrows apart.
    LoadArrow(NewCon, apf, LastenQuerPrefix, 1, {P.x + 30, P.y - s.t / 2, P.z}, XPlus, b.FVy,
              DrawingColors::ShearX);

    // The range has two bands, L to E and F to R. A band of no length is left out below: with L =
    // E = 50 only the one from F to R can appear.
    const auto [L, R, E, F] = SlidingRange(Position, Rail, Lastlist);
    const int n = Lastlist.Count();
    const double spacer = mm(Position.Geometry().FAbstand);
    if (n > 0) {
        // Opened before its bands are drawn, as is the shear group below, so the order of these
        // calls decides which group a band belongs to.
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
    // Shifts the point slightly towards the front for the auxiliary lines only; the arrows above
    // need the unshifted point, so this has to stay after them.
    P.y -= 0.05;
    AuxiliaryLines(P, ali);
}

void TTopOfSlabBracket::BuildChains2dOben(const TChainStep& aStep) {
    const auto& [Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon, DrawMassLinienUnten,
                 AreaBeton, AddText, dScrew, IsResult, massTextHeight, AddCircle, AddLine] = aStep;
    const TopOfSlabSizes s = TopOfSlabSizesOf(Position);
    const double x0 = BracketStart(Position, LastList);
    // Upper side of the base plate, the level at which the width and overhang chains are placed;
    // the bolt numbers go 1 above it.
    const double zT = s.t + s.hp;
    const double H = massTextHeight();
    const TChains chain(aStep);
    if (Show.contains(smBracket)) {
        WidthChains(Position, chain, "Breite", "Breite", x0, zT);
        OverhangChains(Position, chain, x0, zT, H);
        BoltNumbers(Position, x0, -dScrew - 8, zT + 1, AddText);
    }
    if (Show.contains(smLasten)) X1Chain(Position, chain, x0, s.hp, YMinus);
    if (Show.contains(smBeton) && !IsResult) FaseChain(Position, chain, s.hp, ZPlus, 4);
}

void TTopOfSlabBracket::BuildChains2dSeite(const TChainStep& aStep) {
    const auto& [Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon, DrawMassLinienUnten,
                 AreaBeton, AddText, dScrew, IsResult, massTextHeight, AddCircle, AddLine] = aStep;
    const TopOfSlabSizes s = TopOfSlabSizesOf(Position);
    const TParameterBracket& b = Position.Bracket();
    const double x0 = BracketStart(Position, LastList);
    const double xS = SideX(Position, x0, AreaBeton);
    const double front = s.Ue - s.d;
    const TChains chain(aStep);
    if (Show.contains(smBracket)) {
        HeightChain(Position, chain, s, x0);
        RearOverhangSide(Position, chain, xS);
        FrontOverhangSide(Position, chain, xS);
        StripChains(Position, chain, 0, s.hp, ZPlus, 7, 9);
    }
    if (Show.contains(smLasten)) {
        // Starts at hp because z1 counts from the plate's underside, the same reference
        // BuildLasten uses for the load point.
        chain.Length("z1", 547, {xS, 0, s.hp}, {xS, 0, s.z1 + s.hp}, YPlus, 125, b.Fz1.GetValue(), 4);
        // The label ends up 150 below the underside, beyond the arrow's start at hp - 30: for hp =
        // 20 the arrow starts at -10 and the label lies at -130.
        chain.Load("N", 548, {x0, front - 30, s.hp - 30 - 100 - 20}, b.FN, 3, DrawingColors::Tension);
        chain.Load("Vy", 540, {x0, front - 30, s.h + s.hp + 30 + 50}, b.FVy, 3, DrawingColors::ShearX);
        chain.Load("Vz", 549, {x0, front - 100 - 30, s.hp - 30 - 20}, b.FVz, 3, DrawingColors::Shear);
    }
}

void TTopOfSlabBracket::BuildChains3d(const TChainStep& aStep) {
    const auto& [Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon, DrawMassLinienUnten,
                 AreaBeton, AddText, dScrew, IsResult, massTextHeight, AddCircle, AddLine] = aStep;
    const TopOfSlabSizes s = TopOfSlabSizesOf(Position);
    const TParameterBracket& b = Position.Bracket();
    const bool strip = Position.Loads().FDruckleiste;
    const double x0 = BracketStart(Position, LastList);
    const double zT = s.t + s.hp;
    const double front = s.Ue - s.d;
    const double H = massTextHeight();
    const TChains chain(aStep);
    if (Show.contains(smBracket)) {
        WidthChains(Position, chain, "b", "bs", x0, zT);
        HeightChain(Position, chain, s, x0);
        OverhangChains(Position, chain, x0, zT, H);
        // A text higher than cp takes position 1 instead of 4, the same kind of switch as in
        // OverhangChains.
        StripChains(Position, chain, x0 + s.b, zT, XPlus, 4, H > s.cp ? 1 : 4);
        BoltNumbers(Position, x0, -dScrew - 8, zT + 1, AddText);
    }
    if (Show.contains(smLasten)) {
        X1Chain(Position, chain, x0, s.h + s.hp, ZPlus);
        // With a pressure strip, the strip's chains already leave this side of the bracket along
        // +x, so the z1 chain turns diagonally to the front, about (0.71, -0.71, 0), to keep clear
        // of them.
        const TPoint3D z1Dir = strip ? TPoint3D{1, -1, 0}.Normalize() : XPlus;
        chain.Length("z1", 547, {x0 + s.b, front, s.hp}, {x0 + s.b, front, s.z1 + s.hp}, z1Dir, 125,
                     b.Fz1.GetValue(), 4);
        const double xL = x0 + s.x1;
        chain.Load("N", 548, {xL + 20, front - 20, zT - 30 - 100 - 20}, b.FN, 1, DrawingColors::Tension);
        chain.Load("Vz", 549, {xL + 20, front - 100 - 50, s.z1 + s.hp}, b.FVz, 1, DrawingColors::Shear);
        chain.Load("Vy", 540, {xL + 100 + 30, front - H, s.z1}, b.FVy, 7, DrawingColors::ShearX);
    }
    if (Show.contains(smBeton)) FaseChain(Position, chain, 0, ZPlus, 4);
    // Needs both flags, since showing the channel or the concrete alone does not bring up this
    // chain.
    if (Show.contains(smSchiene) && Show.contains(smBeton)) PlateThicknessChain(Position, chain, x0, s.hp);
}
