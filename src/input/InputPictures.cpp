/*
 * Builds a Qt resource path from a picture name and checks it exists.
 */
#include "input/InputPictures.h"

#include <QFile>

namespace input {

QString InputPictureFile(const QString& aName) {
    const QString path = QStringLiteral(":/input/pictures/%1.png").arg(aName);
    return QFile::exists(path) ? path : QString();
}

} // namespace input
