/*
 * Builds the printed calculation of the bolt checks as lists of formula lines, each made of a
 * symbol, a number pattern and a function that reads the numbers from the check record. The three
 * spec builders share the helpers for the resistance and utilisation lines and run from the action
 * through the resistance to the utilisation. The caller's aValues turns a record into a plain
 * value struct, so the builders never touch a concrete record class. For the lever-arm check,
 * CurrentBoltLeverArm supplies the geometry that the record does not deliver. Resistances are not
 * computed here; the numbers are only converted in unit and put in the order of the placeholders.
 */
#include "reports/BoltCheckLines.h"

#include "model/ParameterGeometry.h"
#include "model/ParameterNachweis.h"
#include "model/Utilisation.h"
#include "reports/ReportChecksEN1992_4_Common.h"

using en1992_4_checks::betaLine;

namespace {

constexpr int32_t kBoltTitle = 1340;

// The resistance and partial-factor indices, with ",fi" under fire; aSteel is the steel index ("s", "s,s").
struct BoltIndices {
    QString rd, rk, ms;
    // With aSteel "s,s" and fire, rd becomes "Rd,s,s,fi". The partial factor ignores aSteel and is
    // Ms or Ms,fi in each case.
    BoltIndices(const QString& aSteel, bool aFire)
        : rd(QStringLiteral("Rd,") + aSteel + (aFire ? QStringLiteral(",fi") : QString())),
          rk(QStringLiteral("Rk,") + aSteel + (aFire ? QStringLiteral(",fi") : QString())),
          ms(aFire ? QStringLiteral("Ms,fi") : QStringLiteral("Ms")) {}
};

// Leaves the condition, the last member, empty, so the line does not depend on the result.
// BoltLeverArmSpec sets conditions where a line does.
FormulaLine line(const QString& aSymbol, const QString& aPattern,
                 std::function<ReportValues(const TNachweis&)> aValues) {
    return {aSymbol, aPattern, std::move(aValues), false, {}};
}
// "= X_{Rk} / γ_{Ms} = %.2f kN / %.2f = %.2f kN" under the design resistance X_{Rd}.
FormulaLine resistanceLine(const QString& aBase, const BoltIndices& aIdx,
                           std::function<ReportValues(const TNachweis&)> aValues) {
    // aValues has to return exactly three numbers in the order of the pattern: characteristic
    // resistance, partial factor, design resistance. With 60 kN and 1.5 the line ends in "= 60.00
    // kN / 1.50 = 40.00 kN".
    return line(aBase + QStringLiteral("_{") + aIdx.rd + u'}',
                QStringLiteral("= ") + aBase + QStringLiteral("_{") + aIdx.rk + QStringLiteral("} / γ_{") +
                    aIdx.ms + QStringLiteral("} = %.2f kN / %.2f = %.2f kN"),
                std::move(aValues));
}
// Passes only the symbol and the pattern; the number for %.2f is not supplied here but left to
// betaLine.
FormulaLine boltBeta(const QString& aBase, const QString& aAction, const BoltIndices& aIdx) {
    return betaLine(QStringLiteral("β_{") + aBase + u'}',
                    QStringLiteral("= ") + aAction + QStringLiteral(" / ") + aBase + QStringLiteral("_{") +
                        aIdx.rd + QStringLiteral("} = %.2f"));
}

} // namespace

// Without a reported position the struct keeps its zeros, so a caller gets a usable value in that
// case too.
BoltLeverArm CurrentBoltLeverArm() {
    BoltLeverArm arm;
    if (const TZRBPosition* p = ReportedPosition()) {
        // The lever arm in cm from the display length unit (mm).
        arm.alphaM = p->Geometry().FAlphaM;
        // Division by 10 turns mm into cm, so that a moment in kNcm divided by this length gives
        // kN: 35 mm become 3.5 cm. The factor alphaM has no length unit and is taken as it is.
        arm.e = p->Geometry().FAbstand.GetValue() / 10;
        arm.t = p->Geometry().FAnbauteildicke.GetValue() / 10;
        arm.bracket = p->Geometry().IsKonsole();
    }
    return arm;
}

// The spec holds aRecord as a bare pointer, so the record must live as long as the spec. aValues
// is copied into each line and runs again for each of them, so it should be cheap and free of side
// effects.
CheckSpec BoltTensionSpec(const BoltNotation& aNotation, bool aFire, const TNachweis* aRecord,
                          std::function<BoltTensionValues(const TNachweis&)> aValues) {
    const BoltIndices idx(aNotation.tensionIndex, aFire);
    CheckSpec spec{kBoltTitle, QString(), [aRecord] { return aRecord; }, true, {}};
    spec.lines.push_back(line(aNotation.tensionAction, QStringLiteral("= %.2f kN"),
                              [aValues](const TNachweis& c) { return ReportValues{aValues(c).ned}; }));
    spec.lines.push_back(resistanceLine(QStringLiteral("N"), idx, [aValues](const TNachweis& c) {
        const BoltTensionValues v = aValues(c);
        return ReportValues{v.nrk, v.gamma, v.nrd};
    }));
    spec.lines.push_back(boltBeta(QStringLiteral("N"), aNotation.tensionAction, idx));
    return spec;
}

CheckSpec BoltShearSpec(const BoltNotation& aNotation, bool aFire, const TNachweis* aRecord,
                        std::function<BoltShearValues(const TNachweis&)> aValues) {
    // Shear resistances use the steel index "s" whatever tensionIndex the family has; only the
    // fire suffix varies.
    const BoltIndices idx(QStringLiteral("s"), aFire);
    CheckSpec spec{kBoltTitle, QString(), [aRecord] { return aRecord; }, false, {}};
    spec.lines.push_back(line(aNotation.shearAction, QStringLiteral("= %.2f kN"),
                              [aValues](const TNachweis& c) { return ReportValues{aValues(c).ved}; }));
    spec.lines.push_back(resistanceLine(QStringLiteral("V"), idx, [aValues](const TNachweis& c) {
        const BoltShearValues v = aValues(c);
        return ReportValues{v.vrk, v.gamma, v.vrd};
    }));
    spec.lines.push_back(boltBeta(QStringLiteral("V"), aNotation.shearAction, idx));
    return spec;
}

CheckSpec BoltLeverArmSpec(const BoltNotation& aNotation, bool aFire, const BoltLeverArm& aArm,
                           const TNachweis* aRecord,
                           std::function<BoltLeverArmValues(const TNachweis&)> aValues) {
    const BoltIndices idx(QStringLiteral("s"), aFire);
    // A second index set for the moment reduction, whose resistances follow the family's tension
    // index. With "s,s" that line shows N_{Rd,s,s}, while the design shear resistance stays
    // V_{Rd,s}.
    const BoltIndices steel(aNotation.tensionIndex, aFire);
    const QString vrd = QStringLiteral("V_{") + idx.rd + u'}';
    // One test drives the conditions of both closing lines, so exactly one of them applies to a
    // record.
    const auto zero = [aValues](const TNachweis& c) { return !IsNonZero(aValues(c).vrd); };

    CheckSpec spec{kBoltTitle, QString(), [aRecord] { return aRecord; }, false, {}};
    spec.lines.push_back(line(aNotation.shearAction, QStringLiteral("= %.2f kN"),
                              [aValues](const TNachweis& c) { return ReportValues{aValues(c).ved}; }));
    spec.lines.push_back(line(QStringLiteral("M_{") + steel.rk + u'}',
                              QStringLiteral("= M^{0}_{") + steel.rk + QStringLiteral("} · (1 - ") +
                                  aNotation.leverTension + QStringLiteral("/ N_{") + steel.rd +
                                  QStringLiteral("}) = %.2f kNcm · (1 - %.2f / %.2f) = %.2f kNcm"),
                              [aValues](const TNachweis& c) {
                                  // Moments arrive in N·m and 1 kNcm is 10 N·m, hence the division
                                  // by 10. For example 250 N·m, a tension of 10 kN and a
                                  // resistance of 40 kN give 25 kNcm · (1 - 10 / 40) = 18.75 kNcm.
                                  const BoltLeverArmValues v = aValues(c);
                                  return ReportValues{v.mrk0 / 10, v.ned, v.nrd, v.mrk / 10};
                              }));
    spec.lines.push_back(
        line(QStringLiteral("V_{") + idx.rk + u'}',
             QStringLiteral("= α_{M} · M_{") + idx.rk + u'}' +
                 (aArm.bracket ? QStringLiteral(" / (t + e/2)") : QStringLiteral(" / (e + t/2)")) +
                 QStringLiteral(" = %.1f · %.2f kNcm / (%.1f + %.1f / 2) cm = %.2f kN"),
             [aValues, aArm](const TNachweis& c) {
                 const BoltLeverArmValues v = aValues(c);
                 // The two lengths change places together with the formula text above, so both
                 // must switch on the same flag. Away from a bracket, e = 3 cm and t = 2 cm give 3
                 // + 2 / 2 = 4 cm; with α_M = 2 and 20 kNcm the result is 10 kN. At a bracket the
                 // full length is t and the halved one is e.
                 return ReportValues{aArm.alphaM, v.mrk / 10, aArm.bracket ? aArm.t : aArm.e,
                                     aArm.bracket ? aArm.e : aArm.t, v.vrk};
             }));
    spec.lines.push_back(resistanceLine(QStringLiteral("V"), idx, [aValues](const TNachweis& c) {
        const BoltLeverArmValues v = aValues(c);
        return ReportValues{v.vrk, v.gamma, v.vrd};
    }));
    // Takes the place of the utilisation when the design resistance is zero, since the ratio would
    // then divide by zero. It has no symbol, as it states a comparison and not a quantity.
    spec.lines.push_back({QString(),
                          QStringLiteral("%.2f kN = ") + aNotation.shearAction + QStringLiteral(" > ") + vrd +
                              QStringLiteral(" = 0 kN"),
                          [aValues](const TNachweis& c) { return ReportValues{aValues(c).ved}; }, false,
                          zero});
    FormulaLine beta = boltBeta(QStringLiteral("V"), aNotation.shearAction, idx);
    // The exact opposite of the condition before it; changing one without the other would print
    // both lines or neither.
    beta.condition = [zero](const TNachweis& c) { return !zero(c); };
    spec.lines.push_back(std::move(beta));
    return spec;
}
