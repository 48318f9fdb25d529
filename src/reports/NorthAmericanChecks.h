#pragma once
// The check builders of the North-American report modules as CheckSpecs for AddCheck, written once for the
// three codes of NorthAmericanProfile: steel checks (NorthAmericanSteelChecks.cpp) and the concrete and
// reinforcement checks under tension (NorthAmericanTensionChecks.cpp). Factored loads carry the index "ua";
// a quotient the report computes with a zero divisor prints "–".
#include "foundation/ZeltorTypeDefs.h"
#include "reports/BoltShearChecks.h"
#include "reports/NorthAmericanProfile.h"
#include "reports/ShearSteelChecks.h"
#include "reports/TensionSteelChecks.h"

class TAnchorLoadUS;
class TDesignLoadUS;
class TDBScrew;

// A line of values of the record C.
template <class C, class F> FormulaLine Line(const QString& aSymbol, const QString& aPattern, F aValues) {
    return ValueLine(aSymbol, aPattern, FormulaValues<C>(aValues));
}

// What the builders read besides the record: the profile, the channel, concrete, position and edge
// (CheckContext), the bolt, the lever arm, the seismic prefix ("0.75 · " or empty) with its factor, the
// concrete grade and the position's specified strength in the display unit (USm's f'c).
struct NorthAmericanContext {
    const NorthAmericanProfile& profile;
    CheckContext check;
    const TDBScrew* screw = nullptr;
    LeverArm leverArm;
    QString seismic;
    double seismicFactor = 1;
    TBetonGuete grade = bgC12_15;
    double fckCube = 0;

    const TDBRail* Rail() const { return check.rail; }
    // A pattern of the US imperial form in the profile's units and notation.
    QString P(const char* aImperial) const { return profile.Pattern(aImperial); }
};

// The context of dmZRB's current position with the given seismic prefix and factor.
NorthAmericanContext CurrentNorthAmericanContext(const NorthAmericanProfile& aProfile, const TDBRail* aRail,
                                                 const TDBScrew* aScrew, const QString& aSeismic,
                                                 double aSeismicFactor);

// ---- steel checks (titles 1337, 1338, 1339, 1340, 1341, 1346, 20010685). The y checks take the record the
// interaction selects (tna1, tna2; tnaNone: no record).
CheckSpec USConnectionTensionCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor);
CheckSpec USConnectionShearCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor,
                                 ShearDirection aDirection, TNachweisAuswahl aSelection);
CheckSpec USAnchorTensionCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor);
CheckSpec USAnchorShearCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor,
                             ShearDirection aDirection, TNachweisAuswahl aSelection);
CheckSpec USLipTensionCheck(const NorthAmericanContext& aContext, const TDesignLoadUS& aLoad);
CheckSpec USLipShearCheck(const NorthAmericanContext& aContext, const TDesignLoadUS& aLoad,
                          ShearDirection aDirection, TNachweisAuswahl aSelection);
CheckSpec USBoltTensionCheck(const NorthAmericanContext& aContext, const TDesignLoadUS& aLoad);
// Listed only when performed.
CheckSpec USBoltShearCheck(const NorthAmericanContext& aContext, const TDesignLoadUS& aLoad);
CheckSpec USBoltShearLeverArmCheck(const NorthAmericanContext& aContext, const TDesignLoadUS& aLoad);
CheckSpec USChannelFlexureCheck(const NorthAmericanContext& aContext, const TDesignLoadUS& aLoad);
// The caller adds ", " and text 20000191 to the suffix and calls it only at the QEV bracket positions.
CheckSpec USQEVFlexureCheck(const NorthAmericanContext& aContext, const TDesignLoadUS& aLoad);

// The basic breakout strength N_b = k · α_ch,N · f'c^0.5 · h_ef^1.5 (· λ for lightweight concrete) of the
// cone and the pry-out checks, with k 24 (USi) or 10 (USm, CA); aValues reads α_ch,N, f'c, h_ef, λ and N_b.
struct BasicBreakoutValues {
    double alpha, fc, hef, lambda, nb;
};
FormulaLine BasicBreakoutLine(const NorthAmericanContext& aContext,
                              std::function<BasicBreakoutValues(const TNachweis&)> aValues);

// ---- concrete and reinforcement under tension (titles 1342, 1343, 1344, 1345, 20000334).
CheckSpec USPullOutCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor);
CheckSpec USConeTensionCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor);
CheckSpec USRebarAnchorageCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor);
// Listed only when performed.
CheckSpec USSupplementaryReinforcementCheck(const NorthAmericanContext& aContext,
                                            const TAnchorLoadUS& aAnchor);
CheckSpec USReinforcementAnchorageCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor);

// ---- concrete under shear (titles 20000034, 1348, 1755, 1756, 20000442, 20000443). The edge-breakout checks
// are marked with their edge case (" perp,c11", ...) and print nothing when not performed; f'c is the
// position's strength, capped per check and code.
class TQuerBetonkantenbruchUS;
class TQuerBetonkantenbruchParallelUS;
class TQuerRebarTailsStahlUS;
class TQuerRebarTailsVerbundUS;
CheckSpec USEdgeBreakoutCheck(const NorthAmericanContext& aContext, const TQuerBetonkantenbruchUS* aRecord,
                              const QString& aMark);
// The QEV channel at c11: the US record (USi, USm) or the Canadian one (CA) of the anchor.
CheckSpec USEdgeBreakoutQEVCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor,
                                 const QString& aMark);
CheckSpec USEdgeBreakoutParallelCheck(const NorthAmericanContext& aContext,
                                      const TQuerBetonkantenbruchParallelUS* aRecord, const QString& aMark);
CheckSpec USEdgeBreakoutRebarTailCheck(const NorthAmericanContext& aContext,
                                       const TQuerBetonkantenbruchUS* aRecord, const QString& aMark);
// Pry-out along (x) or across (y) the channel; y takes the reinforced record when the anchor reinforcement
// governs across the channel.
CheckSpec USPryOutCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor,
                        ShearDirection aDirection);
// The anchor reinforcement with the anchor's shear load and with the substitute load (listed only when
// performed).
CheckSpec USAnchorReinforcementCheck(const NorthAmericanContext& aContext, const TAnchorLoadUS& aAnchor);
CheckSpec USAnchorReinforcementSubstituteCheck(const NorthAmericanContext& aContext,
                                               const TAnchorLoadUS& aAnchor);
// Steel and bond of the rebar tails; their last lines write their own " ≤ "/" > " marks (NaN: " > ").
CheckSpec USRebarTailSteelCheck(const NorthAmericanContext& aContext, const TQuerRebarTailsStahlUS* aRecord);
CheckSpec USRebarTailBondCheck(const NorthAmericanContext& aContext, const TQuerRebarTailsVerbundUS* aRecord);
