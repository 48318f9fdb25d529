/*
 * Builds the check descriptions for reinforcement that carries shear: steel and bond, each for
 * supplementary and for edge reinforcement. The public functions assemble their formula lines in
 * reading order, from the action through the resistance to the utilisation, and hand them to Spec,
 * which adds the record, title and direction mark. Lambdas read the numbers from the record, so no
 * resistance is recalculated here. The fire flag of the context changes the symbols, not the
 * choice of record.
 */
#include "reports/ShearReinforcementChecks.h"

#include "model/ParameterNachweisEN1992_4.h"

namespace {

using Steel = TQuerZulageBewehrungAS5216;
using ReinforcementBond = TQuerVerbundversagenAS5216;

QString Direction(ShearDirection aDirection) {
    return aDirection == ShearDirection::X ? QStringLiteral("x") : QStringLiteral("y");
}
QString ReinforcementMark(ShearDirection aDirection) {
    return aDirection == ShearDirection::X ? QStringLiteral(" X") : QStringLiteral(" Y");
}
// The design shear on the reinforcement, V_{x,re}^{⁕}.
QString Action(ShearDirection aDirection) {
    return QStringLiteral("V_{") + Direction(aDirection) + QStringLiteral(",re}^{⁕}");
}
// C must have FVeda, the shear shown in kN. The steel and the bond record both provide it, so the
// four checks share this first line.
template <class C> FormulaLine ActionLine(ShearDirection aDirection) {
    return ValueLine(Action(aDirection), QStringLiteral("= %.2f kN"),
                     FormulaValues<C>([](const C& c) { return ReportValues{c.FVeda}; }));
}
// β_{Vx} = aAction / aResistance with the verdict.
FormulaLine Beta(ShearDirection aDirection, const QString& aAction, const QString& aResistance) {
    return BetaLine(QStringLiteral("β_{V") + Direction(aDirection) + u'}', aAction, aResistance);
}
// N_{Rd,re,a} = ϕ_{Ms,re} · N_{Rk,re,a} / x with ϕ the record's FPhist rounded.
FormulaLine SteelResistanceLine(bool aFire) {
    return ValueLine(
        QStringLiteral("N_{") + FireIndex(QStringLiteral("Rd,re,a"), aFire) + u'}',
        QStringLiteral("= ϕ_{") + (aFire ? QStringLiteral("Ms,fi") : QStringLiteral("Ms,re")) +
            QStringLiteral("} · N_{") + FireIndex(QStringLiteral("Rk,re,a"), aFire) +
            QStringLiteral("} / x = %g · %.2f kN / %.3f = %.2f kN"),
        FormulaValues<Steel>([](const Steel& c) {
            // Rounding makes %g print 0.87 for a factor of 0.869565. The product of the printed
            // numbers can therefore differ slightly from FNrdrea, which is taken from the record
            // as it is. The order must match the four placeholders.
            return ReportValues{RoundTwoDecimals(c.FPhist), c.FVrkre, c.FExzentrizitaet, c.FNrdrea};
        }));
}
CheckSpec Spec(int32_t aTitleId, ShearDirection aDirection, const TNachweis* aRecord,
               std::vector<FormulaLine> aLines) {
    CheckSpec spec = RecordCheck(aTitleId, aRecord, std::move(aLines));
    spec.mark = ReinforcementMark(aDirection);
    // Set here once for the four checks, since each of them is built through Spec; a record that
    // was not performed is to leave no entry in the list.
    spec.listWhenNotPerformed = false;
    return spec;
}

} // namespace

CheckSpec SupplementaryShearSteelCheck(const CheckContext& aContext,
                                       const TQuerZulageBewehrungAS5216* aRecord, ShearDirection aDirection) {
    const bool fire = aContext.Fire();
    // Under fire the action of the β line has no direction.
    return Spec(1344, aDirection, aRecord,
                {ActionLine<Steel>(aDirection),
                 ValueLine(QStringLiteral("N_{") + FireIndex(QStringLiteral("Rk,re,a"), fire) + u'}',
                           QStringLiteral("= n_{re} * π  / 4 * ø² * f_{yk}")),
                 ValueLine(QString(), QStringLiteral("= %.0f · π / 4 · (%.0f mm)² · %.2f N/mm² = %.2f kN"),
                           FormulaValues<Steel>([](const Steel& c) {
                               // The printed formula yields newtons while the result is shown in
                               // kN: 2 bars of 12 mm at 500 N/mm² give 2 · π / 4 · 144 · 500 =
                               // 113097 N, shown as 113.10 kN.
                               return ReportValues{c.Fn, c.Fds.GetValue(), c.Ffyk.GetValue(), c.FVrkre};
                           })),
                 SteelResistanceLine(fire),
                 Beta(aDirection, fire ? QStringLiteral("V_{re}^{⁕}") : Action(aDirection),
                      QStringLiteral("N_{") + FireIndex(QStringLiteral("Rd,re"), fire) + u'}')});
}

CheckSpec SupplementaryShearAnchorageCheck(const CheckContext& aContext,
                                           const TQuerVerbundversagenAS5216* aRecord,
                                           ShearDirection aDirection) {
    const bool fire = aContext.Fire();
    // Used by the resistance line and the β line, so both name the same symbol with and without
    // fire.
    const QString rd = QStringLiteral("N_{") + FireIndex(QStringLiteral("Rd,a"), fire) + u'}';
    return Spec(
        1345, aDirection, aRecord,
        {ActionLine<ReinforcementBond>(aDirection),
         ValueLine(rd, QStringLiteral("= l_{1} · π · ø · f_{bd} / α / x ")),
         ValueLine(QString(), QStringLiteral("= %.2f mm · π · %.0f mm · %.2f N/mm² / %.2f / %.3f = %.2f kN"),
                   FormulaValues<ReinforcementBond>([](const ReinforcementBond& c) {
                       // Six values for six placeholders, again with newtons shown as kN: 200 mm ·
                       // π · 12 mm · 2.70 N/mm² / 1.00 / 1.250 is 16286 N, or 16.29 kN.
                       return ReportValues{c.Fl_1,   c.Fds.GetValue(),  c.Ffbd.GetValue(),
                                           c.FAlpha, c.FExzentrizitaet, c.FNrdrea};
                   })),
         Beta(aDirection, fire ? QStringLiteral("V_{re}^{⁕}") : Action(aDirection), rd)});
}

CheckSpec EdgeReinforcementSteelCheck(const CheckContext& aContext, const TQuerZulageBewehrungAS5216* aRecord,
                                      ShearDirection aDirection) {
    const bool fire = aContext.Fire();
    // Unlike the supplementary check, this one starts from N_{Rk,re,a} without deriving it from
    // bars and yield strength, and its β line leaves out the direction even without fire.
    return Spec(1344, aDirection, aRecord,
                {ActionLine<Steel>(aDirection), SteelResistanceLine(fire),
                 Beta(aDirection, QStringLiteral("V_{re}^{⁕}"),
                      QStringLiteral("N_{") + FireIndex(QStringLiteral("Rd,re"), fire) + u'}')});
}

CheckSpec EdgeReinforcementBondCheck(const CheckContext& aContext, const TQuerVerbundversagenAS5216* aRecord,
                                     ShearDirection aDirection) {
    const bool fire = aContext.Fire();
    // The resistance appears as a bare result; the anchorage length and bond stress behind it are
    // written only by the supplementary check.
    return Spec(1345, aDirection, aRecord,
                {ActionLine<ReinforcementBond>(aDirection),
                 ValueLine(QStringLiteral("N_{") + FireIndex(QStringLiteral("Rd,re,a"), fire) + u'}',
                           QStringLiteral("= %.2f kN"),
                           FormulaValues<ReinforcementBond>(
                               [](const ReinforcementBond& c) { return ReportValues{c.FNrdrea}; })),
                 Beta(aDirection, QStringLiteral("V_{re}^{⁕}"),
                      QStringLiteral("N_{") + FireIndex(QStringLiteral("Rd,a"), fire) + u'}')});
}
