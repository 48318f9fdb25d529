#pragma once
// The fixture of the stand-in's tests: a position of a design code with one load, the catalog it is
// calculated against, and the calculation through the program's calculation thread or directly.
#include "TervaneCalculation.h"

#include "calculation/CalcThread.h"
#include "catalog/CatalogFiles.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "platform/KnownFolders.h"
#include "platform/PostedMessages.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <optional>

class TervaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        FMachineRoot = qgetenv("FASTRION_MACHINE_ROOT");
        platform::SettingsStore::install(platform::SettingsStore::inMemory(), nullptr);
        RegisterPositionTypes();
        InitPosition(pmEN1992_4_2018);
    }
    void TearDown() override {
        qputenv("FASTRION_MACHINE_ROOT", FMachineRoot);
        platform::SettingsStore::install(nullptr, nullptr);
    }

    // A default position of the design code with one design load (kN) at 150 mm.
    void InitPosition(TProductMode aMode, double aNd = 6, double aVyd = 3) {
        FPosition.InitPosition(aMode);
        FPosition.Result().ResultList().Clear();
        auto& load = FPosition.Loads().LoadList()->Items(0);
        FPosition.Loads().FBemessungslasten = true;
        load.FNdesign = ForceRecord(aNd, fu_kN);
        load.FVydesign = ForceRecord(aVyd, fu_kN);
        load.Fx = XLengthRecord(150, OwnCustomUnits::lu_mm);
        FPosition.Geometry().FHasC1_1 = true; // at its default distance: the edge breakout is checked
    }

    // Whether the three catalog files are there (loading a missing one would write an empty one).
    static bool CatalogPresent() {
        const QDir data(platform::KnownFolders::dataFolder());
        for (const char* file :
             {CatalogFiles::RailsFile, CatalogFiles::ScrewsFile, CatalogFiles::RailsLengthFile})
            if (!QFileInfo(data.filePath(QLatin1String(file))).isFile()) return false;
        return true;
    }

    // Reads the catalog for the position's design code.
    void LoadCatalog() {
        if (!CatalogPresent()) return;
        const QDir data(platform::KnownFolders::dataFolder());
        FRails.Initialize(data.filePath(QLatin1String(CatalogFiles::RailsFile)), CatalogFiles::CatalogKey());
        FScrews.Initialize(data.filePath(QLatin1String(CatalogFiles::ScrewsFile)),
                           CatalogFiles::CatalogKey());
        FLengths.Initialize(data.filePath(QLatin1String(CatalogFiles::RailsLengthFile)),
                            CatalogFiles::CatalogKey());
        FRails.SetProductMode(FPosition.GetProductMode());
        FScrews.SetProductMode(FPosition.GetProductMode());
    }

    // The catalog channels that have the position's standard length: the candidates the stand-in calculates.
    QStringList calculableRails() {
        LoadCatalog();
        QStringList guids;
        // US imperial standard lengths are listed in the channel-length inch.
        const double length = FPosition.Channel().FLaenge.GetValueIn(
            FPosition.GetProductMode() == pmUSA_imperial ? OwnCustomUnits::lu_in : OwnCustomUnits::lu_mm);
        for (int i = 0; i < FRails.ItemCount(); ++i)
            if (FLengths.GetRaillength(FRails.GetItem(i)->ID(), length, FPosition.GetProductMode()))
                guids << FRails.GetItem(i)->GUID();
        return guids;
    }

    TParameterResult& addCandidate(const QString& guid) {
        auto* result = FPosition.Result().ResultList().NewResult();
        result->FRailGUID = guid;
        return *result;
    }

    int32_t calculateDirectly(int32_t index = -1) {
        QString answer;
        const int32_t code = tervane::calculate(FPosition.ToJSON(), index, answer);
        if (code == tervane::CodeDone) {
            EXPECT_TRUE(FPosition.FromJSON(answer));
        }
        return code;
    }

    // Calculates every candidate through the calculation thread and the built library; the completion code.
    std::optional<intptr_t> calculateThroughThread() {
        std::optional<intptr_t> code;
        platform::MessageReceiver window([&](uint32_t msg, intptr_t wParam, intptr_t) {
            EXPECT_EQ(msg, CalcMessageAll);
            code = wParam;
        });
        auto* thread = new TCalcThread(&FPosition, -1, window.handle());
        thread->SetFreeOnTerminate(true);
        if (!thread->Start()) return std::nullopt;
        const QDeadlineTimer deadline(60000);
        while (!code && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return code;
    }

    QByteArray FMachineRoot;
    TZRBPosition FPosition;
    TDBRailsList FRails;
    TDBScrewslist FScrews;
    TDBRailsLengthlist FLengths;
};
