#pragma once
// Install folders, installation folders recorded at set-up, the release-history address and small helpers.
// The folders are the maker's folder under the common files folder (platform::KnownFolders), computed
// anew on every call; "dll" and "DLL" are one folder.
#include "foundation/DoubleList.h"

#include <QString>

QString GetLicenseDir();     // <maker>/License/
QString GetPDFDir();         // <maker>/PDF      (no trailing delimiter)
QString GetRevitDir();       // <maker>/Revit/
QString GetCADDir();         // <maker>/CAD      (no trailing delimiter)
QString GetLanguageDllDir(); // <maker>/dll/     (the language libraries)
QString GetDllDir();         // <maker>/dll/     (the calculation library)

// "InstallDir" of "Software\Brakvik" (of "Software\Brakvik\QPN"), machine scope first, then the user's when
// the machine has no such value; with a trailing delimiter, empty when neither holds it. A value that is
// present but empty gives an empty result (never the root folder) and the user's scope is not consulted.
QString GetInstallDir();
QString GetInstallDirQPN();

// The base address of the release-history pages: the maker's server (machine setting "Software\Brakvik"
// "ReleaseHistoryServer") followed by "/update/releasehistory/".
QString GetReleaseHistoryURL();

// The file-name part of a path without its extension (from the last dot of the file name on).
QString ExtractFileNameWithoutExt(const QString& aFileName);

// The check chose the UI font of the newer system generations; this system always is one.
inline bool IsWindowsVistaOrNewer() {
    return true;
}
