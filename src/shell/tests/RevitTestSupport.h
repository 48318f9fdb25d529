/*
 * Builds the surroundings that the Revit exchange code needs and takes them down again after the
 * test. SetUp replaces process-wide services with in-memory or recording ones, creates the data
 * module and fills the catalog; a test then calls installRevit() to put files where the locator
 * looks, and add() for positions that refer to the catalog entries by GUID. The running flag is
 * shared with the locator through a pointer, so a test can change it at any moment. TearDown
 * clears the positions before it removes the services.
 */
#pragma once
// Fixtures of the Revit exchange tests: a locator over a temporary folder (Revit 2022 installed there,
// running when told), a scratch catalog with a channel of each family and a bolt, and positions with results.
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "foundation/DisplayUnits.h"
#include "model/Laststellung.h"
#include "model/ParameterChannel.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ParameterRevit.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DelphiFormat.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "shell/RevitConnection.h"
#include "shell/RevitHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Revit 2022 with its program file and add-in folder under a root folder.
class TTestRevitLocator : public shell::IRevitLocator {
public:
    // The flag is borrowed, not copied, so its owner must outlive the locator.
    explicit TTestRevitLocator(QString aRoot, bool* aRunning) : FRoot(std::move(aRoot)), FRunning(aRunning) {}
    // Returns the path whether or not the file exists; any version other than 2022 gives an empty
    // string.
    QString ProgramFile(int aVersion) const override {
        return aVersion == 2022 ? FRoot + QStringLiteral("/Revit 2022/Revit.exe") : QString();
    }
    QString AddinFolder(int aVersion) const override {
        return aVersion == 2022 ? FRoot + QStringLiteral("/Addins/2022") : QString();
    }
    // Reads the flag anew at each call. Case does not matter, so "Revit.exe" matches as well,
    // while another program name gives false even with the flag set.
    bool IsRunning(const QString& aName) const override {
        return *FRunning && aName.compare(QStringLiteral("REVIT.EXE"), Qt::CaseInsensitive) == 0;
    }

private:
    QString FRoot;
    bool* FRunning;
};

// The function returns void because ASSERT_TRUE needs that; a failed open leaves this function but
// not its caller. The folder is made first, as QFile creates no folders.
inline void writeTestFile(const QString& aPath, const QByteArray& aBytes) {
    QDir().mkpath(QFileInfo(aPath).absolutePath());
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
}

inline XLengthRecord revitMM(double v) {
    return {v, OwnCustomUnits::lu_mm};
}

class RevitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the rest of SetUp and the test body, but TearDown still runs.
        ASSERT_TRUE(dir.isValid());
        platform::FormatSettings::setCurrent({u'.', u','});
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        ::dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                           std::make_shared<TPreCalculationBoltLengthServices>());
        ApplyProductModeDisplayUnits(pmEurope);
        RegisterPositionTypes();
        shell::RegisterRevitTypes();
        shell::IRevitLocator::install(std::make_unique<TTestRevitLocator>(dir.path(), &running));
        auto recording = std::make_unique<platform::RecordingShell>();
        // The pointer has to be taken before the move, which leaves recording empty.
        shellCalls = recording.get();
        platform::Shell::install(std::move(recording));

        railW = newRail(7, QStringLiteral("ZRB W 38/17"));
        railK = newRail(9, QStringLiteral("ZRB K 50/30"));
        bolt = screws.NewItem();
        bolt->SetID(8);
        bolt->SetBezeichnung(QStringLiteral("ZRS M12"));
        bolt->SetDurchmesser(QStringLiteral("M12"));
        bolt->SetGuete(sg8_8);
        bolt->CEN()->SetLaenge(100);
        rails.SetProductMode(pmEurope);
        screws.SetProductMode(pmEurope);
        // The catalog holds the addresses of the fixture's own lists, so entries added to them
        // later are visible through it. The length list stays empty here.
        catalog = {&rails, &screws, &lengths};
    }
    void TearDown() override {
        // The project is a member and outlives TearDown, so its positions go here, while the data
        // module and the services are still installed.
        project.Positions().Clear();
        shell::SetRevitConnection(nullptr);
        ::dmZRB.reset();
        shell::IRevitLocator::install(nullptr);
        platform::Shell::install(nullptr);
        platform::SettingsStore::install(nullptr, nullptr);
    }

    TDBRail* newRail(int32_t aId, const QString& aName) {
        TDBRail* r = rails.NewItem();
        r->SetID(aId);
        r->SetBezeichnung(aName);
        r->SetAnkertyp(atR);
        r->SetMaterial(rmst);
        r->CEN()->Sethef(150);
        r->CEN()->Setminhef(60);
        // The maximum equals the hef set above, so the channel sits at the upper end of its range
        // of 60 to 150.
        r->CEN()->Setmaxhef(150);
        return r;
    }

    // Revit 2022 and, when asked, its add-in manifest.
    void installRevit(bool aWithAddin = true) {
        // These paths must match the ones TTestRevitLocator builds for 2022.
        writeTestFile(dir.filePath(QStringLiteral("Revit 2022/Revit.exe")), "exe");
        if (aWithAddin)
            writeTestFile(dir.filePath(QStringLiteral("Addins/2022/brakvik.revit.plugin.addin")), "<addin/>");
    }

    // A European position with a single load on a 1000 mm channel of the W family.
    TZRBPosition& add(const QString& aNumber, const QString& aGuid = QString(), double aUtilisation = -1) {
        // The reference stays good while further positions are added, because the list holds
        // pointers to them.
        TZRBPosition& p = *project.Positions().NewPosition(pmEurope);
        p.FNumber = aNumber;
        p.Loads().SetLoadType(ltSingle);
        p.Channel().FTyp = railW->GUID();
        p.Channel().FScrew = bolt->GUID();
        p.Channel().FLaenge = revitMM(1000);
        p.Channel().FAnkeranzahl = 4;
        p.Revit().FElementGuid = aGuid;
        p.Revit().FHost = QStringLiteral("Wall ") + aNumber;
        // The default of -1 means no result at all, whereas 0 makes a result with a utilisation of
        // 0.
        if (aUtilisation >= 0) setUtilisation(p, aUtilisation);
        return p;
    }
    static void setUtilisation(TZRBPosition& p, double aPercent) {
        TParameterResult* result = p.FResult->FResultList->NewResult();
        // Copies the channel type, so the type must be set before this is called, as add() does.
        result->FRailGUID = p.Channel().FTyp;
        // The cast is unchecked and rests on the type that the list makes for pmUSA_metric, the
        // mode passed here although add() makes European positions.
        auto* position = static_cast<TLaststellungUS*>(
            result->FLaststellungList->NewLaststellung(pmUSA_metric, bvCEN, false, 100));
        position->FDynamic->FEta = aPercent;
    }
    // The pointers are borrowed from the project and end with its positions.
    std::vector<TZRBPosition*> all() const {
        std::vector<TZRBPosition*> out;
        for (const auto& p : project.Positions().FItems)
            out.push_back(p.get());
        return out;
    }

    QTemporaryDir dir;
    bool running = false;
    platform::RecordingShell* shellCalls = nullptr;
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    TDBScrewslist screws;
    TDBRail* railW = nullptr;
    TDBRail* railK = nullptr;
    TDBScrew* bolt = nullptr;
    shell::TRevitCatalog catalog;
    TProject project;
};
