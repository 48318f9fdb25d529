// The Revit exchange: the wire format, the poll and the sends over a temporary exchange folder with a test
// clock and locator, the add-in installation, and the conversion of positions to channels and back.
#include "RevitTestSupport.h"

#include "model/LoadedValueBounds.h"
#include "model/ParameterGeometry.h"
#include "persistence/PersistJson.h"
#include "platform/Codepage1252.h"
#include "platform/Exception.h"
#include "shell/RevitData.h"
#include "shell/RevitExchange.h"

#include <QTimer>

#include <cmath>
#include <functional>
#include <optional>

using namespace shell;

namespace {

// The positions of the keys in the text rise in the order given.
void expectKeysInOrder(const QString& aText, const QStringList& aKeys) {
    // Starting at -1 makes the first search begin at index 0 and lets a missing first key fail
    // too, since -1 is not greater than -1.
    qsizetype last = -1;
    for (const QString& key : aKeys) {
        // The quotes and the colon belong to the pattern, so a value with the same text or a
        // longer key ending in it is not taken. Each search starts behind the last hit, so a key
        // that stands only before it gives -1 and fails the assertion.
        const qsizetype at = aText.indexOf(u'"' + key + QStringLiteral("\":"), last + 1);
        ASSERT_GT(at, last) << key.toStdString() << " in " << aText.toStdString();
        last = at;
    }
}

// A small scanner instead of a JSON parser, because a parser may lose the written order. A string
// counts as a key at depth 1 when a colon follows it directly, so the text must be compact. For
// {"Json":"{\"a\":1}","Event":0} it gives Json and Event: the braces inside the string leave the
// depth at 1.
QStringList topLevelKeys(const QString& aText) {
    QStringList keys;
    int depth = 0;
    bool inString = false;
    QString current;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText.at(i);
        if (inString) {
            if (c == u'\\') {
                // Skips the escaped character, so \" does not end the string. That character is
                // also missing from the collected text, which matters only for keys with escapes.
                ++i;
            } else if (c == u'"') {
                inString = false;
                // A string value is followed by a comma or a bracket and is dropped here. The
                // length check covers a text that ends with the closing quote.
                if (depth == 1 && i + 1 < aText.size() && aText.at(i + 1) == u':') keys << current;
            } else {
                current += c;
            }
        } else if (c == u'"') {
            inString = true;
            current.clear();
        } else if (c == u'{' || c == u'[') {
            ++depth;
        } else if (c == u'}' || c == u']') {
            --depth;
        }
    }
    return keys;
}

} // namespace

// The tests call Poll themselves and move the clock by hand, so nothing waits for real time. What
// the connection delivers as data gathers in received, unless a test puts its own handler in
// place.
class RevitExchange : public RevitFixture {
protected:
    void SetUp() override {
        RevitFixture::SetUp();
        folder = dir.filePath(QStringLiteral("state/Brakvik/RevitPlugin/Exchange"));
        // The lambda reads the member at each call, so a later change of now is seen by the
        // backend at once.
        auto files = std::make_unique<TFileBackend>(folder, [this] { return now; });
        // Taken before the move: afterwards the connection owns the backend and files is empty.
        backend = files.get();
        connection = std::make_unique<TRevitConnection>(std::move(files));
        connection->OnDataIn = [this](const QString& aText) { received << aText; };
    }
    QString revitFile() const { return QDir(folder).filePath(QStringLiteral("revit.json")); }
    QString zeltorFile() const { return QDir(folder).filePath(QStringLiteral("zeltor.json")); }
    // A missing file and an empty one both give an empty array.
    QByteArray zeltor() const {
        QFile file(zeltorFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The payload travels as a string inside the envelope, so its quotes are escaped and a reader
    // has to parse twice. Event and IsEvent keep their defaults, which mark the envelope as data.
    static QByteArray envelope(const QString& aJson) {
        TDataExchangeObject e;
        e.FJson = aJson;
        return e.ToJSON().toUtf8();
    }

    QString folder;
    // In milliseconds. It is declared before the connection and so outlives the backend that reads
    // it.
    int64_t now = 100000;
    // Not owned, and valid only as long as the connection lives.
    TFileBackend* backend = nullptr;
    std::unique_ptr<TRevitConnection> connection;
    QStringList received;
};

TEST_F(RevitExchange, WireFormatKeysInOrder) {
    TDataExchangeObject e;
    e.FJson = QStringLiteral("{\"a\":1}");
    // The payload has a key of its own, a, but it sits inside a string value and must not show up
    // here.
    EXPECT_EQ(topLevelKeys(e.ToJSON()), QStringList({"Json", "Event", "IsEvent"}));

    TRevitTransfer transfer;
    transfer.FProjectName = QStringLiteral("Harbour");
    TRevitChannel& channel = transfer.ChannelList().Add();
    channel.Bolts() = {250, 750};
    const QString text = transfer.ToJSON();
    EXPECT_EQ(topLevelKeys(text), QStringList({"ProjectName", "ChannelList"}));
    // The order runs through all levels: the two keys of the transfer, then @Items, then the
    // fields of the one channel, with @Type last.
    expectKeysInOrder(text,
                      {"ProjectName",   "ChannelList",    "@Items",          "FilePath",     "RevitVersion",
                       "ElementId",     "ElementGuid",    "FamilyName",      "ElementName",  "ProfileType",
                       "ElementLength", "StainlessSteel", "NumberOfAnchors", "BoltDiameter", "BoltLength",
                       "ThicknessPart", "BoltType",       "Utilization",     "ProjectData",  "Host",
                       "ScheduleLevel", "Position",       "Bolts",           "@Type"});
    EXPECT_TRUE(text.contains(QStringLiteral("\"@Type\":\"RevitTransfer.TRevitChannel\"")));
    // The fields go out without the leading F of their C++ names.
    EXPECT_FALSE(text.contains(QStringLiteral("\"FFilePath\"")));

    TRevitTransfer back;
    ASSERT_TRUE(back.FromJSON(text));
    EXPECT_EQ(back.FProjectName, "Harbour");
    ASSERT_EQ(back.ChannelList().Count(), 1);
    EXPECT_EQ(back.ChannelList().Items(0).Bolts(), std::vector<double>({250, 750}));
}

TEST_F(RevitExchange, AssignCopiesAllButGuidAndPosition) {
    TRevitChannel source;
    source.FElementGuid = QStringLiteral("g-1");
    source.FPosition = QStringLiteral("P1");
    source.FHost = QStringLiteral("Wall");
    source.FElementLength = 1200;
    source.Bolts() = {600};
    TRevitChannel target;
    // Source and target both start with a guid, so a copied guid would show as g-1. The target's
    // position starts empty and has to stay so, although the source has P1.
    target.FElementGuid = QStringLiteral("g-2");
    target.Assign(source);
    EXPECT_EQ(target.FElementGuid, "g-2");
    EXPECT_TRUE(target.FPosition.isEmpty());
    EXPECT_EQ(target.FHost, "Wall");
    EXPECT_EQ(target.FElementLength, 1200);
    // Changing the source after the copy shows that the target holds its own list of bolts.
    source.Bolts().push_back(1);
    EXPECT_EQ(target.Bolts(), std::vector<double>({600}));
}

TEST_F(RevitExchange, PollDeliversOnceAndDeletes) {
    connection->Init();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Neither the group nor other users may read the exchange folder.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    EXPECT_EQ(backend->Timer()->interval(), 250);
    EXPECT_TRUE(backend->Timer()->isActive());
    writeTestFile(revitFile(), envelope(QStringLiteral("{\"x\":1}")));
    backend->Poll();
    EXPECT_EQ(received, QStringList({"{\"x\":1}"}));
    EXPECT_FALSE(QFile::exists(revitFile()));
    // The file is gone after the first poll, so the second finds nothing and the payload is not
    // delivered twice.
    backend->Poll();
    EXPECT_EQ(received.size(), 1);
    EXPECT_TRUE(backend->Timer()->isActive());
}

TEST_F(RevitExchange, TimerIsOffWhileTheHandlerRuns) {
    connection->Init();
    // Starts as true, so the test also fails when the handler is never called.
    bool activeInside = true;
    // With the timer off, a handler that runs its own event loop, such as a modal dialog, cannot
    // be entered again by the next tick. The timer must be back on after Poll, or later files
    // would stay unread.
    connection->OnDataIn = [&](const QString&) { activeInside = backend->Timer()->isActive(); };
    writeTestFile(revitFile(), envelope(QStringLiteral("{}")));
    backend->Poll();
    EXPECT_FALSE(activeInside);
    EXPECT_TRUE(backend->Timer()->isActive());
}

TEST_F(RevitExchange, AFileThatCannotBeReadYetIsReadOnTheNextTick) {
    // A directory at this path exists but cannot be opened as a file. The call also creates the
    // exchange folder, since Init is not called in this test.
    ASSERT_TRUE(QDir().mkpath(revitFile())); // in place of a file still held by its writer
    backend->Poll();
    EXPECT_TRUE(received.isEmpty());
    // Succeeds only if the failed poll left the entry where it was. A file that cannot be read yet
    // must not be treated like a bad one and deleted.
    ASSERT_TRUE(QDir().rmdir(revitFile()));
    writeTestFile(revitFile(), envelope(QStringLiteral("{\"late\":true}")));
    backend->Poll();
    EXPECT_EQ(received, QStringList({"{\"late\":true}"}));
}

TEST_F(RevitExchange, BadEnvelopesAreDroppedAndEventsIgnored) {
    QStringList closes;
    connection->OnCloseExportForm = [&](const QString& aText) { closes << aText; };
    writeTestFile(revitFile(), "not json at all");
    // A text that does not parse is deleted as well, otherwise each tick would read the same file
    // again.
    backend->Poll();
    EXPECT_FALSE(QFile::exists(revitFile()));
    TDataExchangeObject event;
    event.FIsEvent = true;
    event.FEvent = ceCloseExportForm;
    writeTestFile(revitFile(), event.ToJSON().toUtf8());
    backend->Poll();
    // No handler belongs to this code. The envelope is passed over without reaching OnDataIn or
    // the close handler.
    event.FEvent = 5;
    writeTestFile(revitFile(), event.ToJSON().toUtf8());
    backend->Poll();
    EXPECT_TRUE(received.isEmpty());
    // One call for the three files: the close event has its own handler, and no event arrives as
    // data.
    EXPECT_EQ(closes.size(), 1);
}

TEST_F(RevitExchange, BusyLeavesTheFileForALaterTick) {
    bool busy = true;
    // Asked at each poll. While it says true the file must stay, because deleting it unread would
    // lose the payload.
    backend->IsBusy = [&] { return busy; };
    writeTestFile(revitFile(), envelope(QStringLiteral("{}")));
    backend->Poll();
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(QFile::exists(revitFile()));
    busy = false;
    backend->Poll();
    EXPECT_EQ(received.size(), 1);
}

// One envelope in four encodings has to give the same text. The characters are chosen to differ
// between them: the euro sign is three bytes in UTF-8, one UTF-16 unit and the single byte 0x80 in
// Windows-1252.
TEST_F(RevitExchange, TextDecodedByByteOrderMark) {
    const QString text =
        QStringLiteral("{\"Json\":\"Gr\u00FC\u00DFe \u20AC\",\"Event\":0,\"IsEvent\":false}");
    QByteArray le("\xFF\xFE", 2), be("\xFE\xFF", 2);
    for (QChar c : text) {
        // Each UTF-16 unit is split by hand, so the result does not depend on the byte order of
        // the machine. The euro sign U+20AC becomes AC 20 here and 20 AC in the other array.
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"utf-8 mark", "\xEF\xBB\xBF" + text.toUtf8()},
                 {"utf-16 le", le},
                 {"utf-16 be", be},
                 {"windows-1252", platform::encode1252(text)}};
    // The Windows-1252 case has no mark, and its byte FC for the u umlaut is not valid UTF-8, so
    // it cannot be read as that. Clearing the list per round makes each comparison cover exactly
    // one delivery.
    for (const auto& c : cases) {
        received.clear();
        writeTestFile(revitFile(), c.bytes);
        backend->Poll();
        EXPECT_EQ(received, QStringList({QStringLiteral("Gr\u00FC\u00DFe \u20AC")})) << c.name;
    }
}

// The clock starts at 100000 and the first send launches. The second at 109000 is 9000 ms later
// and does not. The third at 110001 is 10001 ms after the launch and does.
TEST_F(RevitExchange, SendsLaunchAtMostOncePerTenSeconds) {
    installRevit();
    connection->SendData(QStringLiteral("{\"a\":1}"));
    now += 9000;
    connection->SendData(QStringLiteral("{\"a\":2}"));
    EXPECT_EQ(shellCalls->calls().size(), 1u);
    EXPECT_EQ(shellCalls->calls()[0].program, dir.filePath(QStringLiteral("Revit 2022/Revit.exe")));
    EXPECT_TRUE(shellCalls->calls()[0].arguments.isEmpty());
    now += 1001;
    connection->SendData(QStringLiteral("{}"));
    EXPECT_EQ(shellCalls->calls().size(), 2u);
    // At 130001 the ten seconds are long over, so it is the running program alone that prevents a
    // third launch.
    running = true;
    now += 20000;
    connection->SendData(QStringLiteral("{}"));
    EXPECT_EQ(shellCalls->calls().size(), 2u);

    const QByteArray bytes = zeltor();
    // The file goes out as UTF-8 without a mark, unlike some of the forms that Poll accepts.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(topLevelKeys(QString::fromUtf8(bytes)), QStringList({"Json", "Event", "IsEvent"}));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).contains("zeltor.json"));
    // Hidden entries are listed too, so a leftover temporary file with a leading dot would be
    // counted.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

TEST_F(RevitExchange, EventsOnlyWhileRevitRuns) {
    installRevit();
    // Unlike data, an event is of use only to a running program: without one it is neither written
    // nor a reason to launch.
    connection->SendEvent(ceCloseExportForm, QString());
    EXPECT_FALSE(QFile::exists(zeltorFile()));
    running = true;
    connection->SendEvent(ceCloseExportForm, QString());
    TDataExchangeObject e;
    ASSERT_TRUE(e.FromJSON(QString::fromUtf8(zeltor())));
    EXPECT_TRUE(e.FIsEvent);
    // The close event has the code 0, so the code cannot tell an event from data. FIsEvent does
    // that.
    EXPECT_EQ(e.FEvent, 0);
    EXPECT_TRUE(shellCalls->calls().empty());
}

TEST_F(RevitExchange, WithoutRevitNothingLaunches) {
    // The payload is written even when there is nothing to launch, so it waits in the folder.
    connection->SendData(QStringLiteral("{}"));
    EXPECT_TRUE(shellCalls->calls().empty());
    EXPECT_TRUE(QFile::exists(zeltorFile()));
    EXPECT_FALSE(TRevitUtility::IsRevitInstalled());
    // Without any locator both questions are answered with false instead of failing.
    IRevitLocator::install(nullptr);
    EXPECT_FALSE(TRevitUtility::IsRevitInstalled());
    EXPECT_FALSE(TRevitUtility::IsRevitRunning());
}

TEST_F(RevitExchange, AddinInstallation) {
    const QByteArray machine = qgetenv("FASTRION_MACHINE_ROOT");
    // Moves the machine-wide folders into the temporary directory, so the test neither sees nor
    // changes a real installation. The old value goes back at the end.
    qputenv("FASTRION_MACHINE_ROOT", dir.filePath(QStringLiteral("machine")).toUtf8());
    const QString plugin = dir.filePath(QStringLiteral("machine/common-files/Brakvik/Revit/"));
    EXPECT_FALSE(TRevitUtility::IsPluginInstalled());
    // InstallAddin needs two things, the manifest and an installed Revit. The test supplies them
    // one after the other and expects false until both are there.
    EXPECT_FALSE(TRevitUtility::InstallAddin()) << "no manifest to copy";
    writeTestFile(plugin + QStringLiteral("brakvik.revit.plugin.dll"), "dll");
    writeTestFile(plugin + QStringLiteral("brakvik.revit.plugin.addin"), "<manifest/>");
    EXPECT_TRUE(TRevitUtility::IsPluginInstalled());
    EXPECT_FALSE(TRevitUtility::InstallAddin()) << "no Revit installed";
    // From here Revit is found but the add-in is not, which shows that the two answers are
    // independent.
    installRevit(false);
    EXPECT_TRUE(TRevitUtility::IsRevitInstalled());
    EXPECT_FALSE(TRevitUtility::IsAddinInstalled());
    EXPECT_TRUE(TRevitUtility::InstallAddin());
    EXPECT_TRUE(TRevitUtility::IsAddinInstalled());
    // The copy goes into the folder of the Revit year and keeps its name and bytes.
    QFile copied(dir.filePath(QStringLiteral("Addins/2022/brakvik.revit.plugin.addin")));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "<manifest/>");
    qputenv("FASTRION_MACHINE_ROOT", machine);
}

// ---- conversions ----

TEST_F(RevitExchange, OneChannelPerElementFromItsDecisivePosition) {
    // Three positions share an element and D has none. B and C tie at 90, so the choice between
    // them is by order, and the first one wins.
    TZRBPosition& a = add("A", "elem-1", 40);
    TZRBPosition& b = add("B", "elem-1", 90);
    TZRBPosition& c = add("C", "elem-1", 90);
    TZRBPosition& d = add("D");
    b.Revit().FFilePath = QStringLiteral("/models/hall.rvt");
    b.Channel().FLaenge = revitMM(1500);
    // A wrong mark from before: the export has to work out the decisive position anew and clear
    // this flag, as A has only 40.
    a.Revit().FDecisive = true;
    TRevitChannelList channels;
    TRevitExportHelper::LoadChannels(channels, all(), catalog);
    // One channel for elem-1 and one for D, which has no guid and so forms a group of its own.
    ASSERT_EQ(channels.Count(), 2);
    const TRevitChannel& first = channels.Items(0);
    EXPECT_DOUBLE_EQ(first.FUtilization, 90);
    EXPECT_EQ(first.FFilePath, "/models/hall.rvt");
    EXPECT_EQ(first.FElementGuid, "elem-1");
    EXPECT_EQ(first.FHost, "Wall B");
    EXPECT_EQ(first.FFamilyName, "ZRB-W");
    EXPECT_EQ(first.FProfileType, "38/17");
    EXPECT_EQ(first.FElementLength, 1500);
    EXPECT_EQ(first.FNumberOfAnchors, 4);
    EXPECT_EQ(first.FBoltType, "ZRS M12");
    EXPECT_FALSE(first.FStainlessSteel);
    EXPECT_DOUBLE_EQ(first.FBoltLength, 100);
    // A single load sits in the middle of the channel: 1500 / 2 = 750.
    EXPECT_EQ(first.Bolts(), std::vector<double>({750}));
    EXPECT_TRUE(first.FPosition.isEmpty());
    EXPECT_FALSE(a.Revit().FDecisive);
    EXPECT_TRUE(b.Revit().FDecisive);
    EXPECT_FALSE(c.Revit().FDecisive);

    std::vector<std::unique_ptr<TZRBPosition>> data;
    ASSERT_TRUE(TRevitImportHelper::ReadProjectData(first.FProjectData, data));
    // The project data carries the whole group in its order, not just the decisive position, so an
    // import can restore A and C as well.
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0]->FNumber, "A");
    EXPECT_EQ(data[1]->FNumber, "B");
    // The flag is already set in the written data, so the marking has to come before the group is
    // turned into JSON.
    EXPECT_TRUE(data[1]->Revit().FDecisive);
    EXPECT_EQ(data[2]->FNumber, "C");

    const TRevitChannel& second = channels.Items(1);
    EXPECT_EQ(second.FUtilization, 0);
    EXPECT_TRUE(d.Revit().FDecisive) << "alone without results, the first of its group";
}

TEST_F(RevitExchange, ADesignationWithoutFamilyPrefixEndsTheExport) {
    add("A");
    TZRBPosition& b = add("B");
    // The family name is taken from the start of the designation. A has a usable rail, yet the
    // error for B ends the whole call instead of leaving B out.
    TDBRail* other = newRail(11, QStringLiteral("XYZ 40/22"));
    b.Channel().FTyp = other->GUID();
    TRevitChannelList channels;
    try {
        TRevitExportHelper::LoadChannels(channels, all(), catalog);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Cannot get family name from rail: XYZ 40/22");
    }
}

// None of these positions has a guid, so each gets its own channel in the order added. The
// channels are 1000 mm long, and evenly arranged loads are centred on 500.
TEST_F(RevitExchange, BoltPositionsOfEachLoadArrangement) {
    TZRBPosition& single = add("S");
    TZRBPosition& pair = add("P");
    // SetLoadType has to come first: it puts a list of the matching class in place, and the cast
    // below relies on that class.
    pair.Loads().SetLoadType(ltPair);
    static_cast<TLoadPair*>(pair.Loads().LoadList())->FDistanceLoads = revitMM(200);
    TZRBPosition& row = add("R");
    row.Loads().SetLoadType(ltRegular);
    auto* regular = static_cast<TLoadRegular*>(row.Loads().LoadList());
    regular->FDistanceLoads = revitMM(100);
    regular->FNumberOfLoads = 3;
    TZRBPosition& free = add("F");
    free.Loads().SetLoadType(ltNonregular);
    free.Loads().LoadList()->Items(0).Fx = revitMM(120);
    // The list already holds one load after the change of type, so this adds the second.
    free.Loads().LoadList()->Add().Fx = revitMM(870);
    TZRBPosition& bracket = add("B");
    bracket.Loads().SetLoadType(ltBracket);
    TRevitChannelList channels;
    TRevitExportHelper::LoadChannels(channels, all(), catalog);
    ASSERT_EQ(channels.Count(), 5);
    EXPECT_EQ(channels.Items(0).Bolts(), std::vector<double>({500}));
    // 500 less and plus half the distance of 200.
    EXPECT_EQ(channels.Items(1).Bolts(), std::vector<double>({400, 600}));
    // Three loads at 100 span 200, so the first is at 500 - 100 = 400.
    EXPECT_EQ(channels.Items(2).Bolts(), std::vector<double>({400, 500, 600}));
    // Free loads keep their own coordinates and are not centred.
    EXPECT_EQ(channels.Items(3).Bolts(), std::vector<double>({120, 870}));
    // A bracket gives no bolt positions, and the list stays empty instead of raising an error.
    EXPECT_TRUE(channels.Items(4).Bolts().empty());
    EXPECT_EQ(single.Loads().LoadType(), ltSingle);
}

TEST_F(RevitExchange, BoltPositionsBackIntoTheDecisivePosition) {
    TZRBPosition& p = add("S", "elem-1");
    p.Loads().LoadList()->Items(0).FNdesign = ForceRecord(5, fu_kN);
    TRevitChannelList channels;
    TRevitExportHelper::LoadChannels(channels, all(), catalog);
    // Emptied so that the position found below can only come from the channel.
    project.Positions().Clear();

    TRevitImportHelper::LoadPositions(project.Positions(), channels, catalog);
    ASSERT_EQ(project.Positions().Count(), 1);
    TZRBPosition& back = *project.Positions().Items(0);
    // The bolt at 500 still matches the load in the project data, so type and force come back as
    // they were.
    EXPECT_EQ(back.Loads().LoadType(), ltSingle);
    EXPECT_DOUBLE_EQ(back.Loads().LoadList()->Items(0).FNdesign.GetValueIn(fu_kN), 5);

    // These differ from the single load in the project data, which is unchanged. The loads turn
    // into free ones at 400 and 600, although a pair at a distance of 200 would describe the same
    // places.
    channels.Items(0).Bolts() = {400, 600};
    TRevitImportHelper::LoadPositions(project.Positions(), channels, catalog);
    ASSERT_EQ(project.Positions().Count(), 1);
    // Fetched again, because the import replaces the positions of the element and the earlier
    // reference no longer counts.
    TZRBPosition& moved = *project.Positions().Items(0);
    EXPECT_EQ(moved.Loads().LoadType(), ltNonregular);
    ASSERT_EQ(moved.Loads().LoadList()->Count(), 2);
    EXPECT_DOUBLE_EQ(moved.Loads().LoadList()->Items(0).Fx.GetValueIn(OwnCustomUnits::lu_mm), 400);
    EXPECT_DOUBLE_EQ(moved.Loads().LoadList()->Items(1).Fx.GetValueIn(OwnCustomUnits::lu_mm), 600);
}

// Without project data the position is built from the fields of the channel alone.
TEST_F(RevitExchange, ANewPositionFromAChannelWithoutProjectData) {
    TRevitChannelList channels;
    TRevitChannel& c = channels.Add();
    c.FFamilyName = QStringLiteral("ZRB-K");
    c.FProfileType = QStringLiteral("50/30");
    c.FElementLength = 1000.9;
    c.FElementGuid = QStringLiteral("elem-9");
    c.FFilePath = QStringLiteral("/m/a.rvt");
    c.FBoltType = QStringLiteral("ZRS M12");
    c.FBoltLength = 100;
    c.FBoltDiameter = 12;
    c.FThicknessPart = 15;
    TRevitImportHelper::LoadPositions(project.Positions(), channels, catalog);
    ASSERT_EQ(project.Positions().Count(), 1);
    const TZRBPosition& p = *project.Positions().Items(0);
    // The length enters the name cut to 1000, not rounded to 1001, while FLaenge below keeps
    // 1000.9. The spaces at both ends belong to the expected text.
    EXPECT_EQ(p.FNumber, " ZRB-K 1000 - ");
    EXPECT_EQ(p.FAnzahl, 1);
    EXPECT_EQ(p.Revit().FElementGuid, "elem-9");
    EXPECT_EQ(p.Revit().FFilePath, "/m/a.rvt");
    EXPECT_EQ(p.Channel().FChannelLength, clUser);
    EXPECT_EQ(p.Channel().FRailMaterial, rmst);
    // The rail is looked up in the catalog by family name and profile type together.
    EXPECT_EQ(p.Channel().FTyp, railK->GUID());
    EXPECT_TRUE(p.Channel().FEinzelSchiene);
    EXPECT_DOUBLE_EQ(p.Channel().FLaenge.GetValueIn(OwnCustomUnits::lu_mm), 1000.9);
    EXPECT_DOUBLE_EQ(p.Geometry().FAnbauteildicke.GetValueIn(OwnCustomUnits::lu_mm), 15);
}

TEST_F(RevitExchange, ProjectDataReplacesThePositionsOfItsElement) {
    add("keep");
    add("old 1", "elem-1");
    add("other", "elem-2");
    add("old 2", "elem-1");
    std::vector<TZRBPosition*> group;
    // Owns the new positions apart from the project, and has to live as long as the raw pointers
    // in group are used.
    TPositions scratch;
    for (const char* n : {"new 1", "new 2"}) {
        TZRBPosition& p = *scratch.NewPosition(pmEurope);
        p.FNumber = QString::fromLatin1(n);
        p.Revit().FElementGuid = QStringLiteral("elem-1");
        group.push_back(&p);
    }
    TRevitChannelList channels;
    TRevitExportHelper::LoadChannels(channels, group, catalog);
    TRevitImportHelper::LoadPositions(project.Positions(), channels, catalog);
    QStringList numbers;
    for (const auto& p : project.Positions().FItems)
        numbers << p->FNumber;
    // Both old positions go, though another one stood between them. The rest keeps its order and
    // the new group follows at the end.
    EXPECT_EQ(numbers, QStringList({"keep", "other", "new 1", "new 2"}));
}

TEST_F(RevitExchange, BadProjectDataInTheSecondChannelChangesNothing) {
    add("A", "elem-1");
    TRevitChannelList channels;
    TRevitExportHelper::LoadChannels(channels, all(), catalog);
    // The first channel is valid and would replace A. All project data therefore has to be read
    // before the first position is touched.
    TRevitChannel& bad = channels.Add();
    bad.FElementGuid = QStringLiteral("elem-2");
    bad.FProjectData = QStringLiteral("{\"@Items\":[");
    // Taken after the export, because LoadChannels marks A as decisive and so changes its JSON.
    const QString before = project.Positions().Items(0)->ToJSON();
    EXPECT_THROW(TRevitImportHelper::LoadPositions(project.Positions(), channels, catalog), Exception);
    ASSERT_EQ(project.Positions().Count(), 1);
    EXPECT_EQ(project.Positions().Items(0)->ToJSON(), before);

    TRevitTransfer transfer;
    transfer.ChannelList().Add().Assign(channels.Items(0));
    // Valid JSON, but an array in place of the expected object.
    transfer.ChannelList().Add().FProjectData = QStringLiteral("[1,2]");
    TRevitTransferReader reader(catalog);
    // The reader goes through the project data while reading, and reports a bad one by false where
    // LoadPositions throws.
    EXPECT_FALSE(reader.FromJSON(transfer.ToJSON())) << "the whole payload reads before anything is shown";
}

TEST_F(RevitExchange, AChannelOutsideTheLoadBoundsChangesNothing) {
    // The range holds for the whole process, so it is taken out again at the end.
    loadbounds::InstallChannelLengthRange([](TProductMode) {
        return std::optional<loadbounds::TLengthRange>({100, 6000});
    });
    add("A", "elem-1");
    struct Case {
        const char* what;
        std::function<void(TRevitChannel&)> change;
        const char* field;
    };
    // Each case breaks one field and leaves the others usable. NaN needs its own check, because
    // comparing it with either bound gives false. The text is one character longer than allowed.
    const Case cases[] = {
        {"a length of 1e12 mm", [](TRevitChannel& c) { c.FElementLength = 1e12; }, "FChannel.FLaenge"},
        {"a length that is not a number", [](TRevitChannel& c) { c.FElementLength = std::nan(""); },
         "FChannel.FLaenge"},
        {"a part thickness that is not finite", [](TRevitChannel& c) { c.FThicknessPart = HUGE_VAL; },
         "FGeometry.FAnbauteildicke"},
        {"an element name of 64 KiB and one",
         [](TRevitChannel& c) { c.FElementName = QString(loadbounds::kMaxTextLength + 1, QLatin1Char('n')); },
         "FRevitData.FElementName"},
    };
    for (const Case& c : cases) {
        TRevitChannelList channels;
        TRevitExportHelper::LoadChannels(channels, all(), catalog); // marks the position decisive
        const QString before = project.Positions().Items(0)->ToJSON();
        // A usable channel before the bad one: it must not be imported either, so the count has to
        // stay at 1.
        TRevitChannel& good = channels.Add();
        good.FElementLength = 1000;
        TRevitChannel& bad = channels.Add();
        bad.FElementLength = 1000;
        // Shares the guid with A, so an import that removed the old positions before checking
        // would lose A.
        bad.FElementGuid = QStringLiteral("elem-1");
        c.change(bad);
        try {
            TRevitImportHelper::LoadPositions(project.Positions(), channels, catalog);
            ADD_FAILURE() << c.what << ": imported";
        } catch (const Exception& e) {
            // The message names the path of the field, which tells that the intended check stopped
            // the import and not some other error.
            EXPECT_TRUE(e.message().contains(QLatin1String(c.field)))
                << c.what << ": " << e.message().toStdString();
        }
        ASSERT_EQ(project.Positions().Count(), 1) << c.what;
        EXPECT_EQ(project.Positions().Items(0)->ToJSON(), before) << c.what;
    }
    loadbounds::InstallChannelLengthRange(nullptr);
}

TEST_F(RevitExchange, EmptyProjectDataIsTakenLikeNone) {
    add("A", "elem-1");
    TRevitChannelList channels;
    TRevitChannel& c = channels.Add();
    c.FElementGuid = QStringLiteral("elem-1");
    // An item list that reads well but is empty. Taken literally it would replace A and B with
    // nothing, and the element would vanish from the project.
    c.FProjectData = QStringLiteral("{\"@Items\":[]}");
    add("B", "elem-1");
    // A is about to be freed. The current position must be reset with it, or it would point to
    // freed memory.
    dmZRB->SetCurrentPosition(project.Positions().Items(0));
    TRevitImportHelper::LoadPositions(project.Positions(), channels, catalog);
    ASSERT_EQ(project.Positions().Count(), 1) << "the linked positions give way to one from the channel";
    EXPECT_EQ(project.Positions().Items(0)->Revit().FElementGuid, "elem-1");
    EXPECT_EQ(project.Positions().Items(0)->FAnzahl, 1);
    EXPECT_EQ(dmZRB->CurrentPosition(), nullptr) << "the freed position is no longer current";
}

// An empty guid means no link. Compared like any other guid it would match both unlinked positions
// and remove them; instead 2 + 1 = 3 remain.
TEST_F(RevitExchange, AnEmptyElementGuidRemovesNoPosition) {
    add("unlinked 1");
    add("unlinked 2");
    TPositions group;
    TZRBPosition& p = *group.NewPosition(pmEurope);
    p.FNumber = QStringLiteral("new");
    TRevitChannelList channels;
    TRevitExportHelper::LoadChannels(channels, {&p}, catalog);
    TRevitImportHelper::LoadPositions(project.Positions(), channels, catalog);
    EXPECT_EQ(project.Positions().Count(), 3);
}

TEST_F(RevitExchange, ProjectDataLoadsReadAsTheirDerivedClasses) {
    TZRBPosition& p = add("R", "elem-1");
    p.Loads().SetLoadType(ltRegular);
    static_cast<TLoadRegular*>(p.Loads().LoadList())->FNumberOfLoads = 3;
    TRevitChannelList channels;
    TRevitExportHelper::LoadChannels(channels, all(), catalog);
    // The written type name is what lets the reader create the derived list.
    EXPECT_TRUE(channels.Items(0).FProjectData.contains(QStringLiteral("ParameterLoads.TLoadRegular")));
    std::vector<std::unique_ptr<TZRBPosition>> data;
    ASSERT_TRUE(TRevitImportHelper::ReadProjectData(channels.Items(0).FProjectData, data));
    ASSERT_EQ(data.size(), 1u);
    // Gives null if the loads were read as their base class, in which case the number of loads
    // would be lost.
    const auto* regular = dynamic_cast<const TLoadRegular*>(data[0]->Loads().LoadList());
    ASSERT_NE(regular, nullptr);
    EXPECT_EQ(regular->FNumberOfLoads, 3);
}

TEST_F(RevitExchange, TransferReaderCountsAndLoads) {
    TRevitTransfer transfer;
    transfer.FProjectName = QStringLiteral("Depot");
    // A channel without project data, so loading builds the position from its fields.
    transfer.ChannelList().Add().FFamilyName = QStringLiteral("ZRB-W");
    TRevitTransferReader reader(catalog);
    ASSERT_TRUE(reader.FromJSON(transfer.ToJSON()));
    EXPECT_EQ(reader.ChannelCount(), 1);
    EXPECT_EQ(reader.ProjectName(), "Depot");
    reader.LoadPositions(project.Positions());
    EXPECT_EQ(project.Positions().Count(), 1);
    // Bad text gives false and no exception, and the same reader can be used again afterwards.
    EXPECT_FALSE(reader.FromJSON(QStringLiteral("no json")));
    // A type name outside the item class reads as the item class.
    ASSERT_TRUE(reader.FromJSON(
        QStringLiteral(R"({"ChannelList":{"@Items":[{"Host":"H","@Type":"ZRBPosition.TZRBPosition"}]}})")));
    ASSERT_EQ(reader.ChannelCount(), 1);
    EXPECT_EQ(reader.Transfer().ChannelList().Items(0).FHost, "H");
}
