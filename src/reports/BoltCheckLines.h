#pragma once
// The bolt checks of the EN 1992-4 and European families (tension, shear, shear with lever arm) as
// CheckSpecs for AddCheck. The families differ in the symbols (BoltNotation) and in the record classes,
// whose values the caller reads out.
#include "reports/DataModulReportBase.h"

#include <functional>

struct BoltNotation {
    QString tensionAction; // the design tension of the bolt: N^{cb}_{Ed}, N_{Ed}, N_{ch}
    QString shearAction;   // the design shear: V^{cb}_{Ed}, V_{Ed}, V_{ch}
    QString leverTension;  // the tension in the moment reduction of the lever-arm check
    QString tensionIndex;  // the steel index of the tension resistances and moments: "s" or "s,s"
};

struct BoltTensionValues {
    double ned, nrk, gamma, nrd;
};
struct BoltShearValues {
    double ved, vrk, gamma, vrd;
};
struct BoltLeverArmValues {
    double ved, ned, nrd, mrk0, mrk, vrk, gamma, vrd; // moments in N·m
};
// The lever arm of the position: α_M, e and t in cm, and whether it is a bracket (t + e/2).
struct BoltLeverArm {
    double alphaM = 0, e = 0, t = 0;
    bool bracket = false;
};
// The lever arm of dmZRB's current position (zeros without one).
BoltLeverArm CurrentBoltLeverArm();

// Title 1340; the tension check is listed when not performed, the shear checks are not. Fire appends ",fi"
// to the resistance indices and writes Ms,fi.
CheckSpec BoltTensionSpec(const BoltNotation& aNotation, bool aFire, const TNachweis* aRecord,
                          std::function<BoltTensionValues(const TNachweis&)> aValues);
CheckSpec BoltShearSpec(const BoltNotation& aNotation, bool aFire, const TNachweis* aRecord,
                        std::function<BoltShearValues(const TNachweis&)> aValues);
// Line 5 states V > V_Rd = 0 when the design resistance is zero, else the utilisation.
CheckSpec BoltLeverArmSpec(const BoltNotation& aNotation, bool aFire, const BoltLeverArm& aArm,
                           const TNachweis* aRecord,
                           std::function<BoltLeverArmValues(const TNachweis&)> aValues);
