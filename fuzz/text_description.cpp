// Feeds arbitrary bytes to the text description's stream reader: it either loads, ignores another version
// or raises, and never reads past the end.
#include "cad/scene/GLKVBText.h"
#include "platform/Exception.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TGLTextDescription description;
    try {
        description.LoadFromStream(bytes);
        (void)description.SaveToStream();
    } catch (const Exception&) {
    }
    return 0;
}
