// The EN 1992-4 family (EN 1992-4 with its national variants, AS 5216): characteristic resistances over
// partial factors, in kN and mm.
#include "TervaneMethod.h"

#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBScrew.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"

#include <cmath>

namespace tervane {
namespace {

// Sets a check: design resistance R_d = R_k / γ and its utilisation.
void setCheck(TNachweis& check, double effect, double resistance, double gamma, double& rkField,
              double& rdField, double& gammaField) {
    gammaField = gamma;
    rkField = resistance;
    rdField = resistance / gamma;
    perform(check, effect, rdField);
}

double gammaOr(double value) {
    return factorOr(value, kDefaultGamma);
}

} // namespace

void fillEN1992_4(const TZRBPosition& position, TProductMode aMode, const Candidate& c,
                  TParameterResult& result) {
    auto* laststellung = dynamic_cast<TLaststellungEN1992_4*>(
        result.LaststellungsList().NewLaststellung(aMode, bvCEN, false, 100));
    const auto* railData = europeanDataOf(*c.rail);
    const auto* screwData = europeanDataOf(*c.screw);
    if (!laststellung || !railData || !screwData) return;
    const double fck = position.Material().Getfck(aMode).GetValueIn(su_N_mm2);
    const bool cracked = position.Material().FGerissen;
    const double hef = railData->Gethef();
    const double edge = position.Geometry().FC1_1Schiene.GetValueIn(lu_mm);
    const LoadShares shares = shareLoads(position, c);

    // Design loads: the loads as entered, each with the lip and bolt checks.
    for (const LoadShares::Load& load : shares.loads) {
        auto* design = dynamic_cast<TCustomDesignLoadEN1992_4*>(
            laststellung->Bemessungslasten().NewDesignload(aMode, false));
        if (!design) continue;
        design->FNd = ForceRecord(load.nd, fu_kN);
        design->FVyd = ForceRecord(load.vyd, fu_kN);
        design->Fx = XLengthRecord(load.x, OwnCustomUnits::lu_mm);
        auto& lips = *design->FZugProfilschenkel;
        lips.FNEd_cb = load.nd;
        setCheck(lips, load.nd, railData->GetNrks_l(), gammaOr(railData->GetGammaMsl_N()), lips.FNrks_l,
                 lips.FNRds_l, lips.FGammaMsl);
        auto& bolt = *design->FZugSchraube;
        bolt.FNEd_cb = load.nd;
        setCheck(bolt, load.nd, screwData->GetNrks(), gammaOr(screwData->GetgammaMs()), bolt.FNrks,
                 bolt.FNRds, bolt.FGammaMs);
    }

    // Anchor loads: anchor and connection steel, pull-out, concrete cone, concrete edge and pry-out.
    const double k1 = cracked ? 8.9 : 12.7;
    const double nrkc0 = k1 * std::sqrt(fck) * std::pow(hef, 1.5) / 1000.0;
    const double k12 = cracked ? 7.5 : 10.5;
    const double vrkc0 = k12 * std::sqrt(fck) * std::pow(std::max(edge, 0.0), 4.0 / 3.0) / 1000.0;
    const double gammaMc = gammaOr(railData->GetGammaMc_N());
    for (size_t a = 0; a < shares.anchorX.size(); ++a) {
        auto* anchor = dynamic_cast<TCustomAnchorLoadEN1992_4*>(
            laststellung->Ankerlasten().NewAnchorload(aMode, c.rail->GetAnkertyp(), false));
        if (!anchor) continue;
        const double ned = shares.anchorN[a], ved = shares.anchorV[a];
        anchor->FNd = ForceRecord(ned, fu_kN);
        anchor->FVyd = ForceRecord(ved, fu_kN);
        anchor->Fx = XLengthRecord(shares.anchorX[a], OwnCustomUnits::lu_mm);

        auto& steel = *anchor->FZugAnker;
        steel.FNEda = ned;
        setCheck(steel, ned, railData->GetNrks_a(), gammaOr(railData->GetGammaMs_N()), steel.FNrks_a,
                 steel.FNRds_a, steel.FGammaMs);
        auto& connection = *anchor->FZugAnkerSchiene;
        connection.FNEda = ned;
        setCheck(connection, ned, railData->GetNrks_c(), gammaOr(railData->GetGammaMsca_N()),
                 connection.FNRks_c, connection.FNRds_c, connection.FGammaMsc);
        auto& pullOut = *anchor->FZugHerausziehen;
        pullOut.FNEda = ned;
        pullOut.FNrkc0 = nrkc0;
        pullOut.Ffck = fck;
        setCheck(pullOut, ned, kPullOutFactor * nrkc0, gammaOr(railData->GetGammaMp_N()), pullOut.FNrkp,
                 pullOut.FNrdp, pullOut.FGammaMp);
        auto& cone = *anchor->FZugBetonausbruch;
        cone.FNEda = ned;
        cone.FNrkc0 = nrkc0;
        cone.Fhef = hef;
        cone.Fk1 = k1;
        cone.Ffck = fck;
        cone.FPsi_ren = cone.FPsiAN = cone.FPsi_ch_sN = cone.FPsi_ch_eN = cone.FPsi_ch_cN = 1;
        setCheck(cone, ned, nrkc0, gammaMc, cone.FNrkc, cone.FNRdc, cone.FGammamc);
        auto& edgeCheck = *anchor->FQuerBetonkantenbruch1_1;
        edgeCheck.FVEda = ved;
        edgeCheck.FC1 = edge;
        edgeCheck.Fhef = hef;
        edgeCheck.FVrkc0 = vrkc0;
        edgeCheck.Fk12 = k12;
        edgeCheck.FFck = fck;
        edgeCheck.FPsi_ch_90v = edgeCheck.FPsi_ch_sv = edgeCheck.FPsi_ch_cv = edgeCheck.FPsi_ch_hv = 1;
        setCheck(edgeCheck, ved, vrkc0, gammaOr(railData->GetGammaMc_V()), edgeCheck.FVrkc, edgeCheck.FVRdc,
                 edgeCheck.FGammaMc);
        auto& pryOut = *anchor->FQuerYPryout;
        pryOut.FVeday = ved;
        pryOut.FNrkc0 = nrkc0;
        pryOut.FNrkc = nrkc0;
        pryOut.Fk8 = kPryOutFactor;
        pryOut.Fhef = hef;
        pryOut.FFck = fck;
        setCheck(pryOut, ved, kPryOutFactor * nrkc0, gammaMc, pryOut.FVrkcp, pryOut.FVRdcp, pryOut.FGammaMc);
    }
}

} // namespace tervane
