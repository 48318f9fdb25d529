#pragma once
// The program's update configuration: the client in <common files>/Brakvik/Update, the settings in
// <common data>/Brakvik/Update, the last-application marker, the old proxy file's migration.
#include "shell/UpdateCommonConfig.h"

#include <QString>

#include <functional>

class TUpdateConfig : public TCustomUpdateConfig {
public:
    static std::unique_ptr<TCustomUpdateConfig> New();

    QString Dir_Install() const override;
    QString Dir_UpdateClient() const override;
    QString Dir_UpdateConfig() const override;
    QString FileName_UpdateClient() const override;
    QString FileName_UpdateHelper() const override;
    QString RegKey_Update() const override;
    QString ServiceName() const override;
    // The machine setting "UpdateFeed", else the built-in address.
    QString UpdateFeed() const override;
    QString ResolveSpecialDir(const QString& aToken) const override;
    bool UseCacheBusting() const override;
    QString Mailslot_Prefix() const override;
    // Not the machine's Boolean "KeinUpdate" under Software\Brakvik.
    bool IsUpdateEnabled() const override;
    TUpdateChannel* GetUpdateChannel(TUpdateMetaManifest* aManifest) const override;
    bool ShouldUpdateModule(TUpdateMetaManifest* aManifest, TUpdateChannel* aChannel,
                            TUpdateModule* aModule) const override;
    void Hook_ServiceCreated() override;
    void Hook_InstallDoneShown() override;

    QString Dir_Install_Zrb() const;
    QString Dir_Install_Qpn() const;
    bool IsZrbInstalled() const;
    bool IsQpnInstalled() const;
    QString File_App_Zrb() const;
    QString File_App_Qpn() const;
    // "LastAppName" and "LastAppTime" in the user scope under RegKey_Update.
    void RememberLastApp(const QString& aAppName);
    void ForgetLastApp();
    // Empty when either value is missing or more than 30 whole minutes lie between the time and now.
    QString GetLastApp() const;
};

// GetUpdateConfig as the program's configuration; raises Exception for another class.
TUpdateConfig& GetCustomerUpdateConfig();

// The proxy settings of the older file "ProxySettings.json".
struct TProxySettingsOld {
    bool UseProxy = false;
    QString Address;
    int32_t Port = 0;
    bool UseProxyAuth = false;
    QString Username;
    QString Password;
    static QString Decrypt(const QString& aStored);
};

// Moves the old proxy file's settings into "update.proxy.json": the new file is written before the old one
// is deleted; an old file that cannot be deleted is renamed aside ("….old") and the error raised.
void MigrateOldProxySettings();

namespace update_testing {
// Test seam: replaces the removal of the old proxy file (null restores QFile::remove). Tests only.
void SetOldProxyFileRemover(std::function<bool(const QString&)> aRemover);
} // namespace update_testing
