#include "graphic/FrontFaceBracket.h"

#include "cad/geometry/Point3DList.h"
#include "foundation/DoubleList.h"
#include "graphic/BuilderEntities.h"
#include "model/ParameterBracket.h"
#include "model/ParameterGeometry.h"

#include <vector>

namespace {
const TPoint3D XPlus{1, 0, 0};
const TPoint3D YPlus{0, 1, 0};
const TPoint3D YMinus{0, -1, 0};
const TPoint3D ZPlus{0, 0, 1};

double mm(const LengthRecord& r) {
    return r.GetValueIn(lu_mm);
}
double mm(const XLengthRecord& r) {
    return r.GetValueIn(OwnCustomUnits::lu_mm);
}

struct Sizes {
    double Ue, d, b, h, a, y1, z1, t;
};
Sizes SizesOf(const TPositionGrafik& Position) {
    const TParameterBracket& b = Position.Bracket();
    return {mm(b.FUe), mm(b.Fd),  mm(b.Fb),  mm(b.Fh),
            mm(b.Fa),  mm(b.Fy1), mm(b.Fz1), mm(Position.Geometry().FAnbauteildicke)};
}

// The plate with its two lugs in the plane y, every point pushed outward by e; the fillets at the lugs' feet.
TPoint3DList Profile(const Sizes& s, double x0, double y, double e, TBulgeList& aBulges) {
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
    for (const auto& [x, z] : xz)
        points.Add(TPoint3D{x, y, z}.FromWcsToOcs(YPlus));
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
    const Sizes s = SizesOf(Position);
    const double x0 = BracketStart(Position, Lastlist);
    const double e = 0.05;
    TBulgeList bulges;
    TPoint3DList points = Profile(s, x0, s.Ue - s.d, 0, bulges);
    builder::Finish(apf(DrawingColors::Concrete, YPlus, points, bulges, s.d, 1), DrawingPXFlag,
                    DrawingMaterials::Anbauteil);
    points = Profile(s, x0, s.Ue - s.d - e, e, bulges);
    apf(DrawingColors::Line, YPlus, points, bulges, s.d + 2 * e, 1);
    const double xm = x0 + s.b / 2;
    for (double xa : {xm - s.a / 2, xm + s.a / 2}) {
        const TPoint3D centre = TPoint3D{xa - s.t, s.Ue - s.y1, s.z1}.FromWcsToOcs(XPlus);
        builder::Finish(AddCircle(XPlus, 2 * s.t, 0, centre, PinRadius), 251, 3);
    }
}

void TFrontFaceBracket::BuildLasten(const TPositionGrafik& Position, const TDBRail& Rail,
                                    const TGenericDoubleList& Lastlist, const TAddPfeilFunc& apf,
                                    const TAddLastToleranz& alt, const TAddLineFunc& ali,
                                    const TGetMaszHilfslinie& GetMaszHilfslinie,
                                    const TNewConstruction& NewCon, const TAddRoundArrowFunc&) {
    using namespace DrawingParts;
    const Sizes s = SizesOf(Position);
    const TParameterBracket& b = Position.Bracket();
    TPoint3D P{BracketStart(Position, Lastlist) + s.b / 2, s.Ue - s.y1, s.z1};
    const auto arrow = [&](const char* aPrefix, int i, const TPoint3D& aAt, const TPoint3D& aDir,
                           const ForceRecord& aLoad, std::int32_t aColor) {
        LoadArrow(NewCon, apf, aPrefix, i, aAt, aDir, aLoad, aColor);
    };
    const auto [L, R, E, F] = SlidingRange(Position, Rail, Lastlist);
    const bool any = Lastlist.Count() > 0;
    const double spacer = mm(Position.Geometry().FAbstand);
    arrow(LastenZugPrefix, 0, {P.x, P.y, P.z + 30}, ZPlus, b.FN, DrawingColors::Tension);
    if (any) {
        OpenConstruction(NewCon, LastenZugToleranz);
        const TPoint3D dP = GetMaszHilfslinie(ZPlus);
        const double z = spacer + 60;
        if (E > L) alt({E, 0, z}, {L, 0, z}, dP, DrawingColors::Tension);
        if (F < R) alt({F, 0, z}, {R, 0, z}, dP, DrawingColors::Tension);
    }
    arrow(LastenQuerPrefix, 0, {P.x, P.y - 30, P.z}, YMinus, b.FVz, DrawingColors::Shear);
    arrow(LastenQuerPrefix, 1, {P.x + 30, P.y, P.z}, XPlus, b.FVy, DrawingColors::ShearX);
    if (any) {
        OpenConstruction(NewCon, LastenQuerToleranz);
        const TPoint3D dP = GetMaszHilfslinie(YMinus);
        const double z = spacer + s.z1;
        if (E > L) alt({E, 60, z}, {L, 60, z}, dP, DrawingColors::Shear);
        if (F < R) alt({F, 60, z}, {R, 60, z}, dP, DrawingColors::Shear);
    }
    OpenConstruction(NewCon, Hilfslinien);
    P.z += 0.05;
    AuxiliaryLines(P, ali);
}
