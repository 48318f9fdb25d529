#pragma once
// The rebar-tail checks under shear (steel stress and bond) as CheckSpecs for AddCheck. Their lines carry no
// verdict suffix: the last line of each states its own comparison with 1 (" ≤ " / " > ", a NaN gets " > ").
#include "reports/DataModulReportBase.h"
#include "reports/TensionSteelChecks.h"

#include <functional>

class TCustomNachweisQuerRebarTailsStahlEU;
class TCustomNachweisQuerRebarTailsVerbundEU;

// The own comparison marks of the rebar-tail lines: " ≤ " only when within (a NaN never is); aEta in
// percent against 100.
QString RebarTailMark(bool aWithin);
QString RebarTailEtaMark(double aEta);

// ---- AS 5216 and EN 1992-4, in the notation of the profile

// Title 20000442; a TQuerRebarTailsStahlAs5216 (ϕ Ms,re) or TQuerRebarTailsStahlEN1992_4 (γ Ms,re) by the
// profile.
CheckSpec RebarTailSteelCheck(const CheckContext& aContext, const TNachweis* aSteel);
// Title 20000443; a record of TCustomQuerRebarTailsVerbundEN1992_4. aDb is the bar diameter d_b of the
// channel's rebar tails.
CheckSpec RebarTailBondCheck(const CheckContext& aContext, const TNachweis* aBond, double aDb);
// d_b of the channel's rebar tails from its EN 1992-4 data (NaN without channel or data).
double RebarTailDiameter(const CheckContext& aContext);

// ---- the European family: its load symbols and its own bond-strength line

struct RebarTailNotation {
    QString maxSymbol;  // the symbol cell of the governing shear: max V_{Ed}
    QString maxAction;  // the governing shear in the steel utilisation: max V_{Ed}, max V_{ch}
    QString bondSymbol; // the bar's tension in the bond check: N^{a}_{Ed}, N^{a}_{ch}
};

// Title 20000442; aGamma reads γ_Ms,re of the record.
CheckSpec RebarTailSteelCheck(const RebarTailNotation& aNotation,
                              const TCustomNachweisQuerRebarTailsStahlEU* aSteel,
                              std::function<double(const TNachweis&)> aGamma);
// Title 20000443: aDb is the bar diameter of the catalog, aStrength the bond-strength line f_bd.
CheckSpec RebarTailBondCheck(const RebarTailNotation& aNotation,
                             const TCustomNachweisQuerRebarTailsVerbundEU* aBond, double aDb,
                             FormulaLine aStrength);
