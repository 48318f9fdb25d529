/*
 * Supplies the drawing code that all position-drawing builders share: concrete dimension chains
 * for the front, side and 3D views, number formats, break lines, cut faces, bolts and slotted
 * holes, plus a registry of points by key. Each view method reads the position's geometry,
 * converts it to millimetres and hands point pairs to a small functor, which opens a construction,
 * has the provider draw the dimension line and puts the text at the point it returns. Output goes
 * only through the passed callbacks, so the order of calls decides which construction an entity
 * lands in. State that outlasts a call is limited to the point registry and the random generator
 * of the break lines.
 */
#include "graphic/ZRBGraphicObjects.h"

#include "cad/geometry/Point3DList.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "foundation/DoubleList.h"
#include "graphic/BuilderEntities.h"
#include "graphic/BuilderUnits.h"
#include "graphic/ViewOrientation.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ZRBPosition.h"
#include "platform/DelphiFormat.h"
#include "platform/DelphiRound.h"

#include <algorithm>
#include <cmath>

using namespace builderunits;

namespace {

// One dimension of a chain in a construction of its own, with its text.
struct ConcreteChains {
    // These are references to the caller's arguments, so an instance must stay local to the view
    // method that creates it.
    const TPositionGrafik& position;
    const TAddMassKetteFunc& addMassKette;
    const TAddMassTextFunc& addMassText;
    const TNewConstruction& newCon;

    // The points and offsets are in millimetres, while aValue is the untouched number of the
    // parameter, in its display unit. Passing a converted length as aValue would print a wrong
    // figure.
    void operator()(const TDrawingPart& aPart, const TPoint3D& P1, const TPoint3D& P2,
                    const TPoint3D& aDirection, TMassTextAnchorMode aAnchor, double aOffsetP1,
                    double aOffsetP2, double aValue, std::int32_t aAttachment) const {
        // The construction has to be opened first, because the dimension line and text that follow
        // carry no construction name of their own.
        OpenConstruction(newCon, aPart);
        const TPoint3D p = addMassKette(P1, P2, aDirection, aAnchor, aOffsetP1, aOffsetP2);
        addMassText(p, TCustomAnbauteil::LengthText(position, aValue), aAttachment);
    }
    // The rebar-tail chain of the front and 3D views (channels suited for rebar tails with a c1,1 edge).
    void RebarTailInPlan(const TDBRail& aRail, const TArea& A) const;
};

// T1 is the text attachment of the thickness chain, K1 and T2 are anchor and attachment of the
// c1,1 chain, and K2 and T3 those of the c1,2 chain. The rebar-tail chain reuses K2 and T3, since
// it also runs upwards from y = 0.
struct SideTable {
    std::int32_t T1;
    TMassTextAnchorMode K1;
    std::int32_t T2;
    TMassTextAnchorMode K2;
    std::int32_t T3;
};

// The side view's attachments and anchors by channel position.
SideTable SideTableOf(TChannelPosition aPosition) {
    switch (aPosition) {
    case cpDecke:
        return {6, amP2, 7, amP2, 9};
    case cpWand:
    case cpRippeSeitlich:
    case cpStirnseitig:
        return {8, amMiddle, 4, amMiddle, 4};
    case cpRippeUnten:
        return {6, amP2, 8, amP2, 8};
    case cpFrontFaceBracket:
        return {8, amP2, 1, amP2, 3};
    case cpTwoRailsEqualLoads:
        return {5, amMiddle, 5, amMiddle, 5};
    case cpGeneralBracket_QEV:
        return {4, amP2, 2, amMiddle, 2};
    default:
        return {4, amP2, 2, amP2, 2}; // cpBoden and the other brackets
    }
}

// The rebar-tail chain's extra distance: clear of the c1,2 chain.
double RebarTailShift(const TParameterGeometry& g) {
    // The tail chain and the c1,2 chain both start at y = 0 and run to positive y, so without the
    // shift their dimension lines would coincide. With c1,2 present the tail line ends up 200 mm
    // further out.
    return g.FHasC1_2 ? 200 : 0;
}

bool HasRebarTailChain(const TPositionGrafik& Position, const TDBRail& Rail) {
    return Rail.GetIsGeeignetFuerRebarTails() && Position.Geometry().FHasC1_1;
}

QString WithSuffix(const char* aMask, const QString& aSuffix) {
    return QString::fromLatin1(aMask) + aSuffix;
}

// In EN1992_4 mode aFormat is left as it came in, so a caller must preset a usable mask. The
// aIsLength flag matters for imperial output only: lengths get up to three decimals, forces and
// moments none.
void Format(const TPositionGrafik& Position, QString& aFormat, const QString& aSuffix, bool aIsLength) {
    switch (Position.Position().GetProductMode()) {
    case pmEN1992_4:
        return;
    case pmUSA_imperial:
        aFormat = WithSuffix(aIsLength ? "0.### " : "0 ", aSuffix);
        return;
    default:
        aFormat = WithSuffix("0.## ", aSuffix);
        return;
    }
}
void ConcreteChains::RebarTailInPlan(const TDBRail& aRail, const TArea& A) const {
    if (!HasRebarTailChain(position, aRail)) return;
    const double xR = mm(position.SchieneRechts());
    // The shift moves both end points, and the offsets stay those of the c1,2 chain. With A.rechts
    // 400 and c1,2 present, the tail line lies at x = 400 + 200 + 125 = 725, against 525 for c1,2.
    const double e = RebarTailShift(position.Geometry());
    // The converted l2 sets the end point only; the text below takes the raw value of the same
    // parameter.
    const double l2 = mm(aRail.GetRebarTaill_l2());
    (*this)(DrawingParts::MasskettenRebarTailHinten, {xR + e, 0, 0}, {A.rechts + e, l2, 0}, XPlus, amMiddle,
            A.rechts - xR + 125, 125, aRail.GetRebarTaill_l2().GetValue(), 4);
}
} // namespace

TUniversalCADObject* OpenConstruction(const TNewConstruction& NewCon, const TDrawingPart& aPart) {
    return NewCon(QString(), aPart.QName(), aPart.SortOrder, aPart.Shellfang);
}

// ---- named points

TVeryImportantPoints& TVeryImportantPoints::Instance() {
    static TVeryImportantPoints instance;
    return instance;
}

void TVeryImportantPoints::AddVIP(std::int32_t aKey, const TPoint3D& aValue) {
    FPoints[aKey] = aValue;
}

bool TVeryImportantPoints::GetVIP(std::int32_t aKey, TPoint3D& aValue) const {
    const auto it = FPoints.find(aKey);
    // aValue is overwritten even when the key is missing, so a caller can't keep a default in it
    // and has to check the result.
    aValue = it == FPoints.end() ? TPoint3D{0, 0, 0} : it->second;
    return it != FPoints.end();
}

void TVeryImportantPoints::Clear() {
    FPoints.clear();
}

// ---- slots of the base

void TCustomAnbauteil::BuildDruckflaeche(const TPositionGrafik&, const TGenericDoubleList&,
                                         const TAddLineFunc&, const TAddPolyFunc&, const TAddSolidFunc&) {}

void TCustomAnbauteil::BuildMassketten2dOben(const TPositionGrafik& Position, const TDBRail& Rail,
                                             TShowMassketten ShowMassketten, const TGenericDoubleList&,
                                             const TAddMassKetteFunc& AddMassKette,
                                             const TAddMassTextFunc& AddMassText,
                                             const TNewConstruction& NewCon, bool, TArea& A,
                                             const TAddTextFunc&, double, bool, const TGetMassTextHeight&,
                                             const TAddCircleFunc&, const TAddLineFunc&) {
    using namespace DrawingParts;
    const ConcreteChains chain{Position, AddMassKette, AddMassText, NewCon};
    const TParameterGeometry& g = Position.Geometry();
    const TChannelPosition cp = g.FChannelPosition;
    const double xL = mm(Position.SchieneLinks());
    const double xR = mm(Position.SchieneRechts());
    const double D = mm(g.FBetonDicke);
    if (ShowMassketten.contains(smBeton)) {
        // Looking onto the face, the view shows c1 upright at the right and c2 along the bottom.
        // Otherwise it shows the member's depth, so the thickness takes the place of the c1
        // chains.
        if (vieworientation::FrontViewOnTheFace(cp)) {
            // With the two-rail bracket, c1,1 counts from the lower rail, which lies FAbstand
            // below y = 0; c1,2 still counts from y = 0.
            const double y0 = cp == cpTwoRailsBracket ? -mm(Position.Channel().FAbstand) : 0;
            // The two points differ in x, so the first offset makes up the difference and both
            // extension lines end at the same x. With xR 150 and A.rechts 400 the offsets are 375
            // and 125, and both reach x = 525.
            if (g.FHasC1_1)
                chain(MasskettenBetonC11, {xR, y0, 0}, {A.rechts, A.unten, 0}, XPlus, amMiddle,
                      A.rechts - xR + 125, 125, g.FC1_1Schiene.GetValue(), 4);
            if (g.FHasC1_2)
                chain(MasskettenBetonC12, {xR, 0, 0}, {A.rechts, A.oben, 0}, XPlus, amMiddle,
                      A.rechts - xR + 125, 125, g.FC1_2Schiene.GetValue(), 4);
            if (g.FHasC2_1)
                chain(MasskettenBetonC21, {A.links, A.unten, 1}, {xL, A.unten, 1}, YMinus, amMiddle, 125, 125,
                      g.FC2_1Schiene.GetValue(), 2);
            if (g.FHasC2_2)
                chain(MasskettenBetonC22, {xR, A.unten, 1}, {A.rechts, A.unten, 1}, YMinus, amMiddle, 125,
                      125, g.FC2_2Schiene.GetValue(), 2);
        } else {
            // The chains of this branch measure in x and z, so y only places them: 500 mm beyond
            // the lower edge of the concrete area.
            const double yD = A.unten - 500;
            const std::int32_t thickness = cp == cpBoden ? 4 : cp == cpTwoRailsEqualLoads ? 5 : 6;
            const std::int32_t edge = cp == cpBoden ? 2 : cp == cpTwoRailsEqualLoads ? 5 : 8;
            chain(MasskettenBetonDicke, {A.rechts, yD, -D}, {A.rechts, yD, 0}, XPlus, amMiddle, 125, 125,
                  g.FBetonDicke.GetValue(), thickness);
            // P1 lies on the face at z = 0 and P2 on the back at z = -D, hence the extra D in the
            // first offset. For D = 200 the offsets 325 and 125 both reach z = -325.
            if (g.FHasC2_1)
                chain(MasskettenBetonC21, {xL, yD, 0}, {A.links, yD, -D}, ZMinus, amMiddle, D + 125, 125,
                      g.FC2_1Schiene.GetValue(), edge);
            if (g.FHasC2_2)
                chain(MasskettenBetonC22, {xR, yD, 0}, {A.rechts, yD, -D}, ZMinus, amMiddle, D + 125, 125,
                      g.FC2_2Schiene.GetValue(), edge);
        }
    }
    // This call stands outside the smBeton test, so in this view the tail chain depends only on
    // the rail and the c1,1 edge. The side and 3D views return before it when smBeton is not set.
    chain.RebarTailInPlan(Rail, A);
}

void TCustomAnbauteil::BuildMassketten2dSeite(
    const TPositionGrafik& Position, const TDBRail& Rail, TShowMassketten ShowMassketten,
    const TGenericDoubleList&, const TAddMassKetteFunc& AddMassKette, const TAddMassTextFunc& AddMassText,
    const TNewConstruction& NewCon, bool, TArea& A, const TAddTextFunc&, double, bool IsResult,
    const TGetMassTextHeight&, const TAddCircleFunc&, const TAddLineFunc&) {
    using namespace DrawingParts;
    if (!ShowMassketten.contains(smBeton)) return;
    const ConcreteChains chain{Position, AddMassKette, AddMassText, NewCon};
    const TParameterGeometry& g = Position.Geometry();
    const TChannelPosition cp = g.FChannelPosition;
    const SideTable table = SideTableOf(cp);
    const double xR = mm(Position.SchieneRechts());
    const double D = mm(g.FBetonDicke);
    // All measured points but one lie in this plane, 500 mm to the right of the concrete, because
    // the chains here measure in y and z.
    const double xS = A.rechts + 500;
    chain(MasskettenBetonDicke, {xS, A.oben, -D}, {xS, A.oben, 0}, YPlus, amMiddle, 125, 125,
          g.FBetonDicke.GetValue(), table.T1);
    if (g.FHasC1_1) {
        const double y0 = cp == cpTwoRailsBracket ? -mm(Position.Channel().FAbstand) : 0;
        chain(MasskettenBetonC11, {xS, y0, -D}, {xS, A.unten, -D}, ZMinus, table.K1, 125, 125,
              g.FC1_1Schiene.GetValue(), table.T2);
    }
    if (g.FHasC1_2)
        chain(MasskettenBetonC12, {xS, 0, -D}, {xS, A.oben, -D}, ZMinus, table.K2, 125, 125,
              g.FC1_2Schiene.GetValue(), table.T3);
    const double phase = mm(Position.Bracket().FPhase);
    // The chain needs a bracket, a drawing that is not a result drawing, and a positive size. It
    // measures upwards from the lower concrete edge: with c1,1 = 100 and a size of 20 it spans y =
    // -80 to y = -100.
    if (g.IsKonsole() && !IsResult && phase > 0) {
        const double c22 = mm(Position.BetonC22());
        const double c11 = mm(Position.BetonC11());
        chain(Fase, {xR + c22, phase - c11, 0}, {xR + c22, -c11, 0}, ZPlus, amMiddle, 250, 250,
              Position.Bracket().FPhase.GetValue(), 8);
    }
    if (HasRebarTailChain(Position, Rail)) {
        const double e = RebarTailShift(g);
        const double l2 = mm(Rail.GetRebarTaill_l2());
        // Here the shift acts in depth. With D = 200 and c1,2 present the chain starts at z = -400
        // and its line lies at -525, behind the c1,2 line at -325.
        chain(MasskettenRebarTailHinten, {xS, 0, -D - e}, {A.rechts, l2, -D - e}, ZMinus, table.K2, 125, 125,
              Rail.GetRebarTaill_l2().GetValue(), table.T3);
    }
}

void TCustomAnbauteil::BuildMassketten3d(const TPositionGrafik& Position, const TDBRail& Rail,
                                         TShowMassketten ShowMassketten, const TGenericDoubleList&,
                                         const TAddMassKetteFunc& AddMassKette,
                                         const TAddMassTextFunc& AddMassText, const TNewConstruction& NewCon,
                                         bool DrawMassLinienUnten, TArea& A, const TAddTextFunc&, double,
                                         bool, const TGetMassTextHeight&, const TAddCircleFunc&,
                                         const TAddLineFunc&) {
    using namespace DrawingParts;
    if (!ShowMassketten.contains(smBeton)) return;
    const ConcreteChains chain{Position, AddMassKette, AddMassText, NewCon};
    const TParameterGeometry& g = Position.Geometry();
    const TChannelPosition cp = g.FChannelPosition;
    const double xL = mm(Position.SchieneLinks());
    const double xR = mm(Position.SchieneRechts());
    const double D = mm(g.FBetonDicke);
    // For the lateral rib the thickness and c2 lines move out by a further 300 mm; the c1 chains
    // are not affected.
    const double u = cp == cpRippeSeitlich ? 300 : 0;
    const double spacing = cp == cpTwoRailsBracket ? mm(Position.Channel().FAbstand) : 0;
    // Without European rail data the width is 0, and the c2 chains then start on the rail axis
    // instead of at the profile's side.
    const double w = ProfileWidth(Rail);
    // The flag picks the side for the thickness and c2 chains alike, so that both sit below or
    // both above the concrete.
    if (DrawMassLinienUnten)
        chain(MasskettenBetonDicke, {A.links, A.unten, -D}, {A.links, A.unten, 0}, YMinus, amMiddle, u + 125,
              u + 125, g.FBetonDicke.GetValue(), 9);
    else
        chain(MasskettenBetonDicke, {A.links, A.oben, -D}, {A.links, A.oben, 0}, YPlus, amMiddle, u + 125,
              u + 125, g.FBetonDicke.GetValue(), 9);
    if (g.FHasC1_1)
        chain(MasskettenBetonC11, {xR, -spacing, 0}, {A.rechts, A.unten, 0}, XPlus, amMiddle,
              A.rechts - xR + 125, 125, g.FC1_1Schiene.GetValue(), 4);
    if (g.FHasC1_2)
        chain(MasskettenBetonC12, {xR, 0, 0}, {A.rechts, A.oben, 0}, XPlus, amMiddle, A.rechts - xR + 125,
              125, g.FC1_2Schiene.GetValue(), 4);
    // The c2 chains run from the channel's side to the member's edge, below or above the channel.
    const auto c2Chain = [&](const TDrawingPart& aPart, double x, double edgeX, double value) {
        // Only the lower start point includes the spacing, since the second rail lies below the
        // first.
        const TPoint3D P1 = DrawMassLinienUnten ? TPoint3D{x, -w / 2 - spacing, 0} : TPoint3D{x, w / 2, 0};
        const TPoint3D P2{edgeX, DrawMassLinienUnten ? A.unten : A.oben, 0};
        // The first offset bridges the gap between the channel's side and the concrete edge. With
        // w = 40, no spacing, A.unten = -300 and u = 0 it is 280 + 125 = 405, so both extension
        // lines end at y = -425.
        chain(aPart, P1, P2, DrawMassLinienUnten ? YMinus : YPlus, amMiddle, std::abs(P1.y - P2.y) + u + 125,
              u + 125, value, DrawMassLinienUnten ? 2 : 8);
    };
    if (g.FHasC2_1) c2Chain(MasskettenBetonC21, xL, A.links, g.FC2_1Schiene.GetValue());
    if (g.FHasC2_2) c2Chain(MasskettenBetonC22, xR, A.rechts, g.FC2_2Schiene.GetValue());
    chain.RebarTailInPlan(Rail, A);
}

// ---- helpers

void TCustomAnbauteil::AddBreakLinePoints(const TPoint3D& P1, const TPoint3D& P2, bool aOnlyFirst,
                                          double aAmplitude, TPoint3DList& aList, int aCount,
                                          std::mt19937& aGenerator) {
    const double length = P2.Subtract(P1).VectorLength();
    // A NaN or infinite length must not reach the count below, where it would be converted to int.
    if (aOnlyFirst || !std::isfinite(length)) {
        aList.Add(P1);
        return;
    }
    // The upper limit is applied while the value is still a double, so a huge length can't
    // overflow the int. A length of 1000 gives 13 segments, and one of 100 gives 2, raised to 3.
    if (aCount == 0)
        aCount = std::max(3, int(std::min(std::ceil(length / 80), double(MaxBreakLineSegments))));
    // This also bounds a count given by the caller: a negative one becomes 1.
    aCount = std::clamp(aCount, 1, MaxBreakLineSegments);
    const TPointList points = GetBreakLinePoints(P1, P2, aCount, aAmplitude, aGenerator);
    // Leaving out the last point lets consecutive edges be chained without doubling their common
    // corner. Writing the test as i + 1 keeps it valid for an empty list, where size() - 1 would
    // wrap around.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        aList.Add(points[i]);
}

void TCustomAnbauteil::BuildBetonkante(const TPoint3DList& aList1, const TPoint3DList& aList2,
                                       const QString& aName, std::int32_t aSortOrder,
                                       const TNewConstruction& NewCon, const TAddSolidFunc& aso) {
    // The construction is opened even if no face follows. The loop is bounded by aList1 alone, so
    // aList2 needs at least as many points, paired by index.
    NewCon(QString(), aName, aSortOrder, true);
    for (int i = 0; i + 1 < aList1.Count(); ++i) {
        // Two equal points span no edge, and the cross product below would have no direction to
        // normalise.
        if (aList1.Items(i).Equals(aList1.Items(i + 1), 0)) continue;
        // The corners go round the quad, along the first list and back along the second, so q[1]
        // and q[3] are both neighbours of q[0] and give the normal.
        TFourPoints q{aList1.Items(i), aList1.Items(i + 1), aList2.Items(i + 1), aList2.Items(i)};
        const TPoint3D N = q[1].Subtract(q[0]).Cross(q[3].Subtract(q[0])).Normalize();
        // The solid is passed with N as its extrusion, so its corners must be given in the
        // coordinate system belonging to that normal.
        for (TPoint3D& corner : q)
            corner = corner.FromWcsToOcs(N);
        builder::Finish(aso(DrawingColors::Line, q, N), -1, DrawingMaterials::Betonkante);
    }
}

void TCustomAnbauteil::GetLengthFormat(const TPositionGrafik& Position, QString& aFormat) {
    Format(Position, aFormat, LengthRecord::GetUnitSuffix(), true);
}

void TCustomAnbauteil::GetForceFormat(const TPositionGrafik& Position, QString& aFormat) {
    Format(Position, aFormat, ForceRecord::GetUnitSuffix(), false);
}

void TCustomAnbauteil::GetMomentFormat(const TPositionGrafik& Position, QString& aFormat) {
    Format(Position, aFormat, MomentRecord::GetUnitSuffix(), false);
}

double TCustomAnbauteil::ProfileWidth(const TDBRail& aRail) {
    return aRail.CustomEU() ? aRail.CustomEU()->GetProfilbreite() : 0;
}

QString TCustomAnbauteil::LengthText(const TPositionGrafik& Position, double aValueInDisplayUnit) {
    // The preset is what remains in EN1992_4 mode, where GetLengthFormat changes nothing; the
    // other modes replace it.
    QString format = WithSuffix("0.## ", LengthRecord::GetUnitSuffix());
    GetLengthFormat(Position, format);
    return platform::FormatFloat(format, aValueInDisplayUnit);
}

std::int32_t TCustomAnbauteil::GetPfeillaenge(double aLast, double aFaktor) {
    const double product = aLast * aFaktor;
    const double limit = 2147483647.0;
    // NaN counts as 0, and clamping before the rounding keeps the result within 32 bits.
    const std::int32_t r =
        std::isnan(product) ? 0 : std::int32_t(platform::Round(std::clamp(product, -limit, limit)));
    // The sign of the load, not of the product, picks the branch. A load of -3 with factor 20
    // gives -60 and is drawn as -100, with factor 50 it stays -150; a zero load gives 100.
    if (aLast < 0) return r <= -100 ? r : -100;
    return r >= 100 ? r : 100;
}

void TCustomAnbauteil::BuildSchraubeOben(const TPoint3D& aPoint, const TDBRail& aRail,
                                         const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine,
                                         double d) {
    struct Ring {
        double dz, radius;
        std::int16_t color;
    };
    // The rings are stacked from large to small with rising z, so each smaller one lies on top of
    // the one before. d serves as a radius here: d = 12 gives radii 13, 12 and 6.
    for (const Ring& ring : {Ring{4, d + 1, 7}, Ring{5, d, 252}, Ring{6, d / 2, 255}}) {
        builder::FinishRing(AddCircle(ZPlus, 0, 0, aPoint.Add(0, 0, ring.dz), ring.radius), ring.color);
    }
    const double w = ProfileWidth(aRail);
    const double x = aPoint.x, y = aPoint.y;
    // The cross lies above the top ring, and each arm stops 10 mm short of the profile's half
    // width: for w = 60 it reaches 20 mm either way.
    AddLine({x, y + w / 2 - 10, 7}, {x, y - w / 2 + 10, 7}, DrawingColors::Line, 1);
    AddLine({x - w / 2 + 10, y, 7}, {x + w / 2 - 10, y, 7}, DrawingColors::Line, 1);
}

void TCustomAnbauteil::AddLanglochOutline(const TPoint3D& P, double dScrew, const TAddPolyFunc& AddPoly) {
    // Half the slot's width, with 1 mm of clearance around the screw. For dScrew = 16, q is 9, the
    // corners lie at x = ±9 and y = ±13.5, and the rounded ends reach y = ±22.5.
    const double q = dScrew / 2 + 1;
    TPoint3DList points;
    points.Add(P.Add(-q, -1.5 * q, 3));
    points.Add(P.Add(q, -1.5 * q, 3));
    points.Add(P.Add(q, 1.5 * q, 3));
    points.Add(P.Add(-q, 1.5 * q, 3));
    // A bulge of 1 is a semicircle. It applies to the segment starting at its point, so the short
    // bottom and top sides become round and the long sides stay straight; the order of the points
    // must match.
    const TBulgeList bulges{1, 0, 1, 0};
    builder::Finish(AddPoly(DrawingColors::Background, ZPlus, points, bulges, 0, 1), DrawingPXFlag, nullptr);
    // Raising the outline by half a millimetre keeps it from lying in the same plane as the
    // background shape.
    points.Move(0, 0, 0.5);
    TLWPolyline_* edge = AddPoly(DrawingColors::Line, ZPlus, points, bulges, 0, 1);
    builder::Finish(edge, DrawingPXFlag, nullptr);
    builder::Unlit(edge);
}
