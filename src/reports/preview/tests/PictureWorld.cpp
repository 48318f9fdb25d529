#include "PictureWorld.h"

#include "TervaneCalculation.h"
#include "model/BracketResult.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
#include "model/ParameterGeometry.h"
#include "report/render/Renderer.h"
#include "reports/DataModulReport_EN1992_4.h"
#include "reports/tests/CalculatedPosition.h"

#include <gtest/gtest.h>

#include <optional>

struct PictureWorld::Impl {
    TProject project;
    calculatedposition::CalculationState state;
    TZRBPosition* position = nullptr;
    bool calculated = false;
};

PictureWorld::PictureWorld() : PictureWorld(std::optional<TChannelPosition>()) {}

PictureWorld::PictureWorld(TChannelPosition aChannelPosition)
    : PictureWorld(std::optional<TChannelPosition>(aChannelPosition)) {}

PictureWorld::PictureWorld(std::optional<TChannelPosition> aChannelPosition)
    : FImpl(std::make_unique<Impl>()) {
    TZRBPosition* position = FImpl->position = &calculatedposition::NewDesignLoadPosition(
        FASTRION_PREVIEW_CALCULATION_MACHINE, FImpl->project, pmEN1992_4_2018, 6, 3);
    if (aChannelPosition) position->Geometry().FChannelPosition = *aChannelPosition;
    QString answer;
    const int code = tervane::calculate(position->ToJSON(), -1, answer);
    FImpl->calculated =
        code == tervane::CodeDone && position->FromJSON(answer) && position->FindChannelResult() != nullptr;
    EXPECT_TRUE(FImpl->calculated) << "calculation code " << code;
    calculatedposition::InstallTestLanguage(FASTRION_PREVIEW_FAKE_MACHINE);
}

PictureWorld::~PictureWorld() = default;

bool PictureWorld::Calculated() const {
    return FImpl->calculated;
}

void PictureWorld::GiveBracketResult() {
    const TParameterBracket& bracket = FImpl->position->Bracket();
    const TParameterResult* channel = FImpl->position->FindChannelResult();
    if (!channel) return;
    const double middle = bracket.FUe.GetValueIn(lu_mm) - bracket.Fd.GetValueIn(lu_mm) / 2;
    for (int i = 0; i < channel->LaststellungsList().Count(); ++i) {
        TBracketResult& result = *channel->LaststellungsList()[i]->FBracketResult;
        result.BracketScrewPositionResultList().FItems.clear();
        for (const auto& bolt : bracket.ScrewPositions().FItems) {
            auto item = std::make_unique<TBracketScrewPositionResult>();
            item->Fx = bolt->Fx;
            item->SetN(etDesign, ForceRecord(3, fu_kN));
            result.BracketScrewPositionResultList().FItems.push_back(std::move(item));
        }
        auto points = std::make_unique<TPressurePointList>();
        for (const auto& [x, y] : {std::pair{-40.0, -20.0}, std::pair{40.0, -20.0}, std::pair{0.0, 20.0}}) {
            TPressurePoint* p = points->NewItem();
            p->Fx = LengthRecord(x, lu_mm);
            p->Fy = LengthRecord(middle + y, lu_mm);
            p->FSigma = StressRecord(2, su_N_mm2);
        }
        result.SetPressurePointList(etDesign, std::move(points));
    }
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
