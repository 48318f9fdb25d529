/*
 * Reads the standard channel lengths from the catalog store and finds entries by channel ID, by
 * length or by both; MatchesLength holds the unit rule that both length searches share.
 */
#include "catalog/DBRailsLength.h"

#include "platform/DelphiRound.h"

namespace {
constexpr TCatalogValueDef lengthValues[] = {FASTRION_RAILS_LENGTH_VALUES(FASTRION_CATALOG_DEF)};
}

TCatalogValueTable TDBRailsLength::ValueTable() {
    return lengthValues;
}

bool TDBRailsLength::MatchesLength(double Length, TProductMode ProductMode) const {
    if (ProductMode == pmUSA_imperial) return CatalogSameDouble(GetLaengeInch(), Length);
    // Outside pmUSA_imperial only the argument is rounded: 199.6 finds a stored 200, and so does
    // 200.5, as halves go to the even number.
    return CatalogSameSingle(float(platform::Round(Length)), float(GetLaenge()));
}

void TDBRailsLengthlist::GetRailLengthsForRail(int32_t aRailId, std::vector<TDBRailsLength*>* aList) const {
    if (!aList) return;
    for (const auto& entry : FObjects)
        if (entry->GetIDRail() == aRailId) aList->push_back(entry.get());
}

TDBRailsLength* TDBRailsLengthlist::GetRaillength(int32_t RailID, double Length,
                                                  TProductMode ProductMode) const {
    return LastMatch([&](const TDBRailsLength& e) {
        return e.GetIDRail() == RailID && e.MatchesLength(Length, ProductMode);
    });
}

TDBRailsLength* TDBRailsLengthlist::GetRaillengthByLength(double Length, TProductMode ProductMode) const {
    return LastMatch([&](const TDBRailsLength& e) { return e.MatchesLength(Length, ProductMode); });
}

void TDBRailsLengthlist::DeleteByRailID(int32_t ID) {
    // Runs backwards because RemoveObject shortens the list; entries not yet visited keep their
    // index.
    for (int i = ItemCount() - 1; i >= 0; --i)
        if (GetItem(i)->GetIDRail() == ID) RemoveObject(GetItem(i));
}
