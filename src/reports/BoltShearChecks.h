#pragma once
// The bolt checks under shear (AS 5216; listed only when performed), with and without lever arm, and the
// flexure of the QEV channel in y (both families; only at the two QEV bracket positions).
#include "reports/TensionSteelChecks.h"

// The lengths of the lever arm in their display unit: t the fixture thickness, e the stand-off distance.
struct LeverArm {
    bool bracket = false; // t + e/2 at brackets, e + t/2 elsewhere
    double alphaM = 0;
    double t = 0, e = 0;
};
// The lever arm of dmZRB's current position (none: zeros).
LeverArm CurrentLeverArm();

// Title 1340; the check records FQuerSchraube and FQuerMitHebelarm.
CheckSpec BoltShearCheck(const CheckContext& aContext, const TCustomDesignLoadEN1992_4& aLoad);
CheckSpec BoltShearLeverArmCheck(const CheckContext& aContext, const LeverArm& aLeverArm,
                                 const TCustomDesignLoadEN1992_4& aLoad);
// Whether the channel position is one of the two QEV bracket positions.
bool IsQEVBracketPosition(const CheckContext& aContext);
// Title 20010685; the check record FQuerYBiegungQEV. The mark is ", " with text 20000191 (added by the caller
// to the suffix).
CheckSpec QEVFlexureCheck(const CheckContext& aContext, const TCustomDesignLoadEN1992_4& aLoad);
