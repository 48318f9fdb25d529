// The North-American family (US imperial, US metric, Canada): design strengths φ · R_n, with the records
// in the units of the design code (lbs, in, psi for US imperial; kN, mm, N/mm² otherwise). The concrete
// strengths are the same physical values in every unit system; the factors the records carry are those
// that give them in the code's own form of each formula.
#include "TervaneMethod.h"
#include "TervaneQEV.h"

#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBScrew.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterNachweisUS.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"

#include <algorithm>
#include <cmath>

namespace tervane {
namespace {

constexpr double kSteelPhi = 0.75;
constexpr double kConcretePhi = 0.70;
constexpr double kConeFactorMetric = 10;   // N_b = 10 · α_ch,N · √f'c · h_ef^1.5 (N, mm, N/mm²)
constexpr double kConeFactorImperial = 24; // the same formula in lbs, in, psi
constexpr double kEdgeCracked = 7.5;       // V_b = k · √f'c · c1^(4/3) (N, mm, N/mm²)
constexpr double kEdgeUncracked = 10.5;
constexpr double kSeismicReduction = 0.75; // of the concrete strengths in tension

// The code's units and their relation to kN, N, mm and N/mm².
struct CodeUnits {
    TForceUnit force;
    TLengthUnit length;
    TStressUnit stress;
    double printedScale; // the numbers of the code's formulas in the record's force unit (N → kN: 1/1000)
    double coneFactor;
    double edgeStrengthLimit; // f'c of the edge breakout is limited to this (code's stress unit)

    double perKN() const { return ForceRecord(1, fu_kN).GetValueIn(force); }
    double perN() const { return perKN() / 1000; }
    double perMm() const { return LengthRecord(1, lu_mm).GetValueIn(length); }
    double perMPa() const { return StressRecord(1, su_N_mm2).GetValueIn(stress); }
};

CodeUnits unitsOf(TProductMode aMode) {
    switch (aMode) {
    case pmUSA_imperial:
        return {fu_lbf, lu_in, su_psi, 1.0, kConeFactorImperial, 8500};
    case pmCanada:
        return {fu_kN, lu_mm, su_N_mm2, 1.0 / 1000, kConeFactorMetric, 55};
    default:
        return {fu_kN, lu_mm, su_N_mm2, 1.0 / 1000, kConeFactorMetric, 58.61};
    }
}

const TDBRailData_US* railDataOf(const TDBRail& rail, TProductMode aMode) {
    switch (aMode) {
    case pmUSA_imperial:
        return rail.US_imperial();
    case pmCanada:
        return rail.CA();
    default:
        return rail.US_metrisch();
    }
}

// The bolt's nominal tension strength and its φ (Canada's data names it `RNss`).
struct BoltStrength {
    double nominal = 0, phi = kSteelPhi;
};
BoltStrength boltStrengthOf(const TDBScrew& screw, TProductMode aMode) {
    BoltStrength s;
    if (aMode == pmCanada) {
        if (const TDBScrewData_CA* ca = screw.CA()) {
            s.nominal = ca->GetNss();
            s.phi = factorOr(ca->GetRNss(), kSteelPhi);
        }
        return s;
    }
    const TDBScrewData_US* us = aMode == pmUSA_imperial ? screw.US_imperial() : screw.US_metrisch();
    if (us) {
        s.nominal = us->GetNss();
        s.phi = factorOr(us->GetphiNss(), kSteelPhi);
    }
    return s;
}

// The seismic options B, C and D reduce the concrete strengths in tension (cone and pull-out); the steel and
// the shear strengths keep theirs.
double seismicFactorOf(const TParameterChannelLoad& aLoads) {
    const TSeismicType option = aLoads.FSeismicType;
    return option == seiOptionB || option == seiOptionC || option == seiOptionD ? kSeismicReduction : 1.0;
}

} // namespace

void fillNorthAmerican(const TZRBPosition& position, TProductMode aMode, const Candidate& c,
                       const LoadShares& shares, TParameterResult& result) {
    const TDBRailData_US* rail = railDataOf(*c.rail, aMode);
    if (!rail) return;
    auto* laststellung =
        dynamic_cast<TLaststellungUS*>(result.LaststellungsList().NewLaststellung(aMode, bvCEN, false, 100));
    if (!laststellung) return;
    const CodeUnits units = unitsOf(aMode);
    const double force = units.perKN();
    const auto& material = position.Material();
    const bool cracked = material.FGerissen;
    const double fc = material.Getfck_cube(aMode).GetValueIn(units.stress);
    const double fcEdge = std::min(fc, units.edgeStrengthLimit);
    const double hef = rail->Gethef();
    const double edge = std::max(position.Geometry().FC1_1Schiene.GetValueIn(units.length), 0.0);

    const double phiLip = factorOr(rail->GetphiChannelLip_N(), kSteelPhi);
    const BoltStrength bolt = boltStrengthOf(*c.screw, aMode);
    for (const LoadShares::Load& load : shares.loads) {
        auto* design =
            dynamic_cast<TDesignLoadUS*>(appendDesignLoad(*laststellung, aMode, load, units.force, force));
        if (!design) continue;
        const double nua = load.nd * force;
        design->FQuerYAufbiegungSchiene1->FAlpha = design->FQuerYAufbiegungSchiene2->FAlpha = kSteelAlpha;
        auto& lips = *design->FZugProfilschenkel;
        lips.FNua = nua;
        lips.FNsl = rail->GetNsl();
        lips.FNsl_phi = phiLip * lips.FNsl;
        perform(lips, nua, lips.FNsl_phi);
        auto& screw = *design->FZugSchraube;
        screw.FNua = nua;
        screw.FNss_phi = bolt.phi * bolt.nominal;
        perform(screw, nua, screw.FNss_phi);
    }

    // Concrete: N_b and V_b in the code's form, with the factor that gives the same strength in every unit
    // system, times λ of the concrete (0.85 in lightweight concrete); every ψ is 1.
    const double lambda = material.Lambda(aMode);
    const double alphaChN =
        TDBRailData_US::Alphachn(aMode, hef) * kConeFactorMetric * units.perN() /
        (units.printedScale * units.coneFactor * std::sqrt(units.perMPa()) * std::pow(units.perMm(), 1.5));
    const double nb =
        units.printedScale * units.coneFactor * alphaChN * std::sqrt(fc) * std::pow(hef, 1.5) * lambda;
    const double alphaV =
        (cracked ? kEdgeCracked : kEdgeUncracked) * units.perN() /
        (units.printedScale * std::sqrt(units.perMPa()) * std::pow(units.perMm(), 4.0 / 3.0));
    const double vb = units.printedScale * alphaV * std::sqrt(fcEdge) * std::pow(edge, 4.0 / 3.0) * lambda;
    const double strengthFactor = factorOr(TDBRailData_US::GetFaktorBetonguete(material.FBetonguete), 1);
    const double phiPullOut = factorOr(rail->GetphiPullOut(), kConcretePhi);
    const double phiConeN = factorOr(rail->GetphiConcrete_N(), kConcretePhi);
    const double phiConcreteV = factorOr(rail->GetphiConcrete_V(), kConcretePhi);
    const double phiAnchor = factorOr(rail->GetphiAnchor_N(), kSteelPhi);
    const double phiConnection = factorOr(rail->GetphiConnection_N(), kSteelPhi);
    const double phiAnchorShear = factorOr(rail->GetphiAnchor_V(), kSteelPhi);
    const double seismic = seismicFactorOf(position.Loads());
    const bool qevEdge = isQEVEdge(position, *c.rail);
    const QEVBar qevBar{rail->GetStabDurchmesser_QEV(), rail->GetStabLaenge_QEV()};
    for (size_t a = 0; a < shares.anchorX.size(); ++a) {
        auto* anchor = dynamic_cast<TAnchorLoadUS*>(
            appendAnchorLoad(*laststellung, aMode, c.rail->GetAnkertyp(), shares, a, units.force, force));
        if (!anchor) continue;
        const double nuaa = shares.anchorN[a] * force, vuaa = shares.anchorV[a] * force;
        anchor->FQuerYAnker1->FAlpha = anchor->FQuerYAnker2->FAlpha = kSteelAlpha;

        // φV_sa along the channel = φ · V_sa with V_sa the anchor's shear strength `Vsay1`.
        if (shares.alongChannel()) {
            auto& along = *anchor->FQuerXAnker;
            along.FVuaa = shares.anchorVx[a] * force;
            along.FVsa = rail->GetVsay1();
            along.FPhi = phiAnchorShear;
            along.FVsa_phi = along.FPhi * along.FVsa;
            perform(along, along.FVuaa, along.FVsa_phi);
        }

        auto& steel = *anchor->FZugAnker;
        steel.FNuaa = nuaa;
        steel.FNsa = rail->GetNsa();
        steel.FPhi = phiAnchor;
        steel.FNsa_phi = steel.FPhi * steel.FNsa;
        perform(steel, nuaa, steel.FNsa_phi);
        auto& connection = *anchor->FZugAnkerSchiene;
        connection.FNuaa = nuaa;
        connection.FNsc = rail->GetNsc();
        connection.FPhi = phiConnection;
        connection.FNsc_phi = connection.FPhi * connection.FNsc;
        perform(connection, nuaa, connection.FNsc_phi);

        // φN_cb = [0.75 ·] φ · N_b · ψ_s,N · ψ_ed,N · ψ_co,N · ψ_c,N · ψ_cp,N.
        auto& cone = *anchor->FZugBetonausbruch;
        cone.FNuaa = nuaa;
        cone.FFc = fc;
        cone.Fhef = hef;
        cone.FLambda = lambda;
        cone.FPsi_chN = alphaChN;
        cone.FPsi_cN = cone.FPsi_con = cone.FPsi_cpN = cone.FPsi_en = cone.FPsi_sn = 1;
        cone.Fscrn = TDBRailData_US::Scrn(aMode, hef);
        cone.Fccrn = TDBRailData_US::Ccrn(aMode, hef);
        cone.Fc1 = edge;
        cone.FNb = nb;
        cone.FNcb = nb;
        cone.FNcb_phi = seismic * phiConeN * cone.FNcb;
        perform(cone, nuaa, cone.FNcb_phi);

        // φN_p = [0.75 ·] φ · N_pn · ψ_cp with N_pn = F_c · N_p = 1.4 · N_cb.
        auto& pullOut = *anchor->FZugHerausziehen;
        pullOut.FNuaa = nuaa;
        pullOut.FPsicp = 1;
        pullOut.FNp = kPullOutFactor * cone.FNcb / strengthFactor;
        pullOut.FNp_phi = seismic * phiPullOut * strengthFactor * pullOut.FNp * pullOut.FPsicp;
        perform(pullOut, nuaa, pullOut.FNp_phi);

        // φV_cb = φ · V_b · ψ (all 1) with V_b = α · √f'c · c1^(4/3).
        if (position.Geometry().FHasC1_1) { // no edge c1,1, no edge breakout towards it
            // At a QEV bracket the QEV record of the code takes the check.
            TQuerBetonkantenbruchUS* qev = nullptr;
            if (qevEdge)
                qev = aMode == pmCanada ? static_cast<TQuerBetonkantenbruchUS*>(
                                              anchor->FQuerBetonkantenbruch1_1_CAN_QEV.get())
                                        : anchor->FQuerBetonkantenbruch1_1_USA_QEV.get();
            TQuerBetonkantenbruchUS& edgeCheck = qev ? *qev : *anchor->FQuerBetonkantenbruch1_1;
            edgeCheck.FVuaa = vuaa;
            edgeCheck.FC1 = edge;
            edgeCheck.Fhef = hef;
            edgeCheck.FLambda = lambda;
            edgeCheck.FAlpha_p = alphaV;
            edgeCheck.FPsi_90v = edgeCheck.FPsi_cov = edgeCheck.FPsi_cv = edgeCheck.FPsi_hv =
                edgeCheck.FPsi_sv = 1;
            edgeCheck.FPsirev = 1;
            edgeCheck.FVb = vb;
            edgeCheck.FVcb = vb;
            edgeCheck.FVcb_phi = phiConcreteV * edgeCheck.FVcb;
            perform(edgeCheck, vuaa, edgeCheck.FVcb_phi);
            const QEVUnits qevUnits{aMode == pmUSA_imperial, phiConcreteV};
            if (auto* us = dynamic_cast<TQuerBetonkantenbruchUS_QEV*>(qev))
                fillQEVEdge(*us, qevBar, fcEdge, qevUnits);
            else if (auto* ca = dynamic_cast<TQuerBetonkantenbruchCAN_QEV*>(qev))
                fillQEVEdge(*ca, qevBar, fcEdge, qevUnits);
        }

        // φV_cp = φ · k_cp · N_cb.
        auto& pryOut = *anchor->FQuerYPryout;
        pryOut.FVuaay = vuaa;
        pryOut.Fhef = hef;
        pryOut.Fkcp = kPryOutFactor;
        pryOut.FLambda = lambda;
        pryOut.FNb = cone.FNb;
        pryOut.FNcb = cone.FNcb;
        pryOut.FPsi_chN = alphaChN;
        pryOut.FPsi_cn = pryOut.FPsi_con = pryOut.FPsi_cpN = pryOut.FPsi_edn = pryOut.FPsi_ren =
            pryOut.FPsi_sn = 1;
        pryOut.Fscrn = cone.Fscrn;
        pryOut.Fccrn = cone.Fccrn;
        pryOut.Fc1 = edge;
        pryOut.FVcp = pryOut.Fkcp * pryOut.FNcb;
        pryOut.FVcp_phi = phiConcreteV * pryOut.FVcp;
        perform(pryOut, vuaa, pryOut.FVcp_phi);
    }

    // Fatigue: one check of the load position, the largest range at a load point or an anchor against
    // φ · ΔN_sa (the channel's fatigue limit, else a share of N_sa; φ of the anchor steel). β_V is 0: the
    // loads have no shear range.
    if (shares.fatigue()) {
        double range = 0;
        for (const LoadShares::Load& load : shares.loads)
            range = std::max(range, std::fabs(load.dnd));
        for (const double anchorRange : shares.anchorDN)
            range = std::max(range, std::fabs(anchorRange));
        range *= force;
        const double resistance = phiAnchor * steelFatigueRk(rail->GetDeltaNRksoo(), rail->GetNsa());
        TDynamicUS& fatigue = laststellung->DynamicNW();
        fatigue.FbetaN = utilisation(range, resistance) / 100;
        fatigue.FbetaV = 0;
        perform(fatigue, range, resistance);
    }
}

} // namespace tervane
