#pragma once
// Scratch files of the tests: a fresh folder for one test, under the build folder (FASTRION_BUILD_DIR) so
// that it is on a file system that allows executing shared libraries, removed when the test ends; and a
// file read back.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

inline std::unique_ptr<QTemporaryDir> makeScratchFolder() {
    QString base = qEnvironmentVariable("FASTRION_BUILD_DIR");
    base = base.isEmpty() ? QDir::tempPath() : base + QStringLiteral("/test-scratch");
    QDir().mkpath(base);
    return std::make_unique<QTemporaryDir>(base + QStringLiteral("/platform-XXXXXX"));
}

// The contents of the file at path; empty when it cannot be read.
inline QByteArray readFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
