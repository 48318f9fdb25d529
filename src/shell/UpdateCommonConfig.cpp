/*
 * Supplies the folders, file names and registry value names of the update client, and reads and
 * writes the update state under the key a subclass provides. Reads go through TRegistryHelper to
 * the machine or user root, but machine writes go through gMachineWriter and are dropped while it
 * is null. The subclass gives the install, client and config folders, from which the log, download
 * and file paths are built. A class function must be set before the first GetUpdateConfig, which
 * constructs the object, runs Create to fill the paths and then publishes it to all threads.
 */
#include "shell/UpdateCommonConfig.h"

#include "shell/UpdateCommonMetaCollections.h"

#include "foundation/xRegistry.h"
#include "platform/Exception.h"
#include "platform/KnownFolders.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>

#include <atomic>
#include <cstring>

#ifndef FASTRION_INSTALL_PREFIX
// Used when the build defines no prefix; Create then reports "/usr/local/" as the program files
// folder.
#define FASTRION_INSTALL_PREFIX "/usr/local"
#endif

namespace {

// Shared by all configuration objects and not owned: the store must outlive its use here. The
// pointer has no lock, so set it before other threads write.
platform::SettingsStore* gMachineWriter = nullptr;
TUpdateConfigClass gConfigClass = nullptr;
// Null until the first successful GetUpdateConfig and again after ReleaseUpdateConfig, which is
// the one place that deletes the object.
std::atomic<TCustomUpdateConfig*> gConfig{nullptr};

// Releases the published object at the end of the process.
struct ConfigRelease {
    // Harmless after an earlier explicit release: the exchange then yields null, and deleting null
    // does nothing.
    ~ConfigRelease() { ReleaseUpdateConfig(); }
} gConfigRelease;

} // namespace

void TUpdatePaths::Clear() {
    *this = TUpdatePaths();
}

TCustomUpdateConfig::~TCustomUpdateConfig() = default;

// Follows the virtual client folder, so a subclass that returns "/opt/x" there gets "/opt/x/Log"
// without overriding this.
QString TCustomUpdateConfig::Dir_UpdateLog() const {
    return Dir_UpdateClient() + QStringLiteral("/Log");
}
QString TCustomUpdateConfig::RegValue_EulaVersion() const {
    return QStringLiteral("EulaVersion");
}
QString TCustomUpdateConfig::RegValue_UpdateVersion() const {
    return QStringLiteral("UpdateVersion");
}
QString TCustomUpdateConfig::RegValue_UpdateVersionPrev() const {
    return QStringLiteral("UpdateVersionPrev");
}
QString TCustomUpdateConfig::RegValue_UpdateTimestamp() const {
    return QStringLiteral("UpdateTimestamp");
}
QString TCustomUpdateConfig::RegValue_UpdateTimestampPrev() const {
    return QStringLiteral("UpdateTimestampPrev");
}
QString TCustomUpdateConfig::RegValue_UpdateChannel() const {
    return QStringLiteral("UpdateChannel");
}
QString TCustomUpdateConfig::RegValue_UpdateChannelSwitchPending() const {
    return QStringLiteral("UpdateChannelSwitchPending");
}
QString TCustomUpdateConfig::SpecialDir_Install() const {
    return QStringLiteral("[InstallDir]");
}

int32_t TCustomUpdateConfig::GetEulaVersion() const {
    return TRegistryHelper::GetIntegerOrDefault(HKEY_LOCAL_MACHINE, RegKey_Update(), RegValue_EulaVersion(),
                                                0);
}

// The fallback of -1 lies below the 0 that GetEulaVersion falls back to, so with neither value
// stored the two differ and nothing looks accepted.
int32_t TCustomUpdateConfig::GetAcceptedEulaVersion() const {
    return TRegistryHelper::GetIntegerOrDefault(HKEY_CURRENT_USER, RegKey_Update(), RegValue_EulaVersion(),
                                                -1);
}

void TCustomUpdateConfig::SetEulaVersion(int32_t aValue) {
    WriteMachineInteger(RegValue_EulaVersion(), aValue);
}

// Writes to the user scope directly, so unlike SetEulaVersion it stores the value even when no
// machine writer is set. An empty value name turns the write off.
void TCustomUpdateConfig::SetAcceptedEulaVersion(int32_t aValue) {
    if (RegValue_EulaVersion().isEmpty()) return;
    TRegistryHelper::SetInteger(HKEY_CURRENT_USER, RegKey_Update(), RegValue_EulaVersion(), aValue);
}

// Calls pure virtual folder methods, so it can't run from the base constructor. The paths are a
// snapshot: a folder method that later answers differently doesn't change them until Create runs
// again.
void TCustomUpdateConfig::Create() {
    fPaths.Clear();
    // The system's Windows and system folders have no counterpart here: empty sources.
    fPaths.CommonFilesDir = TUpdateUtils::IncludeTrailingPathDelimiter(platform::KnownFolders::commonFiles());
    fPaths.ProgramFilesDir =
        TUpdateUtils::IncludeTrailingPathDelimiter(QStringLiteral(FASTRION_INSTALL_PREFIX));
    fPaths.ProgramDataDir = TUpdateUtils::IncludeTrailingPathDelimiter(platform::KnownFolders::commonData());
    fPaths.WindowsDir = TUpdateUtils::IncludeTrailingPathDelimiter(QString());
    fPaths.SystemDir = TUpdateUtils::IncludeTrailingPathDelimiter(QString());
    fPaths.InstallDir = TUpdateUtils::IncludeTrailingPathDelimiter(Dir_Install());
    fPaths.UpdateDownloadDir = TUpdateUtils::IncludeTrailingPathDelimiter(Dir_UpdateDownload());
    fPaths.UpdateLogDir = TUpdateUtils::IncludeTrailingPathDelimiter(Dir_UpdateLog());
    fPaths.UpdateConfigDir = TUpdateUtils::IncludeTrailingPathDelimiter(Dir_UpdateConfig());
}

QString TCustomUpdateConfig::FileName_MetaManifest() const {
    return QStringLiteral("meta.json");
}

// Compares the whole token and ignores ASCII case: "[windir]" matches, but "[WinDir]/x" does not.
// An unknown token gives an empty string.
QString TCustomUpdateConfig::ResolveSpecialDir(const QString& aToken) const {
    const std::pair<const char*, const QString*> tokens[] = {
        {"[WinDir]", &fPaths.WindowsDir},
        {"[WinSysDir]", &fPaths.SystemDir},
        {"[CommonFilesDir]", &fPaths.CommonFilesDir},
        {"[ProgramsDir]", &fPaths.ProgramFilesDir},
        {"[ProgramDataDir]", &fPaths.ProgramDataDir},
    };
    for (const auto& [token, dir] : tokens)
        if (SameTextAscii(aToken, QString::fromLatin1(token))) return *dir;
    // Asked last, so the fixed tokens win if a subclass renames the install token to one of them.
    // The name is virtual, which is why it isn't in the table.
    if (SameTextAscii(aToken, SpecialDir_Install())) return fPaths.InstallDir;
    return QString();
}

bool TCustomUpdateConfig::UseCacheBusting() const {
    return false;
}
bool TCustomUpdateConfig::IsUpdateEnabled() const {
    return true;
}

// By default the first channel in manifest order; null for a null manifest or one without
// channels, so callers must check.
TUpdateChannel* TCustomUpdateConfig::GetUpdateChannel(TUpdateMetaManifest* aManifest) const {
    return aManifest ? aManifest->Channels().FirstOrNil() : nullptr;
}

bool TCustomUpdateConfig::ShouldUpdateModule(TUpdateMetaManifest*, TUpdateChannel*, TUpdateModule*) const {
    return true;
}

TUpdateSettings TCustomUpdateConfig::DefaultSettings() const {
    return {acAutoOnSystemStart, icDaily, adAutoAlways, tvOnUserInteractionRequired};
}

// From here to GetIsSilent the defaults do nothing or answer false, empty or null, so a subclass
// overrides only what it supports. Callers of SpecialActions_MakeAction must expect null.
void TCustomUpdateConfig::Hook_ServiceCreated() {}
void TCustomUpdateConfig::Hook_InstallDoneShown() {}
bool TCustomUpdateConfig::Stats_IsUploadEnabled() const {
    return false;
}
bool TCustomUpdateConfig::Stats_Upload() {
    return false;
}
bool TCustomUpdateConfig::IsFeatureInstalled(const TFeature&) const {
    return false;
}
void TCustomUpdateConfig::SetOptionalFeatureInstalled(const TFeature&, bool) {}
bool TCustomUpdateConfig::SpecialActions_IsEnabled() const {
    return false;
}
std::vector<TSpecialActionClass> TCustomUpdateConfig::SpecialActions_GetActionsToExecute() const {
    return {};
}
std::unique_ptr<TCustomSpecialAction> TCustomUpdateConfig::SpecialActions_MakeAction(const QString&) const {
    return nullptr;
}
std::vector<TInstallActionClass> TCustomUpdateConfig::InstallActions_GetActionsToExecute() const {
    return {};
}
bool TCustomUpdateConfig::GetIsSilent() const {
    return false;
}

QString TCustomUpdateConfig::FormatBitsJobName(const QString& aJobName, const QDateTime& aJobDateTime) const {
    // The two-argument form of arg fills both places in one pass, so a "%2" inside the job name
    // stays as it is and isn't replaced by the date.
    return QStringLiteral("K&T Update - %1 (%2)").arg(aJobName, TUpdateUtils::DateTimeToStr(aJobDateTime));
}

QString TCustomUpdateConfig::Dir_UpdateDownload() const {
    return Dir_UpdateClient() + QStringLiteral("/Download");
}
QString TCustomUpdateConfig::RegValue_LastUpdateCheck() {
    return QStringLiteral("LastUpdateCheck");
}
QString TCustomUpdateConfig::RegValue_LastUpdateInstall() {
    return QStringLiteral("LastUpdateInstall");
}
QString TCustomUpdateConfig::File_UpdateClient() const {
    return Dir_UpdateClient() + u'/' + FileName_UpdateClient();
}
QString TCustomUpdateConfig::File_UpdateHelper() const {
    return Dir_UpdateClient() + u'/' + FileName_UpdateHelper();
}
// The two feature files live in the config folder, not beside the client program as the client and
// helper do.
QString TCustomUpdateConfig::File_FeaturesToAdd() const {
    return Dir_UpdateConfig() + u'/' + FileName_FeaturesToAdd();
}
QString TCustomUpdateConfig::File_FeaturesToRemove() const {
    return Dir_UpdateConfig() + u'/' + FileName_FeaturesToRemove();
}
QString TCustomUpdateConfig::FileName_UpdateSettings() {
    return QStringLiteral("update.settings.json");
}
QString TCustomUpdateConfig::FileName_ProxySettings() {
    return QStringLiteral("update.proxy.json");
}
QString TCustomUpdateConfig::FileName_LastBitsJob() {
    return QStringLiteral("update.resume.json");
}
QString TCustomUpdateConfig::FileName_UpdateState() {
    return QStringLiteral("update.state.json");
}
QString TCustomUpdateConfig::FileName_FeaturesToAdd() {
    return QStringLiteral("update.features.add.json");
}
QString TCustomUpdateConfig::FileName_FeaturesToRemove() {
    return QStringLiteral("update.features.remove.json");
}
QString TCustomUpdateConfig::FileName_ServiceLog() {
    return QStringLiteral("update.service.log");
}
QString TCustomUpdateConfig::FileName_FilesLog() {
    return QStringLiteral("update.log");
}
// The doubled backslash is one character in the result: the name is the prefix followed by
// UpdateClient\Main.
QString TCustomUpdateConfig::Mailslot_ServerName_Client() const {
    return Mailslot_Prefix() + QStringLiteral("UpdateClient\\Main");
}
QString TCustomUpdateConfig::Mailslot_ServerName_Service() const {
    return Mailslot_Prefix() + QStringLiteral("UpdateService\\Main");
}
QString TCustomUpdateConfig::Url_UpdateFeed() const {
    return TUpdateUtils::GetUrl(UpdateFeed(), FileName_MetaManifest(), true);
}

// With nothing stored, the result is the date that stands for number 0, so callers see "never
// checked" as that date.
QDateTime TCustomUpdateConfig::LastUpdateCheck() const {
    return TRegistryHelper::GetDateTimeOrDefault(HKEY_LOCAL_MACHINE, RegKey_Update(),
                                                 RegValue_LastUpdateCheck(),
                                                 TRegistryHelper::NumberToDateTime(0));
}
void TCustomUpdateConfig::SetLastUpdateCheck(const QDateTime& aValue) {
    WriteMachineDateTime(RegValue_LastUpdateCheck(), aValue);
}
QDateTime TCustomUpdateConfig::LastUpdateInstall() const {
    return TRegistryHelper::GetDateTimeOrDefault(HKEY_LOCAL_MACHINE, RegKey_Update(),
                                                 RegValue_LastUpdateInstall(),
                                                 TRegistryHelper::NumberToDateTime(0));
}
void TCustomUpdateConfig::SetLastUpdateInstall(const QDateTime& aValue) {
    WriteMachineDateTime(RegValue_LastUpdateInstall(), aValue);
}

TFileVersion TCustomUpdateConfig::UpdateVersion() const {
    return TFileVersion::Create(TRegistryHelper::GetStringOrDefault(HKEY_LOCAL_MACHINE, RegKey_Update(),
                                                                    RegValue_UpdateVersion(), QString()));
}
void TCustomUpdateConfig::SetUpdateVersion(const TFileVersion& aValue) {
    SetUpdateVersionPrev(UpdateVersion());
    WriteMachineString(RegValue_UpdateVersion(), aValue.AsString());
}
TFileVersion TCustomUpdateConfig::UpdateVersionPrev() const {
    return TFileVersion::Create(TRegistryHelper::GetStringOrDefault(HKEY_LOCAL_MACHINE, RegKey_Update(),
                                                                    RegValue_UpdateVersionPrev(), QString()));
}
void TCustomUpdateConfig::SetUpdateVersionPrev(const TFileVersion& aValue) {
    WriteMachineString(RegValue_UpdateVersionPrev(), aValue.AsString());
}
QString TCustomUpdateConfig::UpdateTimestamp() const {
    return TRegistryHelper::GetStringOrDefault(HKEY_LOCAL_MACHINE, RegKey_Update(),
                                               RegValue_UpdateTimestamp(), QString());
}
// Shifts in the same order as SetUpdateVersion, but moves the text unparsed, so the previous
// timestamp is exactly what was stored.
void TCustomUpdateConfig::SetUpdateTimestamp(const QString& aValue) {
    SetUpdateTimestampPrev(UpdateTimestamp());
    WriteMachineString(RegValue_UpdateTimestamp(), aValue);
}
QString TCustomUpdateConfig::UpdateTimestampPrev() const {
    return TRegistryHelper::GetStringOrDefault(HKEY_LOCAL_MACHINE, RegKey_Update(),
                                               RegValue_UpdateTimestampPrev(), QString());
}
void TCustomUpdateConfig::SetUpdateTimestampPrev(const QString& aValue) {
    WriteMachineString(RegValue_UpdateTimestampPrev(), aValue);
}
QString TCustomUpdateConfig::UpdateChannelName() const {
    return TRegistryHelper::GetStringOrDefault(HKEY_LOCAL_MACHINE, RegKey_Update(), RegValue_UpdateChannel(),
                                               QString());
}
void TCustomUpdateConfig::SetUpdateChannelName(const QString& aValue) {
    WriteMachineString(RegValue_UpdateChannel(), aValue);
}
bool TCustomUpdateConfig::UpdateChannelSwitchPending() const {
    return TRegistryHelper::GetBooleanOrDefault(HKEY_LOCAL_MACHINE, RegKey_Update(),
                                                RegValue_UpdateChannelSwitchPending(), false);
}
// Stored as an integer, 1 or 0, which GetBooleanOrDefault reads back; a missing value counts as
// not pending.
void TCustomUpdateConfig::SetUpdateChannelSwitchPending(bool aValue) {
    WriteMachineInteger(RegValue_UpdateChannelSwitchPending(), aValue ? 1 : 0);
}
// The mere existence of either file is the flag, and its content isn't read; the state ends only
// when both files are gone.
bool TCustomUpdateConfig::ApplyOptionalFeaturesPending() const {
    return QFileInfo::exists(File_FeaturesToAdd()) || QFileInfo::exists(File_FeaturesToRemove());
}

void TCustomUpdateConfig::SetMachineScopeWriter(platform::SettingsStore* aStore) {
    gMachineWriter = aStore;
}

// An empty name drops the write, so a subclass can switch off storing a value by returning an
// empty name for it. The caller isn't told.
void TCustomUpdateConfig::WriteMachineString(const QString& aName, const QString& aValue) {
    if (gMachineWriter && !aName.isEmpty()) gMachineWriter->setString(RegKey_Update(), aName, aValue);
}

void TCustomUpdateConfig::WriteMachineInteger(const QString& aName, int32_t aValue) {
    if (gMachineWriter && !aName.isEmpty())
        gMachineWriter->setDWord(RegKey_Update(), aName, uint32_t(aValue));
}

void TCustomUpdateConfig::WriteMachineDateTime(const QString& aName, const QDateTime& aValue) {
    if (!gMachineWriter || aName.isEmpty()) return;
    const double number = TRegistryHelper::DateTimeToNumber(aValue);
    // The date is stored as the raw bytes of a double in the machine's own byte order, so the
    // reader must expect that same layout. Copying with memcpy avoids any alignment demand on the
    // buffer.
    QByteArray bytes(sizeof number, '\0');
    std::memcpy(bytes.data(), &number, sizeof number);
    gMachineWriter->setBinary(RegKey_Update(), aName, bytes);
}

// Affects only the next creation; an object already published stays in use until
// ReleaseUpdateConfig.
void SetUpdateConfigClass(TUpdateConfigClass aClass) {
    gConfigClass = aClass;
}
TUpdateConfigClass UpdateConfigClass() {
    return gConfigClass;
}

TCustomUpdateConfig& GetUpdateConfig() {
    // The acquire load pairs with the publishing exchange, so a thread that sees the pointer also
    // sees the filled paths.
    if (TCustomUpdateConfig* config = gConfig.load(std::memory_order_acquire)) return *config;
    if (!gConfigClass) throw Exception(QStringLiteral("No update configuration class is set."));
    std::unique_ptr<TCustomUpdateConfig> created = gConfigClass();
    // Must come before publishing, or another thread could read empty paths. If it throws, the
    // unique_ptr frees the object and nothing is published, so a later call tries again.
    created->Create();
    TCustomUpdateConfig* expected = nullptr;
    // Succeeds only while the pointer is still null, and ownership then passes to gConfig. On
    // failure the exchange puts the winner's pointer into expected.
    if (gConfig.compare_exchange_strong(expected, created.get(), std::memory_order_acq_rel))
        return *created.release();
    return *expected; // another thread published first; ours is freed
}

// Swapping in null first means two callers can't delete the same object. References from
// GetUpdateConfig dangle afterwards, so no thread may still be using one.
void ReleaseUpdateConfig() {
    delete gConfig.exchange(nullptr);
}
