/*
 * Draws a bracket on a channel: its body, the concrete around it, the pressure area, load labels
 * and dimension chains. Shapes go out through functions the caller passes in, and where a named
 * construction is needed it is opened first, so that what follows belongs to it. The coordinates
 * are millimetres with x along the rail, the rail's axis at y = 0 and the concrete surface at z =
 * 0. Most helpers start from the bracket's left edge, found by placing its first bolt on the first
 * load position. Methods that show results come in pairs, one fetching the current result and
 * handing it to the other. The dimension methods run the base class first and then a step that is
 * empty here.
 */
#include "graphic/BracketAnbauteil.h"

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
#include "model/ZRBDataModule.h"
#include "platform/DelphiFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
using namespace builderunits;

using Points = std::vector<TPoint3D>;

TPoint3DList ToList(const Points& aPoints) {
    TPoint3DList list;
    for (const TPoint3D& p : aPoints)
        list.Add(p);
    return list;
}

// Works on its own copy, so one outline at z = 0 can supply both the upper and the lower rim of a
// face.
Points WithZ(Points aPoints, double z) {
    for (TPoint3D& p : aPoints)
        p.z = z;
    return aPoints;
}

// The two lists must be different objects, because inserting a vector's own range into itself is
// undefined.
void Append(Points& aTo, const Points& aFrom) {
    aTo.insert(aTo.end(), aFrom.begin(), aFrom.end());
}

// A closed polyline in the plane of aExtrusion (points in builder coordinates), flag and material set.
TLWPolyline_* Closed(const TAddPolyFunc& apf, std::int32_t aColor, const TPoint3D& aExtrusion, Points aPoints,
                     double aThickness, std::int32_t aFlag, const char* aMaterial) {
    // The polyline function expects points in the object coordinates of the extrusion direction.
    // Callers must therefore pass untransformed points; converting them twice would turn the shape
    // out of its plane.
    for (TPoint3D& p : aPoints)
        p = p.FromWcsToOcs(aExtrusion);
    TLWPolyline_* poly = apf(aColor, aExtrusion, ToList(aPoints), {}, aThickness, 1);
    builder::Finish(poly, aFlag, aMaterial);
    return poly;
}

// The unit normal (b - a) × (c - a) of a face; +Z when the three points lie on one line (the faces drawn
// from it lie in a plane of constant z or on the line itself).
TPoint3D FaceNormal(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c) {
    // The order of the points sets the side the normal faces: (0,0,0), (1,0,0), (0,1,0) gives +Z,
    // and swapping the last two gives -Z. The zero test comes first because a zero vector has no
    // direction to normalize.
    const TPoint3D n = b.Subtract(a).Cross(c.Subtract(a));
    return n.VectorLength() == 0 ? ZPlus : n.Normalize();
}

// A SOLID in the object coordinates of aNormal.
TSolid_* Solid(const TAddSolidFunc& aso, TFourPoints aCorners, const TPoint3D& aNormal,
               const char* aMaterial) {
    // The corners are converted with the same normal that is handed on below; a different one
    // would place the solid elsewhere.
    for (TPoint3D& corner : aCorners)
        corner = corner.FromWcsToOcs(aNormal);
    TSolid_* solid = aso(DrawingColors::Line, aCorners, aNormal);
    builder::Finish(solid, -1, aMaterial);
    return solid;
}

// Decides how many rows of labels the load labels reckon with: one for design loads, two
// otherwise.
bool IsDesignLoad(const TPositionGrafik& Position) {
    return Position.Loads().FBemessungslasten;
}

// The label colour of a load value; -1 keeps the text provider's colour.
std::int32_t LabelColor(TLastMassWert aTyp) {
    switch (aTyp) {
    case lwNg:
    case lwNq:
    case lwNd:
        return DrawingColors::Tension;
    case lwVg:
    case lwVd:
        return DrawingColors::Shear;
    case lwVq:
        return DrawingColors::ShearX;
    default:
        return -1;
    }
}

// Colours a fresh label and widens the running extents by it, so both label methods end the same
// way.
void FinishLabel(TMText_* aText, TLastMassWert aTyp, TPoint3D& aMax, TPoint3D& aMin) {
    // Without a text the extents stay as they were.
    if (!aText) return;
    const std::int32_t color = LabelColor(aTyp);
    // The -1 is filtered out before the value is narrowed to 16 bits, so the text keeps the colour
    // it was created with.
    if (color >= 0) builder::SetColor(aText, std::int16_t(color));
    TCustomAnbauteil::UpdateExtents(aText, aMax, aMin);
}
} // namespace

// Only tells whether the bracket kind and the C1_1 edge allow a chamfer. Its size is not looked
// at, so callers that shape the concrete also test that it is above zero.
bool TBracketAnbauteil::IsChamfered(const TPositionGrafik& Position) {
    const TParameterGeometry& g = Position.Geometry();
    switch (g.FChannelPosition) {
    case cpTopOfSlabBracket:
    case cpGeneralBracket:
    case cpTwoRailsBracket:
    case cpTopOfSlabBracket_QEV:
    case cpGeneralBracket_QEV:
        return g.FHasC1_1;
    default:
        return false;
    }
}

const TBracketResult* TBracketAnbauteil::CurrentBracketResult() {
    TCalculationResult result;
    result.UpdateResults();
    return result.GetBracketResult();
}

// Bolt positions count from the bracket's left edge, so subtracting the first one puts that bolt
// on the first load position: a load at 100 and a first bolt at 40 start the bracket at 60.
// Without bolts the bracket starts at the load itself.
double TBracketAnbauteil::BracketStart(const TPositionGrafik& Position, const TGenericDoubleList& Lastlist) {
    const TBracketScrewPositionList& screws = Position.Bracket().ScrewPositions();
    return Lastlist.GetFirstValue() - (screws.Count() > 0 ? mm(screws.Items(0).Fx) : 0);
}

// The middle between the first and last entries, not the mean of all: 50, 100 and 350 give 200. It
// relies on the list being in order along the rail; an empty list gives 0.
double TBracketAnbauteil::LoadMiddle(const TGenericDoubleList& Lastlist) {
    return Lastlist.Count() > 0 ? (Lastlist[0] + Lastlist[Lastlist.Count() - 1]) / 2 : 0;
}

TBracketAnbauteil::TSlidingRange TBracketAnbauteil::SlidingRange(const TPositionGrafik& Position,
                                                                 const TDBRail& Rail,
                                                                 const TGenericDoubleList& Lastlist) {
    // The range starts as the rail's ends, each drawn in by the rail overhang, and is narrowed
    // further when a bracket load has a sliding range. Rails without EU data count as having no
    // overhang.
    const TParameterChannelLoad& loads = Position.Loads();
    const TCustomDBRailData_EU* eu = Rail.CustomEU();
    const double ue = eu ? eu->GetSchienenueberstand() : 0;
    const bool empty = Lastlist.Count() == 0;
    // With no loads the last two values are the rail's ends in swapped order, right before left,
    // so the extent is inverted instead of being read from an empty list.
    TSlidingRange r{mm(Position.SchieneLinks()) + ue, mm(Position.SchieneRechts()) - ue,
                    empty ? mm(Position.SchieneRechts()) : Lastlist.MinValue(),
                    empty ? mm(Position.SchieneLinks()) : Lastlist.MaxValue()};
    // The limits are taken as symmetrical about x = 0: half the load extent plus the tolerance on
    // each side. With an extent of 200 and a tolerance of 20, limits of -500 and 500 become -120
    // and 120. Limits that are already tighter stay. A load list of another type counts as
    // tolerance 0.
    if (loads.LoadType() == ltBracket && loads.FVerschiebebereich) {
        const auto* list = dynamic_cast<const TLoadBracket*>(loads.LoadList());
        const double delta = list ? mm(list->FToleranz) : 0;
        r.L = std::max(r.L, -(r.F - r.E) / 2 - delta);
        r.R = std::min(r.R, (r.F - r.E) / 2 + delta);
    }
    return r;
}

void TBracketAnbauteil::LoadArrow(const TNewConstruction& NewCon, const TAddPfeilFunc& apf,
                                  const char* aPrefix, int i, const TPoint3D& aAt, const TPoint3D& aDir,
                                  const ForceRecord& aLoad, std::int32_t aColor) {
    // The index goes into both the name and the sort order, so each arrow of a series has a
    // construction of its own and they keep their sequence.
    NewCon(QString(), QString::fromLatin1(aPrefix) + QString::number(i), DrawingParts::LoadArrowSortOrder + i,
           true);
    // The arrow length is worked out from the load in kN, whatever unit is displayed, so changing
    // the display unit does not change the arrows.
    apf(aAt, aDir, GetPfeillaenge(aLoad.GetValueIn(fu_kN), 0), aColor);
}

void TBracketAnbauteil::AuxiliaryLines(const TPoint3D& P, const TAddLineFunc& ali) {
    // Three lines of 150 mm cross at P, one along each axis, reaching 75 mm to either side.
    for (const TPoint3D& axis : {TPoint3D{1, 0, 0}, TPoint3D{0, 1, 0}, ZPlus})
        builder::SetLineType(ali(P.Subtract(axis.Scale(75)), P.Add(axis.Scale(75)), DrawingColors::Line, 1),
                             1, 0.1);
}

// Adds the unit suffix without converting, so the value must already be in the display unit.
QString TBracketAnbauteil::ForceText(const TPositionGrafik& Position, double aValueInDisplayUnit) {
    // The starting format shows up to two decimals and no padded zeros, so 12.50 reads 12.5. It
    // passes through GetForceFormat before it is used.
    QString format = QStringLiteral("0.## ") + ForceRecord::GetUnitSuffix();
    GetForceFormat(Position, format);
    return platform::FormatFloat(format, aValueInDisplayUnit);
}

void TBracketAnbauteil::TChains::Length(const char* aName, std::int32_t aSortOrder, const TPoint3D& P1,
                                        const TPoint3D& P2, const TPoint3D& aDirection, double aOffset,
                                        double aDisplayValue, std::int32_t aAttachment,
                                        TMassTextAnchorMode aAnchor) const {
    // Both ends get the same offset, which is the usual case; LengthOffsets serves chains whose
    // ends lie at different distances.
    LengthOffsets(aName, aSortOrder, P1, P2, aDirection, aOffset, aOffset, aDisplayValue, aAttachment,
                  aAnchor);
}

void TBracketAnbauteil::TChains::LengthOffsets(const char* aName, std::int32_t aSortOrder, const TPoint3D& P1,
                                               const TPoint3D& P2, const TPoint3D& aDirection,
                                               double aOffset1, double aOffset2, double aDisplayValue,
                                               std::int32_t aAttachment, TMassTextAnchorMode aAnchor) const {
    // The construction must be open before the chain is added, and the chain must come before its
    // text, because it returns the point where the text goes.
    FNewCon(QString(), QString::fromLatin1(aName), aSortOrder, true);
    const TPoint3D p = FAddMassKette(P1, P2, aDirection, aAnchor, aOffset1, aOffset2);
    // The number shown is the value passed in, not the distance between the points. The points are
    // in mm and the text in the display unit, so callers must keep the two in step.
    FAddMassText(p, LengthText(FPosition, aDisplayValue), aAttachment);
}

void TBracketAnbauteil::TChains::Load(const char* aName, std::int32_t aSortOrder, const TPoint3D& P,
                                      const ForceRecord& aLoad, std::int32_t aAttachment,
                                      std::int32_t aColor) const {
    // Takes the load in its display unit, as ForceText needs, unlike the arrows, which use kN.
    Text(aName, aSortOrder, P, ForceText(FPosition, aLoad.GetValue()), aAttachment, aColor);
}

void TBracketAnbauteil::TChains::Text(const char* aName, std::int32_t aSortOrder, const TPoint3D& P,
                                      const QString& aText, std::int32_t aAttachment,
                                      std::int32_t aColor) const {
    FNewCon(QString(), QString::fromLatin1(aName), aSortOrder, true);
    // The colour is set without a test, so the -1 that LabelColor uses for keeping a colour has no
    // such meaning here.
    builder::SetColor(FAddMassText(P, aText, aAttachment), std::int16_t(aColor));
}

void TBracketAnbauteil::WidthChains(const TPositionGrafik& Position, const TChains& chain, const char* aWidth,
                                    const char* aBolts, double x0, double z) {
    const TParameterBracket& b = Position.Bracket();
    const TBracketScrewPositionList& screws = b.ScrewPositions();
    const double Ue = mm(b.FUe);
    // The overall width lies at offset 250, outside the bolt spacing at 125, so the two chains
    // along the rear edge do not overlap.
    chain.Length(aWidth, 535, {x0, Ue, z}, {x0 + mm(b.Fb), Ue, z}, YPlus, 250, b.Fb.GetValue(), 8);
    // A spacing needs two bolts; with fewer, only the width is dimensioned.
    if (screws.Count() < 2) return;
    const XLengthRecord &s0 = screws.Items(0).Fx, &s1 = screws.Items(1).Fx;
    // The spacing is the difference of the display values: bolts at 50 and 250 read 200. Further
    // bolts get no chain here.
    chain.Length(aBolts, 554, {x0 + mm(s0), Ue, z}, {x0 + mm(s1), Ue, z}, YPlus, 125,
                 s1.GetValue() - s0.GetValue(), 8);
}

void TBracketAnbauteil::BoltNumbers(const TPositionGrafik& Position, double x0, double y, double z,
                                    const TAddTextFunc& AddText) {
    const TBracketScrewPositionList& screws = Position.Bracket().ScrewPositions();
    // Numbers shown to the user start at 1, while the bolt list starts at 0.
    for (int i = 0; i < screws.Count(); ++i)
        AddText(QString::number(i + 1), {x0 + mm(screws.Items(i).Fx), y, z}, ZPlus, 2, 35, 0);
}

double TBracketAnbauteil::SideX(const TPositionGrafik& Position, double x0, const TArea& AreaBeton) {
    return mm(Position.Channel().FLaenge) + x0 + AreaBeton.rechts;
}

void TBracketAnbauteil::FrontOverhangChain(const TPositionGrafik& Position, const TChains& chain,
                                           const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& aDir,
                                           std::int32_t aAttachment) {
    const TParameterBracket& b = Position.Bracket();
    // Every view that shows this overhang comes through here, so the name, sort order, offset and
    // value agree between them. The value is subtracted in display units, apart from the points in
    // mm.
    chain.Length("d - ue", 538, P1, P2, aDir, 125, b.Fd.GetValue() - b.FUe.GetValue(), aAttachment);
}

void TBracketAnbauteil::FrontOverhangAbove(const TPositionGrafik& Position, const TChains& chain, double x0,
                                           double z, double H) {
    const TParameterBracket& b = Position.Bracket();
    const double Ue = mm(b.FUe), d = mm(b.Fd);
    // The text position depends on whether H fits into the measured length. With d = 200 and ue =
    // 50 the length is 150, so an H of 35 takes attachment 6 and an H of 160 takes 3.
    FrontOverhangChain(Position, chain, {x0, 0, z}, {x0, Ue - d, z}, XMinus, H <= d - Ue ? 6 : 3);
}

void TBracketAnbauteil::FrontOverhangSide(const TPositionGrafik& Position, const TChains& chain, double xS) {
    const TParameterBracket& b = Position.Bracket();
    const double hp = mm(b.Fhp);
    // Runs from the plate's front edge to the rail axis, lowered by hp. RearOverhangSide continues
    // from the axis at the same height, so the two chains form one line.
    FrontOverhangChain(Position, chain, {xS, mm(b.FUe) - mm(b.Fd), -hp}, {xS, 0, -hp}, ZMinus, 3);
}

void TBracketAnbauteil::RearOverhangSide(const TPositionGrafik& Position, const TChains& chain, double xS) {
    const TParameterBracket& b = Position.Bracket();
    const double hp = mm(b.Fhp);
    chain.Length("ue", 537, {xS, 0, -hp}, {xS, mm(b.FUe), -hp}, ZMinus, 125, b.FUe.GetValue(), 1);
}

void TBracketAnbauteil::StripChains(const TPositionGrafik& Position, const TChains& chain, double x, double z,
                                    const TPoint3D& aDir, std::int32_t aBpAttachment,
                                    std::int32_t aCpAttachment) {
    // Without a compression strip there is nothing to measure, so neither chain is drawn.
    if (!Position.Loads().FDruckleiste) return;
    const TParameterBracket& b = Position.Bracket();
    // The concrete edge lies at y = -c and the strip begins cp behind it. With c = 100, cp = 20
    // and bp = 40 the strip runs from -80 to -40. AddLiftedSupport and BuildStripLines use the
    // same reckoning and must change with it.
    const double c = mm(Position.BetonC11()), strip = -c + mm(b.Fcp);
    chain.Length("bp", 544, {x, strip, z}, {x, strip + mm(b.Fbp), z}, aDir, 125, b.Fbp.GetValue(),
                 aBpAttachment);
    chain.Length("cp", 542, {x, -c, z}, {x, strip, z}, aDir, 125, b.Fcp.GetValue(), aCpAttachment);
}

void TBracketAnbauteil::X1Chain(const TPositionGrafik& Position, const TChains& chain, double x0, double z,
                                const TPoint3D& aDir) {
    const TParameterBracket& b = Position.Bracket();
    // The front edge lies at ue - d, since ue is the part behind the rail axis: ue = 50 and d =
    // 200 put it at -150.
    const double front = mm(b.FUe) - mm(b.Fd);
    chain.Length("x1", 545, {x0, front, z}, {x0 + mm(b.Fx1), front, z}, aDir, 125, b.Fx1.GetValue(), 2);
}

void TBracketAnbauteil::FaseChain(const TPositionGrafik& Position, const TChains& chain, double z,
                                  const TPoint3D& aDir, std::int32_t aAttachment) {
    const TParameterBracket& b = Position.Bracket();
    const double ph = mm(b.FPhase);
    if (!(ph > 0)) return; // also no chain for a value that is not a number
    // The concrete's left edge is the rail's left end less the C21 distance, so a rail from -150
    // with a distance of 100 gives -250.
    const double xC = mm(Position.SchieneLinks()) - mm(Position.BetonC21());
    const double c = mm(Position.BetonC11());
    chain.Length(DrawingParts::Fase.Name, DrawingParts::Fase.SortOrder, {xC, ph - c, z}, {xC, -c, z}, aDir,
                 125, b.FPhase.GetValue(), aAttachment);
}

void TBracketAnbauteil::PlateThicknessChain(const TPositionGrafik& Position, const TChains& chain, double x0,
                                            double z) {
    const TParameterBracket& b = Position.Bracket();
    const XLengthRecord& t = Position.Geometry().FAnbauteildicke;
    // The chain stands at the middle of the width on the rear edge and rises from z by the plate
    // thickness.
    const double x = x0 + mm(b.Fb) / 2, Ue = mm(b.FUe);
    const TDrawingPart& part = DrawingParts::MasskettenAnbauteildicke;
    chain.Length(part.Name, part.SortOrder, {x, Ue, z}, {x, Ue, mm(t) + z}, YPlus, 125, t.GetValue(), 5);
}

void TBracketAnbauteil::AddLiftedSupport(TProfile& aProfile, double c, double cp, double bp, double hp,
                                         double e) {
    // A bracket that is not lifted rests flat, so its profile needs no feet.
    if (hp <= 0) return;
    const double strip = -c + cp;
    // The points continue the caller's profile, so their order matters: up the rear support's end,
    // along the raised underside, then down and around the strip. With c = 100, cp = 20, bp = 40,
    // hp = 30 and e = 0 the strip part is (-40,30), (-40,0), (-80,0), (-80,30). The margin e
    // pushes each side outward by the same amount.
    aProfile.insert(aProfile.end(), {{SupportEnd - e, -e},
                                     {SupportEnd - e, hp - e},
                                     {strip + bp + e, hp - e},
                                     {strip + bp + e, -e},
                                     {strip - e, -e},
                                     {strip - e, hp - e}});
}

// The callback describes the side profile as y, z pairs for a given margin e. It is called once
// per pass with empty lists and must move its points outward by e itself; here only the ends along
// x are adjusted.
void TBracketAnbauteil::BuildBody(
    const TAddPolyFunc& apf, double x0, double aLength,
    const std::function<void(double e, TProfile& aPoints, TBulgeList& aBulges)>& aProfile) {
    const auto prism = [&](std::int32_t aColor, double e) {
        TProfile profile;
        TBulgeList bulges;
        aProfile(e, profile, bulges);
        TPoint3DList points;
        for (const auto& [y, z] : profile)
            points.Add(TPoint3D{x0 - e, y, z}.FromWcsToOcs(XPlus));
        // The start moved back by e, so the length grows by twice e to cover both ends: 200
        // becomes 200.1 for e = 0.05.
        return apf(aColor, XPlus, points, bulges, aLength + 2 * e, 1);
    };
    builder::Finish(prism(DrawingColors::Concrete, 0), DrawingPXFlag, DrawingMaterials::Anbauteil);
    // The second prism is slightly larger than the first, so its lines do not coincide with the
    // faces of the solid body.
    prism(DrawingColors::Line, 0.05);
}

void TBracketAnbauteil::BuildStripLines(const TPositionGrafik& aPosition, double x0, double b,
                                        const TAddLineFunc& AddLine) {
    if (!aPosition.Loads().FDruckleiste) return;
    const TParameterBracket& bracket = aPosition.Bracket();
    const double strip = -mm(aPosition.BetonC11()) + mm(bracket.Fcp);
    // The lines lie at z = 3, above the plate outline at z = 2, so they stay visible when seen
    // from above.
    for (double y : {SupportEnd, strip, strip + mm(bracket.Fbp)})
        builder::SetLineType(AddLine({x0 + b, y, 3}, {x0, y, 3}, DrawingColors::Line, 1), 1, 0.03);
}

TLWPolyline_* TBracketAnbauteil::PlanBand(const TAddPolyFunc& AddPoly, std::int32_t aColor, double x0,
                                          double y1, double y2, double z, double aLength) {
    // Two points along y, extruded along x, span the rectangle from x0 to x0 + aLength, so the
    // thickness argument carries the length of the band.
    return Closed(AddPoly, aColor, XPlus, {{x0, y1, z}, {x0, y2, z}}, aLength, DrawingPXFlag, nullptr);
}

void TBracketAnbauteil::BuildResultPlate(const TBracketResult& aResult, double x0, double b, double aRear,
                                         double aFront, const TAddPolyFunc& AddPoly,
                                         const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine) {
    const double xr = x0 + b;
    for (const auto& [p, q] : {std::pair{TPoint3D{x0, aRear, 2}, TPoint3D{xr, aRear, 2}},
                               std::pair{TPoint3D{xr, aRear, 2}, TPoint3D{xr, aFront, 2}},
                               std::pair{TPoint3D{xr, aFront, 2}, TPoint3D{x0, aFront, 2}},
                               std::pair{TPoint3D{x0, aFront, 2}, TPoint3D{x0, aRear, 2}}})
        AddLine(p, q, DrawingColors::Line, 2);
    // Pressure points count from the middle of the bracket's width in x and from the rail axis in
    // y. With x0 = 100, b = 300 and a point at -50, the marker sits at x = 200. Without a list no
    // centres arise and only the outline shows.
    Points centres;
    if (const TPressurePointList* points = aResult.GetPressurePointList(etDesign))
        for (const auto& p : points->FItems)
            centres.push_back({x0 + b / 2 + mm(p->Fx), mm(p->Fy), 2});
    for (const TPoint3D& c : centres) {
        TCircle_* marker = AddCircle(ZPlus, 1, 0, c, 0.8);
        builder::Finish(marker, DrawingColors::Line, DrawingPXFlag);
        builder::Unlit(marker);
    }
    // An area needs at least three points; one or two show as markers alone.
    if (centres.size() > 2) {
        const TPoint3D n = FaceNormal(centres[0], centres[1], centres[2]);
        builder::Unlit(Closed(AddPoly, 253, n, centres, 0, DrawingPXFlag, nullptr));
    }
}

// The counterpart of BracketStart for calculated bolt positions. An empty return tells the callers
// that there is nothing to draw, so each must test it before using the result.
std::optional<double> TBracketAnbauteil::ResultStart(const TBracketResult* aResult,
                                                     const TGenericDoubleList& aLastlist) {
    // The null test must stand first, and the count must be checked before the first bolt is read
    // below.
    if (!aResult || aResult->BracketScrewPositionResultList().Count() == 0) return std::nullopt;
    return aLastlist.GetFirstValue() - mm(aResult->BracketScrewPositionResultList().FItems.front()->Fx);
}

void TBracketAnbauteil::ChannelEdgeLines(const TDBRail& aRail, double x0, double xr, double aSpacing,
                                         const TAddLineFunc& AddLine) {
    const double w = ProfileWidth(aRail);
    // The lines lie half a profile width to either side of y = -aSpacing. A width of 40 gives -20
    // and 20 at spacing 0, and -120 and -80 at spacing 100.
    for (double y : {-w / 2 - aSpacing, w / 2 - aSpacing})
        builder::SetLineType(AddLine({xr, y, 3}, {x0, y, 3}, DrawingColors::Line, 1), 1, 0.05);
}

void TBracketAnbauteil::BuildResultPlan(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                        const TGenericDoubleList& aLastlist, const TBracketResult* aResult,
                                        const TAddPolyFunc& AddPoly, const TAddCircleFunc& AddCircle,
                                        const TAddLineFunc& AddLine, double dScrew,
                                        const std::function<void(double x0)>& aBands,
                                        const std::function<void(double x0)>& aEdges) {
    // Without a usable result neither callback runs and nothing is drawn. Past this point aResult
    // is known not to be null.
    const std::optional<double> start = ResultStart(aResult, aLastlist);
    if (!start) return;
    const auto& bolts = aResult->BracketScrewPositionResultList().FItems;
    const TParameterBracket& b = aPosition.Bracket();
    const double Ue = mm(b.FUe), d = mm(b.Fd), width = mm(b.Fb);
    const double x0 = *start;
    const double front = Ue - d, xr = x0 + width;
    // The layers build upward: the plate's band at z = 0, the caller's bands, the outline and
    // pressure area at z = 2, then the edge lines at z = 3. Both callbacks receive the left edge
    // found from the result.
    PlanBand(AddPoly, 9, x0, Ue, front, 0, width);
    aBands(x0);
    BuildResultPlate(*aResult, x0, width, Ue, front, AddPoly, AddCircle, AddLine);
    aEdges(x0);
    ChannelEdgeLines(aRail, x0, xr, 0, AddLine);
    // The bolts sit on the rail axis at their calculated positions, which count from the same left
    // edge.
    for (const auto& bolt : bolts)
        BuildSchraubeOben({x0 + mm(bolt->Fx), 0, 0}, aRail, AddCircle, AddLine, dScrew);
}

void TBracketAnbauteil::BuildAnbauteilErgebnis(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                               const TGenericDoubleList& aLastlist,
                                               const TAddPolyFunc& AddPoly, const TAddCircleFunc& AddCircle,
                                               const TAddLineFunc& AddLine, double dScrew) {
    // Fetches the current result and leaves the drawing to the overload that takes one, so that
    // one can also be used with a chosen result.
    BuildAnbauteilErgebnis(aPosition, aRail, aLastlist, CurrentBracketResult(), AddPoly, AddCircle, AddLine,
                           dScrew);
}

void TBracketAnbauteil::BuildMassketten3d(const TPositionGrafik& Position, const TDBRail& Rail,
                                          TShowMassketten Show, const TGenericDoubleList& LastList,
                                          const TAddMassKetteFunc& AddMassKette,
                                          const TAddMassTextFunc& AddMassText, const TNewConstruction& NewCon,
                                          bool DrawMassLinienUnten, TArea& AreaBeton,
                                          const TAddTextFunc& AddText, double dScrew, bool IsResult,
                                          const TGetMassTextHeight& massTextHeight,
                                          const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine) {
    TCustomAnbauteil::BuildMassketten3d(Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon,
                                        DrawMassLinienUnten, AreaBeton, AddText, dScrew, IsResult,
                                        massTextHeight, AddCircle, AddLine);
    // The step's fields are filled by position, so this list must keep the order the step
    // declares. The base class's chains have already been added when the step runs.
    BuildChains3d({Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon, DrawMassLinienUnten,
                   AreaBeton, AddText, dScrew, IsResult, massTextHeight, AddCircle, AddLine});
}

void TBracketAnbauteil::BuildMassketten2dOben(const TPositionGrafik& Position, const TDBRail& Rail,
                                              TShowMassketten Show, const TGenericDoubleList& LastList,
                                              const TAddMassKetteFunc& AddMassKette,
                                              const TAddMassTextFunc& AddMassText,
                                              const TNewConstruction& NewCon, bool DrawMassLinienUnten,
                                              TArea& AreaBeton, const TAddTextFunc& AddText, double dScrew,
                                              bool IsResult, const TGetMassTextHeight& massTextHeight,
                                              const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine) {
    TCustomAnbauteil::BuildMassketten2dOben(Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon,
                                            DrawMassLinienUnten, AreaBeton, AddText, dScrew, IsResult,
                                            massTextHeight, AddCircle, AddLine);
    BuildChains2dOben({Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon, DrawMassLinienUnten,
                       AreaBeton, AddText, dScrew, IsResult, massTextHeight, AddCircle, AddLine});
}

void TBracketAnbauteil::BuildMassketten2dSeite(const TPositionGrafik& Position, const TDBRail& Rail,
                                               TShowMassketten Show, const TGenericDoubleList& LastList,
                                               const TAddMassKetteFunc& AddMassKette,
                                               const TAddMassTextFunc& AddMassText,
                                               const TNewConstruction& NewCon, bool DrawMassLinienUnten,
                                               TArea& AreaBeton, const TAddTextFunc& AddText, double dScrew,
                                               bool IsResult, const TGetMassTextHeight& massTextHeight,
                                               const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine) {
    TCustomAnbauteil::BuildMassketten2dSeite(Position, Rail, Show, LastList, AddMassKette, AddMassText,
                                             NewCon, DrawMassLinienUnten, AreaBeton, AddText, dScrew,
                                             IsResult, massTextHeight, AddCircle, AddLine);
    BuildChains2dSeite({Position, Rail, Show, LastList, AddMassKette, AddMassText, NewCon,
                        DrawMassLinienUnten, AreaBeton, AddText, dScrew, IsResult, massTextHeight, AddCircle,
                        AddLine});
}

// ---- empty slots

void TBracketAnbauteil::BuildChains3d(const TChainStep&) {}
void TBracketAnbauteil::BuildChains2dOben(const TChainStep&) {}
void TBracketAnbauteil::BuildChains2dSeite(const TChainStep&) {}
void TBracketAnbauteil::BuildAnbauteil(const TPositionGrafik&, const TDBRail&, const TGenericDoubleList&,
                                       const TAddPolyFunc&, const TAddCircleFunc&) {}
// The overload without a result ends here, so this class on its own draws no result.
void TBracketAnbauteil::BuildAnbauteilErgebnis(const TPositionGrafik&, const TDBRail&,
                                               const TGenericDoubleList&, const TBracketResult*,
                                               const TAddPolyFunc&, const TAddCircleFunc&,
                                               const TAddLineFunc&, double) const {}
void TBracketAnbauteil::BuildLasten(const TPositionGrafik&, const TDBRail&, const TGenericDoubleList&,
                                    const TAddPfeilFunc&, const TAddLastToleranz&, const TAddLineFunc&,
                                    const TGetMaszHilfslinie&, const TNewConstruction&,
                                    const TAddRoundArrowFunc&) {}

// ---- concrete

void TBracketAnbauteil::BuildBeton3D(const TPositionGrafik& Position, const TNewConstruction& NewCon,
                                     const TDBRail& Rail, TArea& A, const TAddPolyFunc& Alw,
                                     const TAddLineFunc& Ali, const TAddSolidFunc& Aso, bool RippeUnten,
                                     bool) {
    using namespace DrawingParts;
    const TParameterGeometry& g = Position.Geometry();
    const double t = mm(g.FBetonDicke);
    const double ph = mm(Position.Bracket().FPhase);
    const double amp = Position.MaxAmp();
    // A chamfer of no size draws like none.
    const bool chamfer = IsChamfered(Position) && ph > 0;
    // The corners run from the lower left through the lower right and upper right to the upper
    // left, and the edges below follow that direction.
    const TPoint3D Pa{A.links, A.unten, 0}, Pb{A.rechts, A.unten, 0}, Pc{A.rechts, A.oben, 0},
        Pd{A.links, A.oben, 0};
    // An edge yields its start corner and the points on the way but not its end corner, which the
    // next edge brings. That lets the four join into one outline without doubled corners.
    const auto edge = [&](const TPoint3D& X, const TPoint3D& Y, bool aStraight, double aAmp) {
        TPoint3DList list;
        AddBreakLinePoints(X, Y, aStraight, aAmp, list);
        return Points(list.begin(), list.end());
    };
    Points EA = edge(Pa, Pb, g.FHasC1_1, -amp);
    Points EB = edge(Pb, Pc, g.FHasC2_2, amp);
    Points EC = edge(Pc, Pd, g.FHasC1_2, -amp);
    Points ED = edge(Pd, Pa, g.FHasC2_1, amp);
    // The chamfer meets the concrete surface ph behind the front edge: with that edge at y = -200
    // and ph = 30, at y = -170.
    const TPoint3D Cl{A.links, A.unten + ph, 0}, Cr{A.rechts, A.unten + ph, 0};
    if (chamfer) {
        // The left edge runs towards the front, so its chamfer point comes last, just before the
        // corner still to be added. The right edge starts at the front, so there it comes second.
        ED.push_back(Cl);
        EB.insert(EB.begin() + 1, Cr);
    }
    // Must be joined before the end corners are added below, or each corner would appear twice.
    // The outline starts at Pd and stops short of it.
    Points O;
    for (const Points* e : {&ED, &EA, &EB, &EC})
        Append(O, *e);
    // As separate faces the edges need both ends, so each now gets its end corner.
    EA.push_back(Pb);
    EB.push_back(Pc);
    EC.push_back(Pd);
    ED.push_back(Pa);
    // The upper and lower rims must have the same number of points in the same order, so a point
    // added to one has to be added to the other.
    const auto face = [&](const Points& aUpper, const Points& aLower, const TDrawingPart& aPart) {
        BuildBetonkante(ToList(aUpper), ToList(aLower), aPart.QName(), aPart.SortOrder, NewCon, Aso);
    };
    if (chamfer) {
        // The front face begins at the bottom of the chamfer instead of the concrete surface.
        face(WithZ(EA, -ph), WithZ(EA, -t), BetonkanteC11);
        // EB already holds the chamfer corner as its second point.
        Points upper = EB;
        // Lowering only the corner makes the rim slope from -ph up to the chamfer point, which
        // stays at z = 0.
        upper.front().z = -ph;
        face(upper, WithZ(EB, -t), BetonkanteC22);
        face(EC, WithZ(EC, -t), BetonkanteC12);
        upper = ED;
        // The last point is the front corner, which drops to the bottom of the chamfer as on the
        // right side.
        upper.back().z = -ph;
        Points lower = WithZ(ED, -t);
        upper.insert(upper.end() - 1, Cl);
        lower.insert(lower.end() - 1, TPoint3D{A.links, A.unten + ph, -t});
        // ED ends with Cl, Pa: the inserted corner repeats Cl and gives no face.
        face(upper, lower, BetonkanteC21);
        const TPoint3D L1{A.links, A.unten, -ph}, L2{A.rechts, A.unten, -ph};
        Ali(L1, L2, DrawingColors::Line, 1);
        Ali(Cr, Cl, DrawingColors::Line, 1);
        const TFourPoints q{L1, L2, Cr, Cl};
        // The sides run along x and along (0, ph, ph), so the normal is about (0, -0.71, 0.71),
        // facing forward and up. It can be normalized because this branch needs ph above zero.
        const TPoint3D n = q[1].Subtract(q[0]).Cross(q[3].Subtract(q[0])).Normalize();
        Solid(Aso, q, n, DrawingMaterials::Beton);
    } else {
        face(EA, WithZ(EA, -t), BetonkanteC11);
        face(EB, WithZ(EB, -t), BetonkanteC22);
        face(EC, WithZ(EC, -t), BetonkanteC12);
        face(ED, WithZ(ED, -t), BetonkanteC21);
    }
    // The faces above opened constructions of their own, so this must follow them; the back face,
    // the front and the channel then belong to this one.
    OpenConstruction(NewCon, Beton1);
    // The back face at the member's depth (the provider scales the depth with the drawing).
    if (!RippeUnten) Closed(Alw, DrawingColors::Line, ZPlus, WithZ(O, -t), 0, 1, DrawingMaterials::Beton);
    const TCustomDBRailData_EU* eu = Rail.CustomEU();
    // Without EU data the width and height are 0 and the channel shrinks to a line on the surface.
    const double w = eu ? eu->GetProfilbreite() : 0, h = eu ? eu->GetProfilHoehe() : 0;
    const double xL = mm(Position.SchieneLinks()), xR = mm(Position.SchieneRechts());
    const TPoint3D S1{xL, -w / 2, 0}, S2{xR, -w / 2, 0}, S3{xR, w / 2, 0}, S4{xL, w / 2, 0};
    Points front = O;
    // Cuts the channel opening out of the surface with a single polyline: from Pd across to the
    // opening, around it against the direction of the outline, and back along the same way. The
    // bridge is passed twice, so it encloses no area.
    Append(front, {Pd, S4, S3, S2, S1, S4, Pd});
    // Takes away the strip that the chamfer replaces. The test is strict, so the two chamfer
    // points exactly on the limit stay and form the new front edge.
    if (chamfer) std::erase_if(front, [&](const TPoint3D& p) { return p.y < A.unten + ph; });
    Closed(Alw, DrawingColors::Concrete, ZPlus, front, 0, 2, DrawingMaterials::Beton);
    // The negative thickness extrudes the channel from the surface down into the concrete.
    Closed(Alw, DrawingColors::Concrete, ZPlus, {S1, S2, S3, S4, S1}, -h, 5, DrawingMaterials::Beton);
}

void TBracketAnbauteil::BuildBetonOben(const TPositionGrafik& Position, const TNewConstruction& NewCon,
                                       TArea& A, const TAddPolyFunc& Alw, const TAddLineFunc& Ali, bool,
                                       bool) {
    const TParameterGeometry& g = Position.Geometry();
    const double amp = Position.MaxAmp();
    const double ph = mm(Position.Bracket().FPhase);
    OpenConstruction(NewCon, DrawingParts::Beton1);
    // Where the rear edge is a break line it is moved out by its amplitude: an edge at 200 with an
    // amplitude of 10 is drawn around 210.
    const double yo = g.FHasC1_2 ? A.oben : A.oben + amp;
    const TPoint3D M1{A.links, A.unten, 0}, M2{A.rechts, A.unten, 0}, M3{A.rechts, yo, 0}, M4{A.links, yo, 0};
    TPoint3DList outline;
    AddBreakLinePoints(M1, M2, g.FHasC1_1, amp, outline);
    AddBreakLinePoints(M2, M3, g.FHasC2_2, amp, outline);
    AddBreakLinePoints(M3, M4, g.FHasC1_2, amp, outline);
    AddBreakLinePoints(M4, M1, g.FHasC2_1, amp, outline);
    Closed(Alw, DrawingColors::Line, ZPlus, Points(outline.begin(), outline.end()), 0, DrawingPXFlag,
           DrawingMaterials::Beton);
    // The chamfer lines show for every bracket kind.
    if (ph > 0) {
        Ali(M1, M2, DrawingColors::Line, 1);
        Ali({A.links, A.unten + ph, 0}, {A.rechts, A.unten + ph, 0}, DrawingColors::Line, 1);
    }
}

// Draws the concrete seen from the side as one section at the left edge, extruded along x over the
// whole width.
void TBracketAnbauteil::BuildBetonSeite(const TPositionGrafik& Position, const TNewConstruction& NewCon,
                                        TArea& A, const TAddPolyFunc& Alw, const TAddLineFunc&, bool, bool) {
    const TParameterGeometry& g = Position.Geometry();
    const double t = mm(g.FBetonDicke);
    const double ph = mm(Position.Bracket().FPhase);
    const double amp = Position.MaxAmp();
    OpenConstruction(NewCon, DrawingParts::Beton1);
    const TPoint3D G1{A.links, A.unten, -t}, G2{A.links, A.unten, 0}, G3{A.links, A.oben, 0},
        G4{A.links, A.oben, -t};
    // Break lines in the plane of the section, made in its object coordinates.
    TPoint3DList ocs;
    const auto edge = [&](const TPoint3D& X, const TPoint3D& Y, bool aStraight) {
        // The corners are converted before the break line is made, so its points are already in
        // object coordinates. That is why the polyline function is called directly at the end;
        // Closed would convert them a second time.
        AddBreakLinePoints(X.FromWcsToOcs(XPlus), Y.FromWcsToOcs(XPlus), aStraight, -amp, ocs);
    };
    const auto point = [&](const TPoint3D& X) { ocs.Add(X.FromWcsToOcs(XPlus)); };
    edge(G1, G2, g.FHasC1_1);
    // The chamfer replaces the upper front corner by two points: with the edge at y = -200 and ph
    // = 30, they are (-200, -30) and (-170, 0) in y and z.
    if (IsChamfered(Position) && ph > 0) {
        point({A.links, A.unten, -ph});
        point({A.links, A.unten + ph, 0});
    } else {
        point(G2);
    }
    // No edge is made between the front and rear corners, so the surface there stays a straight
    // line.
    edge(G3, G4, g.FHasC1_2);
    point(G4);
    point(G1);
    // The extrusion length is the rail length plus the edge distance at either end, so 100, 250
    // and 100 give 450.
    TLWPolyline_* poly =
        Alw(DrawingColors::Concrete, XPlus, ocs, {},
            mm(Position.BetonC21()) + mm(Position.BetonC22()) + mm(Position.Channel().FLaenge), 1);
    builder::Finish(poly, DrawingPXFlag, DrawingMaterials::Betonkante);
}

// ---- compression area

void TBracketAnbauteil::BuildDruckflaeche(const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                          const TAddLineFunc& ali, const TAddPolyFunc& apf,
                                          const TAddSolidFunc& aso) {
    BuildDruckflaeche(Position, Lastlist, CurrentBracketResult(), ali, apf, aso);
}

void TBracketAnbauteil::BuildDruckflaeche(const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                          const TBracketResult* aResult, const TAddLineFunc& ali,
                                          const TAddPolyFunc& apf, const TAddSolidFunc& aso) const {
    const std::optional<double> start = ResultStart(aResult, Lastlist);
    if (!start) return;
    // Safe to read because ResultStart has already ruled out a null result; the list itself may
    // still be missing.
    const TPressurePointList* points = aResult->GetPressurePointList(etDesign);
    if (!points) return;
    // Here x0 is the middle of the bracket's width, not its left edge, because pressure points
    // count from the middle.
    const double x0 = *start + mm(Position.Bracket().Fb) / 2;
    Points B, T;
    for (const auto& p : points->FItems) {
        const double x = x0 + mm(p->Fx), y = mm(p->Fy);
        B.push_back({x, y, 0});
        // The height shows the stress at 100 mm per N/mm², so 0.5 N/mm² rises 50 mm above its base
        // point.
        T.push_back({x, y, 100 * p->FSigma.GetValueIn(su_N_mm2)});
    }
    if (T.size() > 2) {
        // The first three points set the plane for the whole top face.
        const TPoint3D n = FaceNormal(T[0], T[1], T[2]);
        Closed(apf, DrawingColors::Line, n, T, 0, DrawingPXFlag, DrawingMaterials::Druck);
    }
    // One wall for each pair of neighbouring points in the list. Writing i + 1 < size keeps an
    // empty list from wrapping around, as size - 1 would. Where the stress at the second point is
    // 0, top and base coincide, the cross product vanishes and FaceNormal gives +Z.
    for (std::size_t i = 0; i + 1 < T.size(); ++i) {
        TSolid_* solid = Solid(aso, {T[i + 1], B[i + 1], B[i], T[i]}, FaceNormal(T[i + 1], B[i], B[i + 1]),
                               DrawingMaterials::Druck);
        builder::Unlit(solid);
    }
    for (std::size_t i = 0; i + 1 < T.size(); ++i)
        ali(B[i], T[i], DrawingColors::Line, 2);
}

// ---- load labels

void TBracketAnbauteil::DrawLastMass2D(const TLastMass& aLastMass, const QString& aText,
                                       const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                       TPoint3D& LastMaxPos, TPoint3D& LastMassMax, TPoint3D& LastMassMin,
                                       const TAddTextFunc& AddText) {
    if (Lastlist.Count() == 0) return;
    // Design loads need one row of labels, other loads two, one for the g values and one for the q
    // values.
    const int k = IsDesignLoad(Position) ? 1 : 2;
    double x = LoadMiddle(Lastlist);
    double R = 0;
    // N labels stand 20 left of the load middle and V labels 20 right, so a pair shares a row. For
    // loads that are not design loads, g moves down by 320 and q by 640; a design value moves by
    // 320. With LastMaxPos.y = 500, Ng lands at y = 210 and Nq at -110.
    switch (aLastMass.Typ) {
    case lwNg:
        x -= 20;
        R = 320 * (k - 1);
        break;
    case lwNq:
    case lwNd:
        x -= 20;
        R = 320 * k;
        break;
    case lwVg:
        x += 20;
        R = 320 * (k - 1);
        break;
    case lwVq:
    case lwVd:
        x += 20;
        R = 320 * k;
        break;
    default:
        break;
    }
    TMText_* text = AddText(aText, {x, LastMaxPos.y + 30 - R, 0}, ZPlus, 4, 35, 90);
    FinishLabel(text, aLastMass.Typ, LastMassMax, LastMassMin);
}

void TBracketAnbauteil::DrawLastMass3D(const TLastMass& aLastMass, const QString& aText,
                                       const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                       TPoint3D& LastMaxPos, const TGetMassTextHeight& aMassTextHeight,
                                       TPoint3D& LastMassMax, TPoint3D& LastMassMin,
                                       const TAddTextFunc& AddText) {
    const TParameterBracket& b = Position.Bracket();
    // The position is reckoned from the first load and the first bolt, so without either there is
    // no label.
    if (Lastlist.Count() == 0 || b.ScrewPositions().Count() == 0) return;
    const double height = aMassTextHeight();
    // Half the text height with some room, in whole numbers: 35.7 is cut to 35, plus 5 makes 40,
    // halved 20, the same shift that the 2D labels use.
    const int H = (int(std::trunc(height)) + 5) / 2;
    const int k = IsDesignLoad(Position) ? 1 : 2;
    double dx = 0, dy = 0;
    // The q and design values take the first row and the g values the next, 320 further on. The
    // lwL label goes behind the rows in use: -320 with design loads, -640 otherwise.
    switch (aLastMass.Typ) {
    case lwNg:
        dx = -H;
        dy = -320;
        break;
    case lwNq:
    case lwNd:
        dx = -H;
        break;
    case lwVg:
        dx = H;
        dy = -320;
        break;
    case lwVq:
    case lwVd:
        dx = H;
        break;
    case lwL:
        dy = -320 * k;
        break;
    default:
        break;
    }
    const double x0 = BracketStart(Position, Lastlist);
    // The label starts 30 in front of whichever reaches further forward, the plate's front edge or
    // LastMaxPos.y. With ue = 50, d = 200 and LastMaxPos.y = -100 the edge at -150 wins, so the
    // first row is at -180 and the g row at -500.
    const TPoint3D P{mm(b.Fx1) + x0 + dx + 17.5, std::min(mm(b.FUe) - mm(b.Fd), LastMaxPos.y) - 30 + dy,
                     mm(b.Fz1) + mm(b.Fhp)};
    TMText_* text = AddText(aText, P, ZPlus, 9, height, 90);
    FinishLabel(text, aLastMass.Typ, LastMassMax, LastMassMin);
}
