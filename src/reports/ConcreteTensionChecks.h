#pragma once
// The concrete checks under tension of the full check tree of the AS 5216 and EN 1992-4 families as
// CheckSpecs for AddCheck: pull-out (AS 5216), concrete cone (both) and splitting (AS 5216). Their
// characteristic lines depend on the concrete (normal-weight or lightweight) and on the fire class (none,
// R30 to R90, R120), the design resistance on the channel position (two-channel brackets add ψ ch,A,N).
#include "reports/TensionSteelChecks.h"

// Titles 1342, 1343 and 20000801; the check records FZugHerausziehen, FZugBetonausbruch and FZugSpalten.
CheckSpec PullOutCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor);
CheckSpec ConeTensionCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor);
CheckSpec SplittingCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor);
