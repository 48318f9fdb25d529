// The fatigue checks of the AS 5216 report: the derivation of each fatigue resistance of the governing anchor
// and design load, which the family writes into the fatigue section and its short table.
#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Utilisation.h"
#include "reports/DataModulReport_AS5216.h"
#include "reports/GoverningChecks.h"
#include "reports/RTF.h"
#include "reports/ReportValues.h"

namespace {

// Both symbols are built from their code points, so they do not depend on the encoding of the
// source file.
const QString kPhi = QString(QChar(0x03D5));  // ϕ
const QString kStar = QString(QChar(0x2055)); // the design-action star

// The records hold partial factors γ while the report shows ϕ, so each γ in the value lines goes
// through PhiOfGamma first.
QString phi(double aGamma) {
    return FormatNumber(QStringLiteral("%g"), PhiOfGamma(aGamma));
}

} // namespace

// Collects the rows in a fixed order (anchor steel, design load steel, concrete cone, pull-out)
// and leaves out a check that was not performed. aAny tells whether a governing record was found,
// not whether there are rows, so it can be true while the returned list is empty.
std::vector<TDataModulReport_AS5216::FatigueRow> TDataModulReport_AS5216::FatigueChecks(bool& aAny) {
    std::vector<FatigueRow> out;
    // Besides returning the records, this call stores the governing ids in FResult, so it has to
    // stay ahead of the two suffixes built from FResult below.
    const TGoverningChecks governing = GetMassgebendeNachweise(FResult);
    // An anchor record of another type becomes null here, which drops the three anchor checks; the
    // design load is tested on its own and can still give its steel row.
    const auto* anchor = dynamic_cast<const TAnchorLoadAS5216*>(governing.anchor);
    const TCustomDesignLoadEN1992_4* load = governing.load; // EN 1992-4 design loads of the calculation too
    aAny = anchor || load;
    if (!aAny) return out;
    const QString a = QStringLiteral(" (") + FResult.MassgebendeALAsString() + u')';
    const QString l = QStringLiteral(" (") + FResult.MassgebendeDLAsString() + u')';
    const TRTF& t = *FRTF;
    const QString sp = u' ' + kMiddleDot + u' ';
    // " · (1  - (N_min^⁕ / (ϕ_γ · N_Rk)))" and its values "… = R_d".
    const auto tail = [&](const QString& aPhiSub, const QString& aRkSub) {
        // The bracket shrinks as the lower load grows: with N_min = 2, ϕ = 0.5 and N_Rk = 20 it
        // stands for 1 - 2 / (0.5 · 20) = 0.8, and with N_min = 0 for 1.
        return u' ' + kMiddleDot + QStringLiteral(" (1  - (N") + t.SubSuper(QStringLiteral("min"), kStar) +
               QStringLiteral(" / (") + kPhi + t.Sub(aPhiSub) + sp + u'N' + t.Sub(aRkSub) +
               QStringLiteral(")))");
    };
    // Only text is put together here: aRd comes ready from the record and is not recomputed from
    // the printed factors.
    const auto tailValues = [&](double aNedmin, double aGamma, double aRk, double aRd) {
        return u' ' + kMiddleDot + QStringLiteral(" (1  - (") + FatigueForce(aNedmin) +
               QStringLiteral(" / (") + phi(aGamma) + sp + FatigueForce(aRk) + QStringLiteral("))) = ") +
               FatigueForce(aRd);
    };
    const QString anchorAction = t.SubSuper(QStringLiteral("a"), kStar);

    // Seven doubles follow one another, so a swapped pair still compiles. The static factor
    // precedes the fatigue factor in the list, although the fatigue factor is printed first.
    const auto steel = [&](const TNachweis& aRecord, const QString& aSuffix, const QString& aAction,
                           const char* aShortBeta, double aActionValue, double aRds, double aRks0,
                           double aNedmin, double aGammaMs, double aGammaMsfatn, double aRks) {
        FatigueRow r = SteelFatigueRow(aRecord, aSuffix, aAction, aShortBeta, aActionValue, aRds);
        // The resistance in front has the subscript Rk,s,0 and the one inside the bracket Rk,s,
        // hence two separate arguments.
        r.formula = QStringLiteral("= ") + kPhi + t.Sub(QStringLiteral("Ms,fat,n")) + u' ' + kMiddleDot +
                    u' ' + kDeltaN + t.Sub(QStringLiteral("Rk,s,0")) +
                    tail(QStringLiteral("Ms"), QStringLiteral("Rk,s"));
        r.values = QStringLiteral("= ") + phi(aGammaMsfatn) + sp + FatigueForce(aRks0) +
                   tailValues(aNedmin, aGammaMs, aRks, aRds);
        out.push_back(r);
    };
    // Concrete cone and pull-out carry an efficiency factor η between the two.
    const auto concrete = [&](const TNachweis& aRecord, int32_t aHeadline, int32_t aLabel, const char* aKind,
                              const char* aFatSub, const char* aEtaSub, const char* aGammaSub,
                              double aActionValue, double aRd, double aRk, double aNedmin, double aGamma,
                              double aGammaFat, double aEta) {
        // One subscript serves both places: kind "c" gives "Rk,c" in front of the bracket and
        // inside it, and aRk is likewise printed twice.
        const QString kind = QLatin1String(aKind), rk = QStringLiteral("Rk,") + kind;
        FatigueRow r =
            ConcreteFatigueRow(aRecord, aHeadline, aLabel, a, anchorAction, aKind, aActionValue, aRd);
        r.formula = QStringLiteral("= ") + kPhi + t.Sub(QLatin1String(aFatSub)) + kMiddleDot +
                    QStringLiteral(" ") + QChar(0x03B7) + t.Sub(QLatin1String(aEtaSub)) + kMiddleDot +
                    QStringLiteral(" N") + t.Sub(rk) + tail(QLatin1String(aGammaSub), rk);
        r.values = QStringLiteral("= ") + phi(aGammaFat) + kMiddleDot + u' ' +
                   FormatNumber(QStringLiteral("%.3f"), aEta) + sp + FatigueForce(aRk) +
                   tailValues(aNedmin, aGamma, aRk, aRd);
        out.push_back(r);
    };

    if (anchor && IsPerformed(anchor->FDynamicStahlversagen.get())) {
        const auto& r = *anchor->FDynamicStahlversagen;
        steel(r, a, anchorAction, "N,s,a", r.FDeltaNEda, r.FDeltaNRds, r.FDeltaNRks0, r.FNedmin, r.FGammaMs,
              r.FGammaMsfatn, r.FNRks);
    }
    if (load && IsPerformed(load->FDynamicStahlversagen.get())) {
        const auto& r = *load->FDynamicStahlversagen;
        steel(r, l, t.SubSuper(QStringLiteral("s"), kStar), "N,s,s", r.FDeltaNEd, r.FDeltaNRds, r.FDeltaNRks0,
              r.FNedmin, r.FGammaMs, r.FGammaMsfatn, r.FNRks);
    }
    if (anchor && IsPerformed(anchor->FDynamicBetonausbruch.get())) {
        const auto& r = *anchor->FDynamicBetonausbruch;
        concrete(r, 20000080, 20000036, "c", "Mc,fat,n", "ck,fat", "Mc", r.FDeltaNEda, r.FDeltaNRdc, r.FNRkc,
                 r.FNedmin, r.FGammaMc, r.FGammaMcfatn, r.FEtackfat);
    }
    if (anchor && IsPerformed(anchor->FDynamicHerausziehen.get())) {
        const auto& r = *anchor->FDynamicHerausziehen;
        concrete(r, 1342, 20000081, "p", "Ms,fat,n", "pk,fat", "Mp", r.FDeltaNEda, r.FDeltaRdp, r.FNRkp,
                 r.FNedmin, r.FGammaMp, r.FGammaMpfatn, r.FEtapkfat);
    }
    return out;
}
