// The bolt checks of the EN 1992-4 module: steel under tension, under shear and under shear with lever arm.
#include "model/DesignLoad.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "model/Utilisation.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/ReportChecksEN1992_4_Common.h"

using namespace en1992_4_checks;

namespace {

constexpr int32_t kBoltTitle = 1340;

// The resistance and partial-factor indices, with ",fi" under fire.
struct BoltIndices {
    QString rd, rk, ms;
    // Built once per check, so that all its lines agree on the fire state.
    explicit BoltIndices(bool aFire)
        : rd(aFire ? QStringLiteral("Rd,s,fi") : QStringLiteral("Rd,s")),
          rk(aFire ? QStringLiteral("Rk,s,fi") : QStringLiteral("Rk,s")),
          ms(aFire ? QStringLiteral("Ms,fi") : QStringLiteral("Ms")) {}
};

// The action line "= %.2f kN" and the resistance line "= X_{Rk} / γ_{Ms} = ..." of a bolt check.
template <class C, class F> FormulaLine actionLine(const QString& aSymbol, F aValue) {
    // aValue returns a single number, which is wrapped into ReportValues here; resistanceLine
    // expects the complete set instead.
    return {aSymbol,
            QStringLiteral("= %.2f kN"),
            FormulaValues<C>([aValue](const C& c) { return ReportValues{aValue(c)}; }),
            false,
            {}};
}
// aValues must return characteristic resistance, partial factor and design resistance in this
// order, as the pattern prints them: 60.00 kN / 1.50 = 40.00 kN. aBase is the letter N or V from
// which both symbols are formed.
template <class C, class F>
FormulaLine resistanceLine(const QString& aBase, const BoltIndices& aIdx, F aValues) {
    return {aBase + QStringLiteral("_{") + aIdx.rd + u'}',
            QStringLiteral("= ") + aBase + QStringLiteral("_{") + aIdx.rk + QStringLiteral("} / γ_{") +
                aIdx.ms + QStringLiteral("} = %.2f kN / %.2f = %.2f kN"),
            FormulaValues<C>(aValues),
            false,
            {}};
}
// The utilisation line "β_{N} = N^{cb}_{Ed} / N_{Rd,s} = %.2f" with its verdict.
FormulaLine boltBeta(const QString& aBase, const BoltIndices& aIdx) {
    // Only the resistance takes the fire index; the action keeps its ^{cb}_{Ed} form under fire.
    return betaLine(QStringLiteral("β_{") + aBase + u'}',
                    QStringLiteral("= ") + aBase + QStringLiteral("^{cb}_{Ed} / ") + aBase +
                        QStringLiteral("_{") + aIdx.rd + QStringLiteral("} = %.2f"));
}

} // namespace

// Without a load no check is added at all. Otherwise the lines run from action through resistance
// to utilisation, and AddCheck receives the finished spec.
void TDataModulReport_EN1992_4::NachweisSchraubeN(const QString& aSuffix,
                                                  const TCustomDesignLoadEN1992_4* aLoad) {
    if (!aLoad) return;
    using C = TZugSchraubeEN1992_4;
    const BoltIndices idx(isFire());
    CheckSpec spec{kBoltTitle, QString(), recordOf(aLoad->FZugSchraube.get()), true, {}};
    spec.lines.push_back(actionLine<C>(QStringLiteral("N^{cb}_{Ed}"), [](const C& c) { return c.FNEd_cb; }));
    spec.lines.push_back(resistanceLine<C>(QStringLiteral("N"), idx, [](const C& c) {
        return ReportValues{c.FNrks, c.FGammaMs, c.FNRds};
    }));
    spec.lines.push_back(boltBeta(QStringLiteral("N"), idx));
    AddCheck(spec, aSuffix);
}

void TDataModulReport_EN1992_4::NachweisSchraubeV(const QString& aSuffix,
                                                  const TCustomDesignLoadEN1992_4* aLoad) {
    if (!aLoad) return;
    using C = TQuerSchraubeEN1992_4;
    const BoltIndices idx(isFire());
    CheckSpec spec{kBoltTitle, QString(), recordOf(aLoad->FQuerSchraube.get()), false, {}};
    spec.lines.push_back(actionLine<C>(QStringLiteral("V^{cb}_{Ed}"), [](const C& c) { return c.FVEd_cb; }));
    // Shear reads its own partial factor, FGammaMsv, although the printed index is the same as
    // under tension.
    spec.lines.push_back(resistanceLine<C>(QStringLiteral("V"), idx, [](const C& c) {
        return ReportValues{c.FVrks, c.FGammaMsv, c.FVrds};
    }));
    spec.lines.push_back(boltBeta(QStringLiteral("V"), idx));
    AddCheck(spec, aSuffix);
}

// The lines follow the calculation: the bending resistance is reduced by the bolt's tension,
// turned into a shear force through the lever arm and divided by the partial factor. The last line
// then depends on whether any shear resistance is left.
void TDataModulReport_EN1992_4::NachweisSchraubeVHebelarm(const QString& aSuffix,
                                                          const TCustomDesignLoadEN1992_4* aLoad) {
    if (!aLoad) return;
    using C = TQuerMitHebelarmEN1992_4;
    const BoltIndices idx(isFire());
    // Without a position the lever arm values print as 0 and the form without bracket is used.
    const TZRBPosition* p = position();
    // The lever arm in cm from the display length unit (mm): t + e/2 at brackets, e + t/2 elsewhere.
    const double alphaM = p ? p->Geometry().FAlphaM : 0;
    const double e = p ? p->Geometry().FAbstand.GetValue() / 10 : 0;
    const double t = p ? p->Geometry().FAnbauteildicke.GetValue() / 10 : 0;
    const bool bracket = p && p->Geometry().IsKonsole();
    const QString mrk = QStringLiteral("M_{") + idx.rk + u'}';
    const QString vrd = QStringLiteral("V_{") + idx.rd + u'}';
    // Shared by the last two lines in opposite senses, so exactly one of them applies. It keeps a
    // utilisation from being shown against a resistance of zero.
    const auto zero = [](const TNachweis& c) { return !IsNonZero(static_cast<const C&>(c).FVrds); };

    CheckSpec spec{kBoltTitle, QString(), recordOf(aLoad->FQuerMitHebelarm.get()), false, {}};
    spec.lines.push_back(actionLine<C>(QStringLiteral("V^{cb}_{Ed}"), [](const C& c) { return c.FVEd_cb; }));
    // The moments are divided by 10 to be shown in kNcm. A moment of 60 kNcm with a tension of 20
    // kN against 80 kN leaves 60 · (1 - 0.25) = 45 kNcm.
    spec.lines.push_back({mrk,
                          QStringLiteral("= M^{0}_{") + idx.rk + QStringLiteral("} · (1 - N^{cb}_{Ed}/ N_{") +
                              idx.rd + QStringLiteral("}) = %.2f kNcm · (1 - %.2f / %.2f) = %.2f kNcm"),
                          FormulaValues<C>([](const C& c) {
                              return ReportValues{c.FMrks0 / 10, c.FNEd_cb, c.FNRds, c.FMrks / 10};
                          }),
                          false,
                          {}});
    // The values swap together with the text, so the numbers match the formula shown. With α_{M} =
    // 2, 45 kNcm, e = 2 cm and t = 1 cm the arm is 2.5 cm and the result 36 kN; at a bracket the
    // arm is 1 + 2 / 2 = 2 cm and the result 45 kN.
    spec.lines.push_back(
        {QStringLiteral("V_{") + idx.rk + u'}',
         QStringLiteral("= α_{M} · ") + mrk +
             (bracket ? QStringLiteral(" / (t + e/2)") : QStringLiteral(" / (e + t/2)")) +
             QStringLiteral(" = %.1f · %.2f kNcm / (%.1f + %.1f / 2) cm = %.2f kN"),
         FormulaValues<C>([=](const C& c) {
             return ReportValues{alphaM, c.FMrks / 10, bracket ? t : e, bracket ? e : t, c.FVrks};
         }),
         false,
         {}});
    spec.lines.push_back(resistanceLine<C>(QStringLiteral("V"), idx, [](const C& c) {
        return ReportValues{c.FVrks, c.FGammaMsv, c.FVrds};
    }));
    // Applies when nothing is left for shear, for instance when the tension uses up the whole
    // N_{Rd,s} and the bracket in the moment line becomes 0. The zero is plain text, and the line
    // carries no verdict flag.
    spec.lines.push_back({QString(),
                          QStringLiteral("%.2f kN = V^{cb}_{Ed} > ") + vrd + QStringLiteral(" = 0 kN"),
                          FormulaValues<C>([](const C& c) { return ReportValues{c.FVEd_cb}; }), false, zero});
    FormulaLine beta = boltBeta(QStringLiteral("V"), idx);
    // Added after boltBeta has built the line, since the other two bolt checks use the same line
    // without a condition.
    beta.condition = [zero](const TNachweis& c) { return !zero(c); };
    spec.lines.push_back(std::move(beta));
    AddCheck(spec, aSuffix);
}
