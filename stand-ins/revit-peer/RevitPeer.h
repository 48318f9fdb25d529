#pragma once
// The Revit test peer: plays the add-in over the exchange folder. It writes "revit.json" envelopes with the
// channels of a transfer file and reads zeltor.json back; its locator reports an installed, running Revit
// with the add-in, laid out under a folder of its own.
#include "shell/RevitConnection.h"

#include <QString>

#include <optional>

namespace revitpeer {

class TRevitPeer {
public:
    // aFolder: the exchange folder (empty: the folder rule the program uses).
    explicit TRevitPeer(QString aFolder = QString());

    const QString& Folder() const { return FFolder; }
    // Writes "revit.json" (atomically, UTF-8 with a byte-order mark) with the transfer text as the data of an
    // envelope; raises Exception when the text is not a transfer.
    void SendTransfer(const QString& aTransferJson);
    // The same with the transfer read from a UTF-8 file (with or without a byte-order mark).
    void SendTransferFile(const QString& aFileName);
    // The envelope of zeltor.json, removed once read; nothing while there is none.
    std::optional<shell::TDataExchangeObject> Receive();
    // True while "revit.json" waits for the program.
    bool Pending() const;

private:
    QString FFolder;
};

// Revit 2022 under aRoot, with its program file and add-in manifest; running as long as it exists.
class TPeerRevitLocator : public shell::IRevitLocator {
public:
    explicit TPeerRevitLocator(QString aRoot);
    QString ProgramFile(int aVersion) const override;
    QString AddinFolder(int aVersion) const override;
    bool IsRunning(const QString& aExecutableName) const override;

private:
    QString FRoot;
};

} // namespace revitpeer
