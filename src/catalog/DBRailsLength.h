#pragma once
// The channel-length catalog (BRailsLength.db): the standard lengths of each channel, by channel ID.
#include "catalog/CatalogList.h"
#include "catalog/CatalogValues.h"

#include <vector>

#define FASTRION_RAILS_LENGTH_VALUES(X)                                                                      \
    X(1, Integer, IDRail, N)                                                                                 \
    X(2, Integer, Laenge, L)                                                                                 \
    X(3, Integer, AnzahlAnker, N)                                                                            \
    X(4, Boolean, Berechnung3_2, N)                                                                          \
    X(5, Double, LaengeInch, N)

class TDBRailsLength : public TBaseObject {
public:
    FASTRION_RAILS_LENGTH_VALUES(FASTRION_CATALOG_ACCESSORS)
    TProductMode ProductMode() const { return FProductMode; }
    void SetProductMode(TProductMode Value) { FProductMode = Value; }
    // Whether the entry's length matches: inches as doubles for pmUSA_imperial, otherwise the length rounded
    // half-even to whole millimetres.
    bool MatchesLength(double Length, TProductMode ProductMode) const;
    static TCatalogValueTable ValueTable();

private:
    TProductMode FProductMode = pmEurope;
};

class TDBRailsLengthlist : public TCatalogList<TDBRailsLength> {
public:
    // Appends (without clearing, not owning) every entry of the channel in list order.
    void GetRailLengthsForRail(int32_t aRailId, std::vector<TDBRailsLength*>* aList) const;
    TDBRailsLength* GetRaillength(int32_t RailID, double Length, TProductMode ProductMode) const;
    TDBRailsLength* GetRaillengthByLength(double Length, TProductMode ProductMode) const;
    void DeleteByRailID(int32_t ID);
};
