// The bracket rows every family writes: the bracket input of the full report, its one-line form in the short
// report's input data, and the bracket load section (captions, channel captions, the note, the counts); the
// values, load labels and load captions in the family's BracketStyle.
#include "reports/BracketRows.h"
#include "calculation/PreCalculation.h"
#include "foundation/GetResources.h"
#include "model/BracketResult.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBPosition.h"
#include "report/engine/Pipeline.h"
#include "report/engine/ReportLayout.h"
#include "reports/DataModulReportBase.h"
#include "reports/ProjectRows.h"

#include <QStringList>

namespace {

enum class BracketKind { None, TopOfSlab, FrontFace, General };

// The QEV variants share the texts of their plain counterparts, and the two-rail bracket counts as
// General. Where two rails differ, the code tests cpTwoRailsBracket itself. Any other position
// maps to None, for which no bracket input rows are written.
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
// tolerance item and the load lines N, V^y, V^x.
struct BracketTexts {
    // The tables in textsOf fill these fields by position, so a new field has to be added at the
    // same place in all three.
    int32_t dimensionsRow, boltRow, loadRow, shortRow, tolerance, n, vz, vy;
};

// None would fall through to the general texts, so callers must leave on None before they ask. The
// tables are static, which keeps the returned reference valid.
const BracketTexts& textsOf(BracketKind aKind) {
    static const BracketTexts topOfSlab{1492, 1494, 1493, 1472, 1488, 1490, 1491, 1641};
    static const BracketTexts frontFace{1515, 1517, 1516, 1473, 1512, 1513, 1514, 1642};
    static const BracketTexts general{1537, 1517, 1538, 1474, 1530, 1531, 1532, 1533};
    if (aKind == BracketKind::TopOfSlab) return topOfSlab;
    return aKind == BracketKind::FrontFace ? frontFace : general;
}

// The items of the bracket of the current position, "label = value" in the family's style.
class BracketItems {
public:
    // Requires a reported position, as the pointer is dereferenced unchecked. kind is computed
    // from p, which works because p is declared before it and members are initialised in
    // declaration order.
    BracketItems(const BracketStyle& aStyle, const TDBRail* aRail, std::function<QString(int32_t)> aText)
        : style(aStyle), rail(aRail), text(std::move(aText)), p(*ReportedPosition()), b(p.Bracket()),
          kind(bracketKind(p.Geometry().FChannelPosition)) {}

    // Held by reference, so the style must outlive this object; the Fill methods keep it only as a
    // local.
    const BracketStyle& style;
    const TDBRail* rail;
    std::function<QString(int32_t)> text;
    TZRBPosition& p;
    const TParameterBracket& b;
    const BracketKind kind;

    template <class Record>
    QString item(int32_t aLabelId, const Record& aValue,
                 BracketQuantity aKind = BracketQuantity::Length) const {
        // The style gets both the raw number and the formatted text and decides which to print:
        // MetricBracketValue formats the number, while the style from ActionBracketStyle takes the
        // text.
        return text(aLabelId) + style.value(aKind, aValue.GetValue(), ReportValueText(aValue));
    }
    QString tolerance(int32_t aLabelId) const {
        // The tolerance is no field of the bracket but is worked out from the rail and the
        // position on each call.
        return item(aLabelId, TPreCalculation::GetToleranz(rail, p), BracketQuantity::Tolerance);
    }
    QStringList dimensions(bool aFull) const {
        const bool plate = p.Loads().FDruckleiste;
        const TChannelPosition where = p.Geometry().FChannelPosition;
        LengthRecord front = b.Fd - b.FUe;
        // front is what remains of Fd after FUe; with two rails their spacing is taken off as
        // well. With Fd = 300, FUe = 100 and a spacing of 150, that is 200 and then 50. The full
        // report always deducts the spacing, the short one only if the style asks for it.
        if ((aFull || style.twoRailOverhangInShort) && where == cpTwoRailsBracket)
            front = front - p.Channel().FAbstand;
        QStringList items;
        switch (kind) {
        case BracketKind::TopOfSlab:
            // The order is relied on: FillBracketRows cuts the list after the fourth item, so the
            // plate items have to come last.
            items << item(1482, b.FUe) << item(1483, front) << item(1486, b.Fh) << item(1487, b.Fb);
            if (plate) items << item(1496, b.Fbp) << item(1497, b.Fcp);
            break;
        case BracketKind::FrontFace:
            // Five items belong together here, which is why FillBracketRows cuts after the fifth
            // for this kind. Plate items are not listed for a front-face bracket, even if
            // FDruckleiste is set.
            items << item(1504, b.FUe) << item(1505, front) << item(1506, b.Fh) << item(1507, b.Fb)
                  << item(1508, b.Fa);
            break;
        case BracketKind::General:
            items << item(1529, b.FstartX) << item(1524, b.FUe) << item(1525, front) << item(1527, b.Fb);
            if (plate) items << item(1541, b.Fbp) << item(1542, b.Fcp);
            break;
        case BracketKind::None:
            break;
        }
        return items;
    }
    // Spacing, count and tolerance; the spacing needs two bolt positions.
    QStringList bolts(int32_t aToleranceId) const {
        const TBracketScrewPositionList& list = b.ScrewPositions();
        // With fewer than two positions there is no distance to read, so text 1313 stands in for
        // the value. With more than two, only the first distance is printed.
        const QString spacing = list.Count() < 2 ? text(1480) + QStringLiteral(" = ") + text(1313)
                                                 : item(1480, list.GetFirstDistance());
        return {spacing, text(1481) + QStringLiteral(" = ") + QString::number(list.Count()),
                tolerance(aToleranceId)};
    }
    // The two distances of the load point.
    QStringList distances() const {
        // Each kind measures its load point along different axes, so the label ids and fields
        // differ. The empty list at the end is for None.
        switch (kind) {
        case BracketKind::TopOfSlab:
            return {item(1484, b.Fx1), item(1485, b.Fz1)};
        case BracketKind::FrontFace:
            return {item(1509, b.Fy1), item(1510, b.Fz1)};
        case BracketKind::General:
            return {item(1526, b.Fx1), item(1528, b.Fy1)};
        case BracketKind::None:
            break;
        }
        return {};
    }
};

} // namespace

// Ignores the formatted text and prints the number with fixed decimals. Nothing is converted, so
// aNumber must already be in mm, kN or kNm; a length of 12.4 prints as " = 12 mm".
QString MetricBracketValue(BracketQuantity aKind, double aNumber, const QString&) {
    switch (aKind) {
    case BracketQuantity::Length:
        return FillPattern(QStringLiteral(" = %.0f mm"), {aNumber});
    case BracketQuantity::Tolerance:
        return FillPattern(QStringLiteral(" = ± %.0f mm"), {aNumber});
    case BracketQuantity::Force:
        return FillPattern(QStringLiteral(" = %.2f kN"), {aNumber});
    case BracketQuantity::Moment:
        return FillPattern(QStringLiteral(" = %.2f kNm"), {aNumber});
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

void TDataModulReportBase::FillBracketRows(const BracketStyle& aStyle) {
    // Built before the test for None, so a position is needed even where no bracket rows result.
    const BracketItems items(aStyle, FRail, [this](int32_t aId) { return RichResText(aId); });
    if (items.kind == BracketKind::None) return;
    const BracketTexts& t = textsOf(items.kind);
    const TParameterBracket& b = items.b;
    const QString br = FRTF->LineBreak();
    // Adds one record per call, with the label as plain text and the value as rich text. The calls
    // below therefore fix the order of the rows.
    auto row = [&](int32_t aLabelId, const QString& aValue) {
        AddPipeRecord(FBracketEingabeArray, GetResText(aLabelId) + u':', Rich(aValue), QString(), QString(),
                      QString(), 0, 0);
    };
    // The dimensions up to the width end with a line break; the plate items (or the plate distance) follow.
    const QStringList dimensions = items.dimensions(true);
    // A top-of-slab bracket with a plate has six items, split into four and two. Without a plate
    // the second part is empty, since mid() from the end of a list returns nothing, and the row
    // simply ends with the line break.
    const int closing = items.kind == BracketKind::FrontFace ? 5 : 4;
    row(t.dimensionsRow, dimensions.mid(0, closing).join(br) + br + dimensions.mid(closing).join(br));
    // The bracket's Vz acts as the channel's V^y, its Vy as V^x, its moments Mx, My, Mz as M^z, M^x, M^y.
    const auto load = [&](int aLine, int32_t aKindText, double aNumber, const QString& aText,
                          BracketQuantity aQuantity) {
        return aStyle.loadLabel(aLine, aKindText) + aStyle.value(aQuantity, aNumber, aText);
    };
    const auto force = [&](int aLine, int32_t aKindText, const ForceRecord& aValue) {
        return load(aLine, aKindText, aValue.GetValue(), ReportValueText(aValue), BracketQuantity::Force);
    };
    const auto moment = [&](int aLine, int32_t aKindText, const MomentRecord& aValue) {
        return load(aLine, aKindText, aValue.GetValue(), ReportValueText(aValue), BracketQuantity::Moment);
    };
    QStringList loads = items.distances();
    loads << force(0, t.n, b.FN) << force(1, t.vz, b.FVz) << force(2, t.vy, b.FVy);
    // Only the general kind, which includes two rails, has moments. Its bolt row holds just the
    // tolerance and follows the loads, whereas the other kinds list spacing, count and tolerance
    // before the loads.
    if (items.kind == BracketKind::General) {
        loads << moment(3, 1534, b.FMx) << moment(4, 1535, b.FMy) << moment(5, 1536, b.FMz);
        row(t.loadRow, loads.join(br));
        row(t.boltRow, items.tolerance(t.tolerance));
    } else {
        row(t.boltRow, items.bolts(t.tolerance).join(br));
        row(t.loadRow, loads.join(br));
    }
}

void TDataModulReportBase::FillBracketRowsKurz(const BracketStyle& aStyle) {
    const BracketItems items(aStyle, FRail, [this](int32_t aId) { return RichResText(aId); });
    if (items.kind == BracketKind::None) return;
    const BracketTexts& t = textsOf(items.kind);
    // All items of a row go on one line, separated by commas, instead of the line breaks of the
    // full report. The label is rich text here too.
    auto row = [&](int32_t aLabelId, const QStringList& aItems) {
        AddPipeRecord(FEingabeArray, Rich(RichResText(aLabelId) + u':'),
                      Rich(aItems.join(QStringLiteral(", "))), QString(), QString(), QString(), 0, 0);
    };
    // No loads here; the bolts of the general and two-rail brackets are a table of their own.
    QStringList list = items.dimensions(false);
    // Spacing and count are left out for the general kind, and with them the tolerance, which is
    // why the last line of this method adds it as a separate row.
    if (items.kind != BracketKind::General) list << items.bolts(t.tolerance);
    list << items.distances();
    row(t.shortRow, list);
    if (items.kind == BracketKind::General) row(t.boltRow, {items.tolerance(t.tolerance)});
}

void TDataModulReportBase::FillBracketLoadSection(const BracketStyle& aStyle) {
    const TZRBPosition& p = *ReportedPosition();
    const bool twoRails = p.Geometry().FChannelPosition == cpTwoRailsBracket;
    // May be null; it is tested below before the pressure is read.
    const TBracketResult* bracket = FResult.GetBracketResult();
    const auto caption = [&](const QString& aFragment, bool aCentred) {
        return Rich(aCentred ? FRTF->Center(aFragment) : FRTF->Right(aFragment));
    };
    SetVisible(QStringLiteral("SubBracketLastpunkte"), true);
    // This headline is set as a plain caption, so its bold face comes from the element's font. The
    // sub-headline is rich text and carries its bold in the markup.
    SetCaption(QStringLiteral("SubBracketLasten_Headline"), GetNummerierteUeberschrift(1, GetResText(1320)));
    Element(QStringLiteral("SubBracketLasten_Headline")).font.bold = true;
    SetRichText(QStringLiteral("rtBracketLastpunkte1_H1"), caption(RichResText(1219), true));
    SetRichText(QStringLiteral("rtBracketLastpunkte2_H1"), caption(RichResText(1219), true));
    SetRichText(QStringLiteral("rtBracketLasten"),
                Rich(FRTF->Bold(GetNummerierteUeberschrift(2, aStyle.loadSubHeadline) +
                                aStyle.loadSubHeadlineSuffix)));
    // The style must supply at least four captions. Index 0 goes to H2, as H1 is the centred
    // column already filled above.
    for (int i = 0; i < 4; ++i)
        SetRichText(QStringLiteral("rtBracketLastpunkte1_H%1").arg(i + 2),
                    caption(aStyle.loadCaptions[i], false));
    SetVisible(QStringLiteral("SubBracketLasten2"), true);
    if (twoRails) {
        // Copies the finished captions of the first table, so it has to run after all five of them
        // are set. The source is already rich text and is not wrapped again.
        for (int i = 1; i <= 5; ++i)
            SetRichText(QStringLiteral("rtBracketLastpunkte2_H%1").arg(i),
                        ppReportMain()
                            .find<report::RichTextLabel>(QStringLiteral("rtBracketLastpunkte1_H%1").arg(i))
                            .richText);
        const QString channel = RichResText(1092);
        const QString marked = FRTF->Super(QStringLiteral("(1)"));
        // Compares pointers, not contents: LS refers to the governing load position, so being the
        // same object as LS1 means that the first channel governs. That channel gets bold type and
        // the mark (1), which the note below explains.
        const bool firstGoverns = FResult.LS == FResult.LS1;
        SetRichText(QStringLiteral("rtBracketLasten1"),
                    Rich(firstGoverns ? FRTF->Bold(channel + QStringLiteral(" 1 ") + marked)
                                      : channel + QStringLiteral(" 1 ")));
        SetRichText(QStringLiteral("rtBracketLasten2"),
                    Rich(firstGoverns ? channel + QStringLiteral(" 2 ")
                                      : FRTF->Bold(channel + QStringLiteral(" 2 ") + marked)));
    } else {
        // Emptied explicitly, so that channel captions set for two rails do not remain when the
        // module is rendered again.
        SetRichText(QStringLiteral("rtBracketLasten1"), QString());
        SetRichText(QStringLiteral("rtBracketLasten2"), QString());
        // No channel caption: the column captions follow the sub-headline directly.
        MoveCaptionsToTopOfBand(QStringLiteral("rtBracketLastpunkte1_H"),
                                QStringLiteral("SubBracketLasten1.title"));
    }

    const QString br = FRTF->LineBreak();
    QString note;
    // A negative index means that no design load governs, and both marked sentences are then left
    // out. The index counts from zero and is printed from one, so 0 appears as 1. The sentence for
    // mark (1) is needed only with two rails, where a channel caption carries that mark.
    if (FResult.MassgebendeDL >= 0) {
        if (twoRails)
            note +=
                RichResText(20000798, {FRTF->Super(QStringLiteral("(1)")), FResult.MassgebendeSchiene}) + br;
        note += RichResText(1326, {FRTF->Super(QStringLiteral("(2)")), FResult.MassgebendeDL + 1}) + br + br;
    }
    // Without a bracket result the pressure is not known.
    const QString pressure = bracket ? ReportValueText(bracket->GetMaxPressure()) : RichResText(1313);
    // Without a load position the shift is unknown, so it gets the same substitute text 1313 as a
    // missing pressure.
    const QString deltaX = FResult.LS ? ReportValueText(FResult.LS->FDeltaX) : RichResText(1313);
    // The three arguments fill the text in this order: shift, tolerance, pressure. The extra
    // sentence on the concrete pressure and the family's own ending are appended after it, so
    // noteEnd stays last.
    note += RichResText(1726, {deltaX, ReportValueText(TPreCalculation::GetToleranz(FRail, p)), pressure});
    if (!IsBetondruckOK()) note += u' ' + RichResText(1628);
    note += aStyle.noteEnd;
    SetRichText(QStringLiteral("rtBracketLastenSummary"), Rich(note));

    // Both tables get a count on each run, whatever the number of rails. A missing load position
    // sets it to zero, so no rows of an earlier result remain.
    Pipe(QStringLiteral("ppJITPipeBracketLasten1"))
        .setRecordCount(FResult.LS1 ? FResult.LS1->Bemessungslasten().Count() : 0);
    Pipe(QStringLiteral("ppJITPipeBracketLasten2"))
        .setRecordCount(FResult.LS2 ? FResult.LS2->Bemessungslasten().Count() : 0);
}
