// Feeds arbitrary bytes to the dense matrix's stream reader: it either loads or raises, never reads past the
// end.
#include "cad/geometry/Matrix.h"
#include "platform/Exception.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TMatrix matrix;
    try {
        matrix.LoadFromStream(buffer);
        (void)matrix.GetDeterminante();
    } catch (const Exception&) {
    }
    return 0;
}
