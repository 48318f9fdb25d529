#pragma once
// The import of legacy project files: object-store files whose first top-level object is the project, its
// children the positions, their parts told apart by type id and every value a numbered short property. The
// import only reads; an imported project is saved in the current JSON form.
#include "model/ZRBProject.h"
#include "objectstore/UniversalList.h"

#include <QString>

// The store list of a legacy project file.
class TZRBUniversalList : public TUniversalList {
public:
    TZRBUniversalList() = default;

    // Whether the file, unpacked as the store unpacks it without a password, carries the store header
    // (one byte, then 0x4EF4AD45). A file that cannot be read raises EProjectFileError; one shorter than five
    // bytes raises the stream's read error, a damaged packed file the store's.
    static bool IsUniListProject(const QString& aFileName);
};

class TZRBUnilistFileIOUtils {
public:
    explicit TZRBUnilistFileIOUtils(TProject* aProject) : FProject(aProject) {}

    // Declined: no store header (the JSON reader takes the file). Refused: the store could not load the file
    // (the store has reported why) or it was written by a newer version (text 1612 is shown); the project is
    // untouched. Imported: the header and every position were read. Raises what IsUniListProject raises and,
    // in the store's exception mode, the store's read errors.
    TLegacyImportResult ConvertFromUnilistFile(const QString& aFileName);

private:
    void readProject(const TUniversalObject& aProject);

    TProject* FProject; // not owned
};

// The import for ZRBProjectFileFormat.
TLegacyImportResult ImportLegacyProject(TProject& aProject, const QString& aFileName);
