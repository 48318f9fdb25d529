#pragma once
// The configuration shared by the program and the update client: where the client lives, its folders and
// files, the registry values of the update state, its service and message-slot names, the feed address.
// Every property goes to the settings store on each access; only Paths is computed once, in Create.
#include "shell/UpdateCommonSettings.h"
#include "shell/UpdateCommonUtils.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class SettingsStore;
}
class TUpdateMetaManifest;
class TUpdateChannel;
class TUpdateModule;
class TFeature;
class TCustomSpecialAction;
class TCustomInstallAction;
using TSpecialActionClass = std::function<std::unique_ptr<TCustomSpecialAction>()>;
using TInstallActionClass = std::function<std::unique_ptr<TCustomInstallAction>()>;

// Nine folders, each ending in "/" once initialised.
struct TUpdatePaths {
    QString CommonFilesDir;
    QString ProgramFilesDir;
    QString ProgramDataDir;
    QString WindowsDir;
    QString SystemDir;
    QString InstallDir;
    QString UpdateDownloadDir;
    QString UpdateLogDir;
    QString UpdateConfigDir;
    void Clear();
};

class TCustomUpdateConfig {
public:
    TCustomUpdateConfig() = default;
    virtual ~TCustomUpdateConfig();
    TCustomUpdateConfig(const TCustomUpdateConfig&) = delete;
    TCustomUpdateConfig& operator=(const TCustomUpdateConfig&) = delete;

    const TUpdatePaths& Paths() const { return fPaths; }

    // --- virtual operations, in slot order ---
    virtual QString Dir_Install() const = 0;
    virtual QString Dir_UpdateClient() const = 0;
    virtual QString Dir_UpdateLog() const;
    virtual QString Dir_UpdateConfig() const = 0;
    virtual QString FileName_UpdateClient() const = 0;
    virtual QString FileName_UpdateHelper() const = 0;
    virtual QString RegValue_EulaVersion() const;
    virtual QString RegValue_UpdateVersion() const;
    virtual QString RegValue_UpdateVersionPrev() const;
    virtual QString RegValue_UpdateTimestamp() const;
    virtual QString RegValue_UpdateTimestampPrev() const;
    virtual QString RegValue_UpdateChannel() const;
    virtual QString RegValue_UpdateChannelSwitchPending() const;
    virtual QString SpecialDir_Install() const;
    virtual int32_t GetEulaVersion() const;
    virtual int32_t GetAcceptedEulaVersion() const;
    virtual void SetEulaVersion(int32_t aValue);
    virtual void SetAcceptedEulaVersion(int32_t aValue);
    // The virtual constructor: clears and fills Paths (run by the creating function, after construction).
    virtual void Create();
    virtual QString RegKey_Update() const = 0;
    virtual QString FileName_MetaManifest() const;
    virtual QString ServiceName() const = 0;
    virtual QString UpdateFeed() const = 0;
    virtual QString ResolveSpecialDir(const QString& aToken) const;
    virtual bool UseCacheBusting() const;
    virtual QString Mailslot_Prefix() const = 0;
    virtual bool IsUpdateEnabled() const;
    virtual TUpdateChannel* GetUpdateChannel(TUpdateMetaManifest* aManifest) const;
    virtual bool ShouldUpdateModule(TUpdateMetaManifest* aManifest, TUpdateChannel* aChannel,
                                    TUpdateModule* aModule) const;
    virtual TUpdateSettings DefaultSettings() const;
    virtual void Hook_ServiceCreated();
    virtual void Hook_InstallDoneShown();
    virtual bool Stats_IsUploadEnabled() const;
    virtual bool Stats_Upload();
    virtual bool IsFeatureInstalled(const TFeature& aFeature) const;
    virtual void SetOptionalFeatureInstalled(const TFeature& aFeature, bool aInstalled);
    virtual bool SpecialActions_IsEnabled() const;
    virtual std::vector<TSpecialActionClass> SpecialActions_GetActionsToExecute() const;
    virtual std::unique_ptr<TCustomSpecialAction> SpecialActions_MakeAction(const QString& aClassName) const;
    virtual std::vector<TInstallActionClass> InstallActions_GetActionsToExecute() const;
    virtual bool GetIsSilent() const;

    // --- non-virtual ---
    QString FormatBitsJobName(const QString& aJobName, const QDateTime& aJobDateTime) const;
    QString Dir_UpdateDownload() const;
    static QString RegValue_LastUpdateCheck();
    static QString RegValue_LastUpdateInstall();
    QString File_UpdateClient() const;
    QString File_UpdateHelper() const;
    QString File_FeaturesToAdd() const;
    QString File_FeaturesToRemove() const;
    static QString FileName_UpdateSettings();
    static QString FileName_ProxySettings();
    static QString FileName_LastBitsJob();
    static QString FileName_UpdateState();
    static QString FileName_FeaturesToAdd();
    static QString FileName_FeaturesToRemove();
    static QString FileName_ServiceLog();
    static QString FileName_FilesLog();
    QString Mailslot_ServerName_Client() const;
    QString Mailslot_ServerName_Service() const;
    QString Url_UpdateFeed() const;

    // --- properties (read from and written to the settings store on each access) ---
    QDateTime LastUpdateCheck() const;
    void SetLastUpdateCheck(const QDateTime& aValue);
    QDateTime LastUpdateInstall() const;
    void SetLastUpdateInstall(const QDateTime& aValue);
    int32_t EulaVersion() const { return GetEulaVersion(); }
    int32_t AcceptedEulaVersion() const { return GetAcceptedEulaVersion(); }
    TFileVersion UpdateVersion() const;
    // Shifts the current value to UpdateVersionPrev first, also when it equals the new one.
    void SetUpdateVersion(const TFileVersion& aValue);
    TFileVersion UpdateVersionPrev() const;
    void SetUpdateVersionPrev(const TFileVersion& aValue);
    QString UpdateTimestamp() const;
    // Shifts the current value to UpdateTimestampPrev first, also when it equals the new one.
    void SetUpdateTimestamp(const QString& aValue);
    QString UpdateTimestampPrev() const;
    void SetUpdateTimestampPrev(const QString& aValue);
    QString UpdateChannelName() const;
    void SetUpdateChannelName(const QString& aValue);
    bool UpdateChannelSwitchPending() const;
    void SetUpdateChannelSwitchPending(bool aValue);
    bool ApplyOptionalFeaturesPending() const;

    // The program never writes the machine scope: its writers write nothing unless a writable store is given
    // here (tests; the store must be the one the machine scope reads). Null restores the default.
    static void SetMachineScopeWriter(platform::SettingsStore* aStore);

protected:
    // Machine-scope writes of the update state (nothing without a writer).
    void WriteMachineString(const QString& aName, const QString& aValue);
    void WriteMachineInteger(const QString& aName, int32_t aValue);
    void WriteMachineDateTime(const QString& aName, const QDateTime& aValue);

private:
    TUpdatePaths fPaths;
};

// The class reference GetUpdateConfig creates its object from (set by the product's configuration unit).
using TUpdateConfigClass = std::unique_ptr<TCustomUpdateConfig> (*)();
void SetUpdateConfigClass(TUpdateConfigClass aClass);
TUpdateConfigClass UpdateConfigClass();

// The one configuration of the process, created on first use and published with one compare-and-exchange.
// Raises Exception when no class is set.
TCustomUpdateConfig& GetUpdateConfig();
// Frees the published object (the finalisation; tests use it to start afresh).
void ReleaseUpdateConfig();
