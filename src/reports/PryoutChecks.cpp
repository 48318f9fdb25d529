/*
 * Turns a calculated pry-out record into the printed formula lines of one shear direction.
 * PryoutCheck first picks the record and builds the symbols, then lists the lines from the action
 * through the cone resistance to the utilisation, and hands both to RecordCheck. The resistances
 * are not recalculated here: small functions attached to the lines read them from the record.
 * Placeholders and values are matched by position, so a format and its value list must change
 * together.
 */
#include "reports/PryoutChecks.h"

#include "model/AnchorLoad.h"
#include "reports/ConcreteTensionChecks.h"

namespace {

using PryoutRecord = TCustomQuerPryOutEN1992_4;

// The cast is unchecked, so this may only be attached to lines whose record is a PryoutRecord.
bool HasSupplementaryReinforcement(const TNachweis& aCheck) {
    return static_cast<const PryoutRecord&>(aCheck).FHasSupplementaryReinforcement;
}

} // namespace

CheckSpec PryoutCheck(const CheckContext& aContext, const TCustomAnchorLoadEN1992_4& aAnchor,
                      ShearDirection aDirection) {
    const bool x = aDirection == ShearDirection::X;
    const bool fire = aContext.Fire();
    const bool twoRails = aContext.channelPosition == cpTwoRailsBracket;
    // The cast to the common base gives the branches of the conditional one pointer type. The
    // reinforcement flag is consulted only for y.
    const PryoutRecord* record = x ? static_cast<const PryoutRecord*>(aAnchor.FQuerXPryout.get())
                                 : aAnchor.FBewehrungMassgebendQuerY
                                     ? aAnchor.FQuerYPryoutWithReinforcement.get()
                                     : aAnchor.FQuerYPryout.get();
    const QString action =
        aContext.profile.ActionSymbol(QStringLiteral("V"), x ? QStringLiteral("ax") : QStringLiteral("ay"));
    const QString rk = QStringLiteral("N_{") + FireIndex(QStringLiteral("Rk,c"), fire) + u'}';
    const QString rd = QStringLiteral("V_{") + FireIndex(QStringLiteral("Rd,cp"), fire) + u'}';
    const QString mc = QStringLiteral("ϕ_{") + FireIndex(QStringLiteral("Mc"), fire) + u'}';

    std::vector<FormulaLine> lines{
        ValueLine(action, QStringLiteral("= %.2f kN"),
                  [x](const TNachweis& aCheck) {
                      // The action is stored in a different type for each direction, so the cast
                      // has to agree with the record chosen above. x is captured by value because
                      // the line outlives this call.
                      return x ? ReportValues{static_cast<const TQuerXPryOutEN1992_4&>(aCheck).FVedax}
                               : ReportValues{static_cast<const TQuerYPryOutEN1992_4&>(aCheck).FVeday};
                  }),
        ConeCharacteristicLine(aContext, false, ConeBasicsFrom<PryoutRecord>(&PryoutRecord::FFck)),
        // The fire symbol reads "Rd,k,fi", as printed.
        ValueLine(fire ? QStringLiteral("N_{Rd,k,fi}") : QStringLiteral("N_{Rk,c}"),
                  QStringLiteral("= N^{0}_{") + FireIndex(QStringLiteral("Rk,c"), fire) + u'}' +
                      (twoRails ? QStringLiteral(" · ψ_{A,N}") : QString()) +
                      QStringLiteral(" · ψ_{ch,s,N} · ψ_{ch,e,N} · ψ_{ch,c,N} · ψ_{re,N}")),
        ValueLine(QString(),
                  twoRails ? QStringLiteral("= %.2f kN · %.2f · %.2f · %.2f · %.2f · %.2f  = %.2f kN")
                           : QStringLiteral("= %.2f kN · %.2f · %.2f · %.2f · %.2f  = %.2f kN"),
                  FormulaValues<PryoutRecord>([twoRails](const PryoutRecord& c) {
                      // Must follow the placeholders: seven values with two channels, where
                      // FPsi_AN comes second, otherwise six. FNrkc closes the list as the result
                      // of the product.
                      ReportValues values{c.FNrkc0};
                      if (twoRails) values.push_back(c.FPsi_AN);
                      for (double v : {c.FPsi_ch_sN, c.FPsi_ch_eN, c.FPsi_ch_cN, c.FPsi_reN, c.FNrkc})
                          values.push_back(v);
                      return values;
                  })),
        ValueLine(rd,
                  QStringLiteral("= ") + mc + QStringLiteral(" · k_{8} · ") + rk +
                      QStringLiteral(" = %g · %.2f · %.2f kN = %.2f kN"),
                  FormulaValues<PryoutRecord>([](const PryoutRecord& c) {
                      // The record holds a partial factor while the line prints ϕ, hence the
                      // conversion through PhiOfGamma.
                      return ReportValues{PhiOfGamma(c.FGammaMc), c.Fk8, c.FNrkc, c.FVRdcp};
                  }))};
    // Relies on the resistance line still being the last one; a line added before this block would
    // receive the condition instead. In x that line stays unconditional.
    if (!x) {
        // Across the channel a record with supplementary reinforcement takes the factor 0.75.
        lines.back().condition = [](const TNachweis& aCheck) {
            return !HasSupplementaryReinforcement(aCheck);
        };
        FormulaLine reinforced =
            fire ? ValueLine(rd,
                             QStringLiteral("= %.2f · k_{8} · ") + rk + QStringLiteral(" · ") + mc +
                                 QStringLiteral(" = %.2f · %.2f · %.2f kN · %g = %.2f kN"),
                             FormulaValues<PryoutRecord>([](const PryoutRecord& c) {
                                 // 0.75 appears twice because it fills a placeholder in the
                                 // symbolic half and another in the numeric half.
                                 return ReportValues{0.75,    0.75, c.Fk8, c.FNrkc, PhiOfGamma(c.FGammaMc),
                                                     c.FVRdcp};
                             }))
                 : ValueLine(rd,
                             QStringLiteral("= ") + mc + QStringLiteral(" · %.2f · k_{8} · ") + rk +
                                 QStringLiteral(" = %g · %.2f · %.2f · %.2f kN = %.2f kN"),
                             FormulaValues<PryoutRecord>([](const PryoutRecord& c) {
                                 // Here ϕ stands between the two 0.75 values, as the symbolic
                                 // factor is printed before the numeric ϕ. With ϕ 0.6, k8 2 and 40
                                 // kN the line reads 0.6 · 0.75 · 2 · 40 = 36 kN.
                                 return ReportValues{0.75,    PhiOfGamma(c.FGammaMc), 0.75, c.Fk8, c.FNrkc,
                                                     c.FVRdcp};
                             }));
        // The exact opposite of the condition on the plain line, so one of the two applies to a
        // given record.
        reinforced.condition = HasSupplementaryReinforcement;
        lines.push_back(std::move(reinforced));
    }
    // Added after the y block so that the utilisation follows whichever resistance line applies.
    lines.push_back(UtilisationLine(QStringLiteral("V"), action, rd));
    CheckSpec spec = RecordCheck(20000034, record, std::move(lines));
    spec.mark = x ? QStringLiteral(" X ") : QStringLiteral(" Y ");
    return spec;
}
