#pragma once
// The texts the main window shows when a project file does not open: the load error with the file's name
// and the reason below it, and the note for a file named on the command line that does not exist.
#include <QString>

struct TProjectFileFault;

namespace shell {

QString ProjectFileRefusalText(const QString& aFileName, const TProjectFileFault& aFault);
QString ProjectFileNotFoundText(const QString& aFileName);

} // namespace shell
