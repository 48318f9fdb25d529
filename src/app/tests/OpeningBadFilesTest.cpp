// Damaged and crafted project files opened through the main window's open road in the program world (real
// reader, catalog, pre-calculation and drawing rebuild): each open ends, loaded or refused with the load
// error, within 10 s (the largest file that must load: 30 s) and with the program under 1 GB of resident
// memory. Every file is opened in a child run of this test executable, which bounds its own address space, so
// that a file that runs away cannot take the machine.
#include "ProgramWorld.h"
#include "SanitizerBuild.h"
#include "app/DrawingWindow.h"

#include "foundation/GetResources.h"
#include "model/ParameterChannel.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "persistence/PersistContainer.h"
#include "shell/FastriMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr bool kSanitized = FASTRION_ASAN;

constexpr char kFileVariable[] = "FASTRION_OPEN_BAD_FILE";
// The child's deadline for its open, in seconds (10 unless set).
constexpr char kSecondsVariable[] = "FASTRION_OPEN_BAD_FILE_SECONDS";

// A value of /proc/self/status in kB ("VmHWM", "VmSize").
long statusKilobytes(const char* aKey) {
    std::ifstream status("/proc/self/status");
    const std::string key = std::string(aKey) + ':';
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

QByteArray inflated(const QByteArray& aFile) {
    const auto text = PersistContainer::Inflate(aFile.constData() + 4, aFile.size() - 4);
    return text ? *text : QByteArray();
}

// Every number of a document: lengths become 1e300, counts and ids the largest value of their field.
QJsonValue hugeNumbers(const QJsonValue& aValue, const QString& aKey) {
    if (aValue.isObject()) {
        QJsonObject object = aValue.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = hugeNumbers(it.value(), it.key());
        return object;
    }
    if (aValue.isArray()) {
        QJsonArray array = aValue.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = hugeNumbers(*it, aKey);
        return array;
    }
    if (!aValue.isDouble() || aKey == QLatin1String("FVersion")) return aValue;
    if (aKey == QLatin1String("FValue")) return 1e300;
    if (aKey == QLatin1String("FAnzahlProBolzen") || aKey == QLatin1String("FNumberOfLoads")) return 255;
    return 2147483647;
}

class OpeningBadFiles : public ::testing::Test {
protected:
    QTemporaryDir FFolder;

    // A project as the program saves it: one position on a user length with a user anchor count.
    QByteArray savedProject() {
        ProgramWorld world;
        TProject project;
        TZRBPosition& position = *project.Positions().NewPosition();
        position.Channel().FChannelLength = clUser;
        position.Channel().FUserAnkeranzahl = true;
        position.Channel().FAnkeranzahl = 4;
        position.Loads().SetLoadType(ltRegular);
        const QString path = FFolder.filePath(QStringLiteral("saved.tqm"));
        project.SaveToFile(path);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray withChannel(const QByteArray& aSaved, const QJsonObject& aValues) {
        QJsonObject root = QJsonDocument::fromJson(inflated(aSaved)).object();
        QJsonObject positions = root[QStringLiteral("FPositions")].toObject();
        QJsonArray items = positions[QStringLiteral("@Items")].toArray();
        QJsonObject position = items[0].toObject();
        QJsonObject channel = position[QStringLiteral("FChannel")].toObject();
        for (auto it = aValues.begin(); it != aValues.end(); ++it)
            channel[it.key()] = it.value();
        position[QStringLiteral("FChannel")] = channel;
        items[0] = position;
        positions[QStringLiteral("@Items")] = items;
        root[QStringLiteral("FPositions")] = positions;
        return PersistContainer::Compress(QJsonDocument(root).toJson(QJsonDocument::Compact));
    }

    // The saved project whose building-project name is aLength characters long, deflated as it is written.
    static QByteArray withLongText(const QByteArray& aSaved, qint64 aLength) {
        QByteArray text = inflated(aSaved);
        const QByteArray key = "\"FBauvorhaben\":\"";
        const qsizetype at = text.indexOf(key) + key.size();
        PersistContainer::Compressor compressor;
        compressor.Feed(text.constData(), size_t(at));
        const QByteArray chunk(1 << 20, 'x');
        for (qint64 left = aLength; left > 0; left -= chunk.size())
            compressor.Feed(chunk.constData(), size_t(std::min<qint64>(left, chunk.size())));
        compressor.Feed(text.constData() + at, size_t(text.size() - at));
        return compressor.Finish();
    }

    // A seed file of the project-open fuzzer.
    static QByteArray seedFile(const char* aName) {
        QFile file(QStringLiteral(FASTRION_PROJECT_OPEN_CORPUS "/") + QLatin1String(aName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString write(const QString& aName, const QByteArray& aBytes) {
        const QString path = FFolder.filePath(aName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aBytes);
        return path;
    }

    // Opens aFile in a child run; its report line, or the reason it has none.
    static QString openInChild(const QString& aFile, int aSeconds) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kFileVariable), aFile);
        environment.insert(QLatin1String(kSecondsVariable), QString::number(aSeconds));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=OpeningBadFilesChild.*"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        if (!child.waitForFinished(kSanitized ? 300000 : 120000)) {
            child.kill();
            child.waitForFinished();
            return QStringLiteral("no end");
        }
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        const QRegularExpressionMatch report =
            QRegularExpression(QStringLiteral("open-report: (.*)")).match(output);
        if (child.exitStatus() != QProcess::NormalExit || !report.hasMatch())
            return QStringLiteral("ended without a report (exit %1)").arg(child.exitCode());
        return report.captured(1).trimmed();
    }
};

TEST_F(OpeningBadFiles, EachOpenEndsWithinTenSecondsAndUnderOneGigabyte) {
    const QByteArray saved = savedProject();
    ASSERT_FALSE(inflated(saved).isEmpty());
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* outcome;
        int seconds = 10;
    };
    const QJsonObject hugeLength{{QStringLiteral("FValue"), 1e12}, {QStringLiteral("FUnit"), "lu_mm"}};
    std::vector<Case> cases = {
        {"the saved project", saved, "loaded;"},
        {"anchor count 1e8", withChannel(saved, {{QStringLiteral("FAnkeranzahl"), 100000000}}),
         "refused, error shown;"},
        {"channel length 1e12", withChannel(saved, {{QStringLiteral("FLaenge"), hugeLength}}),
         "refused, error shown;"},
        {"every number huge",
         PersistContainer::Compress(
             QJsonDocument(
                 hugeNumbers(QJsonDocument::fromJson(inflated(saved)).object(), QString()).toObject())
                 .toJson(QJsonDocument::Compact)),
         "refused, error shown;"},
        // Under the cap of the inflated text, over the cap of a text field.
        {"a text field of 60 MiB", withLongText(saved, qint64(60) << 20), "refused, error shown;"},
        // 1 MB that inflates to 1000 MiB: beyond the cap of the inflated text, read as a damaged file.
        {"a text that inflates to 1000 MiB", withLongText(saved, qint64(1000) << 20), "refused"},
    };
    // The most loads a file may hold, each with three arrows and labels in every view: it must load, in bounded
    // work (about 5 s on a quiet machine; software GL shares the cores with the other suites, so its deadline
    // is 30 s). The sanitizers' run, which checks that opens end and runs software GL several times slower,
    // leaves it out.
    if (!kSanitized)
        cases.push_back({"500 irregular loads", seedFile("nonregular_500_loads.tqm"), "loaded;", 30});
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
        const QString path = write(QString::fromLatin1(c.name) + QStringLiteral(".tqm"), c.bytes);
        const QString report = openInChild(path, c.seconds);
        EXPECT_TRUE(report.startsWith(QLatin1String(c.outcome))) << c.name << ": " << report.toStdString();
        EXPECT_FALSE(report.contains(QLatin1String("over 1 GB"))) << c.name << ": " << report.toStdString();
    }
}

// The child run (disabled in the normal run): opens the file named by the environment through the main window
// and prints what happened.
TEST(OpeningBadFilesChild, DISABLED_OpensTheFileOfItsParent) {
    const QString file = QString::fromLocal8Bit(qgetenv(kFileVariable));
    ASSERT_FALSE(file.isEmpty()) << "run by OpeningBadFiles for one file";
    ProgramWorld world;
    std::unique_ptr<shell::TFastriMainForm> mainWindow = app::CreateMainWindow();
    // Shown, as the program's window is, so that opening rebuilds the drawing.
    mainWindow->show();
    QApplication::processEvents();
    // The address space may grow by 1 GiB from here (the sanitizers reserve far more, so they run unbounded),
    // and the open has a hard deadline.
    if (!kSanitized) {
        const rlim_t limit = rlim_t(statusKilobytes("VmSize") + (1L << 20)) * 1024;
        const rlimit bound{limit, limit};
        ASSERT_EQ(setrlimit(RLIMIT_AS, &bound), 0);
    }
    std::signal(SIGALRM, SIG_DFL);
    const int seconds = qEnvironmentVariableIntValue(kSecondsVariable);
    // the sanitizers only check that the open ends, on a loaded machine too
    alarm(kSanitized ? 240 : unsigned(seconds > 0 ? seconds : 10));
    const size_t asked = world.Dialogs().asked().size();
    const bool loaded = mainWindow->OpenProjectFile(file, 0, false);
    // The drawing and the pages finish on the event loop.
    const QDeadlineTimer settled(1000);
    while (!settled.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    alarm(0);
    bool errorShown = false;
    for (size_t i = asked; i < world.Dialogs().asked().size(); ++i)
        errorShown = errorShown || world.Dialogs().asked()[i].text.startsWith(GetResText(20001234));
    const long peak = statusKilobytes("VmHWM");
    std::printf("open-report: %s%s; peak %ld kB%s\n", loaded ? "loaded" : "refused",
                errorShown ? ", error shown" : "", peak, peak < (1L << 20) ? "" : " (over 1 GB)");
    std::fflush(stdout);
    EXPECT_LT(peak, 1L << 20);
    // The world's teardown is not what this run checks.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
}

} // namespace
