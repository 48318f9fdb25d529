#pragma once
// A design position with a small catalog in dmZRB for the view tests, behind a model-free interface: the
// views' headers include the scene headers, which cannot share a translation unit with the design model's.
#include "foundation/ZeltorTypeDefs.h"

#include <memory>

class TZRBPosition;

class ViewTestWorld {
public:
    // The catalog of the drawing-parts tests (one European channel 40 x 25, one bolt M12); a wall position
    // with a channel of 1000 mm, two anchors, a single load of 10 kN tension and 5 kN shear, all edges at 150
    // mm. It is dmZRB's current position.
    ViewTestWorld();
    ~ViewTestWorld();
    ViewTestWorld(const ViewTestWorld&) = delete;
    ViewTestWorld& operator=(const ViewTestWorld&) = delete;

    const TZRBPosition* Position() const;
    void SetChannelPosition(TChannelPosition aValue);
    void SetChannelLength(double aMillimetres);
    // A general bracket: a plate 200 mm long, 130 mm deep, 50 mm over the channel, bolts at 50 and 150 mm.
    void SetPlateBracket();
    void ClearBracketBolts();

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};
