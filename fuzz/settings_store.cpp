// The settings file reader (registry.json): any bytes either load or raise SettingsError, and what loads
// writes back to a text that loads to the same settings.
#include "platform/SettingsStore.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        auto store = platform::SettingsStore::fromJson(bytes);
        const QByteArray written = store->toJson();
        auto again = platform::SettingsStore::fromJson(written);
        if (again->toJson() != written) __builtin_trap();
    } catch (const platform::SettingsError&) {
    }
    return 0;
}
