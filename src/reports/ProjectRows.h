#pragma once
// Helpers of the rows every report family shares: the tender texts, the part list and the overall result
// (their rows are written by TDataModulReportBase, ProjectRows.cpp).
#include <QString>

#include <cstdint>

class TCustomLaststellung;
class TDBRail;
class TDBRailsLengthlist;
class TNachweis;
class TRTF;
class TZRBPosition;
struct TUserHefInfo;

// The text of a value record in its display unit with the unit suffix, in the shortest form.
template <class Record> QString ReportValueText(const Record& aValue) {
    return aValue.AsString(true, true, false);
}
// Bolts per channel of a position by its load type: 1 single, 2 pair, the row's number of loads, the loads of
// a non-regular list, the bracket's bolt positions; 0 for any other type or without a load list.
int32_t BoltsPerChannel(const TZRBPosition& aPosition);
// aText with every "®" raised.
QString RaiseTrademark(const TRTF& aRTF, const QString& aText);
// aName with its first "ZRB " (any case) as "ZRB-RT ", the designation of a rebar-tail channel.
QString RebarTailDesignation(const QString& aName);
// The concrete compressive-stress check of a load position; null without a load position or record.
const TNachweis* BetondruckNachweis(const TCustomLaststellung* aLS);
// The embedment-depth record of a position with aRail as its channel: its user depth and whether it is in
// force, single or double channel.
TUserHefInfo PositionHefInfo(const TZRBPosition& aPosition, TDBRail* aRail);
// The channel lengths list of the catalog behind dmZRB; null without one.
const TDBRailsLengthlist* CatalogRailLengths();
