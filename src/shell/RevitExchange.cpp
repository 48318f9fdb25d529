/*
 * Connects the program's user interface with the global Revit connection. Received text is checked
 * and held by a TRevitTransferReader until its positions are loaded, while TRevitExchange hooks
 * the handlers onto the connection and opens the export dialog. FromJSON has to succeed before
 * LoadPositions is of use.
 */
#include "shell/RevitExchange.h"

#include "shell/RevitConnection.h"
#include "shell/RevitData.h"
#include "shell/RevitExportForm.h"

#include "model/ZRBPosition.h"

namespace shell {

TRevitTransferReader::TRevitTransferReader(TRevitCatalog aCatalog)
    : FCatalog(aCatalog), FTransfer(std::make_unique<TRevitTransfer>()) {}
TRevitTransferReader::~TRevitTransferReader() = default;

bool TRevitTransferReader::FromJSON(const QString& aText) {
    // A fresh transfer keeps channels of an earlier text from mixing with the new ones.
    FTransfer = std::make_unique<TRevitTransfer>();
    if (!FTransfer->FromJSON(aText)) return false;
    // Only a trial run: the positions are thrown away on return, and one channel with unreadable
    // project data rejects the whole transfer.
    std::vector<std::unique_ptr<TZRBPosition>> positions;
    for (int i = 0; i < FTransfer->ChannelList().Count(); ++i)
        if (!TRevitImportHelper::ReadProjectData(FTransfer->ChannelList().Items(i).FProjectData, positions))
            return false;
    return true;
}

int TRevitTransferReader::ChannelCount() const {
    return FTransfer->ChannelList().Count();
}

QString TRevitTransferReader::ProjectName() const {
    return FTransfer->FProjectName;
}

void TRevitTransferReader::LoadPositions(TPositions& aPositions) {
    TRevitImportHelper::LoadPositions(aPositions, FTransfer->ChannelList(), FCatalog);
}

TRevitExchange::TRevitExchange(std::function<TRevitCatalog()> aCatalog) : FCatalog(std::move(aCatalog)) {
    if (!FCatalog) FCatalog = [] { return TRevitCatalog::Program(); };
}

TRevitExchange::~TRevitExchange() {
    // Without a successful Start the handlers on the connection are not this object's and must
    // stay.
    if (!FStarted) return;
    if (TRevitConnection* connection = RevitConnection()) {
        connection->OnDataIn = {};
        if (auto* files = dynamic_cast<TFileBackend*>(&connection->Backend())) files->IsBusy = {};
    }
}

std::unique_ptr<IRevitTransfer> TRevitExchange::NewTransfer() {
    // The catalog is asked for on each call, so a reader gets the lists current at that moment.
    return std::make_unique<TRevitTransferReader>(FCatalog());
}

void TRevitExchange::SendEvent(int32_t aEvent) {
    if (TRevitConnection* connection = RevitConnection())
        connection->SendEvent(TConnectionEvent(aEvent), QString());
}

void TRevitExchange::Start(std::function<void(const QString&)> aDataIn, std::function<bool()> aBusy) {
    TRevitConnection* connection = RevitConnection();
    if (!connection) return;
    FStarted = true;
    connection->OnDataIn = std::move(aDataIn);
    // Only the file backend can hold back a file, so aBusy has no effect with another one. Both
    // handlers are set before Init, which starts the polling that calls them.
    if (auto* files = dynamic_cast<TFileBackend*>(&connection->Backend())) files->IsBusy = std::move(aBusy);
    connection->Init();
}

bool TRevitExchange::IsRevitInstalled() {
    return TRevitUtility::IsRevitInstalled();
}
bool TRevitExchange::IsAddinInstalled() {
    return TRevitUtility::IsAddinInstalled();
}
bool TRevitExchange::IsPluginInstalled() {
    return TRevitUtility::IsPluginInstalled();
}
bool TRevitExchange::InstallAddin() {
    return TRevitUtility::InstallAddin();
}

void TRevitExchange::ShowExportDialog(QWidget* aOwner) {
    TfrmRevitExport form(aOwner, FCatalog());
    form.ShowModal();
}

} // namespace shell
