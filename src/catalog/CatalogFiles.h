#pragma once
// The four catalog files and the catalog key: the cipher password of these files, a machine-scope setting
// ("Software\Brakvik", "CatalogKey") shared by the program, the catalog writer and the calculation stand-in.
#include "objectstore/StoreCipher.h"

#include <QString>

namespace CatalogFiles {

inline constexpr const char* RailsLengthFile = "BRailsLength.db";
inline constexpr const char* RailsFile = "BRails.db";
inline constexpr const char* ScrewsFile = "BScrews.db";
inline constexpr const char* ScrewConnectFile = "BScrewConnect.db";

// The key of the machine scope, or the default (one rule for every reader and writer of the files).
inline QString CatalogKey() {
    return UniCatalogKey();
}

} // namespace CatalogFiles
