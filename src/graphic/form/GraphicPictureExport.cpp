#include "graphic/form/GraphicPictureExport.h"

#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/Exception.h"

#include <QBuffer>
#include <QImage>

namespace graphic_form {

QString FileNamePart(const QString& aPath) {
    qsizetype last = -1;
    for (const QChar separator : {QChar(u'/'), QChar(u'\\'), QChar(u':')})
        last = std::max(last, aPath.lastIndexOf(separator));
    return aPath.mid(last + 1);
}

QString ProposedPictureFileName(const QString& aPositionNumber, const QString& aProjectFileName) {
    if (!aPositionNumber.isEmpty()) return FileNamePart(aPositionNumber);
    // Without its extension: the picture takes the one of its type, and the name proposed in the project's
    // folder is not the project file's own.
    const QString project = FileNamePart(aProjectFileName);
    const qsizetype dot = project.lastIndexOf(u'.');
    return dot > 0 ? project.left(dot) : project;
}

QString ProposedPictureFileName() {
    const TZRBPosition* position = dmZRB ? dmZRB->CurrentPosition() : nullptr;
    const TProject* project = dmZRB ? dmZRB->Project() : nullptr;
    return ProposedPictureFileName(position ? position->FNumber : QString(),
                                   project ? project->FFileName : QString());
}

std::optional<QByteArray> EncodePicture(const QImage& aPicture, int aFilterIndex) {
    const char* format = nullptr;
    int quality = -1;
    switch (aFilterIndex) {
    case 1:
        format = "BMP";
        break;
    case 2:
        format = "JPEG";
        quality = kJpegQuality;
        break;
    case 3:
        format = "PNG";
        break;
    default:
        return std::nullopt;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel; BMP and PNG keep the frame as it is.
    const QImage picture = aFilterIndex == 2 ? aPicture.convertToFormat(QImage::Format_RGB32) : aPicture;
    if (!picture.save(&buffer, format, quality))
        throw Exception(QStringLiteral("The picture could not be encoded as %1.").arg(QLatin1String(format)));
    return bytes;
}

} // namespace graphic_form
