/*
 * Draws a base plate with two lugs as an extruded profile, and adds its plan in the result
 * drawing, its dimension chains and its load arrows. The methods read the sizes through
 * FrontFaceSizesOf and, apart from the result plan, take the left edge from BracketStart. X runs
 * along the plate's width, y from the front edge Ue - d to the rear edge Ue, and z away from the
 * concrete face at 0. The drawing itself goes through the callbacks passed in, and the Show
 * switches select the groups of chains.
 */
#include "graphic/FrontFaceBracket.h"

#include "cad/geometry/Point3DList.h"
#include "foundation/DoubleList.h"
#include "graphic/BuilderEntities.h"
#include "graphic/BuilderUnits.h"
#include "model/ParameterBracket.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"

#include <array>
#include <vector>

namespace {
using namespace builderunits;

// Lengths in millimetres. FrontFaceSizesOf fills the struct by position, so its list must keep the
// order of these fields; two swapped doubles would still compile. The plate thickness t also
// serves as the thickness of the lugs, and a is the distance between the lugs' middles.
struct FrontFaceSizes {
    double Ue, d, b, h, a, y1, z1, t, x1;
};
FrontFaceSizes FrontFaceSizesOf(const TPositionGrafik& Position) {
    const TParameterBracket& b = Position.Bracket();
    return {mm(b.FUe), mm(b.Fd),  mm(b.Fb),  mm(b.Fh),
            mm(b.Fa),  mm(b.Fy1), mm(b.Fz1), mm(Position.Geometry().FAnbauteildicke),
            mm(b.Fx1)};
}

using TChains = TBracketAnbauteil::TChains;

// The pin's distance from the face, measured at the right lug.
void Z1Chain(const TPositionGrafik& Position, const TChains& chain, double x0) {
    const FrontFaceSizes s = FrontFaceSizesOf(Position);
    // The middle of the right lug: with x0 = 0, b = 200 and a = 100 this is 100 + 50 = 150. The
    // chain runs along z, so it is moved aside diagonally in the x-y plane.
    const double x = x0 + s.b / 2 + s.a / 2;
    chain.Length("z1", 547, {x, s.Ue - s.y1, s.z1}, {x, s.Ue - s.y1, 0}, TPoint3D{1, -1, 0}.Normalize(), 125,
                 Position.Bracket().Fz1.GetValue(), 1);
}

// The plate with its two lugs in the plane y, every point pushed outward by e; the fillets at the lugs' feet.
TPoint3DList Profile(const FrontFaceSizes& s, double x0, double y, double e, TBulgeList& aBulges) {
    // The outline runs from the bottom left corner over the left and the right lug to the bottom
    // right corner, 2 + 6 + 6 + 2 = 16 points. With t = 10, e = 0 and a lug middle xa = 50, the
    // left foot goes from (40, 10) to (45, 15), and the lug itself spans x = 45 to 55.
    const double xm = x0 + s.b / 2;
    std::vector<std::pair<double, double>> xz{{x0 - e, -e}, {x0 - e, s.t + e}};
    for (double xa : {xm - s.a / 2, xm + s.a / 2})
        xz.insert(xz.end(), {{xa - s.t - e, s.t + e},
                             {xa - s.t / 2 - e, 1.5 * s.t + e},
                             {xa - s.t / 2 - e, s.h + e},
                             {xa + s.t / 2 + e, s.h + e},
                             {xa + s.t / 2 + e, 1.5 * s.t + e},
                             {xa + s.t + e, s.t + e}});
    xz.insert(xz.end(), {{x0 + s.b + e, s.t + e}, {x0 + s.b + e, -e}});
    TPoint3DList points;
    // The polyline is extruded along +Y, so its points must be given in the object coordinates of
    // that normal.
    for (const auto& [x, z] : xz)
        points.Add(TPoint3D{x, y, z}.FromWcsToOcs(YPlus));
    // One bulge for each point. A bulge belongs to the segment that starts at its point: 2 and 6
    // are the two feet of the left lug, 8 and 12 those of the right one. These indices depend on
    // the point order above and must move with it. A bulge is the tangent of a quarter of the
    // arc's angle, so 0.37 gives an arc of about 81 degrees.
    aBulges.assign(xz.size(), 0);
    for (int i : {2, 6, 8, 12})
        aBulges[i] = -0.37;
    return points;
}
} // namespace

void TFrontFaceBracket::BuildAnbauteil(const TPositionGrafik& Position, const TDBRail&,
                                       const TGenericDoubleList& Lastlist, const TAddPolyFunc& apf,
                                       const TAddCircleFunc& AddCircle) {
    if (Position.Bracket().ScrewPositions().Count() == 0) return;
    const FrontFaceSizes s = FrontFaceSizesOf(Position);
    const double x0 = BracketStart(Position, Lastlist);
    // The second body, in the line colour, encloses the first with this margin. It therefore
    // starts e earlier and is 2 * e deeper: with Ue = 50 and d = 120 the plate spans y = -70 to 50
    // and the line body -70.05 to 50.05.
    const double e = 0.05;
    TBulgeList bulges;
    TPoint3DList points = Profile(s, x0, s.Ue - s.d, 0, bulges);
    builder::Finish(apf(DrawingColors::Concrete, YPlus, points, bulges, s.d, 1), DrawingPXFlag,
                    DrawingMaterials::Anbauteil);
    points = Profile(s, x0, s.Ue - s.d - e, e, bulges);
    apf(DrawingColors::Line, YPlus, points, bulges, s.d + 2 * e, 1);
    const double xm = x0 + s.b / 2;
    for (double xa : {xm - s.a / 2, xm + s.a / 2}) {
        // The pin is 2 * t long and starts at xa - t, so it is centred on its lug and stands out
        // by t / 2 on both sides. With t = 10 and xa = 50 it spans x = 40 to 60.
        const TPoint3D centre = TPoint3D{xa - s.t, s.Ue - s.y1, s.z1}.FromWcsToOcs(XPlus);
        builder::Finish(AddCircle(XPlus, 2 * s.t, 0, centre, PinRadius), 251, 3);
    }
}

void TFrontFaceBracket::BuildAnbauteilErgebnis(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                               const TGenericDoubleList& aLastlist,
                                               const TBracketResult* aResult, const TAddPolyFunc& AddPoly,
                                               const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine,
                                               double dScrew) const {
    const FrontFaceSizes s = FrontFaceSizesOf(aPosition);
    // The x of both lug middles for a given left edge. The helpers bands and edges take x0 as an
    // argument, so BuildResultPlan supplies the start of the plate. They capture locals by
    // reference and must not be kept after this method returns.
    const auto lugs = [&](double x0) {
        const double xm = x0 + s.b / 2;
        return std::array{xm - s.a / 2, xm + s.a / 2};
    };
    const auto bands = [&](double x0) {
        for (double xa : lugs(x0)) {
            TLWPolyline_* band =
                PlanBand(AddPoly, DrawingColors::Line, xa - s.t / 2, s.Ue, s.Ue - s.d, 4, s.t);
            builder::SetColor(band, DrawingColors::GreyRing);
            builder::Unlit(band);
        }
    };
    const auto edges = [&](double x0) {
        for (double xa : lugs(x0))
            for (double x : {xa - s.t / 2, xa + s.t / 2})
                AddLine({x, s.Ue, 3}, {x, s.Ue - s.d, 3}, DrawingColors::Line, 2);
    };
    BuildResultPlan(aPosition, aRail, aLastlist, aResult, AddPoly, AddCircle, AddLine, dScrew, bands, edges);
}

void TFrontFaceBracket::BuildChains2dOben(const TChainStep& aStep) {
    // The binding has to name the members of TChainStep completely and in their declared order, so
    // a member added there must be added here too.
    const auto& [Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon, DrawMassLinienUnten,
                 AreaBeton, AddText, dScrew, IsResult, massTextHeight, AddCircle, AddLine] = aStep;
    const FrontFaceSizes s = FrontFaceSizesOf(Position);
    const TParameterBracket& b = Position.Bracket();
    const double x0 = BracketStart(Position, LastList);
    const double xr = x0 + s.b;
    const double H = massTextHeight();
    const TChains chain(aStep);
    if (Show.contains(smBracket)) {
        WidthChains(Position, chain, "Breite", "Breite", x0, s.t);
        // The last argument depends on whether the text height fits into the dimension: with H =
        // 35 it is 4 for Ue = 50 and 7 for Ue = 30.
        chain.Length("ue", 537, {xr, 0, s.t}, {xr, s.Ue, s.t}, XPlus, 125, b.FUe.GetValue(),
                     H >= s.Ue ? 7 : 4);
        // The front edge lies at Ue - d, so the distance to y = 0 is d - Ue: with d = 120 and Ue =
        // 50 it is 70, and a text height of 35 selects 4.
        FrontOverhangChain(Position, chain, {xr, s.Ue - s.d, s.t}, {xr, 0, s.t}, XPlus,
                           H < s.d - s.Ue ? 4 : 1);
        BoltNumbers(Position, x0, -dScrew - 8, s.t + 1, AddText);
    }
    if (Show.contains(smLasten)) {
        chain.Length("y1", 546, {x0, s.Ue - s.y1, s.t}, {x0, s.Ue, s.Ue + s.t}, XMinus, 125, b.Fy1.GetValue(),
                     6);
        Z1Chain(Position, chain, x0);
    }
}

void TFrontFaceBracket::BuildMassketten2dSeite(
    const TPositionGrafik& Position, const TDBRail&, TShowMassketten Show, const TGenericDoubleList& LastList,
    const TAddMassKetteFunc& AddMassKette, const TAddMassTextFunc& AddMassText,
    const TNewConstruction& NewCon, bool, TArea& A, const TAddTextFunc&, double, bool,
    const TGetMassTextHeight& massTextHeight, const TAddCircleFunc&, const TAddLineFunc&) {
    using namespace DrawingParts;
    const FrontFaceSizes s = FrontFaceSizesOf(Position);
    const TParameterGeometry& g = Position.Geometry();
    const TParameterBracket& b = Position.Bracket();
    const double D = mm(g.FBetonDicke);
    const double H = massTextHeight();
    const TChains chain{Position, AddMassKette, AddMassText, NewCon};
    // Takes name and sort order from the drawing part, so the concrete chains differ only in
    // points, direction, value and text attachment.
    const auto concrete = [&](const TDrawingPart& aPart, const TPoint3D& P1, const TPoint3D& P2,
                              const TPoint3D& aDir, double aValue, std::int32_t aAttachment) {
        chain.Length(aPart.Name, aPart.SortOrder, P1, P2, aDir, 125, aValue, aAttachment);
    };
    if (Show.contains(smBeton)) {
        // The member reaches from its face at z = 0 down to -D. Both edge distances are measured
        // at that depth from y = 0, and each is drawn only if its flag is set.
        concrete(MasskettenBetonDicke, {A.rechts, A.unten, 0}, {A.rechts, A.unten, -D}, YMinus,
                 g.FBetonDicke.GetValue(), 2);
        if (g.FHasC1_1)
            concrete(MasskettenBetonC11, {A.rechts, A.unten, -D}, {A.rechts, 0, -D}, ZMinus,
                     g.FC1_1Schiene.GetValue(), 4);
        if (g.FHasC1_2)
            concrete(MasskettenBetonC12, {A.rechts, 0, -D}, {A.rechts, mm(g.FC1_2Schiene), -D}, ZMinus,
                     g.FC1_2Schiene.GetValue(), 4);
    }
    if (Show.contains(smBracket) && LastList.Count() > 0) {
        // The chain stands b / 6 to the right of the middle of the loads, which is why it needs at
        // least one load.
        const double xh = LoadMiddle(LastList) + s.b / 6;
        chain.Length("h", 536, {xh, s.Ue, s.h}, {xh, s.Ue, 0}, YPlus, 125, b.Fh.GetValue(), 8);
    }
    if (Show.contains(smLasten)) {
        const double x0 = BracketStart(Position, LastList);
        // The y of the pins. The label offsets include the text height so that the labels keep
        // apart: with H = 35, N sits at y - 7.5 and Vy at y - 45.
        const double y = s.Ue - s.y1;
        chain.Load("N", 548, {x0, y - H / 2 + 10, s.z1 + s.t + s.h + 100}, b.FN, 9, DrawingColors::Tension);
        chain.Load("Vy", 540, {x0, y - H - 10, s.z1 + s.t + s.h}, b.FVy, 3, DrawingColors::ShearX);
        chain.Load("Vz", 549, {x0, s.Ue - s.d - s.y1 - 50, s.z1 + s.t}, b.FVz, 8, DrawingColors::Shear);
    }
}

void TFrontFaceBracket::BuildChains3d(const TChainStep& aStep) {
    const auto& [Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon, DrawMassLinienUnten,
                 AreaBeton, AddText, dScrew, IsResult, massTextHeight, AddCircle, AddLine] = aStep;
    const FrontFaceSizes s = FrontFaceSizesOf(Position);
    const TParameterBracket& b = Position.Bracket();
    const double x0 = BracketStart(Position, LastList);
    const double xr = x0 + s.b, xm = x0 + s.b / 2;
    const double front = s.Ue - s.d;
    const double H = massTextHeight();
    const bool anyLoad = LastList.Count() > 0;
    // Used below only if anyLoad holds, since the position is derived from the loads.
    const double xh3 = LoadMiddle(LastList) - s.b / 6;
    const TChains chain(aStep);
    if (Show.contains(smBracket)) {
        WidthChains(Position, chain, "Breite", "bs", x0, s.t);
        // A text exactly as high as the dimension still counts as fitting here: H = 50 and Ue = 50
        // give 4.
        chain.Length("ue", 537, {xr, 0, s.t}, {xr, s.Ue, s.t}, XPlus, 125, b.FUe.GetValue(),
                     H > s.Ue ? 7 : 4);
        FrontOverhangChain(Position, chain, {xr, 0, s.t}, {xr, front, s.t}, XPlus, H <= s.d - s.Ue ? 4 : 1);
        if (anyLoad)
            chain.Length("h", 536, {xh3, front, s.h}, {xh3, front, 0}, XMinus, 125, b.Fh.GetValue(), 6);
        // Runs between the lug middles at the top of the lugs, with the text anchored at the first
        // point.
        chain.Length("a", 555, {xm - s.a / 2, front, s.h}, {xm + s.a / 2, front, s.h}, ZPlus, 125,
                     b.Fa.GetValue(), 3, amP1);
        BoltNumbers(Position, x0, -dScrew - 8, s.t + 1, AddText);
    }
    if (Show.contains(smLasten)) {
        if (anyLoad)
            chain.Length("y1", 546, {xh3, s.Ue - s.y1, s.h}, {xh3, s.Ue, s.h}, XMinus, 125, b.Fy1.GetValue(),
                         6);
        Z1Chain(Position, chain, x0);
        // The labels are grouped around the load position: N is one text height above it in y, Vz
        // 150 below it, and Vy 130 to the right and one text height down.
        const double xL = x0 + s.x1, y = s.Ue - s.y1;
        chain.Load("N", 548, {xL + 20, y + H, s.z1 + s.t + 30 + 100}, b.FN, 1, DrawingColors::Tension);
        chain.Load("Vz", 549, {xL + 20, y - 100 - 50, s.z1}, b.FVz, 1, DrawingColors::Shear);
        chain.Load("Vy", 540, {xL + 100 + 30, y - H, s.z1}, b.FVy, 7, DrawingColors::ShearX);
    }
    if (Show.contains(smSchiene) && Show.contains(smBeton)) PlateThicknessChain(Position, chain, x0, 0);
}

void TFrontFaceBracket::BuildLasten(const TPositionGrafik& Position, const TDBRail& Rail,
                                    const TGenericDoubleList& Lastlist, const TAddPfeilFunc& apf,
                                    const TAddLastToleranz& alt, const TAddLineFunc& ali,
                                    const TGetMaszHilfslinie& GetMaszHilfslinie,
                                    const TNewConstruction& NewCon, const TAddRoundArrowFunc&) {
    using namespace DrawingParts;
    const FrontFaceSizes s = FrontFaceSizesOf(Position);
    const TParameterBracket& b = Position.Bracket();
    // The loads act in the middle of the plate's width, at the y and z of the pins.
    TPoint3D P{BracketStart(Position, Lastlist) + s.b / 2, s.Ue - s.y1, s.z1};
    // L and R are the limits of sliding, E and F the outermost loads. A side is drawn only if
    // there is room: with L = 50, E = 80, F = 200 and R = 200 the left range runs from 80 to 50
    // and the right one is left out.
    const auto [L, R, E, F] = SlidingRange(Position, Rail, Lastlist);
    const bool any = Lastlist.Count() > 0;
    const double spacer = mm(Position.Geometry().FAbstand);
    LoadArrow(NewCon, apf, LastenZugPrefix, 0, {P.x, P.y, P.z + 30}, ZPlus, b.FN, DrawingColors::Tension);
    if (any) {
        OpenConstruction(NewCon, LastenZugToleranz);
        const TPoint3D dP = GetMaszHilfslinie(ZPlus);
        const double z = spacer + 60;
        if (E > L) alt({E, 0, z}, {L, 0, z}, dP, DrawingColors::Tension);
        if (F < R) alt({F, 0, z}, {R, 0, z}, dP, DrawingColors::Tension);
    }
    LoadArrow(NewCon, apf, LastenQuerPrefix, 0, {P.x, P.y - 30, P.z}, YMinus, b.FVz, DrawingColors::Shear);
    LoadArrow(NewCon, apf, LastenQuerPrefix, 1, {P.x + 30, P.y, P.z}, XPlus, b.FVy, DrawingColors::ShearX);
    if (any) {
        // The arrows above were given NewCon for their own constructions, so the tolerance lines
        // need theirs opened again before they are added.
        OpenConstruction(NewCon, LastenQuerToleranz);
        const TPoint3D dP = GetMaszHilfslinie(YMinus);
        const double z = spacer + s.z1;
        if (E > L) alt({E, 60, z}, {L, 60, z}, dP, DrawingColors::Shear);
        if (F < R) alt({F, 60, z}, {R, 60, z}, dP, DrawingColors::Shear);
    }
    OpenConstruction(NewCon, Hilfslinien);
    // Raised only after the arrows have used P, so that this shift applies to the auxiliary lines
    // alone.
    P.z += 0.05;
    AuxiliaryLines(P, ali);
}
