#pragma once
// Reading and writing project files: the project is copied field by field into a version 2 schema object
// and stored as the compressed JSON container; reading checks the header, converts older versions and
// copies the schema object back. Calculation results are never stored.
#include "foundation/CommonTypeDefs.h"
#include "model/ZRBProject.h"

#include <QString>

class TZRBFileIOUtils {
public:
    explicit TZRBFileIOUtils(TProject* aProject) : FProject(aProject) {}

    // Raises what the file system or the compressor raises; a failed save leaves the previous file intact.
    void SaveToFile(const QString& aFileName) const;
    // Anything but lfr_Success leaves the project untouched.
    TLoadFileResult LoadFromFile(const QString& aFileName);

private:
    TProject* FProject; // not owned
};

// The reader and writer of this unit, with the given legacy import, for TProjectFileFormat::Install.
TProjectFileFormat ZRBProjectFileFormat(
    std::function<TLegacyImportResult(TProject& aProject, const QString& aFileName)> aImportLegacy);
