/*
 * Plays the other side of a file exchange and of the program installed there. TRevitPeer wraps a
 * transfer in an envelope and writes it to the shared folder, and takes the answer from a second
 * file, which it deletes. TPeerRevitLocator lays out a small installation under its root, for
 * version 2022 alone.
 */
#include "stand-ins/revit-peer/RevitPeer.h"

#include "platform/AtomicFile.h"
#include "platform/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace revitpeer {

namespace {

const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

QByteArray readAll(const QString& aFileName) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Cannot read %1").arg(aFileName));
    return file.readAll();
}

void writeFile(const QString& aPath, const QByteArray& aBytes) {
    QDir().mkpath(QFileInfo(aPath).absolutePath());
    QFile file(aPath);
    if (file.open(QIODevice::WriteOnly)) file.write(aBytes);
}

} // namespace

TRevitPeer::TRevitPeer(QString aFolder)
    : FFolder(aFolder.isEmpty() ? shell::RevitExchangeFolder() : std::move(aFolder)) {
    shell::RegisterRevitTypes();
}

void TRevitPeer::SendTransfer(const QString& aTransferJson) {
    shell::TRevitTransfer transfer;
    // Parsing comes first, so text that is no transfer throws before a folder or file is touched.
    // The transfer then travels as a JSON string inside the envelope's own JSON.
    if (!transfer.FromJSON(aTransferJson)) throw Exception(QStringLiteral("Not a transfer"));
    shell::TDataExchangeObject envelope;
    envelope.FJson = transfer.ToJSON();
    if (!shell::CreatePrivateFolder(FFolder))
        throw Exception(QStringLiteral("Cannot create %1").arg(FFolder));
    // With the byte-order mark: without one the program reads the file in the ANSI code page.
    platform::writeFileAtomically(QDir(FFolder).filePath(QStringLiteral("revit.json")),
                                  kUtf8Mark + envelope.ToJSON().toUtf8());
}

void TRevitPeer::SendTransferFile(const QString& aFileName) {
    QByteArray bytes = readAll(aFileName);
    // SendTransfer adds the mark to the envelope; here it has to go, so that it does not reach the
    // parser as part of the text.
    if (bytes.startsWith(kUtf8Mark)) bytes.remove(0, kUtf8Mark.size());
    SendTransfer(QString::fromUtf8(bytes));
}

std::optional<shell::TDataExchangeObject> TRevitPeer::Receive() {
    const QString path = QDir(FFolder).filePath(QStringLiteral("zeltor.json"));
    if (!QFileInfo::exists(path)) return std::nullopt;
    const QByteArray bytes = readAll(path);
    // Removed before parsing: an answer with invalid JSON throws once and is not met again by the
    // next call. No file at all is not an error but an empty result.
    QFile::remove(path);
    shell::TDataExchangeObject envelope;
    if (!envelope.FromJSON(QString::fromUtf8(bytes))) throw Exception(QStringLiteral("Invalid JSON"));
    return envelope;
}

bool TRevitPeer::Pending() const {
    return QFileInfo::exists(QDir(FFolder).filePath(QStringLiteral("revit.json")));
}

TPeerRevitLocator::TPeerRevitLocator(QString aRoot) : FRoot(std::move(aRoot)) {
    // FRoot is already set here, and both path methods build on it. writeFile creates the parent
    // folders.
    writeFile(ProgramFile(2022), "peer");
    writeFile(QDir(AddinFolder(2022)).filePath(shell::TRevitUtility::AddinManifestName()), "<peer/>");
}

QString TPeerRevitLocator::ProgramFile(int aVersion) const {
    return aVersion == 2022 ? FRoot + QStringLiteral("/Revit 2022/Revit.exe") : QString();
}

QString TPeerRevitLocator::AddinFolder(int aVersion) const {
    return aVersion == 2022 ? FRoot + QStringLiteral("/Addins/2022") : QString();
}

bool TPeerRevitLocator::IsRunning(const QString& aExecutableName) const {
    // Running means that the name matches, ignoring case, and that the program file exists, so
    // deleting that file makes the answer false.
    return aExecutableName.compare(QFileInfo(ProgramFile(2022)).fileName(), Qt::CaseInsensitive) == 0 &&
           QFileInfo::exists(ProgramFile(2022));
}

} // namespace revitpeer
