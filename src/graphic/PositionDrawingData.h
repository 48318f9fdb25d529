#pragma once
// The drawing data the position drawing derives from its position: the channel from the catalog, the
// anchor and load positions, the concrete and reinforcement areas, the bolt and the builder of the channel
// position. Computed on the design model; this header includes no design-model header, so the drawing's
// units (which include the entity headers) can use it.
#include "foundation/CommonTypeDefs.h"
#include "graphic/ZeltorGrafikTypes.h"

#include <memory>
#include <vector>

class TCustomAnbauteil;
class TCustomLaststellung;
class TDBRail;
class TDBScrew;
class TZRBPosition;

namespace positiondrawing {

// The channel of dmZRB's channel catalog whose GUID is the position's channel type, else the catalog's
// first channel; none for an empty catalog, a data module without catalog lists, or a lookup that raises.
TDBRail* FindRail(const TZRBPosition& aPosition);

// x of every anchor in mm, centred on 0 (the anchor count and spacing always of pmEurope).
std::vector<double> AnchorPositions(const TDBRail& aRail, const TZRBPosition& aPosition);

// x of every load position in mm. A result drawing takes the design loads of the governing load position
// of the result for the position's channel type (aMaxLaststellung; left as it is without such a result).
std::vector<double> LoadPositions(const TZRBPosition& aPosition, bool aResultDrawing,
                                  TCustomLaststellung*& aMaxLaststellung);

struct TDrawingAreas {
    TArea Beton;         // the concrete member
    TArea BewehrungFeld; // inside the concrete cover
    TArea BewehrungQuer; // the extent of the edge reinforcement
};
TDrawingAreas Areas(const TZRBPosition& aPosition, const TDBRail& aRail);

// The bolt of the position: the catalog's by GUID, else the shortest of the channel's default diameter,
// else the shortest one; without one the channel's default diameter and stNone.
struct TBoltChoice {
    bool Found = false;
    TScrewType ScrewType = stNone;
    double Diameter = 0; // mm
    const TDBScrew* Screw = nullptr;
};
TBoltChoice ChooseBolt(const TDBRail& aRail, const TZRBPosition& aPosition);

// The builder of the position's channel position.
std::unique_ptr<TCustomAnbauteil> CreateAnbauteil(const TZRBPosition& aPosition);

} // namespace positiondrawing
