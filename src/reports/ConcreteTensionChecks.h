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

// What the line of the basic cone resistance N⁰ reads from a record: k_1, f_c, h_ef and N⁰.
struct ConeBasics {
    double k1, fck, hef, nrkc0;
};
using ConeBasicsOf = std::function<ConeBasics(const TNachweis&)>;
// The basics of a record of class C whose strength field is aFck (the cone records name it Ffck).
template <class C> ConeBasicsOf ConeBasicsFrom(double C::*aFck = &C::Ffck) {
    return [aFck](const TNachweis& aCheck) {
        const C& c = static_cast<const C&>(aCheck);
        return ConeBasics{c.Fk1, c.*aFck, c.Fhef, c.FNrkc0};
    };
}
// The line of the basic cone resistance N⁰ of one anchor by concrete (λ first in lightweight concrete) and
// fire class (h_ef / 200 under fire, 0.8 at R120); aSplitting takes the splitting form of R120, whose 0.8
// stands only in the symbolic part.
FormulaLine ConeCharacteristicLine(const CheckContext& aContext, bool aSplitting, ConeBasicsOf aBasics);
