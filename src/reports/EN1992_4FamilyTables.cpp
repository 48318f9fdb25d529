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

enum class BracketKind { None, TopOfSlab, FrontFace, General };

BracketKind bracketKind(TChannelPosition aPosition) {
    switch (aPosition) {
    case cpTopOfSlabBracket:
    case cpTopOfSlabBracket_QEV:
        return BracketKind::TopOfSlab;
    case cpFrontFaceBracket:
        return BracketKind::FrontFace;
    case cpGeneralBracket:
    case cpGeneralBracket_QEV:
    case cpTwoRailsBracket:
        return BracketKind::General;
    default:
        return BracketKind::None;
    }
}

// The label texts of a bracket kind: its three rows of the full report, its row of the short one, the
// tolerance item and the items of the loads.
struct BracketTexts {
    int32_t dimensionsRow, boltRow, loadRow, shortRow, tolerance, n, vz, vy;
};

const BracketTexts& textsOf(BracketKind aKind) {
    static const BracketTexts topOfSlab{1492, 1494, 1493, 1472, 1488, 1490, 1491, 1641};
    static const BracketTexts frontFace{1515, 1517, 1516, 1473, 1512, 1513, 1514, 1642};
    static const BracketTexts general{1537, 1517, 1538, 1474, 1530, 1531, 1532, 1533};
    if (aKind == BracketKind::TopOfSlab) return topOfSlab;
    return aKind == BracketKind::FrontFace ? frontFace : general;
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

// ---- bracket input

QString TDataModulReportEN1992_4Family::BracketItem(int32_t aLabelId, const QString& aValue) const {
    return RichResText(aLabelId) + QStringLiteral(" = ") + aValue;
}

QString TDataModulReportEN1992_4Family::BracketTolerance(int32_t aLabelId) const {
    return RichResText(aLabelId) + QStringLiteral(" = ± ") +
           ReportValueText(TPreCalculation::GetToleranz(FRail, *currentPosition()));
}

QString TDataModulReportEN1992_4Family::BracketFirstDistance() const {
    const TBracketScrewPositionList& bolts = currentPosition()->Bracket().ScrewPositions();
    // The spacing needs two bolt positions.
    return bolts.Count() < 2 ? RichResText(1313) : ReportValueText(bolts.GetFirstDistance());
}

QStringList TDataModulReportEN1992_4Family::BracketDimensions(bool aFull) const {
    const TZRBPosition& position = *currentPosition();
    const TParameterBracket& b = position.Bracket();
    const bool plate = position.Loads().FDruckleiste;
    const TChannelPosition where = position.Geometry().FChannelPosition;
    LengthRecord front = b.Fd - b.FUe;
    if (aFull && where == cpTwoRailsBracket) front = front - position.Channel().FAbstand;
    QStringList items;
    switch (bracketKind(where)) {
    case BracketKind::TopOfSlab:
        items << BracketItem(1482, ReportValueText(b.FUe)) << BracketItem(1483, ReportValueText(front))
              << BracketItem(1486, ReportValueText(b.Fh)) << BracketItem(1487, ReportValueText(b.Fb));
        if (plate)
            items << BracketItem(1496, ReportValueText(b.Fbp)) << BracketItem(1497, ReportValueText(b.Fcp));
        break;
    case BracketKind::FrontFace:
        items << BracketItem(1504, ReportValueText(b.FUe)) << BracketItem(1505, ReportValueText(front))
              << BracketItem(1506, ReportValueText(b.Fh)) << BracketItem(1507, ReportValueText(b.Fb))
              << BracketItem(1508, ReportValueText(b.Fa));
        break;
    case BracketKind::General:
        items << BracketItem(1529, ReportValueText(b.FstartX)) << BracketItem(1524, ReportValueText(b.FUe))
              << BracketItem(1525, ReportValueText(front)) << BracketItem(1527, ReportValueText(b.Fb));
        if (plate)
            items << BracketItem(1541, ReportValueText(b.Fbp)) << BracketItem(1542, ReportValueText(b.Fcp));
        break;
    case BracketKind::None:
        break;
    }
    return items;
}

QStringList TDataModulReportEN1992_4Family::BracketBolts(int32_t aToleranceId) const {
    const int count = currentPosition()->Bracket().ScrewPositions().Count();
    return {BracketItem(1480, BracketFirstDistance()), BracketItem(1481, QString::number(count)),
            BracketTolerance(aToleranceId)};
}

QStringList TDataModulReportEN1992_4Family::BracketDistances() const {
    const TZRBPosition& position = *currentPosition();
    const TParameterBracket& b = position.Bracket();
    switch (bracketKind(position.Geometry().FChannelPosition)) {
    case BracketKind::TopOfSlab:
        return {BracketItem(1484, ReportValueText(b.Fx1)), BracketItem(1485, ReportValueText(b.Fz1))};
    case BracketKind::FrontFace:
        return {BracketItem(1509, ReportValueText(b.Fy1)), BracketItem(1510, ReportValueText(b.Fz1))};
    case BracketKind::General:
        return {BracketItem(1526, ReportValueText(b.Fx1)), BracketItem(1528, ReportValueText(b.Fy1))};
    case BracketKind::None:
        break;
    }
    return {};
}

void TDataModulReportEN1992_4Family::FillBracketEingabe() {
    const TZRBPosition& position = *currentPosition();
    const TParameterBracket& b = position.Bracket();
    const BracketKind kind = bracketKind(position.Geometry().FChannelPosition);
    if (kind == BracketKind::None) return;
    const BracketTexts& t = textsOf(kind);
    const QString br = FRTF->LineBreak();
    const ReportProfile& p = Profile();
    auto load = [&](int32_t aLabelId, const QString& aBase, const QString& aIndex, const QString& aValue) {
        return RichResText(aLabelId) + Notation(p.ActionSymbol(aBase, aIndex)) + QStringLiteral(" = ") +
               aValue;
    };
    auto row = [&](int32_t aLabelId, const QString& aValue) {
        AddPipeRecord(FBracketEingabeArray, GetResText(aLabelId) + u':', Rich(aValue), QString(), QString(),
                      QString(), 0, 0);
    };
    // The dimensions up to the width end with a line break; the plate items (or the plate distance) follow.
    const QStringList dimensions = BracketDimensions(true);
    const int closing = kind == BracketKind::FrontFace ? 5 : 4;
    row(t.dimensionsRow, dimensions.mid(0, closing).join(br) + br + dimensions.mid(closing).join(br));
    // The bracket's Vz acts as the channel's V^y, its Vy as V^x, its moments Mx, My, Mz as M^z, M^x, M^y.
    const QString N = QStringLiteral(" N"), V = QStringLiteral(" V"), M = QStringLiteral(" M");
    QStringList loads = BracketDistances();
    loads << load(t.n, N, QString(), ReportValueText(b.FN))
          << load(t.vz, V, QStringLiteral("y"), ReportValueText(b.FVz))
          << load(t.vy, V, QStringLiteral("x"), ReportValueText(b.FVy));
    if (kind == BracketKind::General) {
        loads << load(1534, M, QStringLiteral("z"), ReportValueText(b.FMx))
              << load(1535, M, QStringLiteral("x"), ReportValueText(b.FMy))
              << load(1536, M, QStringLiteral("y"), ReportValueText(b.FMz));
        row(t.loadRow, loads.join(br));
        row(t.boltRow, BracketTolerance(t.tolerance));
    } else {
        row(t.boltRow, BracketBolts(t.tolerance).join(br));
        row(t.loadRow, loads.join(br));
    }
}

void TDataModulReportEN1992_4Family::FillBracketEingabeKurz() {
    const BracketKind kind = bracketKind(currentPosition()->Geometry().FChannelPosition);
    if (kind == BracketKind::None) return;
    const BracketTexts& t = textsOf(kind);
    auto row = [&](int32_t aLabelId, const QStringList& aItems) {
        AddPipeRecord(FEingabeArray, Rich(RichResText(aLabelId) + u':'),
                      Rich(aItems.join(QStringLiteral(", "))), QString(), QString(), QString(), 0, 0);
    };
    // No loads here; the bolts of the general and two-rail brackets are a table of their own.
    QStringList items = BracketDimensions(false);
    if (kind != BracketKind::General) items << BracketBolts(t.tolerance);
    items << BracketDistances();
    row(t.shortRow, items);
    if (kind == BracketKind::General) row(t.boltRow, {BracketTolerance(t.tolerance)});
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

void TDataModulReportEN1992_4Family::FillBracketLasten() {
    const TZRBPosition& position = *currentPosition();
    const bool twoRails = position.Geometry().FChannelPosition == cpTwoRailsBracket;
    const TBracketResult* bracket = FResult.GetBracketResult();
    SetVisible(QStringLiteral("SubBracketLastpunkte"), true);
    SetCaption(QStringLiteral("SubBracketLasten_Headline"), GetNummerierteUeberschrift(1, GetResText(1320)));
    Element(QStringLiteral("SubBracketLasten_Headline")).font.bold = true;
    SetRichText(QStringLiteral("rtBracketLastpunkte1_H1"), ColumnCaption(RichResText(1219), true));
    SetRichText(QStringLiteral("rtBracketLastpunkte2_H1"), ColumnCaption(RichResText(1219), true));
    SetRichText(QStringLiteral("rtBracketLasten"),
                Rich(FRTF->Bold(GetNummerierteUeberschrift(2, RichResText(1616)))));
    SetValueCaptions(QStringLiteral("rtBracketLastpunkte1_H"), QStringLiteral("cb"), QStringLiteral("cb,y"),
                     QStringLiteral("cb,x"));
    SetVisible(QStringLiteral("SubBracketLasten2"), true);
    if (twoRails) {
        for (int i = 1; i <= 5; ++i)
            SetRichText(QStringLiteral("rtBracketLastpunkte2_H%1").arg(i),
                        ppReportMain()
                            .find<report::RichTextLabel>(QStringLiteral("rtBracketLastpunkte1_H%1").arg(i))
                            .richText);
        const QString channel = RichResText(1092);
        const QString marked = FRTF->Super(QStringLiteral("(1)"));
        const bool firstGoverns = FResult.LS == FResult.LS1;
        SetRichText(QStringLiteral("rtBracketLasten1"),
                    Rich(firstGoverns ? FRTF->Bold(channel + QStringLiteral(" 1 ") + marked)
                                      : channel + QStringLiteral(" 1 ")));
        SetRichText(QStringLiteral("rtBracketLasten2"),
                    Rich(firstGoverns ? channel + QStringLiteral(" 2 ")
                                      : FRTF->Bold(channel + QStringLiteral(" 2 ") + marked)));
    } else {
        SetRichText(QStringLiteral("rtBracketLasten1"), QString());
        SetRichText(QStringLiteral("rtBracketLasten2"), QString());
    }

    const QString br = FRTF->LineBreak();
    QString note;
    if (FResult.MassgebendeDL >= 0) {
        if (twoRails)
            note +=
                RichResText(20000798, {FRTF->Super(QStringLiteral("(1)")), FResult.MassgebendeSchiene}) + br;
        note += RichResText(1326, {FRTF->Super(QStringLiteral("(2)")), FResult.MassgebendeDL + 1}) + br + br;
    }
    // Without a bracket result the pressure is not known.
    const QString pressure = bracket ? ReportValueText(bracket->GetMaxPressure()) : RichResText(1313);
    const QString deltaX = FResult.LS ? ReportValueText(FResult.LS->FDeltaX) : RichResText(1313);
    note +=
        RichResText(1726, {deltaX, ReportValueText(TPreCalculation::GetToleranz(FRail, position)), pressure});
    if (!IsBetondruckOK()) note += u' ' + RichResText(1628);
    SetRichText(QStringLiteral("rtBracketLastenSummary"), Rich(note));

    Pipe(QStringLiteral("ppJITPipeBracketLasten1"))
        .setRecordCount(FResult.LS1 ? FResult.LS1->Bemessungslasten().Count() : 0);
    Pipe(QStringLiteral("ppJITPipeBracketLasten2"))
        .setRecordCount(FResult.LS2 ? FResult.LS2->Bemessungslasten().Count() : 0);
}
