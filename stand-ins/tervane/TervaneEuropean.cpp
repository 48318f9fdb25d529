// The European family (European design method, Hong Kong): characteristic resistances over partial
// factors, in kN and mm, with the concrete values in the family's form (cube strength, α_ch, α_p).
#include "TervaneMethod.h"

#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBScrew.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"

#include <cmath>

namespace tervane {
namespace {

constexpr double kConeFactor = 8.5;      // N⁰_Rk,c = 8.5 · α_ch · √f_ck,cube · h_ef^1.5 (N)
constexpr double kUncrackedFactor = 1.4; // ψ_ucr,N of uncracked concrete
constexpr double kDefaultAlphaP = 1.0;   // α_p when the catalog has none
constexpr double kFireCubeStrength = 25; // f_ck,cube of the fire forms, whatever the grade (N/mm²)
constexpr double kPryOutReinforcedShare = 0.75; // of k5 · N_Rk,c where y reinforcement takes the shear

} // namespace

void fillEuropean(const TZRBPosition& position, TProductMode aMode, const Candidate& c,
                  const LoadShares& shares, TParameterResult& result) {
    const TDBRailData_EU* rail = aMode == pmHongKong ? c.rail->HK() : c.rail->CEN();
    const TDBScrewData_EU* screw = aMode == pmHongKong ? c.screw->HK() : c.screw->CEN();
    if (!rail || !screw) return;
    auto* laststellung =
        dynamic_cast<TLaststellungEU*>(result.LaststellungsList().NewLaststellung(aMode, bvCEN, false, 100));
    if (!laststellung) return;
    const bool cracked = position.Material().FGerissen;
    const double fckCube = position.Material().Getfck_cube(aMode).GetValueIn(su_N_mm2);
    const double hef = rail->Gethef();
    const double edge = std::max(position.Geometry().FC1_1Schiene.GetValueIn(lu_mm), 0.0);

    for (const LoadShares::Load& load : shares.loads) {
        auto* design = dynamic_cast<TDesignLoadEU*>(appendDesignLoad(*laststellung, aMode, load, fu_kN, 1));
        if (!design) continue;
        auto& lips = *design->FZugProfilschenkel;
        lips.FNEd = load.nd;
        fillLips(lips, *rail, load.nd);
        auto& bolt = *design->FZugSchraube;
        bolt.FNEd = load.nd;
        setResistance(bolt, load.nd, screw->GetNrks(), screw->GetgammaMs(), bolt.FNrkss, bolt.FGammaMs,
                      bolt.FNRdss);
        fillLoadSteelFatigue(*design->FDynamicStahlversagen, *rail, shares, load);
    }

    // The concrete values; every α and ψ not named here is 1. Under a fire resistance class the cone and the
    // edge take the reduced strengths of the cube strength 25 N/mm² and pull-out its reduction; N_Rk,p and
    // the fatigue checks keep the ambient values.
    const FireReduction fire = fireReductionOf(position);
    const double fireFckCube = fire.active ? kFireCubeStrength : fckCube;
    const double alphaCh = rail->Alphach();
    const double psiUcr = cracked ? 1.0 : kUncrackedFactor;
    const double pryOutShare =
        position.ReinforcementShear().HasEnabledAndZulageOrRegularY() ? kPryOutReinforcedShare : 1.0;
    // In lightweight concrete the cone, the edge and (in the European method) the pull-out's design
    // resistance carry the factor λ of the density; N_Rk,p is that of normal-weight concrete.
    const double lambda = position.Material().Lambda(aMode);
    const double pullOutLambda = aMode == pmHongKong ? 1.0 : lambda;
    // Hong Kong's pull-out, without a lightweight form, takes the fire reduction of its class in any
    // concrete.
    const TFeuerwiderstandsdauer fireClass = position.Loads().FFeuerwiderstandsdauer;
    const FireReduction pullOutFire =
        aMode == pmHongKong ? FireReduction{fireClass != fwdNone, fireClass == fwdR120} : fire;
    const double nrkc0Normal = kConeFactor * alphaCh * std::sqrt(fckCube) * std::pow(hef, 1.5) / 1000.0;
    const double nrkc0Ambient = lambda * nrkc0Normal;
    const double nrkc0 = fire.cone(hef) * lambda * kConeFactor * alphaCh * std::sqrt(fireFckCube) *
                         std::pow(hef, 1.5) / 1000.0;
    const double nrkc = nrkc0 * psiUcr;
    const double alphaP = factorOr(cracked ? rail->GetAlphap() : rail->GetAlphapUngerissen(), kDefaultAlphaP);
    const double vrkc0 =
        fire.basic() * lambda * alphaP * std::sqrt(fireFckCube) * std::pow(edge, 1.5) / 1000.0;
    for (size_t a = 0; a < shares.anchorX.size(); ++a) {
        auto* anchor = dynamic_cast<TAnchorLoadEU*>(
            appendAnchorLoad(*laststellung, aMode, c.rail->GetAnkertyp(), shares, a, fu_kN, 1));
        if (!anchor) continue;
        const double ned = shares.anchorN[a], ved = shares.anchorV[a];
        fillAnchorSteel(*anchor->FZugAnker, *anchor->FZugAnkerSchiene, *rail, ned);
        fillAnchorShearAlong(*anchor->FQuerAnkerX, *rail, shares.anchorVx[a], shares);
        fillAnchorSteelFatigue(*anchor->FDynamicStahlversagen, *rail, shares, a);

        // N_Rd,p = N_Rk,p · ψ_c · ψ_ucr,N / γ_Mp (under fire · 0.25 or 0.2) with N_Rk,p = 1.4 · N⁰_Rk,c and
        // ψ_c = 1.
        auto& pullOut = *anchor->FZugHerausziehen;
        pullOut.FNEda = ned;
        pullOut.FNrkc0 = nrkc0Normal;
        pullOut.FPsi_c = 1;
        pullOut.FPsi_ucrn = psiUcr;
        pullOut.FNrkp = kPullOutFactor * nrkc0Normal;
        pullOut.FGammaMp = factorOr(rail->GetGammaMp_N(), kDefaultGamma);
        pullOut.FNrdp = pullOutFire.basic() * pullOut.FNrkp * pullOutLambda * psiUcr / pullOut.FGammaMp;
        perform(pullOut, ned, pullOut.FNrdp);
        auto& pullOutFatigue = *anchor->FDynamicHerausziehen;
        if (fillPullOutFatigue(pullOutFatigue, shares, a, pullOut.FNrkp, pullOut.FGammaMp)) {
            pullOutFatigue.FEtapdfat = kConcreteFatigueEfficiency;
            pullOutFatigue.FPsic = pullOut.FPsi_c;
            pullOutFatigue.FPsiucrN = psiUcr;
        }

        // N_Rd,c = N⁰_Rk,c · α_s,N · α_c,N · α_e,N · ψ_re,N · ψ_ucr,N / γ_Mc.
        auto& cone = *anchor->FZugBetonausbruch;
        cone.FNEda = ned;
        cone.Fhef = hef;
        cone.Falpha_ch = alphaCh;
        cone.FFck_cube = fckCube;
        cone.FNrkc0 = nrkc0;
        cone.FAlpha_sn = cone.FAlpha_cn = cone.FAlpha_en = cone.FPsi_ren = cone.FPsiAN = 1;
        cone.FPsi_ucrn = psiUcr;
        cone.Fscrn = TCustomDBRailData_EU::Scrn(hef);
        cone.Fccrn = TCustomDBRailData_EU::Ccrn(hef);
        cone.Fc1 = edge;
        setResistance(cone, ned, nrkc, rail->GetGammaMc_N(), cone.FNrkc, cone.FGammamc, cone.FNRdc);
        if (fillConeFatigue(*anchor->FDynamicBetonausbruch, shares, a, nrkc0Ambient * psiUcr, cone.FGammamc))
            anchor->FDynamicBetonausbruch->FEtacdfat = kConcreteFatigueEfficiency;

        // V_Rd,c = V⁰_Rk,c · α_s,V · α_c,V · α_h,V · α_90,V / γ_Mc with V⁰_Rk,c = α_p · √f_ck,cube · c1^1.5.
        if (position.Geometry().FHasC1_1) { // no edge c1,1, no edge breakout towards it
            auto& edgeCheck = *anchor->FQuerBetonkantenbruch1_1;
            edgeCheck.FVEda = ved;
            edgeCheck.FC1 = edge;
            edgeCheck.Fhef = hef;
            edgeCheck.FAlpha_P = alphaP;
            edgeCheck.FVrkc0 = vrkc0;
            edgeCheck.FAlpha_sv = edgeCheck.FAlpha_cv = edgeCheck.FAlpha_hv = edgeCheck.FAlpha_90v =
                edgeCheck.FPsi_rev = 1;
            setResistance(edgeCheck, ved, vrkc0, rail->GetGammaMc_V(), edgeCheck.FVrkc, edgeCheck.FGammaMc,
                          edgeCheck.FVRdc);
        }

        // V_Rd,cp = k5 · N_Rk,c / γ_Mc, three quarters of it with supplementary or regular y reinforcement.
        auto& pryOut = *anchor->FQuerYPryout;
        pryOut.FVeday = ved;
        pryOut.Fhef = hef;
        pryOut.FAlpha_ch = alphaCh;
        pryOut.FNrkc0 = nrkc0;
        pryOut.FAlpha_sn = pryOut.FAlpha_cn = pryOut.FAlpha_en = pryOut.FPsi_reN = pryOut.FPsi_AN = 1;
        pryOut.FPsi_ucrn = psiUcr;
        pryOut.FNrkc = nrkc;
        pryOut.Fk5 = kPryOutFactor;
        pryOut.Fscrn = cone.Fscrn;
        pryOut.Fccrn = cone.Fccrn;
        setResistance(pryOut, ved, pryOutShare * kPryOutFactor * nrkc, rail->GetGammaMc_N(), pryOut.FVrkcp,
                      pryOut.FGammaMc, pryOut.FVRdcp);
    }
}

} // namespace tervane
