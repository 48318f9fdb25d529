/*
 * Checks the catalog from its readable JSON source to the lists the program works with.
 * CatalogSource::WriteCatalog turns four JSON files into four catalog files, and LoadedCatalog
 * reads such files back with the key they were written with. One group of tests loads the catalog
 * found in the data folder and compares it with the source or checks its geometry; the others
 * write small, enlarged or deliberately faulty sources into folders of their own. The fixture
 * supplies the key, the paths and the recorded dialogs.
 */
#include "CatalogTestSupport.h"

#include "catalog/CatalogFiles.h"
#include "catalog/CatalogSource.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "objectstore/PropertyList.h"
#include "platform/KnownFolders.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Uses EXPECT because a googletest ASSERT needs a function returning void. A file that cannot be
// opened or parsed yields an empty object, and the count comparisons in the tests then fail
// against a catalog that has entries.
QJsonObject source(const QString& dir, const char* file) {
    QFile f(QDir(dir).filePath(QLatin1String(file)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Keeps the four lists together, since the tests follow ids from one to another: a connection
// names a channel and a bolt, and a length names its channel.
struct LoadedCatalog {
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    TDBScrewslist screws;
    TDBScrewConnectionlist connections;
    // Both the folder and the key are parameters, so the same loader serves the catalog in the
    // data folder and those a test has just written. A failing ASSERT leaves only this function;
    // the calling test carries on with the lists loaded so far.
    void load(const QString& dir, const QString& key) {
        auto file = [&](const char* name) { return QDir(dir).filePath(QLatin1String(name)); };
        // Initialize would write a missing file: make sure all four are there first.
        for (const char* name : {CatalogFiles::RailsLengthFile, CatalogFiles::RailsFile,
                                 CatalogFiles::ScrewsFile, CatalogFiles::ScrewConnectFile})
            ASSERT_TRUE(QFile::exists(file(name))) << file(name).toStdString();
        ASSERT_TRUE(lengths.Initialize(file(CatalogFiles::RailsLengthFile), key));
        ASSERT_TRUE(rails.Initialize(file(CatalogFiles::RailsFile), key));
        ASSERT_TRUE(screws.Initialize(file(CatalogFiles::ScrewsFile), key));
        ASSERT_TRUE(connections.Initialize(file(CatalogFiles::ScrewConnectFile), key));
    }
};

// QStringLiteral accepts only a string literal, so the build has to define this macro as a quoted
// path to the folder with the JSON files.
const QString demoSource = QStringLiteral(FASTRION_CATALOG_SOURCE);

} // namespace

TEST_F(CatalogTest, CatalogKeyComesFromTheMachineScope) {
    EXPECT_EQ(CatalogFiles::CatalogKey().size(), 32);
    // With fresh in-memory stores in place the key must come out as the built-in default, which
    // shows that it is looked up through the settings on each call and not kept from the line
    // above.
    platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                     platform::SettingsStore::inMemory(true));
    EXPECT_EQ(CatalogFiles::CatalogKey(), QLatin1String(UniDefaultCatalogKey));
    // The stores are installed for the whole process and not for this test, so the in-memory pair
    // must not stay behind for the tests that run after it.
    platform::SettingsStore::install(nullptr, nullptr);
}

// The files the build wrote hold every entry of the readable source.
TEST_F(CatalogTest, DemonstrationCatalogHoldsEveryEntry) {
    LoadedCatalog catalog;
    catalog.load(platform::KnownFolders::dataFolder(), CatalogFiles::CatalogKey());
    // Loading must not have put a question to the user. The text of the first dialog is read only
    // when the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(dialogs->asked().empty()) << dialogs->asked().front().text.toStdString();

    const QJsonObject rails = source(demoSource, "rails.json");
    EXPECT_EQ(catalog.rails.Unilist()->ZuordnungNr(), rails.value("ZuordnungNr").toInt());
    const QJsonArray railEntries = rails.value("rails").toArray();
    // Equal counts together with the lookup of each source entry below work in both directions:
    // nothing is lost and nothing is added. It is an ASSERT because the details say little once
    // the counts differ.
    ASSERT_EQ(catalog.rails.Count(), railEntries.size());
    // The set and the three flags gather what occurs across the channels; they are judged after
    // the loop, because no single channel has to show it all.
    std::set<int> anchorTypes;
    bool rebarTails = false, toothed = false, qev = false;
    for (const QJsonValue& v : railEntries) {
        const QJsonObject e = v.toObject();
        const TDBRail* rail = catalog.rails.GetRailByGUID(e.value("GUID").toString());
        ASSERT_NE(rail, nullptr) << e.value("GUID").toString().toStdString();
        EXPECT_EQ(rail->ID(), e.value("ID").toInt());
        EXPECT_EQ(rail->Bezeichnung(), e.value("Bezeichnung").toString());
        // A braced list needs one element type, hence the casts up to the common base. The cast
        // back down in the body is valid because only data sets of the European kind are put into
        // the list; adding a US one here would break that.
        for (const TDBRailData_Custom* data : {static_cast<const TDBRailData_Custom*>(rail->CEN()),
                                               static_cast<const TDBRailData_Custom*>(rail->HK()),
                                               static_cast<const TDBRailData_Custom*>(rail->EN1992_4())})
            EXPECT_GT(static_cast<const TCustomDBRailData_EU*>(data)->GetProfilbreite(), 0) << rail->ID();
        // No casts are needed here: for channels, unlike for connections, the Canadian data set
        // has the same type as the two US ones.
        for (const TDBRailData_US* data : {rail->US_imperial(), rail->US_metrisch(), rail->CA()})
            EXPECT_GT(data->GetProfilbreite(), 0) << rail->ID();
        EXPECT_GT(rail->RailKonturlist()->Count(), 0);
        anchorTypes.insert(rail->GetAnkertyp());
        rebarTails |= rail->GetIsGeeignetFuerRebarTails();
        toothed |= rail->GetIsZahnSchiene();
        qev |= rail->GetIsQEVSchiene();
    }
    // The demonstration catalog must keep its variety: seven different anchor types, and at least
    // one channel for each of the three flags. Dropping the only toothed channel from the source
    // would fail here, although the entry counts still agreed.
    EXPECT_EQ(anchorTypes.size(), 7u);
    EXPECT_TRUE(rebarTails && toothed && qev);
    // Two channels are picked by fixed GUIDs so that the material is compared with the enum values
    // themselves. The GUIDs must therefore stay in rails.json.
    const TDBRail* steel = catalog.rails.GetRailByGUID("{83B21312-1B3E-407C-A61C-C3964840D82C}");
    const TDBRail* stainless = catalog.rails.GetRailByGUID("{61480EE2-0DC1-465F-A4C1-85D10CFD156A}");
    ASSERT_TRUE(steel && stainless);
    EXPECT_EQ(steel->GetMaterial(), rmst);
    EXPECT_EQ(stainless->GetMaterial(), rmA4);

    const QJsonArray lengthEntries = source(demoSource, "lengths.json").value("lengths").toArray();
    ASSERT_EQ(catalog.lengths.Count(), lengthEntries.size());
    for (const QJsonValue& v : lengthEntries) {
        const QJsonObject e = v.toObject();
        // Each row has to be found twice: by its whole millimetres in the European mode, and below
        // by its length in inches, a double, in the US imperial mode. The mode tells the lookup
        // which measure the number is in.
        const TDBRailsLength* length =
            catalog.lengths.GetRaillength(e.value("IDRail").toInt(), e.value("Laenge").toInt(), pmEurope);
        ASSERT_NE(length, nullptr) << e.value("ID").toInt();
        EXPECT_EQ(length->GetAnzahlAnker(), e.value("AnzahlAnker").toInt());
        EXPECT_NE(catalog.lengths.GetRaillength(e.value("IDRail").toInt(), e.value("LaengeInch").toDouble(),
                                                pmUSA_imperial),
                  nullptr);
    }

    const QJsonArray screwEntries = source(demoSource, "screws.json").value("screws").toArray();
    ASSERT_EQ(catalog.screws.Count(), screwEntries.size());
    std::set<int> threads, grades;
    for (const QJsonValue& v : screwEntries) {
        const TDBScrew* screw = catalog.screws.GetScrewByGUID(v.toObject().value("GUID").toString());
        ASSERT_NE(screw, nullptr);
        EXPECT_EQ(screw->ID(), v.toObject().value("ID").toInt());
        EXPECT_GT(screw->CA()->GetNss(), 0);
        // Canada's RNss and RVss are the factors by which the bolt's nominal tension and shear strengths
        // become its resistances.
        for (const double factor : {screw->CA()->GetRNss(), screw->CA()->GetRVss()}) {
            EXPECT_GT(factor, 0) << screw->ID();
            EXPECT_LE(factor, 1) << screw->ID();
        }
        threads.insert(screw->GewindeDurchmesserTyp());
        grades.insert(screw->GetGuete());
    }
    // The thread sizes are compared as an exact set, so a new size in the source needs a change
    // here too, while for the grades only the number of different ones is fixed.
    EXPECT_EQ(threads, (std::set<int>{gdtM10, gdtM12, gdtM16, gdtM20}));
    EXPECT_EQ(grades.size(), 5u);

    const QJsonArray connectionEntries =
        source(demoSource, "connections.json").value("connections").toArray();
    ASSERT_EQ(catalog.connections.Count(), connectionEntries.size());
    for (const QJsonValue& v : connectionEntries) {
        const QJsonObject e = v.toObject();
        // Looks the entry up by its pair, then compares the GUID. Since the dictionary keeps one
        // connection per pair, two source entries with the same pair would show up here: the
        // earlier one would find the GUID of the later.
        const TDBScrewConnection* c =
            catalog.connections.GetConnection(e.value("RailID").toInt(), e.value("ScrewID").toInt());
        ASSERT_NE(c, nullptr) << e.value("ID").toInt();
        EXPECT_EQ(c->GUID(), e.value("GUID").toString());
        EXPECT_TRUE(catalog.connections.IsConnected(catalog.rails.GetRailByID(c->RailID()),
                                                    catalog.screws.GetScrewByID(c->ScrewID())));
    }
}

// The values the program reads as its channel-length quantity, whose inch is 25 mm, hold in the US imperial
// data set the US metric millimetres divided by 25, so both codes see the same geometry.
TEST_F(CatalogTest, USImperialChannelLengthValuesAreTheMetricOnesInTheProgramsInch) {
    LoadedCatalog catalog;
    catalog.load(platform::KnownFolders::dataFolder(), CatalogFiles::CatalogKey());
    for (int i = 0; i < catalog.rails.ItemCount(); ++i) {
        const TDBRail* rail = catalog.rails.GetItem(i);
        const TDBRailData_US& in = *rail->US_imperial();
        const TDBRailData_US& mm = *rail->US_metrisch();
        // A table of name and value pairs lets one loop check the six quantities and still name
        // the one that fails. A new channel-length value belongs in this table as well.
        const struct {
            const char* Name;
            double Inch, Millimetres;
        } values[] = {{"f", in.Getf(), mm.Getf()},
                      {"Minl", in.GetMinl(), mm.GetMinl()},
                      {"smin", in.Getsmin(), mm.Getsmin()},
                      {"smax", in.Getsmax(), mm.Getsmax()},
                      {"stypical", in.Getstypical(), mm.Getstypical()},
                      {"Schienenueberstand", in.GetSchienenueberstand(), mm.GetSchienenueberstand()}};
        // For example, 100 mm must be stored as 4, since 4 * 25 = 100; a conversion with 25.4
        // would store about 3.937 and give 98.4. The tolerance only absorbs the rounding of the
        // division.
        for (const auto& v : values)
            EXPECT_NEAR(v.Inch * 25, v.Millimetres, 1e-9)
                << rail->Bezeichnung().toStdString() << " " << v.Name;
    }
    for (int i = 0; i < catalog.screws.ItemCount(); ++i) {
        const TDBScrew* screw = catalog.screws.GetItem(i);
        // The bolt length follows the same 25 mm inch as the channel values.
        EXPECT_NEAR(screw->US_imperial()->GetLaenge() * 25, screw->US_metrisch()->GetLaenge(), 1e-9)
            << screw->Bezeichnung().toStdString();
    }
}

// A standard length fixes its anchor count, so the user cannot mend its spacing: in every design code's data
// the spacing (L - 2u) / (n - 1) of each standard length lies within the channel's smin and smax, and on a
// channel for fatigue within the 250 mm that fatigue loading allows.
TEST_F(CatalogTest, EveryStandardLengthGivesAnAnchorSpacingWithinTheChannelsLimits) {
    LoadedCatalog catalog;
    catalog.load(platform::KnownFolders::dataFolder(), CatalogFiles::CatalogKey());
    ASSERT_GT(catalog.rails.ItemCount(), 0);
    // The limits of one data set in that set's own unit. Inch records which unit this is, so that
    // the length of a row can be read to match.
    struct Limits {
        const char* DataSet;
        double Overhang, SMin, SMax, Fatigue;
        bool Inch;
    };
    // A generic lambda, because the European and US data sets are different classes that merely
    // share these getter names. The fatigue limit is converted with the program's inch: 250 / 25 =
    // 10.
    auto limits = [](const char* aDataSet, const auto& aData, bool aInch) {
        return Limits{aDataSet,
                      aData.GetSchienenueberstand(),
                      double(aData.Getsmin()),
                      double(aData.Getsmax()),
                      aInch ? 250.0 / 25 : 250.0,
                      aInch};
    };
    for (int i = 0; i < catalog.rails.ItemCount(); ++i) {
        const TDBRail* rail = catalog.rails.GetItem(i);
        std::vector<TDBRailsLength*> rows;
        catalog.lengths.GetRailLengthsForRail(rail->ID(), &rows);
        // Without this check a channel that has no standard lengths would pass unnoticed, as the
        // loops below would have nothing to test.
        EXPECT_FALSE(rows.empty()) << rail->Bezeichnung().toStdString();
        // Only the US imperial set is marked as inches; the US metric and Canadian sets hold
        // millimetres like the European ones. A wrong flag would compare lengths and limits in
        // different units.
        const Limits sets[] = {limits("DatenEuMetrisch", *rail->CEN(), false),
                               limits("DatenHKMetrisch", *rail->HK(), false),
                               limits("DatenENMetrisch", *rail->EN1992_4(), false),
                               limits("DatenUsImperial", *rail->US_imperial(), true),
                               limits("DatenUsMetrisch", *rail->US_metrisch(), false),
                               limits("DatenCaMetrisch", *rail->CA(), false)};
        for (const Limits& set : sets)
            for (const TDBRailsLength* row : rows) {
                // The length is taken in the unit of the limits it is compared with.
                const double length = set.Inch ? row->GetLaengeInch() : double(row->GetLaenge());
                const int32_t anchors = row->GetAnzahlAnker();
                const std::string where = rail->Bezeichnung().toStdString() + " " + set.DataSet +
                                          " L = " + QString::number(length).toStdString() + ", " +
                                          std::to_string(anchors) + " anchors";
                // The spacing is divided by the number of gaps, anchors - 1, so a row with a
                // single anchor would divide by zero. The test stops here before that can happen.
                ASSERT_GE(anchors, 2) << where;
                // The overhang is taken off at both ends and the rest shared among the gaps: L =
                // 350 with an overhang of 25 and 3 anchors gives (350 - 50) / 2 = 150.
                const double spacing = (length - 2 * set.Overhang) / (anchors - 1);
                EXPECT_GE(spacing, set.SMin) << where;
                EXPECT_LE(spacing, set.SMax) << where;
                if (rail->GetIsDynamic()) {
                    EXPECT_LE(spacing, set.Fatigue) << where << " (fatigue)";
                }
            }
    }
}

// The contours' y runs from the channel's face into the concrete (the drawing lays it along the member's
// inward normal): the profile from its lips at 0 to its back, each anchor from the face past that back. The
// anchors once ran to negative y and stood out of the member in every drawing.
TEST_F(CatalogTest, EveryChannelsAnchorsRunFromItsFaceIntoTheConcrete) {
    LoadedCatalog catalog;
    catalog.load(platform::KnownFolders::dataFolder(), CatalogFiles::CatalogKey());
    ASSERT_GT(catalog.rails.ItemCount(), 0);
    // Starts from the first point, so the contour must not be empty; the callers assert that it
    // has more than one point before they use it.
    auto lowestY = [](const TKonturlist& aContour) {
        double y = aContour.GetItem(0)->Gety();
        for (int k = 1; k < aContour.Count(); ++k)
            y = std::min(y, aContour.GetItem(k)->Gety());
        return y;
    };
    for (int i = 0; i < catalog.rails.ItemCount(); ++i) {
        const TDBRail* rail = catalog.rails.GetItem(i);
        const TKonturlist& profile = *rail->RailKonturlist();
        ASSERT_GT(profile.Count(), 1) << rail->Bezeichnung().toStdString();
        // Comparing with exactly 0 catches both errors: a contour that reaches out in front of the
        // face, and one that begins some way behind it.
        EXPECT_EQ(lowestY(profile), 0) << rail->Bezeichnung().toStdString();
        for (const TKonturlist* anchor : {rail->AnchorKonturlist(), rail->AnchorKonturlist2()}) {
            // A second anchor contour is optional and may be empty. An empty first one is not
            // skipped and fails the assertion below.
            if (anchor == rail->AnchorKonturlist2() && anchor->Count() == 0) continue;
            const std::string which = rail->Bezeichnung().toStdString() +
                                      (anchor == rail->AnchorKonturlist() ? " anchor" : " second anchor");
            ASSERT_GT(anchor->Count(), 1) << which;
            EXPECT_EQ(lowestY(*anchor), 0) << which;
            // The anchor has to end deeper than the back of the profile. With a profile that
            // reaches y = 15, an anchor ending at 10 would lie inside the channel's depth and
            // fail.
            EXPECT_GT(anchor->MaxY(), profile.MaxY()) << which;
        }
    }
}

TEST_F(CatalogTest, SyntheticCatalogRepeatsChannelsWithTheirLengthsAndConnections) {
    // The last argument asks for a number of channels: 40 here, whatever the source holds. The
    // tests below pass 0 and get the channels of the source as they are.
    CatalogSource::WriteCatalog({demoSource, path("big"), key, 40});
    LoadedCatalog catalog;
    catalog.load(path("big"), key);
    EXPECT_EQ(catalog.rails.Count(), 40);
    EXPECT_GT(catalog.lengths.Count(), 150);
    // When channels are repeated, their connections must be carried over to ids that exist; a
    // connection still pointing at a channel that was not written would fail here.
    for (int i = 0; i < catalog.connections.ItemCount(); ++i) {
        const TDBScrewConnection* c = catalog.connections.GetItem(i);
        EXPECT_NE(catalog.rails.GetRailByID(c->RailID()), nullptr);
    }
    // A set drops duplicates, so its size reaches 40 only if each repeated channel received a GUID
    // of its own.
    std::set<QString> guids;
    for (int i = 0; i < catalog.rails.ItemCount(); ++i)
        guids.insert(catalog.rails.GetItem(i)->GUID());
    EXPECT_EQ(guids.size(), 40u);
}

// A data set takes its default groups in order (a later group replaces an earlier one's value), then its own
// values, which replace the defaults; the store holds them in key order.
TEST_F(CatalogTest, DataSetTakesDefaultsAndOwnValuesInKeyOrder) {
    const QString dir = path("defaults");
    QDir().mkpath(dir);
    // The file object is local to the lambda, so its destructor closes and flushes the file before
    // the writer reads it.
    auto write = [&](const char* name, const QByteArray& json) {
        QFile f(QDir(dir).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
    };
    // Traced through: group A sets GammaMs_N to 1.8 and group B then makes it 2.0; hef starts at
    // 50 from A and becomes 79 through the channel's own value; Alphap stays at 1.0, as nothing
    // replaces it. The other three files are empty but present, because the loader asserts that
    // each exists.
    write("rails.json", R"({"ZuordnungNr": 1,
        "defaults": {"A": {"hef": 50, "Alphap": 1.0, "GammaMs_N": 1.8}, "B": {"GammaMs_N": 2.0}},
        "defaultsOfDataSet": {"DatenEuMetrisch": ["A", "B"]},
        "rails": [{"ID": 1, "GUID": "{83B21312-1B3E-407C-A61C-C3964840D82C}", "Bezeichnung": "ZRB W 28/15",
                   "DatenEuMetrisch": {"hef": 79, "Profilbreite": 28, "d": 12}}]})");
    write("lengths.json", R"({"ZuordnungNr": 1, "lengths": []})");
    write("screws.json", R"({"ZuordnungNr": 1, "screws": []})");
    write("connections.json", R"({"ZuordnungNr": 1, "connections": []})");
    CatalogSource::WriteCatalog({dir, dir + "/out", key, 0});
    LoadedCatalog catalog;
    catalog.load(dir + "/out", key);
    ASSERT_EQ(catalog.rails.Count(), 1);
    // Goes below the accessors to the stored object, since the order of the properties cannot be
    // seen through the getters.
    const TUniversalObject* data = catalog.rails.GetItem(0)->CEN()->Uniobject();

    // The rows stand in the order expected in the store, so they must not be rearranged. Capitals
    // sort before small letters, which puts Profilbreite ahead of d and hef.
    const std::vector<std::pair<const char*, double>> expected = {
        {"Alphap", 1.0}, {"GammaMs_N", 2.0}, {"Profilbreite", 28}, {"d", 12}, {"hef", 79}};
    std::vector<int32_t> ids, order;
    for (const auto& [name, value] : expected) {
        const TCatalogValueDef* def = CatalogValue::findByName(TDBRailData_EU::ExposedValues(), name);
        ASSERT_NE(def, nullptr) << name;
        ids.push_back(def->id);
        EXPECT_EQ(CatalogValue::readDouble(data, def->id), value) << name;
    }
    // The stored object may hold other properties too, so only the five expected ids are
    // collected, in the order met. The comparison after the loop thus also fails if one is missing
    // or stored twice.
    for (int i = 0; i < data->ShortProps()->Count(); ++i)
        if (std::find(ids.begin(), ids.end(), data->ShortProps()->Items(i)->ID()) != ids.end())
            order.push_back(data->ShortProps()->Items(i)->ID());
    EXPECT_EQ(order, ids);
}

TEST_F(CatalogTest, WriterRejectsFaultsOfTheSource) {
    // One fault: in the named file the first occurrence of needle becomes replacement, and the
    // error text must then contain message.
    struct Case {
        const char* file;
        const char* needle;
        const char* replacement;
        const char* message;
    };
    // The cases run from a misspelt value name to broken JSON. The GUID case changes only EE to
    // ee, so lower-case letters alone must be refused. Bolt 102 renamed to 101 collides with an
    // existing id, and the last case damages the syntax, so its message only has to name the file.
    const Case cases[] = {
        {"rails.json", "\"Profilbreite\"", "\"Profilbreit\"", "DatenEuMetrisch Profilbreit: unknown value"},
        {"rails.json", "\"Ankertyp\": \"atR\"", "\"Ankertyp\": \"atQ\"", "unknown name \"atQ\""},
        {"rails.json", "\"smin\": 50,", "\"smin\": 50.5,", "smin: a whole number is expected"},
        {"rails.json", "{61480EE2-0DC1-465F-A4C1-85D10CFD156A}", "{61480ee2-0DC1-465F-A4C1-85D10CFD156A}",
         "GUID"},
        {"lengths.json", "\"IDRail\": 1,", "\"IDRail\": 99,", "IDRail names no channel"},
        {"screws.json", "\"ID\": 102,", "\"ID\": 101,", "not unique"},
        {"connections.json", "{", "[", "connections.json"},
    };
    for (const Case& c : cases) {
        // The pointer difference gives the index of the case, so each one gets a folder of its
        // own, bad-0 to bad-6, and no output of an earlier case can affect the last check. This
        // works only while c is a reference into the array.
        const QString dirName = path(QString("bad-%1").arg(&c - cases));
        QDir().mkpath(dirName);
        // The four files are copied each time and only one is altered, so the error can come from
        // nothing but the fault put in.
        for (const char* file : {"rails.json", "lengths.json", "screws.json", "connections.json"}) {
            QFile in(QDir(demoSource).filePath(file));
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            QByteArray bytes = in.readAll();
            if (qstrcmp(file, c.file) == 0) {
                const qsizetype at = bytes.indexOf(c.needle);
                // Guards the test against changes in the demonstration source: if the text to be
                // replaced no longer occurs there, the case would otherwise run on an unaltered
                // file.
                ASSERT_GE(at, 0) << c.needle;
                bytes.replace(at, qsizetype(strlen(c.needle)), c.replacement);
            }
            QFile out(QDir(dirName).filePath(file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        try {
            // Reaching the line after this call means that the fault went unnoticed, which is
            // recorded as a failure without ending the loop, so the remaining cases still run.
            CatalogSource::WriteCatalog({dirName, dirName + "/out", key, 0});
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const CatalogSourceError& e) {
            // Only a part of the text is compared, which leaves the writer free to add details
            // such as the entry concerned.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.message))) << e.what();
        }
        // A refused source must leave no channel file behind, even when the fault lies in
        // connections.json and the channels themselves are in order. A writer that put out each
        // file as soon as its own source was read would fail here.
        EXPECT_FALSE(QFile::exists(dirName + "/out/BRails.db"));
    }
}
