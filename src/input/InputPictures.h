#pragma once
// The pictures of the input pages' screen tips, kept as resources of this folder (pictures/*.png).
#include <QPixmap>
#include <QString>

namespace input {

// The picture of that name ("Abstandsmontage", "LanglochKonsole", …); a null picture for an unknown name.
QPixmap InputPicture(const QString& aName);

} // namespace input
