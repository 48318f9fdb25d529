#pragma once
// The default position of the EN 1992-4 mode with one design load, calculated by the stand-in calculation
// against the build's catalog and made dmZRB's current position, with the language library of the tests;
// behind a header without model types (the drawing views' headers cannot share a translation unit with the
// design model's).
#include "foundation/ZeltorTypeDefs.h"
#include "report/render/DisplayList.h"

#include <memory>
#include <optional>

class TReportPictureSource;

class PictureWorld {
public:
    // The default position, or one turned to aChannelPosition before the calculation; a bracket position but
    // the two-rail bracket gets the loaded bracket of the tests (testsupport/BracketPosition.h).
    PictureWorld();
    explicit PictureWorld(TChannelPosition aChannelPosition);
    ~PictureWorld();
    PictureWorld(const PictureWorld&) = delete;
    PictureWorld& operator=(const PictureWorld&) = delete;

    // False when the calculation failed (the constructor recorded why).
    bool Calculated() const;
    // dmZRB replaced by one without a current position; with aNone no dmZRB at all.
    void DropCurrentPosition(bool aNone);
    // The full report of the EN 1992-4 module drawn with aSource, as a display list.
    report::render::DisplayList RenderFullReport(TReportPictureSource* aSource);

private:
    explicit PictureWorld(std::optional<TChannelPosition> aChannelPosition);

    struct Impl;
    std::unique_ptr<Impl> FImpl;
};
