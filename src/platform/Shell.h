#pragma once
// In place of ShellExecuteW: open a document or URL with the desktop's handler, or start a program with an
// argument vector (never through a command shell). Injectable for tests.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform {

class Shell {
public:
    virtual ~Shell();
    virtual bool open(const QString& pathOrUrl) = 0;
    virtual bool start(const QString& program, const QStringList& arguments) = 0;

    // Default: open runs `xdg-open <path or URL>` detached like start (a path starting with "-" gets "./" in
    // front); start runs the program detached, in a session of its own (posix_spawn: PATH is searched for a
    // bare name, no shell sees the arguments, the child is reaped by a thread of ours). Both answer whether
    // the process could be started, not what it then did.
    static Shell& instance();
    // Replaces the process-wide shell; null restores the default.
    static void install(std::unique_ptr<Shell> shell);
};

// Test double: records every call and answers `result`.
class RecordingShell : public Shell {
public:
    struct Call {
        QString program;       // empty for open
        QStringList arguments; // for open: the one path or URL
    };
    bool result = true;
    bool open(const QString& pathOrUrl) override;
    bool start(const QString& program, const QStringList& arguments) override;
    const std::vector<Call>& calls() const { return FCalls; }

private:
    std::vector<Call> FCalls;
};

} // namespace platform
