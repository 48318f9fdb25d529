/*
 * Holds which bolt goes with which channel, with the per-code values of each pair, and answers
 * checks on a pair. TDBScrewConnection owns six data objects and switches its current ones by
 * product mode. TDBScrewConnectionlist owns the connections and also keeps a dictionary from the
 * ID pair to a connection, which serves the lookups. The two have to change together: wrapping
 * rebuilds the dictionary, adding registers the new pair, and the hooks for removal and
 * replacement take old pointers out.
 */
#include "catalog/DBScrewConnection.h"

#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"

namespace {
constexpr TCatalogValueDef connectionEuValues[] = {FASTRION_CONNECTION_EU_VALUES(FASTRION_CATALOG_DEF)};
constexpr TCatalogValueDef connectionUsValues[] = {FASTRION_CONNECTION_US_VALUES(FASTRION_CATALOG_DEF)
                                                       FASTRION_CONNECTION_US_FACTORS(FASTRION_CATALOG_DEF)};
constexpr TCatalogValueDef connectionCaValues[] = {FASTRION_CONNECTION_US_VALUES(FASTRION_CATALOG_DEF)
                                                       FASTRION_CONNECTION_CA_FACTORS(FASTRION_CATALOG_DEF)};
// What a copy of any connection data object carries: the North-American and the fire values.
constexpr TCatalogValueDef copiedValues[] = {FASTRION_CONNECTION_US_VALUES(FASTRION_CATALOG_DEF)
                                                 FASTRION_CONNECTION_US_FACTORS(FASTRION_CATALOG_DEF)
                                                     FASTRION_CONNECTION_FIRE_VALUES(FASTRION_CATALOG_DEF)};
constexpr TCatalogValueDef connectionValues[] = {FASTRION_CONNECTION_VALUES(FASTRION_CATALOG_DEF)};
} // namespace

// Equal keys have to give equal hashes, so only fields that the key comparison also uses may enter
// here.
size_t qHash(const TDBScrewConnectionlist::TDictionaryKey& key, size_t seed) noexcept {
    return qHashMulti(seed, key.RailId, key.ScrewId);
}

void TDBScrewConnectionData_Custom::Assign(const TBaseObject* Source) {
    // Does not call the base Assign, so nothing but the listed values is written.
    if (Source && Source != this) CatalogValue::copyValues(Source->Uniobject(), Uniobject(), copiedValues);
}

TCatalogValueTable TDBScrewConnectionData_EU::ValueTable() {
    return connectionEuValues;
}
TCatalogValueTable TDBScrewConnectionData_US::ValueTable() {
    return connectionUsValues;
}
TCatalogValueTable TDBScrewConnectionData_CA::ValueTable() {
    return connectionCaValues;
}

// ---- connection -------------------------------------------------------------------------------------------

TDBScrewConnection::TDBScrewConnection()
    : FData_CaMetrisch(std::make_unique<TDBScrewConnectionData_CA>()),
      FData_EuMetrisch(std::make_unique<TDBScrewConnectionData_EU>()),
      FData_UsImperial(std::make_unique<TDBScrewConnectionData_US>()),
      FData_UsMetrisch(std::make_unique<TDBScrewConnectionData_US>()),
      FData_HKMetrisch(std::make_unique<TDBScrewConnectionData_EU>()),
      FData_EN1992_4Metrisch(std::make_unique<TDBScrewConnectionData_EU>()),
      FDataSets{FData_EuMetrisch.get(), FData_UsImperial.get(), FData_UsMetrisch.get(),
                FData_CaMetrisch.get(), FData_HKMetrisch.get(), FData_EN1992_4Metrisch.get()} {
    SetProductMode(pmEurope);
}

TDBScrewConnection::~TDBScrewConnection() = default;

TCatalogValueTable TDBScrewConnection::ValueTable() {
    return connectionValues;
}

void TDBScrewConnection::Initialize(TUniversalObject* UO) {
    TBaseObject::Initialize(UO);
    if (!UO) return;
    BindDataSets(UO, FDataSets, ScrewDataChildren);
}

void TDBScrewConnection::Assign(const TBaseObject* Source) {
    auto* source = dynamic_cast<const TDBScrewConnection*>(Source);
    if (!source || source == this) return;
    TBaseObject::Assign(Source);
    AssignDataSets(FDataSets, source->FDataSets);
    SetProductMode(source->FProductMode);
}

void TDBScrewConnection::SetProductMode(TProductMode Value) {
    FProductMode = Value;
    FData_Current = static_cast<TDBScrewConnectionData_Custom*>(dataSet(CurrentDataSet(Value)));
    // Canada needs no substitute here, unlike in TDBScrew: TDBScrewConnectionData_CA is itself a
    // TDBScrewConnectionData_CustomUS, so the cast fits it as well.
    FData_UsCurrent = static_cast<TDBScrewConnectionData_CustomUS*>(dataSet(CurrentUSDataSet(Value)));
    FData_CenCurrent = static_cast<TDBScrewConnectionData_EU*>(dataSet(CurrentCENDataSet(Value)));
}

// Without aHasLaengslast each pair passes. Otherwise the product of a strength and its factor,
// taken from the mode's data object, must not be zero, so a strength of 12 with a factor of 0
// fails.
bool TDBScrewConnection::CheckLaengskraft(bool aHasLaengslast) const {
    if (!aHasLaengslast) return true;
    auto european = [](const TDBScrewConnectionData_EU* d) {
        return !CatalogIsZeroProduct(d->GetVrkslx() * d->GetGamma_Mslx());
    };
    switch (FProductMode) {
    case pmEurope:
        return european(FData_CenCurrent);
    case pmUSA_imperial:
    case pmUSA_metric:
        return !CatalogIsZeroProduct(FData_UsCurrent->GetVslx() * FData_UsCurrent->GetPhi_Vslx());
    case pmCanada:
        return !CatalogIsZeroProduct(FData_CaMetrisch->GetVslx() * FData_CaMetrisch->GetR_Vslx());
    case pmHongKong:
        return european(FData_HKMetrisch.get());
    default:
        return european(FData_EN1992_4Metrisch.get());
    }
}

// ---- list -------------------------------------------------------------------------------------------------

bool TDBScrewConnectionlist::InitializeFromList(TUniversalList* aUniList) {
    // The null branch wraps nothing, so without this step the dictionary would keep pointers to
    // connections that FObjects.clear destroys.
    FConnectionDictionary.clear();
    if (aUniList)
        WrapList(aUniList);
    else
        FObjects.clear();
    return true;
}

// Registers in list order, and insert overwrites an existing key, so of several connections with
// the same pair the last one is found.
void TDBScrewConnectionlist::EntriesWrapped() {
    FConnectionDictionary.clear();
    for (auto& connection : FObjects)
        registerPair(connection.get());
}

void TDBScrewConnectionlist::registerPair(TDBScrewConnection* connection) {
    FConnectionDictionary.insert(TDictionaryKey::Create(connection->RailID(), connection->ScrewID()),
                                 connection);
}

// The pair leaves the dictionary with its connection; the last other connection of the same pair, if any,
// takes its place, so the dictionary only ever names connections that are in the list.
void TDBScrewConnectionlist::EntryRemoving(TDBScrewConnection* entry) {
    // The key is built from the entry's present IDs, so they must still be those it was registered
    // under; after a changed ID the old key would stay behind.
    const TDictionaryKey key = TDictionaryKey::Create(entry->RailID(), entry->ScrewID());
    // If A and then B hold the same pair, B is the registered one: removing A changes nothing
    // here, removing B puts A in its place.
    if (FConnectionDictionary.value(key) != entry) return;
    FConnectionDictionary.remove(key);
    if (TDBScrewConnection* other = LastMatch([&](const TDBScrewConnection& c) {
            return &c != entry && c.RailID() == key.RailId && c.ScrewID() == key.ScrewId;
        }))
        FConnectionDictionary.insert(key, other);
}

// Reads the IDs of previous, so that connection must still exist during the call.
void TDBScrewConnectionlist::EntryReplaced(TDBScrewConnection* previous, TDBScrewConnection* replacement) {
    EntryRemoving(previous);
    registerPair(replacement);
}

// An unknown pair gives null, which IsConnected relies on.
TDBScrewConnection* TDBScrewConnectionlist::GetConnection(int32_t aRailId, int32_t aScrewId) const {
    return FConnectionDictionary.value(TDictionaryKey::Create(aRailId, aScrewId));
}

bool TDBScrewConnectionlist::IsConnected(int32_t RailID, int32_t ScrewID) const {
    return GetConnection(RailID, ScrewID) != nullptr;
}

bool TDBScrewConnectionlist::IsConnected(const TDBRail* aRail, const TDBScrew* aScrew) const {
    return aRail && aScrew && IsConnected(aRail->ID(), aScrew->ID());
}

void TDBScrewConnectionlist::AddConnection(int32_t RailID, int32_t ScrewID) {
    // Keeps this method from entering a pair twice; duplicates can still come from the store.
    if (IsConnected(RailID, ScrewID)) return;
    TUniversalObject* uo = FUniList->NewItem(FUniList.get(), 0, QString());
    auto connection = std::make_unique<TDBScrewConnection>();
    // Binds the connection to its new store item before the IDs are set.
    connection->Initialize(uo);
    connection->SetRailID(RailID);
    connection->SetScrewID(ScrewID);
    FObjects.push_back(std::move(connection));
    // Has to follow both ID setters, because the key is read back from the connection.
    registerPair(FObjects.back().get());
}

// Removes the first match and returns at once, as RemoveObject changes the list being walked. A
// further connection of the same pair stays.
bool TDBScrewConnectionlist::DeleteConnection(int32_t RailID, int32_t ScrewID) {
    for (auto& connection : FObjects)
        if (connection->RailID() == RailID && connection->ScrewID() == ScrewID) {
            RemoveObject(connection.get());
            return true;
        }
    return false;
}

void TDBScrewConnectionlist::DeleteByRailID(int32_t ID) {
    // DeleteConnection may remove an earlier duplicate instead of item i. Item i then moves to i -
    // 1 and is met in the next step: of A and B with the same pair, A goes at i = 1 and B at i =
    // 0.
    for (int i = ItemCount() - 1; i >= 0; --i)
        if (i < ItemCount() && GetItem(i)->RailID() == ID) DeleteConnection(ID, GetItem(i)->ScrewID());
}

void TDBScrewConnectionlist::DeleteByScrewID(int32_t ID) {
    for (int i = ItemCount() - 1; i >= 0; --i)
        if (i < ItemCount() && GetItem(i)->ScrewID() == ID) DeleteConnection(GetItem(i)->RailID(), ID);
}

bool TDBScrewConnectionlist::CheckSeismic(TProductMode aProductMode, TSeismicKategorieType aSeismicType,
                                          const TDBScrew* aScrew, const TDBRail* aRail,
                                          bool /*aHasLaengsLast*/) const {
    // Only seikCDEF places demands on the pair, and of the modes that can pass it, only the US and
    // Canadian ones look at the data.
    if (aSeismicType != seikCDEF) return true;
    switch (aProductMode) {
    case pmEurope:
    case pmHongKong:
    case pmAustralia:
    case pmEN1992_4_2018:
    case pmEN1992_4_2018_D:
    case pmEN1992_4_2018_CH:
    case pmEN1992_4_2018_UK:
        return true;
    case pmUSA_imperial:
    case pmUSA_metric:
    case pmCanada: {
        if (!aScrew || !aRail) return false;
        const TDBScrewConnection* connection = GetConnection(aRail->ID(), aScrew->ID());
        if (!connection) return false;
        // Starts with the Canadian object and swaps it for the two US modes, so the values come
        // from the mode passed in, not from the connection's own.
        const TDBScrewConnectionData_CustomUS* data = connection->CA();
        if (aProductMode == pmUSA_imperial) data = connection->US_imperial();
        if (aProductMode == pmUSA_metric) data = connection->US_metrisch();
        // Both strengths are needed: a Vss_seismic of 5 with a Nss_seismic of 0 fails before
        // channel and bolt are looked at.
        if (data->GetVss_seismic() == 0.0 || data->GetNss_seismic() == 0.0) return false;
        return aRail->GetIsZahnSchiene() || aScrew->GetIsKerbzahnSchraube();
    }
    default:
        return false;
    }
}
