#pragma once
// The rebar-tail checks under shear of the AS 5216 and EN 1992-4 families (steel stress and bond) as
// CheckSpecs for AddCheck. Their lines carry no verdict suffix: the last line of each states its own
// comparison with 1 (" ≤ " / " > ", a NaN gets " > ").
#include "reports/TensionSteelChecks.h"

// Title 20000442; a TQuerRebarTailsStahlAs5216 (ϕ Ms,re) or TQuerRebarTailsStahlEN1992_4 (γ Ms,re) by the
// profile.
CheckSpec RebarTailSteelCheck(const CheckContext& aContext, const TNachweis* aSteel);
// Title 20000443; a record of TCustomQuerRebarTailsVerbundEN1992_4. aDb is the bar diameter d_b of the
// channel's rebar tails.
CheckSpec RebarTailBondCheck(const CheckContext& aContext, const TNachweis* aBond, double aDb);
// d_b of the channel's rebar tails from its EN 1992-4 data (NaN without channel or data).
double RebarTailDiameter(const CheckContext& aContext);
