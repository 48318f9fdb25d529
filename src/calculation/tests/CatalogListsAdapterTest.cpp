// The demonstration catalog, written by the catalog writer into a temporary machine root and loaded through
// the data module with the real catalog lists and the real toolbox, as the program loads it.
#include "calculation/CatalogListsAdapter.h"
#include "QStringPrinter.h"
#include "calculation/CheckPlausibility.h"
#include "calculation/PreCalculationServices.h"
#include "catalog/CatalogFiles.h"
#include "catalog/CatalogSource.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "foundation/DisplayUnits.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterPlausibility.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "objectstore/UniCommon.h"
#include "objectstore/UniversalList.h"
#include "platform/DialogService.h"
#include "platform/KnownFolders.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

// The catalog writer and the expected values both read this folder, so entries added to the JSON
// sources are checked without changing the tests.
const QString kDemoSource = QStringLiteral(FASTRION_CATALOG_SOURCE);
// Both GUIDs must exist in rails.json; the loading test checks that they are found.
const QString kDefaultGalvanisedChannel = QStringLiteral("{83B21312-1B3E-407C-A61C-C3964840D82C}");
const QString kDefaultStainlessChannel = QStringLiteral("{61480EE2-0DC1-465F-A4C1-85D10CFD156A}");

// A file that cannot be opened is recorded as a failure, but the function goes on and returns an
// empty object, since a function with a return value cannot use ASSERT.
QJsonObject sourceFile(const char* file) {
    QFile f(QDir(kDemoSource).filePath(QLatin1String(file)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    return QJsonDocument::fromJson(f.readAll()).object();
}
// A missing or misspelt array name gives an empty array without a failure here. It shows up only
// when the caller compares its size with the loaded count.
QJsonArray sourceEntries(const char* file, const char* array) {
    return sourceFile(file).value(QLatin1String(array)).toArray();
}

XLengthRecord customMm(double v) {
    return XLengthRecord(v, OwnCustomUnits::lu_mm);
}

// The real lists, noting the order and file names in which the data module fills them.
class RecordingCatalogLists : public TCatalogListsAdapter {
public:
    // Bare file names without their folder, because the folder is a new temporary one for each
    // test.
    std::vector<std::pair<TCatalogKind, QString>> initialized;
    void Initialize(TCatalogKind aKind, const QString& aFileName, const QString& aPassword) override {
        // Noted before the real list gets the call, so a file whose loading fails is still in the
        // record.
        initialized.emplace_back(aKind, QFileInfo(aFileName).fileName());
        TCatalogListsAdapter::Initialize(aKind, aFileName, aPassword);
    }
};

// Each test gets a freshly written catalog, but calls LoadDatabases itself, after choosing the
// current position. FLists and FDialogs are plain pointers into objects owned elsewhere: the first
// is valid until FModule is reset, the second until another dialog service is installed.
class CatalogThroughDataModule : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        auto scripted = std::make_unique<platform::ScriptedDialogService>();
        // The pointer is taken before the move, which leaves the unique_ptr empty. The lists below
        // are handled in the same way.
        FDialogs = scripted.get();
        platform::DialogService::install(std::move(scripted));
        // A global switch for the object store's error messages; the tests read these messages
        // from FDialogs.
        UniShowErrorMessages = true;
        // Read before the first ASSERT that can leave SetUp. TearDown runs even then, and with an
        // unread value it would remove the variable instead of restoring it.
        FSavedRoot = qgetenv("FASTRION_MACHINE_ROOT");
        ASSERT_TRUE(FRoot.isValid());
        // The root has to be set before the catalog is written, because the target folder is asked
        // for at that moment.
        qputenv("FASTRION_MACHINE_ROOT", FRoot.path().toUtf8());
        writeCatalog(CatalogFiles::CatalogKey());

        auto lists = std::make_unique<RecordingCatalogLists>();
        FLists = lists.get();
        FModule =
            std::make_unique<TdmZRB>(std::move(lists), std::make_shared<TPreCalculationBoltLengthServices>());
        FPosition.InitPosition(pmEN1992_4_2018);
        FModule->SetCurrentPosition(&FPosition);
    }
    void TearDown() override {
        // FPosition is declared after FModule and would be destroyed before it, while the module
        // still points to it. Resetting the module here ends that link first, with the dialog
        // service and settings still installed.
        FModule.reset();
        // qgetenv gives a null array for a variable that was not set and an empty one for a
        // variable set to nothing. The difference decides between removing the variable and
        // writing it back.
        if (FSavedRoot.isNull())
            qunsetenv("FASTRION_MACHINE_ROOT");
        else
            qputenv("FASTRION_MACHINE_ROOT", FSavedRoot);
        platform::DialogService::install(nullptr);
        platform::SettingsStore::install(nullptr, nullptr);
        // The display units are shared by the whole process, so a test with an imperial position
        // must not pass its units on to the next one.
        ApplyProductModeDisplayUnits(pmEurope);
    }

    // Writes the files anew into the current data folder; the test with damaged files uses this to
    // repair the previous round's damage.
    static void writeCatalog(const QString& key) {
        CatalogSource::WriteCatalog({kDemoSource, platform::KnownFolders::dataFolder(), key, 0});
    }
    static QString catalogFile(const char* name) {
        return QDir(platform::KnownFolders::dataFolder()).filePath(QLatin1String(name));
    }
    // Looked up at each call and not kept, because tests load the lists more than once.
    const TDBRail* defaultChannel() const {
        return FLists->Rails()->GetRailByGUID(kDefaultGalvanisedChannel);
    }
    TCatalogLists& catalog() const { return *FModule->Catalog(); }

    QTemporaryDir FRoot;
    QByteArray FSavedRoot;
    platform::ScriptedDialogService* FDialogs = nullptr;
    RecordingCatalogLists* FLists = nullptr;
    std::unique_ptr<TdmZRB> FModule;
    TZRBPosition FPosition;
};

} // namespace

TEST_F(CatalogThroughDataModule, LoadsEveryEntryOfTheFourFilesInOrder) {
    FModule->LoadDatabases();
    // Loading an intact catalog must ask or report nothing. The text of the first message is
    // evaluated only when the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(FDialogs->asked().empty()) << FDialogs->asked().front().text.toStdString();
    // Lengths come before rails, and connections last, after the rails and screws they refer to.
    const std::vector<std::pair<TCatalogKind, QString>> order = {
        {ckRailsLength, CatalogFiles::RailsLengthFile},
        {ckRails, CatalogFiles::RailsFile},
        {ckScrews, CatalogFiles::ScrewsFile},
        {ckScrewConnections, CatalogFiles::ScrewConnectFile}};
    EXPECT_EQ(FLists->initialized, order);

    const QJsonArray rails = sourceEntries("rails.json", "rails");
    // The equal count and the lookup of each source entry belong together: the lookup finds
    // missing entries, the count finds surplus ones. The other three lists are checked the same
    // way.
    ASSERT_EQ(catalog().Count(ckRails), rails.size());
    for (const QJsonValue& v : rails) {
        const QJsonObject e = v.toObject();
        const TDBRail* rail = FLists->Rails()->GetRailByGUID(e.value("GUID").toString());
        ASSERT_NE(rail, nullptr) << e.value("GUID").toString().toStdString();
        EXPECT_EQ(rail->ID(), e.value("ID").toInt());
        EXPECT_EQ(rail->Bezeichnung(), e.value("Bezeichnung").toString());
    }
    EXPECT_NE(FLists->Rails()->GetRailByGUID(kDefaultGalvanisedChannel), nullptr);
    EXPECT_NE(FLists->Rails()->GetRailByGUID(kDefaultStainlessChannel), nullptr);

    const QJsonArray lengths = sourceEntries("lengths.json", "lengths");
    ASSERT_EQ(catalog().Count(ckRailsLength), lengths.size());
    for (const QJsonValue& v : lengths) {
        const QJsonObject e = v.toObject();
        std::vector<TDBRailsLength*> ofRail;
        FLists->RailsLengths()->GetRailLengthsForRail(e.value("IDRail").toInt(), &ofRail);
        // A rail can have several lengths, so the whole set is searched. ID and length must match
        // in the same entry; two entries that each match one of them do not count.
        const bool found = std::any_of(ofRail.begin(), ofRail.end(), [&](const TDBRailsLength* l) {
            return l->ID() == e.value("ID").toInt() && l->GetLaenge() == e.value("Laenge").toInt();
        });
        EXPECT_TRUE(found) << "length " << e.value("ID").toInt();
    }

    const QJsonArray screws = sourceEntries("screws.json", "screws");
    ASSERT_EQ(catalog().Count(ckScrews), screws.size());
    for (const QJsonValue& v : screws) {
        const QJsonObject e = v.toObject();
        const TDBScrew* screw = FLists->Screws()->GetScrewByGUID(e.value("GUID").toString());
        ASSERT_NE(screw, nullptr) << e.value("GUID").toString().toStdString();
        EXPECT_EQ(screw->ID(), e.value("ID").toInt());
    }

    const QJsonArray connections = sourceEntries("connections.json", "connections");
    ASSERT_EQ(catalog().Count(ckScrewConnections), connections.size());
    for (const QJsonValue& v : connections) {
        const QJsonObject e = v.toObject();
        const TDBRail* rail = FLists->Rails()->GetRailByID(e.value("RailID").toInt());
        const TDBScrew* screw = FLists->Screws()->GetScrewByID(e.value("ScrewID").toInt());
        // Looked up by the pair of rail and screw, not by its own ID. The comparison of the IDs
        // below thus also shows that the pair leads to this very connection.
        const TDBScrewConnection* connection = catalog().GetConnection(rail, screw);
        ASSERT_NE(connection, nullptr) << "connection " << e.value("ID").toInt();
        EXPECT_EQ(connection->ID(), e.value("ID").toInt());
        EXPECT_EQ(connection->GUID(), e.value("GUID").toString());
    }
}

TEST_F(CatalogThroughDataModule, ListsAnswerForTheCurrentPositionsDesignCode) {
    TZRBPosition imperial;
    imperial.InitPosition(pmUSA_imperial);
    // The current position is set before loading, since it decides for which design code the lists
    // answer.
    FModule->SetCurrentPosition(&imperial);
    FModule->LoadDatabases();
    // An empty list counts as a failure; otherwise a catalog without entries for the design code
    // would pass unnoticed.
    auto allIn = [](const auto& list, TProductMode mode) {
        for (int i = 0; i < list.ItemCount(); ++i)
            if (list.GetItem(i)->ProductMode() != mode) return false;
        return list.ItemCount() > 0;
    };
    EXPECT_TRUE(allIn(*FLists->Rails(), pmUSA_imperial));
    EXPECT_TRUE(allIn(*FLists->Screws(), pmUSA_imperial));
    EXPECT_TRUE(allIn(*FLists->Connections(), pmUSA_imperial));
    EXPECT_TRUE(allIn(*FLists->RailsLengths(), pmEurope)); // lengths get no design code

    FModule->SetCurrentPosition(&FPosition);
    // Switches the lists to the other design code without loading the files again. The module has
    // been given FPosition before this, so the local position can go out of scope.
    FModule->UpdateDatabaseProductMode();
    EXPECT_TRUE(allIn(*FLists->Rails(), pmEN1992_4_2018));
    EXPECT_TRUE(allIn(*FLists->Screws(), pmEN1992_4_2018));
    EXPECT_TRUE(allIn(*FLists->Connections(), pmEN1992_4_2018));
}

// Default galvanised channel, EN 1992-4: its bolts M12 (IDs 104-108) and M10 (101-103) are all 40 mm long,
// f = 6 mm. The bolt list puts M12 first. A plain position needs f + t + washer + nut + overhang
// (M12: 2.5 + 10 + 3.5, M10: 2 + 8 + 3.5), a bracket f + t + nut.
TEST_F(CatalogThroughDataModule, ChoosesBoltsThatAreConnectedAndLongEnough) {
    FModule->LoadDatabases();
    const TDBRail* rail = defaultChannel();
    ASSERT_NE(rail, nullptr);
    // For M12 in a plain position 6 + t + 16 must not exceed 40, so t = 18 still fits and 18.1
    // does not; for M10 it is 6 + t + 13.5, which ends at 20.5. In a bracket the sums are 6 + t +
    // 10 and 6 + t + 8, with limits at 24 and 26. The cases stand on both sides of each limit.
    struct Case {
        bool bracket;
        double t;
        int first, shortestM10, shortestM12; // bolt IDs, 0 for none
    } cases[] = {
        {false, 10, 104, 101, 104}, {false, 18, 104, 101, 104}, {false, 18.1, 101, 101, 0},
        {false, 20.5, 101, 101, 0}, {false, 20.6, 0, 0, 0},     {true, 24, 104, 101, 104},
        {true, 24.1, 101, 101, 0},  {true, 26, 101, 101, 0},    {true, 26.1, 0, 0, 0},
    };
    auto id = [](const TDBScrew* s) { return s ? s->ID() : 0; };
    for (const Case& c : cases) {
        TParameterGeometry& g = FPosition.Geometry();
        // The position is shared by the cases, so a plain case must put back the default channel
        // position; otherwise it would inherit the bracket from an earlier case.
        g.FChannelPosition = c.bracket ? cpTopOfSlabBracket : TParameterGeometry().FChannelPosition;
        g.FAnbauteildicke = customMm(c.t);
        SCOPED_TRACE(testing::Message() << (c.bracket ? "bracket" : "plain") << ", t = " << c.t);
        EXPECT_EQ(id(FModule->GetFirstScrew(rail, FPosition)), c.first);
        EXPECT_EQ(id(FModule->GetShortestScrewByDiameter(rail, FPosition, 10)), c.shortestM10);
        EXPECT_EQ(id(FModule->GetShortestScrewByDiameter(rail, FPosition, 12)), c.shortestM12);
        // When both diameters fit, the M12 bolt is expected, as the two are equally long and M12
        // stands first in the list. At t = 18.1 no M12 fits and the answer is the M10 bolt 101.
        EXPECT_EQ(id(FModule->GetShortestScrew(rail, FPosition)),
                  c.shortestM12 ? c.shortestM12 : c.shortestM10);
    }
    // Longer M16 bolts of another profile have no connection with this channel.
    FPosition.Geometry().FAnbauteildicke = customMm(10);
    EXPECT_EQ(FModule->GetShortestScrewByDiameter(rail, FPosition, 16), nullptr);
    const TDBScrew* m16 = FLists->Screws()->GetScrewByID(117);
    ASSERT_NE(m16, nullptr);
    // This bolt passes the length check, so its length is not the reason why no M16 was offered
    // above: the connection check alone turns it down.
    EXPECT_TRUE(FModule->CheckSchraubenLaenge(rail, m16, FPosition));
    EXPECT_FALSE(FModule->CheckConnection(catalog().GetConnection(rail, m16)));
}

// In inches of 25 mm, as channel lengths: f = 0.24 in, bolt length 1.6 in (40 mm); the bolt diameter stays
// the metric thread number.
TEST_F(CatalogThroughDataModule, ChoosesBoltsInImperialUnits) {
    TZRBPosition imperial;
    imperial.InitPosition(pmUSA_imperial);
    imperial.Geometry().FAnbauteildicke = customMm(10);
    FModule->SetCurrentPosition(&imperial);
    FModule->LoadDatabases();
    const TDBRail* rail = defaultChannel();
    ASSERT_NE(rail, nullptr);
    const TDBScrew* first = FModule->GetFirstScrew(rail, imperial);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ID(), 104);
    // Compared exactly and not within a tolerance: asked for in inches, the length must come back
    // as the catalog figure, without rounding from a conversion.
    EXPECT_EQ(catalog().GetScrewLength(first).GetValueIn(OwnCustomUnits::lu_in), 1.6);
    EXPECT_EQ(catalog().GetScrewDiameterValue(first), 12);
    // The same catalog entry is expected, not just an equal one: the pointers are compared.
    EXPECT_EQ(FModule->GetShortestScrewByDiameter(rail, imperial, 12), first);
    // By the sums of the metric test even M10 would need 6 + 30 + 13.5 = 49.5 mm, more than the 40
    // mm there are, so no bolt is left.
    imperial.Geometry().FAnbauteildicke = customMm(30);
    EXPECT_EQ(FModule->GetFirstScrew(rail, imperial), nullptr);
}

// A missing file leaves its list empty without a message and is not created; a file that cannot be read is
// reported by the store and leaves its list empty; the other lists load, and no bolt is chosen without one.
TEST_F(CatalogThroughDataModule, MissingOrDamagedFiles) {
    struct Case {
        const char* name;
        TCatalogKind kind;
        const char* file;
        // Receives the full path of the file. An ASSERT inside such a function leaves only that
        // function, and the test itself goes on.
        std::function<void(const QString&)> spoil;
        const char* message; // part of the store's message; null: no message
    } cases[] = {
        {"missing", ckScrews, CatalogFiles::ScrewsFile,
         [](const QString& f) { ASSERT_TRUE(QFile::remove(f)); }, nullptr},
        {"truncated", ckScrewConnections, CatalogFiles::ScrewConnectFile,
         [](const QString& f) { ASSERT_TRUE(QFile::resize(f, QFileInfo(f).size() / 2)); },
         "BScrewConnect.db< wurden nicht ordnungsgemäß geladen"},
        {"not a catalog file", ckScrews, CatalogFiles::ScrewsFile,
         [](const QString& f) {
             QFile file(f);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(QByteArray(600, 'x'));
         },
         "Passwort ist falsch"},
        {"another catalog key", ckScrewConnections, CatalogFiles::ScrewConnectFile,
         [](const QString& f) {
             // Read with the right key and saved under a different one: the file is intact in
             // itself, yet the store must report it just like a file with the wrong content.
             TUniversalList other;
             ASSERT_TRUE(other.LoadFrom_File(f, CatalogFiles::CatalogKey(), false));
             ASSERT_TRUE(
                 other.SaveTo_File(f, true, QStringLiteral("ffeeddccbbaa99887766554433221100"), false, 17));
         },
         "Passwort ist falsch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All files are written again in each round, so that only the file of this case is
        // spoiled.
        writeCatalog(CatalogFiles::CatalogKey());
        const QString file = catalogFile(c.file);
        c.spoil(file);
        // The scripted dialogs collect messages over the whole test. The count taken here
        // separates this round's messages from those of earlier rounds.
        const size_t messagesBefore = FDialogs->asked().size();
        FModule->LoadDatabases();
        const std::vector<platform::ScriptedDialogService::Asked> messages(
            FDialogs->asked().begin() + std::ptrdiff_t(messagesBefore), FDialogs->asked().end());

        // A failed load leaves an existing, empty list, so callers can go on asking it without a
        // special case.
        EXPECT_TRUE(catalog().Exists(c.kind));
        EXPECT_EQ(catalog().Count(c.kind), 0);
        // One bad file must not stop the loading of the others, whether they come before or after
        // it in the order.
        for (TCatalogKind other : {ckRailsLength, ckRails, ckScrews, ckScrewConnections})
            if (other != c.kind) {
                EXPECT_GT(catalog().Count(other), 0) << int(other);
            }
        // The rails file is not spoiled in any case, so the channel itself is there. What is
        // missing is the bolts or their connections, and either is enough to get no bolt.
        EXPECT_EQ(FModule->GetFirstScrew(defaultChannel(), FPosition), nullptr);
        if (c.message) {
            // Exactly one message: the failure is reported once, not again by the code that called
            // the store.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].kind, platform::MessageKind::Error);
            EXPECT_TRUE(messages[0].text.contains(QString::fromUtf8(c.message)))
                << messages[0].text.toStdString();
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_FALSE(QFile::exists(file)); // loading never writes a catalog file
        }
    }
}

// The demonstration catalog's US imperial values that the program reads as channel lengths (inch = 25 mm)
// describe the same channels as the US metric ones: the default position (300 mm, 2 anchors) with the same
// loads gets the same messages for each channel in both codes, and no "anchor spacing too large" (508) for
// the channels whose maximum spacing is 250 mm.
TEST_F(CatalogThroughDataModule, USImperialAndUSMetricGiveTheSameVerdictPerChannel) {
    // The order counts: the results are created in this order, and further down channels[r] gives
    // the name for result r.
    const QString channels[] = {QStringLiteral("ZRB W 38/17"), QStringLiteral("ZRB W 40/22"),
                                QStringLiteral("ZRB W 50/30")};
    // Turns pounds into a record held in kilonewtons, so both design codes get the same force:
    // 2700 lbf are about 12.01 kN.
    auto inKN = [](double aPounds) {
        return ForceRecord(ForceRecord(aPounds, fu_lbf).GetValueIn(fu_kN), fu_kN);
    };
    struct Code {
        TProductMode mode;
        ForceRecord n, vy, vx;
    } codes[] = {{pmUSA_imperial, {2700, fu_lbf}, {1350, fu_lbf}, {675, fu_lbf}},
                 {pmUSA_metric, inKN(2700), inKN(1350), inKN(675)}};
    std::map<QString, std::vector<int32_t>> messagesOf[2];
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(enumName(codes[k].mode));
        // A new position for each design code, so that results and messages of the first round do
        // not enter the second.
        TZRBPosition position;
        position.InitPosition(codes[k].mode);
        ASSERT_GT(position.Loads().LoadList()->Count(), 0);
        TLoad& load = position.Loads().LoadList()->Items(0);
        load.FNdesign = codes[k].n;
        load.FVydesign = codes[k].vy;
        load.FVxdesign = codes[k].vx;
        FModule->SetCurrentPosition(&position);
        FModule->LoadDatabases();
        for (const QString& name : channels) {
            // Found by designation, with the first match taken, after the lists have been loaded
            // for this design code.
            const TDBRail* rail = nullptr;
            for (int i = 0; i < FLists->Rails()->ItemCount() && !rail; ++i)
                if (FLists->Rails()->GetItem(i)->Bezeichnung() == name) rail = FLists->Rails()->GetItem(i);
            ASSERT_NE(rail, nullptr) << name.toStdString();
            position.Result().ResultList().NewResult()->FRailGUID = rail->GUID();
        }
        TCheckPlausibility checker;
        // The checker leaves its messages in the plausibility list of each result, from which they
        // are collected below.
        checker.CheckPlausibilities(FLists->Rails(), FLists->RailsLengths(), FLists->Screws(),
                                    FLists->Connections(), position);
        const TResultList& results = position.Result().ResultList();
        for (int r = 0; r < results.Count(); ++r) {
            const TPlausibilityList& list = results[r]->PlausibilityList();
            // The index operator creates the entry even if the channel has no messages. A channel
            // without messages is thus compared as an empty list and not left out of the
            // comparison.
            std::vector<int32_t>& codesFound = messagesOf[k][channels[r]];
            for (int i = 0; i < list.Count(); ++i)
                codesFound.push_back(list.Items(i)->Code());
            EXPECT_EQ(std::count(codesFound.begin(), codesFound.end(), 508), 0)
                << channels[r].toStdString() << ": "
                << (list.Count() ? list.Items(0)->Postfix().toStdString() : "");
        }
        // The position of this round ends with the loop body, so the module is pointed back to the
        // fixture's position first.
        FModule->SetCurrentPosition(&FPosition);
    }
    // The codes are compared one by one for each channel, so the same messages in another order
    // would also count as a difference.
    EXPECT_EQ(messagesOf[0], messagesOf[1]);
}
