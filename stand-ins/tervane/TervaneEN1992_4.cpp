// The EN 1992-4 family (EN 1992-4 with its national variants, AS 5216): characteristic resistances over
// partial factors, in kN and mm.
#include "TervaneMethod.h"
#include "TervaneQEV.h"

#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBScrew.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"

#include <cmath>

namespace tervane {

void fillEN1992_4(const TZRBPosition& position, TProductMode aMode, const Candidate& c,
                  const LoadShares& shares, TParameterResult& result) {
    const auto* railData = europeanDataOf(*c.rail);
    const auto* screwData = europeanDataOf(*c.screw);
    if (!railData || !screwData) return;
    auto* laststellung = dynamic_cast<TLaststellungEN1992_4*>(
        result.LaststellungsList().NewLaststellung(aMode, bvCEN, false, 100));
    if (!laststellung) return;
    const double fck = position.Material().Getfck(aMode).GetValueIn(su_N_mm2);
    const bool cracked = position.Material().FGerissen;
    const double hef = railData->Gethef();
    const double edge = position.Geometry().FC1_1Schiene.GetValueIn(lu_mm);

    // Design loads: the loads as entered, each with the lip and bolt checks.
    for (const LoadShares::Load& load : shares.loads) {
        auto* design =
            dynamic_cast<TCustomDesignLoadEN1992_4*>(appendDesignLoad(*laststellung, aMode, load, fu_kN, 1));
        if (!design) continue;
        auto& lips = *design->FZugProfilschenkel;
        lips.FNEd_cb = load.nd;
        fillLips(lips, *railData, load.nd);
        lips.FNrks_l_0 = lips.FNrks_l;
        lips.FPsilN = 1;
        // The steel interaction exponent the interactions read from the shear records across the channel.
        design->FQuerYAufbiegungSchiene1->FAlpha = design->FQuerYAufbiegungSchiene2->FAlpha = kSteelAlpha;
        auto& bolt = *design->FZugSchraube;
        bolt.FNEd_cb = load.nd;
        setResistance(bolt, load.nd, screwData->GetNrks(), screwData->GetgammaMs(), bolt.FNrks, bolt.FGammaMs,
                      bolt.FNRds);
        fillLoadSteelFatigue(*design->FDynamicStahlversagen, *railData, shares, load);
    }

    // Anchor loads: anchor and connection steel, pull-out, concrete cone, concrete edge, pry-out, the anchor
    // steel along the channel and, under a fatigue range, the fatigue of steel, cone and pull-out.
    // Under a fire resistance class the concrete records hold the reduced strengths; the fatigue checks
    // keep the ambient ones.
    // In lightweight concrete the cone, pull-out and edge strengths carry the factor λ of the density.
    const FireReduction fire = fireReductionOf(position);
    const double lambda = position.Material().Lambda(aMode);
    const double k1 = cracked ? 8.9 : 12.7;
    const double nrkc0Ambient = lambda * k1 * std::sqrt(fck) * std::pow(hef, 1.5) / 1000.0;
    const double nrkc0 = fire.cone(hef) * nrkc0Ambient;
    const double k2 = cracked ? 7.5 : 10.5;
    const TDBRailData_EN1992_4* enData = c.rail->EN1992_4();
    const double ah = enData ? enData->GetAh() : 0.0;
    const double nrkpAmbient = lambda * k2 * ah * fck / 1000.0;
    const double k12 = cracked ? 7.5 : 10.5;
    const double vrkc0Ambient =
        lambda * k12 * std::sqrt(fck) * std::pow(std::max(edge, 0.0), 4.0 / 3.0) / 1000.0;
    const double vrkc0 = fire.basic() * vrkc0Ambient;
    const bool qevEdge = isQEVEdge(position, *c.rail);
    const QEVBar qevBar{railData->GetStabDurchmesser_QEV(), railData->GetStabLaenge_QEV()};
    const double fbd = position.Material().Getfbd0().GetValueIn(su_N_mm2);
    const double gammaMc = factorOr(railData->GetGammaMc_N(), kDefaultGamma);
    for (size_t a = 0; a < shares.anchorX.size(); ++a) {
        auto* anchor = dynamic_cast<TCustomAnchorLoadEN1992_4*>(
            appendAnchorLoad(*laststellung, aMode, c.rail->GetAnkertyp(), shares, a, fu_kN, 1));
        if (!anchor) continue;
        const double ned = shares.anchorN[a], ved = shares.anchorV[a];
        fillAnchorSteel(*anchor->FZugAnker, *anchor->FZugAnkerSchiene, *railData, ned);
        fillAnchorShearAlong(*anchor->FQuerAnkerX, *railData, shares.anchorVx[a], shares);
        fillAnchorSteelFatigue(*anchor->FDynamicStahlversagen, *railData, shares, a);
        anchor->FQuerAnkerY1->FAlpha = anchor->FQuerAnkerY2->FAlpha = kSteelAlpha;

        // N_Rk,p = k2 · A_h · f_ck (under fire · 0.25 or 0.2); without A_h in the catalog the check is not
        // performed.
        auto& pullOut = *anchor->FZugHerausziehen;
        if (ah > 0) {
            pullOut.FNEda = ned;
            pullOut.FNrkc0 = nrkc0;
            pullOut.Fk2 = k2;
            pullOut.FAh = ah;
            pullOut.Ffck = fck;
            setResistance(pullOut, ned, fire.basic() * nrkpAmbient, railData->GetGammaMp_N(), pullOut.FNrkp,
                          pullOut.FGammaMp, pullOut.FNrdp);
            auto& pullOutFatigue = *anchor->FDynamicHerausziehen;
            if (fillPullOutFatigue(pullOutFatigue, shares, a, nrkpAmbient, pullOut.FGammaMp)) {
                pullOutFatigue.Fk2 = k2;
                pullOutFatigue.FAh = ah;
                pullOutFatigue.Ffck = fck;
                pullOutFatigue.FEtapkfat = kConcreteFatigueEfficiency;
                pullOutFatigue.FGammaMpfat = pullOutFatigue.FGammaMpfatn = pullOut.FGammaMp;
            }
        }
        auto& cone = *anchor->FZugBetonausbruch;
        cone.FNEda = ned;
        cone.FNrkc0 = nrkc0;
        cone.Fhef = hef;
        cone.Fk1 = k1;
        cone.Ffck = fck;
        cone.FPsi_ren = cone.FPsiAN = cone.FPsi_ch_sN = cone.FPsi_ch_eN = cone.FPsi_ch_cN = 1;
        setResistance(cone, ned, nrkc0, gammaMc, cone.FNrkc, cone.FGammamc, cone.FNRdc);
        auto& coneFatigue = *anchor->FDynamicBetonausbruch;
        if (fillConeFatigue(coneFatigue, shares, a, nrkc0Ambient, cone.FGammamc)) {
            coneFatigue.FEtackfat = kConcreteFatigueEfficiency;
            coneFatigue.FGammaMcfat = coneFatigue.FGammaMcfatn = cone.FGammamc;
        }
        if (position.Geometry().FHasC1_1) { // no edge c1,1, no edge breakout towards it
            // At a QEV bracket the QEV record takes the check, with the ambient strength (its report lines
            // have no fire form).
            TCustomQuerbetonkantenbruchQEVEN1992_4* qev = nullptr;
            if (qevEdge) {
                if (auto* en = dynamic_cast<TAnchorLoadEN1992_4*>(anchor))
                    qev = en->FQuerbetonkantenbruch1_1_QEV.get();
                else if (auto* as = dynamic_cast<TAnchorLoadAS5216*>(anchor))
                    qev = as->FQuerbetonkantenbruch1_1_QEV.get();
            }
            TQuerBetonkantenbruchEN1992_4& edgeCheck = qev ? *qev : *anchor->FQuerBetonkantenbruch1_1;
            const double edgeRk = qev ? vrkc0Ambient : vrkc0;
            edgeCheck.FVEda = ved;
            edgeCheck.FC1 = edge;
            edgeCheck.Fhef = hef;
            edgeCheck.FVrkc0 = edgeRk;
            edgeCheck.Fk12 = k12;
            edgeCheck.FFck = fck;
            edgeCheck.FPsi_ch_90v = edgeCheck.FPsi_ch_sv = edgeCheck.FPsi_ch_cv = edgeCheck.FPsi_ch_hv =
                edgeCheck.FPsi_rev = 1;
            setResistance(edgeCheck, ved, edgeRk, railData->GetGammaMc_V(), edgeCheck.FVrkc,
                          edgeCheck.FGammaMc, edgeCheck.FVRdc);
            if (auto* en = dynamic_cast<TQuerbetonkantenbruchQEVEN1992_4*>(qev))
                fillQEVEdge(*en, qevBar, fbd);
            else if (auto* as = dynamic_cast<TQuerbetonkantenbruchQEVAS5216*>(qev))
                fillQEVEdge(*as, qevBar, fck);
        }
        // V_Rk,cp = k8 · N_Rk,c with N_Rk,c = N⁰_Rk,c (every ψ 1).
        auto& pryOut = *anchor->FQuerYPryout;
        pryOut.FVeday = ved;
        pryOut.FNrkc0 = nrkc0;
        pryOut.FNrkc = nrkc0;
        pryOut.Fk1 = k1;
        pryOut.Fk8 = kPryOutFactor;
        pryOut.Fhef = hef;
        pryOut.FFck = fck;
        pryOut.FPsi_AN = pryOut.FPsi_ch_sN = pryOut.FPsi_ch_eN = pryOut.FPsi_ch_cN = pryOut.FPsi_reN = 1;
        setResistance(pryOut, ved, kPryOutFactor * nrkc0, gammaMc, pryOut.FVrkcp, pryOut.FGammaMc,
                      pryOut.FVRdcp);
    }
}

} // namespace tervane
