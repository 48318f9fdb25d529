// The anchor-load, load-point and bracket tables of the North-American modules: their headlines and column
// headers in the module's units, the bracket rows in the North-American style; the rows of the tables come
// from the framework's pipelines.
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/Laststellung.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "report/engine/ReportLayout.h"
#include "reports/BracketRows.h"
#include "reports/DataModulReport_US.h"
#include "reports/NorthAmericanProfile.h"

// Prepares what stands around the load rows and how bracket values read. The anchor and load-point
// tables each settle their headline from the load type, the seismic option and the rail, then pass
// through one routine that fills five heading controls, numbered from 1 after the prefix. That
// routine expects the tension symbol fully formatted, but for the two shear columns just the
// raised index, to which it adds V and ua. The bracket sections get their units, symbols and
// captions from one style object, built afresh from the current position for each call.
void TDataModulReportUSFamily::SetLastTabelleKoepfe(const QString& aPrefix, int32_t aFirst,
                                                    const QString& aTension, const QString& aY,
                                                    const QString& aX) {
    const bool metric = Profile().Metric();
    const QString force = metric ? QStringLiteral(" [kN]") : QStringLiteral(" [lbs]");
    const QString ua = QStringLiteral("ua");
    const QString cells[] = {FRTF->Center(RichResText(aFirst)),
                             FRTF->Right(metric ? QStringLiteral("x [mm]") : QStringLiteral("x [in]")),
                             FRTF->Right(aTension + force),
                             FRTF->Right(QStringLiteral("V") + FRTF->SuperSub(aY, ua) + force),
                             FRTF->Right(QStringLiteral("V") + FRTF->SuperSub(aX, ua) + force)};
    for (int i = 0; i < 5; ++i)
        SetRichText(aPrefix + QString::number(i + 1), Rich(cells[i]));
}

void TDataModulReportUSFamily::FillAnkerlasten() {
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    // Option D alone adds the Ω factor to this title; the seismic category is not asked, unlike in
    // the bracket style below.
    const bool optionD = position && position->Loads().FSeismicType == seiOptionD;
    QString title = RichResText(optionD ? 1742 : 1679);
    if (optionD) title += QStringLiteral(" Ω") + FRTF->Sub(QStringLiteral("0"));
    // The number is put in front before the basis is appended, so the bracketed basis ends the
    // headline.
    title = GetNummerierteUeberschrift(1, title);
    if (!Profile().Canada()) {
        QString basis;
        // Must come before the next test. An approved toothed rail makes LaengslastBedingung()
        // false, so without this branch it would show the ordinary basis 1759 even under
        // longitudinal load.
        if (PositionHasLaengslast() && FRail && FRail->GetIsZahnSchiene() &&
            FRail->GetUSZulassungZahnschiene())
            basis = RichResText(20000819);
        else if (LaengslastBedingung())
            basis = RichResText(1759) + QStringLiteral("; ") + RichResText(1758);
        else
            basis = RichResText(1759);
        title += QStringLiteral(" (") + basis + u')';
    }
    SetRichText(QStringLiteral("AnkerLasten_Headline"), Rich(FRTF->Bold(title)));
    SetLastTabelleKoepfe(QStringLiteral("rtAnkerlasten1_H"), 1217,
                         QStringLiteral("N") + FRTF->SuperSub(QStringLiteral("a"), QStringLiteral("ua")),
                         QStringLiteral("ay"), QStringLiteral("ax"));
}

void TDataModulReportUSFamily::FillLasten() {
    // The table gets one record per design load of the result, and none while there is no result.
    Pipe(QStringLiteral("ppJITPipeLasten"))
        .setRecordCount(FResult.LS ? FResult.LS->Bemessungslasten().Count() : 0);
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    QString headline;
    // Dynamic loading wins over the seismic category. A position with both gets the fatigue
    // headline, without the Ω factor.
    if (position && position->Loads().FDynamischeBelastung) {
        headline = GetNummerierteUeberschrift(2, RichResText(20000096));
    } else if (position && position->Loads().FSeismicKategorieType == seikCDEF) {
        headline = GetNummerierteUeberschrift(2, RichResText(20000838));
        if (position->Loads().FSeismicType == seiOptionD)
            headline += QStringLiteral(" * Ω") + FRTF->Sub(QStringLiteral("0"));
    } else {
        SetVisible(QStringLiteral("rtLastpunkteHeadline"), false);
        // With the headline hidden, the column captions move up to the top of their band to close
        // the gap.
        MoveCaptionsToTopOfBand(QStringLiteral("SubLastpunkte_H"), QStringLiteral("SubLastpunkte.title"));
    }
    if (!headline.isEmpty()) {
        // Set explicitly because the branch above can have hidden this control in an earlier fill.
        SetVisible(QStringLiteral("rtLastpunkteHeadline"), true);
        SetRichText(QStringLiteral("rtLastpunkteHeadline"), Rich(FRTF->Bold(headline)));
    }
    SetLastTabelleKoepfe(QStringLiteral("SubLastpunkte_H"), 1219,
                         QStringLiteral("N") + FRTF->Sub(QStringLiteral("ua")), QStringLiteral("y"),
                         QStringLiteral("x"));
}

// Needs a data module with a current position; neither is tested here. The label function keeps a
// pointer to this report for its text formatting, so the style must not outlive it.
BracketStyle TDataModulReportUSFamily::BracketStyleOf() const {
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    const bool metric = Profile().Metric();
    const bool seismic = position.Loads().FSeismicKategorieType == seikCDEF;
    BracketStyle style;
    // Metric modules hand the value on to the shared metric formatter. In imperial units aText is
    // ignored and the number alone is formatted: a length of 0.5 gives " = 0.500 in", a force of
    // 1200.4 gives " = 1200 lbs".
    style.value = [metric](BracketQuantity aKind, double aNumber, const QString& aText) {
        if (metric) return MetricBracketValue(aKind, aNumber, aText);
        switch (aKind) {
        case BracketQuantity::Length:
            return FillPattern(QStringLiteral(" = %.3f in"), {aNumber});
        case BracketQuantity::Tolerance:
            return FillPattern(QStringLiteral(" = ± %.3f in"), {aNumber});
        case BracketQuantity::Force:
            return FillPattern(QStringLiteral(" = %.0f lbs"), {aNumber});
        case BracketQuantity::Moment:
            return FillPattern(QStringLiteral(" = %.0f lb-in"), {aNumber});
        }
        return QString();
    };
    // Category C-F: the bare symbol with the index uE; otherwise the text and the symbol with the index ua.
    style.loadLabel = [this, seismic](int aLine, int32_t) {
        static const char16_t bases[] = {u'N', u'V', u'V', u'M', u'M', u'M'};
        static const char* const raised[] = {"", "y", "x", "z", "x", "y"};
        static const int32_t texts[] = {1017, 1053, 1053, 1534, 1743, 1743};
        const QString index = seismic ? QStringLiteral("uE") : QStringLiteral("ua");
        const QString up = QLatin1String(raised[aLine]);
        // N has no raised index, so it takes the plain subscript form instead of an empty
        // superscript.
        const QString symbol =
            QChar(bases[aLine]) + (up.isEmpty() ? FRTF->Sub(index) : FRTF->SuperSub(up, index));
        return seismic ? symbol : RichResText(texts[aLine]) + u' ' + symbol;
    };
    style.twoRailOverhangInShort = true;
    style.loadSubHeadline = RichResText(seismic ? 20000839 : 1616);
    // The factor is added here only if category C-F and option D come together.
    if (seismic && position.Loads().FSeismicType == seiOptionD)
        style.loadSubHeadlineSuffix = QStringLiteral(" *  Ω") + FRTF->Sub(QStringLiteral("0"));
    const QString force = metric ? QStringLiteral(" [kN]") : QStringLiteral(" [lbs]");
    const QString ua = QStringLiteral("ua");
    // The order is x, N, Vy, Vx, as in the other load tables after their first column.
    style.loadCaptions = {metric ? QStringLiteral("x [mm]") : QStringLiteral("x [in]"),
                          QStringLiteral("N") + FRTF->Sub(ua) + force,
                          QStringLiteral("V") + FRTF->SuperSub(QStringLiteral("y"), ua) + force,
                          QStringLiteral("V") + FRTF->SuperSub(QStringLiteral("x"), ua) + force};
    // In imperial units the note closes with the same text 1686 that ends the load note of the
    // design checks. Metric modules leave the style's own note end unchanged.
    if (!metric) style.noteEnd = u' ' + RichResText(1686);
    return style;
}

void TDataModulReportUSFamily::FillBracketEingabe() {
    FillBracketRows(BracketStyleOf());
}

void TDataModulReportUSFamily::FillBracketEingabeKurz() {
    FillBracketRowsKurz(BracketStyleOf());
}

// Uses the same style as the two input sections, so symbols and units agree between the bracket
// input and its loads.
void TDataModulReportUSFamily::FillBracketLasten() {
    FillBracketLoadSection(BracketStyleOf());
}
