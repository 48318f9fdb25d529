// revit-peer: plays the Revit add-in over the exchange folder.
//   revit-peer send <transfer.json>   writes revit.json with the transfer's channels
//   revit-peer receive                prints zeltor.json's envelope (and removes the file); exit 1 without
//   one
// FASTRION_USER_ROOT relocates the exchange folder as it does for the program.
#include "platform/Exception.h"
#include "stand-ins/revit-peer/RevitPeer.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    QTextStream out(stdout), err(stderr);
    try {
        revitpeer::TRevitPeer peer;
        if (args.size() == 3 && args[1] == QLatin1String("send")) {
            peer.SendTransferFile(args[2]);
            return 0;
        }
        if (args.size() == 2 && args[1] == QLatin1String("receive")) {
            const auto envelope = peer.Receive();
            if (!envelope) return 1;
            out << envelope->ToJSON() << Qt::endl;
            return 0;
        }
        err << "usage: revit-peer send <transfer.json> | revit-peer receive" << Qt::endl;
        return 2;
    } catch (const std::exception& e) {
        err << e.what() << Qt::endl;
        return 1;
    }
}
