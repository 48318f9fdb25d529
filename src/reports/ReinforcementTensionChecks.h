#pragma once
// The reinforcement checks under tension of the full check tree as CheckSpecs for AddCheck: steel and
// anchorage of the supplementary reinforcement (AS 5216; listed only when performed) and the anchorage of
// the rebar anchor (both families; no fire form).
#include "reports/TensionSteelChecks.h"

class TAnchorLoadAS5216;
class TCustomNachweisZugZulageBewehrungEU;
class TCustomNachweisZugVerbundversagenEU;

// Titles 1344 and 1345; the check records FZugZulagebewehrung and FZugVerbundversagen.
CheckSpec SupplementaryReinforcementCheck(const CheckContext& aContext, const TAnchorLoadAS5216& aAnchor);
CheckSpec ReinforcementAnchorageCheck(const CheckContext& aContext, const TAnchorLoadAS5216& aAnchor);
// Title 20000334; the check record FZugBetonversagenRebar.
CheckSpec RebarAnchorageCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor);
// The same for any family's record (a TCustomNachweisZugBetonversagenRebarEU): the action of line 1 and of
// the stress line, the bar diameter d_s and the bond-strength lines.
CheckSpec RebarAnchorageCheck(const CheckContext& aContext, const TNachweis* aRecord, const QString& aAction,
                              const QString& aStressAction, double aDs, std::vector<FormulaLine> aBond);
// The bond strength f_bd = 2.25 · η1 · η2 · f_ctd of the record's Ffctd.
FormulaLine RebarBondLine();

// The steel (title 1344) and the anchorage (title 1345) of the supplementary reinforcement under tension of
// the EN 1992-4 and European families, listed only when performed; aAction is the reinforcement's design
// tension (N_{Ed,re}, N_{ch,re}), aGamma reads γ_Ms,re of the record. Fire writes the ",fi" indices.
CheckSpec SupplementaryTensionCheck(const QString& aAction, bool aFire,
                                    const TCustomNachweisZugZulageBewehrungEU* aRecord,
                                    std::function<double(const TNachweis&)> aGamma);
CheckSpec AnchorageTensionCheck(const QString& aAction, bool aFire,
                                const TCustomNachweisZugVerbundversagenEU* aRecord);
