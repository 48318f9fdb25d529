#pragma once
// What the start tells the user once the main window, and with it the language, is there: each settings file
// that could not be read (and where the user's damaged file was kept), and the catalog files that are missing
// from the catalog data folder; and later each settings file that fails while the program runs.
#include "platform/SettingsStore.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace app {

QString UnreadableSettingsText(const platform::UnreadableSettingsFile& aFile);
// Empty when no file is missing.
QString MissingCatalogFilesText(const QString& aFolder, const QStringList& aFiles);
// A settings file that failed while the program ran (TRegistryHelper's trouble handler): logged and told
// in a warning box; the later form waits for the event loop (the failed call may be inside any window's
// code, or on another thread).
void ShowSettingsTrouble(const platform::UnreadableSettingsFile& aFile);
void ShowSettingsTroubleLater(const platform::UnreadableSettingsFile& aFile);
// One warning box for each settings file, then one for the catalog files dmZRB's last load did not find.
void ShowStartNotices(const std::vector<platform::UnreadableSettingsFile>& aSettings);

} // namespace app
