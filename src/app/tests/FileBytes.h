// Bytes of files for the tests that open damaged project files.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

namespace apptest {

inline QByteArray RandomBytes(int aCount, quint32 aSeed) {
    QRandomGenerator random(aSeed);
    QByteArray bytes(aCount, '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

inline QByteArray ReadAll(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace apptest
