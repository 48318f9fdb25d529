// Drives the readers of the Revit exchange: any bytes of "revit.json" must decode, read as an envelope or
// fail cleanly; the envelope's data must read as a transfer with every channel's project data or fail
// cleanly; a transfer that reads prints to a text that reads to the same text.
#include "model/ZRBPosition.h"
#include "shell/RevitConnection.h"
#include "shell/RevitData.h"
#include "shell/RevitExchange.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        RegisterPositionTypes();
        shell::RegisterRevitTypes();
        return true;
    }();
    (void)registered;
    const QString text = shell::DecodeExchangeText(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    shell::TDataExchangeObject envelope;
    const QString payload = envelope.FromJSON(text) ? envelope.FJson : text;
    shell::TRevitTransferReader reader({});
    if (!reader.FromJSON(payload)) return 0;
    const QString printed = reader.Transfer().ToJSON();
    shell::TRevitTransfer again;
    if (!again.FromJSON(printed) || again.ToJSON() != printed) std::abort();
    return 0;
}
