/*
 * Checks how the program opens documents and starts other programs. The first test swaps in a
 * RecordingShell, which notes the calls and starts nothing, and install(nullptr) brings the
 * default back. The others start real processes with the default one; as start() does not wait for
 * them, the tests poll for a file the child writes, for at most five seconds.
 */
#include "platform/Shell.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <unistd.h>

using namespace platform;

TEST(Shell, RecordingShellIsInstalledAndRecords) {
    auto recording = std::make_unique<RecordingShell>();
    // install() takes over ownership, so this plain pointer is kept to reach the recorder; it is
    // valid until another shell is installed.
    RecordingShell* shell = recording.get();
    Shell::install(std::move(recording));
    EXPECT_TRUE(Shell::instance().open(QStringLiteral("https://example.invalid/manual.pdf")));
    // Later calls now report failure, yet they are still recorded.
    shell->result = false;
    EXPECT_FALSE(
        Shell::instance().start(QStringLiteral("/opt/BrakvikUpdate"), {QStringLiteral("-check"), {}}));
    ASSERT_EQ(shell->calls().size(), 2u);
    // An opened document is recorded with an empty program and its address as the one argument,
    // which tells it apart from a start.
    EXPECT_TRUE(shell->calls()[0].program.isEmpty());
    EXPECT_EQ(shell->calls()[0].arguments, QStringList{QStringLiteral("https://example.invalid/manual.pdf")});
    EXPECT_EQ(shell->calls()[1].program, QStringLiteral("/opt/BrakvikUpdate"));
    // The empty argument must keep its place in the list.
    EXPECT_EQ(shell->calls()[1].arguments, (QStringList{QStringLiteral("-check"), QString()}));
    Shell::install(nullptr);
}

TEST(Shell, DefaultStartPassesTheArgumentVectorWithoutAShell) {
    Shell::install(nullptr);
    auto scratch = makeScratchFolder();
    // Spaces, quotes and shell syntax reach the program as one argument, uninterpreted.
    const QString name = scratch->filePath(QStringLiteral("a b;$(echo c)'\"*"));
    ASSERT_TRUE(Shell::instance().start(QStringLiteral("touch"), {name}));
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(name) && timer.elapsed() < 5000)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_FALSE(Shell::instance().start(scratch->filePath(QStringLiteral("no-such-program")), {}));
    EXPECT_FALSE(Shell::instance().start(QString(), {}));
    EXPECT_FALSE(Shell::instance().open(QString()));
}

namespace {

// Children of this process that have ended but were not reaped.
int zombieChildren() {
    int zombies = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        // A process may end between the listing and this open, and entries that are no process
        // have no such file.
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "pid (comm) state ppid ...": the command name may hold spaces, so read after its closing bracket.
        const QByteArray line = stat.readAll();
        // For "12 (a b) Z 7 ..." the + 2 skips the bracket and the space, so fields[0] is "Z" and
        // fields[1] the parent's id, "7".
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] == "Z" && fields[1].toLongLong() == getpid()) ++zombies;
    }
    return zombies;
}

} // namespace

TEST(Shell, DefaultStartRunsTheProgramInItsOwnSessionAndReapsIt) {
    Shell::install(nullptr);
    auto scratch = makeScratchFolder();
    // In the script below, field 6 of the stat line is the session id and $$ the process id of sh.
    // The second "sh" fills $0, so the path arrives as $1.
    const QString record = scratch->filePath(QStringLiteral("session"));
    // The child writes its session id: a session of its own is led by the child itself.
    ASSERT_TRUE(Shell::instance().start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("cut -d\" \" -f6 /proc/$$/stat > \"$1\"; echo $$ >> \"$1\""),
         QStringLiteral("sh"), record}));
    QElapsedTimer timer;
    timer.start();
    QStringList lines;
    while (timer.elapsed() < 5000) {
        QFile file(record);
        if (file.open(QIODevice::ReadOnly)) {
            lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // The two lines are written one after the other, so a file with one line is read
            // again.
            if (lines.size() == 2) break;
        }
        QThread::msleep(10);
    }
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].trimmed().toLongLong(), lines[1].trimmed().toLongLong());
    // The child must also have left the session of this test.
    EXPECT_NE(lines[0].trimmed().toLongLong(), qlonglong(getsid(0)));
    // The child is reaped some time after it ends, so this waits for it within what is left of the
    // same five seconds.
    while (zombieChildren() > 0 && timer.elapsed() < 5000)
        QThread::msleep(10);
    EXPECT_EQ(zombieChildren(), 0);
}
