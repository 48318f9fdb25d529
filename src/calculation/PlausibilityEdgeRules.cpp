// Plausibility rules on the edge distances, the edge-reinforced channel and the two-channel bracket.
#include "calculation/PlausibilityRules.h"

#include "calculation/CatalogDataOfCode.h"
#include "catalog/DBRail.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterPlausibility.h"
#include "model/ZRBPosition.h"

#include <algorithm>
#include <vector>

namespace plausibility {

namespace {

using precalc::lengthUnit;
using precalc::railData;

// Tests the edge distances of one candidate channel against required minimums and adds a message
// for what falls short. MinimumEdgeDistances picks the European or the North-American derivation
// by design code. Both end in testEdges, which compares the four edges and hands c1,1 to
// qevEdgeDistance when the current position is edge-reinforced. The remaining rules work on their
// own, returning early when their kind of channel or edge is not present. They share only the
// candidate and its message list, so a new rule needs no state from another.
bool isEuropeanVariant(TProductMode m) {
    return m == pmEurope || m == pmHongKong || m == pmAustralia;
}

// The required edge distance of the edge-reinforced channel: cmin for two anchors, and for more the larger
// of s/2 and cmin unless as many bolts as anchors stand evenly spaced.
LengthRecord qevRequirement(const Candidate& c, const LengthRecord& cmin) {
    const int32_t n = c.AnchorCount;
    // With fewer than two anchors the required distance is zero, which leaves the upper limit in
    // qevEdgeDistance as the effective test.
    if (n < 2) return LengthRecord(0, lu_mm);
    if (n == 2) return cmin;
    std::vector<double> bolts;
    // A bracket takes the bolt positions from its own screws, other positions from the load list.
    // Without a list the vector stays empty, the count differs from n, and the stricter s/2 branch
    // applies.
    if (c.Position->Geometry().IsKonsole()) {
        const TBracketScrewPositionList& list = c.Position->Bracket().ScrewPositions();
        for (int i = 0; i < list.Count(); ++i)
            bolts.push_back(list.Items(i).Fx.GetValue());
    } else if (const TLoadList* loads = c.Loads()) {
        for (int i = 0; i < loads->Count(); ++i)
            bolts.push_back(loads->Items(i).Fx.GetValue());
    }
    // n is at least 3 here, so equal counts also guarantee that bolts[0] and bolts[1] exist for
    // the loop below.
    bool even = int32_t(bolts.size()) == n;
    // Each gap is compared with the first one. Positions 0, 100, 200 count as even; 0, 100, 250 do
    // not, as 150 differs from 100. The gaps are signed, so the result depends on the order of the
    // entries.
    for (size_t i = 2; even && i < bolts.size(); ++i)
        even = TXLengthValue::Equal(bolts[i] - bolts[i - 1], bolts[1] - bolts[0]);
    if (even) return cmin;
    // Both operands are taken in mm before the maximum is formed. A spacing of 250 mm with a cmin
    // of 75 mm requires 125 mm; a spacing of 100 mm leaves the 75 mm in force.
    const double halfSpacing = c.AnchorSpacing.GetValueIn(OwnCustomUnits::lu_mm) / 2;
    return LengthRecord(std::max(halfSpacing, cmin.GetValueIn(lu_mm)), lu_mm);
}

// The c1,1 test of the edge-reinforced channel, in place of the plain one.
void qevEdgeDistance(const Candidate& c, const LengthRecord& cmin) {
    const LengthRecord& c11 = c.Position->Geometry().FC1_1Schiene;
    const LengthRecord r = qevRequirement(c, cmin);
    if (c11 < r) {
        // With fire design the two lengths go into the postfix of 569; otherwise 896 receives them
        // as message parameters and the postfix stays empty.
        if (c.HasFireDesign())
            c.add(569, ptLokalError, Quote("%s < %s", c11, r));
        else
            c.add(896, ptLokalError, QString(), c11, r);
    }
    // The upper limit is tested whatever the result of the lower one, with or without fire design.
    // Exactly 400 mm passes.
    const LengthRecord limit(400, lu_mm);
    if (limit < c11) c.add(582, ptLokalError, Quote("%s > %s", c11, limit));
}

// One code per edge, so that testEdges can serve plain and fire design with the same comparisons.
struct EdgeCodes {
    int32_t c11, c12, c21, c22;
};
constexpr EdgeCodes kPlainCodes{509, 510, 511, 512};
// The c1,1 code 569 is also written out in qevEdgeDistance, which does not receive this table;
// change both together.
constexpr EdgeCodes kFireCodes{569, 570, 571, 572};

// The four edges: c1,1 against aC11, c1,2 against aC12, the c2 distances against aAlong (a plain number of
// the unit aAlongUnit).
void testEdges(const Candidate& c, const LengthRecord& aC11, const LengthRecord& aC12, double aAlong,
               TXLengthUnit aAlongUnit, const EdgeCodes& codes) {
    const TParameterGeometry& g = c.Position->Geometry();
    if (g.FHasC1_1) {
        // The channel position comes from the current position, while the distances come from the
        // position under check. The two may be different objects.
        if (IsQEVPosition(c.Current->Geometry().FChannelPosition))
            qevEdgeDistance(c, aC11);
        else if (g.FC1_1Schiene < aC11)
            c.add(codes.c11, ptLokalError, Quote("%s < %s", g.FC1_1Schiene, aC11));
    }
    if (g.FHasC1_2 && g.FC1_2Schiene < aC12)
        c.add(codes.c12, ptLokalError, Quote("%s < %s", g.FC1_2Schiene, aC12));
    // This record only serves the quoted text. The comparison below uses the plain number, so the
    // edge must be read in aAlongUnit first.
    const XLengthRecord along(aAlong, aAlongUnit);
    auto testAlong = [&](bool has, const XLengthRecord& edge, int32_t code) {
        if (has && TXLengthValue::LessThan(edge.GetValueIn(aAlongUnit), aAlong))
            c.add(code, ptLokalError, Quote("%s < %s", edge, along));
    };
    testAlong(g.FHasC2_1, g.FC2_1Schiene, codes.c21);
    testAlong(g.FHasC2_2, g.FC2_2Schiene, codes.c22);
}

// European and EN 1992-4:2018 variants: cmin from the catalog, raised for fire design; c2 in mm.
void europeanEdgeDistances(const Candidate& c) {
    const TProductMode m = c.Mode;
    // A user-defined embedment depth switches to the separate weld value; the fire values below
    // can then only raise it.
    LengthRecord cmin = c.Position->Einstellungen().FIsUserhef ? TPreCalculation::GetRailCMin_Weld(m, c.Rail)
                                                               : TPreCalculation::GetRailCMin(m, c.Rail);
    const bool fire = c.HasFireDesign();
    if (fire) {
        const bool oneSided = c.Position->Loads().FBrandbeanspruchungTyp == brEinseitig;
        // The three European variants have a fire value for one-sided and one for other exposure,
        // the latter read with pmEurope whichever of the three is set. The remaining codes raise
        // cmin only when the exposure is not one-sided, but still report with the fire codes.
        if (isEuropeanVariant(m))
            cmin = MaxLengthValue(cmin, oneSided ? TPreCalculation::GetRailCMin_fi_1(m, c.Rail)
                                                 : TPreCalculation::GetRailCMin_fi_n(pmEurope, c.Rail));
        else if (!oneSided)
            cmin = MaxLengthValue(cmin, TPreCalculation::GetRailCMin_fi_n(pmEN1992_4_2018, c.Rail));
    }
    // The overhang of the channel counts towards the distance along its axis: a cmin of 100 mm
    // with an overhang of 25 mm leaves 75 mm to be kept.
    const double along = cmin.GetValueIn(lu_mm) - c.Overhang.GetValueIn(OwnCustomUnits::lu_mm);
    testEdges(c, cmin, cmin, along, OwnCustomUnits::lu_mm, fire ? kFireCodes : kPlainCodes);
}

// North-American variants: camin of the data object (camin_T for a single channel with a user depth, and in
// Canada then camin_slwc_T for c1,1); c2 in the data object's unit; no fire variant.
void northAmericanEdgeDistances(const Candidate& c) {
    const TDBRailData_US* data = railData(c.Mode, c.Rail).us;
    // Without a data object there is no minimum to compare with, so none of the edges is tested.
    if (!data) return;
    const bool reduced = c.Position->Channel().FEinzelSchiene && c.Position->Einstellungen().FIsUserhef;
    const double camin = reduced ? data->Getcamin_T() : data->Getcamin();
    const double caminC11 = reduced && c.Mode == pmCanada ? data->Getcamin_slwc_T() : camin;
    const TLengthUnit unit = lengthUnit(c.Mode);
    // camin and the overhang come from the same data object and can be subtracted without
    // conversion; the unit is attached only when the numbers are passed on.
    testEdges(c, LengthRecord(caminC11, unit), LengthRecord(camin, unit),
              camin - data->GetSchienenueberstand(), precalc::xLengthUnit(c.Mode), kPlainCodes);
}

} // namespace

void MinimumEdgeDistances(const Candidate& c) {
    // This return must come before the choice below, whose else branch takes every code that is
    // not North-American.
    if (c.Mode == pmEN1992_4) return; // no edge-distance rule for that code
    if (IsAmericaMode(c.Mode))
        northAmericanEdgeDistances(c);
    else
        europeanEdgeDistances(c);
}

void QEVLateralEdgeDistances(const Candidate& c) {
    const TParameterGeometry& g = c.Position->Geometry();
    if (!IsQEVPosition(c.Current->Geometry().FChannelPosition) || !g.FHasC1_1) return;
    const double bch = TPreCalculation::GetProfilbreite(c.Mode, c.Rail).GetValue();
    // Under pmEurope the overhang does not count towards the distance. With c1,1 = 100 and a
    // profile width of 50, 250 is required; c2,1 = 230 with u = 25 gives 255 and passes elsewhere,
    // but not under pmEurope.
    const double u = c.Mode == pmEurope ? 0.0 : c.Overhang.GetValue();
    const double required = 2 * g.FC1_1Schiene.GetValue() + bch;
    auto test = [&](bool has, const XLengthRecord& edge, int32_t code) {
        const double distance = edge.GetValue() + u;
        // The quoted distance includes u, so it can be larger than the edge distance the position
        // holds.
        if (has && TXLengthValue::LessThan(distance, required))
            c.add(code, ptLokalError, Quote("%s < %s", DisplayLength(distance), DisplayLength(required)));
    };
    test(g.FHasC2_1, g.FC2_1Schiene, 586);
    test(g.FHasC2_2, g.FC2_2Schiene, 587);
}

void QEVReinforcementLength(const Candidate& c) {
    const TParameterGeometry& g = c.Position->Geometry();
    if (!IsQEVPosition(g.FChannelPosition) || !g.FHasC1_1 || !g.FHasC1_2) return;
    double plate = 0;
    // For these three codes plate stays 0 and only the concrete cover has to fit. Otherwise l_stab
    // 200, T_platte 10 and cover 30 need 240, so c1,1 + c1,2 = 220 gives 584.
    if (c.Mode != pmEurope && c.Mode != pmHongKong && c.Mode != pmEN1992_4) {
        const TQEVParameter qev = TPreCalculation::GetQEVParameter(c.Mode, c.Rail);
        plate = qev.l_stab.GetValue() + qev.T_platte.GetValue();
    }
    const double needed = plate + g.FBetondeckung.GetValue();
    if (TLengthValue::GreaterThan(needed, g.FC1_1Schiene.GetValue() + g.FC1_2Schiene.GetValue()))
        c.add(584, ptGlobalError);
}

void RebarTailEdgeDistance(const Candidate& c) {
    if (!c.Rail->GetIsGeeignetFuerRebarTails()) return;
    double l11 = 0, l12 = 0;
    switch (c.Mode) {
    case pmEN1992_4:
        return;
    case pmUSA_imperial:
    case pmUSA_metric:
    case pmCanada:
    // pmHongKong shares this branch, which is why both kinds of data object are tried. If neither
    // exists, the lengths stay 0 and no message follows.
    case pmHongKong: {
        const precalc::RailData data = railData(c.Mode, c.Rail);
        if (data.us) {
            l11 = data.us->GetRebartail_l_11();
            l12 = data.us->GetRebartail_l_12();
        } else if (data.eu) {
            l11 = data.eu->GetRebartail_l_11();
            l12 = data.eu->GetRebartail_l_12();
        }
        break;
    }
    default: {
        // The European-family data the catalog selected for its design code.
        const TCustomDBRailData_EU* eu = c.Rail->CustomEU();
        if (!eu) return;
        l11 = eu->GetRebartail_l_11();
        l12 = eu->GetRebartail_l_12();
        break;
    }
    }
    const TParameterGeometry& g = c.Position->Geometry();
    // One message covers both edges, and an edge that is not present is skipped before its length
    // is compared.
    if ((g.FHasC1_1 && TLengthValue::GreaterThan(l11, g.FC1_1Schiene.GetValue())) ||
        (g.FHasC1_2 && TLengthValue::GreaterThan(l12, g.FC1_2Schiene.GetValue())))
        c.add(568, ptLokalError);
}

void TwoChannelDistance(const Candidate& c) {
    const TParameterGeometry& g = c.Position->Geometry();
    if (g.FChannelPosition != cpTwoRailsBracket) return;
    const LengthRecord& distance = c.Position->Channel().FAbstand; // the geometry's FAbstand is the stand-off
    double required = 0;
    if (c.Rail->GetIsGeeignetFuerRebarTails()) {
        const double d = c.Rail->GetRebarTailCa1(g.FC1_1Schiene.GetValue()).dist;
        // The allowance is given in the unit of the data object, 1 in or 25 mm. In mm, an l2 of
        // 300 and a dist of 50 require 375.
        const double allowance = c.Mode == pmUSA_imperial ? 1.0 : 25.0;
        const TLengthUnit unit = lengthUnit(c.Mode);
        required = c.Rail->GetRebarTaill_l2().GetValueIn(unit) + d + allowance;
        // Up to here the sum is in the data object's unit. The round trip through a record
        // converts it to the unit in which distance.GetValue() is read below.
        required = LengthRecord(required, unit).GetValue();
    } else if (c.Mode != pmEN1992_4) {
        // Without rebar tails the two channels need twice the minimum edge distance, for example 2
        // * 75 = 150. pmEN1992_4 skips this and keeps a requirement of 0.
        const precalc::RailData data = railData(c.Mode, c.Rail);
        if (data.eu) required = 2 * data.eu->GetCmin();
        if (data.us) required = 2 * data.us->Getcamin();
    }
    if (TLengthValue::LessThan(distance.GetValue(), required))
        c.add(577, ptLokalError, Quote("%s < %s", distance, DisplayLength(required)));
}

} // namespace plausibility
