// The report's header logo as a report reads it: the file's header gives the picture's size (only a logo of
// at most 8192 pixels a side replaces the built-in one), then the renderer decodes it. Any bytes must be
// read or declined cleanly, in the header and in the decoding.
#include "report/engine/Picture.h"
#include "report/render/DisplayList.h"

#include "FuzzInputFile.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString file = writeFuzzInputFile(data, size, "logo");
    if (file.isEmpty()) return 0;
    const report::Picture picture = report::Picture::fromFile(file);
    if (picture.isNull() || picture.width() > 8192 || picture.height() > 8192) return 0;
    const QImage decoded = report::render::decodePicture(picture);
    (void)decoded.isNull();
    return 0;
}
