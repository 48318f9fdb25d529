// Drives the store file reader (cipher recognition, packer, header, list and object records) with outside
// bytes.
#include "objectstore/UniCommon.h"
#include "objectstore/UniversalList.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UniShowErrorMessages = true;
    UniShowIndexErrorMessages = true;
    UniAskUser = false;
    UniMessageHandler = [](const QString&, TUniMsgType, unsigned, int) { return 0; };
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* password : {"", "pw"}) {
        try {
            TUniversalList list;
            list.LoadFrom_OleVariant(bytes, QString::fromLatin1(password));
        } catch (const Exception&) {
            // A rejected stream raises the store's read error; anything else escapes and fails the run.
        }
    }
    return 0;
}
