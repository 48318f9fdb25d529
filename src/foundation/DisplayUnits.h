#pragma once
// The display units that a design code decides: lengths, forces, moments, stresses, temperatures and the
// extended length. US imperial shows in, lbf, lbf·in, psi and °F; every other code mm, kN, kNm, N/mm² and
// °C. The other quantity kinds keep their start-up display units.
#include "foundation/CommonTypeDefs.h"

void ApplyProductModeDisplayUnits(TProductMode aProductMode);
