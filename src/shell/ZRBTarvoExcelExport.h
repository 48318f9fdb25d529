#pragma once
// TZRBTarvoExcelExport: writes the exportable positions of a project into a workbook with a metric and an
// imperial sheet, one row per position. The project and the catalog lists are referenced, not owned.
#include <QString>

#include <functional>
#include <memory>

class TProject;
class TZRBPosition;
class TDBRailsList;
class TDBScrewslist;
class TDBRailsLengthlist;
class TDBScrewConnectionlist;

class TZRBTarvoExcelExport {
public:
    TZRBTarvoExcelExport();
    ~TZRBTarvoExcelExport();
    TZRBTarvoExcelExport(const TZRBTarvoExcelExport&) = delete;
    TZRBTarvoExcelExport& operator=(const TZRBTarvoExcelExport&) = delete;

    TProject* Project() const { return FProject; }
    void SetProject(TProject* aValue) { FProject = aValue; }
    TDBRailsList* DBRails() const { return FDBRails; }
    void SetDBRails(TDBRailsList* aValue) { FDBRails = aValue; }
    TDBScrewslist* DBSCrews() const { return FDBScrews; }
    void SetDBSCrews(TDBScrewslist* aValue) { FDBScrews = aValue; }
    TDBRailsLengthlist* DBRailsLength() const { return FDBRailsLength; }
    void SetDBRailsLength(TDBRailsLengthlist* aValue) { FDBRailsLength = aValue; }
    TDBScrewConnectionlist* DBScrewConnections() const { return FDBScrewConnections; }
    void SetDBScrewConnections(TDBScrewConnectionlist* aValue) { FDBScrewConnections = aValue; }

    // Builds the workbook and writes it through a temporary file renamed over aFileName. Raises Exception
    // when the project is missing or the workbook cannot be built or written; the old file then stays.
    void SaveToFile(const QString& aFileName);

    // The issuing company in the page header and footer (settings under Software\Brakvik).
    static QString CompanyName();
    static QString CompanyAddress(); // four lines joined by "\n"

    // A page header or footer text: "&L", "&C", "&R" with their sections, "&" inside them doubled and "\n"
    // as line break; sections are shortened from their ends so that the whole stays within 255 characters.
    static QString HeaderFooterText(const QString& aLeft, const QString& aCentre, const QString& aRight);

private:
    TProject* FProject = nullptr;
    TDBRailsList* FDBRails = nullptr;
    TDBScrewslist* FDBScrews = nullptr;
    TDBRailsLengthlist* FDBRailsLength = nullptr;
    TDBScrewConnectionlist* FDBScrewConnections = nullptr;
};

namespace tarvoexport_testing {
// Test seam: called before each row is written with the position; an exception it throws fails the export.
void setRowHook(std::function<void(const TZRBPosition&)> aHook);
} // namespace tarvoexport_testing
