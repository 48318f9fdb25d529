// The fatigue checks of the EN 1992-4 report: the derivation of each fatigue resistance of the governing
// anchor and design load, which the family writes into the fatigue section and its short table.
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/GoverningChecks.h"
#include "reports/RTF.h"
#include "reports/ReportValues.h"

namespace {

const QString kDot = QString(QChar(0x0387)); // the multiplication dot
const QString kGamma = QString(QChar(0x03B3));
const QString kEta = QString(QChar(0x03B7));

QString factor(double aValue) {
    return FormatNumber(QStringLiteral("%.2f"), aValue);
}

} // namespace

std::vector<TDataModulReport_EN1992_4::FatigueRow> TDataModulReport_EN1992_4::FatigueChecks(bool& aAny) {
    std::vector<FatigueRow> out;
    const TGoverningChecks governing = GetMassgebendeNachweise(FResult);
    const TCustomAnchorLoadEN1992_4* anchor = governing.anchor;
    const TCustomDesignLoadEN1992_4* load = governing.load;
    aAny = anchor || load;
    if (!aAny) return out;
    const QString a = QStringLiteral(" (") + FResult.MassgebendeALAsString() + u')';
    const QString l = QStringLiteral(" (") + FResult.MassgebendeDLAsString() + u')';
    const TRTF& t = *FRTF;
    // " · (1  - (N_{Ed,min} / (N_{Rk} / γ_{M})))" and its values "… = R_d".
    const auto tail = [&](const QString& aRkSub, const QString& aGammaSub) {
        return u' ' + kDot + QStringLiteral(" (1 ") + QStringLiteral(" - (N") +
               t.Sub(QStringLiteral("Ed,min")) + QStringLiteral(" / (") + u'N' + t.Sub(aRkSub) +
               QStringLiteral(" / ") + kGamma + t.Sub(aGammaSub) + QStringLiteral(")))");
    };
    const auto tailValues = [&](double aNedmin, double aRk, double aGamma, double aRd) {
        return u' ' + kDot + QStringLiteral(" (1 ") + QStringLiteral(" - (") + FatigueForce(aNedmin) +
               QStringLiteral(" / (") + FatigueForce(aRk) + QStringLiteral(" / ") + factor(aGamma) +
               QStringLiteral("))) = ") + FatigueForce(aRd);
    };
    const QString anchorAction = t.Sub(QStringLiteral("Ed,a"));

    const auto steel = [&](const TNachweis& aRecord, const QString& aSuffix, const QString& aAction,
                           const char* aShortBeta, double aActionValue, double aRds, double aRks0,
                           double aGammaMsfatn, double aNedmin, double aRks, double aGammaMs) {
        FatigueRow r = SteelFatigueRow(aRecord, aSuffix, aAction, aShortBeta, aActionValue, aRds);
        r.formula = QStringLiteral("= ") + QChar(0x0394) + u'N' + t.Sub(QStringLiteral("Rk,s,0")) +
                    QStringLiteral(" / ") + kGamma + t.Sub(QStringLiteral("Ms,fat,n")) +
                    tail(QStringLiteral("Rk,s"), QStringLiteral("Ms"));
        r.values = QStringLiteral("= ") + FatigueForce(aRks0) + QStringLiteral(" / ") + factor(aGammaMsfatn) +
                   tailValues(aNedmin, aRks, aGammaMs, aRds);
        out.push_back(r);
    };
    // Concrete cone and pull-out: an efficiency factor η before the characteristic resistance.
    const auto concrete = [&](const TNachweis& aRecord, int32_t aHeadline, int32_t aLabel, const char* aKind,
                              const char* aEtaSub, double aActionValue, double aRd, double aEta, double aRk,
                              double aGammaFatn, double aNedmin, double aGamma) {
        const QString kind = QLatin1String(aKind), rk = QStringLiteral("Rk,") + kind;
        const QString gamma = QStringLiteral("M") + kind;
        FatigueRow r =
            ConcreteFatigueRow(aRecord, aHeadline, aLabel, a, anchorAction, aKind, aActionValue, aRd);
        r.formula = QStringLiteral("= ") + kEta + t.Sub(QLatin1String(aEtaSub)) + kDot +
                    QStringLiteral(" N") + t.Sub(rk) + QStringLiteral(" / ") + kGamma +
                    t.Sub(gamma + QStringLiteral(",fat,n")) + tail(rk, gamma);
        r.values = QStringLiteral("= ") + FormatNumber(QStringLiteral("%.3f"), aEta) + kDot + u' ' +
                   FatigueForce(aRk) + QStringLiteral(" / ") + factor(aGammaFatn) +
                   tailValues(aNedmin, aRk, aGamma, aRd);
        out.push_back(r);
    };

    if (anchor && anchor->FDynamicStahlversagen->FNWGefuehrt) {
        const auto& r = *anchor->FDynamicStahlversagen;
        steel(r, a, anchorAction, "N,s,a", r.FDeltaNEda, r.FDeltaNRds, r.FDeltaNRks0, r.FGammaMsfatn,
              r.FNedmin, r.FNRks, r.FGammaMs);
    }
    if (load && load->FDynamicStahlversagen->FNWGefuehrt) {
        const auto& r = *load->FDynamicStahlversagen;
        steel(r, l, t.Sub(QStringLiteral("Ed,s")), "N,s,s", r.FDeltaNEd, r.FDeltaNRds, r.FDeltaNRks0,
              r.FGammaMsfatn, r.FNedmin, r.FNRks, r.FGammaMs);
    }
    if (anchor && anchor->FDynamicBetonausbruch->FNWGefuehrt) {
        const auto& r = *anchor->FDynamicBetonausbruch;
        concrete(r, 20000080, 20000036, "c", "ck,fat", r.FDeltaNEda, r.FDeltaNRdc, r.FEtackfat, r.FNRkc,
                 r.FGammaMcfatn, r.FNedmin, r.FGammaMc);
    }
    if (anchor && anchor->FDynamicHerausziehen->FNWGefuehrt) {
        const auto& r = *anchor->FDynamicHerausziehen;
        concrete(r, 1342, 20000081, "p", "pk,fat", r.FDeltaNEda, r.FDeltaRdp, r.FEtapkfat, r.FNRkp,
                 r.FGammaMpfatn, r.FNedmin, r.FGammaMp);
    }
    return out;
}
