// The bolt checks of the European modules, in the lines of the EN 1992-4 module with the European symbols:
// N_{Ed}/V_{Ed} (Hong Kong N_{ch}/V_{ch}) and the bolt's steel index "s,s" of its tension resistance.
#include "model/DesignLoad.h"
#include "model/ParameterNachweisCEN.h"
#include "reports/BoltCheckLines.h"
#include "reports/DataModulReport_EU.h"
#include "reports/ReportProfile.h"
#include "reports/TensionSteelChecks.h"

namespace {

// The tension inside the lever-arm reduction keeps N_{Ed} in both modules.
BoltNotation notation(const ReportProfile& aProfile) {
    return {aProfile.ActionSymbol(QStringLiteral("N")), aProfile.ActionSymbol(QStringLiteral("V")),
            QStringLiteral("N_{Ed}"), QStringLiteral("s,s")};
}

} // namespace

void TDataModulReport_EU::NachweisSchraubeN(const QString& aSuffix, const TDesignLoadEU* aLoad) {
    if (!aLoad) return;
    AddCheck(BoltTensionSpec(notation(Profile()), Context().Fire(), aLoad->FZugSchraube.get(),
                             [](const TNachweis& n) {
                                 const auto& c = static_cast<const TZugSchraubeEU&>(n);
                                 return BoltTensionValues{c.FNEd, c.FNrkss, c.FGammaMs, c.FNRdss};
                             }),
             aSuffix);
}

void TDataModulReport_EU::NachweisSchraubeV(const QString& aSuffix, const TDesignLoadEU* aLoad) {
    if (!aLoad) return;
    AddCheck(BoltShearSpec(notation(Profile()), Context().Fire(), aLoad->FQuerSchraube.get(),
                           [](const TNachweis& n) {
                               const auto& c = static_cast<const TQuerSchraubeEU&>(n);
                               return BoltShearValues{c.FVEd, c.FVrks, c.FGammaMsv, c.FVrds};
                           }),
             aSuffix);
}

void TDataModulReport_EU::NachweisSchraubeVHebelarm(const QString& aSuffix, const TDesignLoadEU* aLoad) {
    if (!aLoad) return;
    AddCheck(BoltLeverArmSpec(notation(Profile()), Context().Fire(), CurrentBoltLeverArm(),
                              aLoad->FQuerMitHebelarm.get(),
                              [](const TNachweis& n) {
                                  const auto& c = static_cast<const TQuerMitHebelarmEU&>(n);
                                  return BoltLeverArmValues{c.FVEd,  c.FNEd,  c.FNRdss,    c.FMrks0,
                                                            c.FMrks, c.FVrks, c.FGammaMsv, c.FVrds};
                              }),
             aSuffix);
}
