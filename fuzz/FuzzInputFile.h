#pragma once
// The fuzz input as a file, for readers that take a file name: one file in a temporary folder of the run,
// rewritten for every input. An empty name means the file could not be written.
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

inline QString writeFuzzInputFile(const uint8_t* data, size_t size, const char* name) {
    static QTemporaryDir folder;
    const QString file = folder.filePath(QLatin1String(name));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
    out.write(reinterpret_cast<const char*>(data), qint64(size));
    return file;
}
