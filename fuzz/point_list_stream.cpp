// Feeds arbitrary bytes to the point list's stream reader, which keeps what it could read and never fails.
#include "cad/geometry/Point3DList.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TPoint3DList list;
    list.LoadFromSream(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    QByteArray again;
    list.SaveToStream(again, 1);
    return 0;
}
