/*
 * Turns the loads entered for a position into forces at the anchors of a trial channel, and writes
 * static and fatigue checks into the result records. enteredLoads yields the loads in kN and mm,
 * trialShifts proposes places for the group along the channel, and shareLoads moves a copy of the
 * loads to one such place and spreads it over the anchors. The fill functions read the resulting
 * LoadShares and end in perform, which stores the utilisation. Nothing is kept between calls. The
 * concrete fatigue checks come after the static ones, because fillEuropean hands them the partial
 * factor the static check has stored.
 */
#include "TervaneMethod.h"

#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBScrew.h"
#include "model/Laststellung.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterNachweisCustomEU.h"
#include "model/ZRBPosition.h"

#include <algorithm>
#include <cmath>

namespace tervane {
namespace {

// Anchor positions along the channel: evenly spaced, the first and last at the channel's ends less 25 mm.
std::vector<double> anchorPositions(const Candidate& c) {
    std::vector<double> xs;
    // The end distance shrinks on channels shorter than 100 mm, so the outer anchors never cross:
    // 80 mm gives 20 mm, 300 mm gives 25 mm.
    const double end = std::min(25.0, c.lengthMm / 4);
    const double span = c.lengthMm - 2 * end;
    // With 300 mm and three anchors the span is 250 mm and the positions are 25, 150 and 275 mm,
    // in ascending order, which distribute and trialShifts rely on. A single anchor is handled
    // apart because the division by anchors - 1 would be by zero.
    for (int i = 0; i < c.anchors; ++i)
        xs.push_back(c.anchors == 1 ? c.lengthMm / 2 : end + span * i / (c.anchors - 1));
    return xs;
}

// Triangular distribution: each load goes to the anchors within one anchor spacing, in proportion to
// 1 - |x - x_i| / s; the shares of a load add up to the load.
std::vector<double> distribute(double load, double x, const std::vector<double>& xs) {
    // With anchors at 25, 150 and 275 mm, a load of 10 kN at 100 mm has the weights 0.4, 0.6 and
    // 0, so the anchors receive 4, 6 and 0 kN.
    std::vector<double> shares(xs.size(), 0.0);
    if (xs.empty()) return shares;
    // The first gap stands for all of them, which holds only while the anchors are evenly spaced.
    // For a single anchor the 1.0 merely avoids a missing second position: whatever its weight,
    // the division by the sum or the nearest-anchor branch gives it the whole load.
    const double spacing = xs.size() > 1 ? xs[1] - xs[0] : 1.0;
    double sum = 0;
    for (size_t i = 0; i < xs.size(); ++i)
        sum += shares[i] = std::max(0.0, 1.0 - std::fabs(x - xs[i]) / spacing);
    // A load at least one spacing outside the outer anchors has no weight anywhere. The nearest
    // anchor then takes all of it, which also keeps the division by the sum below from being by
    // zero.
    if (sum <= 0) {
        const auto nearest = std::min_element(
            xs.begin(), xs.end(), [&](double a, double b) { return std::fabs(a - x) < std::fabs(b - x); });
        shares[size_t(nearest - xs.begin())] = 1;
        sum = 1;
    }
    // Between two anchors the weights already add up to 1. Beyond an outer anchor they do not: 15
    // mm outside with a spacing of 125 mm the only weight is 0.88, and dividing by the sum
    // restores the full load.
    for (double& s : shares)
        s = load * s / sum;
    return shares;
}

// The offsets of the loads a row of the load list stands for, from its x: a pair and regular loads are that
// many loads a spacing apart; every other row is one load.
std::vector<double> groupOffsets(const TLoadList& aList) {
    // The kind of the list decides, not the single row. Regular loads are recognised only when the
    // list also passes the cast to TLoadPair, since the function returns before the second cast
    // otherwise.
    const auto* pair = dynamic_cast<const TLoadPair*>(&aList);
    if (!pair) return {0.0};
    const auto* regular = dynamic_cast<const TLoadRegular*>(&aList);
    // A number of loads of zero or less still counts as one load, so a row never vanishes. Three
    // regular loads 200 mm apart give the offsets 0, 200 and 400.
    const int count = regular ? std::max<int>(1, regular->FNumberOfLoads) : 2;
    const double spacing = pair->FDistanceLoads.GetValueIn(OwnCustomUnits::lu_mm);
    std::vector<double> offsets;
    for (int i = 0; i < count; ++i)
        offsets.push_back(i * spacing);
    return offsets;
}

} // namespace

std::vector<LoadShares::Load> enteredLoads(const TZRBPosition& aPosition) {
    // Without a load list the result stays empty; shareLoads and trialShifts both handle that case
    // themselves.
    std::vector<LoadShares::Load> entered;
    const auto& loads = aPosition.Loads();
    const TLoadList* list = loads.LoadList();
    const int count = list ? list->Count() : 0;
    // The loads of a bracket are the design loads at its bolts.
    const bool design = loads.FBemessungslasten || loads.LoadType() == ltBracket;
    for (int i = 0; i < count; ++i) {
        const auto& load = list->Items(i);
        // The values are given by position and must follow the member order of Load: nd, vyd, vxd,
        // x, dnd, ndmin. The last two stay 0 unless the load is a fatigue load.
        LoadShares::Load shared{load.Nd(loads.FGammag, loads.FGammaq, design).GetValueIn(fu_kN),
                                load.Vyd(loads.FGammag, loads.FGammaq, design).GetValueIn(fu_kN),
                                load.Vxd(loads.FGammag, loads.FGammaq, design).GetValueIn(fu_kN),
                                load.Fx.GetValueIn(OwnCustomUnits::lu_mm),
                                0.0,
                                0.0};
        // A tension of 10 kN with a range of 4 kN leaves a smallest tension of 6 kN; a range of 12
        // kN leaves 0, not -2. In the simplified check ndmin stays 0, so fatigueResistance makes
        // no deduction for it.
        if (loads.FDynamischeBelastung) {
            shared.dnd = load.DeltaNEd(loads.FGammaFfat, design).GetValueIn(fu_kN);
            if (!loads.FIsVereinfachterNachweis) shared.ndmin = std::max(0.0, shared.nd - shared.dnd);
        }
        // Every load of the group carries the full forces of the row; they are not divided by the
        // number of loads.
        for (const double offset : groupOffsets(*list)) {
            entered.push_back(shared);
            entered.back().x += offset;
        }
    }
    return entered;
}

LoadShares shareLoads(const std::vector<LoadShares::Load>& aLoads, const Candidate& aCandidate,
                      double aShift) {
    LoadShares shares;
    shares.anchorX = anchorPositions(aCandidate);
    // All anchor vectors get the length of anchorX, because one index addresses the same anchor in
    // each of them.
    shares.anchorN.assign(shares.anchorX.size(), 0.0);
    shares.anchorV.assign(shares.anchorX.size(), 0.0);
    shares.anchorVx.assign(shares.anchorX.size(), 0.0);
    shares.anchorDN.assign(shares.anchorX.size(), 0.0);
    shares.anchorNmin.assign(shares.anchorX.size(), 0.0);
    shares.loads = aLoads;
    // Only the copy is moved, so a caller can pass the same entered loads again with another
    // shift.
    for (LoadShares::Load& load : shares.loads)
        load.x += aShift;
    // Added after the shift, so the zero load sits in the middle of the channel whatever aShift
    // is.
    if (shares.loads.empty()) shares.loads.push_back({0, 0, 0, aCandidate.lengthMm / 2, 0, 0});
    for (const LoadShares::Load& load : shares.loads) {
        // The five quantities of a load use the same x and therefore the same weights, so an
        // anchor's smallest tension still matches its tension less its range as long as no load
        // had its ndmin raised to 0.
        const auto n = distribute(load.nd, load.x, shares.anchorX),
                   v = distribute(load.vyd, load.x, shares.anchorX),
                   vx = distribute(load.vxd, load.x, shares.anchorX),
                   dn = distribute(load.dnd, load.x, shares.anchorX),
                   nmin = distribute(load.ndmin, load.x, shares.anchorX);
        // Contributions of different loads are added with their signs, so opposite shears at one
        // anchor cancel each other.
        for (size_t a = 0; a < shares.anchorX.size(); ++a) {
            shares.anchorN[a] += n[a];
            shares.anchorV[a] += v[a];
            shares.anchorVx[a] += vx[a];
            shares.anchorDN[a] += dn[a];
            shares.anchorNmin[a] += nmin[a];
        }
    }
    return shares;
}

std::vector<double> trialShifts(const TZRBPosition& aPosition, const std::vector<LoadShares::Load>& aLoads,
                                const Candidate& aCandidate) {
    // Without loads there is nothing to slide, and the dereferences of first and last below need
    // at least one element.
    if (aLoads.empty()) return {0.0};
    const auto [first, last] = std::minmax_element(aLoads.begin(), aLoads.end(),
                                                   [](const auto& a, const auto& b) { return a.x < b.x; });
    const double length = aCandidate.lengthMm;
    const std::vector<double> anchors = anchorPositions(aCandidate);
    const auto& loads = aPosition.Loads();
    // A load type not named in the switch keeps all three at 0, which leaves the single shift 0.
    double nominal = 0, low = 0, high = 0;
    switch (loads.LoadType()) {
    case ltSingle:
    case ltPair:
    case ltRegular: {
        // Centred on the channel, sliding while the outer loads stay between the outer anchors.
        nominal = (length - (last->x - first->x)) / 2 - first->x;
        // On a 300 mm channel with outer anchors at 25 and 275 mm, a pair at 0 and 100 mm has the
        // nominal shift 100 and may slide from 25 to 175. For a group wider than the outer
        // anchors, min and max with the nominal shift keep the range from turning inside out:
        // loads at 0 and 260 mm give 20 for all three.
        low = std::min(nominal, anchors.front() - first->x);
        high = std::max(nominal, anchors.back() - last->x);
        break;
    }
    case ltNonregular:
    case ltBracket: {
        const auto* nonRegular = dynamic_cast<const TLoadNonRegular*>(loads.LoadList());
        const auto* bracket = dynamic_cast<const TLoadBracket*>(loads.LoadList());
        const XLengthRecord* tolerance = nonRegular ? &nonRegular->FToleranz
                                         : bracket  ? &bracket->FToleranz
                                                    : nullptr;
        // A tolerance counts only with FVerschiebebereich set; a negative one is taken as 0, so
        // low and high cannot swap.
        const double range = loads.FVerschiebebereich && tolerance
                                 ? std::max(0.0, tolerance->GetValueIn(OwnCustomUnits::lu_mm))
                                 : 0.0;
        // With a tolerance of 50 mm, a first load at 30 mm and a last at 280 mm on a 300 mm
        // channel, the shift runs from -30 to 20. The outer min and max with 0 keep the entered
        // place in the range even when a load already lies outside the channel.
        low = std::min(0.0, std::max(-range, -first->x));
        high = std::max(0.0, std::min(range, length - last->x));
        break;
    }
    }
    // The pairs of an anchor and a load, every one of them up to a few thousand, else an even choice.
    constexpr size_t kMaxPairs = 4096;
    const size_t pairs = anchors.size() * aLoads.size();
    // Division rounded up: 4096 pairs give a stride of 1, 10000 pairs a stride of 3, so no more
    // than 4096 pairs are visited.
    const size_t pairStride = (pairs + kMaxPairs - 1) / kMaxPairs;
    std::vector<double> onAnchors;
    // The index i encodes the pair: the quotient by the number of loads is the anchor, the
    // remainder the load. The comparison with low and high is strict because both ends are added
    // separately below.
    for (size_t i = 0; i < pairs; i += std::max<size_t>(1, pairStride))
        if (const double shift = anchors[i / aLoads.size()] - aLoads[i % aLoads.size()].x;
            shift > low && shift < high)
            onAnchors.push_back(shift);
    // unique removes only neighbouring equals, so the sort has to come first. It also puts the
    // shifts in order along the channel, which makes the stride below an even choice.
    std::sort(onAnchors.begin(), onAnchors.end());
    onAnchors.erase(std::unique(onAnchors.begin(), onAnchors.end()), onAnchors.end());
    // Long channels with many loads: an even choice among them, so each candidate stays a few calculations.
    const size_t stride = (onAnchors.size() + kMaxShiftTries - 1) / kMaxShiftTries;
    // Each place once, the centred one first (it wins a tie).
    std::vector<double> shifts{nominal};
    // Compares exactly, so a shift differing only by rounding is tried as well. The linear search
    // stays cheap with at most 43 entries: the nominal one, two ends and 40 others.
    const auto tryAlso = [&shifts](double aShift) {
        if (std::find(shifts.begin(), shifts.end(), aShift) == shifts.end()) shifts.push_back(aShift);
    };
    tryAlso(low);
    tryAlso(high);
    for (size_t i = 0; i < onAnchors.size(); i += std::max<size_t>(1, stride))
        tryAlso(onAnchors[i]);
    return shifts;
}

bool LoadShares::alongChannel() const {
    // Looks at all loads rather than at one anchor, so the check is performed for every anchor or
    // for none; an anchor without a share then shows 0 %.
    return std::any_of(loads.begin(), loads.end(), [](const Load& l) { return l.vxd != 0; });
}

bool LoadShares::fatigue() const {
    return std::any_of(loads.begin(), loads.end(), [](const Load& l) { return l.dnd != 0; });
}

FireReduction fireReductionOf(const TZRBPosition& aPosition) {
    const TFeuerwiderstandsdauer fire = aPosition.Loads().FFeuerwiderstandsdauer;
    // The empty result is inactive, so its cone and basic factors are 1 and callers can multiply
    // without asking first.
    if (fire == fwdNone || !aPosition.Material().IsNormalBeton()) return {};
    return {true, fire == fwdR120};
}

double utilisation(double aEffect, double aResistance) {
    // The sign of the effect is dropped, so shear in either direction counts alike: -30 kN against
    // 20 kN gives 150.
    const double e = std::fabs(aEffect);
    return aResistance > 0 ? 100.0 * e / aResistance : (e > 0 ? INFINITY : 0.0);
}

void perform(TNachweis& aCheck, double aEffect, double aDesignResistance) {
    // A record that never passes through here keeps its flag as it was created; the early returns
    // of the fill functions rely on this to leave a check unperformed.
    aCheck.FNWGefuehrt = true;
    aCheck.FEta = utilisation(aEffect, aDesignResistance);
}

double factorOr(double aValue, double aFallback) {
    // Since zero and negative values give way to the fallback, the result can be used as a divisor
    // as long as the fallback is positive.
    return aValue > 0 ? aValue : aFallback;
}

TCustomDesignLoad* appendDesignLoad(TCustomLaststellung& aLaststellung, TProductMode aMode,
                                    const LoadShares::Load& aLoad, TForceUnit aUnit, double aPerKN) {
    TCustomDesignLoad* design = aLaststellung.Bemessungslasten().NewDesignload(aMode, false);
    if (!design) return nullptr;
    // aPerKN and aUnit must belong together: the number is scaled first and then labelled with the
    // unit. fillEuropean passes 1 with fu_kN. The position x is in mm and is not scaled.
    design->FNd = ForceRecord(aLoad.nd * aPerKN, aUnit);
    design->FVyd = ForceRecord(aLoad.vyd * aPerKN, aUnit);
    design->FVxd = ForceRecord(aLoad.vxd * aPerKN, aUnit);
    design->FNDynd = ForceRecord(aLoad.dnd * aPerKN, aUnit);
    design->FNekmin = ForceRecord(aLoad.ndmin * aPerKN, aUnit);
    design->Fx = XLengthRecord(aLoad.x, OwnCustomUnits::lu_mm);
    return design;
}

TCustomAnchorLoad* appendAnchorLoad(TCustomLaststellung& aLaststellung, TProductMode aMode,
                                    TAnkertyp aAnkertyp, const LoadShares& aShares, size_t aIndex,
                                    TForceUnit aUnit, double aPerKN) {
    TCustomAnchorLoad* anchor = aLaststellung.Ankerlasten().NewAnchorload(aMode, aAnkertyp, false);
    if (!anchor) return nullptr;
    // aIndex is not range-checked and has to be below the number of anchors in aShares.
    anchor->FNd = ForceRecord(aShares.anchorN[aIndex] * aPerKN, aUnit);
    anchor->FVyd = ForceRecord(aShares.anchorV[aIndex] * aPerKN, aUnit);
    anchor->FVxd_case1 = ForceRecord(aShares.anchorVx[aIndex] * aPerKN, aUnit);
    anchor->FNDynd = ForceRecord(aShares.anchorDN[aIndex] * aPerKN, aUnit);
    anchor->FNekmin = ForceRecord(aShares.anchorNmin[aIndex] * aPerKN, aUnit);
    anchor->Fx = XLengthRecord(aShares.anchorX[aIndex], OwnCustomUnits::lu_mm);
    return anchor;
}

void setResistance(TNachweis& aCheck, double aEffect, double aRk, double aGamma, double& aRkField,
                   double& aGammaField, double& aRdField) {
    aRkField = aRk;
    // The factor is settled before the division, so a catalog value of 0 becomes 1.5: a resistance
    // of 30 kN then gives 20 kN, and an effect of 10 kN a utilisation of 50. The three references
    // are fields of the record passed as aCheck, so the report shows the values actually used.
    aGammaField = factorOr(aGamma, kDefaultGamma);
    aRdField = aRk / aGammaField;
    perform(aCheck, aEffect, aRdField);
}

void fillLips(TCustomNachweisZugProfilschenkelEU& aLips, const TCustomDBRailData_EU& aRail, double aNd) {
    // The acting tension is not stored here; the caller sets FNEd on the record itself, as
    // fillEuropean does.
    setResistance(aLips, aNd, aRail.GetNrks_l(), aRail.GetGammaMsl_N(), aLips.FNrks_l, aLips.FGammaMsl,
                  aLips.FNRds_l);
}

void fillAnchorSteel(TCustomNachweisZugAnkerEU& aSteel, TCustomNachweisZugAnkerSchieneEU& aConnection,
                     const TCustomDBRailData_EU& aRail, double aNed) {
    aSteel.FNEda = aNed;
    setResistance(aSteel, aNed, aRail.GetNrks_a(), aRail.GetGammaMs_N(), aSteel.FNrks_a, aSteel.FGammaMs,
                  aSteel.FNRds_a);
    aConnection.FNEda = aNed;
    setResistance(aConnection, aNed, aRail.GetNrks_c(), aRail.GetGammaMsca_N(), aConnection.FNRks_c,
                  aConnection.FGammaMsc, aConnection.FNRds_c);
}

void fillAnchorShearAlong(TCustomNachweisQuerAnkerEU& aCheck, const TCustomDBRailData_EU& aRail, double aVed,
                          const LoadShares& aShares) {
    if (!aShares.alongChannel()) return;
    aCheck.FVEda = aVed;
    setResistance(aCheck, aVed, aRail.GetVrksa(), aRail.GetGammaMsa_V(), aCheck.FVRksa, aCheck.FGammaMsav,
                  aCheck.FVrdsa);
}

double fatigueResistance(double aRangeRk, double aGammaFat, double aNmin, double aRk, double aGamma) {
    // aGamma must not be 0; callers here pass a factor already settled by factorOr.
    const double staticRd = aRk / aGamma;
    // With a range resistance of 2.7 kN, a fatigue factor of 1.35, a static design resistance of
    // 20 kN and a smallest tension of 5 kN, the result is 2 · 0.75 = 1.5 kN. From 20 kN upwards it
    // is 0, which makes the utilisation of any range infinite.
    return std::max(0.0, aRangeRk / aGammaFat * (staticRd > 0 ? 1 - aNmin / staticRd : 1.0));
}

double steelFatigueRk(double aFatigueLimit, double aStaticRk) {
    return aFatigueLimit > 0 ? aFatigueLimit : kSteelFatigueShare * aStaticRk;
}

namespace {

// The fields the two steel fatigue records share, from the range, the smallest tension and the static steel
// resistance; the check is performed against ΔN_Rd,s.
template <class Check>
void fillSteelFatigue(Check& aCheck, const TCustomDBRailData_EU& aRail, double aRange, double aNmin,
                      double aRk, double aGamma) {
    // The catalog limit is stored as it is, even when it is 0, while FDeltaNRks0 receives the
    // value the check uses. Without a limit a static resistance of 30 kN gives 3 kN.
    aCheck.FDeltaNRksoo = aRail.GetDeltaNRksoo();
    aCheck.FDeltaNRks0 = steelFatigueRk(aRail.GetDeltaNRksoo(), aRk);
    aCheck.FGammaMsfat = aCheck.FGammaMsfatn = kSteelFatigueGamma;
    aCheck.FNedmin = aNmin;
    aCheck.FNRks = aRk;
    aCheck.FGammaMs = factorOr(aGamma, kDefaultGamma);
    // Reads the resistance and both factors back from the record, so the assignments above have to
    // come first.
    aCheck.FDeltaNRds =
        fatigueResistance(aCheck.FDeltaNRks0, aCheck.FGammaMsfatn, aNmin, aRk, aCheck.FGammaMs);
    perform(aCheck, aRange, aCheck.FDeltaNRds);
}

} // namespace

void fillAnchorSteelFatigue(TCustomNachweisDynamicStahlversagenAnkerEU& aCheck,
                            const TCustomDBRailData_EU& aRail, const LoadShares& aShares, size_t aAnchor) {
    if (!aShares.fatigue()) return;
    aCheck.FDeltaNEda = aShares.anchorDN[aAnchor];
    fillSteelFatigue(aCheck, aRail, aCheck.FDeltaNEda, aShares.anchorNmin[aAnchor], aRail.GetNrks_a(),
                     aRail.GetGammaMs_N());
}

void fillLoadSteelFatigue(TCustomNachweisDynamicStahlversagenLasteinleitungEU& aCheck,
                          const TCustomDBRailData_EU& aRail, const LoadShares& aShares,
                          const LoadShares::Load& aLoad) {
    // Decided by all loads together: when one load has a range, the others are checked too, with 0
    // % for a range of 0.
    if (!aShares.fatigue()) return;
    aCheck.FDeltaNEd = aLoad.dnd;
    fillSteelFatigue(aCheck, aRail, aLoad.dnd, aLoad.ndmin, aRail.GetNrks_l(), aRail.GetGammaMsl_N());
}

namespace {

// The fields the two concrete fatigue records share: the anchor's range and smallest tension, and ΔN_Rd (and
// ΔN_Rd,0 without the reduction) of η · N_Rk against γ; the check is performed against ΔN_Rd.
template <class Check>
void fillConcreteFatigue(Check& aCheck, const LoadShares& aShares, size_t aAnchor, double aRk, double aGamma,
                         double& aRd0, double& aRd) {
    aCheck.FDeltaNEda = aShares.anchorDN[aAnchor];
    aCheck.FNedmin = aShares.anchorNmin[aAnchor];
    // With N_Rk = 30 kN, γ = 1.5 and a smallest tension of 5 kN, the unreduced value is 10 kN and
    // the reduced one 7.5 kN. The same γ serves as fatigue factor and as static factor. Both
    // results go out by reference because the two record types name these fields differently.
    aRd0 = kConcreteFatigueEfficiency * aRk / aGamma;
    aRd = fatigueResistance(kConcreteFatigueEfficiency * aRk, aGamma, aCheck.FNedmin, aRk, aGamma);
    perform(aCheck, aCheck.FDeltaNEda, aRd);
}

} // namespace

bool fillConeFatigue(TCustomNachweisDynamicBetonausbruchEU& aCheck, const LoadShares& aShares, size_t aAnchor,
                     double aNRkc, double aGammaMc) {
    // The false tells the family to leave its own efficiency fields alone, so an unperformed
    // record is not partly filled.
    if (!aShares.fatigue()) return false;
    aCheck.FNRkc = aNRkc;
    aCheck.FGammaMc = aGammaMc;
    fillConcreteFatigue(aCheck, aShares, aAnchor, aNRkc, aGammaMc, aCheck.FDeltaNRdc0, aCheck.FDeltaNRdc);
    return true;
}

bool fillPullOutFatigue(TCustomNachweisDynamicHerausziehenEU& aCheck, const LoadShares& aShares,
                        size_t aAnchor, double aNRkp, double aGammaMp) {
    if (!aShares.fatigue()) return false;
    aCheck.FNRkp = aNRkp;
    aCheck.FGammaMp = aGammaMp;
    fillConcreteFatigue(aCheck, aShares, aAnchor, aNRkp, aGammaMp, aCheck.FDeltaNRdp0, aCheck.FDeltaRdp);
    return true;
}

const TCustomDBRailData_EU* europeanDataOf(const TDBRail& aRail) {
    // The design code's own data win when both exist. If neither does, the result is null.
    return aRail.CustomEU() ? aRail.CustomEU() : aRail.EN1992_4();
}
const TCustomDBScrewData_EU* europeanDataOf(const TDBScrew& aScrew) {
    return aScrew.CustomEU() ? aScrew.CustomEU() : aScrew.EN1992_4();
}

} // namespace tervane
