#include "platform/Shell.h"

#include "platform/InstalledService.h"

#include <QProcess>

namespace platform {

namespace {

class DesktopShell : public Shell {
public:
    bool open(const QString& pathOrUrl) override {
        if (pathOrUrl.isEmpty()) return false;
        QString argument = pathOrUrl;
        // A path starting with "-" would read as an option of xdg-open.
        if (argument.startsWith(QLatin1Char('-'))) argument.prepend(QLatin1String("./"));
        return QProcess::startDetached(QStringLiteral("xdg-open"), {argument});
    }
    bool start(const QString& program, const QStringList& arguments) override {
        if (program.isEmpty()) return false;
        return QProcess::startDetached(program, arguments);
    }
};

InstalledService<Shell>& installed() {
    static InstalledService<Shell> instance;
    return instance;
}

} // namespace

Shell::~Shell() = default;

Shell& Shell::instance() {
    return installed().get([] { return std::make_unique<DesktopShell>(); });
}

void Shell::install(std::unique_ptr<Shell> shell) {
    installed().install(std::move(shell));
}

bool RecordingShell::open(const QString& pathOrUrl) {
    FCalls.push_back(Call{QString(), {pathOrUrl}});
    return result;
}

bool RecordingShell::start(const QString& program, const QStringList& arguments) {
    FCalls.push_back(Call{program, arguments});
    return result;
}

} // namespace platform
