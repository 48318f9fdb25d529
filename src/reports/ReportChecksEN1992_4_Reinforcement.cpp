// The supplementary reinforcement and rebar-tail checks and the concrete edge block under shear of the
// EN 1992-4 module.
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/RebarTailChecks.h"
#include "reports/ReinforcementTensionChecks.h"
#include "reports/ReportChecksEN1992_4_Common.h"

using namespace en1992_4_checks;

namespace {

// Titles of the two shear checks below. The tension checks of this kind need none here, as they
// receive a complete spec from their helper functions.
constexpr int32_t kSupplementaryTitle = 1344;
constexpr int32_t kAnchorageTitle = 1345;

} // namespace

// The layout of the lines comes from SupplementaryTensionCheck. This method supplies the load
// symbol, the fire state, the record and a way to read the partial factor.
void TDataModulReport_EN1992_4::NachweisZusatzbewehrungN(const QString& aSuffix,
                                                         const TAnchorLoadEN1992_4* aAnchor) {
    if (!aAnchor) return;
    // The helper works with the general TNachweis, so the lambda casts back to the concrete type.
    // The static_cast is unchecked: the record passed here has to be a
    // TZugZulageBewehrungEN1992_4.
    AddCheck(
        SupplementaryTensionCheck(
            QStringLiteral("N_{Ed,re}"), isFire(), aAnchor->FZugZulagebewehrung.get(),
            [](const TNachweis& c) { return static_cast<const TZugZulageBewehrungEN1992_4&>(c).FGammaMsre; }),
        aSuffix);
}

void TDataModulReport_EN1992_4::NachweisVerankerungN(const QString& aSuffix,
                                                     const TAnchorLoadEN1992_4* aAnchor) {
    if (!aAnchor) return;
    AddCheck(AnchorageTensionCheck(QStringLiteral("N_{Ed,re}"), isFire(), aAnchor->FZugVerbundversagen.get()),
             aSuffix);
}

// Prints steel failure of the supplementary reinforcement under shear: load, characteristic
// resistance of the bars, design resistance, ratio. A null anchor prints nothing.
void TDataModulReport_EN1992_4::NachweisZusatzbewehrungV(const QString& aSuffix,
                                                         const TAnchorLoadEN1992_4* aAnchor) {
    if (!aAnchor) return;
    using C = TQuerZulageBewehrungEN1992_4;
    const QString f = fi();
    // Kept complete with its closing brace, because it serves both as the symbol of one line and
    // inside the formula of the next resistance.
    const QString rka = QStringLiteral("N_{Rk,re,a") + f + u'}';
    CheckSpec spec{kSupplementaryTitle, QString(), recordOf(aAnchor->FQuerZulagebewehrung.get()), false, {}};
    spec.lines.push_back(valueLine<C>(QStringLiteral("V_{Ed,re}"), QStringLiteral("= %.2f kN"),
                                      [](const C& c) { return ReportValues{c.FVeda}; }));
    spec.lines.push_back(textLine(rka, QStringLiteral("= n_{re} * π  / 4 * ø² * f_{yk}")));
    spec.lines.push_back(valueLine<C>(
        QString(), QStringLiteral("= %.0f · π / 4 · (%.0f mm)² · %.2f N/mm² = %.2f kN"), [](const C& c) {
            // Example with two bars of 12 mm and f_yk = 500: 2 · π / 4 · (12 mm)² · 500.00 N/mm² =
            // 113.10 kN. The result is read from FVrkre.
            return ReportValues{c.FAnzahlWirksam, c.FDiameter, c.Ffyk, c.FVrkre};
        }));
    // The index of γ is ",re" when the suffix is empty, otherwise the suffix takes its place, so
    // the two are not combined.
    spec.lines.push_back(valueLine<C>(
        QStringLiteral("N_{Rd,re,a") + f + u'}',
        QStringLiteral("= ") + rka + QStringLiteral(" / γ_{Ms") + (f.isEmpty() ? QStringLiteral(",re") : f) +
            QStringLiteral("} / x = %.2f kN / %.2f / %.3f = %.2f kN"),
        [](const C& c) {
            // The value shown for x is FExzentrizitaet, a divisor. Example: 113.10 kN / 1.15 /
            // 1.200 = 81.96 kN.
            return ReportValues{c.FVrkre, c.FGammaMsre, c.FExzentrizitaet, c.FNrdrea};
        }));
    spec.lines.push_back(betaLine(QStringLiteral("β_{V}"),
                                  QStringLiteral("= V_{Ed,re} / N_{Rd,re") + f + QStringLiteral("} = %.2f")));
    AddCheck(spec, aSuffix);
}

// Prints bond failure of the same reinforcement under shear, built like the steel check above but
// from the bond record.
void TDataModulReport_EN1992_4::NachweisVerankerungV(const QString& aSuffix,
                                                     const TAnchorLoadEN1992_4* aAnchor) {
    if (!aAnchor) return;
    using C = TQuerVerbundversagenEN1992_4;
    // Already closed with its brace, so the ratio line at the end appends it without adding one.
    const QString rda = QStringLiteral("N_{Rd,a") + fi() + u'}';
    CheckSpec spec{kAnchorageTitle, QString(), recordOf(aAnchor->FQuerVerbundversagen.get()), false, {}};
    spec.lines.push_back(valueLine<C>(QStringLiteral("V_{Ed,re}"), QStringLiteral("= %.2f kN"),
                                      [](const C& c) { return ReportValues{c.FVeda}; }));
    spec.lines.push_back(textLine(rda, QStringLiteral("= l_{1} · π · ø · f_{bd} / α / x ")));
    spec.lines.push_back(valueLine<C>(
        QString(), QStringLiteral("= %.2f mm · π · %.0f mm · %.2f N/mm² / %.2f / %.3f = %.2f kN"),
        [](const C& c) {
            // Example with l_1 = 200, ø = 12, f_bd = 2.70, α = 0.70 and x = 1.2: 200 · π · 12 ·
            // 2.70 / 0.70 / 1.2 gives 24235 N, printed as 24.24 kN.
            return ReportValues{c.Fl_1, c.FDiameter, c.Ffbd, c.FAlpha, c.FExzentrizitaet, c.FNrdrea};
        }));
    spec.lines.push_back(betaLine(QStringLiteral("β_{V}"),
                                  QStringLiteral("= V_{Ed,re} / ") + rda + QStringLiteral(" = %.2f")));
    AddCheck(spec, aSuffix);
}

// Passes on four records, steel and bond for the anchor and steel and bond for the load. Anchor
// and load may each be null; the pair concerned is then handed over as null pointers instead of
// ending the method.
void TDataModulReport_EN1992_4::NachweiseKantenbewehrung(const QString& aAnchorSuffix,
                                                         const QString& aLoadSuffix,
                                                         const TAnchorLoadEN1992_4* aAnchor,
                                                         const TDesignLoadEN1992_4* aLoad) {
    AddRebarTailChecks(aAnchorSuffix, aLoadSuffix, aAnchor ? aAnchor->FQuerRebarTailsStahl.get() : nullptr,
                       aAnchor ? aAnchor->FQuerRebarTailsVerbund.get() : nullptr,
                       aLoad ? aLoad->FQuerRebarTailsStahl.get() : nullptr,
                       aLoad ? aLoad->FQuerRebarTailsVerbund.get() : nullptr);
}

// Prints the concrete edge block of one anchor in a fixed order: edge failure, supplementary
// reinforcement, rebar tails. Without an anchor the whole block is dropped, including the part
// that concerns the load.
void TDataModulReport_EN1992_4::NachweiseBetonQuer(const QString& aAnchorSuffix, const QString& aLoadSuffix,
                                                   const TAnchorLoadEN1992_4* aAnchor,
                                                   const TDesignLoadEN1992_4* aLoad) {
    if (!aAnchor) return;
    NachweiseKantenbruch(aAnchorSuffix, *aAnchor, aAnchor->FQuerbetonkantenbruch1_1_QEV.get(), false);
    // Steel and bond failure of the reinforcement appear together, either because the
    // reinforcement governs or because checks that do not govern are to be shown as well.
    if (aAnchor->FBewehrungMassgebendQuerY || ShowNichtMassgebendeNachweise()) {
        NachweisZusatzbewehrungV(aAnchorSuffix, aAnchor);
        NachweisVerankerungV(aAnchorSuffix, aAnchor);
    }
    // This depends on the rail and not on the reinforcement test above, so both blocks can appear.
    // aLoad needs no test here, since the called method accepts null.
    if (RailHasRebarTails()) NachweiseKantenbewehrung(aAnchorSuffix, aLoadSuffix, aAnchor, aLoad);
}
