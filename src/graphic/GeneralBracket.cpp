/*
 * Draws a flat bracket plate held by one or two channels, its result plan, its load arrows and its
 * dimension chains. The views share one geometry: SizesOf reads the parameters for a given left
 * edge, and Sizes derives the plate's top, its front edge and the load point. The first channel
 * lies at y = 0 and the second at y = -a, with the plate reaching from the rear edge Ue to the
 * front edge Ue - d. The chain methods draw what both kinds of bracket share and end with
 * BuildKindChains, through which the one-rail and two-rail classes add their own chains.
 */
#include "graphic/GeneralBracket.h"

#include "cad/geometry/Point3DList.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "foundation/DoubleList.h"
#include "graphic/BuilderEntities.h"
#include "graphic/BuilderUnits.h"
#include "graphic/GeneralBracketEntities.h"
#include "model/BracketResult.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "platform/DelphiFormat.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
using namespace builderunits;

// The drawing scale of the entities made directly in the document.
constexpr double DocumentScale = 0.1;
// Offset of every bracket chain from its points.
constexpr double ChainOffset = 125;

// The bracket's dimensions in mm and what the views derive from them.
struct Sizes {
    // SizesOf fills these by position, so both lists must keep the same order. The left edge x0
    // comes from the caller, because the result drawing takes its start from ResultStart and the
    // other views from BracketStart.
    double Ue, d, b, x1, y1, hp, bp, cp, t, c, a, x0;
    // The top of the plate above the concrete. With t = 20, hp = 5, Ue = 50, d = 200 and y1 = 100,
    // the top is at z = 25, the front edge at y = -150 and the load point at y = -50.
    double zT() const { return t + hp; }
    double front() const { return Ue - d; }
    // The point of load application.
    TPoint3D P() const { return {x0 + x1, front() + y1, zT()}; }
};

Sizes SizesOf(const TPositionGrafik& Position, double x0) {
    const TParameterBracket& b = Position.Bracket();
    return {mm(b.FUe),
            mm(b.Fd),
            mm(b.Fb),
            mm(b.Fx1),
            mm(b.Fy1),
            mm(b.Fhp),
            mm(b.Fbp),
            mm(b.Fcp),
            mm(Position.Geometry().FAnbauteildicke),
            mm(Position.BetonC11()),
            mm(Position.Channel().FAbstand),
            x0};
}

// The result drawing is built by the class that both kinds share, so it asks the geometry for the
// number of rails.
bool IsTwoRails(const TPositionGrafik& Position) {
    return Position.Geometry().FChannelPosition == cpTwoRailsBracket;
}

// The plate profile (y, z) in the plane x = x0, every point pushed outward by e; the rear support and the
// pressure strip only for a lifted plate.
void PlateProfile(const Sizes& s, double e, TBracketAnbauteil::TProfile& aProfile, TBulgeList& aBulges) {
    // The outline starts at the rear bottom corner and goes on to the front bottom, front top and
    // rear top. The points of the support must come in between the first two corners, or the
    // outline would cross itself. Without a support, and with hp = 0, t = 20, Ue = 50, d = 200 and
    // e = 0, it is the rectangle (50, 0), (-150, 0), (-150, 20), (50, 20).
    aProfile = {{s.Ue + e, -e}};
    TBracketAnbauteil::AddLiftedSupport(aProfile, s.c, s.cp, s.bp, s.hp, e);
    aProfile.insert(aProfile.end(),
                    {{s.front() - e, s.hp - e}, {s.front() - e, s.zT() + e}, {s.Ue + e, s.zT() + e}});
    // Sized after the last insertion, because the number of points depends on the support. The
    // edges are all straight.
    aBulges.assign(aProfile.size(), 0);
}

using Chains = TBracketAnbauteil::TChains;

// The number format depends on the position, so it is fetched for each text instead of being fixed
// here.
QString MomentText(const TPositionGrafik& Position, const MomentRecord& aValue) {
    QString format;
    TCustomAnbauteil::GetMomentFormat(Position, format);
    return platform::FormatFloat(format, aValue.GetValue());
}

// The front and 3D chains of the plate and the load point, shared by the two views.
void PlateChains(const TPositionGrafik& Position, const Chains& chains, const Sizes& s, TShowMassketten Show,
                 bool IsResult) {
    const TParameterBracket& b = Position.Bracket();
    const double zT = s.zT();
    if (Show.contains(smBracket)) {
        // The two measured points differ in y, so each gets its own offset to end on the same
        // line: with Ue = 50 the first goes from 0 by 175 and the second from 50 by 125, both to y
        // = 175.
        if (!IsResult)
            chains.LengthOffsets("startx", 541, {mm(Position.SchieneLinks()), 0, zT}, {s.x0, s.Ue, zT}, YPlus,
                                 s.Ue + ChainOffset, ChainOffset, b.FstartX.GetValue(), 9);
        chains.Length("b", 535, {s.x0, s.Ue, zT}, {s.x0 + s.b, s.Ue, zT}, YPlus, ChainOffset, b.Fb.GetValue(),
                      IsResult ? 8 : 7);
        chains.Length("ue", 537, {s.x0, 0, zT}, {s.x0, s.Ue, zT}, XMinus, ChainOffset, b.FUe.GetValue(), 6);
    }
}
} // namespace

// ---- plate body

void TGeneralBracket::BuildAnbauteil(const TPositionGrafik& Position, const TDBRail&,
                                     const TGenericDoubleList& Lastlist, const TAddPolyFunc& apf,
                                     const TAddCircleFunc&) {
    if (Position.Bracket().ScrewPositions().Count() == 0) return;
    const Sizes s = SizesOf(Position, BracketStart(Position, Lastlist));
    // The profile is passed as a function of the offset e, so BuildBody decides which offsets it
    // needs. The lambda refers to the local sizes and is valid only during this call.
    BuildBody(apf, s.x0, s.b, [&](double e, TProfile& aPoints, TBulgeList& aBulges) {
        PlateProfile(s, e, aPoints, aBulges);
    });
}

// Draws the plate in two steps: first the footprint and an extruded outline through AddPoly, then
// a hatch whose paths are the outer edge and the bolt holes. The second step needs the document
// and is left out without one.
void TGeneralBracketTwoRails::BuildAnbauteil(const TPositionGrafik& Position, const TDBRail&,
                                             const TGenericDoubleList& Lastlist, const TAddPolyFunc& AddPoly,
                                             const TAddCircleFunc&, const TAddHatchFunc& AddHatch,
                                             TCAD_Document* aDocument, double dScrew) {
    if (Position.Bracket().ScrewPositions().Count() == 0) return;
    const Sizes s = SizesOf(Position, BracketStart(Position, Lastlist));
    const double x0 = s.x0, hp = s.hp;
    // The underside of the plate as a ring: rear right, rear left, front left, front right. The
    // order matters, because the same points serve both polylines and the outer path of the hatch.
    const std::vector<TPoint3D> corners{
        {x0 + s.b, s.Ue, hp}, {x0, s.Ue, hp}, {x0, s.front(), hp}, {x0 + s.b, s.front(), hp}};
    TPoint3DList R;
    for (const TPoint3D& p : corners)
        R.Add(p.FromWcsToOcs(ZPlus));
    const TBulgeList zeros(4, 0);
    TLWPolyline_* footprint = AddPoly(DrawingColors::Background, ZPlus, R, {}, 0, 1);
    builder::Finish(footprint, DrawingPXFlag, nullptr);
    // Just above the concrete, in document units.
    builder::SetElevation(footprint, 0.1);
    // The plate lies on the pressure strip, from hp up to zT = t + hp, as the one-rail body and the chains.
    AddPoly(DrawingColors::Line, ZPlus, R, zeros, s.t + 0.1, 1);
    if (!aDocument) return;

    // Two units meet from here on. Points for AddPoly stay in millimetres, while those given
    // directly to the hatch paths are multiplied by 0.1, so a plate 200 wide is 20 wide there.
    const double sc = DocumentScale;
    builder::TPlateHatchPaths paths(*aDocument);
    TPointList outer;
    for (const TPoint3D& p : R)
        outer.push_back(p.Scale(sc));
    paths.AddPolylinePath(outer, zeros);
    // q is the hole radius and yB the y of the first row of holes: with dScrew = 12 they are 6 and
    // -2, with dScrew = 16 they are 8 and 0.
    const double q = dScrew / 2, yB = dScrew / 2 - 8;
    // A bulge of 1 is a half circle, so the two short ends are round and the long sides straight.
    // The sides are 3 * q long and each end adds q: with dScrew = 12 the slot is 12 wide and 30
    // long.
    const TBulgeList slotBulges{1, 0, 1, 0};
    const auto slot = [&](const TPoint3D& Q) {
        TPoint3DList points;
        for (const TPoint3D& d : {TPoint3D{-q, -1.5 * q, 0}, TPoint3D{q, -1.5 * q, 0},
                                  TPoint3D{q, 1.5 * q, 0}, TPoint3D{-q, 1.5 * q, 0}})
            points.Add(Q.Add(d).FromWcsToOcs(ZPlus));
        TLWPolyline_* outline = AddPoly(1, ZPlus, points, slotBulges, sc * s.b, 1);
        builder::Unlit(outline);
        paths.MoveEntityToPath(outline);
    };
    const TLanglochType layout = Position.Bracket().FLayoutSlotted;
    for (int i = 0; i < Lastlist.Count(); ++i) {
        const double x = Lastlist[i];
        const TPoint3D C = TPoint3D{x, yB, hp}.Scale(sc);
        // C is already in document units, so the spacing has to be scaled as well: a = 150 moves
        // the second hole by 15.
        const TPoint3D C2 = C.Add(0, -sc * s.a, 0);
        // One hole pair for each load position. With llt4a the slot is on the second channel, with
        // llt4b on the first, and other layouts get two round holes. The result drawing applies
        // the same rule to its bolts.
        switch (layout) {
        case llt4a:
            paths.AddCirclePath(C, sc * q);
            slot({x, yB - s.a, hp});
            break;
        case llt4b:
            slot({x, yB, hp});
            paths.AddCirclePath(C2, sc * q);
            break;
        default:
            paths.AddCirclePath(C, sc * q);
            paths.AddCirclePath(C2, sc * q);
            break;
        }
    }
    // Comes last, when the outer edge and the holes have been added to the paths.
    paths.Fill(AddHatch, sc * s.t, "Anbauteil_Quer");
}

// ---- result drawing

void TGeneralBracket::BuildAnbauteilErgebnis(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                             const TGenericDoubleList& aLastlist,
                                             const TBracketResult* aResult, const TAddPolyFunc& AddPoly,
                                             const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine,
                                             double dScrew) const {
    // Without a start value there is nothing to draw, and the method ends before aResult is
    // dereferenced.
    const std::optional<double> start = ResultStart(aResult, aLastlist);
    if (!start) return;
    const auto& bolts = aResult->BracketScrewPositionResultList().FItems;
    const Sizes s = SizesOf(aPosition, *start);
    const double x0 = s.x0, xr = x0 + s.b;
    BuildResultPlate(*aResult, x0, s.b, s.Ue, s.front(), AddPoly, AddCircle, AddLine);
    BuildStripLines(aPosition, x0, s.b, AddLine);
    const bool twoRails = IsTwoRails(aPosition);
    ChannelEdgeLines(aRail, x0, xr, 0, AddLine);
    // The second channel is drawn with the same edges, moved by the channel spacing.
    if (twoRails) ChannelEdgeLines(aRail, x0, xr, s.a, AddLine);
    const TLanglochType layout = aPosition.Bracket().FLayoutSlotted;
    for (const auto& bolt : bolts) {
        // Bolt results are relative to the plate in x but to the first channel in y, so only x
        // gets the start added.
        const TPoint3D Q{x0 + mm(bolt->Fx), mm(bolt->Fy), 0};
        // The channel is recognised by y: below 0 is the second one, 0 the first. With a spacing
        // of 150, llt4a outlines the bolt at -150 and llt4b the one at 0. The comparison with 0
        // allows a tiny tolerance because the value is a converted floating-point number.
        const bool slotted =
            twoRails && ((layout == llt4a && Q.y < 0) || (layout == llt4b && std::abs(Q.y) <= 1E-12));
        if (slotted) AddLanglochOutline(Q, dScrew, AddPoly);
        BuildSchraubeOben(Q, aRail, AddCircle, AddLine, dScrew);
    }
}

// ---- loads

void TGeneralBracket::BuildLasten(const TPositionGrafik& Position, const TDBRail& Rail,
                                  const TGenericDoubleList& Lastlist, const TAddPfeilFunc& apf,
                                  const TAddLastToleranz& alt, const TAddLineFunc& ali,
                                  const TGetMaszHilfslinie& GetMaszHilfslinie, const TNewConstruction& NewCon,
                                  const TAddRoundArrowFunc& AddRoundArrow) {
    using namespace DrawingParts;
    const TParameterBracket& b = Position.Bracket();
    const Sizes s = SizesOf(Position, BracketStart(Position, Lastlist));
    TPoint3D P = s.P();
    // This arrow points down to the plate, so it starts one arrow length further out: with a
    // length of 100 it begins 130 above the load point and leaves a gap of 30.
    LoadArrow(NewCon, apf, LastenZugPrefix, 0, {P.x, P.y, P.z + 30 + ArrowLength}, ZMinus, b.FN,
              DrawingColors::Tension);
    LoadArrow(NewCon, apf, LastenQuerPrefix, 0, {P.x, P.y - 30, P.z}, YMinus, b.FVz, DrawingColors::Shear);
    LoadArrow(NewCon, apf, LastenQuerPrefix, 1, {P.x + 30, P.y, P.z}, XPlus, b.FVy, DrawingColors::ShearX);

    // The sliding ranges: from the group's extent E ... F to the limits L and R.
    const TCustomDBRailData_EU* eu = Rail.CustomEU();
    // A rail without this kind of data counts as having no overhang. Otherwise both limits move
    // inwards by it: a rail from 0 to 1000 with an overhang of 25 gives 25 to 975.
    const double ue = eu ? eu->GetSchienenueberstand() : 0;
    const bool loaded = Lastlist.Count() > 0;
    double L = mm(Position.SchieneLinks()) + ue, R = mm(Position.SchieneRechts()) - ue;
    // The list is asked for its extent only if it has entries. The zeros used otherwise do not
    // reach the drawing, since ranges is called only with a load.
    const double E = loaded ? Lastlist.MinValue() : 0, F = loaded ? Lastlist.MaxValue() : 0;
    // A restricted range allows the tolerance on either side of the loads but does not pass the
    // rail limits. With E = 200, F = 400 and a tolerance of 50 it is 150 to 450; if the rail limit
    // is 180, L stays 180. A load list of another type gives a tolerance of 0, which leaves no
    // range to draw.
    if (Position.Loads().FVerschiebebereich) {
        const auto* list = dynamic_cast<const TLoadBracket*>(Position.Loads().LoadList());
        const double delta = list ? mm(list->FToleranz) : 0;
        L = std::max(E - delta, L);
        R = std::min(F + delta, R);
    }
    const double spacer = mm(Position.Geometry().FAbstand);
    // Draws each side only if there is room between the outermost load and the limit. The
    // direction passed in selects the auxiliary line offset, so the same helper serves tension and
    // shear.
    const auto ranges = [&](const TPoint3D& aDir, double y, double z, std::int32_t aColor) {
        if (E > L) alt({E, y, z}, {L, y, z}, GetMaszHilfslinie(aDir), aColor);
        if (F < R) alt({F, y, z}, {R, y, z}, GetMaszHilfslinie(aDir), aColor);
    };
    if (loaded) {
        OpenConstruction(NewCon, LastenZugToleranz);
        ranges(ZPlus, 0, spacer + 60, DrawingColors::Tension);
    }

    // One moment arrow: its value, centre, axis, start and end angle and colour. The value is a
    // reference into the position's bracket, which outlives the loop.
    struct Moment {
        const MomentRecord& value;
        TPoint3D centre, axis;
        double start, end;
        std::int16_t color;
    };
    for (const Moment& m :
         {Moment{b.FMx, {P.x, P.y, s.hp + 120}, ZPlus, 180, 90, DrawingColors::Tension},
          Moment{b.FMy, {s.x0 + s.b + 20, P.y, s.zT()}, XPlus, 0, 150, DrawingColors::ShearX},
          Moment{b.FMz, {P.x, s.front() - 20, s.zT()}, YPlus, 0, 150, DrawingColors::Shear}}) {
        // A negative moment turns the axis round, which makes the arrow with the same angles turn
        // the other way; zero keeps the axis. The centre must be converted with the turned axis,
        // because object coordinates depend on the normal.
        const TPoint3D axis = m.value.GetValue() < 0 ? m.axis.Scale(-1) : m.axis;
        builder::FinishRoundArrow(
            AddRoundArrow(axis, 32, m.start, m.end, 30, 1.5, 15, 20, m.centre.FromWcsToOcs(axis)), m.color);
    }

    if (loaded) {
        OpenConstruction(NewCon, LastenQuerToleranz);
        ranges(YMinus, -60, spacer + s.hp + 60, DrawingColors::Shear);
    }
    OpenConstruction(NewCon, Hilfslinien);
    // P is raised only now, after the arrows and moments have used it, so the shift affects the
    // auxiliary lines alone.
    P.z += 0.05;
    AuxiliaryLines(P, ali);
}

// ---- dimension chains

void TGeneralBracket::BuildChains2dOben(const TChainStep& aStep) {
    const auto& [Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon, DrawMassLinienUnten,
                 AreaBeton, AddText, dScrew, IsResult, massTextHeight, AddCircle, AddLine] = aStep;
    const TParameterBracket& b = Position.Bracket();
    const Sizes s = SizesOf(Position, BracketStart(Position, LastList));
    const Chains chains(aStep);
    const double zT = s.zT(), H = massTextHeight();
    PlateChains(Position, chains, s, Show, IsResult);
    // Places the numbers below the first row of bolts and 1 above the plate: with dScrew = 12 they
    // are at y = -20.
    if (Show.contains(smBracket)) BoltNumbers(Position, s.x0, -dScrew - 8, zT + 1, AddText);
    if (Show.contains(smLasten)) {
        X1Chain(Position, chains, s.x0, s.hp, YMinus);
        // Runs from the load point to the front edge. The text attachment changes if the text is
        // at least as high as y1: with H = 35 it is 1 for y1 = 30 and 4 for y1 = 100.
        chains.Length("y1", 546, {s.x0 + s.b, s.front() + s.y1, zT}, {s.x0 + s.b, s.front(), zT}, XPlus,
                      ChainOffset, b.Fy1.GetValue(), H >= s.y1 ? 1 : 4);
    }
    if (Show.contains(smBeton) && !IsResult) FaseChain(Position, chains, s.hp, XMinus, 6);
    // The class of the bracket adds its own chains here, for one or for two channels.
    BuildKindChains(TKindChainView::Above, aStep);
}

void TGeneralBracket::BuildChains2dSeite(const TChainStep& aStep) {
    const auto& [Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon, DrawMassLinienUnten,
                 AreaBeton, AddText, dScrew, IsResult, massTextHeight, AddCircle, AddLine] = aStep;
    const Sizes s = SizesOf(Position, BracketStart(Position, LastList));
    const Chains chains(aStep);
    // One x for the chains of this view, derived from the plate and the concrete area, so that
    // they lie in a common plane.
    const double zT = s.zT(), H = massTextHeight(), xS = SideX(Position, s.x0, AreaBeton);
    if (Show.contains(smBracket)) {
        RearOverhangSide(Position, chains, xS);
        StripChains(Position, chains, 0, s.hp, ZPlus, 7, 9);
    }
    if (Show.contains(smLasten)) {
        // The fixed load names; 100 is the drawn arrow length.
        const double x = s.x0 + s.x1, y = s.front() + s.y1, top = zT + 30 + ArrowLength;
        chains.Text("N", 548, {x, y + 60, top}, QStringLiteral("Nd"), 7, DrawingColors::Tension);
        // Stacked one text height under the tension label: with zT = 25, an arrow length of 100
        // and H = 35, N is at z = 155 and this one at 120.
        chains.Text("Mx", 551, {x, y + 60, top - H}, QStringLiteral("Mzd"), 7, DrawingColors::Tension);
        chains.Text("Vy", 540, {x + ArrowLength + 30 + AreaBeton.rechts, s.Ue + 80, zT},
                    QStringLiteral("Vxd"), 1, DrawingColors::ShearX);
        chains.Text("My", 552, {xS, s.Ue + 80, zT - H - 10}, QStringLiteral("Mxd"), 1, DrawingColors::ShearX);
        // Both labels for this direction share this y: with the front edge at -150 and an arrow
        // length of 100 it is -220. The moment stands one text height lower in z.
        const double yV = s.front() - ArrowLength + 30;
        chains.Text("Vz", 549, {x - 80, yV, zT}, QStringLiteral("Vyd"), 3, DrawingColors::Shear);
        chains.Text("Mz", 553, {x - 80, yV, zT - H}, QStringLiteral("Myd"), 3, DrawingColors::Shear);
    }
    BuildKindChains(TKindChainView::Side, aStep);
}

void TGeneralBracket::BuildChains3d(const TChainStep& aStep) {
    const auto& [Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon, DrawMassLinienUnten,
                 AreaBeton, AddText, dScrew, IsResult, massTextHeight, AddCircle, AddLine] = aStep;
    const TParameterBracket& b = Position.Bracket();
    const Sizes s = SizesOf(Position, BracketStart(Position, LastList));
    const Chains chains(aStep);
    const double zT = s.zT(), H = massTextHeight();
    // With a pressure strip, the y1 chain is turned halfway towards z, because StripChains already
    // uses the direction +X at the same right edge.
    const bool strip = Position.Loads().FDruckleiste;
    PlateChains(Position, chains, s, Show, IsResult);
    if (Show.contains(smBracket)) {
        // The attachments are chosen by comparing the text height with each strip dimension: H =
        // 35 gives 7 for bp = 30 but 4 for bp = 50.
        StripChains(Position, chains, s.x0 + s.b, zT, XPlus, H > s.bp ? 7 : 4, H > s.cp ? 1 : 4);
        BoltNumbers(Position, s.x0, -dScrew - 8, zT + 1, AddText);
    }
    if (Show.contains(smLasten)) {
        X1Chain(Position, chains, s.x0, s.hp, ZMinus);
        chains.Length("y1", 546, {s.x0 + s.b, s.front() + s.y1, zT}, {s.x0 + s.b, s.front(), zT},
                      strip ? TPoint3D{1, 0, 1}.Normalize() : XPlus, ChainOffset, b.Fy1.GetValue(),
                      strip ? 5 : 4);
        // The load values.
        const double x = s.x0 + s.x1, y = s.front() + s.y1, top = zT + 30 + ArrowLength;
        chains.Load("N", 548, {x + 20, y - 20, top}, b.FN, 1, DrawingColors::Tension);
        // In this view the labels carry values instead of names. The moment goes one text height
        // below the force in y, as both share the same x and z.
        chains.Text("Mx", 551, {x + 20, y - 20 - H, top}, MomentText(Position, b.FMx), 1,
                    DrawingColors::Tension);
        // The force stands one text height above its moment: with H = 35 they are at y + 55 and y
        // + 20.
        chains.Load("Vy", 540, {x + ArrowLength + 30, y + H + 20, zT + 2}, b.FVy, 7, DrawingColors::ShearX);
        chains.Text("My", 552, {x + ArrowLength + 30, y + 20, zT + 2}, MomentText(Position, b.FMy), 7,
                    DrawingColors::ShearX);
        const double yV = s.front() - ArrowLength + 30;
        chains.Load("Vz", 549, {x - 20, yV + 20, zT + 2}, b.FVz, 3, DrawingColors::Shear);
        chains.Text("Mz", 553, {x - 20, yV - H + 20, zT + 2}, MomentText(Position, b.FMz), 3,
                    DrawingColors::Shear);
    }
    if (Show.contains(smBeton)) FaseChain(Position, chains, 0, ZPlus, 4);
    if (Show.contains(smSchiene) && Show.contains(smBeton)) PlateThicknessChain(Position, chains, s.x0, s.hp);
    // The 3D view has no variant of its own and reuses the chains of the front view, which lie on
    // top of the plate.
    BuildKindChains(TKindChainView::Above, aStep);
}

// ---- one rail: the front overhang

void TGeneralBracketOneRail::BuildKindChains(TKindChainView aView, const TChainStep& aStep) const {
    const auto& [Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon, DrawMassLinienUnten,
                 AreaBeton, AddText, dScrew, IsResult, massTextHeight, AddCircle, AddLine] = aStep;
    // The front overhang is the only chain a one-rail bracket adds, so without smBracket there is
    // nothing to do in either view.
    if (!Show.contains(smBracket)) return;
    const Chains chains(aStep);
    const Sizes s = SizesOf(Position, BracketStart(Position, LastList));
    if (aView == TKindChainView::Above) {
        FrontOverhangAbove(Position, chains, s.x0, s.zT(), massTextHeight());
        return;
    }
    FrontOverhangSide(Position, chains, SideX(Position, s.x0, AreaBeton));
}

// ---- two rails: the chains across both channels

namespace {
// The chain from the second channel to the front edge with the display value d - Ue - a, the spacing chain
// and the channel markers need these switches.
bool ShowsSpacing(TShowMassketten Show) {
    return Show.contains(smSchiene) || Show.contains(smBracket);
}

double FrontOverhangFromSecond(const TPositionGrafik& Position) {
    // Calculated from the display values, because the chain shows this number as its text. With d
    // = 200, Ue = 50 and a = 100 it is 50, which matches the drawn length from y = -100 to the
    // front edge at -150.
    const TParameterBracket& b = Position.Bracket();
    return b.Fd.GetValue() - b.FUe.GetValue() - Position.Channel().FAbstand.GetValue();
}

// A channel marker of the front and 3D views: a dash-dotted line along +X, a filled ring and the number.
void MarkerAbove(const QString& k, const TPoint3D& M, const TAddLineFunc& AddLine,
                 const TAddCircleFunc& AddCircle, const TAddTextFunc& AddText) {
    builder::SetLineType(AddLine(M, M.Add(187.5, 0, 0), DrawingColors::Line, 1), 3, 0.125);
    // The ring lies 2 and the number 4 above the line, so the number stays visible on the filled
    // ring.
    builder::Finish(AddCircle(ZPlus, 0, 0, M.Add(0, 0, 2), 17.5), DrawingColors::Background, 1);
    AddText(k, M.Add(0, 0, 4), ZPlus, 5, 35, 0);
}

// The same in the side view: the line along -Z, ring and text in the plane of +X.
void MarkerSide(const QString& k, const TPoint3D& M, const TAddLineFunc& AddLine,
                const TAddCircleFunc& AddCircle, const TAddTextFunc& AddText) {
    builder::SetLineType(AddLine(M, M.Add(0, 0, -187.5), DrawingColors::Line, 1), 3, 0.125);
    // The circle's normal is +X, so its centre has to be converted to the object coordinates of
    // that normal; the text takes the plain point.
    builder::Finish(AddCircle(XPlus, 0, 0, M.FromWcsToOcs(XPlus), 17.5), DrawingColors::Background, 1);
    AddText(k, M, XPlus, 5, 35, 0);
}

// The two-rail chains of the front and 3D views.
void SecondChannelAbove(const TPositionGrafik& Position, TShowMassketten Show,
                        const TGenericDoubleList& LastList, const Chains& chains, double dScrew,
                        const TAddLineFunc& AddLine, const TAddCircleFunc& AddCircle,
                        const TAddTextFunc& AddText) {
    const Sizes s = SizesOf(Position, TBracketAnbauteil::BracketStart(Position, LastList));
    const double zT = s.zT();
    if (Show.contains(smBracket)) {
        // Starts at the second channel, where the spacing chain ends. Both use the same direction
        // and offset, so together they form one line.
        chains.Length("d - ue", 538, {s.x0, -s.a, zT}, {s.x0, s.front(), zT}, XMinus, ChainOffset,
                      FrontOverhangFromSecond(Position), 6);
        // Numbers the second row of bolts, lower by the channel spacing: with dScrew = 12 and a =
        // 100 at y = -120. The first row is numbered by the shared view method before this one
        // runs.
        TBracketAnbauteil::BoltNumbers(Position, s.x0, -dScrew - 8 - s.a, zT + 1, AddText);
    }
    if (!ShowsSpacing(Show)) return;
    const TDrawingPart& part = DrawingParts::MasskettenSchieneAbstand;
    chains.Length(part.Name, part.SortOrder, {s.x0, 0, zT}, {s.x0, -s.a, zT}, XMinus, ChainOffset,
                  Position.Channel().FAbstand.GetValue(), 6);
    // The line is 187.5 long and starts 312.5 to the left of the plate, so it ends 125 before it,
    // which is where the spacing chain is drawn.
    MarkerAbove(QStringLiteral("1"), {s.x0 - 312.5, 0, zT}, AddLine, AddCircle, AddText);
    MarkerAbove(QStringLiteral("2"), {s.x0 - 312.5, -s.a, zT}, AddLine, AddCircle, AddText);
}
} // namespace

void TGeneralBracketTwoRails::BuildKindChains(TKindChainView aView, const TChainStep& aStep) const {
    const auto& [Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon, DrawMassLinienUnten,
                 AreaBeton, AddText, dScrew, IsResult, massTextHeight, AddCircle, AddLine] = aStep;
    // The front and the 3D view come through this branch. The rest of the method is for the side
    // view, whose chains lie in a plane of constant x.
    if (aView == TKindChainView::Above) {
        SecondChannelAbove(Position, Show, LastList, Chains(aStep), dScrew, AddLine, AddCircle, AddText);
        return;
    }
    const Chains chains(aStep);
    const Sizes s = SizesOf(Position, BracketStart(Position, LastList));
    const double xS = SideX(Position, s.x0, AreaBeton);
    // Continues the spacing chain below: with a = 100 and the front edge at -150, this one covers
    // y = -150 to -100 and the other -100 to 0.
    if (Show.contains(smBracket))
        chains.Length("d - ue", 538, {xS, s.front(), -s.hp}, {xS, -s.a, -s.hp}, ZMinus, ChainOffset,
                      FrontOverhangFromSecond(Position), 3);
    if (!ShowsSpacing(Show)) return;
    const TDrawingPart& part = DrawingParts::MasskettenSchieneAbstand;
    chains.Length(part.Name, part.SortOrder, {xS, 0, -s.hp}, {xS, -s.a, -s.hp}, ZMinus, ChainOffset,
                  Position.Channel().FAbstand.GetValue(), 2);
    // The line drops by 187.5 from this height, so the marker ends at z = 0, on the concrete face
    // at its channel.
    MarkerSide(QStringLiteral("1"), {0, 0, 187.5}, AddLine, AddCircle, AddText);
    MarkerSide(QStringLiteral("2"), {0, -s.a, 187.5}, AddLine, AddCircle, AddText);
}
