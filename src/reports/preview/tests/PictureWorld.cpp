/*
 * Builds one calculated position for the picture tests and renders its report on request. The
 * constructors end in the optional one, which sends the position as JSON through the calculation,
 * reads the answer back into the same object and keeps the outcome for Calculated().
 * DropCurrentPosition works on the global dmZRB instead, so it leaves FImpl and that outcome as
 * they were.
 */
#include "PictureWorld.h"

#include "BracketPosition.h"
#include "TervaneCalculation.h"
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
    // The stand-in calculation shares no loads of a two-rail bracket.
    if (aChannelPosition && IsBracketPosition(*aChannelPosition) && *aChannelPosition != cpTwoRailsBracket)
        MakeTopOfSlabBracket(*position, 6, 3, 1);
    // Comes after the bracket is filled in, so the asked kind has the last word, and before
    // ToJSON, so the calculation sees it.
    if (aChannelPosition) position->Geometry().FChannelPosition = *aChannelPosition;
    QString answer;
    const int code = tervane::calculate(position->ToJSON(), -1, answer);
    // Stops at the first failure: the answer is read only after CodeDone, and the channel result
    // is looked up only in an answer that could be read.
    FImpl->calculated =
        code == tervane::CodeDone && position->FromJSON(answer) && position->FindChannelResult() != nullptr;
    EXPECT_TRUE(FImpl->calculated) << "calculation code " << code;
    calculatedposition::InstallTestLanguage(FASTRION_PREVIEW_FAKE_MACHINE);
}

PictureWorld::~PictureWorld() = default;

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
