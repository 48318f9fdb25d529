/*
 * Walks the loaded channels and widens one range over those that have data for the design code.
 * Nothing is returned while no channel list can be reached.
 */
#include "calculation/ChannelLengthRange.h"

#include "calculation/CatalogDataOfCode.h"
#include "calculation/CatalogListsAdapter.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "model/ZRBDataModule.h"

#include <algorithm>

std::optional<loadbounds::TLengthRange> CatalogChannelLengthRange(TProductMode aProductMode) {
    const auto* adapter = dmZRB ? dynamic_cast<const TCatalogListsAdapter*>(dmZRB->Catalog()) : nullptr;
    const TDBRailsList* rails = adapter ? adapter->Rails() : nullptr;
    if (!rails) return std::nullopt;
    std::optional<loadbounds::TLengthRange> range;
    for (int i = 0; i < rails->ItemCount(); ++i) {
        const precalc::RailData data = precalc::railData(aProductMode, rails->GetItem(i));
        if (!data.any()) continue;
        const double minL = data.eu ? double(data.eu->GetMinl()) : data.us->GetMinl();
        const double maxL = data.eu ? double(data.eu->GetMaxl()) : data.us->GetMaxl();
        // The first channel starts the range and later ones widen it: 100 to 200 and 300 to 400
        // give 100 to 400, although neither channel admits 250.
        if (!range)
            range = loadbounds::TLengthRange{minL, maxL};
        else
            range = loadbounds::TLengthRange{std::min(range->min, minL), std::max(range->max, maxL)};
    }
    return range;
}
