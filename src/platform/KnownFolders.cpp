#include "platform/KnownFolders.h"

#include <QDir>
#include <QFileInfo>

#ifndef FASTRION_DEFAULT_MACHINE_ROOT
#define FASTRION_DEFAULT_MACHINE_ROOT "/usr/local/share/fastrion/machine"
#endif

namespace platform::KnownFolders {

namespace {

// Every folder is absolute and clean; the environment is read on each call so tests may change it.
QString absolute(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString userRoot() {
    const QString root = qEnvironmentVariable("FASTRION_USER_ROOT");
    return root.isEmpty() ? QString() : absolute(root);
}

// An XDG base folder: the variable when it holds an absolute path (the XDG rules ignore relative ones),
// otherwise $HOME/<fallback>.
QString xdgFolder(const char* variable, const char* homeFallback) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + QLatin1String(homeFallback));
}

// A per-user folder: <user root>/<underUserRoot> when the user root is set, otherwise the XDG base folder.
QString userFolder(const char* variable, const char* homeFallback, const char* underUserRoot) {
    const QString root = userRoot();
    if (root.isEmpty()) return xdgFolder(variable, homeFallback);
    return root + QLatin1Char('/') + QLatin1String(underUserRoot);
}

} // namespace

QString machineRoot() {
    const QString root = qEnvironmentVariable("FASTRION_MACHINE_ROOT");
    return absolute(root.isEmpty() ? QStringLiteral(FASTRION_DEFAULT_MACHINE_ROOT) : root);
}

QString commonFiles() {
    return machineRoot() + QLatin1String("/common-files");
}
QString commonData() {
    return machineRoot() + QLatin1String("/common-data");
}

QString userConfig() {
    return userFolder("XDG_CONFIG_HOME", ".config", "config") + QLatin1String("/Brakvik");
}

QString roamingData() {
    return userFolder("XDG_DATA_HOME", ".local/share", "data");
}

QString localData() {
    return userFolder("XDG_STATE_HOME", ".local/state", "state");
}

QString tempFolder() {
    return absolute(QDir::tempPath());
}

QString makerFolder() {
    return commonFiles() + QLatin1String("/Brakvik");
}
QString dllFolder() {
    return makerFolder() + QLatin1String("/dll");
}
QString dataFolder() {
    return makerFolder() + QLatin1String("/Data");
}

} // namespace platform::KnownFolders
