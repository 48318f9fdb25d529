#pragma once
// The four catalog files and the catalog key: the cipher password of these files, a machine-scope setting
// ("Software\Brakvik", "CatalogKey") shared by the program, the catalog writer and the calculation stand-in.
#include <QString>

namespace CatalogFiles {

inline constexpr const char* RailsLengthFile = "BRailsLength.db";
inline constexpr const char* RailsFile = "BRails.db";
inline constexpr const char* ScrewsFile = "BScrews.db";
inline constexpr const char* ScrewConnectFile = "BScrewConnect.db";

inline constexpr const char* KeySettingKey = "Software\\Brakvik";
inline constexpr const char* KeySettingName = "CatalogKey";
// Used when the machine scope holds no key (32 lowercase hexadecimal characters).
inline constexpr const char* DefaultCatalogKey = "0c30769f412d0cf7a2f9648fb7bb6bec";

// The key of the machine scope, or the default.
QString CatalogKey();

} // namespace CatalogFiles
