#pragma once
// The reinforcement checks under tension of the full check tree as CheckSpecs for AddCheck: steel and
// anchorage of the supplementary reinforcement (AS 5216; listed only when performed) and the anchorage of
// the rebar anchor (both families; no fire form).
#include "reports/TensionSteelChecks.h"

class TAnchorLoadAS5216;

// Titles 1344 and 1345; the check records FZugZulagebewehrung and FZugVerbundversagen.
CheckSpec SupplementaryReinforcementCheck(const CheckContext& aContext, const TAnchorLoadAS5216& aAnchor);
CheckSpec ReinforcementAnchorageCheck(const CheckContext& aContext, const TAnchorLoadAS5216& aAnchor);
// Title 20000334; the check record FZugBetonversagenRebar.
CheckSpec RebarAnchorageCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor);
