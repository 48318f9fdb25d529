/*
 * Exercises the data module TdmZRB: change notifications, display units, catalog loading, bolt
 * choice, the governing result and the handling of a deleted current position. The DataModule
 * fixture gives it a fake catalog and fixed dimensions, so needed bolt lengths are plain sums. The
 * governing-result tests work on the global dmZRB instead, since UpdateResults takes no position
 * and finds it there. Both fixtures install in-memory settings stores before building the module
 * and remove them only after destroying it.
 */
#include "foundation/DisplayUnits.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Catalog objects of the double: the data module only passes their pointers around.
struct FakeScrew {
    double lengthMm;
    double diameter;
    bool connected = true;
};
struct FakeRail {};

// The result is a disguised FakeScrew and must not be read as a TDBScrew; only fromScrew may turn
// it back, and only for pointers made here.
TDBScrew* asScrew(FakeScrew& s) {
    return reinterpret_cast<TDBScrew*>(&s);
}
const FakeScrew& fromScrew(const TDBScrew* s) {
    return *reinterpret_cast<const FakeScrew*>(s);
}
XLengthRecord xmm(double v) {
    return XLengthRecord(v, OwnCustomUnits::lu_mm);
}

class FakeCatalog : public TCatalogLists {
public:
    // GetScrew hands out pointers into this vector, so a test has to fill it before asking for
    // bolts; a later reallocation would leave them dangling.
    std::vector<FakeScrew> screws;
    std::map<TCatalogKind, QString> loaded; // kind -> file
    std::vector<TCatalogKind> existing;
    std::map<TCatalogKind, TProductMode> modes;
    std::vector<QString>* log = nullptr;

    QString CatalogKey() const override { return QStringLiteral("0123456789abcdef0123456789abcdef"); }
    // Freeing first keeps each kind in existing at most once and forgets its old file, so the
    // tests can rely on the sizes of both containers.
    void Recreate(TCatalogKind k) override {
        Free(k);
        existing.push_back(k);
    }
    void Free(TCatalogKind k) override {
        if (log && Exists(k)) log->push_back(QStringLiteral("free %1").arg(int(k)));
        std::erase(existing, k);
        loaded.erase(k);
    }
    bool Exists(TCatalogKind k) const override {
        return std::find(existing.begin(), existing.end(), k) != existing.end();
    }
    void Initialize(TCatalogKind k, const QString& file, const QString& key) override {
        EXPECT_EQ(key, CatalogKey());
        loaded[k] = file;
    }
    int Count(TCatalogKind k) const override { return k == ckScrews ? int(screws.size()) : 0; }
    void SetProductMode(TCatalogKind k, TProductMode m) override { modes[k] = m; }
    // An index out of range gives nullptr. The const_cast is needed because the interface returns
    // a non-const pointer from a const method.
    TDBScrew* GetScrew(int i) const override {
        return i >= 0 && i < int(screws.size()) ? asScrew(const_cast<FakeScrew&>(screws[i])) : nullptr;
    }
    TDBScrewConnection* GetConnection(const TDBRail*, const TDBScrew* s) const override {
        // Only the address is used: a non-null pointer means that the bolt fits the channel, so
        // one shared dummy serves for all bolts.
        static int record;
        return fromScrew(s).connected ? reinterpret_cast<TDBScrewConnection*>(&record) : nullptr;
    }
    XLengthRecord GetScrewLength(const TDBScrew* s) const override { return xmm(fromScrew(s).lengthMm); }
    TGewindeDurchmesserType GetScrewThread(const TDBScrew*) const override { return gdtM12; }
    double GetScrewDiameterValue(const TDBScrew* s) const override { return fromScrew(s).diameter; }
};

// F 20, nut 10, washer 3, overhang 2 (mm).
class FakePreCalculation : public TPreCalculationServices {
public:
    XLengthRecord GetRailF(TProductMode, const TDBRail*) const override { return xmm(20); }
    XLengthRecord GetSchraubenUeberhang(TGewindeDurchmesserType) const override { return xmm(2); }
    XLengthRecord GetAbmessungMutterDIN934(TGewindeDurchmesserType) const override { return xmm(10); }
    XLengthRecord GetAbmessungULScheibe_DIN125(TGewindeDurchmesserType) const override { return xmm(3); }
};

class DataModule : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        // Kept because the catalog test points this variable at a temporary folder; TearDown puts
        // the value back.
        FSavedRoot = qgetenv("FASTRION_MACHINE_ROOT");
        auto catalog = std::make_unique<FakeCatalog>();
        // Taken before the move, since the module owns the catalog from then on. The raw pointer
        // is valid only until TearDown resets FModule.
        FCatalog = catalog.get();
        FModule = std::make_unique<TdmZRB>(std::move(catalog), std::make_shared<FakePreCalculation>());
        FPosition.InitPosition(pmEN1992_4_2018);
        FPosition.Geometry().FAnbauteildicke = xmm(10); // non-bracket need: 20 + 10 + 3 + 10 + 2 = 45
    }
    void TearDown() override {
        FModule.reset();
        qputenv("FASTRION_MACHINE_ROOT", FSavedRoot);
        platform::SettingsStore::install(nullptr, nullptr);
        // Display units are global, and the imperial test changes them; without this, later tests
        // in the same process would start in inches.
        ApplyProductModeDisplayUnits(pmEurope);
    }
    FakeRail FRail;
    const TDBRail* rail() { return reinterpret_cast<const TDBRail*>(&FRail); }
    QByteArray FSavedRoot;
    FakeCatalog* FCatalog = nullptr;
    std::unique_ptr<TdmZRB> FModule;
    TZRBPosition FPosition;
};

} // namespace

// Walks through the ways to report a change. SetChanged(true) delivers the last changed item,
// still -1, while SetChanged(false) delivers nothing. QueueNotifyChange delivers its id but leaves
// the flag alone; ProjectChanged does both and its id becomes the last changed item.
TEST_F(DataModule, ChangedFlagAndNotifications) {
    std::vector<int32_t> delivered;
    int done = 0;
    FModule->SetOnChange([&](int32_t id) { delivered.push_back(id); });
    FModule->SetOnNotifyChangeDone([&] { ++done; });
    EXPECT_EQ(FModule->LastChangedItem(), -1);
    EXPECT_FALSE(FModule->Changed());
    EXPECT_EQ(FModule->ActiveNavBarGroup(), Projektverwaltung);
    FModule->SetChanged(true);
    EXPECT_EQ(delivered, std::vector<int32_t>({-1}));
    EXPECT_EQ(done, 1);
    FModule->SetChanged(false);
    EXPECT_EQ(delivered.size(), 1u);
    FModule->QueueNotifyChange(12, true);
    EXPECT_FALSE(FModule->Changed());
    FModule->ProjectChanged(33);
    EXPECT_TRUE(FModule->Changed());
    EXPECT_EQ(delivered, std::vector<int32_t>({-1, 12, 33}));
    EXPECT_EQ(FModule->LastChangedItem(), 33);
}

TEST_F(DataModule, CurrentPositionDrivesDisplayUnitsAndCatalogCode) {
    EXPECT_ANY_THROW(FModule->SetCurrentPosition(nullptr));
    TZRBPosition imperial;
    imperial.InitPosition(pmUSA_imperial);
    // Starts from the European units, so the inches expected below can only come from
    // SetCurrentPosition.
    ApplyProductModeDisplayUnits(pmEurope);
    FModule->SetCurrentPosition(&imperial);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_in);

    QTemporaryDir root;
    qputenv("FASTRION_MACHINE_ROOT", root.path().toUtf8());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("common-files/Brakvik/Data")));
    // An empty file is enough, because the fake catalog records the path and never opens it.
    QFile rails(root.path() + QStringLiteral("/common-files/Brakvik/Data/BRails.db"));
    ASSERT_TRUE(rails.open(QIODevice::WriteOnly));
    rails.close();
    FModule->LoadDatabases();
    // The four lists are created even though only one has a file; the missing files are no error.
    EXPECT_EQ(FCatalog->existing.size(), 4u);
    ASSERT_EQ(FCatalog->loaded.size(), 1u); // only the channel list had a file
    EXPECT_EQ(QFileInfo(FCatalog->loaded[ckRails]).fileName(), QStringLiteral("BRails.db"));
    EXPECT_EQ(FCatalog->modes.size(), 3u); // not the channel-length list
    // The product mode handed to the lists is that of the current position, set to imperial above.
    EXPECT_EQ(FCatalog->modes[ckScrews], pmUSA_imperial);
}

TEST_F(DataModule, BoltChoice) {
    // The fake starts without lists, so Exists is false for both kinds until they are created
    // here.
    FCatalog->Recreate(ckScrews);
    FCatalog->Recreate(ckScrewConnections);
    // Each entry is length, diameter and, where given, whether a connection exists. Against the
    // needed 45 mm, entry 0 is too short, entries 1 to 3 are long enough, and entry 4 is both too
    // short and without a connection.
    FCatalog->screws = {{40, 12}, {60, 16}, {45, 12}, {45, 12}, {30, 10, false}};
    EXPECT_FALSE(FModule->CheckSchraubenLaenge(rail(), FCatalog->GetScrew(0), FPosition));
    EXPECT_TRUE(FModule->CheckSchraubenLaenge(rail(), FCatalog->GetScrew(2), FPosition)); // exactly as long
    // The first match goes by list order, not by length: entry 1 with 60 mm comes before the
    // shorter entries that would also do.
    EXPECT_EQ(FModule->GetFirstScrew(rail(), FPosition), FCatalog->GetScrew(1));
    EXPECT_EQ(FModule->GetShortestScrew(rail(), FPosition), FCatalog->GetScrew(2)); // the earlier of two
    EXPECT_EQ(FModule->GetShortestScrewByDiameter(rail(), FPosition, 16), FCatalog->GetScrew(1));
    EXPECT_EQ(FModule->GetShortestScrewByDiameter(rail(), FPosition, 10), nullptr); // no connection
    // The search goes on after the given index, so only entry 4 is left, and it does not fit. On
    // failure the index has to stay as it was.
    int index = 3;
    EXPECT_FALSE(FModule->FindNextScrew(rail(), FPosition, index));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(FModule->FindNextScrew(nullptr, FPosition, index));

    // A bracket needs F + t + m = 40 (no washer, no overhang); stand-off adds its distance.
    FPosition.Geometry().FChannelPosition = cpTopOfSlabBracket;
    EXPECT_TRUE(FModule->CheckSchraubenLaenge(rail(), FCatalog->GetScrew(0), FPosition));
    // The stand-off of 1 mm raises the need from 40 to 41 mm, just beyond the 40 mm bolt that was
    // accepted a moment ago.
    FPosition.Geometry().FAbstandsmontage = true;
    FPosition.Geometry().FAbstand = xmm(1);
    EXPECT_FALSE(FModule->CheckSchraubenLaenge(rail(), FCatalog->GetScrew(0), FPosition));
}

// A module built without a catalog has to get through LoadDatabases and report no bolt, even with
// a null channel.
TEST(DataModuleWithoutCatalog, NoListsNoBolts) {
    TdmZRB module;
    TZRBPosition position;
    module.LoadDatabases();
    EXPECT_EQ(module.GetFirstScrew(nullptr, position), nullptr);
}

namespace {
// A current position in the global data module, with one candidate for its channel type.
class GoverningResult : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        dmZRB = std::make_unique<TdmZRB>();
        FPosition.InitPosition(pmEN1992_4_2018);
        dmZRB->SetCurrentPosition(&FPosition);
    }
    void TearDown() override {
        dmZRB.reset();
        platform::SettingsStore::install(nullptr, nullptr);
    }
    TParameterResult& candidate() {
        TParameterResult* r = FPosition.Result().ResultList().NewResult();
        // A result counts for the position only if it carries the GUID of the position's channel
        // type, so the helper copies that GUID.
        r->FRailGUID = FPosition.Channel().FTyp;
        return *r;
    }
    static TCustomLaststellung* add(TLaststellungList& list, double deltaX) {
        TCustomLaststellung* ls = list.NewLaststellung(pmEN1992_4_2018, bvCEN, false, 100);
        ls->FDeltaX = xmm(deltaX);
        return ls;
    }
    TZRBPosition FPosition;
};
} // namespace

TEST_F(GoverningResult, NoCandidateLeavesTheRecordCleared) {
    FPosition.Result().ResultList().NewResult()->FRailGUID = QStringLiteral("{other}");
    TCalculationResult r;
    // A leftover from an earlier run: UpdateResults has to set it back to -1 even when it finds no
    // candidate.
    r.MassgebendeAL = 4;
    r.UpdateResults();
    EXPECT_EQ(r.Result, nullptr);
    EXPECT_EQ(r.MassgebendeSchiene, -1);
    EXPECT_EQ(r.MassgebendeAL, -1);
    EXPECT_FALSE(FPosition.HasResult());
}

TEST_F(GoverningResult, OneChannel) {
    TParameterResult& c = candidate();
    // A candidate without load positions is not yet a result; HasResult turns true only after some
    // have been added.
    EXPECT_FALSE(FPosition.HasResult());
    TCustomLaststellung* first = add(*c.FLaststellungList, 0);
    add(*c.FLaststellungList, 50);
    EXPECT_TRUE(FPosition.HasResult());
    TCalculationResult r;
    r.UpdateResults();
    EXPECT_EQ(r.Result, &c);
    EXPECT_EQ(r.LS, first);
    // With one channel, LS1 equals the governing LS and LS2 stays null. A MassgebendeSchiene of 1
    // means the first channel, where -1 means none.
    EXPECT_EQ(r.LS1, first);
    EXPECT_EQ(r.LS2, nullptr);
    EXPECT_EQ(r.MassgebendeSchiene, 1);
    EXPECT_EQ(r.GetBracketResult(), first->FBracketResult.get());
}

TEST_F(GoverningResult, TwoChannelsShowTheSecondAtTheSameOffset) {
    TParameterResult& c = candidate();
    TCustomLaststellung* first = add(*c.FLaststellungList, 50);
    // This entry puts the matching one at index 1 of the second list while its partner is at index
    // 0 of the first. LS2 is therefore found only by comparing the offset of 50 mm, not by index.
    add(*c.FLaststellungList2, 0);
    TCustomLaststellung* partner = add(*c.FLaststellungList2, 50);
    TCalculationResult r;
    r.UpdateResults();
    EXPECT_EQ(r.LS, first); // a tie goes to the first channel
    EXPECT_EQ(r.MassgebendeSchiene, 1);
    EXPECT_EQ(r.LS2, partner);
}

TEST(GlobalDataModule, AFreedCurrentPositionIsForgotten) {
    platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                     platform::SettingsStore::inMemory());
    dmZRB = std::make_unique<TdmZRB>();
    TPositions positions;
    positions.NewPosition(pmEurope);
    TZRBPosition* second = positions.NewPosition(pmEurope);
    dmZRB->SetCurrentPosition(second);
    // The remaining position moves up to index 0, so the same call below deletes the current one.
    positions.Delete(0); // another position: the current one stays
    EXPECT_EQ(dmZRB->CurrentPosition(), second);
    positions.Delete(0);
    EXPECT_EQ(dmZRB->CurrentPosition(), nullptr);
    // Clear removes positions by another route than Delete, so it is tested with a fresh current
    // position.
    dmZRB->SetCurrentPosition(positions.NewPosition(pmEurope));
    positions.Clear();
    EXPECT_EQ(dmZRB->CurrentPosition(), nullptr);
    // The module goes before the local positions do, so their destructor later runs with no global
    // data module present.
    dmZRB.reset();
    platform::SettingsStore::install(nullptr, nullptr);
}
