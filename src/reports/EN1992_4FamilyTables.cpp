// The fills the AS 5216 and EN 1992-4 modules write alike: tender texts, part list, overall result, bracket
// input and the captions and notes of the load tables, in the action notation of the module's profile.
#include "calculation/PreCalculation.h"
#include "foundation/GetResources.h"
#include "model/BracketResult.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"
#include "report/engine/ReportLayout.h"
#include "reports/BracketRows.h"
#include "reports/DataModulReportEN1992_4Family.h"
#include "reports/ProjectRows.h"
#include "reports/ReportProfile.h"

#include <QStringList>

namespace {

TZRBPosition* currentPosition() {
    return dmZRB ? dmZRB->CurrentPosition() : nullptr;
}

const QString kKN = QStringLiteral(" [kN]");
const QString kXmm = QStringLiteral("x [mm]");

// The design action aBase at its minimum (fatigue tables): N^{a,⁕}_{min} / N^{a}_{Ed,min}, or without an
// index N_{min}^{⁕} / N_{Ed,min}.
QString minimumSymbol(const ReportProfile& aProfile, const QString& aBase, const QString& aIndex) {
    if (aProfile.action == ReportProfile::Action::Raised)
        return aIndex.isEmpty() ? aBase + QStringLiteral("_{min}^{⁕}")
                                : aBase + QStringLiteral("^{") + aIndex + QStringLiteral(",⁕}_{min}");
    return aIndex.isEmpty() ? aBase + QStringLiteral("_{Ed,min}")
                            : aBase + QStringLiteral("^{") + aIndex + QStringLiteral("}_{Ed,min}");
}

} // namespace

// ---- tender texts, part list, overall result

void TDataModulReportEN1992_4Family::FillAusschreibungstexte() {
    FillProjectTenderTexts(1269);
}

void TDataModulReportEN1992_4Family::FillStueckliste() {
    FillProjectPartList(1374);
}

void TDataModulReportEN1992_4Family::FillGesamtergebnis() {
    AddGesamtergebnisZeile();
    AddBetondruckZeile();
}

// ---- bracket rows

BracketStyle TDataModulReportEN1992_4Family::BracketStyleOf() const {
    const ReportProfile& p = Profile();
    BracketStyle style;
    style.value = [](BracketQuantity aKind, double, const QString& aText) {
        return (aKind == BracketQuantity::Tolerance ? QStringLiteral(" = ± ") : QStringLiteral(" = ")) +
               aText;
    };
    style.loadLabel = [this, &p](int aLine, int32_t aKindText) {
        static const char* const bases[] = {" N", " V", " V", " M", " M", " M"};
        static const char* const indices[] = {"", "y", "x", "z", "x", "y"};
        return RichResText(aKindText) +
               Notation(p.ActionSymbol(QLatin1String(bases[aLine]), QLatin1String(indices[aLine])));
    };
    style.loadSubHeadline = RichResText(1616);
    style.loadCaptions = {kXmm, Notation(p.ActionSymbol(QStringLiteral("N"), QStringLiteral("cb")) + kKN),
                          Notation(p.ActionSymbol(QStringLiteral("V"), QStringLiteral("cb,y")) + kKN),
                          Notation(p.ActionSymbol(QStringLiteral("V"), QStringLiteral("cb,x")) + kKN)};
    return style;
}

void TDataModulReportEN1992_4Family::FillBracketEingabe() {
    FillBracketRows(BracketStyleOf());
}

void TDataModulReportEN1992_4Family::FillBracketEingabeKurz() {
    FillBracketRowsKurz(BracketStyleOf());
}

void TDataModulReportEN1992_4Family::FillBracketLasten() {
    FillBracketLoadSection(BracketStyleOf());
}

// ---- load tables

QString TDataModulReportEN1992_4Family::ColumnCaption(const QString& aFragment, bool aCentred) const {
    return Rich(aCentred ? FRTF->Center(aFragment) : FRTF->Right(aFragment));
}

void TDataModulReportEN1992_4Family::SetValueCaptions(const QString& aPrefix, const QString& aN,
                                                      const QString& aVy, const QString& aVx) {
    const ReportProfile& p = Profile();
    SetRichText(aPrefix + u'2', ColumnCaption(kXmm));
    SetRichText(aPrefix + u'3', ColumnCaption(Notation(p.ActionSymbol(QStringLiteral("N"), aN) + kKN)));
    SetRichText(aPrefix + u'4', ColumnCaption(Notation(p.ActionSymbol(QStringLiteral("V"), aVy) + kKN)));
    SetRichText(aPrefix + u'5', ColumnCaption(Notation(p.ActionSymbol(QStringLiteral("V"), aVx) + kKN)));
}

void TDataModulReportEN1992_4Family::FillAnkerlastenCaptions(int32_t aHeadlineId) {
    SetRichText(QStringLiteral("AnkerLasten_Headline"),
                Rich(FRTF->Bold(GetNummerierteUeberschrift(1, RichResText(aHeadlineId)))));
    SetRichText(QStringLiteral("rtAnkerlasten1_H1"), ColumnCaption(RichResText(1217), true));
    SetValueCaptions(QStringLiteral("rtAnkerlasten1_H"), QStringLiteral("a"), QStringLiteral("ay"),
                     QStringLiteral("ax"));
}

void TDataModulReportEN1992_4Family::FillLasten() {
    const TZRBPosition& position = *currentPosition();
    Pipe(QStringLiteral("ppJITPipeLasten"))
        .setRecordCount(FResult.LS ? FResult.LS->Bemessungslasten().Count() : 0);
    const QString headline = QStringLiteral("rtLastpunkteHeadline");
    int32_t headlineId = 0;
    if (position.Loads().FDynamischeBelastung)
        headlineId = 20000096;
    else if (position.Loads().FSeismicKategorieType > seikAB)
        headlineId = 1739;
    if (headlineId) {
        SetRichText(headline, Rich(FRTF->Bold(GetNummerierteUeberschrift(2, RichResText(headlineId)))));
        Element(headline).font.bold = true;
        SetVisible(headline, true); // hidden by an earlier rendering of this module
    } else {
        SetVisible(headline, false);
        for (int i = 1; i <= 5; ++i)
            Element(QStringLiteral("SubLastpunkte_H%1").arg(i)).moveToTopOfBand();
    }
    SetRichText(QStringLiteral("SubLastpunkte_H1"), ColumnCaption(RichResText(1219), true));
    SetValueCaptions(QStringLiteral("SubLastpunkte_H"), QString(), QStringLiteral("y"), QStringLiteral("x"));
}

void TDataModulReportEN1992_4Family::FillDynamischeBeanspruchungAnker() {
    const ReportProfile& p = Profile();
    SetRichText(QStringLiteral("DynamischeBeanspruchungAnker_H2"), ColumnCaption(kXmm));
    SetRichText(QStringLiteral("DynamischeBeanspruchungAnker_H3"),
                ColumnCaption(Notation(p.ActionSymbol(QStringLiteral("ΔN"), QStringLiteral("a")) + kKN)));
    SetRichText(QStringLiteral("DynamischeBeanspruchungAnker_H4"),
                ColumnCaption(Notation(minimumSymbol(p, QStringLiteral("N"), QStringLiteral("a")) + kKN)));
}

void TDataModulReportEN1992_4Family::FillDynamischeBeanspruchungLasten() {
    const ReportProfile& p = Profile();
    SetRichText(QStringLiteral("DynamischeBeanspruchungLasten_H2"), ColumnCaption(kXmm));
    SetRichText(QStringLiteral("DynamischeBeanspruchungLasten_H3"),
                ColumnCaption(Notation(p.ActionSymbol(QStringLiteral("ΔN")) + kKN)));
    SetRichText(QStringLiteral("DynamischeBeanspruchungLasten_H4"),
                ColumnCaption(Notation(minimumSymbol(p, QStringLiteral("N"), QString()) + kKN)));
    SetVisible(QStringLiteral("DynamischeBeanspruchungLasten_H4"),
               !currentPosition()->Loads().FIsVereinfachterNachweis);
}
