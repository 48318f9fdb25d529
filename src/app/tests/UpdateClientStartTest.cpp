// The program start and shut-down start the update client (the build's stand-in, which records its
// arguments).
#include "app/ProgramStart.h"

#include "QStringPrinter.h"

#include "platform/SettingsStore.h"
#include "shell/UpdateCommonConfig.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Points the update client's record at a scratch folder and puts the variable's old value back
// afterwards; a test installs its machine settings before it calls InitializeUnits.
class UpdateClientStart : public ::testing::Test {
protected:
    void SetUp() override {
        FOldRecord = qgetenv("FASTRION_UPDATE_CLIENT_RECORD");
        qputenv("FASTRION_UPDATE_CLIENT_RECORD", record().toUtf8());
        ReleaseUpdateConfig();
    }
    void TearDown() override {
        ReleaseUpdateConfig();
        platform::SettingsStore::install(nullptr, nullptr);
        qputenv("FASTRION_UPDATE_CLIENT_RECORD", FOldRecord);
    }
    void installMachine(const QByteArray& aJson) {
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::fromJson(aJson, true));
    }
    QString record() const { return FFolder.filePath("record"); }
    // The record once it holds aLines lines, or what it holds after aMilliseconds.
    QByteArray recorded(int aLines, int aMilliseconds = 10000) const {
        QElapsedTimer timer;
        timer.start();
        QByteArray content;
        do {
            QFile file(record());
            if (file.open(QIODevice::ReadOnly)) content = file.readAll();
            // Counting line ends keeps a half-written last line from passing as complete.
            if (content.count('\n') >= aLines) break;
            QThread::msleep(20);
        } while (timer.elapsed() < aMilliseconds);
        return content;
    }

    // GoogleTest builds a new fixture for each test, so no record carries over from the test
    // before.
    QTemporaryDir FFolder;
    QByteArray FOldRecord;
};

} // namespace

TEST_F(UpdateClientStart, StartAndExitRecordStartedThenClosed) {
    installMachine("{}");
    app::InitializeUnits();
    // Waiting for the first line before the shut-down keeps the two entries in order.
    EXPECT_EQ(recorded(1), "-started\n");
    app::FinalizeUnits();
    EXPECT_EQ(recorded(2), "-started\n-closed\n");
}

TEST_F(UpdateClientStart, KeinUpdateStartsNothing) {
    installMachine(R"({"Software\\Brakvik": {"KeinUpdate": {"dword": 1}}})");
    app::InitializeUnits();
    app::FinalizeUnits();
    // With nothing recorded this waits the full 500 ms, hence the shorter limit; a line from
    // either call would fail it.
    EXPECT_EQ(recorded(1, 500), "");
}
