/*
 * Builds folder paths from the known folders, reads installation folders and the release-history
 * server from the registry, and cuts file names out of paths. Paths are joined with '/', and
 * whether a folder result ends with one depends on the function, so callers must check before
 * appending a name.
 */
#include "foundation/Utils.h"

#include "foundation/xRegistry.h"
#include "platform/KnownFolders.h"

namespace {

QString makerSubFolder(const char* name) {
    return platform::KnownFolders::makerFolder() + u'/' + QLatin1String(name);
}

QString installDirOf(const QString& key) {
    const QString name = QStringLiteral("InstallDir");
    for (TRegistryRootKey root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        QString folder;
        // The first root that holds the value ends the search, even when the value is empty.
        if (TRegistryHelper::GetString(root, key, name, folder))
            return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
    }
    return QString();
}

} // namespace

QString GetLicenseDir() {
    return makerSubFolder("License/");
}
QString GetPDFDir() {
    return makerSubFolder("PDF");
}
QString GetRevitDir() {
    return makerSubFolder("Revit/");
}
QString GetCADDir() {
    return makerSubFolder("CAD");
}
QString GetLanguageDllDir() {
    return platform::KnownFolders::dllFolder() + u'/';
}
QString GetDllDir() {
    return platform::KnownFolders::dllFolder() + u'/';
}

QString GetInstallDir() {
    return installDirOf(QStringLiteral("Software\\Brakvik"));
}
QString GetInstallDirQPN() {
    return installDirOf(QStringLiteral("Software\\Brakvik\\QPN"));
}

QString GetReleaseHistoryURL() {
    QString server = TRegistryHelper::GetStringOrDefault(
        HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Brakvik"), QStringLiteral("ReleaseHistoryServer"),
        QStringLiteral("https://www.brakvik.example"));
    // A loop, because the setting may end in several slashes: "host//" becomes "host" before the
    // path is added.
    while (server.endsWith(u'/'))
        server.chop(1);
    return server + QStringLiteral("/update/releasehistory/");
}

QString ExtractFileNameWithoutExt(const QString& aFileName) {
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole text.
    const QString name = aFileName.mid(aFileName.lastIndexOf(u'/') + 1);
    // Searched in the name alone, so dots in folders do not count: "a.b/c.tar.gz" gives "c.tar".
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}
