#pragma once
// The picture export of a drawing: the file name proposed to the user and the encodings chosen by the save
// dialog's filter entry.
#include <QByteArray>
#include <QString>

#include <optional>

class QImage;

namespace graphic_form {

// The save dialog's filter; entry 1 BMP, 2 JPEG, 3 PNG.
inline constexpr char kPictureFilter[] =
    "Windows Bitmap|*.bmp|JPG/JPEG Format|*.jpg|PNG Portable Network Graphics|*.png";
inline constexpr int kJpegQuality = 90;

// The text after the last path or drive separator ("/", "\" or ":").
QString FileNamePart(const QString& aPath);
// The file-name part of the position number; when the number is empty, that of the project's file name
// without its extension.
QString ProposedPictureFileName(const QString& aPositionNumber, const QString& aProjectFileName);
// The same for dmZRB's current position and project (kept apart from the drawing headers: the position's
// headers and the scene's cannot share a translation unit).
QString ProposedPictureFileName();
// The picture encoded by the 1-based filter entry: 1 BMP, 2 JPEG (quality 90), 3 PNG; none for any other
// entry. Raises when the encoder fails.
std::optional<QByteArray> EncodePicture(const QImage& aPicture, int aFilterIndex);

} // namespace graphic_form
