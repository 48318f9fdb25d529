// Drives the container reader: tagged zlib or plain text, damaged or not, it must return true or false.
#include "persistence/JsonText.h"
#include "persistence/PersistJson.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    if (TPersist_Json::PersistObject_LoadFromBytes(bytes, 0, &persist, root))
        (void)JsonText::Print(*root, false);
    if (size > 2) TPersist_Json::PersistObject_LoadFromBytes(bytes, 2, &persist, root);
    return 0;
}
