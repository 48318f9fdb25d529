#include "input/InputPictures.h"

#include <QFile>

namespace input {

QPixmap InputPicture(const QString& aName) {
    const QString path = QStringLiteral(":/input/pictures/%1.png").arg(aName);
    return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

} // namespace input
