// The fatigue section and the short fatigue table of the AS 5216, EN 1992-4 and European modules, over the
// checks each module's FatigueChecks gives, and the derivations of the γ form.
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/ParameterNachweisCEN.h"
#include "model/Utilisation.h"
#include "report/engine/ReportLayout.h"
#include "reports/DataModulReportEN1992_4Family.h"
#include "reports/RTF.h"
#include "reports/ReportProfile.h"
#include "reports/ReportValues.h"

const QString kDeltaN = QChar(0x0394) + QStringLiteral("N");
const QString kMiddleDot = QString(QChar(0x0387));

namespace {

const QString kGamma = QString(QChar(0x03B3));

QString factor(double aValue) {
    return FormatNumber(QStringLiteral("%.2f"), aValue);
}
QString force(double aValue) {
    return FormatNumber(QStringLiteral("%.2f kN"), aValue);
}

} // namespace

QString TDataModulReportEN1992_4Family::FatigueForce(double aValue) {
    return force(aValue);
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

namespace {

// " · (1  - (N_{min} / (N_{Rk} / γ_{M})))" and its values "… = R_d".
QString fatigueTail(const TRTF& t, const QString& aMin, const QString& aRkSub, const QString& aGammaSub) {
    return u' ' + kMiddleDot + QStringLiteral(" (1 ") + QStringLiteral(" - (N") + t.Sub(aMin) +
           QStringLiteral(" / (") + u'N' + t.Sub(aRkSub) + QStringLiteral(" / ") + kGamma + t.Sub(aGammaSub) +
           QStringLiteral(")))");
}
QString fatigueTailValues(double aNedmin, double aRk, double aGamma, double aRd) {
    return u' ' + kMiddleDot + QStringLiteral(" (1 ") + QStringLiteral(" - (") + force(aNedmin) +
           QStringLiteral(" / (") + force(aRk) + QStringLiteral(" / ") + factor(aGamma) +
           QStringLiteral("))) = ") + force(aRd);
}

} // namespace

void TDataModulReportEN1992_4Family::AddGammaSteelFatigueRows(
    std::vector<FatigueRow>& aRows, const TCustomNachweisDynamicStahlversagenAnkerEU* aAnchor,
    const TCustomNachweisDynamicStahlversagenLasteinleitungEU* aLoad) {
    const TRTF& t = *FRTF;
    const ReportProfile& p = Profile();
    const QString minimum = p.ActionIndex(QStringLiteral(",min"));
    const auto steel = [&](const TNachweis& aRecord, const QString& aSuffix, const QString& aAction,
                           const char* aShortBeta, double aActionValue, double aRds, double aRks0,
                           double aGammaMsfatn, double aNedmin, double aRks, double aGammaMs) {
        FatigueRow r = SteelFatigueRow(aRecord, aSuffix, t.Sub(aAction), aShortBeta, aActionValue, aRds);
        r.formula = QStringLiteral("= ") + kDeltaN + t.Sub(QStringLiteral("Rk,s,0")) + QStringLiteral(" / ") +
                    kGamma + t.Sub(QStringLiteral("Ms,fat,n")) +
                    fatigueTail(t, minimum, QStringLiteral("Rk,s"), QStringLiteral("Ms"));
        r.values = QStringLiteral("= ") + FatigueForce(aRks0) + QStringLiteral(" / ") + factor(aGammaMsfatn) +
                   fatigueTailValues(aNedmin, aRks, aGammaMs, aRds);
        aRows.push_back(r);
    };
    if (aAnchor && aAnchor->FNWGefuehrt) {
        const auto& r = *aAnchor;
        steel(r, QStringLiteral(" (") + FResult.MassgebendeALAsString() + u')',
              p.ActionIndex(QStringLiteral(",a")), "N,s,a", r.FDeltaNEda, r.FDeltaNRds, r.FDeltaNRks0,
              r.FGammaMsfatn, r.FNedmin, r.FNRks, r.FGammaMs);
    }
    if (aLoad && aLoad->FNWGefuehrt) {
        const auto& r = *aLoad;
        steel(r, QStringLiteral(" (") + FResult.MassgebendeDLAsString() + u')',
              p.ActionIndex(QStringLiteral(",s")), "N,s,s", r.FDeltaNEd, r.FDeltaNRds, r.FDeltaNRks0,
              r.FGammaMsfatn, r.FNedmin, r.FNRks, r.FGammaMs);
    }
}

TDataModulReportEN1992_4Family::FatigueRow
TDataModulReportEN1992_4Family::GammaConcreteFatigueRow(const TNachweis& aRecord, int32_t aHeadlineId,
                                                        int32_t aLabelId, const ConcreteFatigue& v) {
    const TRTF& t = *FRTF;
    const ReportProfile& p = Profile();
    const QString kind = QLatin1String(v.kind), rk = QStringLiteral("Rk,") + kind;
    FatigueRow r = ConcreteFatigueRow(aRecord, aHeadlineId, aLabelId,
                                      QStringLiteral(" (") + FResult.MassgebendeALAsString() + u')',
                                      t.Sub(p.ActionIndex(QStringLiteral(",a"))), v.kind, v.action, v.rd);
    r.formula = QStringLiteral("= ") + QChar(0x03B7) + t.Sub(QLatin1String(v.etaSub)) + kMiddleDot +
                QStringLiteral(" N") + t.Sub(rk) + QStringLiteral(" / ") + kGamma +
                t.Sub(QLatin1String(v.gammaFatSub)) +
                fatigueTail(t, p.ActionIndex(QStringLiteral(",min")), rk, QStringLiteral("M") + kind);
    r.values = QStringLiteral("= ") + FormatNumber(QStringLiteral("%.3f"), v.eta) + kMiddleDot + u' ' +
               FatigueForce(v.rk) + QStringLiteral(" / ") + factor(v.gammaFat) +
               fatigueTailValues(v.nedmin, v.rk, v.gamma, v.rd);
    return r;
}

namespace {

// The concrete cone and pull-out values: EN 1992-4 with its fatigue partial factors, the European form with
// the static factor in both places.
ConcreteFatigue coneValues(const TDynamicBetonausbruchEN1992_4& r) {
    return {"c",         "ck,fat", "Mc,fat,n",     r.FDeltaNEda, r.FDeltaNRdc,
            r.FEtackfat, r.FNRkc,  r.FGammaMcfatn, r.FNedmin,    r.FGammaMc};
}
ConcreteFatigue coneValues(const TDynamicBetonausbruchEU& r) {
    return {"c",         "cd,fat", "Mc",       r.FDeltaNEda, r.FDeltaNRdc,
            r.FEtacdfat, r.FNRkc,  r.FGammaMc, r.FNedmin,    r.FGammaMc};
}
ConcreteFatigue pullOutValues(const TDynamicHerausziehenEN1992_4& r) {
    return {"p",         "pk,fat", "Mp,fat,n",     r.FDeltaNEda, r.FDeltaRdp,
            r.FEtapkfat, r.FNRkp,  r.FGammaMpfatn, r.FNedmin,    r.FGammaMp};
}
ConcreteFatigue pullOutValues(const TDynamicHerausziehenEU& r) {
    return {"p",         "pd,fat", "Mp",       r.FDeltaNEda, r.FDeltaRdp,
            r.FEtapdfat, r.FNRkp,  r.FGammaMp, r.FNedmin,    r.FGammaMp};
}

} // namespace

template <class A, class D>
std::vector<TDataModulReportEN1992_4Family::FatigueRow>
TDataModulReportEN1992_4Family::GammaFatigueChecks(const A* aAnchor, const D* aLoad, bool& aAny) {
    std::vector<FatigueRow> out;
    aAny = aAnchor || aLoad;
    if (!aAny) return out;
    AddGammaSteelFatigueRows(out, aAnchor ? aAnchor->FDynamicStahlversagen.get() : nullptr,
                             aLoad ? aLoad->FDynamicStahlversagen.get() : nullptr);
    if (aAnchor && IsPerformed(aAnchor->FDynamicBetonausbruch.get())) {
        const auto& r = *aAnchor->FDynamicBetonausbruch;
        out.push_back(GammaConcreteFatigueRow(r, 20000080, 20000036, coneValues(r)));
    }
    if (aAnchor && IsPerformed(aAnchor->FDynamicHerausziehen.get())) {
        const auto& r = *aAnchor->FDynamicHerausziehen;
        out.push_back(GammaConcreteFatigueRow(r, 1342, 20000081, pullOutValues(r)));
    }
    return out;
}
template std::vector<TDataModulReportEN1992_4Family::FatigueRow>
TDataModulReportEN1992_4Family::GammaFatigueChecks(const TCustomAnchorLoadEN1992_4*,
                                                   const TCustomDesignLoadEN1992_4*, bool&);
template std::vector<TDataModulReportEN1992_4Family::FatigueRow>
TDataModulReportEN1992_4Family::GammaFatigueChecks(const TAnchorLoadEU*, const TDesignLoadEU*, bool&);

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
