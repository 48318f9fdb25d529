// Drives the project-file reader over any bytes: it must return a result code (or raise one of our
// exceptions for a value it cannot convert) and never crash; a failed read leaves the project as it was.
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/Exception.h"
#include "projectfile/ZRBFileIOUtils.h"

#include "FuzzInputFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString file = writeFuzzInputFile(data, size, "input.tqm");
    if (file.isEmpty()) return 0;
    TProject project;
    project.FBauteil = QStringLiteral("before");
    try {
        const TLoadFileResult result = TZRBFileIOUtils(&project).LoadFromFile(file);
        if (result != lfr_Success &&
            (project.FBauteil != QStringLiteral("before") || project.Positions().Count() != 0))
            std::abort();
    } catch (const Exception&) {
        if (project.FBauteil != QStringLiteral("before")) std::abort();
    }
    return 0;
}
