// Tension stirrup geometry and the anchorage lengths of tension and shear bars per design code.
#include "calculation/PreCalculation.h"

#include "calculation/CatalogDataOfCode.h"
#include "catalog/DBRail.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"

#include <algorithm>
#include <cmath>

using namespace precalc;

namespace {

// A length computed in the unit of the design code, handed out in the display unit.
LengthRecord inDisplayUnit(double aValue, TProductMode aProductMode) {
    // Every public length below passes through here, so callers that go on calculating must
    // convert back with lengthIn first.
    return {TLengthValue::ConvertValue(aValue, lengthUnit(aProductMode), TLengthValue::GlobalUnit),
            TLengthValue::GlobalUnit};
}

double lengthIn(const LengthRecord& aValue, TProductMode aProductMode) {
    return aValue.GetValueIn(lengthUnit(aProductMode));
}

double stressIn(const StressRecord& aValue, TProductMode aProductMode) {
    return aValue.GetValueIn(stressUnit(aProductMode));
}

// Aerf / Asvorh, or 1 without a provided area.
double areaRatio(double aRequired, double aProvided) {
    // The threshold avoids a division by zero. Example: 50 required and 100 provided gives 0.5.
    // Both areas must be in the same unit, as nothing is converted here.
    return std::fabs(aProvided) <= 1e-12 ? 1.0 : aRequired / aProvided;
}

// Uses the same threshold as areaRatio. It is asked separately where a missing area must also
// switch off other reductions, not just set the ratio to 1.
bool hasProvidedArea(double aProvided) {
    return std::fabs(aProvided) > 1e-12;
}

// The bar values one anchorage rule reads (lengths and stresses in the design code's units).
struct Bar {
    double ds, fyk, provided, k6, k7;
    TVerbundbereich bond;
};

// A template so that tension and shear reinforcement feed the same rules; a type passed in must
// offer these six members. Diameter and strength are converted to the code's units, while the
// provided area is taken as Asvorh returns it.
template <class Reinforcement> Bar barOf(const Reinforcement& aBar, TProductMode aProductMode) {
    return {lengthIn(aBar.Getds(aProductMode), aProductMode),
            stressIn(aBar.Ffyk, aProductMode),
            aBar.Asvorh(aProductMode),
            aBar.Get_k6(),
            aBar.Get_k7(),
            aBar.FVerbundbereich};
}

// The European lb = ds/4 · fyd / fbd'. A partial factor the catalog does not hold (not above 0) counts as 1,
// so fyd is fyk and the length is the longest any factor gives, never infinite or NaN.
double europeanBasicLength(const TDBRail* aRail, const Bar& aBar, const TParameterMaterial& aMaterial,
                           TProductMode aProductMode) {
    // The partial factor comes from the rail's CEN data; a null rail or missing data leads to the
    // factor 1 below.
    const TDBRailData_EU* european = aRail ? aRail->CEN() : nullptr;
    const double factor = european ? european->GetGammaMsre_N() : 0.0;
    const double gamma = factor > 0 ? factor : 1.0;
    const double fyd = aBar.fyk / gamma;
    const double fbd = stressIn(aMaterial.Getfbd0(), aProductMode) * aBar.k6 * aBar.k7;
    // With ds 12 mm, fyk 500, a factor of 1.25 and fbd 3 this gives 12 / 4 * 400 / 3 = 400 mm;
    // without a factor it is 500 mm.
    return aBar.ds / 4 * fyd / fbd;
}

// The North-American straight-bar development length; the constants are those of the unit system.
double straightBarLength(const Bar& aBar, const TParameterMaterial& aMaterial, TProductMode aProductMode,
                         double ratio) {
    // Divisor and minimum belong together with the unit system, because ds and fyk arrive in the
    // units of the mode.
    const bool imperial = aProductMode == pmUSA_imperial;
    const double divisor = imperial ? 25 : 2.1;
    const double minimum = imperial ? 12 : 300;
    const double root = std::sqrt(stressIn(aMaterial.Getfck_cube(aProductMode), aProductMode));
    const double ld = aBar.ds * aBar.fyk / (divisor * aMaterial.Lambda(aProductMode) * root);
    // The area ratio is applied before the minimum. Metric example: ds 12, fyk 500, Lambda 1 and
    // root 5 give 6000 / 10.5 = 571 mm; with a ratio of 0.5 that is 286 mm, so 300 mm counts.
    return std::max(ld * ratio, minimum);
}

// Lsy,tb after the Australian rule, for a bar with the clear distance a (mm).
double australianBasicLength(const Bar& aBar, double a, double fc) {
    const double k1 = aBar.bond == VBII ? 1.3 : 1.0;
    // Expects ds in mm and below 132; at 132 the divisor would become zero.
    const double k2 = (132 - aBar.ds) / 100;
    const double k3 = std::max(0.0, 1 - 0.15 * (a - aBar.ds) / aBar.ds);
    return std::max(0.5 * k1 * k3 * aBar.fyk * aBar.ds / (k2 * std::sqrt(fc)),
                    0.058 * aBar.fyk * k1 * aBar.ds);
}

// The Australian length: the larger of 12 ds and Lsy,tb · σ / fyk with σ = Aerf / Asvorh taken as a stress.
double australianLength(const Bar& aBar, double Aerf, double Lsytb) {
    const double sigma = hasProvidedArea(aBar.provided) ? Aerf / aBar.provided : 1.0;
    return std::max(12 * aBar.ds, Lsytb * sigma / aBar.fyk);
}

} // namespace

// The distance is the larger of ds + 20 mm (0.8 in) and 5 ds, widened by two diameters when the
// additional bars of ZulageY are enabled. Example: ds 12 gives max(32, 60) = 60 mm, and 80 mm with
// 10 mm additional bars.
LengthRecord TPreCalculation::GetBuegelAbstandBewehrungZug(const TDBRail* /*aRail*/,
                                                           const TPreCalcPosition& aPosition) {
    const TProductMode mode = aPosition.ProductMode();
    if (mode == pmEN1992_4) return LengthRecord::Empty();
    const double ds = lengthIn(aPosition.ReinforcementTension->Getds(mode), mode);
    const double a = ds + (mode == pmUSA_imperial ? 0.8 : 20);
    double distance = std::max(a, 5 * ds);
    const TZulageY& zulageY = aPosition.ReinforcementShear->ZulageY();
    if (zulageY.FEnabled) distance += 2 * lengthIn(zulageY.Getds(mode), mode);
    return inDisplayUnit(distance, mode);
}

// Adds one bar diameter to the distance, so ds 12 turns 60 mm into 72 mm. The l1 calculation
// subtracts it again.
LengthRecord TPreCalculation::GetBuegelBreiteBewehrungZug(const TDBRail* aRail,
                                                          const TPreCalcPosition& aPosition) {
    const TProductMode mode = aPosition.ProductMode();
    return GetBuegelAbstandBewehrungZug(aRail, aPosition) + aPosition.ReinforcementTension->Getds(mode);
}

// The part of the stirrup length that depends on the anchor depth, without the anchorage length
// lbnet.
LengthRecord TPreCalculation::GetBuegelLaengeBewehrungZug_l1(const TPreCalcPosition& aPosition,
                                                             const TUserHefInfo& aUserHefInfo) {
    const TProductMode mode = aPosition.ProductMode();
    const double w = lengthIn(GetBuegelBreiteBewehrungZug(aUserHefInfo.Rail, aPosition), mode);
    const double ds = lengthIn(aPosition.ReinforcementTension->Getds(mode), mode);
    const double c = lengthIn(aPosition.Geometry->FBetondeckung, mode);
    const double hef = lengthIn(GetProfilHef(mode, aUserHefInfo), mode);
    const double hch = lengthIn(GetProfilHoehe(mode, aUserHefInfo.Rail), mode);
    // The tangent is rounded to float before it enters the double arithmetic; keeping it as double
    // would change the last digits of the results.
    const float tan35 = float(std::tan(0.61086524));
    // w - ds is the stirrup distance again. With hef 200, distance 60, cover 30 and profile height
    // 40 the result is 200 - 0.7002 * 30 - 40, about 139 mm: the larger of cover and profile
    // height counts, not their sum.
    return inDisplayUnit(hef - double(tan35) * (w - ds) / 2 - std::max(c, hch), mode);
}

// Chooses the anchorage rule by the group of the design code. Aerf must be in the unit of Asvorh
// for the mode. A mode outside the three groups gets an empty length.
LengthRecord TPreCalculation::GetBuegelLaengeBewehrungZug_lbnet(const TDBRail* aRail, double Aerf,
                                                                const TPreCalcPosition& aPosition) {
    const TProductMode mode = aPosition.ProductMode();
    const TParameterReinforcementTension& tension = *aPosition.ReinforcementTension;
    const Bar bar = barOf(tension, mode);
    const double ratio = areaRatio(Aerf, bar.provided);
    const TParameterMaterial& material = *aPosition.Material;
    if (IsEuropaMode(mode)) {
        const double alpha = tension.Get_alpha_a();
        const double lb = europeanBasicLength(aRail, bar, material, mode);
        // Without a provided area neither alpha nor the ratio reduces the length, so the full lb
        // applies.
        const double lbnet = hasProvidedArea(bar.provided) ? alpha * ratio * lb : lb;
        // Two minimums limit the reduction. With lb 400, alpha 0.7, ratio 0.2 and ds 12 the
        // candidates are 56, 84 and 120 mm, so 10 ds decides.
        return inDisplayUnit(std::max({lbnet, 0.3 * alpha * lb, 10 * bar.ds}), mode);
    }
    if (IsAmericaMode(mode)) {
        // Straight bars share the rule of the shear bars; the other stirrup forms use the shorter
        // hook length that follows.
        if (tension.FBuegelForm == zbfGeraderBuegel)
            return inDisplayUnit(straightBarLength(bar, material, mode, ratio), mode);
        const bool imperial = mode == pmUSA_imperial;
        const double root = std::sqrt(stressIn(material.Getfck_cube(mode), mode));
        const double ldh = bar.ds * (imperial ? 0.02 : 0.24) * bar.fyk / (material.Lambda(mode) * root);
        // The factor 0.8 applies only together with a provided area, which is why the ratio of 1
        // from areaRatio would not be enough here.
        const double reduced = hasProvidedArea(bar.provided) ? ldh * 0.8 * ratio : ldh;
        // Metric example: ds 12, fyk 500, Lambda 1 and root 5 give ldh 288 mm; a ratio of 0.5
        // reduces it to 115 mm, below 8 ds = 96 and 150 mm taken together, so 150 mm counts.
        return inDisplayUnit(std::max({reduced, 8 * bar.ds, imperial ? 6.0 : 150.0}), mode);
    }
    if (mode == pmAustralia) {
        const double Lsytb = lengthIn(GetBuegelLaengeBewehrungZug_LsytbAus(aRail, aPosition), mode);
        return inDisplayUnit(australianLength(bar, Aerf, Lsytb), mode);
    }
    return LengthRecord::Empty();
}

// Total length as the sum of the depth-dependent part l1 and the anchorage part lbnet.
LengthRecord TPreCalculation::GetBuegelLaengeBewehrungZug_l(double Aserf, const TPreCalcPosition& aPosition,
                                                            const TUserHefInfo& aUserHefInfo) {
    return GetBuegelLaengeBewehrungZug_l1(aPosition, aUserHefInfo) +
           GetBuegelLaengeBewehrungZug_lbnet(aUserHefInfo.Rail, Aserf, aPosition);
}

// Reads the bar in Australian units, while the stirrup distance still follows the mode of the
// position. It uses Getfck, not the Getfck_cube of the American rules.
LengthRecord TPreCalculation::GetBuegelLaengeBewehrungZug_LsytbAus(const TDBRail* aRail,
                                                                   const TPreCalcPosition& aPosition) {
    const Bar bar = barOf(*aPosition.ReinforcementTension, pmAustralia);
    const double a = GetBuegelAbstandBewehrungZug(aRail, aPosition).GetValueIn(lu_mm);
    const double fc = stressIn(aPosition.Material->Getfck(pmAustralia), pmAustralia);
    return inDisplayUnit(australianBasicLength(bar, a, fc), pmAustralia);
}

// Same choice of rule as for the tension stirrups, but without alpha and without a hook case, so
// American modes always use the straight-bar length.
LengthRecord TPreCalculation::GetBuegelLaengeBewehrungQuer_lbnet(const TDBRail* aRail, double Aerf,
                                                                 const TPreCalcPosition& aPosition,
                                                                 const TCustomShear& aShear) {
    const TProductMode mode = aPosition.ProductMode();
    const Bar bar = barOf(aShear, mode);
    const double ratio = areaRatio(Aerf, bar.provided);
    const TParameterMaterial& material = *aPosition.Material;
    if (IsEuropaMode(mode)) {
        const double lb = europeanBasicLength(aRail, bar, material, mode);
        const double lbnet = hasProvidedArea(bar.provided) ? ratio * lb : lb;
        return inDisplayUnit(std::max({lbnet, 0.3 * lb, 10 * bar.ds}), mode);
    }
    if (IsAmericaMode(mode)) return inDisplayUnit(straightBarLength(bar, material, mode, ratio), mode);
    if (mode == pmAustralia) {
        const double Lsytb = lengthIn(GetBuegelLaengeBewehrungQuer_LsytbAus(aPosition, aShear), mode);
        return inDisplayUnit(australianLength(bar, Aerf, Lsytb), mode);
    }
    return LengthRecord::Empty();
}

// Differs from the tension version in the distance a: here the concrete cover takes the place of
// the stirrup distance.
LengthRecord TPreCalculation::GetBuegelLaengeBewehrungQuer_LsytbAus(const TPreCalcPosition& aPosition,
                                                                    const TCustomShear& aShear) {
    const Bar bar = barOf(aShear, pmAustralia);
    const double cover = aPosition.Geometry->FBetondeckung.GetValueIn(lu_mm);
    const double fc = stressIn(aPosition.Material->Getfck(pmAustralia), pmAustralia);
    return inDisplayUnit(australianBasicLength(bar, cover, fc), pmAustralia);
}
