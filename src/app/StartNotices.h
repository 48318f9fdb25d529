#pragma once
// What the start tells the user once the main window, and with it the language, is there: each settings file
// that could not be read (and where the user's damaged file was kept), and the catalog files that are missing
// from the catalog data folder.
#include "platform/SettingsStore.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace app {

QString UnreadableSettingsText(const platform::UnreadableSettingsFile& aFile);
// Empty when no file is missing.
QString MissingCatalogFilesText(const QString& aFolder, const QStringList& aFiles);
// One warning box for each settings file, then one for the catalog files dmZRB's last load did not find.
void ShowStartNotices(const std::vector<platform::UnreadableSettingsFile>& aSettings);

} // namespace app
