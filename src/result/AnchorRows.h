#pragma once
// The anchor rows of the result tree per family (the row builders' AddAnkerlast): the anchor's node at its
// maximum, the family's check rows and the anchor's interaction rows; the anchor's maximum is returned. A
// load of another family's class gets its node only.
#include "result/ResultRows.h"

class TCustomLaststellung;
class TCustomAnchorLoad;
class QStandardItem;

namespace result {

class TfrmResultOverview;

// EN 1992-4 (aAustralia false) and AS 5216.
double AddEN1992_4AnchorRows(bool aAustralia, TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex,
                             bool aRebarTails, double aMaxAuslastung, const TCustomLaststellung& aLS,
                             const TCustomAnchorLoad& aLoad);
// Europe (aHongKong false) and Hong Kong.
double AddEUAnchorRows(bool aHongKong, TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex,
                       bool aRebarTails, double aMaxAuslastung, const TCustomLaststellung& aLS,
                       const TCustomAnchorLoad& aLoad);
// US imperial, US metric and Canada.
double AddNorthAmericanAnchorRows(TRowFamily aFamily, TfrmResultOverview& aForm, QStandardItem* aParent,
                                  int aIndex, bool aRebarTails, double aMaxAuslastung,
                                  const TCustomLaststellung& aLS, const TCustomAnchorLoad& aLoad);
// The anchor's node ("%s %d" with text 1217) at the anchor's maximum, without rows.
double AddAnchorNodeOnly(TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex, double aMaxAuslastung,
                         const TCustomLaststellung& aLS, const TCustomAnchorLoad& aLoad);

} // namespace result
