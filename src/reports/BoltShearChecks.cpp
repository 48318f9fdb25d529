/*
 * Assembles the bolt shear checks without and with lever arm and the flexure check of the QEV
 * channel as CheckSpecs that show stored results step by step. Each builder picks its symbols from
 * the fire state or the resistance format, then gives RecordCheck the record and its formula
 * lines. The type C in FormulaValues has to be the class of that record, because the readers
 * access its fields directly. CurrentLeverArm fetches the geometry that the caller passes on to
 * the lever-arm check. Both shear builders switch off the listing of checks that were not
 * performed after RecordCheck has built the spec.
 */
#include "reports/BoltShearChecks.h"

#include "model/DesignLoad.h"
#include "model/ParameterGeometry.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"

#include <cmath>

LeverArm CurrentLeverArm() {
    // The data module itself may be absent as well as its current position; both cases end in the
    // zeros of a default LeverArm.
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    if (!position) return {};
    const TParameterGeometry& g = position->Geometry();
    // Filled by position in the order bracket, alphaM, t, e, so the fixture thickness comes before
    // the stand-off distance. Both are doubles, and the compiler would not notice a swap.
    return {g.IsKonsole(), g.FAlphaM, g.FAnbauteildicke.GetValue(), g.FAbstand.GetValue()};
}

// Writes three lines: the action, the design resistance and the utilisation. The symbol rd is
// built once and used for both the resistance and the utilisation, so the two cannot drift apart.
CheckSpec BoltShearCheck(const CheckContext& aContext, const TCustomDesignLoadEN1992_4& aLoad) {
    using C = TQuerSchraubeEN1992_4;
    const bool fire = aContext.Fire();
    const QString action = QStringLiteral("V^{cb,⁕}");
    const QString rd = QStringLiteral("V_{") + FireIndex(QStringLiteral("Rd,s"), fire) + u'}';
    CheckSpec spec =
        RecordCheck(1340, aLoad.FQuerSchraube.get(),
                    {ValueLine(action, QStringLiteral("= %.2f kN"),
                               FormulaValues<C>([](const C& c) { return ReportValues{c.FVEd_cb}; })),
                     ValueLine(rd,
                               QStringLiteral("= ϕ_{") + FirePartialFactor(QStringLiteral("Ms"), fire) +
                                   QStringLiteral("} · V_{") + FireIndex(QStringLiteral("Rk,s"), fire) +
                                   QStringLiteral("} = %.2f · %.2f kN = %.2f kN"),
                               FormulaValues<C>([](const C& c) {
                                   // The pattern multiplies by ϕ while the record holds γ, so the
                                   // reciprocal is shown: γ = 1.25 prints as 0.80, and 0.80 · 50
                                   // kN gives 40 kN. FVrds is the stored result and is not
                                   // recalculated from the rounded factor.
                                   return ReportValues{ReciprocalOfGamma(c.FGammaMsv), c.FVrks, c.FVrds};
                               })),
                     UtilisationLine(QStringLiteral("V"), action, rd)});
    // Has to follow RecordCheck, which creates the spec with its own setting for this flag.
    spec.listWhenNotPerformed = false;
    return spec;
}

// The lines follow the calculation: action, reduced moment, characteristic and design shear
// resistance, then one of two closing lines depending on whether that resistance is zero.
CheckSpec BoltShearLeverArmCheck(const CheckContext& aContext, const LeverArm& aLeverArm,
                                 const TCustomDesignLoadEN1992_4& aLoad) {
    using C = TQuerMitHebelarmEN1992_4;
    const bool fire = aContext.Fire();
    const QString action = QStringLiteral("V^{cb,⁕}");
    const QString rkIndex = FireIndex(QStringLiteral("Rk,s"), fire);
    const QString rdIndex = FireIndex(QStringLiteral("Rd,s"), fire);
    const QString rd = QStringLiteral("V_{") + rdIndex + u'}';
    const QString mrk = QStringLiteral("M_{") + rkIndex + u'}';
    // A copy for the lambda below to capture, so the finished spec does not depend on how long the
    // caller keeps its LeverArm.
    const LeverArm arm = aLeverArm;
    std::vector<FormulaLine> lines{
        ValueLine(action, QStringLiteral("= %.2f kN"),
                  FormulaValues<C>([](const C& c) { return ReportValues{c.FVEd_cb}; })),
        // Moments are stored in Nm and printed in kNcm.
        ValueLine(mrk,
                  QStringLiteral("= M^{0}_{") + rkIndex + QStringLiteral("} · (1 - N^{cb,⁕}/ N_{") + rdIndex +
                      QStringLiteral("}) = %.2f kNcm · (1 - %.2f / %.2f) = %.2f kNcm"),
                  FormulaValues<C>([](const C& c) {
                      // The four values follow the pattern: unreduced moment, tension, tension
                      // resistance, reduced moment. With 300 Nm, 5 kN and 20 kN the line reads 30
                      // kNcm · (1 - 5 / 20) = 22.5 kNcm.
                      return ReportValues{c.FMrks0 / 10, c.FNEd_cb, c.FNRds, c.FMrks / 10};
                  })),
        ValueLine(QStringLiteral("V_{") + rkIndex + u'}',
                  QStringLiteral("= α_{M} · ") + mrk +
                      (arm.bracket ? QStringLiteral(" / (t + e/2)") : QStringLiteral(" / (e + t/2)")) +
                      QStringLiteral(" = %.1f · %.2f kNcm / (%.1f + %.1f / 2) cm = %.2f kN"),
                  FormulaValues<C>([arm](const C& c) {
                      // The full length comes first and the halved one second, matching the
                      // denominator text chosen by the same flag: t and e at a bracket, e and t
                      // elsewhere.
                      return ReportValues{arm.alphaM, c.FMrks / 10, arm.bracket ? arm.t : arm.e,
                                          arm.bracket ? arm.e : arm.t, c.FVrks};
                  })),
        // Without fire the unrounded 1/γ with two decimals, with fire the rounded ϕ.
        ValueLine(rd,
                  QStringLiteral("= ϕ_{") + FirePartialFactor(QStringLiteral("Ms"), fire) +
                      QStringLiteral("} · V_{") + rkIndex +
                      (fire ? QStringLiteral("} = %g") : QStringLiteral("} = %.2f")) +
                      QStringLiteral(" · %.2f kN = %.2f kN"),
                  FormulaValues<C>([fire](const C& c) {
                      // The number and its format above depend on the same fire flag and must
                      // change together. %g drops trailing zeros, so a factor of 0.8 appears as
                      // "0.8" under fire and as "0.80" otherwise.
                      return ReportValues{fire ? PhiOfGamma(c.FGammaMsv) : ReciprocalOfGamma(c.FGammaMsv),
                                          c.FVrks, c.FVrds};
                  }))};
    // A magnitude up to 1e-12 counts as zero, so rounding residue does not lead to a huge
    // utilisation. The cast is unchecked and relies on the spec being built on FQuerMitHebelarm
    // below.
    const auto zero = [](const TNachweis& c) { return std::fabs(static_cast<const C&>(c).FVrds) <= 1e-12; };
    lines.push_back(ValueLine(QString(),
                              QStringLiteral("%.2f kN = ") + action + QStringLiteral(" > ") + rd +
                                  QStringLiteral(" = 0 kN"),
                              FormulaValues<C>([](const C& c) { return ReportValues{c.FVEd_cb}; })));
    // back() means the line just added, so each condition has to be set before the next push_back.
    lines.back().condition = zero;
    lines.push_back(UtilisationLine(QStringLiteral("V"), action, rd));
    // The negation of the same test, so a record gets either the comparison with 0 kN or the
    // utilisation.
    lines.back().condition = [zero](const TNachweis& c) { return !zero(c); };
    CheckSpec spec = RecordCheck(1340, aLoad.FQuerMitHebelarm.get(), std::move(lines));
    spec.listWhenNotPerformed = false;
    return spec;
}

// QEVFlexureCheck does not test the channel position itself, so the caller has to ask here first.
bool IsQEVBracketPosition(const CheckContext& aContext) {
    return aContext.channelPosition == cpTopOfSlabBracket_QEV ||
           aContext.channelPosition == cpGeneralBracket_QEV;
}

CheckSpec QEVFlexureCheck(const CheckContext& aContext, const TCustomDesignLoadEN1992_4& aLoad) {
    using C = TQuerYBiegungQEV_EN1992_4;
    // This one flag selects the symbol of the resistance, its formula and the factor shown. For γ
    // = 1.25 and 1000 Nm, the one form reads 1000 · 0.80 and the other 1000 / 1.25, both giving
    // 800 Nm.
    const bool phi = aContext.profile.resistance == ReportProfile::Resistance::Phi;
    const QString rd = phi ? QStringLiteral("M^{y}_{Rd,s,flex}") : QStringLiteral("M^{y}_{Rd,flex}");
    FormulaLine resistance =
        phi ? ValueLine(rd, QStringLiteral("= ϕ_{Ms,flex} · M^{y}_{Rk,s,flex} = %.2f Nm · %.2f = %.2f Nm"),
                        FormulaValues<C>([](const C& c) {
                            // The moment stands before the factor in the numbers, although the
                            // symbols name ϕ first. Moments stay in Nm here, unlike the kNcm of
                            // the lever-arm check.
                            return ReportValues{c.FMRky, PhiOfGamma(c.FGammaS), c.FMRdy};
                        }))
            : ValueLine(rd, QStringLiteral("= M^{y}_{Rk,flex} / γ_{flex} = %.2f Nm / %.2f = %.2f Nm"),
                        FormulaValues<C>([](const C& c) {
                            return ReportValues{c.FMRky, c.FGammaS, c.FMRdy};
                        }));
    return RecordCheck(20010685, aLoad.FQuerYBiegungQEV.get(),
                       {ValueLine(QStringLiteral("M^{y}_{ua}"), QStringLiteral("= %.2f Nm"),
                                  FormulaValues<C>([](const C& c) { return ReportValues{c.FMuay}; })),
                        std::move(resistance),
                        UtilisationLine(QStringLiteral("V"), QStringLiteral("M^{y}_{ua}"), rd)});
}
