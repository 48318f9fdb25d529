/*
 * Builds a simple square fixture on a channel together with the concrete, the load arrows, the
 * fixture dimensions and the load labels, in 3D and in two flat views. The methods compute points
 * and pass them to callbacks of the caller; a construction opened through NewCon receives what is
 * drawn after it. Concrete and plate outlines go through Outline, which collects points edge by
 * edge. Plates, arrows and dimensions take their positions from the load list, and z counts from
 * the concrete face at 0, positive towards the fixture.
 */
#include "graphic/SimpleAnbauteil.h"

#include "cad/geometry/Point3DList.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "foundation/DoubleList.h"
#include "graphic/BuilderEntities.h"
#include "graphic/BuilderUnits.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"

#include <algorithm>
#include <cmath>

using namespace builderunits;

namespace {
struct RailSizes {
    double b = 0, h = 0, ue = 0;
};
// A rail without EU data yields zeros. The channel recess then shrinks to a line without depth,
// the plate to a point in plan, and no overhang is taken off the sliding range.
RailSizes SizesOf(const TDBRail& aRail) {
    const TCustomDBRailData_EU* eu = aRail.CustomEU();
    return eu ? RailSizes{eu->GetProfilbreite(), eu->GetProfilHoehe(), eu->GetSchienenueberstand()}
              : RailSizes{};
}

// A closed outline in the plane of its extrusion. Points are given in builder coordinates and kept in the
// extrusion's object coordinates, where the break lines are made (so they zig-zag within the plane).
class Outline {
public:
    Outline(const TCustomAnbauteil& aBuilder, const TPoint3D& aExtrusion)
        : FBuilder(aBuilder), FN(aExtrusion) {}
    // Adds the edge from X towards Y, plain or as a break line. Callers supply the end corner
    // themselves, through the next edge or with Point, or leave it to the closing of the polyline.
    void Edge(const TPoint3D& X, const TPoint3D& Y, bool aStraight, double aAmplitude) {
        FBuilder.AddBreakLinePoints(X.FromWcsToOcs(FN), Y.FromWcsToOcs(FN), aStraight, aAmplitude, FPoints);
    }
    void Point(const TPoint3D& X) { FPoints.Add(X.FromWcsToOcs(FN)); }
    // A closed polyline with its engine flag and material (none for an empty name).
    TLWPolyline_* Draw(const TAddPolyFunc& apf, std::int32_t aColor, double aThickness, std::int32_t aFlag,
                       const char* aMaterial) const {
        // The points are kept after drawing, so one outline can be drawn several times with other
        // flags and materials, and points can be added in between.
        TLWPolyline_* poly = apf(aColor, FN, FPoints, {}, aThickness, 1);
        builder::Finish(poly, aFlag, aMaterial);
        return poly;
    }
    TPoint3DList& Points() { return FPoints; }

private:
    const TCustomAnbauteil& FBuilder;
    TPoint3D FN;
    TPoint3DList FPoints;
};

TPoint3D WithZ(TPoint3D p, double z) {
    p.z = z;
    return p;
}

// Puts an edge list at another depth with its break line intact, so that faces at different depths
// keep the same jagged edge.
void AppendWithZ(Outline& aOutline, const TPoint3DList& aList, double z) {
    for (const TPoint3D& p : aList)
        aOutline.Point(WithZ(p, z));
}

void Append(Outline& aOutline, const TPoint3DList& aList) {
    for (const TPoint3D& p : aList)
        aOutline.Point(p);
}

// Positions whose top view looks straight onto the concrete face. Depth cannot be seen there, and
// flat labels lie in the plane of the face.
bool IsFace(TChannelPosition cp) {
    return cp == cpWand || cp == cpStirnseitig;
}

QString Numbered(const char* aPrefix, int i) {
    return QString::fromLatin1(aPrefix) + QString::number(i);
}
} // namespace

// ---- concrete

void TSimpleAnbauteil::BuildBeton3D(const TPositionGrafik& Position, const TNewConstruction& NewCon,
                                    const TDBRail& Rail, TArea& A, const TAddPolyFunc& Alw,
                                    const TAddLineFunc&, const TAddSolidFunc& Aso, bool RippeUnten,
                                    bool RippeSeite) {
    using namespace DrawingParts;
    // The four edges of the member are computed once, as EA to ED, and reused for the side faces,
    // the back, the front and a slab below. Sharing the lists makes neighbouring faces meet along
    // the same break line.
    const TParameterGeometry& g = Position.Geometry();
    const double t = mm(g.FBetonDicke);
    const double amp = Position.MaxAmp();
    TPoint3D Pa{A.links, A.unten, 0}, Pb{A.rechts, A.unten, 0}, Pc{A.rechts, A.oben, 0},
        Pd{A.links, A.oben, 0};
    if (RippeUnten || RippeSeite) OpenConstruction(NewCon, BetonRippe);
    if (RippeSeite) {
        // The slab stands at y = A.oben, reaches 500 past the member's front and back, and is
        // extruded towards −y by SlabThickness.
        const TPoint3D Q1{A.links, A.oben, 500}, Q2{A.rechts, A.oben, 500}, Q3{A.rechts, A.oben, -t - 500},
            Q4{A.links, A.oben, -t - 500};
        Outline slab(*this, YPlus);
        slab.Edge(Q1, Q2, false, -amp);
        slab.Edge(Q2, Q3, g.FHasC2_2, amp);
        slab.Edge(Q3, Q4, false, amp);
        slab.Edge(Q4, Q1, g.FHasC2_1, amp);
        slab.Point(Q1);
        // These two draws must precede the points added below: they take the plain slab, while the
        // third takes it with the footprint.
        slab.Draw(Alw, DrawingColors::Concrete, -SlabThickness, 4, DrawingMaterials::Betonkante);
        slab.Draw(Alw, DrawingColors::Concrete, -SlabThickness, 2, DrawingMaterials::Beton);
        // The underside with the member's footprint open.
        for (const TPoint3D& p : {TPoint3D{A.links, A.oben, -t}, TPoint3D{A.rechts, A.oben, -t},
                                  TPoint3D{A.rechts, A.oben, 0}, TPoint3D{A.links, A.oben, 0}, Q1})
            slab.Point(p);
        slab.Draw(Alw, DrawingColors::Concrete, -SlabThickness, 1, DrawingMaterials::Beton);
        // The member ends at the near side of the slab. This has to happen before the edge lists
        // are made, since they start from Pc and Pd.
        Pc.y = Pd.y = A.oben - SlabThickness;
    }
    TPoint3DList EA, EB, EC, ED;
    AddBreakLinePoints(Pa, Pb, g.FHasC1_1, -amp, EA);
    AddBreakLinePoints(Pb, Pc, g.FHasC2_2, amp, EB);
    // For a side rib this edge is straight even when FHasC1_2 is false, because the member ends at
    // the slab there.
    AddBreakLinePoints(Pc, Pd, g.FHasC1_2 || g.FChannelPosition == cpRippeSeitlich, -amp, EC);
    AddBreakLinePoints(Pd, Pa, g.FHasC2_1, amp, ED);
    if (RippeUnten) {
        // The slab fills the last SlabThickness of the member's depth. With t = 600 and a slab 200
        // thick, zs would be −400 and the slab would end at −600, level with the back of the
        // member.
        const double zs = SlabThickness - t;
        const TPoint3D R1{A.links, A.unten - 500, zs}, R2{A.rechts, A.unten - 500, zs},
            R3{A.rechts, A.oben + 500, zs}, R4{A.links, A.oben + 500, zs};
        Outline slab(*this, ZPlus);
        slab.Edge(R1, R2, false, -amp);
        // Between Pb and Pc and between Pd and Pa the slab follows the member's own edge lists,
        // and it continues them by 500 at both ends. The order of the calls keeps the outline
        // running one way round.
        slab.Edge(R2, WithZ(Pb, zs), g.FHasC2_2, amp);
        AppendWithZ(slab, EB, zs);
        slab.Edge(WithZ(Pc, zs), R3, g.FHasC2_2, amp);
        slab.Edge(R3, R4, false, -amp);
        slab.Edge(R4, WithZ(Pd, zs), g.FHasC2_1, amp);
        AppendWithZ(slab, ED, zs);
        slab.Edge(WithZ(Pa, zs), R1, g.FHasC2_1, amp);
        slab.Point(R1);
        slab.Draw(Alw, DrawingColors::Concrete, -SlabThickness, 4, DrawingMaterials::Betonkante);
        slab.Draw(Alw, DrawingColors::Concrete, 0, 3, DrawingMaterials::Beton);
    }
    // With a slab below, the side faces stop at its top; otherwise they run to the full depth.
    const double d = RippeUnten ? SlabThickness - t : -t;
    const auto sideFace = [&](const TPoint3DList& aEdge, const TPoint3D& aEnd, const TDrawingPart& aPart) {
        TPoint3DList top = aEdge;
        // The edge list lacks its end corner, and without it the face would stop short of the next
        // one. The bottom is a moved copy, which gives both lists the same number of points in the
        // same order.
        top.Add(aEnd);
        TPoint3DList bottom = top;
        bottom.Move(0, 0, d);
        BuildBetonkante(top, bottom, aPart.QName(), aPart.SortOrder, NewCon, Aso);
    };
    sideFace(EA, Pb, BetonkanteC11);
    sideFace(EB, Pc, BetonkanteC22);
    sideFace(EC, Pd, BetonkanteC12);
    sideFace(ED, Pa, BetonkanteC21);
    OpenConstruction(NewCon, Beton1);
    if (!RippeUnten) {
        // The back face at the member's depth (the provider scales the depth with the drawing).
        Outline back(*this, ZPlus);
        for (const TPoint3DList* edge : {&ED, &EA, &EB, &EC})
            AppendWithZ(back, *edge, -t);
        back.Draw(Alw, DrawingColors::Line, 0, 1, DrawingMaterials::Beton);
    }
    const RailSizes rail = SizesOf(Rail);
    const double xL = mm(Position.SchieneLinks()), xR = mm(Position.SchieneRechts());
    const TPoint3D S1{xL, -rail.b / 2, 0}, S2{xR, -rail.b / 2, 0}, S3{xR, rail.b / 2, 0},
        S4{xL, rail.b / 2, 0};
    Outline front(*this, ZPlus);
    for (const TPoint3DList* edge : {&ED, &EA, &EB, &EC})
        Append(front, *edge);
    // Leaves the channel opening out of the face with a single contour: from Pd across to S4,
    // clockwise round the opening while the outer edge runs counter-clockwise, and back to Pd
    // along the same line. Keep this order, as it is what turns the opening against the outer
    // edge.
    for (const TPoint3D& p : {Pd, S4, S3, S2, S1, S4, Pd})
        front.Point(p);
    front.Draw(Alw, DrawingColors::Concrete, 0, 2, DrawingMaterials::Beton);
    Outline recess(*this, ZPlus);
    for (const TPoint3D& p : {S1, S2, S3, S4, S1})
        recess.Point(p);
    recess.Draw(Alw, DrawingColors::Concrete, -rail.h, 5, DrawingMaterials::Beton);
}

void TSimpleAnbauteil::BuildBetonOben(const TPositionGrafik& Position, const TNewConstruction& NewCon,
                                      TArea& A, const TAddPolyFunc& Alw, const TAddLineFunc&, bool RippeUnten,
                                      bool RippeSeite) {
    using namespace DrawingParts;
    const TParameterGeometry& g = Position.Geometry();
    const double t = mm(g.FBetonDicke);
    const double amp = Position.MaxAmp();
    OpenConstruction(NewCon, Beton1);
    // Seen from above these positions show the face itself, so one outline at z = 0 is enough and
    // the section and slab steps below do not apply.
    if (IsFace(g.FChannelPosition)) {
        const TPoint3D W1{A.links, A.unten, 0}, W2{A.rechts, A.unten, 0}, W3{A.rechts, A.oben, 0},
            W4{A.links, A.oben, 0};
        Outline face(*this, ZPlus);
        face.Edge(W1, W2, g.FHasC1_1, amp);
        face.Edge(W2, W3, g.FHasC2_2, amp);
        face.Edge(W3, W4, g.FHasC1_2, amp);
        face.Edge(W4, W1, g.FHasC2_1, amp);
        face.Draw(Alw, DrawingColors::Line, 0, DrawingPXFlag, DrawingMaterials::Beton);
        return;
    }
    // The section stops at the top of a slab below; the slab fills the remaining depth down to −t
    // and is drawn as a separate part.
    const double zb = RippeUnten ? SlabThickness - t : -t;
    TPoint3D V1{A.links, A.unten, 0}, V2{A.rechts, A.unten, 0}, V3{A.rechts, A.unten, zb},
        V4{A.links, A.unten, zb};
    Outline section(*this, YPlus);
    section.Point(V1);
    section.Edge(V2, V3, g.FHasC2_2, amp);
    section.Point(V3);
    section.Edge(V4, V1, g.FHasC2_1, amp);
    section.Point(V1);
    section.Draw(Alw, DrawingColors::Concrete, mm(Position.BetonC11()) + mm(Position.BetonC12()),
                 DrawingPXFlag, DrawingMaterials::Betonkante);
    if (RippeUnten || RippeSeite) OpenConstruction(NewCon, BetonRippe);
    if (RippeSeite) {
        const TPoint3D T1{A.links, A.oben, 500}, T2{A.rechts, A.oben, 500}, T3{A.rechts, A.oben, -t - 500},
            T4{A.links, A.oben, -t - 500};
        // The outline below passes through the member's corners, and all its points have to lie in
        // the slab's plane y = A.oben. The section has been drawn already, so its corners can be
        // moved.
        for (TPoint3D* v : {&V1, &V2, &V3, &V4})
            v->y = A.oben;
        Outline slab(*this, YPlus);
        slab.Edge(T1, T2, false, -amp);
        slab.Edge(T2, V2, g.FHasC2_2, amp);
        slab.Point(V2);
        // Between V2 and V3, and likewise between V4 and V1, the end of the slab is a plain line;
        // break lines are possible on the parts beyond the member's depth.
        slab.Edge(V3, T3, g.FHasC2_2, amp);
        slab.Edge(T3, T4, false, -amp);
        slab.Edge(T4, V4, g.FHasC2_1, amp);
        slab.Point(V4);
        slab.Edge(V1, T1, g.FHasC2_1, amp);
        slab.Point(T1);
        slab.Draw(Alw, DrawingColors::Concrete, -SlabThickness, 5, DrawingMaterials::Beton);
    }
    if (RippeUnten) {
        const TPoint3D U1{A.links, A.unten, SlabThickness - t}, U2{A.rechts, A.unten, SlabThickness - t},
            U3{A.rechts, A.unten, -t}, U4{A.links, A.unten, -t};
        Outline slab(*this, YPlus);
        slab.Point(U1);
        slab.Point(U2);
        slab.Edge(U2, U3, g.FHasC2_2, amp);
        slab.Point(U3);
        slab.Edge(U4, U1, g.FHasC2_1, amp);
        slab.Point(U1);
        slab.Draw(Alw, DrawingColors::Concrete, mm(Position.BetonC11()) + mm(Position.BetonC12()) + 1000,
                  DrawingPXFlag, DrawingMaterials::Betonkante);
    }
}

void TSimpleAnbauteil::BuildBetonSeite(const TPositionGrafik& Position, const TNewConstruction& NewCon,
                                       TArea& A, const TAddPolyFunc& Alw, const TAddLineFunc&,
                                       bool RippeUnten, bool RippeSeite) {
    using namespace DrawingParts;
    const TParameterGeometry& g = Position.Geometry();
    const double t = mm(g.FBetonDicke);
    const double amp = Position.MaxAmp();
    // Length of the concrete along x: both end distances plus the channel. The outlines start at
    // A.links and are extruded over this length.
    const double thickness =
        mm(Position.BetonC21()) + mm(Position.BetonC22()) + mm(Position.Channel().FLaenge);
    const auto draw = [&](const Outline& aOutline) {
        aOutline.Draw(Alw, DrawingColors::Concrete, thickness, DrawingPXFlag, DrawingMaterials::Betonkante);
    };
    OpenConstruction(NewCon, Beton1);
    const double zb = RippeUnten ? SlabThickness - t : -t;
    // A slab at the side takes SlabThickness off the member, as in the 3D view, so the two parts
    // meet without overlapping.
    const double yo = RippeSeite ? A.oben - SlabThickness : A.oben;
    const TPoint3D B1{A.links, A.unten, 0}, B2{A.links, yo, 0}, B3{A.links, A.unten, zb}, B4{A.links, yo, zb};
    Outline section(*this, XPlus);
    section.Edge(B3, B1, g.FHasC1_1, -amp);
    section.Point(B1);
    section.Edge(B2, B4, g.FHasC1_2, -amp);
    section.Point(B4);
    section.Point(B3);
    draw(section);
    if (!RippeUnten && !RippeSeite) return;
    OpenConstruction(NewCon, BetonRippe);
    TPoint3D K1, K2, K3, K4;
    // Both slabs use the corners in the same roles: K1 to K2 and K4 to K3 are the cut ends, drawn
    // as break lines, and the long sides between them are plain. The outline after the branches
    // therefore serves either slab. A slab below takes precedence if both flags are set.
    if (RippeUnten) {
        K1 = {A.links, A.oben + 500, SlabThickness - t};
        K2 = {A.links, A.oben + 500, -t};
        K3 = {A.links, A.unten - 500, SlabThickness - t};
        K4 = {A.links, A.unten - 500, -t};
    } else {
        K1 = {A.links, A.oben - SlabThickness, 500};
        K2 = {A.links, A.oben, 500};
        K3 = {A.links, A.oben - SlabThickness, -t - 500};
        K4 = {A.links, A.oben, -t - 500};
    }
    Outline slab(*this, XPlus);
    slab.Point(K3);
    slab.Edge(K1, K2, false, amp);
    slab.Point(K2);
    slab.Edge(K4, K3, false, amp);
    slab.Point(K3);
    draw(slab);
}

// ---- fixture

void TSimpleAnbauteil::BuildAnbauteil(const TPositionGrafik& Position, const TDBRail& Rail,
                                      const TGenericDoubleList& Lastlist, const TAddPolyFunc& apf,
                                      const TAddCircleFunc&) {
    const double w = SizesOf(Rail).b / 2;
    const double a = mm(Position.AbstandWhenAbstandsmontage());
    const double dicke = mm(Position.Geometry().FAnbauteildicke);
    for (const double xi : Lastlist) {
        Outline plate(*this, ZPlus);
        for (const TPoint3D& p : {TPoint3D{xi - w, -w, a}, TPoint3D{xi + w, -w, a}, TPoint3D{xi + w, w, a},
                                  TPoint3D{xi - w, w, a}, TPoint3D{xi - w, -w, a}})
            plate.Point(p);
        // The plate is 0.05 thinner than the fixture and the line box 0.05 larger all round. For
        // dicke = 10 the plate spans a to a + 9.95 and the box a − 0.05 to a + 10.05, so the edge
        // lines do not share a plane with the faces of the plate.
        plate.Draw(apf, DrawingColors::Concrete, dicke - 0.05, DrawingPXFlag, DrawingMaterials::Anbauteil);
        const double e = w + 0.05, z = a - 0.05;
        Outline edge(*this, ZPlus);
        for (const TPoint3D& p : {TPoint3D{xi - e, -e, z}, TPoint3D{xi + e, -e, z}, TPoint3D{xi + e, e, z},
                                  TPoint3D{xi - e, e, z}})
            edge.Point(p);
        // Four corners suffice, since Draw closes the polyline.
        edge.Draw(apf, DrawingColors::Line, dicke + 0.1, -1, nullptr);
    }
}

void TSimpleAnbauteil::BuildAnbauteilErgebnis(const TPositionGrafik&, const TDBRail&,
                                              const TGenericDoubleList&, const TAddPolyFunc&,
                                              const TAddCircleFunc&, const TAddLineFunc&, double) {}

// ---- loads

void TSimpleAnbauteil::BuildLasten(const TPositionGrafik& Position, const TDBRail& Rail,
                                   const TGenericDoubleList& Lastlist, const TAddPfeilFunc& apf,
                                   const TAddLastToleranz& alt, const TAddLineFunc&,
                                   const TGetMaszHilfslinie& GetMaszHilfslinie,
                                   const TNewConstruction& NewCon, const TAddRoundArrowFunc&) {
    using namespace DrawingParts;
    const TParameterChannelLoad& loads = Position.Loads();
    if (loads.LoadType() == ltBracket) return;
    // Height of the outer face of the fixture, from which the arrows are set off.
    const double p0 = mm(Position.AbstandWhenAbstandsmontage()) + mm(Position.Geometry().FAnbauteildicke);
    double fN = 0, fV = 0, fVx = 0;
    Position.InitLastPfeillaengen(fN, fV, fVx);
    const int n = Lastlist.Count();
    const auto arrows = [&](const char* aPrefix, auto aAt, const TPoint3D& aDir, auto aValue, double aFactor,
                            std::int32_t aColor) {
        for (int i = 0; i < n; ++i) {
            // Each arrow gets a construction of its own, numbered from 0 like the load list, so
            // its name and sort order lead back to the load.
            NewCon(QString(), Numbered(aPrefix, i), LoadArrowSortOrder + i, true);
            apf(aAt(Lastlist[i]), aDir, GetPfeillaenge(aValue(i).GetValueIn(fu_kN), aFactor), aColor);
        }
    };
    // The sliding range of the load group along the channel.
    const double ue = SizesOf(Rail).ue;
    // The outermost loads. An empty list is not asked for its extremes; the swapped channel ends
    // merely fill the variables, since ranges returns at once for n = 0.
    const double s = n > 0 ? Lastlist.MinValue() : mm(Position.SchieneRechts());
    const double e = n > 0 ? Lastlist.MaxValue() : mm(Position.SchieneLinks());
    double q = mm(Position.SchieneLinks()) + ue;
    double r = mm(Position.SchieneRechts()) - ue;
    // A limited sliding range narrows the limits to the tolerance around the outer loads: with q =
    // −475, s = −100 and a tolerance of 50, q becomes −150. If the list is not a TLoadNonRegular
    // the tolerance is 0, and no range line appears because the limits do not lie outside the
    // loads.
    if (loads.LoadType() == ltNonregular && loads.FVerschiebebereich) {
        const auto* list = dynamic_cast<const TLoadNonRegular*>(loads.LoadList());
        const double tolerance = list ? mm(list->FToleranz) : 0;
        q = std::max(q, s - tolerance);
        r = std::min(r, e + tolerance);
    }
    const auto ranges = [&](const TDrawingPart& aPart, const TPoint3D& aDir, double y, double z,
                            std::int32_t aColor) {
        if (n == 0) return;
        OpenConstruction(NewCon, aPart);
        const TPoint3D dP = GetMaszHilfslinie(aDir);
        // Range lines run outwards from the outer loads. A load at or beyond the limit gets none
        // on that side.
        if (s > q) alt({s, y, z}, {q, y, z}, dP, aColor);
        if (e < r) alt({e, y, z}, {r, y, z}, dP, aColor);
    };
    arrows(
        LastenZugPrefix,
        [&](double x) {
            return TPoint3D{x, 0, p0 + 30};
        },
        ZPlus, [&](int i) { return Position.GetLastZug(i); }, fN, DrawingColors::Tension);
    ranges(LastenZugToleranz, ZPlus, 0, p0 + 80, DrawingColors::Tension);
    // Shear arrows keep at least 30 from the concrete: p0 = 12 gives p = 30, p0 = 45 gives p = 45.
    const double p = std::max(p0, 30.0);
    arrows(
        LastenQuerPrefix,
        [&](double x) {
            return TPoint3D{x, -30, p};
        },
        YMinus, [&](int i) { return Position.GetLastQuer(i); }, fV, DrawingColors::Shear);
    arrows(
        LastenQuerXPrefix,
        [&](double x) {
            return TPoint3D{x + 30, 0, p};
        },
        XPlus, [&](int i) { return Position.GetLastQuerX(i); }, fVx, DrawingColors::ShearX);
    ranges(LastenQuerToleranz, YPlus, -80, p, DrawingColors::Shear);
}

// ---- dimensions

void TSimpleAnbauteil::BuildFixtureDimensions(View aView, const TPositionGrafik& Position,
                                              TShowMassketten ShowMassketten,
                                              const TGenericDoubleList& LastList, TArea& A,
                                              const TAddMassKetteFunc& AddMassKette,
                                              const TAddMassTextFunc& AddMassText,
                                              const TNewConstruction& NewCon) {
    using namespace DrawingParts;
    // Dimensions the plate thickness and, with a standoff, the gap beneath it. The view decides
    // where the chains stand and which way they are set off; the measured lengths run along z.
    const TParameterGeometry& g = Position.Geometry();
    const TChannelPosition cp = g.FChannelPosition;
    // The list must not be empty, as its first or last entry is read below for two of the views.
    if (!ShowMassketten.contains(smSchiene) || LastList.Count() == 0) return;
    // The top view of these positions looks along z, so both lengths would shrink to a point.
    if (aView == View::Oben && IsFace(cp)) return;
    const bool ceilingLike =
        cp == cpDecke || cp == cpRippeUnten || (aView == View::Oben && cp == cpRippeSeitlich);
    double xd = 0, yd = 0;
    TPoint3D D1 = YMinus, D2 = YPlus;
    std::int32_t F1 = 5, F2 = 5;
    // The 3D and side views keep the y directions set above. In the top view y is the line of
    // sight, so the chains are set off along x there and stand 500 outside A.unten.
    switch (aView) {
    case View::Oben:
        xd = LastList[LastList.Count() - 1];
        yd = A.unten - 500;
        D1 = XMinus;
        D2 = XPlus;
        break;
    case View::Seite:
        xd = A.rechts + 500;
        break;
    case View::Raum:
        xd = LastList[0];
        break;
    }
    if (aView != View::Raum) {
        // A floor takes the codes 9 and 7, ceiling-like positions 1 and 3, and others 5, except
        // that the second text of a side rib seen from the side takes 9.
        F1 = ceilingLike ? 1 : cp == cpBoden ? 9 : 5;
        F2 = ceilingLike ? 3 : cp == cpBoden ? 7 : (aView == View::Seite && cp == cpRippeSeitlich) ? 9 : 5;
    }
    const double a = mm(Position.AbstandWhenAbstandsmontage());
    const double dicke = mm(g.FAnbauteildicke);
    OpenConstruction(NewCon, MasskettenAnbauteildicke);
    // The returned point places the text, so the chain has to be drawn first. Thickness is set off
    // along D1 and the gap along D2, the opposite direction, which keeps the two chains apart.
    TPoint3D p = AddMassKette({xd, yd, a}, {xd, yd, a + dicke}, D1, amMiddle, 125, 125);
    AddMassText(p, LengthText(Position, g.FAnbauteildicke.GetValue()), F1);
    if (!g.FAbstandsmontage) return;
    OpenConstruction(NewCon, MasskettenMontageAbstand);
    p = AddMassKette({xd, yd, 0}, {xd, yd, mm(g.FAbstand)}, D2, amMiddle, 125, 125);
    AddMassText(p, LengthText(Position, g.FAbstand.GetValue()), F2);
}

void TSimpleAnbauteil::BuildMassketten3d(const TPositionGrafik& Position, const TDBRail& Rail,
                                         TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                                         const TAddMassKetteFunc& AddMassKette,
                                         const TAddMassTextFunc& AddMassText, const TNewConstruction& NewCon,
                                         bool DrawMassLinienUnten, TArea& AreaBeton,
                                         const TAddTextFunc& AddText, double dScrew, bool IsResult,
                                         const TGetMassTextHeight& massTextHeight,
                                         const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine) {
    // The inherited dimensions come first, and the fixture's own follow in separate constructions.
    TCustomAnbauteil::BuildMassketten3d(Position, Rail, ShowMassketten, LastList, AddMassKette, AddMassText,
                                        NewCon, DrawMassLinienUnten, AreaBeton, AddText, dScrew, IsResult,
                                        massTextHeight, AddCircle, AddLine);
    BuildFixtureDimensions(View::Raum, Position, ShowMassketten, LastList, AreaBeton, AddMassKette,
                           AddMassText, NewCon);
}

void TSimpleAnbauteil::BuildMassketten2dOben(
    const TPositionGrafik& Position, const TDBRail& Rail, TShowMassketten ShowMassketten,
    const TGenericDoubleList& LastList, const TAddMassKetteFunc& AddMassKette,
    const TAddMassTextFunc& AddMassText, const TNewConstruction& NewCon, bool DrawMassLinienUnten,
    TArea& AreaBeton, const TAddTextFunc& AddText, double dScrew, bool IsResult,
    const TGetMassTextHeight& massTextHeight, const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine) {
    TCustomAnbauteil::BuildMassketten2dOben(Position, Rail, ShowMassketten, LastList, AddMassKette,
                                            AddMassText, NewCon, DrawMassLinienUnten, AreaBeton, AddText,
                                            dScrew, IsResult, massTextHeight, AddCircle, AddLine);
    BuildFixtureDimensions(View::Oben, Position, ShowMassketten, LastList, AreaBeton, AddMassKette,
                           AddMassText, NewCon);
}

void TSimpleAnbauteil::BuildMassketten2dSeite(
    const TPositionGrafik& Position, const TDBRail& Rail, TShowMassketten ShowMassketten,
    const TGenericDoubleList& LastList, const TAddMassKetteFunc& AddMassKette,
    const TAddMassTextFunc& AddMassText, const TNewConstruction& NewCon, bool DrawMassLinienUnten,
    TArea& AreaBeton, const TAddTextFunc& AddText, double dScrew, bool IsResult,
    const TGetMassTextHeight& massTextHeight, const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine) {
    TCustomAnbauteil::BuildMassketten2dSeite(Position, Rail, ShowMassketten, LastList, AddMassKette,
                                             AddMassText, NewCon, DrawMassLinienUnten, AreaBeton, AddText,
                                             dScrew, IsResult, massTextHeight, AddCircle, AddLine);
    BuildFixtureDimensions(View::Seite, Position, ShowMassketten, LastList, AreaBeton, AddMassKette,
                           AddMassText, NewCon);
}

// ---- load-value labels

void TSimpleAnbauteil::DrawLastMass3D(const TLastMass& aLastMass, const QString& aText,
                                      const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                      TPoint3D& LastMaxPos, const TGetMassTextHeight& aMassTextHeight,
                                      TPoint3D& LastMassMax, TPoint3D& LastMassMin,
                                      const TAddTextFunc& AddText) {
    // Asks for the text height once per label; the flat views pass 0, since their text has a fixed
    // height of 30.
    DrawLastMass(true, false, aLastMass, aText, Position, Lastlist, LastMaxPos, aMassTextHeight(),
                 LastMassMax, LastMassMin, AddText);
}

void TSimpleAnbauteil::DrawLastMass2D(const TLastMass& aLastMass, const QString& aText,
                                      const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                      TPoint3D& LastMaxPos, TPoint3D& LastMassMax, TPoint3D& LastMassMin,
                                      const TAddTextFunc& AddText) {
    DrawLastMass(false, !IsFace(Position.Geometry().FChannelPosition), aLastMass, aText, Position, Lastlist,
                 LastMaxPos, 0, LastMassMax, LastMassMin, AddText);
}

void TSimpleAnbauteil::DrawLastMassAcrossTheFace(const TLastMass& aLastMass, const QString& aText,
                                                 const TPositionGrafik& Position,
                                                 const TGenericDoubleList& Lastlist, TPoint3D& LastMaxPos,
                                                 TPoint3D& LastMassMax, TPoint3D& LastMassMin,
                                                 const TAddTextFunc& AddText) {
    // Sets the label across the face whatever the channel position, where DrawLastMass2D makes an
    // exception for wall and front positions.
    DrawLastMass(false, true, aLastMass, aText, Position, Lastlist, LastMaxPos, 0, LastMassMax, LastMassMin,
                 AddText);
}

void TSimpleAnbauteil::DrawLastMass(bool a3D, bool aAcross, const TLastMass& aLastMass, const QString& aText,
                                    const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                    const TPoint3D& LastMaxPos, double aMassTextHeight, TPoint3D& LastMassMax,
                                    TPoint3D& LastMassMin, const TAddTextFunc& AddText) {
    // A label for a load outside the list is dropped, and the extents stay as they were.
    if (aLastMass.LastIndex < 0 || aLastMass.LastIndex >= Lastlist.Count()) return;
    const TChannelPosition cp = Position.Geometry().FChannelPosition;
    const double xL = Lastlist[aLastMass.LastIndex];
    // About half a text height in whole units, with hh half of that again. A flat view has H = 15
    // and hh = 7; in 3D a text height of 100 gives 105 / 2 = 52 and hh = 26.
    const int H = a3D ? (int(std::trunc(aMassTextHeight)) + 5) / 2 : 15;
    const int hh = H / 2;
    double dx = 0, R = 0;
    std::int32_t color = -1;
    // Columns beside the load, about one text height apart: in a flat view tension at −22, shear
    // at 7 and shear along x at 37. lwL and the two delta types reuse a column and set no colour.
    switch (aLastMass.Typ) {
    case lwNg:
    case lwNq:
    case lwNd:
        dx = -(H + hh);
        color = DrawingColors::Tension;
        break;
    case lwVg:
    case lwVq:
    case lwVd:
        dx = hh;
        color = DrawingColors::Shear;
        break;
    case lwL:
        dx = hh;
        break;
    case lwVxd:
    case lwVxg:
    case lwVxq:
        dx = 2 * H + hh;
        color = DrawingColors::ShearX;
        break;
    case lwDeltaNEd:
    case lwDeltaNEk:
        dx = 2 * H + hh;
        break;
    }
    // Rows away from the load: the q and d load types stay at 0 and the g types move out by 260.
    // lwL goes to 260 with FBemessungslasten set, and otherwise to 520, beyond the g row.
    switch (aLastMass.Typ) {
    case lwNg:
    case lwVg:
    case lwVxg:
        R = 260;
        break;
    case lwL:
        R = 260 * (Position.Loads().FBemessungslasten ? 1 : 2);
        break;
    case lwDeltaNEd:
    case lwDeltaNEk:
        R = aAcross ? 260 : 0;
        break;
    default:
        break;
    }
    TMText_* text = nullptr;
    if (!aAcross) {
        TPoint3D base;
        // Of this point z alone is used; x comes from the load and y from LastMaxPos.
        TVeryImportantPoints::Instance().GetVIP(5, base);
        text = AddText(aText, {xL + dx, LastMaxPos.y - 30 - R, base.z}, ZPlus, 6, a3D ? aMassTextHeight : 30,
                       90);
    } else if (cp == cpBoden) {
        // On a floor the text is turned the opposite way and dx changes sign with it: the tension
        // label moves to xL + 22 and the shear label to xL − 7.
        text = AddText(aText, {xL - dx, 0, LastMaxPos.z + 30 + R}, YMinus, 4, 30, 90);
    } else {
        text = AddText(aText, {xL + dx, 0, LastMaxPos.z + 30 + R}, YMinus, 6, 30, -90);
    }
    if (!text) return;
    // A colour of −1 marks a type without its own colour, and the text keeps the one it was
    // created with.
    if (color >= 0) builder::SetColor(text, std::int16_t(color));
    UpdateExtents(text, LastMassMax, LastMassMin);
}
