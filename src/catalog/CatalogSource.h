#pragma once
// The catalog writer: reads the readable catalog source (rails.json, lengths.json, screws.json,
// connections.json; format in data/catalog/README.md), builds the four store lists through the catalog
// classes and writes BRails.db, BRailsLength.db, BScrews.db and BScrewConnect.db, packed and enciphered.
#include "platform/Exception.h"

#include <QString>

class CatalogSourceError : public Exception {
public:
    using Exception::Exception;
};

namespace CatalogSource {

struct Options {
    QString sourceDir;
    QString targetDir;
    QString key;
    // When above the source's channel count: the channels are repeated (with their lengths and connections,
    // under new IDs and GUIDs) until the catalog holds this many channels.
    int syntheticChannels = 0;
};

// Raises CatalogSourceError with a message naming the file and entry on any fault of the source.
void WriteCatalog(const Options& options);

} // namespace CatalogSource
