/*
 * Reads the catalog key from the machine-scope settings and falls back on the default key.
 */
#include "catalog/CatalogFiles.h"

#include "platform/SettingsStore.h"

namespace CatalogFiles {

QString CatalogKey() {
    return platform::SettingsStore::machine().getStringOrDefault(
        QLatin1String(KeySettingKey), QLatin1String(KeySettingName), QLatin1String(DefaultCatalogKey));
}

} // namespace CatalogFiles
