#pragma once
// The conversion between the project's positions and the channel elements of the Revit exchange.
#include <QString>

#include <memory>
#include <vector>

class TDBRailsList;
class TDBScrewslist;
class TDBRailsLengthlist;
class TZRBPosition;
class TPositions;

namespace shell {

class TRevitChannel;
class TRevitChannelList;

// The catalog lists the conversions search.
struct TRevitCatalog {
    const TDBRailsList* Rails = nullptr;
    const TDBScrewslist* Screws = nullptr;
    const TDBRailsLengthlist* RailsLength = nullptr;
    // The program's catalog (the lists dmZRB loaded); null members while a kind is missing.
    static TRevitCatalog Program();
};

// The highest utilisation of the result of the position's chosen channel (bolts included), or 0 without one.
double RevitUtilization(const TZRBPosition& aPosition);

class TRevitExportHelper {
public:
    // Appends one channel per element (a group of positions with one element GUID, or a position without
    // one); raises Exception when a channel designation has neither family prefix.
    static void LoadChannels(TRevitChannelList& aChannels, const std::vector<TZRBPosition*>& aPositions,
                             const TRevitCatalog& aCatalog);
};

class TRevitImportHelper {
public:
    // Reads the project data of every channel and fills every position aside first ("Bad JSON", or a value
    // outside the load bounds of LoadedValueBounds.h, raises before anything changes), then replaces the
    // positions linked to each element by the positions read, or appends a new one filled from the channel.
    static void LoadPositions(TPositions& aPositions, const TRevitChannelList& aChannels,
                              const TRevitCatalog& aCatalog);
    // The positions of a channel's project data (empty for empty text); false when the text does not read.
    static bool ReadProjectData(const QString& aText, std::vector<std::unique_ptr<TZRBPosition>>& aPositions);
    static void FillPosition(TZRBPosition& aPosition, const TRevitChannel& aChannel,
                             const TRevitCatalog& aCatalog);
    static void ApplyBolts(TZRBPosition& aPosition, const TRevitChannel& aChannel);
};

} // namespace shell
