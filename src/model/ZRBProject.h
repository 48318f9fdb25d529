#pragma once
// A project: the positions in display order and a few header texts. Reading and writing the project file
// belong to the project-file module, which installs its readers and writer here (TProjectFileFormat).
#include "foundation/CommonTypeDefs.h"
#include "foundation/ZeltorTypeDefs.h"
#include "persistence/PersistScalars.h"
#include "platform/Exception.h"

#include <QString>

#include <functional>
#include <memory>

class TPositions;
class TProject;

class EProjectFileError : public Exception {
public:
    using Exception::Exception;
};

// The answer of the legacy import for one file.
enum class TLegacyImportResult : uint8_t {
    Imported, // recognised and converted into the project
    Declined, // not a legacy file: the JSON reader takes it
    Refused,  // a legacy file that could not be imported
};

struct TProjectFileFormat {
    std::function<TLegacyImportResult(TProject& aProject, const QString& aFileName)> ImportLegacy;
    std::function<TLoadFileResult(TProject& aProject, const QString& aFileName)> Read;
    // Raises on failure.
    std::function<void(const TProject& aProject, const QString& aFileName)> Write;

    static void Install(TProjectFileFormat aFormat);
    static const TProjectFileFormat& Installed();
};

class TProject {
public:
    TProject();
    ~TProject();

    std::unique_ptr<TPositions> FPositions;
    QString FBauteil;
    QString FBauvorhaben;
    QString FProjektnummer;
    QString FAnschrift;
    QString FBearbeiter;
    QString FFileName;
    TDate FDatum{};
    TReportType FReportType = rtLang;
    bool FNotDecisiveProofChecked = false;

    TPositions& Positions() const { return *FPositions; }

    // Empties the header texts and the file name, dates the project now; the positions stay.
    void Initialize();
    // True when the legacy import converted the file or the JSON reader reports success. A legacy file the
    // import refuses is not handed to the JSON reader. Raises EProjectFileError when no format is installed.
    bool LoadFromFile(const QString& aFilename);
    // Raises EProjectFileError when no format is installed, and what the writer raises.
    void SaveToFile(const QString& aFilename) const;
};
