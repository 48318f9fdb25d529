#pragma once
// Lines shared by the check builders of the European modules (EuropeanChecks*.cpp).
#include "reports/TensionSteelChecks.h"

// α_ch, h_ef and N⁰_Rk,c of a check record.
struct ConeValues {
    double alpha, hef, n0;
};
// The basic cone resistance of one anchor, N⁰_Rk,c = 8.5 · α_ch · f_ck,cube^0.5 · h_ef^1.5, chosen by the
// concrete first (lightweight: the λ form whatever the fire class), then by the fire class (h_ef / 200 and
// the cube strength 25, at R120 also 0.8).
FormulaLine EuropeanConeLine(const CheckContext& aContext,
                             std::function<ConeValues(const TNachweis&)> aValues);
// f_ck,cube of the current position's concrete in the current stress unit (0 without a position).
double EuropeanCubeStrength();
// The check record aCheck as its class C.
template <class C> const C& as(const TNachweis& aCheck) {
    return static_cast<const C&>(aCheck);
}
