/*
 * Supplies the updater with this program family's settings: folders, names, feed, channel and the
 * choice of optional modules. Whether a program counts as installed is decided by its file being
 * in its install directory, and module choice, install directory and restart all rest on that
 * test. RememberLastApp leaves a name and a time in the user's registry, from which
 * Hook_InstallDoneShown later picks the program to start again. Hook_ServiceCreated carries proxy
 * settings over from an older file. The class registers itself when the unit initialises, and
 * GetCustomerUpdateConfig relies on that registration.
 */
#include "shell/CustomerUpdateConfig.h"

#include "shell/UpdateCommonMetaCollections.h"
#include "shell/UpdateCommonProxySettings.h"

#include "foundation/Utils.h"
#include "foundation/xRegistry.h"
#include "persistence/Persist.h"
#include "persistence/PersistJson.h"
#include "persistence/PersistValue.h"
#include "platform/Exception.h"
#include "platform/KnownFolders.h"
#include "platform/Shell.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace {

const QString kLastAppName = QStringLiteral("LastAppName");
const QString kLastAppTime = QStringLiteral("LastAppTime");

// The class reference is set when this unit initialises.
const bool gClassSet = (SetUpdateConfigClass(&TUpdateConfig::New), true);

// While this is empty, MigrateOldProxySettings deletes the old file with QFile::remove.
std::function<bool(const QString&)> gOldFileRemover;

// An empty directory means not installed, and so does a folder that merely bears the program's
// name, because isFile rejects it.
bool programIn(const QString& aDir, const QString& aProgram) {
    return !aDir.isEmpty() && QFileInfo(TUpdateUtils::IncludeTrailingPathDelimiter(aDir) + aProgram).isFile();
}

} // namespace

std::unique_ptr<TCustomUpdateConfig> TUpdateConfig::New() {
    return std::make_unique<TUpdateConfig>();
}

// With both programs installed the ZRB directory wins; with neither the result is empty.
QString TUpdateConfig::Dir_Install() const {
    if (IsZrbInstalled()) return Dir_Install_Zrb();
    if (IsQpnInstalled()) return Dir_Install_Qpn();
    return QString();
}

QString TUpdateConfig::Dir_UpdateClient() const {
    return platform::KnownFolders::makerFolder() + QStringLiteral("/Update");
}
QString TUpdateConfig::Dir_UpdateConfig() const {
    // The path is appended without a separator, so ProgramDataDir has to end with one.
    return Paths().ProgramDataDir + QStringLiteral("Brakvik/Update");
}
QString TUpdateConfig::FileName_UpdateClient() const {
    return QStringLiteral("BrakvikUpdate");
}
QString TUpdateConfig::FileName_UpdateHelper() const {
    return QStringLiteral("BrakvikUpdateUpdater");
}
QString TUpdateConfig::RegKey_Update() const {
    return QStringLiteral("Software\\Brakvik\\Update");
}
QString TUpdateConfig::ServiceName() const {
    return QStringLiteral("BrakvikUpdateSvc");
}

QString TUpdateConfig::UpdateFeed() const {
    // A machine-wide registry value replaces the built-in feed, so the feed can be changed without
    // a new build.
    return TRegistryHelper::GetStringOrDefault(HKEY_LOCAL_MACHINE, RegKey_Update(),
                                               QStringLiteral("UpdateFeed"),
                                               QStringLiteral("updates.example.invalid/update/channels"));
}

// The two tokens give the install directory with a trailing delimiter, ready for a file name to be
// appended. No check is made here that the program is installed; other tokens go to the base
// class.
QString TUpdateConfig::ResolveSpecialDir(const QString& aToken) const {
    if (SameTextAscii(aToken, QStringLiteral("[ZRBDir]")))
        return TUpdateUtils::IncludeTrailingPathDelimiter(GetInstallDir());
    if (SameTextAscii(aToken, QStringLiteral("[QPNDir]")))
        return TUpdateUtils::IncludeTrailingPathDelimiter(GetInstallDirQPN());
    return TCustomUpdateConfig::ResolveSpecialDir(aToken);
}

bool TUpdateConfig::UseCacheBusting() const {
    return true;
}
QString TUpdateConfig::Mailslot_Prefix() const {
    return QStringLiteral("Brakvik\\");
}

bool TUpdateConfig::IsUpdateEnabled() const {
    // The registry value is a negative switch: true turns updates off, and a missing value reads
    // as false, which leaves them on.
    return !TRegistryHelper::GetBooleanOrDefault(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Brakvik"),
                                                 QStringLiteral("KeinUpdate"), false);
}

TUpdateChannel* TUpdateConfig::GetUpdateChannel(TUpdateMetaManifest* aManifest) const {
    // A configured channel name takes precedence. Without a name, without a manifest, or when the
    // manifest has no such channel, the base class chooses.
    const QString name = UpdateChannelName();
    if (aManifest && !name.isEmpty())
        if (TUpdateChannel* channel = aManifest->Channels().GetByName(name)) return channel;
    return TCustomUpdateConfig::GetUpdateChannel(aManifest);
}

bool TUpdateConfig::ShouldUpdateModule(TUpdateMetaManifest* aManifest, TUpdateChannel* aChannel,
                                       TUpdateModule* aModule) const {
    // Only modules of type "optional" are decided here; a null or unnamed module goes to the base
    // class before its type is read. An optional module with a name other than the two below is
    // not updated.
    if (!aModule || aModule->Name().isEmpty() || aModule->Typ() != QStringLiteral("optional"))
        return TCustomUpdateConfig::ShouldUpdateModule(aManifest, aChannel, aModule);
    return (aModule->Name() == QStringLiteral("ZRB") && IsZrbInstalled()) ||
           (aModule->Name() == QStringLiteral("QPN") && IsQpnInstalled());
}

void TUpdateConfig::Hook_ServiceCreated() {
    TCustomUpdateConfig::Hook_ServiceCreated();
    // An exception from the migration leaves this hook, after the base class has done its part.
    MigrateOldProxySettings();
}

void TUpdateConfig::Hook_InstallDoneShown() {
    TCustomUpdateConfig::Hook_InstallDoneShown();
    // A name that is missing or too old arrives as an empty string and matches neither branch. An
    // uninstalled program gives an empty path, which does not exist, so nothing is started then
    // either.
    const QString app = GetLastApp();
    QString file;
    if (app == QStringLiteral("ZRB") && QFileInfo::exists(File_App_Zrb()))
        file = File_App_Zrb();
    else if (app == QStringLiteral("QPN") && QFileInfo::exists(File_App_Qpn()))
        file = File_App_Qpn();
    if (!file.isEmpty()) platform::Shell::instance().start(file, {});
}

QString TUpdateConfig::Dir_Install_Zrb() const {
    return GetInstallDir();
}
QString TUpdateConfig::Dir_Install_Qpn() const {
    return GetInstallDirQPN();
}
bool TUpdateConfig::IsZrbInstalled() const {
    return programIn(Dir_Install_Zrb(), QStringLiteral("Fastrion"));
}
bool TUpdateConfig::IsQpnInstalled() const {
    return programIn(Dir_Install_Qpn(), QStringLiteral("QPNCalculation"));
}

QString TUpdateConfig::File_App_Zrb() const {
    return IsZrbInstalled()
               ? TUpdateUtils::IncludeTrailingPathDelimiter(Dir_Install_Zrb()) + QStringLiteral("Fastrion")
               : QString();
}

QString TUpdateConfig::File_App_Qpn() const {
    return IsQpnInstalled() ? TUpdateUtils::IncludeTrailingPathDelimiter(Dir_Install_Qpn()) +
                                  QStringLiteral("QPNCalculation")
                            : QString();
}

// Both values are kept per user, and each call overwrites the previous pair. The time is what lets
// GetLastApp disregard an old entry.
void TUpdateConfig::RememberLastApp(const QString& aAppName) {
    TRegistryHelper::SetString(HKEY_CURRENT_USER, RegKey_Update(), kLastAppName, aAppName);
    TRegistryHelper::SetDateTime(HKEY_CURRENT_USER, RegKey_Update(), kLastAppTime,
                                 QDateTime::currentDateTime());
}

void TUpdateConfig::ForgetLastApp() {
    // Each value is checked on its own, so a half-written pair is cleared too.
    for (const QString& name : {kLastAppName, kLastAppTime})
        if (TRegistryHelper::ValueExists(HKEY_CURRENT_USER, RegKey_Update(), name))
            TRegistryHelper::DeleteValue(HKEY_CURRENT_USER, RegKey_Update(), name);
}

QString TUpdateConfig::GetLastApp() const {
    QString name;
    QDateTime time;
    // Both values must be readable; a name without its time counts as no entry.
    if (!TRegistryHelper::GetString(HKEY_CURRENT_USER, RegKey_Update(), kLastAppName, name) ||
        !TRegistryHelper::GetDateTime(HKEY_CURRENT_USER, RegKey_Update(), kLastAppTime, time))
        return QString();
    // The division drops the seconds: an entry 30 minutes 59 seconds old gives 30 and is still
    // used, at 31 minutes it is dropped. The absolute value applies the same limit to a time in
    // the future, as after the clock was set back.
    const qint64 wholeMinutes = time.secsTo(QDateTime::currentDateTime()) / 60;
    return std::llabs(wholeMinutes) > 30 ? QString() : name;
}

TUpdateConfig& GetCustomerUpdateConfig() {
    (void)gClassSet;
    // Casting the pointer yields null for a configuration of another class, which is reported
    // below instead of being used through the wrong type.
    auto* config = dynamic_cast<TUpdateConfig*>(&GetUpdateConfig());
    if (!config) throw Exception(QStringLiteral("The update configuration is not the program's."));
    return *config;
}

QString TProxySettingsOld::Decrypt(const QString& aStored) {
    return proxy_cipher::DecryptField(aStored, proxy_cipher::CipherKey());
}

// Takes over the old file once: read, merge into the current settings, save, then remove the file.
// A missing file ends it at once, and one that cannot be parsed is left in place. If the old proxy
// was switched off, no settings are changed but the file still goes.
void MigrateOldProxySettings() {
    const QString oldFile =
        GetUpdateConfig().Paths().ProgramDataDir + QStringLiteral("Brakvik/Update/ProxySettings.json");
    if (!QFileInfo::exists(oldFile)) return;
    TPersist persist;
    TPersistValue_Object* tree = nullptr;
    if (!TPersist_Json::PersistObject_LoadFromJsonString(update_files::ReadSettingsText(oldFile), &persist,
                                                         tree))
        return;

    TProxySettingsOld old;
    old.UseProxy = tree->GetValueOrDefault<bool>(QStringLiteral("UseProxy"), false);
    // Address, user name and password are stored encrypted in the old file; the flags and the port
    // are plain values.
    old.Address = TProxySettingsOld::Decrypt(tree->GetValueOrDefault<QString>(QStringLiteral("Address")));
    old.Port = tree->GetValueOrDefault<int32_t>(QStringLiteral("Port"), 0);
    old.UseProxyAuth = tree->GetValueOrDefault<bool>(QStringLiteral("UseProxyAuth"), false);
    old.Username = TProxySettingsOld::Decrypt(tree->GetValueOrDefault<QString>(QStringLiteral("Username")));
    old.Password = TProxySettingsOld::Decrypt(tree->GetValueOrDefault<QString>(QStringLiteral("Password")));

    if (old.UseProxy) {
        TProxySettings settings;
        // The current settings are loaded first so that fields not set below keep their stored
        // values when the whole set is saved. That includes the manual login fields when the old
        // file used no authentication.
        TUpdateSettings::LoadProxySettings(settings);
        settings.Manual = true;
        settings.Manual_Address = old.Address;
        settings.Manual_Port = old.Port;
        if (old.UseProxyAuth) {
            settings.Manual_Auth = true;
            settings.Manual_Username = old.Username;
            settings.Manual_Password = old.Password;
        }
        TUpdateSettings::SaveProxySettings(settings); // before the old file goes, so a failure loses nothing
    }
    if (gOldFileRemover ? gOldFileRemover(oldFile) : QFile::remove(oldFile)) return;
    // Renamed aside, so that the next start does not migrate it again over settings made since.
    const QString aside = oldFile + QStringLiteral(".old");
    // QFile::rename does not overwrite, so a file left aside by an earlier run has to go first.
    QFile::remove(aside);
    QFile::rename(oldFile, aside);
    // Thrown last, when the settings are already saved and the renaming has been tried, so the
    // caller learns of the failed deletion without the migration being cut short.
    throw Exception(QStringLiteral("The old proxy settings file %1 cannot be deleted.").arg(oldFile));
}

// The remover returns true when the file is gone; false leads to the renaming and the exception.
// It stays in force for the whole process until replaced, and an empty function brings back the
// normal deletion.
void update_testing::SetOldProxyFileRemover(std::function<bool(const QString&)> aRemover) {
    gOldFileRemover = std::move(aRemover);
}
