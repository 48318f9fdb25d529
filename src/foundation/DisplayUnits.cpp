/*
 * Writes the shared GlobalUnit of six quantity types from a single test of the mode. Records keep
 * the unit they were stored in, so only conversions made afterwards follow the new choice.
 */
#include "foundation/DisplayUnits.h"

#include "foundation/OwnCustomUnits.h"

void ApplyProductModeDisplayUnits(TProductMode aProductMode) {
    const bool imperial = aProductMode == pmUSA_imperial;
    TLengthValue::GlobalUnit = imperial ? lu_in : lu_mm;
    TXLengthValue::GlobalUnit = imperial ? OwnCustomUnits::lu_in : OwnCustomUnits::lu_mm;
    TForceValue::GlobalUnit = imperial ? fu_lbf : fu_kN;
    TMomentValue::GlobalUnit = imperial ? mu_lbf_in : mu_kNm;
    TStressValue::GlobalUnit = imperial ? su_psi : su_N_mm2;
    TTemperatureValue::GlobalUnit = imperial ? tu_GradFahrenheit : tu_GradCelsius;
}
