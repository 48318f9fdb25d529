/*
 * Derives the figures the position drawings need from one design position: member edges, channel
 * ends, design loads, arrow factors and bolt head shapes. Load values run from LoadAt through the
 * three GetLast getters into MaxLoads, and InitLastPfeillaengen turns the largest into one common
 * factor. AreaBeton combines the edge distances with the channel ends. The position is read
 * through a pointer that is not owned, so it has to outlive this object; the bolt head functions
 * are static and need no position.
 */
#include "graphic/ZeltorGrafikTypes.h"

#include "cad/geometry/Point3DList.h"
#include "model/ModelErrors.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {
// The records the drawings compute with carry no change callback of the position.
LengthRecord Plain(const LengthRecord& r) {
    return LengthRecord(r.FValue, r.FUnit);
}
XLengthRecord Plain(const XLengthRecord& r) {
    return XLengthRecord(r.FValue, r.FUnit);
}
ForceRecord Plain(const ForceRecord& r) {
    return ForceRecord(r.FValue, r.FUnit);
}

// A width by diameter; the nearest listed diameter where d is not listed, the smaller on a tie.
double WidthByDiameter(const std::vector<std::pair<int, double>>& aTable, int d) {
    const std::pair<int, double>* best = nullptr;
    // The strict comparison keeps the earlier row on a tie, so the smaller diameter wins only
    // while the tables are in ascending order.
    for (const auto& row : aTable)
        if (!best || std::abs(row.first - d) < std::abs(best->first - d)) best = &row;
    return best ? best->second : 0;
}

// Diameters 10 to 16 share width a and 20 has b. Looked up through WidthByDiameter, 17 and 18 fall
// to the 16 row and 19 to the 20 row.
std::vector<std::pair<int, double>> Range10To16And20(double a, double b) {
    std::vector<std::pair<int, double>> table;
    for (int d = 10; d <= 16; ++d)
        table.push_back({d, a});
    table.push_back({20, b});
    return table;
}

// A bolt head shape: the points in drawing order and only the bulges that are not 0, each keyed by
// the index of the point where its arc starts. An index has to be below the number of points,
// because GetCADPointsBolt uses it directly as a position in the bulge list.
struct BoltOutline {
    std::vector<TPoint3D> points;
    std::vector<std::pair<int, double>> bulges;
};

// Shared by b2 and b3, whose 18 points have their rounded corners at the same places. A bulge is
// the tangent of a quarter of the arc's angle: 0.4142 is a 90 degree arc and 0.1317 one of 30
// degrees. Inserting a point in one outline would move its arcs away from these indices.
const std::vector<std::pair<int, double>> BulgesB2 = {
    {1, 0.41421356237309}, {3, 0.1316524975874}, {11, 0.131652497587405}, {13, 0.414213562373099}};

const BoltOutline& OutlineOf(TScrewType type) {
    static const BoltOutline none;
    // This outline repeats its first point at the end, which the other outlines do not. Its two
    // bulges of 0.5774 are arcs of 120 degrees at the outer upper corners.
    static const BoltOutline b1{{{-19.49, 0, 0},
                                 {-15.99, 0, 0},
                                 {-15.34, 3.6, 0},
                                 {15.3, 3.6, 0},
                                 {16.01, 0, 0},
                                 {19.51, 0, 0},
                                 {25.25, 3.31, 0},
                                 {29, 1.15, 0},
                                 {29, -1.43, 0},
                                 {28.66, -3.34, 0},
                                 {18, -14, 0},
                                 {-18, -14, 0},
                                 {-28.66, -3.34, 0},
                                 {-29, -1.42, 0},
                                 {-29, 1.16, 0},
                                 {-25.25, 3.33, 0},
                                 {-19.49, 0, 0}},
                                {{6, 0.577350269189689}, {14, 0.577350269189689}}};
    static const BoltOutline b2{{{-20.8, -4.41, 0},
                                 {-20.8, 2, 0},
                                 {-19.8, 3, 0},
                                 {-17.96, 3, 0},
                                 {-17.46, 2.87, 0},
                                 {-12.5, 0, 0},
                                 {-10.5, 0, 0},
                                 {-10, 1.5, 0},
                                 {10, 1.5, 0},
                                 {10.5, 0, 0},
                                 {12.5, 0, 0},
                                 {17.46, 2.87, 0},
                                 {17.96, 3, 0},
                                 {19.8, 3, 0},
                                 {20.8, 2, 0},
                                 {20.8, -4.41, 0},
                                 {13.75, -9, 0},
                                 {-13.75, -9, 0}},
                                BulgesB2};
    static const BoltOutline b3{{{-16.25, -4.85, 0},
                                 {-16.25, 2.75, 0},
                                 {-16, 3, 0},
                                 {-15.71, 3, 0},
                                 {-15.21, 2.87, 0},
                                 {-10.25, 0, 0},
                                 {-8, 0, 0},
                                 {-8, 2.5, 0},
                                 {8, 2.5, 0},
                                 {8, 0, 0},
                                 {10.25, 0, 0},
                                 {15.21, 2.87, 0},
                                 {15.71, 3, 0},
                                 {16, 3, 0},
                                 {16.25, 2.75, 0},
                                 {16.25, -4.85, 0},
                                 {12.5, -8, 0},
                                 {-12.5, -8, 0}},
                                BulgesB2};
    static const BoltOutline b4{{{-11.2, -5, 0},
                                 {-11.2, 0, 0},
                                 {-5.5, 0, 0},
                                 {-5.5, 1.7, 0},
                                 {5.5, 1.7, 0},
                                 {5.5, 0, 0},
                                 {11.2, 0, 0},
                                 {11.2, -5, 0}},
                                {}};
    // The points are arranged differently from b2, so this outline lists its own bulges: the
    // quarter circles start at 2 and 10, the 30 degree arcs at 4 and 8.
    static const BoltOutline b5{
        {{-19.68, -10.07, 0},
         {-20.75, -4, 0},
         {-20.75, 2, 0},
         {-19.75, 3, 0},
         {-19.46, 3, 0},
         {-18.96, 2.87, 0},
         {-14, 0, 0},
         {14, 0, 0},
         {18.96, 2.87, 0},
         {19.46, 3, 0},
         {19.75, 3, 0},
         {20.75, 2, 0},
         {20.75, -4, 0},
         {19.68, -10.07, 0},
         {13.75, -16, 0},
         {-13.75, -16, 0}},
        {{2, 0.414213562373103}, {4, 0.1316524975874}, {8, 0.131652497587375}, {10, 0.414213562373093}}};
    static const BoltOutline b6{{{-15.25, -7, 0},
                                 {-15.25, 0, 0},
                                 {-8.5, 0, 0},
                                 {-8.5, 2, 0},
                                 {8.5, 2, 0},
                                 {8.5, 0, 0},
                                 {15.25, 0, 0},
                                 {15.25, -7, 0}},
                                {}};
    static const BoltOutline b9{{{-12.17, -6.3, 0},
                                 {-15.17, -4.3, 0},
                                 {-15.17, 2.3, 0},
                                 {-14.3, 3.8, 0},
                                 {-8.5, 3.8, 0},
                                 {-8.5, 6.2, 0},
                                 {8.5, 6.2, 0},
                                 {8.5, 3.8, 0},
                                 {14.3, 3.8, 0},
                                 {15.17, 2.3, 0},
                                 {15.17, -4.3, 0},
                                 {12.17, -6.3, 0}},
                                {}};
    static const BoltOutline b10{{{-15.8, -7.9, 0},
                                  {-20.8, -4.9, 0},
                                  {-20.8, 3.9, 0},
                                  {-20.3, 3.9, 0},
                                  {-19.43, 4.4, 0},
                                  {-10.75, 4.4, 0},
                                  {-10.75, 5.9, 0},
                                  {10.75, 5.9, 0},
                                  {10.75, 4.4, 0},
                                  {19.43, 4.4, 0},
                                  {20.3, 3.9, 0},
                                  {20.8, 3.9, 0},
                                  {20.8, -4.9, 0},
                                  {15.8, -7.9, 0}},
                                 {}};
    static const BoltOutline b11{{{-20.5, -20, 0},
                                  {-25.5, -16, 0},
                                  {-25.5, -4, 0},
                                  {-21.5, 0, 0},
                                  {21.5, 0, 0},
                                  {25.5, -4, 0},
                                  {25.5, -16, 0},
                                  {20.5, -20, 0}},
                                 {}};
    static const BoltOutline b12{{{-8, -11, 0},
                                  {-11, -7, 0},
                                  {-11, -3, 0},
                                  {-9.5, 0, 0},
                                  {9.5, 0, 0},
                                  {11, -3, 0},
                                  {11, -7, 0},
                                  {8, -11, 0}},
                                 {}};
    // stB7 and stB8 reuse the outlines of stB2 and stB3. GetScrewWidth groups the types
    // differently: there stB10 shares the widths of stB2 and stB9 that of stB6, though each has
    // its own outline here.
    switch (type) {
    case stB1:
        return b1;
    case stB2:
    case stB7:
        return b2;
    case stB3:
    case stB8:
        return b3;
    case stB4:
        return b4;
    case stB5:
        return b5;
    case stB6:
        return b6;
    case stB9:
        return b9;
    case stB10:
        return b10;
    case stB11:
        return b11;
    case stB12:
        return b12;
    default:
        return none;
    }
}
} // namespace

const TParameterChannel& TPositionGrafik::Channel() const {
    return FPosition->Channel();
}
const TParameterGeometry& TPositionGrafik::Geometry() const {
    return FPosition->Geometry();
}
const TParameterChannelLoad& TPositionGrafik::Loads() const {
    return FPosition->Loads();
}
const TParameterBracket& TPositionGrafik::Bracket() const {
    return FPosition->Bracket();
}

LengthRecord TPositionGrafik::BetonC11() const {
    const TParameterGeometry& g = Geometry();
    LengthRecord c = g.FHasC1_1 ? Plain(g.FC1_1Schiene) : LengthRecord(500, lu_mm);
    // The spacing is added to the default as well: 500 mm with channels 200 mm apart gives 700 mm.
    if (g.FChannelPosition == cpTwoRailsBracket)
        c.SetValueInGlobalUnit(c.GetValue() + Channel().FAbstand.GetValue(), true);
    return c;
}

LengthRecord TPositionGrafik::BetonC12() const {
    const TParameterGeometry& g = Geometry();
    return g.FHasC1_2 ? Plain(g.FC1_2Schiene) : LengthRecord(500, lu_mm);
}

XLengthRecord TPositionGrafik::BetonC21() const {
    const TParameterGeometry& g = Geometry();
    return g.FHasC2_1 ? Plain(g.FC2_1Schiene) : XLengthRecord(750, OwnCustomUnits::lu_mm);
}

XLengthRecord TPositionGrafik::BetonC22() const {
    const TParameterGeometry& g = Geometry();
    return g.FHasC2_2 ? Plain(g.FC2_2Schiene) : XLengthRecord(750, OwnCustomUnits::lu_mm);
}

XLengthRecord TPositionGrafik::AbstandWhenAbstandsmontage() const {
    const TParameterGeometry& g = Geometry();
    return g.FAbstandsmontage ? Plain(g.FAbstand) : XLengthRecord::Empty();
}

XLengthRecord TPositionGrafik::SchieneLinks() const {
    return Plain(-Channel().FLaenge / 2);
}

XLengthRecord TPositionGrafik::SchieneRechts() const {
    return Plain(Channel().FLaenge / 2);
}

const TLoad* TPositionGrafik::LoadAt(int index) const {
    const TParameterChannelLoad& loads = Loads();
    const TLoadList* list = loads.LoadList();
    switch (loads.LoadType()) {
    case ltSingle:
    case ltPair:
    case ltRegular: {
        // An older file may hold the list without its load: nothing to draw then.
        const auto* single = dynamic_cast<const TLoadSingle*>(list);
        // These load types hold one load, so the index is not looked at; a list of another class
        // or an empty one gives null.
        return single && single->Count() > 0 ? &single->Load() : nullptr;
    }
    case ltNonregular:
        // The second argument is the highest valid index. It is -1 for a missing or empty list,
        // which leaves no valid index, and the check has to come before list is dereferenced.
        CheckListIndex(index, (list ? list->Count() : 0) - 1);
        return &list->Items(index);
    default:
        return nullptr;
    }
}

// FGammag, FGammaq and FBemessungslasten belong to the whole load set, so they are passed to the
// load on each call. A null from LoadAt becomes an empty record; GetLastQuer and GetLastQuerX work
// the same way with Vyd and Vxd.
ForceRecord TPositionGrafik::GetLastZug(int index) const {
    const TParameterChannelLoad& l = Loads();
    const TLoad* load = LoadAt(index);
    return load ? Plain(load->Nd(l.FGammag, l.FGammaq, l.FBemessungslasten)) : ForceRecord::Empty();
}

ForceRecord TPositionGrafik::GetLastQuer(int index) const {
    const TParameterChannelLoad& l = Loads();
    const TLoad* load = LoadAt(index);
    return load ? Plain(load->Vyd(l.FGammag, l.FGammaq, l.FBemessungslasten)) : ForceRecord::Empty();
}

ForceRecord TPositionGrafik::GetLastQuerX(int index) const {
    const TParameterChannelLoad& l = Loads();
    const TLoad* load = LoadAt(index);
    return load ? Plain(load->Vxd(l.FGammag, l.FGammaq, l.FBemessungslasten)) : ForceRecord::Empty();
}

// Collects the largest magnitude of each load component in kN, separately: the three maxima may
// come from different loads. The outputs are reset first, so they are 0 when the load type has no
// loads.
void TPositionGrafik::MaxLoads(double& MaxN, double& MaxV, double& MaxVx) const {
    MaxN = MaxV = MaxVx = 0;
    const TParameterChannelLoad& loads = Loads();
    int count = 0;
    switch (loads.LoadType()) {
    case ltSingle:
    case ltPair:
    case ltRegular:
        count = 1;
        break;
    case ltNonregular:
        count = loads.LoadList() ? loads.LoadList()->Count() : 0;
        break;
    default:
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Signs are dropped, so -12 and 8 give 12.
        MaxN = std::max(MaxN, std::abs(GetLastZug(i).GetValueIn(fu_kN)));
        MaxV = std::max(MaxV, std::abs(GetLastQuer(i).GetValueIn(fu_kN)));
        MaxVx = std::max(MaxVx, std::abs(GetLastQuerX(i).GetValueIn(fu_kN)));
    }
}

namespace {
// The largest load gets 300 mm: 15 kN gives a factor of 20. A largest load of 0 is returned as it
// is, which avoids the division.
double ArrowFactor(double aLargest) {
    return aLargest > 0 ? 300 / aLargest : aLargest;
}
} // namespace

// The parameters serve twice: MaxLoads fills them with maxima in kN, then both are overwritten by
// the one common factor, which keeps the arrows comparable. With 10 and 15 kN the factor is 20, so
// the arrows become 200 and 300 mm long. The longitudinal shear is computed but left out of the
// scale.
void TPositionGrafik::InitLastPfeillaengen(double& MaxN, double& MaxV) const {
    double vx = 0;
    MaxLoads(MaxN, MaxV, vx);
    MaxN = MaxV = ArrowFactor(std::max(MaxN, MaxV));
}

// Here the longitudinal shear counts too: 30 kN beside 10 and 15 lowers the common factor to 10.
void TPositionGrafik::InitLastPfeillaengen(double& MaxN, double& MaxV, double& MaxVx) const {
    MaxLoads(MaxN, MaxV, MaxVx);
    MaxN = MaxV = MaxVx = ArrowFactor(std::max({MaxN, MaxV, MaxVx}));
}

LengthRecord TPositionGrafik::GetScrewWidth(TScrewType ScrewType, double d) {
    // A diameter of 22.5 becomes 22 here, which lies midway between 20 and 24 in the stB1 table
    // and takes the width of 20.
    const int diameter = int(std::nearbyint(d));
    double width = 0;
    switch (ScrewType) {
    case stB1:
        width = WidthByDiameter({{20, 25}, {24, 25}, {27, 28}, {30, 31}}, diameter);
        break;
    case stB2:
    case stB7:
    case stB10:
        width = WidthByDiameter(Range10To16And20(17, 20.5), diameter);
        break;
    case stB3:
    case stB8:
        width = WidthByDiameter(Range10To16And20(14.8, 16.8), diameter);
        break;
    case stB4:
        width = 11.2;
        break;
    case stB5:
        width = 24.5;
        break;
    case stB6:
    case stB9:
        width = 16.5;
        break;
    case stB11:
        width = 25;
        break;
    case stB12:
        width = 13;
        break;
    default:
        width = 0;
        break;
    }
    return LengthRecord(width, lu_mm);
}

void TPositionGrafik::GetCADPointsBolt(TScrewType ScrewType, TPoint3DList& PktList, TBulgeList& Bulges) {
    PktList.Clear();
    Bulges.clear();
    const BoltOutline& outline = OutlineOf(ScrewType);
    for (const TPoint3D& p : outline.points)
        PktList.Add(p);
    // Every point gets a bulge of 0 first, so both lists have the same length and the sparse
    // entries below write into existing elements.
    Bulges.assign(outline.points.size(), 0.0);
    for (const auto& [index, bulge] : outline.bulges)
        Bulges[size_t(index)] = bulge;
}

TArea TPositionGrafik::AreaBeton(bool aRebarTails) const {
    const TParameterGeometry& g = Geometry();
    const double links = SchieneLinks().GetValueIn(OwnCustomUnits::lu_mm);
    const double rechts = SchieneRechts().GetValueIn(OwnCustomUnits::lu_mm);
    TArea area;
    // The c1,1 side points to negative y and, for a two-rail bracket, already includes the channel
    // spacing.
    area.unten = -BetonC11().GetValueIn(lu_mm);
    // The flag is tested here because BetonC12 returns 500 by itself when there is no edge, and
    // the 700 for rebar tails would never apply.
    area.oben = g.FHasC1_2 ? BetonC12().GetValueIn(lu_mm) : aRebarTails ? 700 : 500;
    // The c2 distances count from the channel ends, not from its centre: a 300 mm channel without
    // edges gives -900 and 900.
    area.links = links - (g.FHasC2_1 ? BetonC21().GetValueIn(OwnCustomUnits::lu_mm) : 750);
    area.rechts = rechts + (g.FHasC2_2 ? BetonC22().GetValueIn(OwnCustomUnits::lu_mm) : 750);
    return area;
}

bool TPositionGrafik::DrawDeckeWhenRippeUnten() const {
    const TParameterGeometry& g = Geometry();
    return g.FChannelPosition == cpRippeUnten && g.FBetonDicke.GetValueIn(lu_mm) > 120;
}

bool TPositionGrafik::DrawDeckeWhenRippeSeite() const {
    const TParameterGeometry& g = Geometry();
    // FHasC1_2 has to be tested as well, since the 500 mm default of BetonC12 would pass the
    // limit.
    return g.FChannelPosition == cpRippeSeitlich && g.FHasC1_2 && BetonC12().GetValueIn(lu_mm) > 120;
}

TPoint3D TPositionGrafik::LastMassBasePoint() const {
    const double top = AbstandWhenAbstandsmontage().GetValueIn(OwnCustomUnits::lu_mm) +
                       Geometry().FAnbauteildicke.GetValueIn(OwnCustomUnits::lu_mm);
    // The base lies at the sum of the spacer distance and FAnbauteildicke, but at least 30 mm up:
    // 0 + 12 gives 30, 25 + 20 gives 45.
    return {0, 0, std::max(top, 30.0)};
}
