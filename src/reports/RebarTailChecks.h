#pragma once
// The rebar-tail checks (steel and bond) of the EN 1992-4 and European families as CheckSpecs for AddCheck;
// the families differ in the load symbols and in the bond-strength line.
#include "reports/DataModulReportBase.h"

#include <functional>

class TCustomNachweisQuerRebarTailsStahlEU;
class TCustomNachweisQuerRebarTailsVerbundEU;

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
