#pragma once
// Windows codepage 1252 (text below store version 17, passwords, proxy fields). The five bytes 1252 leaves
// undefined (0x81 0x8D 0x8F 0x90 0x9D) map to the C1 controls of the same number, so all 256 bytes
// round-trip.
#include <QByteArray>
#include <QString>

namespace platform {

QString decode1252(const QByteArray& bytes);
// Characters 1252 cannot represent become `replacement`.
QByteArray encode1252(const QString& text, char replacement = '?');

} // namespace platform
