// Bytes of files for the tests that open damaged project files.
#pragma once

#include "persistence/PersistContainer.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include <vector>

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

struct DamagedFile {
    const char* Name; // fit for a file name
    QByteArray Content;
};

// The damaged forms of a saved project file (aSaved, container tag first) that must not load.
inline std::vector<DamagedFile> DamagedProjectFiles(const QByteArray& aSaved) {
    return {
        {"random-bytes", RandomBytes(4096, 7)},
        {"truncated", aSaved.left(aSaved.size() / 2)},
        {"tag-and-garbage", aSaved.left(4) + RandomBytes(512, 11)},
        {"tag-and-bad-json", PersistContainer::Compress(R"({"Positions": [{"FNumber": )")},
    };
}

} // namespace apptest
