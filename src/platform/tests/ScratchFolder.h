#pragma once
// A fresh folder for one test, under the build folder (FASTRION_BUILD_DIR) so that it is on a file
// system that allows executing shared libraries; removed when the test ends.
#include <QDir>
#include <QTemporaryDir>

#include <memory>

inline std::unique_ptr<QTemporaryDir> makeScratchFolder() {
    QString base = qEnvironmentVariable("FASTRION_BUILD_DIR");
    base = base.isEmpty() ? QDir::tempPath() : base + QStringLiteral("/test-scratch");
    QDir().mkpath(base);
    return std::make_unique<QTemporaryDir>(base + QStringLiteral("/platform-XXXXXX"));
}
