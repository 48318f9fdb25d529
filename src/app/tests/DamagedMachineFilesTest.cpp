// Damaged settings files, libraries, catalog folders and calculation answers, each made by the test in a
// machine and user folder of its own and met by a child run of this test executable through the program's
// start (the settings scopes opened as the start opens them, the shown main window with its drawing, so on
// the test's display, the start's notices) and, where the case says so, a calculation: the child comes up and
// ends on its own, no file is written over, and every case but the damaged language library (which is "no
// library", without a word) tells the user which file or what failed.
#include "FileBytes.h"
#include "ProgramWorld.h"
#include "SanitizerBuild.h"
#include "app/DrawingWindow.h"
#include "app/ProgramStart.h"
#include "app/StartNotices.h"

#include "foundation/GetResources.h"
#include "platform/SettingsStore.h"
#include "shell/FastriMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

namespace {

constexpr char kCalculateVariable[] = "FASTRION_CHILD_CALCULATES";

// The folders of one case: a machine root whose files link to the build's, and an empty user root.
struct CaseFolders {
    QString Machine;
    QString User;
    QString Dll() const { return Machine + QStringLiteral("/common-files/Brakvik/dll"); }
    QString Data() const { return Machine + QStringLiteral("/common-files/Brakvik/Data"); }
    QString UserSettings() const { return User + QStringLiteral("/config/Brakvik/registry.json"); }
};

// Links every file below aFrom into aTo, folder by folder.
void linkTree(const QString& aFrom, const QString& aTo) {
    QDirIterator files(aFrom, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = aTo + file.mid(aFrom.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::link(file, target)) << target.toStdString();
    }
}

// Puts aBytes in place of the link (never through it: the build's file stays as it is).
void replaceFile(const QString& aPath, const QByteArray& aBytes) {
    QFile::remove(aPath);
    QDir().mkpath(QFileInfo(aPath).absolutePath());
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << aPath.toStdString();
    file.write(aBytes);
}

QByteArray firstHalf(const QString& aPath) {
    const QByteArray bytes = apptest::ReadAll(aPath);
    return bytes.left(bytes.size() / 2);
}

// The bytes of every file below aRoot that is no link (the files the case wrote).
std::map<QString, QByteArray> ownFiles(const QString& aRoot) {
    std::map<QString, QByteArray> files;
    QDirIterator it(aRoot, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!QFileInfo(file).isSymLink()) files[file] = apptest::ReadAll(file);
    }
    return files;
}

struct ChildRun {
    bool Ended = false; // on its own, with its report
    QStringList Boxes;
    QString Language;
    QString Output;
};

ChildRun runChild(const CaseFolders& aFolders, const char* aFakeMode, bool aCalculate) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FASTRION_MACHINE_ROOT"), aFolders.Machine);
    environment.insert(QStringLiteral("FASTRION_USER_ROOT"), aFolders.User);
    if (aFakeMode) environment.insert(QStringLiteral("FASTRION_FAKE_CALC"), QLatin1String(aFakeMode));
    if (aCalculate) environment.insert(QLatin1String(kCalculateVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DamagedMachineFilesChild.*"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ChildRun run;
    if (!child.waitForFinished(FASTRION_ASAN ? 300000 : 60000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.Output = QString::fromUtf8(child.readAllStandardOutput());
    for (const QString& line : run.Output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("box: "))) run.Boxes.append(line.mid(5));
        if (line.startsWith(QLatin1String("language: "))) run.Language = line.mid(10);
        if (line == QLatin1String("start-report: done"))
            run.Ended = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    }
    return run;
}

TEST(DamagedMachineFiles, EachCaseStartsAndSaysWhichFileOrWhatFailed) {
    const QString build = qEnvironmentVariable("FASTRION_MACHINE_ROOT");
    ASSERT_FALSE(build.isEmpty()) << "runs under CTest (build/machine)";
    const QString scratchBase = qEnvironmentVariable("FASTRION_USER_ROOT");
    QDir().mkpath(scratchBase);
    const QString calcFailed = QStringLiteral("Ved beregningen er der opstået en fejl: ");
    using Damage = std::function<void(const CaseFolders&)>;
    struct Case {
        const char* Name;
        Damage Make;
        const char* FakeMode; // the fake calculation library stands as Tervane.so, answering so
        bool Calculate;
        // What the one box says, with the case's folders; empty: no box at all.
        std::function<QStringList(const CaseFolders&)> Says;
    };
    const auto userFileSaid = [](const CaseFolders& f) {
        return QStringList{f.UserSettings(), f.UserSettings() + QStringLiteral(".damaged"),
                           QStringLiteral("kunne ikke læses")};
    };
    const auto userFile = [](QByteArray aBytes) {
        return [aBytes](const CaseFolders& f) { replaceFile(f.UserSettings(), aBytes); };
    };
    const auto machineFileSaid = [](const CaseFolders& f) {
        return QStringList{f.Machine + QStringLiteral("/registry.json"), QStringLiteral("Maskinens")};
    };
    const auto calcSaid = [calcFailed](QString aWhat) {
        return [calcFailed, aWhat](const CaseFolders& f) {
            return QStringList{calcFailed + QString(aWhat).replace(QStringLiteral("<lib>"),
                                                                   f.Dll() + QStringLiteral("/Tervane.so"))};
        };
    };
    const auto nothingSaid = [](const CaseFolders&) { return QStringList(); };
    const QByteArray nested = QByteArray(100000, '[') + QByteArray(100000, ']');
    const Case cases[] = {
        {"user settings: random bytes", userFile(apptest::RandomBytes(4096, 143)), nullptr, false,
         userFileSaid},
        {"user settings: truncated", userFile("{\"Software\\\\Brakvik\": {\"LanguageID\": {\"dw"), nullptr,
         false, userFileSaid},
        {"user settings: a value of the wrong kind",
         userFile("{\"Software\\\\Brakvik\": {\"LanguageID\": {\"string\": [1,2]}}}"), nullptr, false,
         userFileSaid},
        {"user settings: 100,000 nested arrays", userFile(nested), nullptr, false, userFileSaid},
        {"user settings: the language as a string in a sound file",
         userFile("{\"Software\\\\Brakvik\": {\"LanguageID\": {\"string\": \"1030\"}}}"), nullptr, false,
         userFileSaid},
        {"machine settings: random bytes",
         [](const CaseFolders& f) {
             replaceFile(f.Machine + QStringLiteral("/registry.json"), apptest::RandomBytes(4096, 7));
         },
         nullptr, false, machineFileSaid},
        {"machine settings: the language as a string in a sound file",
         [](const CaseFolders& f) {
             replaceFile(f.Machine + QStringLiteral("/registry.json"),
                         "{\"Software\\\\Brakvik\": {\"LanguageID\": {\"string\": \"1030\"}}}");
         },
         nullptr, false, machineFileSaid},
        {"machine settings: bad JSON",
         [](const CaseFolders& f) {
             replaceFile(f.Machine + QStringLiteral("/registry.json"), "{\"Software");
         },
         nullptr, false, machineFileSaid},
        {"language library cut to half",
         [](const CaseFolders& f) {
             const QString library = f.Dll() + QStringLiteral("/ViradurDNK.so");
             replaceFile(library, firstHalf(library));
         },
         nullptr, false, nothingSaid},
        {"calculation library missing",
         [](const CaseFolders& f) { QFile::remove(f.Dll() + QStringLiteral("/Tervane.so")); }, nullptr, true,
         calcSaid(QStringLiteral("beregningsbiblioteket <lib> findes ikke"))},
        {"calculation library cut to half",
         [](const CaseFolders& f) {
             const QString library = f.Dll() + QStringLiteral("/Tervane.so");
             replaceFile(library, firstHalf(library));
         },
         nullptr, true, calcSaid(QStringLiteral("beregningsbiblioteket <lib> kan ikke indlæses"))},
        {"calculation answer: no document",
         {},
         "garbage",
         true,
         calcSaid(QStringLiteral("svaret fra beregningsbiblioteket kan ikke læses"))},
        {"calculation answer: over 64 MiB",
         {},
         "huge",
         true,
         calcSaid(QStringLiteral("svaret fra beregningsbiblioteket er større end 64 MiB"))},
        {"calculation answer: code 9",
         {},
         "code9",
         true,
         calcSaid(QStringLiteral("beregningsbiblioteket kan ikke beregne denne udformning"))},
        {"calculation answer: code 11",
         {},
         "code11",
         true,
         calcSaid(QStringLiteral("beregningsbiblioteket svarede med fejlkode 11"))},
        {"catalog: the Data folder empty",
         [](const CaseFolders& f) {
             for (const QString& file : QDir(f.Data()).entryList(QDir::Files | QDir::System))
                 QFile::remove(f.Data() + QLatin1Char('/') + file);
         },
         nullptr, false,
         [](const CaseFolders& f) {
             return QStringList{
                 f.Data(), QStringLiteral(": BRailsLength.db, BRails.db, BScrews.db, BScrewConnect.db.")};
         }},
    };
    // Under the sanitizers (each child start many times slower) one case of each kind runs.
    const std::set<std::string> sanitizedCases = {
        "user settings: random bytes", "language library cut to half", "calculation library cut to half",
        "calculation answer: over 64 MiB"};
    for (const Case& c : cases) {
        if (FASTRION_ASAN && !sanitizedCases.count(c.Name)) continue;
        SCOPED_TRACE(c.Name);
        QTemporaryDir scratch(scratchBase + QStringLiteral("/damaged-XXXXXX"));
        ASSERT_TRUE(scratch.isValid());
        const CaseFolders folders{scratch.filePath(QStringLiteral("machine")),
                                  scratch.filePath(QStringLiteral("user"))};
        linkTree(build, folders.Machine);
        QDir().mkpath(folders.User);
        if (c.FakeMode)
            replaceFile(folders.Dll() + QStringLiteral("/Tervane.so"),
                        apptest::ReadAll(QStringLiteral(FASTRION_FAKE_CALC_LIBRARY)));
        if (c.Make) c.Make(folders);
        std::map<QString, QByteArray> before = ownFiles(folders.Machine);
        before.merge(ownFiles(folders.User));

        const ChildRun run = runChild(folders, c.FakeMode, c.Calculate);
        EXPECT_TRUE(run.Ended) << "the program did not come up and end on its own:\n"
                               << run.Output.toStdString();
        // Nothing written over: each file is where it was, or the user's settings beside it as the damaged
        // copy.
        for (const auto& [path, bytes] : before) {
            const bool kept = apptest::ReadAll(path) == bytes && QFileInfo::exists(path);
            const bool keptAside = apptest::ReadAll(path + QStringLiteral(".damaged")) == bytes;
            EXPECT_TRUE(kept || keptAside) << path.toStdString();
        }
        const QStringList says = c.Says(folders);
        if (says.isEmpty()) {
            EXPECT_TRUE(run.Boxes.isEmpty()) << run.Boxes.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(run.Language, QStringLiteral("no library"));
            continue;
        }
        ASSERT_EQ(run.Boxes.size(), 1) << run.Boxes.join(QLatin1Char('\n')).toStdString();
        for (const QString& part : says)
            EXPECT_TRUE(run.Boxes[0].contains(part))
                << "\"" << part.toStdString() << "\" not in " << run.Boxes[0].toStdString();
        std::printf("%s: %s\n", c.Name, qUtf8Printable(run.Boxes[0]));
    }
}

// The child run (disabled in the normal run): the start over the folders the environment names, then a
// calculation when asked; prints each box and the language library's state.
TEST(DamagedMachineFilesChild, DISABLED_StartsOverTheFoldersOfItsParent) {
    std::vector<platform::UnreadableSettingsFile> unreadable = platform::SettingsStore::openScopes();
    ProgramWorld world(ProgramWorld::Services::InstalledSettings);
    std::unique_ptr<shell::TFastriMainForm> mainWindow = app::CreateMainWindowOverSettings(unreadable);
    mainWindow->show();
    QApplication::processEvents();
    app::ShowStartNotices(unreadable);
    if (qEnvironmentVariableIsSet(kCalculateVariable)) {
        const size_t asked = world.Dialogs().asked().size();
        mainWindow->Calc();
        const QDeadlineTimer deadline(FASTRION_ASAN ? 240000 : 30000);
        while (world.Dialogs().asked().size() == asked && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    for (const auto& box : world.Dialogs().asked())
        std::printf("box: %s\n",
                    qUtf8Printable(QString(box.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::printf("language: %s\n",
                GlobalResources && GlobalResources->ErrorState() == esnofile ? "no library" : "library");
    std::printf("start-report: done\n");
    std::fflush(stdout);
    // The world's teardown is not what this run checks.
    _exit(0);
}

} // namespace
