// The bolt checks of the EN 1992-4 module: steel under tension, under shear and under shear with lever arm.
#include "model/DesignLoad.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "reports/BoltCheckLines.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/ReportChecksEN1992_4_Common.h"

using namespace en1992_4_checks;

namespace {

const BoltNotation& notation() {
    static const BoltNotation n{QStringLiteral("N^{cb}_{Ed}"), QStringLiteral("V^{cb}_{Ed}"),
                                QStringLiteral("N^{cb}_{Ed}"), QStringLiteral("s")};
    return n;
}

} // namespace

void TDataModulReport_EN1992_4::NachweisSchraubeN(const QString& aSuffix,
                                                  const TCustomDesignLoadEN1992_4* aLoad) {
    if (!aLoad) return;
    AddCheck(BoltTensionSpec(notation(), isFire(), aLoad->FZugSchraube.get(),
                             [](const TNachweis& n) {
                                 const auto& c = static_cast<const TZugSchraubeEN1992_4&>(n);
                                 return BoltTensionValues{c.FNEd_cb, c.FNrks, c.FGammaMs, c.FNRds};
                             }),
             aSuffix);
}

void TDataModulReport_EN1992_4::NachweisSchraubeV(const QString& aSuffix,
                                                  const TCustomDesignLoadEN1992_4* aLoad) {
    if (!aLoad) return;
    AddCheck(BoltShearSpec(notation(), isFire(), aLoad->FQuerSchraube.get(),
                           [](const TNachweis& n) {
                               const auto& c = static_cast<const TQuerSchraubeEN1992_4&>(n);
                               return BoltShearValues{c.FVEd_cb, c.FVrks, c.FGammaMsv, c.FVrds};
                           }),
             aSuffix);
}

void TDataModulReport_EN1992_4::NachweisSchraubeVHebelarm(const QString& aSuffix,
                                                          const TCustomDesignLoadEN1992_4* aLoad) {
    if (!aLoad) return;
    AddCheck(BoltLeverArmSpec(notation(), isFire(), CurrentBoltLeverArm(), aLoad->FQuerMitHebelarm.get(),
                              [](const TNachweis& n) {
                                  const auto& c = static_cast<const TQuerMitHebelarmEN1992_4&>(n);
                                  return BoltLeverArmValues{c.FVEd_cb, c.FNEd_cb, c.FNRds,     c.FMrks0,
                                                            c.FMrks,   c.FVrks,   c.FGammaMsv, c.FVrds};
                              }),
             aSuffix);
}
