// The row builders and predicates of TDataModulReportBase.
#include "calculation/PreCalculation.h"
#include "foundation/GetResources.h"
#include "model/ParameterBracket.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterNachweis.h"
#include "model/ParameterReinforcement.h"
#include "model/Utilisation.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "reports/DataModulReportBase.h"
#include "reports/ReportNotation.h"

#include <cmath>
#include <limits>

namespace {

const QString kBeta = QStringLiteral("β");
const QString kEta = QStringLiteral("η");

// The zero test of the interaction builders: a NaN counts as present (and failing).
bool nonZero(double aValue) {
    return std::isnan(aValue) || IsNonZero(aValue);
}
// Decides whether a shear term enters the power formula: a NaN stays visible, while a zero or
// negative beta is left out.
bool positive(double aValue) {
    return std::isnan(aValue) || aValue > 0;
}

// The limit of the 105 option is formatted like the values beside it, whereas the plain suffixes
// are fixed texts.
QString one() {
    return FormatNumber(QStringLiteral("%.2f"), 1.0);
}

// The verdict suffix of a formula line on its utilisation.
QString verdictSuffix(double u, bool aOption105, bool aTen) {
    const QString within = aTen ? QStringLiteral(" ≤ 1,0") : QStringLiteral(" ≤ 1");
    const QString over = aTen ? QStringLiteral(" > 1,0") : QStringLiteral(" > 1");
    // NaN would fail each comparison below, so it is caught first and shown as exceeded.
    if (std::isnan(u)) return aOption105 ? QStringLiteral(" > ") + one() : over;
    // Callers pass -1 for a line that carries no verdict of its own.
    if (u <= -1) return QString();
    if (aOption105) {
        if (u <= 100) return QStringLiteral(" ≤ ") + one();
        // With the option on, a utilisation above 100 and up to 105 counts as about one: 103 gives
        // "≈", 105.1 gives ">".
        if (u <= 105) return QStringLiteral(" ≈ ") + one();
        return QStringLiteral(" > ") + one();
    }
    if (u < 0) return QString();
    return u <= 100 ? within : over;
}

} // namespace

// ---- appenders

void TDataModulReportBase::AddPipeRecord(TPipeArray& aList, const QString& aS1, const QString& aS2,
                                         const QString& aS3, const QString& aS4, const QString& aS5,
                                         int32_t aMaster, int32_t aDetail) {
    // The list owns the record. Master holds the Detail number of the parent row, which is how the
    // levels are linked: headline 1, headline 2, check, formula line.
    auto row = std::make_unique<TPipeRecord>();
    row->s1 = aS1;
    row->s2 = aS2;
    row->s3 = aS3;
    row->s4 = aS4;
    row->s5 = aS5;
    row->Master = aMaster;
    row->Detail = aDetail;
    aList.push_back(std::move(row));
}

void TDataModulReportBase::AddPipeRecordKurzNachweis(TPipeArrayKurzNachweis& aList, const QString& aS1,
                                                     const QString& aS2, double aAuslastung, bool aMarked,
                                                     int32_t aMaster, int32_t aDetail) {
    auto row = std::make_unique<TPipeRecordKurzNachweis>();
    row->s1 = aS1;
    row->s2 = aS2;
    // Infinity and NaN have no percentage to print, so they are replaced by a sign before the
    // number pattern is used. Any other value is taken as a percentage already, so 87.5 is not
    // multiplied by 100.
    if (std::isinf(aAuslastung) && aAuslastung > 0)
        row->Value = QStringLiteral("∞");
    else if (std::isnan(aAuslastung))
        row->Value = QStringLiteral("–");
    else
        row->Value = FillPattern(QStringLiteral("%.2f %%"), {aAuslastung});
    row->Marked = aMarked;
    row->Master = aMaster;
    row->Detail = aDetail;
    aList.push_back(std::move(row));
}

void TDataModulReportBase::AddEingabedaten(const QString& aLabel, const QString& aValue) {
    // Only the value passes through Rich; the label is stored as given.
    AddPipeRecord(FEingabeArray, aLabel, Rich(aValue), QString(), QString(), QString(), 0, 0);
}

void TDataModulReportBase::AddDynamischeBeanspruchungHeadline(const QString& aText) {
    auto row = std::make_unique<TPipeRecordDynamischeBeanspruchungHeadline>();
    row->s1 = aText;
    // The new number becomes the Master of the rows that follow, so the headline has to be added
    // before them.
    row->ID = ++Fn1;
    FDynamischeBeanspruchungHeadline.push_back(std::move(row));
}

void TDataModulReportBase::AddDynamischeBeanspruchung(const QString& aText1, const QString& aText2) {
    auto row = std::make_unique<TPipeRecordDynamischeBeanspruchung>();
    row->s1 = aText1;
    row->s2 = aText2;
    // Ties the row to the headline added last; Fn2 only gives the row its own ID.
    row->Master = Fn1;
    row->ID = ++Fn2;
    FDynamischeBeanspruchung.push_back(std::move(row));
}

// ---- headlines

void TDataModulReportBase::AddNachweisHeadline1(const QString& aText) {
    // Counted up before the row is added, because the row's Detail and the Master of the following
    // level 2 headlines must be the same number. Fn2 is not reset here, so level 2 numbers run on
    // across headlines.
    ++Fn1;
    AddPipeRecord(FNachweis1Array, GetNummerierteUeberschrift(1, aText), QString(), QString(), QString(),
                  QString(), 0, Fn1);
}

void TDataModulReportBase::AddNachweisHeadline2(const QString& aText) {
    ++Fn2;
    AddPipeRecord(FNachweis2Array, GetNummerierteUeberschrift(2, aText), QString(), QString(), QString(),
                  QString(), Fn1, Fn2);
}

void TDataModulReportBase::AddKurzHeadline(const QString& aText, double aAuslastung) {
    // Uses the same counter as the headlines of the full check. The short rows added next take
    // this number as their Master.
    ++Fn1;
    AddPipeRecordKurzNachweis(FNachweisKurz1Array, aText, QString(), aAuslastung, false, 0, Fn1);
}

// ---- full check rows

void TDataModulReportBase::AddFormelZeile(const QString& aSymbol, const QString& aPattern,
                                          const ReportValues& aValues, double aAuslastung) {
    // The suffix is appended after filling, so it is never read as part of the pattern.
    // aAuslastung is a percentage although the limit is printed as a ratio: 87 gives " ≤ 1".
    const QString formula =
        FillPattern(aPattern, aValues) + verdictSuffix(aAuslastung, FRegistry.Auslastung105, false);
    AddPipeRecord(FNachweis4Array, Rich(aSymbol), Rich(formula), QString(), QString(), QString(), Fn3, 0);
}

void TDataModulReportBase::AddFormelZeile10(const QString& aSymbol, const QString& aPattern,
                                            const ReportValues& aValues, double aAuslastung) {
    // Differs from AddFormelZeile only in the printed limit, "1,0" in place of "1". With the 105
    // option on, both give the same text.
    const QString formula =
        FillPattern(aPattern, aValues) + verdictSuffix(aAuslastung, FRegistry.Auslastung105, true);
    AddPipeRecord(FNachweis4Array, Rich(aSymbol), Rich(formula), QString(), QString(), QString(), Fn3, 0);
}

void TDataModulReportBase::AddNachweisErgebnis(const QString& aText1, const QString& aText2,
                                               const TNachweis* aNachweis, bool aListWhenNotPerformed) {
    // Counted up even when no row is added below. Formula lines take Fn3 as their Master, so they
    // must be added after this call and before the next check.
    ++Fn3;
    if (aNachweis && aNachweis->FNWGefuehrt) {
        // FEta is a percentage. A failing check picks text 1334 instead of 300002 and also clears
        // FAllOK, which GetZusammenfassungVerdict reads at the end.
        const bool ok = IsAuslastungOK(aNachweis->FEta);
        if (!ok) FAllOK = false;
        AddPipeRecord(FNachweis3Array, aText1 + aText2, GetResText(ok ? 300002 : 1334), QString(), QString(),
                      QString(), Fn2, Fn3);
    } else if (aListWhenNotPerformed) {
        // A check that was not performed is listed with an empty verdict column and leaves FAllOK
        // alone.
        AddPipeRecord(FNachweis3Array, aText1 + aText2, QString(), QString(), QString(), QString(), Fn2, Fn3);
        // The explanation stands in the symbol column with an empty formula. Without a record the
        // title row stays on its own.
        if (aNachweis) AddFormelZeile(RichResText(1335), QString(), {}, -1);
    }
}

void TDataModulReportBase::AddNachweisEntfaellt(const QString& aText1, const QString& aText2,
                                                double aAuslastung) {
    // The row is opened as not applicable, yet the utilisation passed in still counts towards the
    // overall verdict.
    openInteraktion(aText1, aText2, true);
    if (!IsAuslastungOK(aAuslastung)) FAllOK = false;
}

void TDataModulReportBase::AddCheck(const CheckSpec& aSpec, const QString& aSuffix) {
    // Both an empty record function and a null result lead to a null check, which is then handled
    // as not performed.
    const TNachweis* check = aSpec.record ? aSpec.record() : nullptr;
    AddNachweisErgebnis(GetResText(aSpec.titleId) + aSpec.mark, aSuffix, check, aSpec.listWhenNotPerformed);
    // AddNachweisErgebnis has already written what such a check needs. The line functions take the
    // record by reference, so they cannot run without one.
    if (!check || !check->FNWGefuehrt) return;
    AddCheckLines(aSpec.lines, *check);
}

void TDataModulReportBase::AddCheckLines(const std::vector<FormulaLine>& aLines, const TNachweis& aRecord) {
    for (const FormulaLine& line : aLines) {
        // A line without a condition is printed for each record.
        if (line.condition && !line.condition(aRecord)) continue;
        // The notation is translated before the values are filled in, so braces or markers inside
        // a value are not taken for notation. Only a line marked as verdict passes FEta on; the
        // others pass -1 and get no suffix.
        AddFormelZeile(Notation(line.symbol), Notation(line.pattern),
                       line.values ? line.values(aRecord) : ReportValues{}, line.verdict ? aRecord.FEta : -1);
    }
}

// ---- short list

void TDataModulReportBase::AddKurzZeile(const QString& aText, const QString& aPattern,
                                        const ReportValues& aValues, double aAuslastung) {
    // Belongs to the short headline added last through Fn1. FAllOK is not touched here, so a
    // caller whose row counts towards the verdict has to clear it itself.
    AddPipeRecordKurzNachweis(FNachweisKurz2Array, aText, Rich(FillPattern(aPattern, aValues)), aAuslastung,
                              false, Fn1, 0);
}

void TDataModulReportBase::AddKurzVergleich(const QString& aText, const QString& aLabel1,
                                            const QString& aLabel2, uint8_t aUnitKind, double aValue1,
                                            double aValue2, double aAuslastung) {
    struct Unit {
        const char* format;
        const char* word;
    };
    // The position is the unit kind, so the order must not change: the profile defaults 0, 2 and 4
    // select mm, kN and Nm. Each entry has its own number of decimals.
    static const Unit units[] = {{"%.0f", "mm"},  {"%.3f", "in"}, {"%.2f", "kN"},
                                 {"%.0f", "lbs"}, {"%.2f", "Nm"}, {"%.2f", "lb-in"}};
    // A kind beyond the table adds no row at all.
    if (aUnitKind >= std::size(units)) return;
    const Unit& unit = units[aUnitKind];
    // A NaN on either side is shown as exceeded. Values that differ only within the tolerance
    // still print "≤".
    const bool over = std::isnan(aValue1) || std::isnan(aValue2) || GreaterWithTolerance(aValue1, aValue2);
    const QString word = QLatin1String(unit.word);
    const QString quantity = QLatin1String(unit.format) + u' ' + word;
    const QString cell = aLabel1 + QStringLiteral(" = ") + FormatNumber(quantity, aValue1) + u' ' +
                         (over ? QStringLiteral(">") : QStringLiteral("≤")) + u' ' + aLabel2 +
                         QStringLiteral(" = ") + FormatNumber(quantity, aValue2);
    // The cell is finished text, but AddKurzZeile fills it as a pattern once more. Doubling each
    // percent sign keeps one in a label from being read as a placeholder.
    QString pattern = cell;
    AddKurzZeile(aText, pattern.replace(u'%', QStringLiteral("%%")), {}, aAuslastung);
}

void TDataModulReportBase::AddKurzVergleichNachweis(const QString& aText, const TNachweis* aNachweis,
                                                    const QString& aLabel1, const QString& aLabel2,
                                                    uint8_t aUnitKind, double aValue1, double aValue2) {
    // A check that was not performed leaves no trace in the short list, unlike in the full one,
    // where it can be listed.
    if (aNachweis && aNachweis->FNWGefuehrt)
        AddKurzVergleich(aText, aLabel1, aLabel2, aUnitKind, aValue1, aValue2, aNachweis->FEta);
}

// ---- interaction builders

namespace {

// The pieces of the interaction texts.
struct Pieces {
    // Only a reference is held, so the object must not outlive the TRTF. The builders create it on
    // the stack for one call.
    const TRTF& rtf;
    QString sub(const char* t) const { return rtf.Sub(QLatin1String(t)); }
    // The text may itself be a placeholder: sup("%.1f") leaves a raised slot for an exponent. Such
    // slots are filled later in reading order, together with those outside the fragment.
    QString sup(const char* t) const { return rtf.Super(QLatin1String(t)); }
    QString n(bool aM) const { return rtf.Sub(aM ? QStringLiteral("M") : QStringLiteral("N")); }
    QString vy() const { return rtf.Super(QStringLiteral("y")) + rtf.Sub(QStringLiteral("V")); }
    QString vx() const { return rtf.Super(QStringLiteral("x")) + rtf.Sub(QStringLiteral("V")); }
    // "(β_N^a + β_Vy^a) / (1 - β_Vx)^a" of the shear-along builders.
    QString laengsschub() const {
        // Leaves three slots, all of them exponents, so callers start their value list with alpha
        // three times.
        return QStringLiteral("(") + kBeta + sub("N") + sup("%.1f") + QStringLiteral(" + ") + kBeta +
               sub("Vy") + sup("%.1f") + QStringLiteral(") / ") + QStringLiteral("(1 - ") + kBeta +
               sub("Vx") + QStringLiteral(")") + sup("%.1f");
    }
    // Leaves six slots: the ratio of N and its exponent, that of Vy and its exponent, that of Vx
    // and the exponent of the bracket.
    QString laengsschubValues() const {
        return QStringLiteral("(%.2f") + sup("%.1f") + QStringLiteral(" + ") + QStringLiteral("%.2f") +
               sup("%.1f") + QStringLiteral(") / ") + QStringLiteral("(1 - %.2f)") + sup("%.1f");
    }
};

} // namespace

bool TDataModulReportBase::openInteraktion(const QString& aText1, const QString& aText2,
                                           bool aNotApplicable) {
    // Opens a check row without a verdict text, since the verdict of an interaction stands in its
    // formula line. The result tells the caller whether to add that line: it is false once text
    // 1336 has been written instead.
    ++Fn3;
    AddPipeRecord(FNachweis3Array, aText1 + aText2, QString(), QString(), QString(), QString(), Fn2, Fn3);
    if (aNotApplicable) AddFormelZeile(RichResText(1336), QString(), {}, -1);
    return !aNotApplicable;
}

void TDataModulReportBase::addEtaZeile(const QString& aPattern, const ReportValues& aValues, double aEta,
                                       bool aTen) {
    // The values are ratios as printed, while aEta is the percentage for suffix and verdict.
    // Builders that end here need not update FAllOK themselves.
    if (aTen)
        AddFormelZeile10(kEta, aPattern, aValues, aEta);
    else
        AddFormelZeile(kEta, aPattern, aValues, aEta);
    if (!IsAuslastungOK(aEta)) FAllOK = false;
}

void TDataModulReportBase::AddInteraktionPotenz(const QString& aText1, const QString& aText2, double aBetaN,
                                                double aBetaV, double aAlpha, double aEta) {
    const Pieces p{*FRTF};
    openInteraktion(aText1, aText2, false);
    // Seven slots: the two exponents of the symbols, then ratio and exponent of N and of V, then
    // the result. With betas 50 and 60, alpha 1.5 and aEta 81.83 the right side reads 0.50^1.5 +
    // 0.60^1.5 = 0.82. The sum is not computed here; aEta is trusted as passed.
    addEtaZeile(QStringLiteral("= ") + kBeta + p.sub("N") + p.sup("%.1f") + QStringLiteral(" + ") + kBeta +
                    p.sub("V") + p.sup("%.1f") + QStringLiteral(" = ") + QStringLiteral("%.2f") +
                    p.sup("%.1f") + QStringLiteral(" + ") + QStringLiteral("%.2f") + p.sup("%.1f") +
                    QStringLiteral(" = %.2f"),
                {aAlpha, aAlpha, aBetaN / 100, aAlpha, aBetaV / 100, aAlpha, aEta / 100}, aEta);
}

void TDataModulReportBase::addKurzZweiBeta(int32_t aTextId, double aBetaN, double aBetaV, double aEta,
                                           const QString& aPattern, const ReportValues& aValues) {
    // Without any utilisation there is nothing to list.
    if (!nonZero(aEta)) return;
    const Pieces p{*FRTF};
    const QString text = GetResText(aTextId);
    // With one beta missing, the row shows the other beta alone and uses it as utilisation. For
    // betas 0 and 60 with alpha 1.5 it therefore shows 60 %, although the power sum is about 46.48
    // %.
    if (!nonZero(aBetaN))
        AddKurzZeile(text, kBeta + p.sub("V") + QStringLiteral(" = %.2f %%"), {aBetaV}, aBetaV);
    else if (!nonZero(aBetaV))
        AddKurzZeile(text, kBeta + p.sub("N") + QStringLiteral(" = %.2f %%"), {aBetaN}, aBetaN);
    else
        AddKurzZeile(text, aPattern, aValues, aEta);
    // The overall verdict follows aEta, also when the row shows a single beta.
    if (!IsAuslastungOK(aEta)) FAllOK = false;
}

void TDataModulReportBase::AddInteraktionPotenzKurz(int32_t aTextId, double aBetaN, double aBetaV,
                                                    double aAlpha, double aEta) {
    const Pieces p{*FRTF};
    // Only the exponents and the result have slots; the betas are passed separately to choose
    // between the full formula and a single beta.
    addKurzZweiBeta(aTextId, aBetaN, aBetaV, aEta,
                    kBeta + p.sub("N") + p.sup("%.1f") + QStringLiteral(" + ") + kBeta + p.sub("V") +
                        p.sup("%.1f") + QStringLiteral(" = %.2f %%"),
                    {aAlpha, aAlpha, aEta});
}

void TDataModulReportBase::AddInteraktionSumme12(const QString& aText1, const QString& aText2, double aBetaN,
                                                 double aBetaV, double aEta) {
    const Pieces p{*FRTF};
    // The sum only makes sense with both loads present. If one beta is zero, the row says not
    // applicable and neither a formula nor a verdict follows.
    if (!openInteraktion(aText1, aText2, !nonZero(aBetaN) || !nonZero(aBetaV))) return;
    // The divisor 1.2 appears twice in the values, once for the symbols and once for the numbers.
    // Betas 60 and 72 give (0.60 + 0.72) / 1.2 = 1.10, passed as aEta 110.
    addEtaZeile(QStringLiteral("= (") + kBeta + p.sub("N") + QStringLiteral(" + ") + kBeta + p.sub("V") +
                    QStringLiteral(") / %.1f") + QStringLiteral(" = ") +
                    QStringLiteral("(%.2f + %.2f) / %.1f") + QStringLiteral(" = %.2f"),
                {1.2, aBetaN / 100, aBetaV / 100, 1.2, aEta / 100}, aEta);
}

void TDataModulReportBase::AddInteraktionSummeKurz(int32_t aTextId, double aBetaN, double aBetaV,
                                                   double aEta) {
    const Pieces p{*FRTF};
    // The pattern has one slot, the result in percent.
    addKurzZweiBeta(aTextId, aBetaN, aBetaV, aEta,
                    kBeta + p.sub("N") + QStringLiteral(" + ") + kBeta + p.sub("V") +
                        QStringLiteral(" = %.2f %%"),
                    {aEta});
}

void TDataModulReportBase::AddInteraktionSumme12Kurz(int32_t aTextId, double aBetaN, double aBetaV,
                                                     double aEta) {
    const Pieces p{*FRTF};
    // The divisor fills the first slot and the result in percent the second.
    addKurzZweiBeta(aTextId, aBetaN, aBetaV, aEta,
                    QStringLiteral("(") + kBeta + p.sub("N") + QStringLiteral(" + ") + kBeta + p.sub("V") +
                        QStringLiteral(") / %.1f = %.2f %%"),
                    {1.2, aEta});
}

void TDataModulReportBase::AddInteraktionSumme12NVyVx(const QString& aText1, const QString& aText2,
                                                      double aBetaN, double aBetaVy, double aBetaVx,
                                                      double aEta) {
    const Pieces p{*FRTF};
    // There is no test for missing loads here: zero betas are printed as terms of the sum.
    openInteraktion(aText1, aText2, false);
    addEtaZeile(QStringLiteral("= (") + kBeta + p.sub("N") + QStringLiteral(" + ") + kBeta + p.sub("Vy") +
                    QStringLiteral(" + ") + kBeta + p.sub("Vx") + QStringLiteral(") / %.1f") +
                    QStringLiteral(" = ") + QStringLiteral("(%.2f + %.2f + %.2f) / %.1f") +
                    QStringLiteral(" = %.2f"),
                {1.2, aBetaN / 100, aBetaVy / 100, aBetaVx / 100, 1.2, aEta / 100}, aEta);
}

void TDataModulReportBase::AddInteraktionSumme12NVyVxKurz(int32_t aTextId, double aBetaN, double aBetaVy,
                                                          double aBetaVx, double aEta) {
    Q_UNUSED(aBetaN);
    Q_UNUSED(aBetaVy);
    Q_UNUSED(aBetaVx);
    // Only the result decides whether the row appears. The betas have no slots, and the formula is
    // not shortened when one of them is zero, unlike in addKurzDreiBeta.
    if (!nonZero(aEta)) return;
    const Pieces p{*FRTF};
    AddKurzZeile(GetResText(aTextId),
                 QStringLiteral("(") + kBeta + p.sub("N") + QStringLiteral(" + ") + kBeta + p.sub("Vx") +
                     QStringLiteral(" + ") + kBeta + p.sub("Vy") + QStringLiteral(") / %.1f = %.2f %%"),
                 {1.2, aEta}, aEta);
    if (!IsAuslastungOK(aEta)) FAllOK = false;
}

namespace {

// The terms of the power interaction of three betas: the N term always, the y and x shear terms when their
// beta is present; the exponents fill the symbols (left), the ratios and exponents the values (right).
struct PowerTerms {
    QString left, right;
    ReportValues exponents, values;
};
PowerTerms powerTerms(const Pieces& p, bool aM, double aBetaN, double aBetaVy, double aBetaVx, double aExpN,
                      double aExpVy, double aExpVx) {
    // The N term starts both sides even when its beta is zero, so the shear terms can always be
    // joined with a plus.
    PowerTerms t{kBeta + p.n(aM) + p.sup("%.2f"),
                 QStringLiteral("%.2f") + p.sup("%.2f"),
                 {aExpN},
                 {aBetaN / 100, aExpN}};
    const auto term = [&](double aBeta, double aExp, const QString& aIndex) {
        // A skipped term adds neither text nor values. This keeps slots and values in step, which
        // the callers rely on when they join the lists.
        if (!positive(aBeta)) return;
        t.left += QStringLiteral(" + ") + kBeta + aIndex + p.sup("%.2f");
        t.right += QStringLiteral(" + %.2f") + p.sup("%.2f");
        t.exponents.push_back(aExp);
        t.values.push_back(aBeta / 100);
        t.values.push_back(aExp);
    };
    // Betas 50, 0 and 40 with exponents 1.5, 2 and 2 skip the y term: exponents become {1.5, 2}
    // and values {0.5, 1.5, 0.4, 2}.
    term(aBetaVy, aExpVy, p.vy());
    term(aBetaVx, aExpVx, p.vx());
    return t;
}

// An interaction needs two loads. A NaN beta counts as present, so a failed calculation is printed
// instead of being declared not applicable.
bool fewerThanTwo(double aBetaN, double aBetaVy, double aBetaVx) {
    return (nonZero(aBetaN) ? 1 : 0) + (nonZero(aBetaVx) ? 1 : 0) + (nonZero(aBetaVy) ? 1 : 0) < 2;
}

} // namespace

void TDataModulReportBase::AddInteraktionPotenzNVyVx(const QString& aText1, const QString& aText2,
                                                     double aBetaN, double aBetaVy, double aBetaVx,
                                                     double aExpN, double aExpVy, double aExpVx, double aEta,
                                                     bool aM) {
    if (!openInteraktion(aText1, aText2, fewerThanTwo(aBetaN, aBetaVy, aBetaVx))) return;
    PowerTerms t = powerTerms(Pieces{*FRTF}, aM, aBetaN, aBetaVy, aBetaVx, aExpN, aExpVy, aExpVx);
    // The order follows the line from left to right: the exponents in the symbols, then the pairs
    // of ratio and exponent, then the result. Two present terms make 2 + 4 + 1 = 7 values.
    ReportValues values = t.exponents;
    values.insert(values.end(), t.values.begin(), t.values.end());
    values.push_back(aEta / 100);
    addEtaZeile(QStringLiteral("= ") + t.left + QStringLiteral(" = ") + t.right + QStringLiteral(" = %.2f"),
                values, aEta);
}

void TDataModulReportBase::AddInteraktionPotenzNVyVx09(const QString& aText1, const QString& aText2,
                                                       double aBetaN, double aBetaVy, double aBetaVx,
                                                       double aExpN, double aExpVy, double aExpVx,
                                                       double aEta, bool aM) {
    if (!openInteraktion(aText1, aText2, fewerThanTwo(aBetaN, aBetaVy, aBetaVx))) return;
    PowerTerms t = powerTerms(Pieces{*FRTF}, aM, aBetaN, aBetaVy, aBetaVx, aExpN, aExpVy, aExpVx);
    ReportValues values = t.exponents;
    // The divisor closes the symbol side, so it must come after all exponents and before the first
    // ratio; the second 0.9 closes the numeric side in the same way.
    values.push_back(0.9);
    values.insert(values.end(), t.values.begin(), t.values.end());
    values.push_back(0.9);
    values.push_back(aEta / 100);
    // The last argument selects the limit written as "1,0".
    addEtaZeile(QStringLiteral("= (") + t.left + QStringLiteral(")/%.1f") + QStringLiteral(" = (") + t.right +
                    QStringLiteral(")/%.1f") + QStringLiteral(" = %.2f"),
                values, aEta, true);
}

void TDataModulReportBase::addKurzDreiBeta(int32_t aTextId, double aBetaN, double aBetaVy, double aBetaVx,
                                           double aEta, bool aM, const QString& aPattern,
                                           const ReportValues& aValues) {
    if (!nonZero(aEta)) return;
    const Pieces p{*FRTF};
    const QString text = GetResText(aTextId);
    // When two betas are zero, the third is shown alone with its own value as utilisation. The y
    // shear is tried first, so it is also the one printed if all three are zero while aEta is not.
    if (!nonZero(aBetaN) && !nonZero(aBetaVx))
        AddKurzZeile(text, kBeta + p.vy() + QStringLiteral(" = %.2f %%"), {aBetaVy}, aBetaVy);
    else if (!nonZero(aBetaN) && !nonZero(aBetaVy))
        AddKurzZeile(text, kBeta + p.vx() + QStringLiteral(" = %.2f %%"), {aBetaVx}, aBetaVx);
    else if (!nonZero(aBetaVy) && !nonZero(aBetaVx))
        AddKurzZeile(text, kBeta + p.n(aM) + QStringLiteral(" = %.2f %%"), {aBetaN}, aBetaN);
    else
        AddKurzZeile(text, aPattern, aValues, aEta);
    // Judged on aEta and not on the single beta that may have been printed.
    if (!IsAuslastungOK(aEta)) FAllOK = false;
}

void TDataModulReportBase::AddInteraktionPotenzNVyVxKurz(int32_t aTextId, double aBetaN, double aBetaVy,
                                                         double aBetaVx, double aExpN, double aExpVy,
                                                         double aExpVx, double aEta, bool aM) {
    const Pieces p{*FRTF};
    // The full formula names all three terms even if one beta is zero, unlike the long form built
    // by powerTerms. Its slots are therefore fixed: three exponents in the order N or M, y, x,
    // then the result.
    addKurzDreiBeta(aTextId, aBetaN, aBetaVy, aBetaVx, aEta, aM,
                    kBeta + p.n(aM) + p.sup("%.2f") + QStringLiteral(" + ") + kBeta + p.vy() + p.sup("%.2f") +
                        QStringLiteral(" + ") + kBeta + p.vx() + p.sup("%.2f") + QStringLiteral(" = %.2f %%"),
                    {aExpN, aExpVy, aExpVx, aEta});
}

void TDataModulReportBase::AddInteraktionPotenzNVyVx09Kurz(int32_t aTextId, double aBetaN, double aBetaVy,
                                                           double aBetaVx, double aExpN, double aExpVy,
                                                           double aExpVx, double aEta, bool aM) {
    const Pieces p{*FRTF};
    // Same slots as without the divisor, with 0.9 between the last exponent and the result.
    addKurzDreiBeta(aTextId, aBetaN, aBetaVy, aBetaVx, aEta, aM,
                    QStringLiteral("(") + kBeta + p.n(aM) + p.sup("%.2f") + QStringLiteral(" + ") + kBeta +
                        p.vy() + p.sup("%.2f") + QStringLiteral(" + ") + kBeta + p.vx() + p.sup("%.2f") +
                        QStringLiteral(")/%.1f") + QStringLiteral(" = %.2f %%"),
                    {aExpN, aExpVy, aExpVx, 0.9, aEta});
}

void TDataModulReportBase::AddInteraktionEinzelwerteKurz(int32_t aTextId, double aBetaN, double aBetaVy,
                                                         double aBetaVx, double aExp, double aEta, bool aM) {
    if (!nonZero(aEta)) return;
    const Pieces p{*FRTF};
    // Lists the betas side by side instead of combining them, each as an exponent followed by a
    // percentage. aEta has no slot; it only becomes the utilisation of the row.
    AddKurzZeile(GetResText(aTextId),
                 kBeta + p.n(aM) + p.sup("%.1f") + QStringLiteral(" = %.2f %%;") + kBeta + p.vy() +
                     p.sup("%.1f") + QStringLiteral(" = %.2f %%;") + kBeta + p.vx() + p.sup("%.1f") +
                     QStringLiteral(" = %.2f %%"),
                 {aExp, aBetaN, aExp, aBetaVy, aExp, aBetaVx}, aEta);
}

void TDataModulReportBase::AddInteraktionEinzelwerteNVyVxKurz(int32_t aTextId, double aBetaN, double aBetaVy,
                                                              double aBetaVx, double aEta) {
    const Pieces p{*FRTF};
    // The utilisation of the row is the largest of the three betas. A NaN among them is passed on
    // explicitly, so the value column shows "–" and not the larger of the remaining numbers.
    AddKurzZeile(GetResText(aTextId),
                 kBeta + p.sub("N") + QStringLiteral(" = %.2f %%;") + kBeta + p.sub("Vy") +
                     QStringLiteral(" = %.2f %%;") + kBeta + p.sub("Vx") + QStringLiteral(" = %.2f %%"),
                 {aBetaN, aBetaVy, aBetaVx},
                 std::isnan(aBetaN) || std::isnan(aBetaVy) || std::isnan(aBetaVx)
                     ? std::nan("")
                     : Largest3(aBetaN, aBetaVy, aBetaVx));
    if (!IsAuslastungOK(aEta)) FAllOK = false;
}

void TDataModulReportBase::AddInteraktionGrenzwert02(const QString& aText1, const QString& aText2,
                                                     double aBetaN, double aBetaV) {
    const Pieces p{*FRTF};
    if (!openInteraktion(aText1, aText2, !nonZero(aBetaN) || !nonZero(aBetaV))) return;
    // A NaN on either side ends up as the larger beta: for N by the test, for V because a
    // comparison with NaN is false. It then fails the check below instead of hiding in the second
    // place. Equal betas put V first.
    const bool nFirst = std::isnan(aBetaN) || aBetaN > aBetaV;
    const double larger = nFirst ? aBetaN : aBetaV, smaller = nFirst ? aBetaV : aBetaN;
    const bool ok = IsAuslastungOK(larger);
    // Betas 80 and 15 name N first with 0.80 ≤ 1 and then V with 0.15 ≤ 0.20. The verdict sits in
    // the middle of the line, so -1 suppresses the usual suffix. The limit 0.20 of the smaller
    // beta is fixed text and is not tested here; callers choose this builder only when it holds.
    AddFormelZeile(kEta,
                   kBeta + p.sub(nFirst ? "N" : "V") +
                       (ok ? QStringLiteral(" = %.2f ≤ 1, %s β") : QStringLiteral(" = %.2f > 1, %s β")) +
                       p.sub(nFirst ? "V" : "N") + QStringLiteral(" = %.2f ≤ ") +
                       FormatNumber(QStringLiteral("%.2f"), 0.2),
                   {larger / 100, RichResText(1431), smaller / 100}, -1);
    if (!ok) FAllOK = false;
}

void TDataModulReportBase::AddInteraktionGrenzwert02Kurz(int32_t aTextId, double aBetaN, double aBetaV) {
    if (nonZero(aBetaN) && nonZero(aBetaV)) {
        const Pieces p{*FRTF};
        const bool nFirst = std::isnan(aBetaN) || aBetaN > aBetaV;
        const double larger = nFirst ? aBetaN : aBetaV, smaller = nFirst ? aBetaV : aBetaN;
        // The text between the two percentages fills the %s slot. The larger beta serves as the
        // utilisation of the row.
        AddKurzZeile(GetResText(aTextId),
                     kBeta + p.sub(nFirst ? "N" : "V") + QStringLiteral(" = %.2f %%, %s ") + kBeta +
                         p.sub(nFirst ? "V" : "N") + QStringLiteral(" = %.2f %%"),
                     {larger, RichResText(1431), smaller}, larger);
    }
    // Stands outside the condition on purpose of the verdict: a single beta above the limit clears
    // FAllOK even though no row is added for it.
    if (!IsAuslastungOK(aBetaN) || !IsAuslastungOK(aBetaV)) FAllOK = false;
}

void TDataModulReportBase::AddInteraktionQuerkraftSumme(const QString& aText1, const QString& aText2,
                                                        double aBetaN, double aBetaVy, double aBetaVx,
                                                        double aEta) {
    const Pieces p{*FRTF};
    openInteraktion(aText1, aText2, false);
    // Only the two shear betas are summed. The N beta follows in brackets after the result, so it
    // is also the last value.
    addEtaZeile(QStringLiteral("= ") + kBeta + p.sub("Vy") + QStringLiteral(" + ") + kBeta + p.sub("Vx") +
                    QStringLiteral(" = ") + QStringLiteral("%.2f + %.2f") + QStringLiteral(" = %.2f (") +
                    kBeta + p.sub("N") + QStringLiteral(" = %.2f)"),
                {aBetaVy / 100, aBetaVx / 100, aEta / 100, aBetaN / 100}, aEta);
}

void TDataModulReportBase::AddInteraktionQuerkraftSummeKurz(int32_t aTextId, double aBetaN, double aBetaVy,
                                                            double aBetaVx, double aEta) {
    Q_UNUSED(aBetaVy);
    Q_UNUSED(aBetaVx);
    if (!nonZero(aEta)) return;
    const Pieces p{*FRTF};
    // The shear betas appear as symbols only; the numbers are their sum in percent and the N beta
    // in brackets.
    AddKurzZeile(GetResText(aTextId),
                 kBeta + p.sub("y") + QStringLiteral(" + ") + kBeta + p.sub("x") +
                     QStringLiteral(" = %.2f %% (") + kBeta + p.sub("N") + QStringLiteral(" = %.2f%%)"),
                 {aEta, aBetaN}, aEta);
    if (!IsAuslastungOK(aEta)) FAllOK = false;
}

void TDataModulReportBase::AddInteraktionLaengsschub(const QString& aText1, const QString& aText2,
                                                     double aBetaN, double aBetaVy, double aBetaVx,
                                                     double aAlpha, double aEta) {
    const Pieces p{*FRTF};
    openInteraktion(aText1, aText2, false);
    // Ten slots: three exponents, six from the numeric side, and the result. Ratios 0.30, 0.20 and
    // 0.50 with alpha 1.5 give (0.30^1.5 + 0.20^1.5) / (1 - 0.50)^1.5 = 0.72.
    addEtaZeile(QStringLiteral("= ") + p.laengsschub() + QStringLiteral(" = ") + p.laengsschubValues() +
                    QStringLiteral(" = %.2f"),
                {aAlpha, aAlpha, aAlpha, aBetaN / 100, aAlpha, aBetaVy / 100, aAlpha, aBetaVx / 100, aAlpha,
                 aEta / 100},
                aEta);
}

void TDataModulReportBase::AddInteraktionLaengsschubUnendlich(const QString& aText1, const QString& aText2,
                                                              double aBetaN, double aBetaVy, double aBetaVx,
                                                              double aAlpha) {
    const Pieces p{*FRTF};
    openInteraktion(aText1, aText2, false);
    // For a Vx beta of 1 or more the bracket is zero or negative, so no finite result exists. The
    // infinity sign is part of the pattern, leaving nine slots, and the infinite utilisation makes
    // the suffix print the limit as exceeded.
    AddFormelZeile(
        kEta,
        QStringLiteral("= ") + p.laengsschub() + QStringLiteral(" = ") + p.laengsschubValues() +
            QStringLiteral(" =  ∞ (") + kBeta + p.sub("Vx") + QStringLiteral(" ≥ 1,0)"),
        {aAlpha, aAlpha, aAlpha, aBetaN / 100, aAlpha, aBetaVy / 100, aAlpha, aBetaVx / 100, aAlpha},
        std::numeric_limits<double>::infinity());
    FAllOK = false;
}

void TDataModulReportBase::AddInteraktionLaengsschubKurz(int32_t aTextId, double aAlpha, double aEta) {
    const Pieces p{*FRTF};
    // The row is added without testing aEta for zero. Three exponents come before the result.
    AddKurzZeile(GetResText(aTextId), p.laengsschub() + QStringLiteral(" = %.2f %%"),
                 {aAlpha, aAlpha, aAlpha, aEta}, aEta);
    if (!IsAuslastungOK(aEta)) FAllOK = false;
}

void TDataModulReportBase::AddInteraktionLaengsschubUnendlichKurz(int32_t aTextId, double aAlpha) {
    const Pieces p{*FRTF};
    // The infinite utilisation also makes AddPipeRecordKurzNachweis print "∞" in the value column.
    AddKurzZeile(GetResText(aTextId),
                 p.laengsschub() + QStringLiteral(" = ∞ > 1,00  (") + kBeta + p.sub("Vx") +
                     QStringLiteral(" ≥ 1,0)"),
                 {aAlpha, aAlpha, aAlpha}, std::numeric_limits<double>::infinity());
    FAllOK = false;
}

// ---- predicates

bool TDataModulReportBase::IsAuslastungOK(double aAuslastung) const {
    // The limit is inclusive and in percent: 100 passes, 103 passes only with the 105 option.
    // These are the same bounds as in verdictSuffix, so sign and verdict agree; change them
    // together.
    return aAuslastung <= (FRegistry.Auslastung105 ? 105.0 : 100.0); // false for NaN
}

static bool seismicReduced() {
    const TZRBPosition* position = ReportedPosition();
    // Without a position there is no reduction, so the factor stays 1.
    if (!position) return false;
    const TSeismicType seismic = position->Loads().FSeismicType;
    return seismic == seiOptionB || seismic == seiOptionC || seismic == seiOptionD;
}

double TDataModulReportBase::GetSeismikFaktor() const {
    // Factor and text use the same test, so a printed 0.75 and the factor returned here go
    // together.
    return seismicReduced() ? 0.75 : 1.0;
}

QString TDataModulReportBase::GetSeismikFaktorText() const {
    // Empty when nothing is reduced. Otherwise the multiplication point is included, so the text
    // can be put directly in front of the next factor.
    return seismicReduced() ? FormatNumber(QStringLiteral("%.2f"), 0.75) + FRTF->Point() : QString();
}

QString TDataModulReportBase::GetVergleichszeichen(double aValue1, double aValue2) const {
    // The order matters: NaN first, shown as ">", then equality within the tolerance, and only
    // then the plain comparison. Values that differ by rounding alone thus print "=".
    if (std::isnan(aValue1) || std::isnan(aValue2)) return QStringLiteral(">");
    if (EqualWithTolerance(aValue1, aValue2)) return QStringLiteral("=");
    return aValue1 < aValue2 ? QStringLiteral("<") : QStringLiteral(">");
}

QString TDataModulReportBase::GetLaengeText(const QString& aLabel, bool aHasValue,
                                            const LengthRecord& aLength) const {
    // Without a value, text 1313 follows the label without an equals sign, and aLength is not
    // read.
    if (!aHasValue) return aLabel + u' ' + GetResText(1313);
    return aLabel + QStringLiteral(" = ") + aLength.AsString(true, true, false);
}

QString TDataModulReportBase::GetXLaengeText(const QString& aLabel, bool aHasValue,
                                             const XLengthRecord& aLength) const {
    if (!aHasValue) return aLabel + u' ' + GetResText(1313);
    return aLabel + QStringLiteral(" = ") + aLength.AsString(true, true, false);
}

bool TDataModulReportBase::ShowNichtMassgebendeNachweise() const {
    // A missing module or project counts as the option being off.
    return dmZRB && dmZRB->Project() && dmZRB->Project()->FNotDecisiveProofChecked;
}

bool TDataModulReportBase::PositionHasLaengslast() const {
    const TZRBPosition* position = ReportedPosition();
    if (!position) return false;
    // One source is enough. The bracket is asked first and told whether the channel lies on a
    // two-rail bracket; the load list is asked only when the bracket has no such load.
    if (position->Bracket().HasLaengslast(position->Geometry().FChannelPosition == cpTwoRailsBracket))
        return true;
    const TParameterChannelLoad& loads = position->Loads();
    return loads.LoadList() && loads.LoadList()->HasLaengslast(loads.FBemessungslasten);
}

bool TDataModulReportBase::IsBetondeckungKleinerProfilhoehe() const {
    const TZRBPosition* position = ReportedPosition();
    if (!position) return false;
    // The comparison applies only with reinforcement: either the shear reinforcement qualifies or
    // the area reinforcement is enabled. Otherwise the answer is false whatever the cover is.
    if (!position->ReinforcementShear().HasEnabledAndZulageOrRegularY() &&
        !position->ReinforcementArea().FEnabled)
        return false;
    // Strictly smaller, so a cover equal to the profile height gives false.
    return position->Geometry().FBetondeckung.GetValue() <
           TPreCalculation::GetProfilHoehe(position->ProductMode(), FRail).GetValue();
}

// ---- notation

QString TDataModulReportBase::Notation(const QString& aText) const {
    return TranslateNotation(*FRTF, aText);
}

QString TDataModulReportBase::RichResText(int32_t aId) const {
    // Escaping keeps braces and backslashes of a resource text from acting as RTF control
    // characters in the row.
    return EscapeRtfPlainText(GetResText(aId));
}

QString TDataModulReportBase::RichResText(int32_t aId, const ReportValues& aValues) const {
    // The template is escaped before it is filled, so values are inserted as they are and may
    // carry RTF fragments of their own.
    return FillLanguagePattern(EscapeRtfPlainText(GetResText(aId)), aValues);
}

QString TDataModulReportBase::GetZusammenfassungVerdict(double aMaximum, bool aConcreteOK) const {
    // FAllOK is collected while the rows are built, so this has to be called after the last of
    // them. One failed check or a maximum above the limit is enough for the negative text.
    if (!FAllOK || !IsAuslastungOK(aMaximum)) return GetResText(1357);
    // A maximum above 100 gets past the test above only with the 105 option on, which the probe
    // with 101 confirms. So 103 selects text 1626, and 95 selects 1586.
    const int32_t maximumText = aMaximum > 100 && IsAuslastungOK(101) ? 1626 : 1586;
    QString verdict = GetResText(1356) + u' ' + FillLanguagePattern(GetResText(maximumText), {aMaximum});
    // A failing concrete check adds a sentence but does not turn the positive verdict around.
    if (!aConcreteOK) verdict += u' ' + GetResText(1628);
    return verdict;
}
