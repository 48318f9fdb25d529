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

// Why a project file was refused, as the user is told it; the exception's message is the developer's text.
struct TProjectFileFault {
    enum class TKind : uint8_t {
        Damaged,        // no project file, or damaged
        Unreadable,     // the file cannot be opened
        NewerVersion,   // written by a newer version of the program
        TooLarge,       // larger than the size cap (Limit, in MiB)
        NotConvertible, // Value cannot be read as its field's type
        OutOfRange,     // Value outside Min..Max
        BelowMinimum,   // Value below Min
        TooLong,        // a text longer than Limit characters
        NotFinite,      // a number that is not finite
        TooMany,        // Value items where at most Limit are allowed
    };
    TKind Kind = TKind::Damaged;
    int Position = 0; // from 1; 0 when the fault is not in a position
    QString Field;    // the field's path in the file
    QString Value;    // the stored value as text
    QString Min;
    QString Max;
    qint64 Limit = 0;
};

class EProjectFileError : public Exception {
public:
    explicit EProjectFileError(QString aMessage, TProjectFileFault aFault = {})
        : Exception(std::move(aMessage)), FFault(std::move(aFault)) {}
    const TProjectFileFault& Fault() const noexcept { return FFault; }

private:
    TProjectFileFault FFault;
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
    // On false, aWhy (when given) receives the reason.
    bool LoadFromFile(const QString& aFilename, TProjectFileFault* aWhy = nullptr);
    // Raises EProjectFileError when no format is installed, and what the writer raises.
    void SaveToFile(const QString& aFilename) const;
};
