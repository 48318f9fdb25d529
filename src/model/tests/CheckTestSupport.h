#pragma once
// Test support of the result rules: a check record as the calculation fills it.
#include "model/ParameterNachweis.h"

// Marks the check as performed with the utilisation aEta (percent).
inline void perform(TNachweis& aCheck, double aEta) {
    aCheck.FNWGefuehrt = true;
    aCheck.FEta = aEta;
}
