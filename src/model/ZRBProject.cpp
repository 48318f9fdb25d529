/*
 * Resets a project's header data and routes loading and saving through the callables held in one
 * process-wide TProjectFileFormat. Install has to fill them before the first load or save; until
 * then both raise EProjectFileError. Loading asks the legacy import first and turns to the JSON
 * reader only when that import declines the file.
 */
#include "model/ZRBProject.h"

#include "foundation/xRegistry.h"
#include "model/ZRBPosition.h"

#include <QDateTime>

namespace {
TProjectFileFormat& installedFormat() {
    // Built on first use, so Install also works when called during another file's static
    // initialisation.
    static TProjectFileFormat format;
    return format;
}

void requireFormat(bool aInstalled) {
    if (!aInstalled) throw EProjectFileError(QStringLiteral("No project file format is installed"));
}
} // namespace

void TProjectFileFormat::Install(TProjectFileFormat aFormat) {
    installedFormat() = std::move(aFormat);
}
const TProjectFileFormat& TProjectFileFormat::Installed() {
    return installedFormat();
}

TProject::TProject() : FPositions(std::make_unique<TPositions>()) {
    Initialize();
}
TProject::~TProject() = default;

void TProject::Initialize() {
    FBauteil.clear();
    FBauvorhaben.clear();
    FProjektnummer.clear();
    FAnschrift.clear();
    FBearbeiter.clear();
    FFileName.clear();
    FDatum = TDate{TRegistryHelper::DateTimeToNumber(QDateTime::currentDateTime())};
    FReportType = rtLang;
    FNotDecisiveProofChecked = false;
}

bool TProject::LoadFromFile(const QString& aFilename, TProjectFileFault* aWhy) {
    const TProjectFileFormat& format = TProjectFileFormat::Installed();
    requireFormat(format.ImportLegacy && format.Read);
    TProjectFileFault why;
    bool loaded = false;
    switch (format.ImportLegacy(*this, aFilename)) {
    case TLegacyImportResult::Imported:
        return true;
    case TLegacyImportResult::Refused:
        break;
    case TLegacyImportResult::Declined: {
        const TLoadFileResult result = format.Read(*this, aFilename);
        loaded = result == lfr_Success;
        // This result alone gets its own kind; other reader failures, like a refused legacy
        // import, leave why at its default, Damaged.
        if (result == lfr_Error_TooNew) why.Kind = TProjectFileFault::TKind::NewerVersion;
        break;
    }
    }
    if (!loaded && aWhy) *aWhy = why;
    return loaded;
}

void TProject::SaveToFile(const QString& aFilename) const {
    const TProjectFileFormat& format = TProjectFileFormat::Installed();
    requireFormat(bool(format.Write));
    format.Write(*this, aFilename);
}
