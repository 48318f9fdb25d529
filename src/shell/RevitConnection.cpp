/*
 * Passes JSON envelopes to and from the Revit add-in through two files in one folder, and finds,
 * starts and equips Revit for that. Outgoing text is wrapped in a TDataExchangeObject by
 * TRevitConnection and written by its backend. Incoming text travels from a timer tick through
 * Poll and Receive to the handlers set on the connection. The file backend does not poll until
 * Init, and destroying the connection shuts its backend down.
 */
#include "shell/RevitConnection.h"

#include "platform/AtomicFile.h"
#include "platform/Codepage1252.h"
#include "platform/Exception.h"
#include "platform/KnownFolders.h"
#include "platform/Shell.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTimer>

#include <cerrno>
#include <sys/stat.h>

namespace shell {

namespace {

class TNoRevitLocator : public IRevitLocator {
public:
    QString ProgramFile(int) const override { return {}; }
    QString AddinFolder(int) const override { return {}; }
    bool IsRunning(const QString&) const override { return false; }
};

// Built on first use and already filled with the locator that finds nothing. The slot never
// becomes null, so instance() can dereference it unchecked.
std::unique_ptr<IRevitLocator>& locatorSlot() {
    static std::unique_ptr<IRevitLocator> slot = std::make_unique<TNoRevitLocator>();
    return slot;
}

bool fileExists(const QString& aPath) {
    return !aPath.isEmpty() && QFileInfo(aPath).isFile();
}

const QString kRevitFile = QStringLiteral("revit.json");
const QString kZeltorFile = QStringLiteral("zeltor.json");
constexpr int kPollInterval = 250;
constexpr int64_t kLaunchPause = 10000;

std::unique_ptr<TRevitConnection>& connectionSlot() {
    static std::unique_ptr<TRevitConnection> slot;
    return slot;
}

} // namespace

IRevitLocator& IRevitLocator::instance() {
    return *locatorSlot();
}

void IRevitLocator::install(std::unique_ptr<IRevitLocator> aLocator) {
    locatorSlot() = aLocator ? std::move(aLocator) : std::make_unique<TNoRevitLocator>();
}

// ---- TRevitUtility ----

QString TRevitUtility::AddinManifestName() {
    return QStringLiteral("brakvik.revit.plugin.addin");
}
QString TRevitUtility::AddinLibraryName() {
    return QStringLiteral("brakvik.revit.plugin.dll");
}
QString TRevitUtility::PluginFolder() {
    return platform::KnownFolders::makerFolder() + QStringLiteral("/Revit");
}
QString TRevitUtility::AddinManifest(int aVersion) {
    const QString folder = IRevitLocator::instance().AddinFolder(aVersion);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(AddinManifestName());
}

bool TRevitUtility::IsRevitInstalled() {
    for (int version : kVersions)
        if (fileExists(IRevitLocator::instance().ProgramFile(version))) return true;
    return false;
}

// Needs at least one installed version and a manifest for each installed one. With 2022 and 2020
// installed and a manifest for 2022 alone, the loop stops at 2020 and answers false.
bool TRevitUtility::IsAddinInstalled() {
    if (!IsRevitInstalled()) return false;
    for (int version : kVersions)
        if (fileExists(IRevitLocator::instance().ProgramFile(version)) && !fileExists(AddinManifest(version)))
            return false;
    return true;
}

bool TRevitUtility::IsPluginInstalled() {
    return fileExists(QDir(PluginFolder()).filePath(AddinLibraryName()));
}

// Reads the manifest once and writes it over whatever the installed versions have. False means
// there was no source file or no version to copy to. An exception in mid-loop leaves the copies
// already made for newer versions in place.
bool TRevitUtility::InstallAddin() {
    const QString source = QDir(PluginFolder()).filePath(AddinManifestName());
    if (!fileExists(source)) return false;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) throw Exception(file.errorString());
    const QByteArray manifest = file.readAll();
    bool copied = false;
    for (int version : kVersions) {
        const QString target = AddinManifest(version);
        if (!fileExists(IRevitLocator::instance().ProgramFile(version)) || target.isEmpty()) continue;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw Exception(QStringLiteral("Cannot create the folder of %1").arg(target));
        platform::writeFileAtomically(target, manifest);
        copied = true;
    }
    return copied;
}

// kVersions runs from newest to oldest, so the first match is the newest. With 2022 installed but
// lacking the manifest and 2021 complete, this returns the 2021 program.
QString TRevitUtility::NewestWithAddin() {
    for (int version : kVersions) {
        const QString program = IRevitLocator::instance().ProgramFile(version);
        if (fileExists(program) && fileExists(AddinManifest(version))) return program;
    }
    return {};
}

// Asks only about the program Launch would start, by file name. Without a version that has the
// add-in the answer is false, even if a Revit process exists.
bool TRevitUtility::IsRevitRunning() {
    const QString program = NewestWithAddin();
    return !program.isEmpty() && IRevitLocator::instance().IsRunning(QFileInfo(program).fileName());
}

void TRevitUtility::Launch() {
    const QString program = NewestWithAddin();
    if (!program.isEmpty()) platform::Shell::instance().start(program, {});
}

// ---- folder and texts ----

QString RevitExchangeFolder() {
    return platform::KnownFolders::localData() + QStringLiteral("/Brakvik/RevitPlugin/Exchange");
}

bool CreatePrivateFolder(const QString& aPath) {
    const QString path = QDir::cleanPath(QFileInfo(aPath).absoluteFilePath());
    if (QFileInfo(path).isDir()) return true;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString& part : parts) {
        current += QLatin1Char('/') + part;
        if (QFileInfo(current).isDir()) continue;
        // EEXIST covers a folder another process made between the check and this call. If the name
        // belongs to a plain file instead, the next mkdir or the final isDir fails.
        if (::mkdir(QFile::encodeName(current).constData(), 0700) != 0 && errno != EEXIST) return false;
    }
    return QFileInfo(path).isDir();
}

QString DecodeExchangeText(const QByteArray& aBytes) {
    if (aBytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(aBytes.mid(3));
    if (aBytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder(aBytes.mid(2));
    }
    if (aBytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        return decoder(aBytes.mid(2));
    }
    return platform::decode1252(aBytes);
}

// ---- TFileBackend ----

TFileBackend::TFileBackend(QString aFolder, std::function<int64_t()> aClock)
    : FFolder(aFolder.isEmpty() ? RevitExchangeFolder() : std::move(aFolder)), FClock(std::move(aClock)),
      FTimer(new QTimer(this)) {
    if (!FClock) FClock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    QObject::connect(FTimer, &QTimer::timeout, this, [this] { Poll(); });
}

TFileBackend::~TFileBackend() = default;

void TFileBackend::Init() {
    CreatePrivateFolder(FFolder);
    FTimer->setInterval(kPollInterval);
    FTimer->start();
}

void TFileBackend::Shutdown() {
    FTimer->stop();
}

// The timer is stopped meanwhile so that a handler running its own event loop, such as a dialog,
// is not entered again by a tick. It restarts only if it was active, so a direct call before Init
// does not start polling.
void TFileBackend::Poll() {
    const bool wasActive = FTimer->isActive();
    FTimer->stop();
    try {
        const QString path = QDir(FFolder).filePath(kRevitFile);
        if (QFileInfo::exists(path) && !(IsBusy && IsBusy())) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxExchangeTextSize) {
                const QString text = DecodeExchangeText(file.read(kMaxExchangeTextSize + 1));
                file.close();
                // Removing comes before delivering: a text whose handler throws is not delivered
                // twice, and a file that cannot be removed is held back, since it would otherwise
                // be delivered again on each tick.
                if (QFile::remove(path) && OnDataIn) OnDataIn(text);
            } else if (file.isOpen()) { // too large to be an envelope
                file.close();
                QFile::remove(path);
            }
        }
    } catch (...) {
        // Read, delete and handler errors are left for the next tick or dropped with the file.
    }
    if (wasActive) FTimer->start();
}

void TFileBackend::SendData(const QString& aJson) {
    if (!TRevitUtility::IsRevitRunning()) {
        const int64_t now = FClock();
        // FMsLaunchAttempt starts at 0, so with the default clock the first send may launch at
        // once. After an attempt at 50000 ms, a send at 60000 does not launch, as 10000 is not
        // above the pause; one at 60001 does. Without the pause, sends made while Revit is still
        // starting would each start it again.
        if (now - FMsLaunchAttempt > kLaunchPause) {
            TRevitUtility::Launch();
            FMsLaunchAttempt = now;
        }
    }
    try {
        CreatePrivateFolder(FFolder);
        platform::writeFileAtomically(QDir(FFolder).filePath(kZeltorFile), aJson.toUtf8());
    } catch (const std::exception&) {
        // Nothing is reported: the add-in reads whatever file is there.
    }
}

// ---- TRevitConnection ----

TRevitConnection::TRevitConnection(std::unique_ptr<TBackend> aBackend)
    : FBackend(aBackend ? std::move(aBackend) : std::make_unique<TFileBackend>()) {
    RegisterRevitTypes();
    // The lambda holds this, so the backend must not call it once the connection is gone; hence
    // the Shutdown in the destructor.
    FBackend->OnDataIn = [this](const QString& aText) { Receive(aText); };
}

TRevitConnection::~TRevitConnection() {
    FBackend->Shutdown();
}

void TRevitConnection::Init() {
    FBackend->Init();
}

void TRevitConnection::Send(const TDataExchangeObject& aEnvelope) {
    FBackend->SendData(aEnvelope.ToJSON());
}

void TRevitConnection::SendData(const QString& aJson) {
    TDataExchangeObject envelope;
    envelope.FJson = aJson;
    Send(envelope);
}

void TRevitConnection::SendEvent(TConnectionEvent aEvent, const QString& aJson) {
    // Returning here also keeps an event from starting Revit, which SendData of the file backend
    // would do.
    if (!TRevitUtility::IsRevitRunning()) return;
    TDataExchangeObject envelope;
    envelope.FJson = aJson;
    envelope.FIsEvent = true;
    envelope.FEvent = int32_t(aEvent);
    Send(envelope);
}

void TRevitConnection::Receive(const QString& aText) {
    TDataExchangeObject envelope;
    // When TFileBackend delivers, this exception ends in the catch of Poll, with the file already
    // deleted.
    if (!envelope.FromJSON(aText)) throw Exception(QStringLiteral("Invalid JSON"));
    if (!envelope.FIsEvent) {
        if (OnDataIn) OnDataIn(envelope.FJson);
    } else if (envelope.FEvent == ceCloseExportForm) {
        if (OnCloseExportForm) OnCloseExportForm(envelope.FJson);
    }
}

TRevitConnection* RevitConnection() {
    return connectionSlot().get();
}

void SetRevitConnection(std::unique_ptr<TRevitConnection> aConnection) {
    // Destroys the former connection, if any, so pointers obtained earlier from RevitConnection()
    // must not be used afterwards.
    connectionSlot() = std::move(aConnection);
}

} // namespace shell
