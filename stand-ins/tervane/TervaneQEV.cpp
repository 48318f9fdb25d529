// The bars' part of the QEV edge check. The bars' resistance V_Rd,re is the smaller of bond and steel
// (two legs), over the eccentricity x = 1; the concrete strut V_Rd,st = ψ_st,V · V_Rk,c over its partial
// factor with ψ_st,V = 1; V_Rd,a = V_Rd,re + V_Rd,st. The bars are of grade 500 (N/mm²).
#include "TervaneQEV.h"

#include "TervaneMethod.h"

#include "catalog/DBRail.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "model/ParameterNachweisUS.h"
#include "model/ZRBPosition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tervane {
namespace {

constexpr double kBarYield = 500;      // f_yk of the bars, N/mm²
constexpr double kBarGamma = 1.15;     // γ_s of the bars
constexpr double kStrutFactor = 1;     // ψ_st,V
constexpr double kEccentricity = 1;    // x
constexpr double kAS5216BarPhi = 0.75; // Φ and Φ_Ms,re of the AS 5216 bar line
constexpr double kUSBarPhi = 0.75;     // Φ of the US bar line
constexpr double kCABarPhi = 0.85;     // Φ_s and R of the Canadian bar line
constexpr double kCABondDivisor = 1.15;
constexpr double kPsiToMPa = 0.00689475729; // N/mm² per psi

double barArea(const QEVBar& aBar) {
    return std::numbers::pi * aBar.diameter * aBar.diameter / 4;
}

} // namespace

bool isQEVEdge(const TZRBPosition& aPosition, const TDBRail& aRail) {
    const TChannelPosition where = aPosition.Geometry().FChannelPosition;
    return aRail.GetIsQEVSchiene() && aPosition.Geometry().FHasC1_1 &&
           (where == cpTopOfSlabBracket_QEV || where == cpGeneralBracket_QEV);
}

void fillQEVEdge(TQuerbetonkantenbruchQEVEN1992_4& c, const QEVBar& aBar, double aFbd) {
    c.FIsQEV = true;
    c.Fds_re = aBar.diameter;
    c.Fl1_re = aBar.length;
    c.Ffbd = aFbd;
    c.FAlpha2b = 1;
    c.FAs_re = barArea(aBar);
    c.Ffyd_re = kBarYield / kBarGamma;
    c.Fexz = kEccentricity;
    // N and N/mm² in the bracket, kN outside.
    c.FNRd_re = std::numbers::pi * c.Fds_re * c.Fl1_re * c.Ffbd / c.FAlpha2b / 1000;
    c.FVRd_re = std::min(c.FNRd_re, c.FAs_re * c.Ffyd_re * 2 / 1000) / c.Fexz;
    c.FPsi_stv = kStrutFactor;
    c.FVRdst = c.FPsi_stv * c.FVrkc / c.FGammaMc;
    c.FVRd_a = c.FVRd_re + c.FVRdst;
    perform(c, c.FVEda, std::max(c.FVRd_a, c.FVRdc));
}

void fillQEVEdge(TQuerbetonkantenbruchQEVAS5216& c, const QEVBar& aBar, double aFck) {
    c.FIsQEV = true;
    c.FLsytb = aBar.length;
    c.Fdb = aBar.diameter;
    c.Fk1 = c.Fk2 = c.Fk3 = 1;
    c.Ffc_sqrt = std::sqrt(aFck);
    c.FNRk1 = c.FLsytb * std::numbers::pi * c.Fdb * c.Fk2 * c.Ffc_sqrt / (2 * c.Fk1 * c.Fk3) / 1000;
    c.FNRk2 = c.FLsytb * std::numbers::pi * c.Fdb / (0.232 * c.Fk1) / 1000;
    c.FNRk = std::min(c.FNRk1, c.FNRk2);
    c.FNRd = kAS5216BarPhi * c.FNRk;
    c.FAs_re = barArea(aBar);
    c.Ffys = kBarYield;
    c.Fexz = kEccentricity;
    c.FVRd_re = std::min(c.FNRd, kAS5216BarPhi * c.FAs_re * c.Ffys * 2 / 1000) / c.Fexz;
    c.FPsi_stv = kStrutFactor;
    c.FPhi_Mc = 1 / c.FGammaMc;
    c.FVRdst = c.FPsi_stv * c.FVrkc * c.FPhi_Mc;
    c.FVRd_a = c.FVRd_re + c.FVRdst;
    perform(c, c.FVEda, std::max(c.FVRd_a, c.FVRdc));
}

void fillQEVEdge(TQuerBetonkantenbruchUS_QEV& c, const QEVBar& aBar, double aFc, const QEVUnits& aUnits) {
    c.FIsQEV = true;
    c.Fl1_re = aBar.length;
    c.Fdb = aBar.diameter;
    c.FLambda_bond = 1;
    c.Ffc_sqrt = std::sqrt(aFc);
    c.Fcb = 2 * c.Fdb; // the cover of the bar
    c.FKtr = 0;
    c.FBeta_1 = (c.Fcb + c.FKtr) / c.Fdb;
    c.FPsi_t = c.FPsi_e = c.FPsi_s = 1;
    c.FBeta_2 = c.FPsi_t * c.FPsi_e * c.FPsi_s;
    c.FAs_re = barArea(aBar);
    c.Fexz = kEccentricity;
    // The bond strength in the code's own form: 40 / 3 in lbs, in, psi; 1.1 in N, mm, N/mm² (printed in kN).
    const double bond = c.Fl1_re * c.FLambda_bond * c.Ffc_sqrt * c.FBeta_1 / c.FBeta_2 * c.FAs_re / c.Fdb;
    c.FNbond_re = aUnits.imperial ? bond * 40 / 3 : bond * 1.1 / 1000;
    c.Ffy_re = aUnits.imperial ? kBarYield / kPsiToMPa : kBarYield;
    const double steel = c.FAs_re * c.Ffy_re * 2 / (aUnits.imperial ? 1 : 1000);
    c.FNRd_re = kUSBarPhi * c.FNbond_re;
    c.FVRd_re = kUSBarPhi * std::min(c.FNbond_re, steel) / c.Fexz;
    c.FPsi_stv = kStrutFactor;
    c.FPhi_QEV = aUnits.phi;
    c.FPhiVst = c.FPsi_stv * c.FVcb * c.FPhi_QEV;
    c.FVRd_a = c.FVRd_re + c.FPhiVst;
    perform(c, c.FVuaa, std::max(c.FVRd_a, c.FVcb_phi));
}

void fillQEVEdge(TQuerBetonkantenbruchCAN_QEV& c, const QEVBar& aBar, double aFc, const QEVUnits& aUnits) {
    c.FIsQEV = true;
    c.Fld = aBar.length;
    c.Fdb = aBar.diameter;
    c.Ffc_sqrt = std::sqrt(aFc);
    c.Fdcs = 2 * c.Fdb; // the cover of the bar
    c.FKtr = 0;
    c.FBeta_1 = c.Fdcs + c.FKtr;
    c.Fk1 = c.Fk2 = c.Fk3 = c.Fk4 = 1;
    c.FBeta_2 = c.Fk1 * c.Fk2 * c.Fk3 * c.Fk4;
    // N in the bracket, kN outside.
    c.FNbond_re = c.Fld * c.Ffc_sqrt * c.FBeta_1 / c.FBeta_2 / kCABondDivisor / 1000;
    c.FAb_re = barArea(aBar);
    c.Ffy_re = kBarYield;
    c.Fexz = kEccentricity;
    c.FNRd_re = kCABarPhi * kCABarPhi * c.FNbond_re;
    c.FVRd_re = kCABarPhi * kCABarPhi * std::min(c.FNbond_re, c.FAb_re * c.Ffy_re * 2 / 1000) / c.Fexz;
    c.FPsi_stv = kStrutFactor;
    c.FRphi = aUnits.phi;
    c.FRVst = c.FPsi_stv * c.FVcb * c.FRphi;
    c.FVRd_a = c.FVRd_re + c.FRVst;
    perform(c, c.FVuaa, std::max(c.FVRd_a, c.FVcb_phi));
}

} // namespace tervane
