// Drives the reader of the recent-files list file (older JSON persistence): any bytes give lists or nothing.
#include "persistence/JsonPersist.h"
#include "persistence/RecentFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto root =
        vAvodedoruzi::Json_LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!root) return 0;
    TRecentFiles recent(10);
    vAvodedoruzi::Object_LoadFromJson(*root, persistence::detail::actualObject(&recent),
                                      vAvodedoruzi::pibObject, vAvodedoruzi::kRecentFilesOptions);
    recent.AddRecentFile(QStringLiteral("/tmp/x.tqm"));
    (void)JsonDocument::Print(*root, true);
    return 0;
}
