#pragma once
// The update settings record shared with the update client, its file "update.settings.json" in the
// configuration's settings folder, and the settings files' text encoding.
#include "foundation/EnumNames.h"

#include <QString>

#include <cstdint>

namespace persistence {
template <class T> class TypeBuilder;
}
struct TProxySettings;

#define FASTRION_TSettings_AllowCheckForUpdates(X)                                                           \
    X(acOnRequest) X(acAutoOnProgramStart) X(acAutoOnSystemStart)
FASTRION_ENUM(TSettings_AllowCheckForUpdates, uint8_t, "Update.Common.Settings",
              FASTRION_TSettings_AllowCheckForUpdates)
#define FASTRION_TSettings_IntervalCheckForUpdates(X) X(icDaily) X(icWeekly) X(icMonthly) X(icAlways)
FASTRION_ENUM(TSettings_IntervalCheckForUpdates, uint8_t, "Update.Common.Settings",
              FASTRION_TSettings_IntervalCheckForUpdates)
#define FASTRION_TSettings_AllowDownload(X) X(adOnRequest) X(adAutoAlways)
FASTRION_ENUM(TSettings_AllowDownload, uint8_t, "Update.Common.Settings", FASTRION_TSettings_AllowDownload)
#define FASTRION_TSettings_TrayVisible(X)                                                                    \
    X(tvAlways) X(tvOnActivity) X(tvOnUserInteractionRequired) X(tvOnError) X(tvNever)
FASTRION_ENUM(TSettings_TrayVisible, uint8_t, "Update.Common.Settings", FASTRION_TSettings_TrayVisible)

struct TUpdateSettings {
    TSettings_AllowCheckForUpdates AllowCheckForUpdates = acOnRequest;
    TSettings_IntervalCheckForUpdates IntervalCheckForUpdates = icDaily;
    TSettings_AllowDownload AllowDownload = adOnRequest;
    TSettings_TrayVisible TrayVisible = tvAlways;

    // The configuration's defaults (DefaultSettings).
    void Reset();
    static TUpdateSettings Create(const QString& aJson);
    // Reset, then, for a JSON object, the record read from it; a missing key gives its enumeration's first
    // value.
    void LoadFromJson(const QString& aJson);
    static TUpdateSettings Load();
    QString SaveToJson(bool aPretty) const;
    void Save() const;
    bool AutoUpdateEnabled() const;
    bool ClientStartOnProgramLaunchRequired() const;
    static void LoadProxySettings(TProxySettings& aSettings);
    static void SaveProxySettings(const TProxySettings& aSettings);
    bool operator==(const TUpdateSettings&) const = default;
};
void declarePersistType(persistence::TypeBuilder<TUpdateSettings>& t);

namespace update_files {
// A settings file's text: empty when missing; a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark selects that
// encoding, a file without one is read as Windows-1252.
QString ReadSettingsText(const QString& aFile);
// UTF-8 without byte-order mark, the folder created, written through a temporary file.
void WriteSettingsText(const QString& aFile, const QString& aText);
} // namespace update_files
