// The recent-files list, its list file, and the older JSON persistence beneath it.
#include "TestTypes.h"

#include "persistence/JsonPersist.h"
#include "persistence/PersistContainer.h"
#include "persistence/RecentFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QStringList names(const TRecentFileList& list) {
    QStringList r;
    for (const auto& e : list.FItems)
        r << e->FileName();
    return r;
}

QByteArray readAll(const QString& file) {
    QFile f(file);
    // A file that cannot be opened gives an empty array, which the checks on the content then
    // reject.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    // The assertion leaves only this function, which must return void for it to compile. The
    // calling test goes on after a failure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(RecentFiles, InsertionRuleKeepsPinnedEntries) {
    TRecentFiles recent(3);
    for (const char* n : {"/p/C", "/p/B", "/p/A"})
        recent.AddRecentFile(n);
    // The list hands out read-only entries, so the cast is needed to pin one from outside.
    const_cast<TRecentFile*>(recent.Files().Item(0))->SetSticky(true); // A
    // The list is D, A, B, C with room for three. C is dropped as the last entry that is not
    // pinned, and the pinned A counts towards the limit.
    recent.AddRecentFile("/p/D");
    EXPECT_EQ(names(recent.Files()), QStringList({"/p/D", "/p/A", "/p/B"}));
    EXPECT_EQ(names(recent.Folders()), QStringList({"/p/"}));

    TRecentFiles full(2);
    full.AddRecentFile("/a/1");
    full.AddRecentFile("/a/2");
    // With every older entry pinned there is nothing to drop, so the list grows past its limit of
    // two instead of losing a pinned entry or the new one.
    for (const auto& e : full.Files().FItems)
        e->SetSticky(true);
    full.AddRecentFile("/a/3");
    EXPECT_EQ(full.Files().Count(), 3);
}

TEST(RecentFiles, NamesCompareWithAsciiCaseFoldingOnly) {
    TRecentFiles recent(5);
    recent.AddRecentFile("/data/Project.tqm");
    recent.AddRecentFile("/data/other.tqm");
    // This matches the first entry, which moves to the top and keeps its original spelling. The
    // folder is matched by the same rule, so no second one appears.
    recent.AddRecentFile("/DATA/project.TQM");
    EXPECT_EQ(names(recent.Files()), QStringList({"/data/Project.tqm", "/data/other.tqm"}));
    EXPECT_EQ(names(recent.Folders()), QStringList({"/data/"}));
    // The two letters differ only in case but lie outside ASCII, so they count as two files: 2 + 2
    // = 4.
    recent.AddRecentFile(QString::fromUtf8("/data/Ä.tqm"));
    recent.AddRecentFile(QString::fromUtf8("/data/ä.tqm"));
    EXPECT_EQ(recent.Files().Count(), 4);
}

TEST(RecentFiles, MoveToTopByIdentityAndRemoveNonExistent) {
    QTemporaryDir dir;
    const QString existing = dir.filePath("here.tqm");
    writeAll(existing, "x");
    TRecentFiles recent(5);
    recent.AddRecentFile(existing);
    recent.AddRecentFile(dir.filePath("gone/missing.tqm"));
    // The newest folder is at index 0, so index 1 is the folder of the file that exists. The
    // pointer must stay valid through the move, since the next check compares addresses and not
    // names.
    const TRecentFile* folder = recent.Folders().Item(1);
    recent.MoveToTop(folder);
    EXPECT_EQ(recent.Folders().Item(0), folder);
    EXPECT_EQ(recent.Files().Item(0)->FileName(),
              dir.filePath("gone/missing.tqm")); // the file list is unchanged
    // Files and folders are both checked on disk, so the missing file goes and so does its folder,
    // which was never created.
    recent.RemoveNonExistent();
    EXPECT_EQ(names(recent.Files()), QStringList({existing}));
    EXPECT_EQ(names(recent.Folders()), QStringList({dir.path() + "/"}));
}

TEST(RecentFiles, TheListFileIsTheContainerOfOneLineOfJson) {
    QTemporaryDir dir;
    // The two folders in this path do not exist yet, so saving has to create them.
    const QString file = dir.filePath("Brakvik/ZRB/ZRB.recent.files");
    TRecentFiles recent(10);
    recent.AddRecentFile("/home/u/a \"b\".tqm");
    const_cast<TRecentFile*>(recent.Files().Item(0))->SetSticky(true);
    recent.SaveToFile(file);
    const QByteArray bytes = readAll(file);
    // The file starts with a tag of four bytes, and a zlib stream, here with the header 78 9C,
    // follows directly. Inflate is therefore given the bytes from offset 4.
    ASSERT_TRUE(PersistContainer::HasTag(bytes.constData(), bytes.size()));
    EXPECT_EQ(bytes.mid(4, 2), QByteArray("\x78\x9C", 2));
    const auto text = PersistContainer::Inflate(bytes.constData() + 4, bytes.size() - 4);
    ASSERT_TRUE(text.has_value());
    // Slashes are written with a backslash in front. The order of the keys and the type name on
    // each item are part of the format, so the whole text is compared.
    EXPECT_EQ(*text, QByteArray("{\"fFiles\":{\"@Items\":[{\"@Type\":\"xRecentFiles.TRecentFile\","
                                "\"fFileName\":\"\\/home\\/u\\/a \\\"b\\\".tqm\",\"fSticky\":true}]},"
                                "\"fFolders\":{\"@Items\":[{\"@Type\":\"xRecentFiles.TRecentFile\","
                                "\"fFileName\":\"\\/home\\/u\\/\",\"fSticky\":false}]}}"));
    TRecentFiles back(10);
    back.LoadFromFile(file);
    EXPECT_EQ(names(back.Files()), QStringList({"/home/u/a \"b\".tqm"}));
    EXPECT_TRUE(back.Files().Item(0)->Sticky());
    EXPECT_EQ(names(back.Folders()), QStringList({"/home/u/"}));
}

TEST(RecentFiles, PlainForeignOrDamagedFiles) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain");
    // Uncompressed JSON is accepted too. A foreign type name does not matter, a pin that is no
    // Boolean counts as false, the item 5 is skipped, an item without a type is read, folders
    // given as a number count as none, and the extra key is ignored.
    writeAll(plain, "{\"fFiles\":{\"@Items\":[{\"@Type\":\"Other.TThing\",\"fFileName\":\"\\/"
                    "x.tqm\",\"fSticky\":\"yes\"},"
                    "5,{\"fFileName\":\"\\/y.tqm\"}]},\"fFolders\":7,\"fExtra\":1}");
    TRecentFiles recent(10);
    recent.LoadFromFile(plain);
    EXPECT_EQ(names(recent.Files()), QStringList({"/x.tqm", "/y.tqm"}));
    EXPECT_FALSE(recent.Files().Item(0)->Sticky());
    EXPECT_EQ(recent.Folders().Count(), 0);

    // In order: an empty file, text that is not JSON, the tag alone, the tag with a broken stream,
    // and JSON whose root is an array.
    for (const QByteArray& bad : {QByteArray(), QByteArray("not json"), QByteArray("\xDC\x7F\x41\x02", 4),
                                  QByteArray("\xDC\x7F\x41\x02\x78\x9C\x01\x02", 8), QByteArray("[1,2]")}) {
        const QString file = dir.filePath("bad");
        writeAll(file, bad);
        // The same list is used again and still holds two files before the first pass, so a load
        // that fails has to empty it, not leave the old entries.
        recent.LoadFromFile(file);
        EXPECT_EQ(recent.Files().Count() + recent.Folders().Count(), 0);
    }
    recent.LoadFromFile(dir.filePath("missing"));
    EXPECT_EQ(recent.Files().Count(), 0);
}

TEST(RecentFiles, DefaultListFileIsInTheRoamingFolder) {
    // Only the end of the path is compared, because the folder before it depends on the machine
    // and the user.
    EXPECT_TRUE(TRecentFiles::DefaultListFile().endsWith("/Brakvik/ZRB/ZRB.recent.files"));
}

TEST(OlderJsonPersistence, WalkRules) {
    using namespace testtypes;
    registerTestTypes();
    THolder h;
    h.FDouble = std::nan("");
    h.FDateTime = TDateTime{45000.5};
    h.FFruits = TFruits::fromBits(3);
    TJsonObject root;
    vAvodedoruzi::Object_ToJson(persistence::detail::actualObject(&h), root, vAvodedoruzi::pibObject,
                                0x01000101);
    EXPECT_EQ(root.Get("FDouble")->kind(), TJsonValue::kNull);
    // This format puts a colon before the milliseconds, where PersistUtils::String_FromDateTime
    // writes a dot. The cast does not check the kind of the value.
    EXPECT_EQ(static_cast<TJsonString*>(root.Get("FDateTime"))->Value, "2023-03-15 12:00:00:000");
    EXPECT_EQ(static_cast<TJsonString*>(root.Get("FFruits"))->Value, "[frApple,frPear]");
    // A member that points to no object is written as null and not left out.
    EXPECT_EQ(root.Get("FBase")->kind(), TJsonValue::kNull);

    // FFruit appears twice on purpose: the first value counts here, whereas in the value tree a
    // later value replaces the earlier one.
    const auto parsed =
        vAvodedoruzi::Json_LoadFromBytes("{\"FDouble\":null,\"FBool\":\"true\",\"FFruit\":\"frPear\","
                                         "\"FFruit\":\"frPlum\",\"FFruits\":\"[frPlum,nope]\","
                                         "\"FInt\":7}");
    ASSERT_NE(parsed, nullptr);
    THolder back;
    // Both fields start away from their defaults, so the checks show that an unsuitable value
    // resets a field and does not leave it alone.
    back.FBool = true;
    back.FDouble = 3;
    vAvodedoruzi::Object_LoadFromJson(*parsed, persistence::detail::actualObject(&back),
                                      vAvodedoruzi::pibObject, 0x02000101);
    EXPECT_EQ(back.FDouble, 0);         // null is no number: the zero value
    EXPECT_FALSE(back.FBool);           // a string is no Boolean
    EXPECT_EQ(back.FFruit, frPear);     // of two equal keys the first counts
    EXPECT_EQ(back.FFruits.bits(), 4u); // unknown names are dropped
    EXPECT_EQ(back.FInt, 7);

    TJsonObject pretty;
    pretty.Add("s", std::make_unique<TJsonString>("a/b"));
    // The pretty layout uses CR LF, two spaces of indentation and a space on both sides of the
    // colon.
    EXPECT_EQ(JsonDocument::Print(pretty, true), "{\r\n  \"s\" : \"a\\/b\"\r\n}");
    TJsonObject slashKey;
    // The slash is escaped in string values only, and a key keeps it as it is.
    slashKey.Add("k/y", MakeJsonNull());
    EXPECT_EQ(JsonDocument::Print(slashKey, false), "{\"k/y\":null}");
    // The tag without any data behind it gives no document at all, so callers have to check for
    // null.
    EXPECT_EQ(vAvodedoruzi::Json_LoadFromBytes(QByteArray("\xDC\x7F\x41\x02", 4)), nullptr);
}
