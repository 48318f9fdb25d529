// The tender texts, the part list and the overall-result row as every report family writes them.
#include "reports/ProjectRows.h"

#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "foundation/GetResources.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterNachweisCEN.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "model/ParameterNachweisUS.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "report/engine/Pipeline.h"
#include "reports/DataModulReportBase.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Stands in the bolt column when a position has no connection. It is not empty, so
// FillProjectPartList still counts the bolts of such a position.
const QString kUnknownBolt = QStringLiteral("?");

// What both project lists read of one position: its catalog channel and bolt (either may be missing), the
// embedment-depth record and whether the pair has a connection record.
struct PositionParts {
    TDBRail* rail = nullptr;
    TDBScrew* screw = nullptr;
    TUserHefInfo hef;
    // True implies that rail and screw are both set; the row writers rely on this when they
    // dereference them without a further test.
    bool connected = false;
};

// Looks up the position's channel and bolt GUIDs in the catalog. Without dmZRB, or with a catalog
// that is not a TCatalogListsAdapter, both pointers stay null and connected ends up false, while
// the depth record is filled all the same. A found rail also proves that dmZRB is set, so the
// connection lookup can use it untested.
PositionParts partsOf(const TZRBPosition& aPosition) {
    PositionParts parts;
    const auto* catalog = dmZRB ? dynamic_cast<const TCatalogListsAdapter*>(dmZRB->Catalog()) : nullptr;
    if (catalog && catalog->Rails()) parts.rail = catalog->Rails()->GetRailByGUID(aPosition.Channel().FTyp);
    if (catalog && catalog->Screws())
        parts.screw = catalog->Screws()->GetScrewByGUID(aPosition.Channel().FScrew);
    // Has to follow the rail lookup, because the record carries the rail pointer along.
    parts.hef = PositionHefInfo(aPosition, parts.rail);
    // The lookup needs both catalog entries: a missing one counts as no connection.
    parts.connected = parts.rail && parts.screw &&
                      dmZRB->CheckConnection(dmZRB->Catalog()->GetConnection(parts.rail, parts.screw));
    return parts;
}

// Every position of the current project, in list order.
template <class Visit> void forEachPosition(Visit&& aVisit) {
    // Without a data module or project the count is 0 and the visitor is not called, so the
    // callers publish an empty list.
    const TProject* project = dmZRB ? dmZRB->Project() : nullptr;
    const int count = project ? project->Positions().Count() : 0;
    for (int i = 0; i < count; ++i) {
        TZRBPosition& position = *project->Positions().Items(i);
        // The parts are a temporary that lives only for this call; a visitor must not keep a
        // reference to them.
        aVisit(position, partsOf(position));
    }
}

// A channel missing from the catalog counts as one without rebar tails.
bool rebarTails(const PositionParts& aParts) {
    return aParts.rail && aParts.rail->GetIsGeeignetFuerRebarTails();
}

} // namespace

// The user depth is copied even when its flag is off, so a reader has to look at IsChecked before
// using hef. aRail may be null and is stored as it is.
TUserHefInfo PositionHefInfo(const TZRBPosition& aPosition, TDBRail* aRail) {
    TUserHefInfo info;
    info.IsChecked = aPosition.Einstellungen().FIsUserhef;
    info.hef = aPosition.Einstellungen().FUserhef;
    info.IsEinzelSchiene = aPosition.Channel().FEinzelSchiene;
    info.Rail = aRail;
    return info;
}

const TDBRailsLengthlist* CatalogRailLengths() {
    const auto* catalog = dmZRB ? dynamic_cast<const TCatalogListsAdapter*>(dmZRB->Catalog()) : nullptr;
    return catalog ? catalog->RailsLengths() : nullptr;
}

// Single and pair loads are answered from the type alone, without looking at the load list. The
// result is per channel; callers multiply it by the number of channels.
int32_t BoltsPerChannel(const TZRBPosition& aPosition) {
    const TParameterChannelLoad& loads = aPosition.Loads();
    const TLoadList* list = loads.LoadList();
    switch (loads.LoadType()) {
    case ltSingle:
        return 1;
    case ltPair:
        return 2;
    case ltRegular:
        // The cast yields null for a missing list as well as for a list of another kind, and both
        // end in 0.
        if (const auto* row = dynamic_cast<const TLoadRegular*>(list)) return row->FNumberOfLoads;
        return 0;
    case ltNonregular:
        return list ? list->Count() : 0;
    case ltBracket:
        return aPosition.Bracket().ScrewPositions().Count();
    default:
        return 0;
    }
}

// Inserts RTF markup with braces, so plain text must go through EscapeRtfPlainText before this
// call; escaping afterwards would turn the markup into visible text.
QString RaiseTrademark(const TRTF& aRTF, const QString& aText) {
    const QString mark(QChar(0x00AE));
    QString text = aText;
    return text.replace(mark, aRTF.Super(mark));
}

// The blank belongs to the match: "Zrb 40" becomes "ZRB-RT 40", while a name that already reads
// "ZRB-RT 40" has no "ZRB " in it and comes back unchanged.
QString RebarTailDesignation(const QString& aName) {
    QString name = aName;
    const qsizetype at = name.indexOf(QLatin1String("ZRB "), 0, Qt::CaseInsensitive);
    if (at >= 0) name.replace(at, 4, QStringLiteral("ZRB-RT "));
    return name;
}

// Tries the load position types in turn, and the first match decides, even if its record is null.
// A null aLS fails each cast and reaches the final return. The load position keeps ownership of
// the record.
const TNachweis* BetondruckNachweis(const TCustomLaststellung* aLS) {
    if (const auto* en = dynamic_cast<const TLaststellungEN1992_4*>(aLS))
        return en->FBetonDruckSpannung.get();
    if (const auto* eu = dynamic_cast<const TLaststellungEU*>(aLS)) return eu->FBetonDruckSpannung.get();
    if (const auto* us = dynamic_cast<const TLaststellungUS*>(aLS)) return us->FBetonDruckSpannung.get();
    return nullptr;
}

// Writes two records per position, the channel and then its bolt, so 5 positions give 10 records.
// FStueckliste and its pipe are shared with FillProjectPartList: each call clears the list, and
// the later one determines what the pipe shows.
void TDataModulReportBase::FillProjectTenderTexts(int32_t aTitleId) {
    SetRichText(QStringLiteral("pplblAusschreibungstext"),
                Rich(RaiseTrademark(*FRTF, RichResText(aTitleId))));
    SetCaption(QStringLiteral("pplblMatPos"), GetResText(1270));
    SetCaption(QStringLiteral("pplblAnzahl"), GetResText(1271));
    SetCaption(QStringLiteral("pplblBezeichnung"), GetResText(1272));
    FStueckliste.clear();
    forEachPosition([this](TZRBPosition& position, const PositionParts& parts) {
        const QString channel = TPreCalculation::GetRailNameLong(CatalogRailLengths(), position, parts.hef);
        const QString channelCell = Rich(RaiseTrademark(*FRTF, EscapeRtfPlainText(channel)));
        int32_t channels = position.FAnzahl;
        // A bracket on two channels needs two per piece: a quantity of 3 gives 6 channels. With
        // rebar tails the quantity stays at 3.
        if (position.Geometry().FChannelPosition == cpTwoRailsBracket && !rebarTails(parts)) channels *= 2;
        AddPipeRecord(FStueckliste, channelCell, QString(), QString(), QString(), QString(), channels, 0);

        QString boltCell = kUnknownBolt;
        if (parts.connected) {
            const QString railName = rebarTails(parts) ? RebarTailDesignation(parts.rail->Bezeichnung())
                                                       : parts.rail->Bezeichnung();
            const QString bolt =
                TPreCalculation::GetScrewNameLong(position.ProductMode(), parts.screw, railName);
            // UnicodeText turns the line ends into paragraph breaks.
            boltCell = Rich(RaiseTrademark(*FRTF, EscapeRtfPlainText(bolt)));
        }
        // Builds on the channel count after any doubling: 6 channels with 4 bolts each give 24.
        // The row is written for an unknown bolt too.
        AddPipeRecord(FStueckliste, boltCell, QString(), QString(), QString(), QString(),
                      channels * BoltsPerChannel(position), 0);
    });
    // Set only after the loop, when the final number of records is known.
    Pipe(QStringLiteral("ppJITPipeStueckliste")).setRecordCount(int(FStueckliste.size()));
}

// Writes one record per position with channel and bolt side by side, unlike the two records of the
// tender texts.
void TDataModulReportBase::FillProjectPartList(int32_t aTitleId) {
    SetCaption(QStringLiteral("pplblStkMengenbedarf"), GetResText(1375));
    SetRichText(QStringLiteral("pplblStueckliste"), Rich(RaiseTrademark(*FRTF, RichResText(aTitleId))));
    SetCaption(QStringLiteral("pplblStkMatpos"), GetResText(1453));
    SetCaption(QStringLiteral("pplblStkAnzahl"), GetResText(1454));
    SetCaption(QStringLiteral("pplblStkSchiene"), GetResText(1455));
    SetCaption(QStringLiteral("pplblStkAnzahlSchrauben"), GetResText(1454));
    SetCaption(QStringLiteral("pplblStkSchraube"), GetResText(1009));
    SetCaption(QStringLiteral("pplblStkPosition"), GetResText(1654));
    FStueckliste.clear();
    forEachPosition([this](TZRBPosition& position, const PositionParts& parts) {
        const TProductMode mode = position.ProductMode();
        QString channel = TPreCalculation::GetRailNameShort(CatalogRailLengths(), position, parts.hef);
        // The depth goes on a second line of the channel cell if the user defined it or the anchor
        // type is atS. The test for a rail comes first because the anchor type is read from it.
        if (parts.rail &&
            (TPreCalculation::IsNutzerdefiniertHef(mode, parts.hef) || parts.rail->GetAnkertyp() == atS))
            channel += kCrLf + TPreCalculation::GetProfilHefAsString(mode, parts.hef);
        const QString bolt =
            parts.connected ? TPreCalculation::GetScrewName(mode, parts.screw) : kUnknownBolt;
        int32_t channels = position.FAnzahl;
        // Only an empty bolt name sets the count to 0; the "?" of a missing connection does not.
        int32_t bolts = bolt.isEmpty() ? 0 : BoltsPerChannel(position) * position.FAnzahl;
        // Both counts double together: quantity 3 with 4 bolts per channel gives 6 channels and 24
        // bolts.
        if (position.Geometry().FChannelPosition == cpTwoRailsBracket) {
            channels *= 2;
            bolts *= 2;
        }
        AddPipeRecord(FStueckliste, channel, bolt, position.FNumber, QString(), QString(), channels, bolts);
    });
    Pipe(QStringLiteral("ppJITPipeStueckliste")).setRecordCount(int(FStueckliste.size()));
}

// A missing load position or pressure record counts as fulfilled, so AddBetondruckZeile then adds
// nothing.
bool TDataModulReportBase::IsBetondruckOK() const {
    const TNachweis* pressure = BetondruckNachweis(FResult.LS);
    return !pressure || IsAuslastungOK(pressure->FEta);
}

void TDataModulReportBase::AddGesamtergebnisZeile() {
    if (!FResult.LS) return;
    const double u = FResult.LS->GetMaxAuslastung(true);
    const QString verdict = GetResText(IsAuslastungOK(u) ? 300002 : 1334);
    QString row;
    // Utilisations above 100 up to and including 105 get their own wording, provided that
    // IsAuslastungOK accepts 101. So 103 can take text 1626, while 100 and 105.1 take the general
    // pattern, as does NaN, which fails the first comparison.
    if (u > 100 && !(u > 105) && IsAuslastungOK(101))
        row = FillPattern(QStringLiteral("%s: %s"), {GetResText(1441), verdict}) + QStringLiteral(" (") +
              FillLanguagePattern(GetResText(1626), {u}) + u')';
    else
        row = FillPattern(QStringLiteral("%s: %s (%s %s)"),
                          {GetResText(1441), verdict, GetResText(1205), ReportUtilisationText(u)});
    AddPipeRecord(FGesamtErgArray, Rich(EscapeRtfPlainText(row)), QString(), QString(), QString(), QString(),
                  0, 0);
}

// Appends to the same array as AddGesamtergebnisZeile, so the order of the two calls is the order
// of the rows.
void TDataModulReportBase::AddBetondruckZeile() {
    if (!IsBetondruckOK())
        AddPipeRecord(FGesamtErgArray, Rich(RichResText(1628)), QString(), QString(), QString(), QString(), 0,
                      0);
}
