#pragma once
// The pictures of the input pages' screen tips, kept as resources of this folder (pictures/*.png).
#include <QString>

namespace input {

// The file of the picture of that name ("Abstandsmontage", "LanglochKonsole", …), which a tip reads when it
// is shown; empty for an unknown name.
QString InputPictureFile(const QString& aName);

} // namespace input
