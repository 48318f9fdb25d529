#include "platform/Shell.h"

#include "platform/InstalledService.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace platform {

namespace {

// Starts the program in a session of its own with an argument vector and this process's environment (PATH
// searched for a bare name). posix_spawn neither copies the address space nor runs a shell, and it reports
// a program that cannot be executed; a thread of ours reaps the child, so none is left as a zombie.
bool spawnDetached(const QString& program, const QStringList& arguments) {
    std::vector<QByteArray> encoded;
    encoded.reserve(size_t(arguments.size()) + 1);
    encoded.push_back(QFile::encodeName(program));
    for (const QString& argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    argv.reserve(encoded.size() + 1);
    for (QByteArray& bytes : encoded)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return false;
    sigset_t signalSet;
    sigemptyset(&signalSet);
    posix_spawnattr_setsigmask(&attributes, &signalSet);
    sigaddset(&signalSet, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signalSet);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return false;
    std::thread([child] {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

class DesktopShell : public Shell {
public:
    bool open(const QString& pathOrUrl) override {
        if (pathOrUrl.isEmpty()) return false;
        QString argument = pathOrUrl;
        // A path starting with "-" would read as an option of xdg-open.
        if (argument.startsWith(QLatin1Char('-'))) argument.prepend(QLatin1String("./"));
        return spawnDetached(QStringLiteral("xdg-open"), {argument});
    }
    bool start(const QString& program, const QStringList& arguments) override {
        if (program.isEmpty()) return false;
        return spawnDetached(program, arguments);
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
