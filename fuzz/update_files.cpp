// The update client's files as the program reads them: any bytes decode as a settings text (by their
// byte-order mark, else as Windows-1252), and that text binds as the update settings, as the proxy settings
// with their enciphered fields, as the older proxy file's enciphered password and as the published manifest,
// or each reader declines it cleanly.
#include "platform/SettingsStore.h"
#include "shell/CustomerUpdateConfig.h"
#include "shell/UpdateCommonMetaCollections.h"
#include "shell/UpdateCommonProxySettings.h"
#include "shell/UpdateCommonSettings.h"

#include "FuzzInputFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool settings = [] {
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        return true;
    }();
    (void)settings;
    const QString file = writeFuzzInputFile(data, size, "update.json");
    if (file.isEmpty()) return 0;
    const QString text = update_files::ReadSettingsText(file);
    TUpdateSettings update;
    update.LoadFromJson(text);
    TProxySettings proxy;
    proxy.LoadFromJson(text);
    (void)proxy.GetManualProxyServer();
    (void)TProxySettingsOld::Decrypt(text);
    TUpdateMetaManifest manifest;
    if (manifest.LoadFromFile(file)) manifest.MakePathsAbsolute(QStringLiteral("/base"));
    return 0;
}
