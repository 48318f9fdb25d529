// Drives the legacy project import over any bytes: it must decline, refuse or import (or raise one of our
// exceptions for a file too short or damaged to read) and never crash; only an import changes the project.
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "objectstore/UniCommon.h"
#include "platform/Exception.h"
#include "projectfile/ZRBUnilistFileIOUtils.h"

#include "FuzzInputFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UniShowErrorMessages = true;
    UniMessageHandler = [](const QString&, TUniMsgType, unsigned, int) { return 0; };
    const QString file = writeFuzzInputFile(data, size, "input.tqm");
    if (file.isEmpty()) return 0;
    TProject project;
    project.FBauteil = QStringLiteral("before");
    project.FPositions->FItems.push_back(std::make_unique<TZRBPosition>());
    const auto untouched = [&] {
        return project.FBauteil == QStringLiteral("before") && project.Positions().Count() == 1;
    };
    try {
        if (ImportLegacyProject(project, file) != TLegacyImportResult::Imported && !untouched()) std::abort();
    } catch (const Exception&) {
        if (!untouched()) std::abort();
    }
    return 0;
}
