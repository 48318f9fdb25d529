// Plausibility rules on lightweight concrete, fire design, fatigue, seismic loading and the limits of the
// edge-reinforced channel.
#include "calculation/PlausibilityRules.h"

#include "calculation/CatalogDataOfCode.h"
#include "catalog/DBRail.h"
#include "model/ParameterBracket.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterPlausibility.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBPosition.h"

#include <cmath>

namespace plausibility {

namespace {

// Checks whether concrete, fire design, fatigue, seismic loading and the edge-reinforced channel
// go together with the design code and the catalog data. The small helpers classify the candidate,
// and each rule leaves early when it does not apply. Rules on lightweight values then read the
// data object of the code and report a value of zero. Errors and mere hints are told apart by the
// message type.
bool isZero(double v) {
    return std::fabs(v) <= 1e-12;
}

// pmEurope, pmHongKong, pmAustralia and the four EN 1992-4:2018 codes.
bool hasEuropeanFireRules(TProductMode m) {
    return IsEuropaMode(m) || m == pmAustralia;
}

bool isLightweight(const Candidate& c) {
    return !c.Position->Material().IsNormalBeton();
}

bool isQEV(const Candidate& c) {
    return IsQEVPosition(c.Position->Geometry().FChannelPosition);
}

// The North-American data the catalog selected for its design code (Canada: the Canadian data).
const TDBRailData_US* northAmericanData(const Candidate& c) {
    // Codes outside North America get null, so a caller must test the result before reading from
    // it.
    switch (c.Mode) {
    case pmUSA_imperial:
    case pmUSA_metric:
        return c.Rail->US();
    case pmCanada:
        return c.Rail->CA();
    default:
        return nullptr;
    }
}

// The accepted grades are listed one by one; a grade added to the enumeration counts as unsuitable
// for fire design until it is entered here.
bool isFireGrade(TBetonGuete g) {
    switch (g) {
    case bgC20_25:
    case bgC25_30:
    case bgC30_37:
    case bgC35_45:
    case bgC40_50:
    case bgC45_55:
    case bgC50_60:
        return true;
    default:
        return false;
    }
}

} // namespace

void QEVLongitudinalLoad(const Candidate& c) {
    if (isQEV(c) && c.Current->Bracket().HasLaengslast(false)) c.add(585, ptGlobalError);
}

void QEVBoltCount(const Candidate& c) {
    if (!isQEV(c)) return;
    const TZRBPosition& p = *c.Position;
    // A bracket is counted by its screws, other positions by their loads. A missing load list
    // counts as zero bolts.
    const TLoadList* loads = c.Loads();
    const int32_t n = p.Loads().LoadType() == ltBracket ? p.Bracket().ScrewPositions().Count()
                                                        : (loads ? loads->Count() : 0);
    // Too few bolts give a hint, too many an error: with two anchors, one bolt leads to 897 and
    // three lead to 583.
    if (n < c.AnchorCount)
        c.add(897, ptGlobalHinweis);
    else if (n > c.AnchorCount)
        c.add(583, ptGlobalError);
}

void FatigueUnreinforced(const Candidate& c) {
    const TZRBPosition& p = *c.Position;
    // Either kind of reinforcement is enough to suppress the hint.
    if (p.Loads().FDynamischeBelastung && IsAmericaMode(c.Mode) && !p.ReinforcementTension().FEnabled &&
        !p.ReinforcementShear().HasEnabledAndZulageOrRegularY())
        c.add(556, ptGlobalHinweis);
}

void SeismicApproval(const Candidate& c) {
    if (c.Position->Loads().FSeismicKategorieType != seikCDEF) return;
    const TDBRailData_US* data = northAmericanData(c);
    // Missing catalog data gives no message; only data that exists and lacks seismic loads does.
    if (data && !data->GetSeismicLoads()) c.add(557, ptLokalError);
}

void FireDesign(const Candidate& c) {
    if (!hasEuropeanFireRules(c.Mode) || !c.HasFireDesign()) return;
    const TZRBPosition& p = *c.Position;
    // The four conditions are tested independently, so one position can collect several messages.
    // A stand-off installation is no obstacle when the position is a bracket.
    if (!p.Geometry().IsKonsole() && p.Geometry().FAbstandsmontage) c.add(560, ptGlobalError);
    if (!isFireGrade(p.Material().FBetonguete)) c.add(562, ptGlobalError);
    if (c.HasLongitudinalLoad()) c.add(564, ptGlobalError);
    if (!p.ReinforcementArea().FEnabled) c.add(565, ptGlobalError);
}

void LightweightDensity(const Candidate& c) {
    if (!hasEuropeanFireRules(c.Mode) || !isLightweight(c)) return;
    // The density is read in kg/m³ to match the plain limit; exactly 1600 passes.
    if (TDensityValue::LessThan(c.Position->Material().FBetonRohdichte.GetValueIn(du_kg_m3), 1600))
        c.add(566, ptGlobalError);
}

void NorthAmericanLightweightValues(const Candidate& c) {
    if (!IsAmericaMode(c.Mode) || !isLightweight(c)) return;
    const TDBRailData_US* d = northAmericanData(c);
    if (!d) return;
    for (double v : {d->GetVsay1_slc(), d->GetVsay2_slc(), d->GetVscy1_slc(), d->GetVscy2_slc(),
                     d->GetVsly1_slc(), d->GetVsly2_slc()})
        if (isZero(v)) {
            // The first zero among the six values settles the result, and returning here keeps it
            // to one message.
            c.add(589, ptLokalError);
            return;
        }
}

void QEVUserDepthLightweight(const Candidate& c) {
    if (isQEV(c) && isLightweight(c) && c.Position->Einstellungen().FIsUserhef) c.add(590, ptGlobalError);
}

void QEVLightweightEurope(const Candidate& c) {
    if (isQEV(c) && isLightweight(c) && c.Position->Einstellungen().IsEuropa()) c.add(591, ptGlobalError);
}

void SandLightweightValues(const Candidate& c) {
    const TParameterMaterial& material = c.Position->Material();
    if (!isLightweight(c) || material.FLightweightConcreteType != ctSandLightweight) return;
    // The user depth is taken from the current position, whereas the concrete comes from the
    // position under check.
    const bool userDepth = c.Current->Einstellungen().FIsUserhef;
    // The data object of the design code; a code without one (pmEN1992_4) reads the EN 1992-4 data.
    const precalc::RailData data = precalc::railData(c.Mode, c.Rail);
    double value;
    if (data.us) {
        value = userDepth ? data.us->Getcamin_slwc_T() : data.us->Getcamin_slwc();
    } else {
        // The fallback keeps eu usable for a code whose data object is empty, since the next line
        // reads from it without a test.
        const TCustomDBRailData_EU* eu = data.eu ? data.eu : c.Rail->EN1992_4();
        value = userDepth ? eu->GetCmin_slwc_T() : eu->GetCmin_slwc();
    }
    if (isZero(value)) c.add(593, ptLokalError);
}

} // namespace plausibility
