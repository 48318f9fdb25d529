#pragma once
// The files exchanged with the Revit add-in: the envelope of every file, the transfer payload and its channel
// elements. All of them go through the reflection persistence by their published properties, so the property
// names are the wire format.
#include "persistence/TypeRegistry.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace shell {

enum TConnectionEvent : int32_t { ceCloseExportForm = 0 };

// One exchange file: a payload text or an event.
class TDataExchangeObject {
public:
    QString FJson;
    int32_t FEvent = 0;
    bool FIsEvent = false;

    QString ToJSON() const;
    // False when the text is not an envelope.
    bool FromJSON(const QString& aValue);
};

// The bolt positions of a channel along its length, in millimetres.
class TRevitBolts {
public:
    std::vector<double> FItems;
};

// One channel element of the Revit model.
class TRevitChannel {
public:
    TRevitChannel();
    ~TRevitChannel();

    QString FFilePath;
    QString FRevitVersion;
    int32_t FElementId = 0;
    QString FElementGuid;
    QString FFamilyName;
    QString FElementName;
    QString FProfileType;
    double FElementLength = 0;
    bool FStainlessSteel = false;
    int32_t FNumberOfAnchors = 0;
    double FBoltDiameter = 0;
    double FBoltLength = 0;
    double FThicknessPart = 0;
    QString FBoltType;
    double FUtilization = 0;
    QString FProjectData;
    QString FHost;
    QString FScheduleLevel;
    QString FPosition;
    std::unique_ptr<TRevitBolts> FBolts; // never null

    std::vector<double>& Bolts() const { return FBolts->FItems; }
    // Copies every value except the element GUID and the position text.
    void Assign(const TRevitChannel& aSource);
};

class TRevitChannelList {
public:
    std::vector<std::unique_ptr<TRevitChannel>> FItems;

    int Count() const { return int(FItems.size()); }
    TRevitChannel& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    TRevitChannel& Add();
};

// The payload: the channels of one Revit model with its project name.
class TRevitTransfer {
public:
    TRevitTransfer();
    ~TRevitTransfer();

    QString FProjectName;
    std::unique_ptr<TRevitChannelList> FChannelList; // never null

    TRevitChannelList& ChannelList() const { return *FChannelList; }
    QString ToJSON() const;
    // False when the text is not a transfer (the channels read so far are kept).
    bool FromJSON(const QString& aValue);
};

// Registers the exchange classes for "@Type" look-ups (once, at start-up; idempotent).
void RegisterRevitTypes();

// The size of an exchange text the readers accept.
inline constexpr qsizetype kMaxExchangeTextSize = 64 * 1024 * 1024;

void declarePersistType(persistence::TypeBuilder<TDataExchangeObject>& t);
void declarePersistType(persistence::TypeBuilder<TRevitBolts>& t);
void declarePersistType(persistence::TypeBuilder<TRevitChannel>& t);
void declarePersistType(persistence::TypeBuilder<TRevitChannelList>& t);
void declarePersistType(persistence::TypeBuilder<TRevitTransfer>& t);

} // namespace shell
