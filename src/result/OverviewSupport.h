#pragma once
// Helpers the overview's parts share: the catalog lists of dmZRB, the user-hef record, the
// longitudinal-load test of a position, the utilisation text and the line break of the texts.
#include "foundation/ZeltorRecords.h"

#include <QString>

class TCatalogListsAdapter;
class TDBRail;
class TZRBPosition;

namespace result {

// dmZRB's catalog lists; null without dmZRB or when they are not the program's lists.
TCatalogListsAdapter* overviewCatalog();
TUserHefInfo userHefInfo(const TZRBPosition& aPosition, TDBRail* aRail);
// A bracket with a longitudinal load, or the load list reports one for its design loads.
bool hasLongitudinalLoad(const TZRBPosition& aPosition);
// The utilisation cell's text: "%.2f %" of Format; "-" for -1 (not available), "∞" for infinite values.
QString auslastungText(double aValue);
// The line break between the lines of an overview text.
inline const QString kCRLF = QStringLiteral("\r\n");

} // namespace result
