#pragma once
// The connection to the Revit add-in over the exchange folder: the add-in writes "revit.json", this program
// polls for it and writes zeltor.json. Where Revit is installed, whether it runs and how it starts is asked
// of an injectable locator; the default one finds no Revit.
#include "shell/RevitData.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

namespace shell {

// Where to find Revit of one version and whether it runs.
class IRevitLocator {
public:
    virtual ~IRevitLocator() = default;
    // The program file of the version; empty when the version is not installed.
    virtual QString ProgramFile(int aVersion) const = 0;
    // The folder of the version's add-in manifests; empty when there is none.
    virtual QString AddinFolder(int aVersion) const = 0;
    // Whether a process of the program's executable name runs (case-insensitive).
    virtual bool IsRunning(const QString& aExecutableName) const = 0;

    // The locator in use; the default finds no Revit.
    static IRevitLocator& instance();
    // Replaces it; null restores the default.
    static void install(std::unique_ptr<IRevitLocator> aLocator);
};

class TRevitUtility {
public:
    static constexpr int kVersions[] = {2022, 2021, 2020, 2019, 2018};
    static QString AddinManifestName(); // "brakvik.revit.plugin.addin"
    static QString AddinLibraryName();  // "brakvik.revit.plugin.dll"
    // <common files>/Brakvik/Revit
    static QString PluginFolder();
    // The manifest path in the version's add-in folder; empty without a folder.
    static QString AddinManifest(int aVersion);

    static bool IsRevitInstalled();
    static bool IsAddinInstalled();
    static bool IsPluginInstalled();
    // Copies the manifest into the add-in folder of every installed version; raises Exception when a copy
    // fails.
    static bool InstallAddin();
    static bool IsRevitRunning();
    // Starts the newest installed version with the add-in (through platform::Shell::start).
    static void Launch();

private:
    static QString NewestWithAddin();
};

// <user local>/Brakvik/RevitPlugin/Exchange
QString RevitExchangeFolder();
// Creates the folder with its missing parents, each new one with mode 0700; false when that fails.
bool CreatePrivateFolder(const QString& aPath);
// An exchange file's text: by its byte-order mark (UTF-8, UTF-16 LE/BE), else Windows-1252.
QString DecodeExchangeText(const QByteArray& aBytes);

using TTextHandler = std::function<void(const QString& aText)>;

class TBackend : public QObject {
public:
    TTextHandler OnDataIn;
    virtual void Init() = 0;
    virtual void Shutdown() = 0;
    virtual void SendData(const QString& aJson) = 0;
};

class TFileBackend : public TBackend {
public:
    // aFolder: the exchange folder (empty: RevitExchangeFolder()); aClock: local time in milliseconds.
    explicit TFileBackend(QString aFolder = QString(), std::function<int64_t()> aClock = {});
    ~TFileBackend() override;

    // While it answers true, "revit.json" is left for a later tick.
    std::function<bool()> IsBusy;

    void Init() override;
    void Shutdown() override;
    void SendData(const QString& aJson) override;
    // One timer tick (public for tests).
    void Poll();

    const QString& Folder() const { return FFolder; }
    QTimer* Timer() const { return FTimer; }
    int64_t MsLaunchAttempt() const { return FMsLaunchAttempt; }

private:
    QString FFolder;
    std::function<int64_t()> FClock;
    QTimer* FTimer;
    int64_t FMsLaunchAttempt = 0;
};

class TRevitConnection {
public:
    // Without a backend, a file backend on the exchange folder.
    explicit TRevitConnection(std::unique_ptr<TBackend> aBackend = {});
    ~TRevitConnection();
    TRevitConnection(const TRevitConnection&) = delete;
    TRevitConnection& operator=(const TRevitConnection&) = delete;

    TTextHandler OnDataIn;
    TTextHandler OnCloseExportForm;

    void Init();
    void SendData(const QString& aJson);
    // Only while Revit runs.
    void SendEvent(TConnectionEvent aEvent, const QString& aJson);
    TBackend& Backend() const { return *FBackend; }

private:
    void Receive(const QString& aText);
    void Send(const TDataExchangeObject& aEnvelope);
    std::unique_ptr<TBackend> FBackend;
};

// The program's one connection (program start to end); null before it is installed.
TRevitConnection* RevitConnection();
void SetRevitConnection(std::unique_ptr<TRevitConnection> aConnection);

} // namespace shell
