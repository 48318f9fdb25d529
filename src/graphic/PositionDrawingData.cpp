/*
 * Derives from a design position the values and objects its drawing is built from: the channel,
 * anchor and load positions, concrete and reinforcement areas, the bolt and the fixture builder.
 * Catalog access runs through Adapter(), whose null result each caller turns into its own
 * fallback. Functions that take a TDBRail need an existing one, while FindRail may return null, so
 * its result has to be tested first. All x values share one origin, the middle of the channel.
 */
#include "graphic/PositionDrawingData.h"

#include "calculation/CatalogListsAdapter.h"
#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterReinforcement.h"
#include "model/ParameterResult.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "platform/Exception.h"

#include "graphic/BuilderUnits.h"
#include "graphic/FrontFaceBracket.h"
#include "graphic/GeneralBracket.h"
#include "graphic/SimpleAnbauteil.h"
#include "graphic/TopOfSlabBracket.h"

#include <algorithm>

using builderunits::mm;

namespace positiondrawing {
namespace {

// Drawing more anchors than this would only stall the rebuild: such a position (only values from outside can
// make one) is drawn without them. (More than 1000 load points already stop the load step with its message.)
constexpr std::int64_t kMaxDrawnAnchors = 1000;

// The typed catalog lists; none while dmZRB or its adapter is missing.
const TCatalogListsAdapter* Adapter() {
    return dmZRB ? dynamic_cast<const TCatalogListsAdapter*>(dmZRB->Catalog()) : nullptr;
}

} // namespace

TDBRail* FindRail(const TZRBPosition& aPosition) {
    const TCatalogListsAdapter* adapter = Adapter();
    const TDBRailsList* rails = adapter ? adapter->Rails() : nullptr;
    if (!rails) return nullptr;
    try {
        // An unknown GUID is no failure: the first channel of the catalog stands in, so the
        // drawing may show another channel than the position names.
        if (TDBRail* rail = rails->GetRailByGUID(aPosition.Channel().FTyp)) return rail;
        return rails->GetItem(0);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Count and spacing are asked for with the same arguments so that they belong together. A count
// above the limit gives no anchors at all rather than the first thousand.
std::vector<double> AnchorPositions(const TDBRail& aRail, const TZRBPosition& aPosition) {
    const TParameterChannel& channel = aPosition.Channel();
    const TCatalogListsAdapter* adapter = Adapter();
    const TDBRailsLengthlist* lengths = adapter ? adapter->RailsLengths() : nullptr;
    const int32_t n =
        TPreCalculation::GetAnkerAnzahl(&aRail, lengths, channel.FChannelLength, pmEurope, channel.FLaenge,
                                        channel.FUserAnkeranzahl, channel.FAnkeranzahl);
    const double s =
        mm(TPreCalculation::GetAnkerabstand(&aRail, lengths, channel.FChannelLength, pmEurope,
                                            channel.FLaenge, channel.FUserAnkeranzahl, channel.FAnkeranzahl));
    std::vector<double> anchors;
    if (n > kMaxDrawnAnchors) return anchors;
    // Spreads the anchors evenly about 0: 4 anchors at 250 mm lie at -375, -125, 125 and 375. A
    // single anchor lies at 0 whatever the spacing, and a count of 0 or less leaves the list
    // empty.
    for (int32_t i = 0; i < n; ++i)
        anchors.push_back((1.0 - n) / 2.0 * s + i * s);
    return anchors;
}

// A result drawing reads the design loads of the calculated result, any other drawing the loads as
// entered, and the two are never mixed. A missing result, or a load list whose class does not
// match the load type, gives an empty list instead of an error.
std::vector<double> LoadPositions(const TZRBPosition& aPosition, bool aResultDrawing,
                                  TCustomLaststellung*& aMaxLaststellung) {
    std::vector<double> loads;
    // Subtracted from values counted from the channel's left end to move them to the centred
    // origin: with a 1000 mm channel an Fx of 200 becomes -300.
    const double halfLength = mm(aPosition.Channel().FLaenge) / 2;
    if (aResultDrawing) {
        const TParameterResult* result =
            aPosition.Result().ResultList().GetResultByChannelGUID(aPosition.Channel().FTyp);
        if (!result) return loads;
        // Written as soon as a result for the channel type exists, so the caller's pointer may
        // also become null here.
        aMaxLaststellung = result->GetMaxLaststellung(true);
        if (!aMaxLaststellung) return loads;
        const TDesignLoadList& designLoads = aMaxLaststellung->Bemessungslasten();
        for (int i = 0; i < designLoads.Count(); ++i)
            if (const TCustomDesignLoad* load = designLoads[i]) loads.push_back(-halfLength + mm(load->Fx));
        return loads;
    }
    const TParameterChannelLoad& channelLoads = aPosition.Loads();
    const TLoadList* list = channelLoads.LoadList();
    switch (channelLoads.LoadType()) {
    case ltSingle:
        loads.push_back(0);
        break;
    case ltPair:
        if (const auto* pair = dynamic_cast<const TLoadPair*>(list)) {
            const double d = mm(pair->FDistanceLoads);
            loads = {-d / 2, d / 2};
        }
        break;
    case ltRegular:
        if (const auto* regular = dynamic_cast<const TLoadRegular*>(list)) {
            const double d = mm(regular->FDistanceLoads);
            const int k = regular->FNumberOfLoads;
            // Centres the row on the channel, whatever its length: 4 loads at 100 mm give -150,
            // -50, 50 and 150. The divisor 2.0 keeps the half step of even counts.
            for (int i = 0; i < k; ++i)
                loads.push_back(d * (i - (k - 1) / 2.0));
        }
        break;
    case ltNonregular:
        for (int i = 0; list && i < list->Count(); ++i)
            loads.push_back(-halfLength + mm(list->Items(i).Fx));
        break;
    case ltBracket: {
        const TParameterBracket& bracket = aPosition.Bracket();
        const TBracketScrewPositionList& screws = bracket.ScrewPositions();
        // Two offsets add up, the bracket's start on the channel and the screw's place on the
        // bracket: for a 1000 mm channel, a start of 100 and an Fx of 50 give -350.
        for (int i = 0; i < screws.Count(); ++i)
            loads.push_back(-halfLength + mm(bracket.FstartX) + mm(screws.Items(i).Fx));
        break;
    }
    default:
        break;
    }
    return loads;
}

// Starts from the concrete area and moves only the existing edges inwards by the concrete cover.
// The edge reinforcement is then narrowed along x to a zone around the channel.
TDrawingAreas Areas(const TZRBPosition& aPosition, const TDBRail& aRail) {
    const TPositionGrafik view(aPosition);
    const TParameterGeometry& g = aPosition.Geometry();
    const double c = mm(g.FBetondeckung);
    const double halfLength = mm(aPosition.Channel().FLaenge) / 2;
    TDrawingAreas areas;
    areas.Beton = view.AreaBeton(aRail.GetIsGeeignetFuerRebarTails());
    // A reference into the result, so the cuts below change areas.BewehrungFeld itself.
    TArea& feld = areas.BewehrungFeld;
    feld = areas.Beton;
    double p = 0;
    if (g.FHasC1_1) {
        feld.unten += c;
        p = mm(view.BetonC11());
    }
    if (g.FHasC1_2) {
        // With a slab drawn on a rib, c1,2 does not count towards the zone width, but the cover is
        // still taken off the upper edge.
        if (!view.DrawDeckeWhenRippeUnten() && !view.DrawDeckeWhenRippeSeite())
            p = std::max(p, mm(view.BetonC12()));
        feld.oben -= c;
    }
    if (g.FHasC2_1) feld.links += c;
    if (g.FHasC2_2) feld.rechts -= c;
    areas.BewehrungQuer = feld;
    // p holds the larger of the counted edge distances. With none, the edge reinforcement keeps
    // the full width of the field copied above.
    if (p != 0) {
        // From here p is the overhang beyond each channel end. With Fa 100 and an edge distance of
        // 50 it is 50 + 140 = 190, so a 1000 mm channel gives -690 to 690, cut back to the field
        // where that is narrower.
        p = mm(aPosition.ReinforcementShear().RegularY().Fa) / 2 + 2.8 * p;
        areas.BewehrungQuer.links = std::max(-halfLength - p, feld.links);
        areas.BewehrungQuer.rechts = std::min(halfLength + p, feld.rechts);
    }
    return areas;
}

// Each fallback runs only while no bolt has been found, so the bolt named by the position wins.
// Without dmZRB all look-ups are skipped and just the channel's default diameter is returned, with
// Found false and Screw null.
TBoltChoice ChooseBolt(const TDBRail& aRail, const TZRBPosition& aPosition) {
    const TCatalogListsAdapter* adapter = Adapter();
    const TDBScrewslist* screws = adapter ? adapter->Screws() : nullptr;
    TDBScrew* screw = screws ? screws->GetScrewByGUID(aPosition.Channel().FScrew) : nullptr;
    if (!screw && dmZRB)
        screw = dmZRB->GetShortestScrewByDiameter(&aRail, aPosition, aRail.GetDefaultSchraubendurchmesser());
    if (!screw && dmZRB) screw = dmZRB->GetShortestScrew(&aRail, aPosition);
    TBoltChoice choice;
    if (!screw) {
        choice.Diameter = aRail.GetDefaultSchraubendurchmesser();
        return choice;
    }
    choice.Found = true;
    choice.Screw = screw;
    choice.ScrewType = screw->GetScrewType();
    choice.Diameter = mm(screw->GetDurchmesserAsValue(screw->GetDurchmesser()));
    return choice;
}

std::unique_ptr<TCustomAnbauteil> CreateAnbauteil(const TZRBPosition& aPosition) {
    switch (aPosition.Geometry().FChannelPosition) {
    case cpTopOfSlabBracket:
    case cpTopOfSlabBracket_QEV:
        return std::make_unique<TTopOfSlabBracket>();
    case cpFrontFaceBracket:
        return std::make_unique<TFrontFaceBracket>();
    case cpGeneralBracket:
    case cpGeneralBracket_QEV:
        return std::make_unique<TGeneralBracketOneRail>();
    case cpTwoRailsBracket:
        return std::make_unique<TGeneralBracketTwoRails>();
    // A channel position without a bracket builder of its own gets the simple fixture, so the
    // caller never receives null.
    default:
        return std::make_unique<TSimpleAnbauteil>();
    }
}

} // namespace positiondrawing
