#pragma once
// Writes a whole file through a temporary file in the same folder, flushed and renamed over the target,
// so an interrupted write leaves the old file intact. Raises Exception with the reason on failure.
#include <QByteArray>
#include <QString>

namespace platform {

void writeFileAtomically(const QString& path, const QByteArray& data);

} // namespace platform
