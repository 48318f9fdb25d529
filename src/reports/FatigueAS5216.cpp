// The fatigue checks of the AS 5216 report: the derivation of each fatigue resistance of the governing anchor
// and design load (FillDynamischeBeanspruchung) and their short table (FillDynamischeBeanspruchungKurz).
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "report/engine/ReportLayout.h"
#include "reports/DataModulReport_AS5216.h"
#include "reports/GoverningChecks.h"
#include "reports/RTF.h"
#include "reports/ReportValues.h"

namespace {

const QString kDot = QString(QChar(0x0387));  // the multiplication dot
const QString kPhi = QString(QChar(0x03D5));  // ϕ
const QString kStar = QString(QChar(0x2055)); // the design-action star
const QString kDeltaN = QChar(0x0394) + QStringLiteral("N");

QString force(double aValue) {
    return FormatNumber(QStringLiteral("%.2f"), aValue) + QStringLiteral(" kN");
}
QString phi(double aGamma) {
    return FormatNumber(QStringLiteral("%g"), PhiOfGamma(aGamma));
}

} // namespace

std::vector<TDataModulReport_AS5216::FatigueRow> TDataModulReport_AS5216::FatigueChecks(bool& aAny) {
    std::vector<FatigueRow> out;
    const TGoverningChecks governing = GetMassgebendeNachweise(FResult);
    const auto* anchor = dynamic_cast<const TAnchorLoadAS5216*>(governing.anchor);
    const TCustomDesignLoadEN1992_4* load = governing.load; // EN 1992-4 design loads of the calculation too
    aAny = anchor || load;
    if (!aAny) return out;
    const QString a = QStringLiteral(" (") + FResult.MassgebendeALAsString() + u')';
    const QString l = QStringLiteral(" (") + FResult.MassgebendeDLAsString() + u')';
    const TRTF& t = *FRTF;
    const QString sp = u' ' + kDot + u' ';
    // " · (1  - (N_min^⁕ / (ϕ_γ · N_Rk)))" and its values "… = R_d".
    const auto tail = [&](const QString& aPhiSub, const QString& aRkSub) {
        return u' ' + kDot + QStringLiteral(" (1  - (N") + t.SubSuper(QStringLiteral("min"), kStar) +
               QStringLiteral(" / (") + kPhi + t.Sub(aPhiSub) + sp + u'N' + t.Sub(aRkSub) +
               QStringLiteral(")))");
    };
    const auto tailValues = [&](double aNedmin, double aGamma, double aRk, double aRd) {
        return u' ' + kDot + QStringLiteral(" (1  - (") + force(aNedmin) + QStringLiteral(" / (") +
               phi(aGamma) + sp + force(aRk) + QStringLiteral("))) = ") + force(aRd);
    };
    const QString anchorAction = t.SubSuper(QStringLiteral("a"), kStar);

    const auto steel = [&](const TNachweis& aRecord, const QString& aSuffix, const QString& aAction,
                           const char* aShortBeta, double aActionValue, double aRds, double aRks0,
                           double aNedmin, double aGammaMs, double aGammaMsfatn, double aRks) {
        FatigueRow r{&aRecord,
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
        r.formula = QStringLiteral("= ") + kPhi + t.Sub(QStringLiteral("Ms,fat,n")) + u' ' + kDot + u' ' +
                    kDeltaN + t.Sub(QStringLiteral("Rk,s,0")) +
                    tail(QStringLiteral("Ms"), QStringLiteral("Rk,s"));
        r.values = QStringLiteral("= ") + phi(aGammaMsfatn) + sp + force(aRks0) +
                   tailValues(aNedmin, aGammaMs, aRks, aRds);
        out.push_back(r);
    };
    // Concrete cone and pull-out carry an efficiency factor η between the two.
    const auto concrete = [&](const TNachweis& aRecord, int32_t aHeadline, int32_t aLabel, const char* aKind,
                              const char* aFatSub, const char* aEtaSub, const char* aGammaSub,
                              double aActionValue, double aRd, double aRk, double aNedmin, double aGamma,
                              double aGammaFat, double aEta) {
        const QString kind = QLatin1String(aKind), rk = QStringLiteral("Rk,") + kind;
        FatigueRow r{&aRecord,
                     aHeadline,
                     aLabel,
                     a,
                     anchorAction,
                     QStringLiteral("Rd,") + kind,
                     QStringLiteral("N,") + kind,
                     QStringLiteral("N,") + kind,
                     aActionValue,
                     aRd,
                     {},
                     {}};
        r.formula = QStringLiteral("= ") + kPhi + t.Sub(QLatin1String(aFatSub)) + kDot + QStringLiteral(" ") +
                    QChar(0x03B7) + t.Sub(QLatin1String(aEtaSub)) + kDot + QStringLiteral(" N") + t.Sub(rk) +
                    tail(QLatin1String(aGammaSub), rk);
        r.values = QStringLiteral("= ") + phi(aGammaFat) + kDot + u' ' +
                   FormatNumber(QStringLiteral("%.3f"), aEta) + sp + force(aRk) +
                   tailValues(aNedmin, aGamma, aRk, aRd);
        out.push_back(r);
    };

    if (anchor && anchor->FDynamicStahlversagen->FNWGefuehrt) {
        const auto& r = *anchor->FDynamicStahlversagen;
        steel(r, a, anchorAction, "N,s,a", r.FDeltaNEda, r.FDeltaNRds, r.FDeltaNRks0, r.FNedmin, r.FGammaMs,
              r.FGammaMsfatn, r.FNRks);
    }
    if (load && load->FDynamicStahlversagen->FNWGefuehrt) {
        const auto& r = *load->FDynamicStahlversagen;
        steel(r, l, t.SubSuper(QStringLiteral("s"), kStar), "N,s,s", r.FDeltaNEd, r.FDeltaNRds, r.FDeltaNRks0,
              r.FNedmin, r.FGammaMs, r.FGammaMsfatn, r.FNRks);
    }
    if (anchor && anchor->FDynamicBetonausbruch->FNWGefuehrt) {
        const auto& r = *anchor->FDynamicBetonausbruch;
        concrete(r, 20000080, 20000036, "c", "Mc,fat,n", "ck,fat", "Mc", r.FDeltaNEda, r.FDeltaNRdc, r.FNRkc,
                 r.FNedmin, r.FGammaMc, r.FGammaMcfatn, r.FEtackfat);
    }
    if (anchor && anchor->FDynamicHerausziehen->FNWGefuehrt) {
        const auto& r = *anchor->FDynamicHerausziehen;
        concrete(r, 1342, 20000081, "p", "Ms,fat,n", "pk,fat", "Mp", r.FDeltaNEda, r.FDeltaRdp, r.FNRkp,
                 r.FNedmin, r.FGammaMp, r.FGammaMpfatn, r.FEtapkfat);
    }
    return out;
}

void TDataModulReport_AS5216::FillDynamischeBeanspruchung() {
    bool any = false;
    const std::vector<FatigueRow> checks = FatigueChecks(any);
    if (!any) return;
    SetRichText(QStringLiteral("DynamischeBeanspruchung_H1"),
                Rich(FRTF->Bold(GetNummerierteUeberschrift(1, GetResText(1386)))));
    const TRTF& t = *FRTF;
    for (const FatigueRow& c : checks) {
        AddDynamischeBeanspruchungHeadline(GetResText(c.headlineId) + c.suffix);
        const QString action = kDeltaN + c.actionSub, resistance = kDeltaN + t.Sub(c.resistanceSub);
        AddDynamischeBeanspruchung(Rich(action), Rich(QStringLiteral("= ") + force(c.action)));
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

void TDataModulReport_AS5216::FillDynamischeBeanspruchungKurz() {
    bool any = false;
    const std::vector<FatigueRow> checks = FatigueChecks(any);
    if (!any) return;
    // The layout gives the short table a plain label as its heading: the numbered text in bold.
    SetCaption(QStringLiteral("DynamischeBeanspruchungKurz_H1"),
               GetNummerierteUeberschrift(1, GetResText(1386)));
    Element(QStringLiteral("DynamischeBeanspruchungKurz_H1")).font.bold = true;
    const TRTF& t = *FRTF;
    for (const FatigueRow& c : checks) {
        AddPipeRecord(FDynamischeBeanspruchungKurz, GetResText(c.labelId) + c.suffix,
                      Rich(QChar(0x03B2) + t.Sub(c.betaShortSub) + QStringLiteral(" = ") +
                           FormatNumber(QStringLiteral("%.2f"), c.record->FEta) + QStringLiteral(" %")),
                      Rich(kDeltaN + c.actionSub + QStringLiteral(" = ") + force(c.action)),
                      GetVergleichszeichen(c.action, c.resistance),
                      Rich(kDeltaN + t.Sub(c.resistanceSub) + QStringLiteral(" = ") + force(c.resistance)), 0,
                      0);
    }
}
