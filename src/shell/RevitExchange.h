#pragma once
// The Revit exchange as the main window and the Start tab use it: over the program's global connection, the
// locator and the program's catalog.
#include "shell/RevitHelpers.h"
#include "shell/RevitTransfer.h"

namespace shell {

class TRevitTransfer;

// A received transfer with every channel's project data read.
class TRevitTransferReader : public IRevitTransfer {
public:
    explicit TRevitTransferReader(TRevitCatalog aCatalog);
    ~TRevitTransferReader() override;
    bool FromJSON(const QString& aText) override;
    int ChannelCount() const override;
    QString ProjectName() const override;
    void LoadPositions(TPositions& aPositions) override;
    const TRevitTransfer& Transfer() const { return *FTransfer; }

private:
    TRevitCatalog FCatalog;
    std::unique_ptr<TRevitTransfer> FTransfer;
};

class TRevitExchange : public IRevitExchange {
public:
    // aCatalog: the lists to search (default: the program's catalog when asked).
    explicit TRevitExchange(std::function<TRevitCatalog()> aCatalog = {});
    // Takes the handlers it gave back from the connection, which outlives it.
    ~TRevitExchange() override;
    std::unique_ptr<IRevitTransfer> NewTransfer() override;
    void SendEvent(int32_t aEvent) override;
    void Start(std::function<void(const QString&)> aDataIn, std::function<bool()> aBusy) override;
    bool IsRevitInstalled() override;
    bool IsAddinInstalled() override;
    bool IsPluginInstalled() override;
    bool InstallAddin() override;
    void ShowExportDialog(QWidget* aOwner) override;

private:
    std::function<TRevitCatalog()> FCatalog;
    bool FStarted = false;
};

} // namespace shell
