#pragma once
// The one thing the main window asks of the page that holds the four edge distances: bind them again from
// the current position (after the result overview recalculated or optimised them).
namespace input {

class TfrmCustomEingabe;

class IEdgeDistancePage {
public:
    virtual ~IEdgeDistancePage() = default;
    virtual void InitRandabstaende() = 0;
};

// The page's edge-distance interface; null for a page without one (or for none).
IEdgeDistancePage* EdgeDistancePageOf(TfrmCustomEingabe* aPage);

} // namespace input
