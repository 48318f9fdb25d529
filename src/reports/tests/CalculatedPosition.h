#pragma once
// The set-up of a position calculated by the stand-in calculation against the build's catalog, shared by the
// report tests and the preview tests: the process state it runs in and the position with one design load.
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "catalog/DBRail.h"
#include "foundation/GetResources.h"
#include "model/ParameterChannel.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DelphiFormat.h"
#include "platform/SettingsStore.h"

#include <QByteArray>

namespace calculatedposition {

// The decimal point pinned, in-memory settings and the position types for its lifetime; its end frees dmZRB
// and the language library, removes the settings store and restores FASTRION_MACHINE_ROOT.
class CalculationState {
public:
    CalculationState() : FMachineRoot(qgetenv("FASTRION_MACHINE_ROOT")) {
        platform::FormatSettings::setCurrent({u'.', u','});
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        RegisterPositionTypes();
    }
    ~CalculationState() {
        dmZRB.reset();
        GlobalResources.reset();
        platform::SettingsStore::install(nullptr, nullptr);
        qputenv("FASTRION_MACHINE_ROOT", FMachineRoot);
    }
    CalculationState(const CalculationState&) = delete;
    CalculationState& operator=(const CalculationState&) = delete;

private:
    QByteArray FMachineRoot;
};

// With FASTRION_MACHINE_ROOT set to aMachineRoot: the default position "P-1" of aMode in aProject with one
// design load (N, V_y and V_x in kN, at x = 150 mm) and a result for its channel, made the current position
// of a new dmZRB whose catalog is loaded. Not calculated yet.
inline TZRBPosition& NewDesignLoadPosition(const char* aMachineRoot, TProject& aProject, TProductMode aMode,
                                           double aN, double aVy, double aVx = 0) {
    qputenv("FASTRION_MACHINE_ROOT", aMachineRoot);
    TZRBPosition* position = aProject.Positions().NewPosition(aMode);
    position->FNumber = QStringLiteral("P-1");
    TLoad& load = position->Loads().LoadList()->Items(0);
    position->Loads().FBemessungslasten = true;
    load.FNdesign = ForceRecord(aN, fu_kN);
    load.FVydesign = ForceRecord(aVy, fu_kN);
    load.FVxdesign = ForceRecord(aVx, fu_kN);
    load.Fx = XLengthRecord(150, OwnCustomUnits::lu_mm);
    position->Result().ResultList().Clear();
    position->Result().ResultList().NewResult()->FRailGUID = position->Channel().FTyp;
    dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                     std::make_shared<TPreCalculationBoltLengthServices>());
    dmZRB->SetProject(&aProject);
    dmZRB->SetCurrentPosition(position);
    dmZRB->LoadDatabases();
    return *position;
}

// The GUID of the catalog's QEV channel (the catalog of dmZRB), empty without one.
inline QString QEVChannel() {
    const auto* lists = dynamic_cast<const TCatalogListsAdapter*>(dmZRB->Catalog());
    const TDBRailsList* rails = lists ? lists->Rails() : nullptr;
    for (int i = 0; rails && i < rails->ItemCount(); ++i)
        if (rails->GetItem(i)->GetIsQEVSchiene()) return rails->GetItem(i)->GUID();
    return {};
}

// The language library of the tests («id» for every id) from the machine at aMachineRoot, which stays
// FASTRION_MACHINE_ROOT.
inline void InstallTestLanguage(const char* aMachineRoot) {
    qputenv("FASTRION_MACHINE_ROOT", aMachineRoot);
    GlobalResources = std::make_unique<TGetResources>(lsDE_DE);
}

} // namespace calculatedposition
