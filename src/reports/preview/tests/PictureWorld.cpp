#include "PictureWorld.h"

#include "TervaneCalculation.h"
#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculationServices.h"
#include "foundation/GetResources.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DelphiFormat.h"
#include "platform/SettingsStore.h"
#include "report/render/Renderer.h"
#include "reports/DataModulReport_EN1992_4.h"

#include <gtest/gtest.h>

#include <optional>

struct PictureWorld::Impl {
    QByteArray machineRoot = qgetenv("FASTRION_MACHINE_ROOT");
    TProject project;
    TZRBPosition* position = nullptr;
    bool calculated = false;
};

PictureWorld::PictureWorld() : PictureWorld(std::optional<TChannelPosition>()) {}

PictureWorld::PictureWorld(TChannelPosition aChannelPosition)
    : PictureWorld(std::optional<TChannelPosition>(aChannelPosition)) {}

PictureWorld::PictureWorld(std::optional<TChannelPosition> aChannelPosition)
    : FImpl(std::make_unique<Impl>()) {
    platform::FormatSettings::setCurrent({u'.', u','});
    platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                     platform::SettingsStore::inMemory());
    RegisterPositionTypes();
    qputenv("FASTRION_MACHINE_ROOT", FASTRION_PREVIEW_CALCULATION_MACHINE);
    TZRBPosition* position = FImpl->position = FImpl->project.Positions().NewPosition(pmEN1992_4_2018);
    position->FNumber = QStringLiteral("P-1");
    if (aChannelPosition) position->Geometry().FChannelPosition = *aChannelPosition;
    TLoad& load = position->Loads().LoadList()->Items(0);
    position->Loads().FBemessungslasten = true;
    load.FNdesign = ForceRecord(6, fu_kN);
    load.FVydesign = ForceRecord(3, fu_kN);
    load.Fx = XLengthRecord(150, OwnCustomUnits::lu_mm);
    position->Result().ResultList().Clear();
    position->Result().ResultList().NewResult()->FRailGUID = position->Channel().FTyp;
    dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>(),
                                     std::make_shared<TPreCalculationBoltLengthServices>());
    dmZRB->SetProject(&FImpl->project);
    dmZRB->SetCurrentPosition(position);
    dmZRB->LoadDatabases();
    QString answer;
    const int code = tervane::calculate(position->ToJSON(), -1, answer);
    FImpl->calculated =
        code == tervane::CodeDone && position->FromJSON(answer) && position->FindChannelResult() != nullptr;
    EXPECT_TRUE(FImpl->calculated) << "calculation code " << code;
    qputenv("FASTRION_MACHINE_ROOT", FASTRION_PREVIEW_FAKE_MACHINE);
    GlobalResources = std::make_unique<TGetResources>(lsDE_DE);
}

PictureWorld::~PictureWorld() {
    dmZRB.reset();
    GlobalResources.reset();
    platform::SettingsStore::install(nullptr, nullptr);
    qputenv("FASTRION_MACHINE_ROOT", FImpl->machineRoot);
}

bool PictureWorld::Calculated() const {
    return FImpl->calculated;
}

void PictureWorld::DropCurrentPosition(bool aNone) {
    if (aNone)
        dmZRB.reset();
    else
        dmZRB = std::make_unique<TdmZRB>(std::make_unique<TCatalogListsAdapter>());
}

report::render::DisplayList PictureWorld::RenderFullReport(TReportPictureSource* aSource) {
    TDataModulReport_EN1992_4 module;
    module.UpdateReport(aSource);
    module.SetReportType(rtLang);
    return report::render::renderDisplayList(module.ppReportMain());
}
