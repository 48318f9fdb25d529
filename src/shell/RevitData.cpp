/*
 * Turns the exchange objects into JSON and back, and declares to the persistence layer what each
 * class stores. Both ToJSON and FromJSON pairs run through the save and load templates, so they
 * share one set of options and one size limit. The declarePersistType overloads name the types and
 * their members; RegisterRevitTypes must have run before type names in a text can be looked up.
 * The transfer also repairs null objects after reading, because its accessors dereference without
 * a check.
 */
#include "shell/RevitData.h"

#include "persistence/PersistErrors.h"
#include "persistence/PersistJson.h"

namespace shell {

namespace {

// Published properties, nested objects, type names for object-list items, missing objects created.
constexpr TPersistInstanceOptions kExchangeOptions{pidProperties, pinIncludedNestedInstances, picCreateIfNil,
                                                   pitSaveTypeInObjectList};
constexpr TPersistSaveOptions kExchangeSave{pscUncompressed, psoCompact};

// The cast is there because the serializer takes a non-const reference, while ToJSON is const.
template <class T> QString save(const T& aObject) {
    return TPersist_Json::Object_SaveToJsonString(const_cast<T&>(aObject), kExchangeOptions, kExchangeSave);
}

template <class T> bool load(const QString& aText, T& aObject) {
    // Counts the UTF-16 units of the decoded text, whereas Poll compares the same limit with the
    // bytes of the file.
    if (aText.size() > kMaxExchangeTextSize) return false;
    try {
        return TPersist_Json::Object_LoadFromJsonString(aText, aObject, kExchangeOptions);
    } catch (const EPersistException&) {
        // A text the persistence layer rejects becomes a plain false. The object may then be
        // partly filled, as nothing is rolled back.
        return false;
    }
}

} // namespace

QString TDataExchangeObject::ToJSON() const {
    return save(*this);
}
bool TDataExchangeObject::FromJSON(const QString& aValue) {
    return load(aValue, *this);
}

TRevitChannel::TRevitChannel() : FBolts(std::make_unique<TRevitBolts>()) {}
TRevitChannel::~TRevitChannel() = default;

// The identity of the target survives: its GUID, position text and TRevitBolts object are set
// aside and put back. Bolt positions are copied by value into that own object, so the channels
// share nothing afterwards: a target with {100} and a source with {50, 250} ends with its own {50,
// 250}. A new field of TRevitChannel has to be added here too, or it keeps its old value.
void TRevitChannel::Assign(const TRevitChannel& aSource) {
    const QString guid = FElementGuid;
    const QString position = FPosition;
    auto bolts = std::move(FBolts);
    FFilePath = aSource.FFilePath;
    FRevitVersion = aSource.FRevitVersion;
    FElementId = aSource.FElementId;
    FFamilyName = aSource.FFamilyName;
    FElementName = aSource.FElementName;
    FProfileType = aSource.FProfileType;
    FElementLength = aSource.FElementLength;
    FStainlessSteel = aSource.FStainlessSteel;
    FNumberOfAnchors = aSource.FNumberOfAnchors;
    FBoltDiameter = aSource.FBoltDiameter;
    FBoltLength = aSource.FBoltLength;
    FThicknessPart = aSource.FThicknessPart;
    FBoltType = aSource.FBoltType;
    FUtilization = aSource.FUtilization;
    FProjectData = aSource.FProjectData;
    FHost = aSource.FHost;
    FScheduleLevel = aSource.FScheduleLevel;
    FElementGuid = guid;
    FPosition = position;
    FBolts = std::move(bolts);
    FBolts->FItems = aSource.FBolts->FItems;
}

TRevitChannel& TRevitChannelList::Add() {
    // Channels live on the heap behind unique_ptr, so the returned reference stays valid when
    // later calls make the vector grow.
    FItems.push_back(std::make_unique<TRevitChannel>());
    return *FItems.back();
}

TRevitTransfer::TRevitTransfer() : FChannelList(std::make_unique<TRevitChannelList>()) {}
TRevitTransfer::~TRevitTransfer() = default;

QString TRevitTransfer::ToJSON() const {
    return save(*this);
}
bool TRevitTransfer::FromJSON(const QString& aValue) {
    // The result is kept until the end because the repairs must also run after a failed read, when
    // the channels read so far remain. A list read as [A, null, B] ends with two channels, so
    // Items() never meets a null pointer.
    const bool read = load(aValue, *this);
    if (!FChannelList) FChannelList = std::make_unique<TRevitChannelList>(); // a "ChannelList": null
    for (auto& channel : FChannelList->FItems)
        if (channel && !channel->FBolts) channel->FBolts = std::make_unique<TRevitBolts>();
    std::erase(FChannelList->FItems, nullptr);
    return read;
}

void RegisterRevitTypes() {
    persistence::registerPersistTypes<TDataExchangeObject, TRevitBolts, TRevitChannel, TRevitChannelList,
                                      TRevitTransfer>();
}

void declarePersistType(persistence::TypeBuilder<TDataExchangeObject>& t) {
    t.name(QStringLiteral("RevitConnection.TDataExchangeObject"));
    PERSIST_FIELD(t, FJson);
    PERSIST_FIELD(t, FEvent);
    PERSIST_FIELD(t, FIsEvent);
    // The exchange options select properties, so these lines decide what goes into the file; a
    // member declared only with PERSIST_FIELD would be left out.
    PERSIST_PROPERTY(t, FJson);
    PERSIST_PROPERTY(t, FEvent);
    PERSIST_PROPERTY(t, FIsEvent);
}

void declarePersistType(persistence::TypeBuilder<TRevitBolts>& t) {
    t.name(QStringLiteral("RevitTransfer.TRevitBolts")).listItems<&TRevitBolts::FItems>();
}

void declarePersistType(persistence::TypeBuilder<TRevitChannel>& t) {
    // Channels are items of an object list, for which the options save the type name. This string
    // is therefore part of the file format, and changing it breaks the exchange with a reader that
    // expects the old one.
    t.name(QStringLiteral("RevitTransfer.TRevitChannel"));
    PERSIST_FIELD(t, FFilePath);
    PERSIST_FIELD(t, FRevitVersion);
    PERSIST_FIELD(t, FElementId);
    PERSIST_FIELD(t, FElementGuid);
    PERSIST_FIELD(t, FFamilyName);
    PERSIST_FIELD(t, FElementName);
    PERSIST_FIELD(t, FProfileType);
    PERSIST_FIELD(t, FElementLength);
    PERSIST_FIELD(t, FStainlessSteel);
    PERSIST_FIELD(t, FNumberOfAnchors);
    PERSIST_FIELD(t, FBoltDiameter);
    PERSIST_FIELD(t, FBoltLength);
    PERSIST_FIELD(t, FThicknessPart);
    PERSIST_FIELD(t, FBoltType);
    PERSIST_FIELD(t, FUtilization);
    PERSIST_FIELD(t, FProjectData);
    PERSIST_FIELD(t, FHost);
    PERSIST_FIELD(t, FScheduleLevel);
    PERSIST_FIELD(t, FPosition);
    PERSIST_FIELD(t, FBolts);
    PERSIST_PROPERTY(t, FFilePath);
    PERSIST_PROPERTY(t, FRevitVersion);
    PERSIST_PROPERTY(t, FElementId);
    PERSIST_PROPERTY(t, FElementGuid);
    PERSIST_PROPERTY(t, FFamilyName);
    PERSIST_PROPERTY(t, FElementName);
    PERSIST_PROPERTY(t, FProfileType);
    PERSIST_PROPERTY(t, FElementLength);
    PERSIST_PROPERTY(t, FStainlessSteel);
    PERSIST_PROPERTY(t, FNumberOfAnchors);
    PERSIST_PROPERTY(t, FBoltDiameter);
    PERSIST_PROPERTY(t, FBoltLength);
    PERSIST_PROPERTY(t, FThicknessPart);
    PERSIST_PROPERTY(t, FBoltType);
    PERSIST_PROPERTY(t, FUtilization);
    PERSIST_PROPERTY(t, FProjectData);
    PERSIST_PROPERTY(t, FHost);
    PERSIST_PROPERTY(t, FScheduleLevel);
    PERSIST_PROPERTY(t, FPosition);
    PERSIST_PROPERTY(t, FBolts);
}

void declarePersistType(persistence::TypeBuilder<TRevitChannelList>& t) {
    t.name(QStringLiteral("RevitTransfer.TRevitChannelList")).listItems<&TRevitChannelList::FItems>();
}

void declarePersistType(persistence::TypeBuilder<TRevitTransfer>& t) {
    t.name(QStringLiteral("RevitTransfer.TRevitTransfer"));
    PERSIST_FIELD(t, FProjectName);
    PERSIST_FIELD(t, FChannelList);
    PERSIST_PROPERTY(t, FProjectName);
    PERSIST_PROPERTY(t, FChannelList);
}

} // namespace shell
