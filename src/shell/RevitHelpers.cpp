/*
 * Converts between project positions and the channels of the Revit exchange, in both directions.
 * On export, LoadChannels groups positions by element GUID, buildChannel describes each group
 * through its most utilised position, and projectDataOf attaches the whole group as JSON. On
 * import, LoadPositions reads that JSON back, FillPosition overlays the channel's values and
 * ApplyBolts adjusts the loads, all before the project list is touched. The FDecisive flag links
 * the two directions: export sets it on one position per group, and import applies bolts only to a
 * position carrying it.
 */
#include "shell/RevitHelpers.h"

#include "calculation/CatalogListsAdapter.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "input/InputServices.h"
#include "model/LoadedValueBounds.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ParameterRevit.h"
#include "model/ZRBPosition.h"
#include "persistence/PersistErrors.h"
#include "persistence/PersistJson.h"
#include "platform/Exception.h"
#include "shell/RevitData.h"

#include <QSet>

#include <cmath>

namespace shell {

namespace {

// Fields, nested objects, created when missing, type names for object-list items.
constexpr TPersistInstanceOptions kProjectDataOptions{pidFields, pinIncludedNestedInstances, picCreateIfNil,
                                                      pitSaveTypeInObjectList};
constexpr TPersistSaveOptions kProjectDataSave{pscUncompressed, psoCompact};

// Reads a value in the unit whose enum value is 0, which this code treats as millimetres; setMM
// writes in the same unit, so the two must stay a pair.
template <class R> double mm(const R& aRecord) {
    return aRecord.GetValueIn(typename R::UnitType(0));
}
template <class R> void setMM(R& aRecord, double aValue) {
    aRecord.SetValueAndUnit(aValue, typename R::UnitType(0), false);
}

// Equality of reals within max(1e-16, 1e-16 * min(|a|, |b|)), in extended precision.
bool sameBolt(long double a, long double b) {
    // The tolerance is tiny: at 300 mm it is 3e-14, less than the gap between neighbouring doubles
    // there. Two bolt positions therefore count as equal only when they are practically the same
    // number.
    const long double tolerance = std::max(1e-16L, 1e-16L * std::min(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= tolerance;
}

// The link data a position and a channel share, under the same names.
template <class From, class To> void copyLinkData(const From& aFrom, To& aTo) {
    // Runs in both directions, position to channel and back. FDecisive is left out because it
    // tells the positions of one group apart, while these fields are the same for the whole
    // element.
    aTo.FFilePath = aFrom.FFilePath;
    aTo.FRevitVersion = aFrom.FRevitVersion;
    aTo.FElementId = aFrom.FElementId;
    aTo.FElementGuid = aFrom.FElementGuid;
    aTo.FElementName = aFrom.FElementName;
    aTo.FFamilyName = aFrom.FFamilyName;
    aTo.FHost = aFrom.FHost;
    aTo.FScheduleLevel = aFrom.FScheduleLevel;
}

const QString kPrefixW = QStringLiteral("ZRB W ");
const QString kPrefixK = QStringLiteral("ZRB K ");

// Shared by export, which derives FStainlessSteel from the screw, and by findScrew, which searches
// by that flag; a grade added here changes both together.
bool isStainlessGrade(TScrewGuete aGrade) {
    return aGrade == sgA4_50 || aGrade == sgA4_70 || aGrade == sgF4_70;
}

// The bolt positions the loads of a position stand for: single L/2, pair and row centred with spacing s,
// irregular loads at their x positions, bracket loads none.
std::vector<double> boltsOf(const TZRBPosition& aPosition) {
    std::vector<double> bolts;
    const TLoadList* list = aPosition.Loads().LoadList();
    if (!list) return bolts;
    const double length = mm(aPosition.Channel().FLaenge);
    switch (aPosition.Loads().LoadType()) {
    case ltSingle:
        bolts.push_back(length / 2);
        break;
    case ltPair:
    case ltRegular: {
        // The spacing comes from TLoadPair for both load types, and a regular row also needs the
        // TLoadRegular cast for its count. If a cast fails, no bolts result.
        const auto* pair = dynamic_cast<const TLoadPair*>(list);
        if (!pair) break;
        const double spacing = mm(pair->FDistanceLoads);
        int count = 2;
        if (aPosition.Loads().LoadType() == ltRegular) {
            const auto* row = dynamic_cast<const TLoadRegular*>(list);
            count = row ? row->FNumberOfLoads : 0;
        }
        // Centres the row on the channel. With length 1000, spacing 200 and 3 loads, start is
        // (1000 - 400) / 2 = 300 and the bolts lie at 300, 500 and 700.
        const double start = (length - spacing * (count - 1)) / 2;
        for (int i = 0; i < count; ++i)
            bolts.push_back(start + spacing * i);
        break;
    }
    case ltNonregular:
        for (const auto& load : list->FItems)
            bolts.push_back(mm(load->Fx));
        break;
    case ltBracket:
        break;
    }
    return bolts;
}

// Fills a channel from one group, which must not be empty because front() is the fallback. It also
// changes the project's own positions by resetting and setting their FDecisive flags.
void buildChannel(TRevitChannel& aChannel, const std::vector<TZRBPosition*>& aGroup,
                  const TRevitCatalog& aCatalog) {
    for (TZRBPosition* position : aGroup)
        position->Revit().FDecisive = false;
    TZRBPosition* decisive = aGroup.front();
    double utilization = 0;
    for (TZRBPosition* position : aGroup) {
        if (!position->HasResult()) continue;
        const double value = RevitUtilization(*position);
        // The strict comparison lets the first of equal values win: 80, 95, 95 picks the second
        // position. Without any result above 0 the first position stays decisive and the
        // utilisation is 0.
        if (value > utilization) {
            utilization = value;
            decisive = position;
        }
    }
    decisive->Revit().FDecisive = true;

    aChannel.FUtilization = utilization;
    copyLinkData(decisive->Revit(), aChannel);
    aChannel.FNumberOfAnchors = decisive->Channel().FAnkeranzahl;
    aChannel.FElementLength = mm(decisive->Channel().FLaenge);
    aChannel.FThicknessPart = mm(decisive->Geometry().FAnbauteildicke);

    // Without a matching rail, the family name copied from the link data stays and FProfileType is
    // not set here.
    if (const TDBRail* rail =
            aCatalog.Rails ? aCatalog.Rails->GetRailByGUID(decisive->Channel().FTyp) : nullptr) {
        const QString name = rail->Bezeichnung();
        // Splits the designation into family and profile type: "ZRB W 50/30" becomes "ZRB-W" and
        // "50/30". findRail joins them again for its search, so both must follow the same pattern.
        if (name.startsWith(QStringLiteral("ZRB W"), Qt::CaseInsensitive)) {
            aChannel.FFamilyName = QStringLiteral("ZRB-W");
            aChannel.FProfileType = QString(name).remove(kPrefixW);
        } else if (name.startsWith(QStringLiteral("ZRB K"), Qt::CaseInsensitive)) {
            aChannel.FFamilyName = QStringLiteral("ZRB-K");
            aChannel.FProfileType = QString(name).remove(kPrefixK);
        } else {
            throw Exception(QStringLiteral("Cannot get family name from rail: %1").arg(name));
        }
    }
    if (const TDBScrew* screw =
            aCatalog.Screws ? aCatalog.Screws->GetScrewByGUID(decisive->Channel().FScrew) : nullptr) {
        // The steel flag comes from the screw, not the rail; on import it decides the rail
        // material as well as the screw grades.
        aChannel.FStainlessSteel = isStainlessGrade(screw->GetGuete());
        aChannel.FBoltLength = mm(screw->GetLaenge());
        aChannel.FBoltDiameter =
            screw->CustomEU() ? screw->CustomEU()->DurchmesserAsValue(screw->GetDurchmesser()) : 0.0;
        aChannel.FBoltType = screw->Bezeichnung();
    }
    aChannel.Bolts() = boltsOf(*decisive);
    aChannel.FPosition.clear();
}

// Serialises copies made through JSON, because TPositions owns its items while the group only
// points to positions owned elsewhere.
QString projectDataOf(const std::vector<TZRBPosition*>& aGroup) {
    TPositions list;
    for (const TZRBPosition* position : aGroup) {
        auto copy = std::make_unique<TZRBPosition>();
        copy->FromJSON(position->ToJSON());
        list.FItems.push_back(std::move(copy));
    }
    return TPersist_Json::Object_SaveToJsonString(list, kProjectDataOptions, kProjectDataSave);
}

// Returns the first rail in list order whose designation contains the rebuilt text, for example
// "ZRB-W" and "50/30" give "ZRB W 50/30". Material and one of three anchor types must fit too;
// null means no match.
const TDBRail* findRail(const TRevitCatalog& aCatalog, const TRevitChannel& aChannel,
                        TRailMaterial aMaterial) {
    if (!aCatalog.Rails) return nullptr;
    const QString search = QString(aChannel.FFamilyName).replace(QLatin1Char('-'), QLatin1Char(' ')) +
                           QLatin1Char(' ') + aChannel.FProfileType;
    for (int i = 0; i < aCatalog.Rails->ItemCount(); ++i) {
        const TDBRail* rail = aCatalog.Rails->GetItem(i);
        const TAnkertyp type = rail->GetAnkertyp();
        if (rail->Bezeichnung().contains(search, Qt::CaseInsensitive) && rail->GetMaterial() == aMaterial &&
            (type == atR || type == atR1 || type == atR3))
            return rail;
    }
    return nullptr;
}

// Finds the screw by the values buildChannel wrote: grade group, exact designation, length and
// diameter. The first match wins, and null means none.
const TDBScrew* findScrew(const TRevitCatalog& aCatalog, const TRevitChannel& aChannel) {
    if (!aCatalog.Screws) return nullptr;
    for (int i = 0; i < aCatalog.Screws->ItemCount(); ++i) {
        const TDBScrew* screw = aCatalog.Screws->GetItem(i);
        const TScrewGuete grade = screw->GetGuete();
        const bool suits =
            aChannel.FStainlessSteel ? isStainlessGrade(grade) : grade == sg4_6 || grade == sg8_8;
        if (!suits || screw->Bezeichnung() != aChannel.FBoltType) continue;
        // Uses the same 0.0 fallback as buildChannel, so a screw without CustomEU data can still
        // be found again.
        const double diameter =
            screw->CustomEU() ? screw->CustomEU()->DurchmesserAsValue(screw->GetDurchmesser()) : 0.0;
        if (TLengthValue::Equal(mm(screw->GetLaenge()), aChannel.FBoltLength) &&
            TLengthValue::Equal(diameter, aChannel.FBoltDiameter))
            return screw;
    }
    return nullptr;
}

} // namespace

TRevitCatalog TRevitCatalog::Program() {
    TRevitCatalog catalog;
    if (const TCatalogListsAdapter* lists = input::CatalogLists()) {
        catalog.Rails = lists->Rails();
        catalog.Screws = lists->Screws();
        catalog.RailsLength = lists->RailsLengths();
    }
    return catalog;
}

// A position without a channel result yields 0, which can never exceed the starting value in
// buildChannel.
double RevitUtilization(const TZRBPosition& aPosition) {
    const TParameterResult* result = aPosition.FindChannelResult();
    return result ? result->GetMaxAuslastung(true, aPosition.ProductMode()) : 0.0;
}

// ---- export ----

void TRevitExportHelper::LoadChannels(TRevitChannelList& aChannels,
                                      const std::vector<TZRBPosition*>& aPositions,
                                      const TRevitCatalog& aCatalog) {
    // Each linked element is handled once, at its first position. GUIDs A, empty, B, A give three
    // channels: positions 1 and 4 together, then 2, then 3. Positions without a GUID are never
    // grouped.
    QSet<QString> handled;
    for (TZRBPosition* position : aPositions) {
        const QString guid = position->Revit().FElementGuid;
        std::vector<TZRBPosition*> group;
        if (guid.isEmpty()) {
            group.push_back(position);
        } else {
            if (handled.contains(guid)) continue;
            handled.insert(guid);
            for (TZRBPosition* other : aPositions)
                if (other->Revit().FElementGuid == guid) group.push_back(other);
        }
        auto channel = std::make_unique<TRevitChannel>();
        buildChannel(*channel, group, aCatalog);
        // Must follow buildChannel, so that the copies are taken after the decisive flag has been
        // set for this group.
        channel->FProjectData = projectDataOf(group);
        aChannels.FItems.push_back(std::move(channel));
    }
}

// ---- import ----

bool TRevitImportHelper::ReadProjectData(const QString& aText,
                                         std::vector<std::unique_ptr<TZRBPosition>>& aPositions) {
    // Cleared first, so the caller gets an empty list for empty text and for every false return.
    aPositions.clear();
    if (aText.isEmpty()) return true;
    // Refuses oversized text before the parser spends time and memory on it.
    if (aText.size() > kMaxExchangeTextSize) return false;
    TPositions list;
    try {
        // Loads with the same instance options that projectDataOf saves with. A false return and
        // an EPersistException both count as unreadable; other exceptions pass through to the
        // caller.
        if (!TPersist_Json::Object_LoadFromJsonString(aText, list, kProjectDataOptions)) return false;
    } catch (const EPersistException&) {
        return false;
    }
    for (auto& position : list.FItems)
        if (position) aPositions.push_back(std::move(position));
    // The moved items leave null pointers behind, so the slots are dropped before the list is
    // destroyed.
    list.FItems.clear();
    return true;
}

void TRevitImportHelper::LoadPositions(TPositions& aPositions, const TRevitChannelList& aChannels,
                                       const TRevitCatalog& aCatalog) {
    // Holds the positions read for each channel, at the channel's index, until the last pass moves
    // them into the project.
    std::vector<std::vector<std::unique_ptr<TZRBPosition>>> read(size_t(aChannels.Count()));
    for (int i = 0; i < aChannels.Count(); ++i)
        if (!ReadProjectData(aChannels.Items(i).FProjectData, read[size_t(i)]))
            throw Exception(QStringLiteral("Bad JSON"));
    // Every position is filled aside and its values checked before the project changes.
    int index = aPositions.Count();
    for (int i = 0; i < aChannels.Count(); ++i) {
        auto& positions = read[size_t(i)];
        // No project data, or data that holds no position, still leaves the element one: a new one.
        if (positions.empty()) {
            TPositions made;
            made.NewPosition();
            positions.push_back(std::move(made.FItems.back()));
            made.FItems.clear();
        }
        for (auto& position : positions) {
            FillPosition(*position, aChannels.Items(i), aCatalog);
            // The index continues from the present project size across all channels: with 3
            // existing positions, the first two read are checked as 3 and 4. Positions about to be
            // replaced are not subtracted.
            loadbounds::CheckPosition(*position, index++);
        }
    }
    // From here on the project changes. Channels are applied in order, so a later channel with
    // project data and the same GUID also replaces what an earlier one added. The deletion runs
    // backwards so that removing an item does not shift those still to be visited.
    for (int i = 0; i < aChannels.Count(); ++i) {
        const TRevitChannel& channel = aChannels.Items(i);
        // An empty element GUID links no position: the unlinked positions stay.
        if (!channel.FProjectData.isEmpty() && !channel.FElementGuid.isEmpty())
            for (int j = aPositions.Count() - 1; j >= 0; --j)
                if (aPositions.Items(j)->Revit().FElementGuid == channel.FElementGuid) aPositions.Delete(j);
        for (auto& position : read[size_t(i)])
            aPositions.FItems.push_back(std::move(position));
    }
}

namespace {

// The whole millimetres of a length for the designation; a length that is no number or out of range reads 0
// (the position's bounds check refuses it afterwards).
QString wholeLength(double aLength) {
    // Truncates towards zero, so 2999.9 reads "2999". NaN fails the comparison and gives 0, and
    // the limit lies below the qint64 maximum, which keeps the cast defined.
    const double whole = std::trunc(aLength);
    return QString::number(std::fabs(whole) < 9.0e18 ? qint64(whole) : qint64(0));
}

} // namespace

// Overlays the channel's values on a position, whether read from project data or newly made.
// Whatever is not assigned here keeps its value.
void TRevitImportHelper::FillPosition(TZRBPosition& aPosition, const TRevitChannel& aChannel,
                                      const TRevitCatalog& aCatalog) {
    aPosition.FAnzahl = 1;
    // An existing number is kept. Otherwise one is composed: position "P1", family "ZRB-W", length
    // 3000 and host "Wall" give "P1 ZRB-W 3000 - Wall".
    if (aPosition.FNumber.isEmpty())
        aPosition.FNumber = aChannel.FPosition + QLatin1Char(' ') + aChannel.FFamilyName + QLatin1Char(' ') +
                            wholeLength(aChannel.FElementLength) +
                            QStringLiteral(" - ") + aChannel.FHost;
    TParameterRevit& link = aPosition.Revit();
    copyLinkData(aChannel, link); // Decisive stays

    TParameterChannel& channel = aPosition.Channel();
    channel.FChannelLength = clUser;
    channel.FUserAnkeranzahl = false;
    // Set before the rail search, which takes this material as a condition.
    channel.FRailMaterial = aChannel.FStainlessSteel ? rmA4 : rmst;
    setMM(channel.FLaenge, aChannel.FElementLength);
    // If the catalog has no match, the position keeps its former rail; the same holds for the
    // screw below.
    if (const TDBRail* rail = findRail(aCatalog, aChannel, channel.FRailMaterial)) {
        channel.SetEinzelSchiene(true);
        channel.FTyp = rail->GUID();
    }
    if (const TDBScrew* screw = findScrew(aCatalog, aChannel)) channel.FScrew = screw->GUID();
    setMM(aPosition.Geometry().FAnbauteildicke, aChannel.FThicknessPart);
    // Must come after the length is set, because ApplyBolts computes the expected bolts from it.
    if (link.FDecisive) ApplyBolts(aPosition, aChannel);
}

// Keeps the load type as long as it still explains the bolts, and otherwise turns the loads into
// irregular ones. Bracket loads and positions without a load list stay untouched.
void TRevitImportHelper::ApplyBolts(TZRBPosition& aPosition, const TRevitChannel& aChannel) {
    TParameterChannelLoad& loads = aPosition.Loads();
    const TLoadType type = loads.LoadType();
    if (type == ltBracket || !loads.LoadList()) return;
    const std::vector<double>& bolts = aChannel.Bolts();
    if (type == ltNonregular) {
        TLoadList& list = *loads.LoadList();
        // With an unchanged count only the x positions are overwritten, so the other values of
        // each load survive.
        if (int(bolts.size()) == list.Count()) {
            for (int i = 0; i < list.Count(); ++i)
                setMM(list.Items(i).Fx, bolts[size_t(i)]);
            return;
        }
    } else {
        // A single load on a 1000 mm channel expects a bolt at 500. A bolt there changes nothing,
        // while one at 450 leads to an irregular load at 450.
        const std::vector<double> expected = boltsOf(aPosition);
        bool same = expected.size() == bolts.size();
        for (size_t i = 0; same && i < bolts.size(); ++i)
            same = sameBolt(expected[i], bolts[i]);
        if (same) return;
    }
    loads.SetLoadType(ltNonregular);
    // The list is fetched again after the type change rather than reusing an earlier reference.
    // The old items are dropped, and each new load receives only its x position here.
    TLoadList& list = *loads.LoadList();
    list.FItems.clear();
    for (double x : bolts)
        setMM(list.Add().Fx, x);
}

} // namespace shell
