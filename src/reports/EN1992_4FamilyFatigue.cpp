// The fatigue section and the short fatigue table of the AS 5216 and EN 1992-4 modules, over the checks
// each module's FatigueChecks gives.
#include "foundation/GetResources.h"
#include "model/ParameterNachweis.h"
#include "report/engine/ReportLayout.h"
#include "reports/DataModulReportEN1992_4Family.h"
#include "reports/RTF.h"
#include "reports/ReportValues.h"

namespace {

const QString kDeltaN = QChar(0x0394) + QStringLiteral("N");

} // namespace

QString TDataModulReportEN1992_4Family::FatigueForce(double aValue) {
    return FormatNumber(QStringLiteral("%.2f"), aValue) + QStringLiteral(" kN");
}

TDataModulReportEN1992_4Family::FatigueRow
TDataModulReportEN1992_4Family::SteelFatigueRow(const TNachweis& aRecord, const QString& aSuffix,
                                                const QString& aAction, const char* aShortBeta,
                                                double aActionValue, double aRds) {
    return {&aRecord,
            20000079,
            1330,
            aSuffix,
            aAction,
            QStringLiteral("Rd,s"),
            QStringLiteral("N,s"),
            QLatin1String(aShortBeta),
            aActionValue,
            aRds,
            {},
            {}};
}

TDataModulReportEN1992_4Family::FatigueRow TDataModulReportEN1992_4Family::ConcreteFatigueRow(
    const TNachweis& aRecord, int32_t aHeadlineId, int32_t aLabelId, const QString& aSuffix,
    const QString& aAction, const char* aKind, double aActionValue, double aRd) {
    const QString kind = QLatin1String(aKind);
    return {&aRecord,
            aHeadlineId,
            aLabelId,
            aSuffix,
            aAction,
            QStringLiteral("Rd,") + kind,
            QStringLiteral("N,") + kind,
            QStringLiteral("N,") + kind,
            aActionValue,
            aRd,
            {},
            {}};
}

void TDataModulReportEN1992_4Family::FillDynamischeBeanspruchung() {
    bool any = false;
    const std::vector<FatigueRow> checks = FatigueChecks(any);
    if (!any) return;
    SetRichText(QStringLiteral("DynamischeBeanspruchung_H1"),
                Rich(FRTF->Bold(GetNummerierteUeberschrift(1, GetResText(1386)))));
    const TRTF& t = *FRTF;
    for (const FatigueRow& c : checks) {
        AddDynamischeBeanspruchungHeadline(GetResText(c.headlineId) + c.suffix);
        const QString action = kDeltaN + c.actionSub, resistance = kDeltaN + t.Sub(c.resistanceSub);
        AddDynamischeBeanspruchung(Rich(action), Rich(QStringLiteral("= ") + FatigueForce(c.action)));
        AddDynamischeBeanspruchung(Rich(resistance), Rich(c.formula));
        AddDynamischeBeanspruchung(Rich(QString()), Rich(c.values));
        // The sign compares the unrounded utilisation with 100 %.
        AddDynamischeBeanspruchung(Rich(QChar(0x03B2) + t.Sub(c.betaSub)),
                                   Rich(QStringLiteral("= ") + action + QStringLiteral(" / ") + resistance +
                                        QStringLiteral(" = ") +
                                        FormatNumber(QStringLiteral("%.2f"), c.record->FEta / 100) + u' ' +
                                        GetVergleichszeichen(c.record->FEta, 100) + QStringLiteral(" 1")));
    }
}

void TDataModulReportEN1992_4Family::FillDynamischeBeanspruchungKurz() {
    bool any = false;
    const std::vector<FatigueRow> checks = FatigueChecks(any);
    if (!any) return;
    // The layout gives the short table a plain label as its heading: the numbered text in bold.
    SetCaption(QStringLiteral("DynamischeBeanspruchungKurz_H1"),
               GetNummerierteUeberschrift(1, GetResText(1386)));
    Element(QStringLiteral("DynamischeBeanspruchungKurz_H1")).font.bold = true;
    const TRTF& t = *FRTF;
    for (const FatigueRow& c : checks) {
        AddPipeRecord(
            FDynamischeBeanspruchungKurz, GetResText(c.labelId) + c.suffix,
            Rich(QChar(0x03B2) + t.Sub(c.betaShortSub) + QStringLiteral(" = ") +
                 FormatNumber(QStringLiteral("%.2f"), c.record->FEta) + QStringLiteral(" %")),
            Rich(kDeltaN + c.actionSub + QStringLiteral(" = ") + FatigueForce(c.action)),
            GetVergleichszeichen(c.action, c.resistance),
            Rich(kDeltaN + t.Sub(c.resistanceSub) + QStringLiteral(" = ") + FatigueForce(c.resistance)), 0,
            0);
    }
}
