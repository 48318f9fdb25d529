/*
 * Checks the registry-like settings store: keys are backslash-separated paths, and values are
 * typed as DWord, string or binary. The scenarios that concern behaviour alone run against a store
 * in memory and one on a JSON file, so both backends must agree. The file tests then let several
 * stores share one path, since a store has to notice what another one wrote and must not overwrite
 * it. The scope tests cover the process-wide user and machine stores, which install() and
 * openScopes() replace; they end with install(nullptr, nullptr) so that later tests do not inherit
 * a replaced store.
 */
#include "platform/SettingsStore.h"

#include "ScratchFolder.h"
#include "platform/AtomicFile.h"
#include "platform/KnownFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <future>
#include <thread>

using namespace platform;

namespace {

// Three levels deep, so that a write here also has to bring the two parent keys into being.
const QString kOptions = QStringLiteral("Software\\Brakvik\\Options");

// The scenarios run against both backends.
class SettingsStoreBackends : public testing::TestWithParam<bool> {
protected:
    // The test parameter picks the backend: true for the file, false for memory. The file does not
    // exist before the first write, so both start empty.
    std::unique_ptr<SettingsStore> open(bool readOnly = false) {
        return GetParam()
                   ? SettingsStore::openFile(FScratch->filePath(QStringLiteral("registry.json")), readOnly)
                   : SettingsStore::inMemory(readOnly);
    }
    // GoogleTest builds a new fixture for each test, so each gets its own folder and no values
    // left by another.
    std::unique_ptr<QTemporaryDir> FScratch = makeScratchFolder();
};

} // namespace

// Names the two runs by backend, so a failure shows "File" or "InMemory" and not an index.
INSTANTIATE_TEST_SUITE_P(Backend, SettingsStoreBackends, testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "InMemory"; });

TEST_P(SettingsStoreBackends, MissingPresentAndWrongKindAreDistinguished) {
    auto store = open();
    store->setDWord(kOptions, QStringLiteral("Units"), 3);
    store->setString(kOptions, QStringLiteral("LastProject"), QStringLiteral("Halle.tqm"));
    // The length is given because the data starts with a zero byte; taken as a C string it would
    // be empty.
    store->setBinary(kOptions, QStringLiteral("Window"), QByteArray("\x00\x01\xFF", 3));

    // Missing: no value, the default applies.
    EXPECT_EQ(store->getDWord(kOptions, QStringLiteral("Nothing")), std::nullopt);
    // A missing key is answered like a missing value and is not an error.
    EXPECT_EQ(store->getString(QStringLiteral("Software\\Nobody"), QStringLiteral("Units")), std::nullopt);
    EXPECT_EQ(store->getDWordOrDefault(kOptions, QStringLiteral("Nothing"), 42), 42u);
    EXPECT_EQ(store->getStringOrDefault(kOptions, QStringLiteral("Nothing"), QStringLiteral("d")), "d");
    EXPECT_FALSE(store->get(kOptions, QStringLiteral("Nothing")).has_value());

    // Present: the value, whatever the default.
    EXPECT_EQ(store->getDWord(kOptions, QStringLiteral("Units")), 3u);
    EXPECT_EQ(store->getDWordOrDefault(kOptions, QStringLiteral("Units"), 42), 3u);
    EXPECT_EQ(store->getString(kOptions, QStringLiteral("LastProject")), QStringLiteral("Halle.tqm"));
    EXPECT_EQ(store->getBinary(kOptions, QStringLiteral("Window")), QByteArray("\x00\x01\xFF", 3));
    EXPECT_EQ(store->get(kOptions, QStringLiteral("Units"))->kind, SettingKind::DWord);

    // Wrong kind: raises, also where a default is given.
    EXPECT_THROW(store->getString(kOptions, QStringLiteral("Units")), SettingsError);
    EXPECT_THROW(store->getDWord(kOptions, QStringLiteral("LastProject")), SettingsError);
    EXPECT_THROW(store->getBinary(kOptions, QStringLiteral("Units")), SettingsError);
    // The default stands in for a missing value only. Here the value is there but binary, so
    // returning 1 would hide the mismatch.
    EXPECT_THROW(store->getDWordOrDefault(kOptions, QStringLiteral("Window"), 1), SettingsError);
    EXPECT_THROW(store->getStringOrDefault(kOptions, QStringLiteral("Units"), {}), SettingsError);
}

TEST_P(SettingsStoreBackends, NamesCompareCaseInsensitivelyAndKeepTheirFirstSpelling) {
    auto store = open();
    store->setDWord(kOptions, QStringLiteral("LanguageID"), 1031);
    EXPECT_EQ(store->getDWord(QStringLiteral("SOFTWARE\\brakvik\\options"), QStringLiteral("languageid")),
              1031u);
    // Overwrites the value through another spelling of both key and name. The number changes to
    // 1030, while the listings below still show the spelling of the first write.
    store->setDWord(QStringLiteral("software\\BRAKVIK\\Options"), QStringLiteral("LANGUAGEID"), 1030);
    EXPECT_EQ(store->valueNames(kOptions), QStringList{QStringLiteral("LanguageID")});
    EXPECT_EQ(store->subKeys(QStringLiteral("software")), QStringList{QStringLiteral("Brakvik")});
    EXPECT_EQ(store->getDWord(kOptions, QStringLiteral("LanguageId")), 1030u);
    EXPECT_TRUE(
        store->valueExists(QStringLiteral("\\Software\\\\Brakvik\\Options\\"), QStringLiteral("languageid")))
        << "stray separators do not matter";
}

TEST_P(SettingsStoreBackends, SetCreatesTheKeyWithItsParents) {
    auto store = open();
    // Asking for a key must not create it.
    EXPECT_FALSE(store->keyExists(kOptions));
    store->setString(kOptions, QStringLiteral("A"), QStringLiteral("a"));
    EXPECT_TRUE(store->keyExists(QStringLiteral("Software")));
    EXPECT_TRUE(store->keyExists(QStringLiteral("software\\brakvik")));
    EXPECT_TRUE(store->keyExists(kOptions));
    EXPECT_TRUE(store->keyExists(QString())) << "the root always exists";
    EXPECT_FALSE(store->keyExists(QStringLiteral("Software\\Brakvik\\Options\\A"))) << "a value is no key";
}

TEST_P(SettingsStoreBackends, DeleteValueAndDeleteKeyWithItsSubKeys) {
    auto store = open();
    store->setDWord(kOptions, QStringLiteral("A"), 1);
    store->setDWord(kOptions + QStringLiteral("\\Deep\\Deeper"), QStringLiteral("B"), 2);
    // A space (0x20) sorts before a backslash (0x5C), so this key stands between
    // "Software\Brakvik" and its sub keys. Deleting by bare name prefix would take it along.
    store->setDWord(QStringLiteral("Software\\Brakvik Other"), QStringLiteral("C"), 3); // sorts among them

    EXPECT_TRUE(store->deleteValue(kOptions, QStringLiteral("a")));
    // The second call finds nothing left to delete and says so with false, without raising.
    EXPECT_FALSE(store->deleteValue(kOptions, QStringLiteral("a")));
    EXPECT_FALSE(store->valueExists(kOptions, QStringLiteral("A")));
    EXPECT_TRUE(store->keyExists(kOptions)) << "deleting the last value keeps the key";

    EXPECT_TRUE(store->deleteKey(QStringLiteral("software\\brakvik")));
    EXPECT_FALSE(store->keyExists(QStringLiteral("Software\\Brakvik")));
    EXPECT_FALSE(store->keyExists(kOptions + QStringLiteral("\\Deep\\Deeper")));
    // The neighbour that merely shares the beginning of the name must survive the deletion.
    EXPECT_EQ(store->getDWord(QStringLiteral("Software\\Brakvik Other"), QStringLiteral("C")), 3u);
    EXPECT_EQ(store->subKeys(QStringLiteral("Software")), QStringList{QStringLiteral("Brakvik Other")});
    EXPECT_FALSE(store->deleteKey(QStringLiteral("Software\\Brakvik")));
    EXPECT_FALSE(store->deleteKey(QString())) << "the root stays";
}

TEST_P(SettingsStoreBackends, ReadOnlyScopeRefusesEveryWrite) {
    auto store = open(/*readOnly=*/true);
    EXPECT_TRUE(store->isReadOnly());
    EXPECT_THROW(store->setDWord(kOptions, QStringLiteral("A"), 1), SettingsError);
    EXPECT_THROW(store->setString(kOptions, QStringLiteral("A"), {}), SettingsError);
    EXPECT_THROW(store->setBinary(kOptions, QStringLiteral("A"), {}), SettingsError);
    // The value does not exist, yet this raises where a writable store would return false:
    // read-only is checked whether or not there is something to delete.
    EXPECT_THROW(store->deleteValue(kOptions, QStringLiteral("A")), SettingsError);
    EXPECT_THROW(store->deleteKey(kOptions), SettingsError);
    // The refused writes must not have left the key behind in memory either.
    EXPECT_FALSE(store->keyExists(kOptions));
    if (GetParam()) {
        EXPECT_FALSE(QFile::exists(store->filePath())) << "nothing was written";
    }
}

TEST(SettingsStoreFile, WritesTheDocumentedFormatAndReadsItBack) {
    auto scratch = makeScratchFolder();
    // The folder "sub" does not exist yet; the first write has to create it.
    const QString path = scratch->filePath(QStringLiteral("sub/registry.json"));
    {
        auto store = SettingsStore::openFile(path, false);
        // 4294967295 is 2^32 - 1, the largest DWord; a detour through a signed 32-bit number would
        // turn it into -1.
        store->setDWord(kOptions, QStringLiteral("LanguageID"), 4294967295u);
        store->setString(kOptions, QStringLiteral("Name"), QStringLiteral("Æble \"quoted\""));
        store->setBinary(kOptions, QStringLiteral("Key"), QByteArray("\xAB\x01", 2));
        // Writing a value and deleting it again leaves a key without values, which the file must
        // still record.
        store->setDWord(QStringLiteral("Software\\Empty"), QStringLiteral("X"), 0);
        store->deleteValue(QStringLiteral("Software\\Empty"), QStringLiteral("X"));
    }
    // Parsed here with Qt's own JSON reader and not with the store, so that a mistake made alike
    // in writing and reading cannot cancel out.
    const QJsonObject json = QJsonDocument::fromJson(readFileBytes(path)).object();
    const QJsonObject options = json.value(QStringLiteral("Software\\Brakvik\\Options")).toObject();
    // A JSON number is read as a double, which holds whole numbers up to 2^53 exactly, so the
    // largest DWord comes back unchanged.
    EXPECT_EQ(options.value("LanguageID").toObject().value("dword").toDouble(), 4294967295.0);
    EXPECT_EQ(options.value("Name").toObject().value("string").toString(), QStringLiteral("Æble \"quoted\""));
    // Binary values are written as two lower-case hex digits per byte: AB 01 becomes "ab01".
    EXPECT_EQ(options.value("Key").toObject().value("binary").toString(), "ab01");
    EXPECT_TRUE(json.contains(QStringLiteral("Software\\Empty"))) << "an empty leaf key is kept";
    EXPECT_FALSE(json.contains(QStringLiteral("Software"))) << "parents are implied";

    auto again = SettingsStore::openFile(path, true);
    EXPECT_EQ(again->getDWord(kOptions, QStringLiteral("languageid")), 4294967295u);
    EXPECT_EQ(again->getBinary(kOptions, QStringLiteral("Key")), QByteArray("\xAB\x01", 2));
    EXPECT_TRUE(again->keyExists(QStringLiteral("Software\\Empty")));
    // The file has no entry for this parent; its existence follows from the longer paths below it.
    EXPECT_TRUE(again->keyExists(QStringLiteral("Software")));
}

TEST(SettingsStoreFile, NoticesAFileReplacedBySomeoneElse) {
    auto scratch = makeScratchFolder();
    const QString path = scratch->filePath(QStringLiteral("registry.json"));
    auto reader = SettingsStore::openFile(path, true);
    // The reader looks once while there is no file, so the later read shows that it does not hold
    // on to that empty state.
    EXPECT_FALSE(reader->valueExists(kOptions, QStringLiteral("A")));
    auto writer = SettingsStore::openFile(path, false);
    writer->setDWord(kOptions, QStringLiteral("A"), 5);
    EXPECT_EQ(reader->getDWord(kOptions, QStringLiteral("A")), 5u);
    // A write reads the file first, so a value another writer set survives.
    auto second = SettingsStore::openFile(path, false);
    writer->setDWord(kOptions, QStringLiteral("B"), 6);
    // This store was opened before B was written. Writing from what it knew at opening would lose
    // B; the listing below shows that it does not.
    second->setDWord(kOptions, QStringLiteral("C"), 7);
    EXPECT_EQ(reader->valueNames(kOptions), (QStringList{"A", "B", "C"}));
}

TEST(SettingsStoreFile, ReadsAtOnceSeeTheFileAsCheckedAtTheirStartAndWritesStillCheckIt) {
    auto scratch = makeScratchFolder();
    const QString path = scratch->filePath(QStringLiteral("registry.json"));
    auto store = SettingsStore::openFile(path, false);
    auto other = SettingsStore::openFile(path, false);
    other->setDWord(kOptions, QStringLiteral("A"), 1);
    // Reads inside the callback answer from the file as it was checked on entry, so a group of
    // reads fits together even when another store writes in between.
    store->readAtOnce([&] {
        EXPECT_EQ(store->getDWord(kOptions, QStringLiteral("A")), 1u);
        other->setDWord(kOptions, QStringLiteral("A"), 2);
        // The file already holds 2 at this point; the block still sees the 1 it started with.
        EXPECT_EQ(store->getDWord(kOptions, QStringLiteral("A")), 1u);
        EXPECT_EQ(store->valueNames(kOptions), QStringList{"A"});
        // A write inside reads the file first: the other writer's value survives it.
        store->setDWord(kOptions, QStringLiteral("B"), 3);
    });
    // Two things show here: reads check the file again after the block, and the write of B inside
    // it did not put the old A = 1 back.
    EXPECT_EQ(store->getDWord(kOptions, QStringLiteral("A")), 2u);
    other->setDWord(kOptions, QStringLiteral("C"), 4);
    EXPECT_EQ(store->valueNames(kOptions), (QStringList{"A", "B", "C"}));
    // A newly opened store knows nothing but the file, so this proves that B is on disk and
    // outlived the other store's write of C.
    EXPECT_EQ(SettingsStore::openFile(path, true)->getDWord(kOptions, QStringLiteral("B")), 3u);
}

TEST(SettingsStoreFile, ASecondThreadReadsAtOnceWhileTheFirstIsInside) {
    auto scratch = makeScratchFolder();
    const QString path = scratch->filePath(QStringLiteral("registry.json"));
    auto store = SettingsStore::openFile(path, false);
    store->setDWord(kOptions, QStringLiteral("A"), 1);
    // Carries the value read on the second thread back to this one; the future becomes ready once
    // that read has finished.
    std::promise<std::optional<uint32_t>> seen;
    auto answer = seen.get_future();
    std::thread second;
    bool ready = false;
    store->readAtOnce([&] {
        // Started from inside the block, so the first thread is certain to be in it while the
        // second one enters.
        second = std::thread([&] {
            store->readAtOnce([&] { seen.set_value(store->getDWord(kOptions, QStringLiteral("A"))); });
        });
        // The wait keeps the first thread inside the block. If entering excluded other threads,
        // the second could not answer until this one left; the time limit turns that deadlock into
        // a failed test.
        ready = answer.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    });
    if (!ready) {
        second.detach(); // blocked for good: the test has failed
        FAIL() << "the second thread did not get through";
    }
    // Joined before the locals that the thread refers to go out of scope.
    second.join();
    EXPECT_EQ(answer.get(), 1u);
}

TEST(SettingsStoreFile, FailedWriteKeepsTheOldFileAndTheOldValue) {
    auto scratch = makeScratchFolder();
    const QString path = scratch->filePath(QStringLiteral("registry.json"));
    auto store = SettingsStore::openFile(path, false);
    store->setDWord(kOptions, QStringLiteral("A"), 1);
    const QByteArray before = readFileBytes(path);
    // The hook raises in the middle of the atomic write, which stands in for a disk that fails at
    // that moment. The store must turn the general exception into a SettingsError.
    atomicfile_testing::setInterruptionHook(
        [](const QString&) { throw Exception(QStringLiteral("disk full")); });
    EXPECT_THROW(store->setDWord(kOptions, QStringLiteral("A"), 2), SettingsError);
    // Cleared straight away, since the hook is not tied to this store and would make later writes
    // fail as well.
    atomicfile_testing::setInterruptionHook(nullptr);
    EXPECT_EQ(readFileBytes(path), before);
    // The value in memory must not run ahead of the file: after the failed write of 2 both still
    // say 1.
    EXPECT_EQ(store->getDWord(kOptions, QStringLiteral("A")), 1u);
}

TEST(SettingsStoreFile, MalformedFilesAreRefusedWithAReason) {
    // Each text breaks one rule: an object at the root, in each key and in each value, with
    // exactly one known kind per value. A DWord is a whole number from 0 to 4294967295, so
    // 4294967296 is one too many. Binary text needs an even count of hex digits, which "abc" and
    // "zz" fail in turn. A value name may not occur twice in a key, even when the spelling of the
    // name or the key differs in case. The last text breaks off.
    const char* cases[] = {
        "[1]",
        "{\"K\": 1}",
        "{\"K\": {\"V\": 1}}",
        "{\"K\": {\"V\": {}}}",
        "{\"K\": {\"V\": {\"dword\": 1, \"string\": \"x\"}}}",
        "{\"K\": {\"V\": {\"dword\": -1}}}",
        "{\"K\": {\"V\": {\"dword\": 4294967296}}}",
        "{\"K\": {\"V\": {\"dword\": 1.5}}}",
        "{\"K\": {\"V\": {\"dword\": \"1\"}}}",
        "{\"K\": {\"V\": {\"string\": 1}}}",
        "{\"K\": {\"V\": {\"binary\": \"abc\"}}}",
        "{\"K\": {\"V\": {\"binary\": \"zz\"}}}",
        "{\"K\": {\"V\": {\"qword\": 1}}}",
        "{\"K\": {\"V\": {\"dword\": 1}, \"v\": {\"dword\": 2}}}",
        "{\"K\": {\"V\": {\"dword\": 1}}, \"k\": {\"v\": {\"dword\": 2}}}",
        "{\"K\": ",
    };
    for (const char* json : cases) {
        // Adds the text to a failure message, since the same check runs for the whole list.
        SCOPED_TRACE(json);
        EXPECT_THROW(SettingsStore::fromJson(json), SettingsError);
    }
    // Keys differing in case only are one key.
    auto merged = SettingsStore::fromJson("{\"K\": {\"A\": {\"dword\": 1}}, \"k\": {\"B\": {\"dword\": 2}}}");
    // Merging is fine here because A and B are different names; the refused case above has "V" and
    // "v" meet in the merged key.
    EXPECT_EQ(merged->valueNames(QStringLiteral("K")).size(), 2);
    // Empty text is accepted, unlike the JSON above that breaks off.
    EXPECT_NO_THROW(SettingsStore::fromJson(""));

    auto scratch = makeScratchFolder();
    const QString path = scratch->filePath(QStringLiteral("registry.json"));
    writeFileAtomically(path, "{ not json");
    try {
        SettingsStore::openFile(path, true);
        ADD_FAILURE() << "no error";
    } catch (const SettingsError& e) {
        // The message has to name the file, so that whoever reads it knows which one to repair.
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
}

TEST(SettingsStoreScopes, MachineScopeOfTheBuildIsReadOnlyAndHoldsTheLanguage) {
    if (qEnvironmentVariableIsEmpty("FASTRION_MACHINE_ROOT"))
        GTEST_SKIP() << "runs under CTest (build/machine)";
    // Drops installed stores, so that the scopes come from the files under the configured roots
    // again.
    SettingsStore::install(nullptr, nullptr);
    const SettingsStore& machine = SettingsStore::machine();
    EXPECT_TRUE(machine.isReadOnly());
    EXPECT_EQ(machine.filePath(), KnownFolders::machineRoot() + "/registry.json");
    EXPECT_EQ(machine.getDWord(QStringLiteral("software\\brakvik"), QStringLiteral("LanguageID")), 1030u);
    // machine() hands out a const reference, which already rules out writes at compile time. The
    // cast gets past that to show that the store itself refuses too.
    EXPECT_THROW(const_cast<SettingsStore&>(machine).setDWord(QStringLiteral("Software\\Brakvik"),
                                                              QStringLiteral("LanguageID"), 1031),
                 SettingsError);
    EXPECT_FALSE(SettingsStore::user().isReadOnly());
    EXPECT_EQ(SettingsStore::user().filePath(), KnownFolders::userConfig() + "/registry.json");
}

TEST(SettingsStoreScopes, InstalledStoresReplaceTheScopes) {
    if (qEnvironmentVariableIsEmpty("FASTRION_MACHINE_ROOT"))
        GTEST_SKIP() << "runs under CTest (build/machine)";
    auto user = SettingsStore::inMemory();
    user->setDWord(kOptions, QStringLiteral("A"), 9);
    // The user store comes first, the machine store second. Ownership moves into the scopes, so
    // the local pointer is empty afterwards.
    SettingsStore::install(std::move(user), SettingsStore::inMemory(true));
    EXPECT_EQ(SettingsStore::user().getDWord(kOptions, QStringLiteral("A")), 9u);
    EXPECT_FALSE(SettingsStore::machine().keyExists(QStringLiteral("Software\\Brakvik")));
    SettingsStore::install(nullptr, nullptr);
    // The key from the machine file is visible again, so the empty store is no longer in use.
    EXPECT_TRUE(SettingsStore::machine().keyExists(QStringLiteral("Software\\Brakvik")));
}

// Damaged scope files are taken as missing: the user's moves aside under a free name (earlier copies stay),
// the machine's stays as it is; a sound user file opens as it is.
TEST(SettingsStoreScopes, OpeningTakesAnUnreadableFileAsMissingAndKeepsItsBytes) {
    auto scratch = makeScratchFolder();
    const QByteArray userRoot = qgetenv("FASTRION_USER_ROOT");
    const QByteArray machineRoot = qgetenv("FASTRION_MACHINE_ROOT");
    // Both roots point into the scratch folder before a scope is opened; otherwise the files of
    // the real roots would be the ones moved aside.
    qputenv("FASTRION_USER_ROOT", scratch->filePath(QStringLiteral("user")).toUtf8());
    qputenv("FASTRION_MACHINE_ROOT", scratch->filePath(QStringLiteral("machine")).toUtf8());
    // Worked out after the variables are set, because the folders follow them.
    const QString userFile = KnownFolders::userConfig() + QStringLiteral("/registry.json");
    const QString machineFile = KnownFolders::machineRoot() + QStringLiteral("/registry.json");
    QDir().mkpath(KnownFolders::userConfig());
    QDir().mkpath(KnownFolders::machineRoot());
    // Valid JSON, but a string value may not be a list; a file of the wrong shape counts as
    // unreadable just like one that is no JSON.
    const QByteArray damaged = "{\"Software\\\\Brakvik\": {\"LanguageID\": {\"string\": [1,2]}}}";
    const QByteArray earlier = "an earlier damaged copy";
    writeFileAtomically(userFile, damaged);
    // Takes the first name for a copy, so the next damaged file has to go to ".damaged-2" and
    // leave this one untouched.
    writeFileAtomically(userFile + QStringLiteral(".damaged"), earlier);
    writeFileAtomically(machineFile, "\x01\x02 no json");

    const std::vector<UnreadableSettingsFile> unreadable = SettingsStore::openScopes();
    // The user's file is reported first and the machine's second; the checks below rely on that
    // order.
    ASSERT_EQ(unreadable.size(), 2u);
    EXPECT_EQ(unreadable[0].file, userFile);
    EXPECT_EQ(unreadable[0].keptAs, userFile + QStringLiteral(".damaged-2"));
    EXPECT_FALSE(unreadable[0].machine);
    EXPECT_EQ(unreadable[1].file, machineFile);
    // An empty keptAs says that the file was not moved; the machine's file is reported but left in
    // place.
    EXPECT_TRUE(unreadable[1].keptAs.isEmpty());
    EXPECT_TRUE(unreadable[1].machine);
    EXPECT_EQ(readFileBytes(userFile + QStringLiteral(".damaged-2")), damaged);
    EXPECT_EQ(readFileBytes(userFile + QStringLiteral(".damaged")), earlier);
    EXPECT_EQ(readFileBytes(machineFile), QByteArray("\x01\x02 no json"));
    EXPECT_FALSE(QFile::exists(userFile));
    // The user scope writes a fresh file; the machine scope is empty and read-only.
    SettingsStore::user().setDWord(kOptions, QStringLiteral("A"), 1);
    EXPECT_TRUE(QFile::exists(userFile));
    // Writing the fresh user file must not touch the copy that was put aside.
    EXPECT_EQ(readFileBytes(userFile + QStringLiteral(".damaged-2")), damaged);
    EXPECT_TRUE(SettingsStore::machine().isReadOnly());
    EXPECT_FALSE(SettingsStore::machine().keyExists(QStringLiteral("Software\\Brakvik")));

    // Now both files are sound: nothing is reported and the user's values are there.
    writeFileAtomically(machineFile, "{}");
    EXPECT_TRUE(SettingsStore::openScopes().empty());
    EXPECT_EQ(SettingsStore::user().getDWord(kOptions, QStringLiteral("A")), 1u);

    // A sound file with a value of another kind than asked for: the error names the file, which is then taken
    // as missing as well (once; another file is not a scope's).
    SettingsStore::user().setString(kOptions, QStringLiteral("A"), QStringLiteral("eins"));
    // Taken before the error, to compare with the copy that is put aside later.
    const QByteArray wrongKind = readFileBytes(userFile);
    try {
        SettingsStore::user().getDWord(kOptions, QStringLiteral("A"));
        ADD_FAILURE() << "no error";
    } catch (const SettingsError& e) {
        // The error carries the path, which lets the caller hand the right file to takeAsMissing.
        EXPECT_EQ(e.file(), userFile);
        const std::optional<UnreadableSettingsFile> taken =
            SettingsStore::takeAsMissing(e.file(), e.message());
        ASSERT_TRUE(taken);
        // ".damaged" and ".damaged-2" are in use by now, so the free name is ".damaged-3".
        EXPECT_EQ(taken->keptAs, userFile + QStringLiteral(".damaged-3"));
        EXPECT_EQ(readFileBytes(taken->keptAs), wrongKind);
    }
    // The user scope itself has changed, not just the file: the value of the wrong kind is gone
    // from it without opening the scopes again.
    EXPECT_FALSE(SettingsStore::user().valueExists(kOptions, QStringLiteral("A")));
    EXPECT_FALSE(SettingsStore::takeAsMissing(scratch->filePath(QStringLiteral("other.json")), QString()));

    // The stores on scratch files are let go before the roots get their earlier values back.
    SettingsStore::install(nullptr, nullptr);
    qputenv("FASTRION_USER_ROOT", userRoot);
    qputenv("FASTRION_MACHINE_ROOT", machineRoot);
}
