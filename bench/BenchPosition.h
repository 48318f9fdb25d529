#pragma once
// The catalog and position set-up shared by the benchmarks that run on the data module: a catalog written
// by the catalog writer and loaded into dmZRB's lists, and a position's concrete member, edges and loads.
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "catalog/CatalogFiles.h"
#include "catalog/CatalogSource.h"
#include "model/ParameterBracket.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace benchposition {

// Writes the catalog with aChannels synthetic channels beside the demonstration ones (0: none) into aFolder
// and loads it into aLists.
inline void WriteAndLoadCatalog(const QString& aFolder, int aChannels, TCatalogListsAdapter& aLists) {
    const QString key = QStringLiteral("00112233445566778899aabbccddeeff");
    CatalogSource::WriteCatalog({QStringLiteral(FASTRION_CATALOG_SOURCE), aFolder, key, aChannels});
    const char* const files[] = {CatalogFiles::RailsLengthFile, CatalogFiles::RailsFile,
                                 CatalogFiles::ScrewsFile, CatalogFiles::ScrewConnectFile};
    for (int i = 0; i < kCatalogKindCount; ++i) {
        aLists.Recreate(TCatalogKind(i));
        aLists.Initialize(TCatalogKind(i), QDir(aFolder).filePath(QLatin1String(files[i])), key);
    }
}

// That catalog written on the first call and loaded into the lists of a new dmZRB; later calls return the
// same lists.
inline TCatalogListsAdapter& Catalog(int aChannels) {
    static QTemporaryDir dir;
    static TCatalogListsAdapter* lists = [aChannels] {
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        auto adapter = std::make_unique<TCatalogListsAdapter>();
        TCatalogListsAdapter* raw = adapter.get();
        dmZRB = std::make_unique<TdmZRB>(std::move(adapter),
                                         std::make_shared<TPreCalculationBoltLengthServices>());
        WriteAndLoadCatalog(dir.path(), aChannels, *raw);
        return raw;
    }();
    return *lists;
}

// A 250 mm member with 30 mm cover and the edges c1,1 = 150, c2,1 = c2,2 = 200 mm, a 10 mm fixture, and its
// loads: a bracket 300 x 200 x 150 mm with two bolts and N = 10 kN for a bracket position, otherwise one
// single load of 10 kN tension and 5 kN shear.
inline void SetUpMemberAndLoads(TZRBPosition& p, TChannelPosition aChannelPosition) {
    TParameterGeometry& g = p.Geometry();
    g.FChannelPosition = aChannelPosition;
    g.FBetonDicke = LengthRecord(250, lu_mm);
    g.FBetondeckung = LengthRecord(30, lu_mm);
    g.FHasC1_1 = g.FHasC2_1 = g.FHasC2_2 = true;
    g.FC1_1Schiene = LengthRecord(150, lu_mm);
    g.FC2_1Schiene = g.FC2_2Schiene = XLengthRecord(200, OwnCustomUnits::lu_mm);
    g.FAnbauteildicke = XLengthRecord(10, OwnCustomUnits::lu_mm);
    if (g.IsKonsole()) {
        p.Loads().SetLoadType(ltBracket);
        TParameterBracket& b = p.Bracket();
        b.FstartX = XLengthRecord(100, OwnCustomUnits::lu_mm);
        b.Fb = XLengthRecord(300, OwnCustomUnits::lu_mm);
        b.Fd = LengthRecord(200, lu_mm);
        b.Fh = LengthRecord(150, lu_mm);
        b.FUe = LengthRecord(60, lu_mm);
        b.FN = ForceRecord(10, fu_kN);
        for (double x : {50.0, 250.0})
            b.ScrewPositions().NewItem()->Fx = XLengthRecord(x, OwnCustomUnits::lu_mm);
    } else {
        p.Loads().SetLoadType(ltSingle);
        TLoad& load = p.Loads().LoadList()->Items(0);
        load.FNg = ForceRecord(10, fu_kN);
        load.FVyg = ForceRecord(5, fu_kN);
    }
}

} // namespace benchposition
