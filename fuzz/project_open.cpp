// Opens a project file as the main window does and then runs what opening runs on every position read: the
// result candidates and the plausibility rules over the catalog, the drawing's anchor and load positions
// and areas, and (where the process has a GUI application) the rebuild of the 3D drawing. A file must load
// or be refused with a result code or one of our exceptions; whatever loads must draw in bounded work.
// The catalog is the build's machine folder (FASTRION_MACHINE_ROOT).
#include "calculation/CatalogListsAdapter.h"
#include "calculation/ChannelLengthRange.h"
#include "calculation/CheckPlausibility.h"
#include "calculation/PreCalculationServices.h"
#include "catalog/DBRail.h"
#include "graphic/PositionDrawingData.h"
#include "model/LoadedValueBounds.h"
#include "model/ParameterChannel.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/Exception.h"
#include "platform/SettingsStore.h"
#include "projectfile/ZRBFileIOUtils.h"
#include "projectfile/ZRBUnilistFileIOUtils.h"

#include "FuzzInputFile.h"
#include "ProjectOpenDrawing.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace {

void setUpOnce() {
    static bool done = [] {
        if (!QCoreApplication::instance()) {
            // libFuzzer runs without an application: make the GUI one the drawing needs.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "fuzz_project_open";
            static char* argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        RegisterPositionTypes();
        TProjectFileFormat::Install(ZRBProjectFileFormat(ImportLegacyProject));
        loadbounds::InstallChannelLengthRange(CatalogChannelLengthRange);
        dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                         std::make_shared<TPreCalculationBoltLengthServices>());
        dmZRB->LoadDatabases();
        return true;
    }();
    (void)done;
}

// What opening runs on the position that becomes current.
void openPosition(TZRBPosition& aPosition, const TCatalogListsAdapter& aCatalog) {
    dmZRB->SetCurrentPosition(&aPosition);
    dmZRB->UpdateDatabaseProductMode();
    const TDBRailsList* rails = aCatalog.Rails();
    TResultList& results = aPosition.Result().ResultList();
    results.Clear();
    if (aPosition.Channel().FEinzelSchiene)
        results.NewResult()->FRailGUID = aPosition.Channel().FTyp;
    else
        for (int i = 0; rails && i < rails->ItemCount(); ++i)
            results.NewResult()->FRailGUID = rails->GetItem(i)->GUID();
    TCheckPlausibility().CheckPlausibilities(rails, aCatalog.RailsLengths(), aCatalog.Screws(),
                                             aCatalog.Connections(), aPosition);
    if (TDBRail* rail = positiondrawing::FindRail(aPosition)) {
        (void)positiondrawing::AnchorPositions(*rail, aPosition);
        (void)positiondrawing::Areas(aPosition, *rail);
    }
    TCustomLaststellung* governing = nullptr;
    (void)positiondrawing::LoadPositions(aPosition, false, governing);
    if (projectopen::CanDraw()) projectopen::RebuildDrawing(aPosition);
    dmZRB->ForgetPosition(&aPosition);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setUpOnce();
    const QString file = writeFuzzInputFile(data, size, "input.tqm");
    if (file.isEmpty()) return 0;
    const auto* catalog = dynamic_cast<const TCatalogListsAdapter*>(dmZRB->Catalog());
    TProject project;
    try {
        if (!project.LoadFromFile(file)) return 0;
    } catch (const Exception&) {
        return 0; // refused with a message, as the main window shows it
    }
    for (int i = 0; i < project.Positions().Count(); ++i)
        openPosition(*project.Positions().Items(i), *catalog);
    return 0;
}
