/*
 * Asks the process-wide configuration for the switch and the client path, so the first call may
 * create that configuration; a std::exception from any of these steps is swallowed, not just one
 * from the start.
 */
#include "shell/UpdateCommonClientHook.h"

#include "shell/UpdateCommonConfig.h"

#include "platform/Shell.h"

#include <QFileInfo>

#include <exception>

void RunUpdateClient(const QString& aParameter) {
    try {
        TCustomUpdateConfig& config = GetUpdateConfig();
        if (!config.IsUpdateEnabled()) return;
        const QString client = config.File_UpdateClient();
        if (!QFileInfo(client).isFile()) return;
        platform::Shell::instance().start(client,
                                          aParameter.isEmpty() ? QStringList() : QStringList{aParameter});
    } catch (const std::exception&) {
        // A client that cannot be started leaves no trace.
    }
}
