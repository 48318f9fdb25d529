#include "platform/Shell.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

using namespace platform;

TEST(Shell, RecordingShellIsInstalledAndRecords) {
    auto recording = std::make_unique<RecordingShell>();
    RecordingShell* shell = recording.get();
    Shell::install(std::move(recording));
    EXPECT_TRUE(Shell::instance().open(QStringLiteral("https://example.invalid/manual.pdf")));
    shell->result = false;
    EXPECT_FALSE(
        Shell::instance().start(QStringLiteral("/opt/BrakvikUpdate"), {QStringLiteral("-check"), {}}));
    ASSERT_EQ(shell->calls().size(), 2u);
    EXPECT_TRUE(shell->calls()[0].program.isEmpty());
    EXPECT_EQ(shell->calls()[0].arguments, QStringList{QStringLiteral("https://example.invalid/manual.pdf")});
    EXPECT_EQ(shell->calls()[1].program, QStringLiteral("/opt/BrakvikUpdate"));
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
