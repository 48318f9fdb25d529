// The load-table captions and the bracket style of the families in the design-action notation (AS 5216,
// EN 1992-4, European, Hong Kong), in the notation of a module's profile.
#include "foundation/GetResources.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"
#include "report/engine/Pipeline.h"
#include "report/engine/ReportLayout.h"
#include "reports/BracketRows.h"
#include "reports/DataModulReportBase.h"
#include "reports/ReportProfile.h"

namespace {

// Appended to a symbol before Notation sees the whole string, so the leading blank is what keeps
// symbol and unit apart.
const QString kKN = QStringLiteral(" [kN]");
const QString kXmm = QStringLiteral("x [mm]");

// The design action aBase at its minimum (fatigue tables): N^{a,⁕}_{min} / N^{a}_{Ed,min}, or without an
// index N_{min}^{⁕} / N_{Ed,min} (the profile's design index before ",min").
QString minimumSymbol(const ReportProfile& aProfile, const QString& aBase, const QString& aIndex) {
    // In the raised notation the star joins the index in the superscript and no design index is
    // written. The empty index needs its own form, as otherwise the superscript would start with a
    // bare comma.
    if (aProfile.action == ReportProfile::Action::Raised)
        return aIndex.isEmpty() ? aBase + QStringLiteral("_{min}^{⁕}")
                                : aBase + QStringLiteral("^{") + aIndex + QStringLiteral(",⁕}_{min}");
    // ActionIndex gets ",min" so that it ends up inside the same subscript braces as the design
    // index: "Ed" becomes _{Ed,min}. An empty aIndex drops the whole ^{} group.
    const QString index = QStringLiteral("_{") + aProfile.ActionIndex(QStringLiteral(",min")) + u'}';
    return aIndex.isEmpty() ? aBase + index : aBase + QStringLiteral("^{") + aIndex + u'}' + index;
}

// aIndex and aAxis joined by a comma ("cb,y"), or whichever of them is given.
QString joinIndex(const QString& aIndex, const char* aAxis) {
    const QString axis = QLatin1String(aAxis);
    // The test covers both parts before the ?: applies. If either part is empty, plain
    // concatenation yields the other one, so "" and "y" give "y" and two empty parts give an empty
    // string. Only "cb" with "y" gets the comma.
    return aIndex.isEmpty() || axis.isEmpty() ? aIndex + axis : aIndex + u',' + axis;
}

} // namespace

// The fragment is aligned first and then wrapped by Rich, so callers pass bare fragments and must
// not wrap them themselves.
QString TDataModulReportBase::ColumnCaption(const QString& aFragment, bool aCentred) const {
    return Rich(aCentred ? FRTF->Center(aFragment) : FRTF->Right(aFragment));
}

// Element names are built by appending the digits 2 to 5 to aPrefix, which therefore has to end
// directly before the digit. Column 1 is left to the caller. The indices come in column order, y
// before x.
void TDataModulReportBase::SetValueCaptions(const ReportProfile& aProfile, const QString& aPrefix,
                                            const QString& aN, const QString& aVy, const QString& aVx) {
    SetRichText(aPrefix + u'2', ColumnCaption(kXmm));
    SetRichText(aPrefix + u'3',
                ColumnCaption(Notation(aProfile.ActionSymbol(QStringLiteral("N"), aN) + kKN)));
    SetRichText(aPrefix + u'4',
                ColumnCaption(Notation(aProfile.ActionSymbol(QStringLiteral("V"), aVy) + kKN)));
    SetRichText(aPrefix + u'5',
                ColumnCaption(Notation(aProfile.ActionSymbol(QStringLiteral("V"), aVx) + kKN)));
}

// The indices "a", "ay" and "ax" are passed complete, since SetValueCaptions adds no axis of its
// own. Column 1 is the only centred one and is set here.
void TDataModulReportBase::FillAnkerlastenCaptions(const ReportProfile& aProfile, int32_t aHeadlineId) {
    SetRichText(QStringLiteral("AnkerLasten_Headline"),
                Rich(FRTF->Bold(GetNummerierteUeberschrift(1, RichResText(aHeadlineId)))));
    SetRichText(QStringLiteral("rtAnkerlasten1_H1"), ColumnCaption(RichResText(1217), true));
    SetValueCaptions(aProfile, QStringLiteral("rtAnkerlasten1_H"), QStringLiteral("a"), QStringLiteral("ay"),
                     QStringLiteral("ax"));
}

void TDataModulReportBase::FillLastpunkte(const ReportProfile& aProfile) {
    const TZRBPosition& position = *dmZRB->CurrentPosition();
    Pipe(QStringLiteral("ppJITPipeLasten"))
        .setRecordCount(FResult.LS ? FResult.LS->Bemessungslasten().Count() : 0);
    const QString headline = QStringLiteral("rtLastpunkteHeadline");
    int32_t headlineId = 0;
    // Dynamic loading takes precedence, so a position that is also seismic gets the dynamic
    // headline. Seismic counts only for categories above seikAB. An id left at 0 means that there
    // is no headline.
    if (position.Loads().FDynamischeBelastung)
        headlineId = 20000096;
    else if (position.Loads().FSeismicKategorieType > seikAB)
        headlineId = 1739;
    if (headlineId) {
        SetRichText(headline, Rich(FRTF->Bold(GetNummerierteUeberschrift(2, RichResText(headlineId)))));
        Element(headline).font.bold = true;
        SetVisible(headline, true); // hidden by an earlier rendering of this module
    } else {
        // Without a headline its place in the band would stay blank, so the column captions are
        // moved up to the top of the title band.
        SetVisible(headline, false);
        MoveCaptionsToTopOfBand(QStringLiteral("SubLastpunkte_H"), QStringLiteral("SubLastpunkte.title"));
    }
    // The normal force has no index in this table and the shear forces carry only their axis, in
    // contrast to the anchor table with its "a".
    SetRichText(QStringLiteral("SubLastpunkte_H1"), ColumnCaption(RichResText(1219), true));
    SetValueCaptions(aProfile, QStringLiteral("SubLastpunkte_H"), QString(), QStringLiteral("y"),
                     QStringLiteral("x"));
}

void TDataModulReportBase::FillDynamischeAnkerCaptions(const ReportProfile& aProfile) {
    SetRichText(QStringLiteral("DynamischeBeanspruchungAnker_H2"), ColumnCaption(kXmm));
    // The load range ΔN goes through the ordinary action symbol, while the minimum in the next
    // column needs minimumSymbol, because "min" has to be merged into the design index or the
    // star.
    SetRichText(
        QStringLiteral("DynamischeBeanspruchungAnker_H3"),
        ColumnCaption(Notation(aProfile.ActionSymbol(QStringLiteral("ΔN"), QStringLiteral("a")) + kKN)));
    SetRichText(
        QStringLiteral("DynamischeBeanspruchungAnker_H4"),
        ColumnCaption(Notation(minimumSymbol(aProfile, QStringLiteral("N"), QStringLiteral("a")) + kKN)));
}

void TDataModulReportBase::FillDynamischeLastenCaptions(const ReportProfile& aProfile) {
    SetRichText(QStringLiteral("DynamischeBeanspruchungLasten_H2"), ColumnCaption(kXmm));
    SetRichText(QStringLiteral("DynamischeBeanspruchungLasten_H3"),
                ColumnCaption(Notation(aProfile.ActionSymbol(QStringLiteral("ΔN")) + kKN)));
    SetRichText(QStringLiteral("DynamischeBeanspruchungLasten_H4"),
                ColumnCaption(Notation(minimumSymbol(aProfile, QStringLiteral("N"), QString()) + kKN)));
    // The caption text is set in either case and only its visibility depends on the simplified
    // verification. Setting the visibility both ways keeps a state from an earlier rendering from
    // sticking.
    SetVisible(QStringLiteral("DynamischeBeanspruchungLasten_H4"),
               !dmZRB->CurrentPosition()->Loads().FIsVereinfachterNachweis);
}

// The returned style keeps this module and a reference to aProfile inside loadLabel, so both must
// outlive every use of the style. An empty aCaptionIndex leaves only the axis in the shear
// captions.
BracketStyle TDataModulReportBase::ActionBracketStyle(const ReportProfile& aProfile,
                                                      const QString& aCaptionIndex) const {
    BracketStyle style;
    // The number is ignored and the ready-made text is printed. Only a tolerance gets the ± sign;
    // lengths, forces and moments share the plain equals sign.
    style.value = [](BracketQuantity aKind, double, const QString& aText) {
        return (aKind == BracketQuantity::Tolerance ? QStringLiteral(" = ± ") : QStringLiteral(" = ")) +
               aText;
    };
    style.loadLabel = [this, &aProfile](int aLine, int32_t aKindText) {
        static const char* const bases[] = {" N", " V", " V", " M", " M", " M"};
        static const char* const indices[] = {"", "y", "x", "z", "x", "y"};
        return RichResText(aKindText) +
               Notation(aProfile.ActionSymbol(QLatin1String(bases[aLine]), QLatin1String(indices[aLine])));
    };
    style.loadSubHeadline = RichResText(1616);
    // The four entries follow the column order of the load tables: x, N, V^y, V^x.
    // FillBracketLoadSection writes them by position to the captions H2 to H5, so the order must
    // stay.
    style.loadCaptions = {
        kXmm, Notation(aProfile.ActionSymbol(QStringLiteral("N"), aCaptionIndex) + kKN),
        Notation(aProfile.ActionSymbol(QStringLiteral("V"), joinIndex(aCaptionIndex, "y")) + kKN),
        Notation(aProfile.ActionSymbol(QStringLiteral("V"), joinIndex(aCaptionIndex, "x")) + kKN)};
    return style;
}
