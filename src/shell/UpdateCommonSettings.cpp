/*
 * Keeps the update client's settings record and reads and writes its JSON file, and supplies the
 * text file access that the proxy settings use too. Loading goes from file text to JSON to record,
 * and a missing or empty file ends in the configuration's defaults. Saving runs the other way and
 * replaces the file atomically. File locations and defaults both come from the global update
 * configuration.
 */
#include "shell/UpdateCommonSettings.h"

#include "shell/UpdateCommonConfig.h"
#include "shell/UpdateCommonProxySettings.h"

#include "persistence/PersistJson.h"
#include "persistence/TypeRegistry.h"
#include "platform/AtomicFile.h"
#include "platform/Codepage1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

void declarePersistType(persistence::TypeBuilder<TUpdateSettings>& t) {
    t.name("Update.Common.Settings.TUpdateSettings");
    PERSIST_FIELD(t, AllowCheckForUpdates);
    PERSIST_FIELD(t, IntervalCheckForUpdates);
    PERSIST_FIELD(t, AllowDownload);
    PERSIST_FIELD(t, TrayVisible);
}

namespace {

// Folder and name are joined as they are, so UpdateConfigDir has to end with a separator; the same
// holds for proxyFile.
QString settingsFile() {
    return GetUpdateConfig().Paths().UpdateConfigDir + TCustomUpdateConfig::FileName_UpdateSettings();
}
QString proxyFile() {
    return GetUpdateConfig().Paths().UpdateConfigDir + TCustomUpdateConfig::FileName_ProxySettings();
}

} // namespace

void TUpdateSettings::Reset() {
    *this = GetUpdateConfig().DefaultSettings();
}

TUpdateSettings TUpdateSettings::Create(const QString& aJson) {
    TUpdateSettings settings;
    settings.LoadFromJson(aJson);
    return settings;
}

void TUpdateSettings::LoadFromJson(const QString& aJson) {
    Reset();
    if (aJson.isEmpty()) return;
    // Starts from the member initializers, not from the defaults that Reset has just set, so the
    // two sources are never mixed. Only a successful read replaces those defaults.
    TUpdateSettings read{};
    if (TPersist_Json::Object_LoadFromJsonString(aJson, read, TPersistInstanceOptions())) *this = read;
}

TUpdateSettings TUpdateSettings::Load() {
    return Create(update_files::ReadSettingsText(settingsFile()));
}

QString TUpdateSettings::SaveToJson(bool aPretty) const {
    return TPersist_Json::Object_SaveToJsonString(
        const_cast<TUpdateSettings&>(*this), TPersistInstanceOptions(),
        TPersistSaveOptions(pscUncompressed, aPretty ? psoPrettyPrint : psoCompact));
}

void TUpdateSettings::Save() const {
    update_files::WriteSettingsText(settingsFile(), SaveToJson(true));
}

// Needs both halves: an automatic check with adOnRequest for the download still gives false, as
// does acOnRequest with adAutoAlways.
bool TUpdateSettings::AutoUpdateEnabled() const {
    return (AllowCheckForUpdates == acAutoOnProgramStart || AllowCheckForUpdates == acAutoOnSystemStart) &&
           AllowDownload == adAutoAlways;
}

bool TUpdateSettings::ClientStartOnProgramLaunchRequired() const {
    return AllowCheckForUpdates == acAutoOnProgramStart;
}

void TUpdateSettings::LoadProxySettings(TProxySettings& aSettings) {
    aSettings.Load(proxyFile());
}

void TUpdateSettings::SaveProxySettings(const TProxySettings& aSettings) {
    aSettings.Save(proxyFile());
}

namespace update_files {

QString ReadSettingsText(const QString& aFile) {
    QFile file(aFile);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QByteArray bytes = file.readAll();
    // Only a byte-order mark decides here, and the decoder drops it from the text, so the JSON
    // reader does not see it.
    if (const auto encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(bytes);
    }
    return platform::decode1252(bytes);
}

void WriteSettingsText(const QString& aFile, const QString& aText) {
    // mkpath also succeeds when the folder is already there; it has to come first because writing
    // does not start without a folder.
    const QString folder = QFileInfo(aFile).absolutePath();
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("The folder %1 cannot be created.").arg(folder));
    platform::writeFileAtomically(aFile, aText.toUtf8());
}

} // namespace update_files
