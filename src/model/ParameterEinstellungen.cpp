/*
 * Sorts the design codes into groups and holds a position's settings, the chosen code among them.
 * SetBemessungsverfahren stores the code and then applies its display units; a direct write to the
 * public field skips that second step, which ApplyGlobalUnits can make up for later.
 */
#include "model/ParameterEinstellungen.h"

#include "foundation/DisplayUnits.h"
#include "persistence/FoundationRecords.h"

// A false result does not imply Europe: pmAustralia is in neither group.
bool IsAmericaMode(TProductMode aMode) {
    return aMode == pmUSA_imperial || aMode == pmUSA_metric || aMode == pmCanada;
}

bool IsEN1992_4_2018Mode(TProductMode aMode) {
    return aMode == pmEN1992_4_2018 || aMode == pmEN1992_4_2018_D || aMode == pmEN1992_4_2018_CH ||
           aMode == pmEN1992_4_2018_UK;
}

bool IsEuropaMode(TProductMode aMode) {
    // The EN 1992-4:2018 codes are a subset, so pmEN1992_4_2018_D passes both tests while
    // pmHongKong passes only this one.
    return aMode == pmEurope || aMode == pmHongKong || IsEN1992_4_2018Mode(aMode);
}

void TParameterEinstellungen::Assign(const TCustomParameter& aSource) {
    const auto* source = dynamic_cast<const TParameterEinstellungen*>(&aSource);
    if (!source) return;
    FLanguageID = source->FLanguageID;
    FBemessungsverfahren = source->FBemessungsverfahren;
    FEStahlDurchEBeton = source->FEStahlDurchEBeton;
    FIsUserhef = source->FIsUserhef;
    FUserhef = source->FUserhef;
}

void TParameterEinstellungen::SetBemessungsverfahren(TProductMode Value) {
    // Stored first because ApplyGlobalUnits reads the field; in the reverse order the previous
    // code's units would be applied.
    FBemessungsverfahren = Value;
    ApplyGlobalUnits();
}

// Const for this object only: the display units change for the whole process, so the last position
// applied sets them for all.
void TParameterEinstellungen::ApplyGlobalUnits() const {
    ApplyProductModeDisplayUnits(FBemessungsverfahren);
}
bool TParameterEinstellungen::IsAmerica() const {
    return IsAmericaMode(FBemessungsverfahren);
}
bool TParameterEinstellungen::IsEuropa() const {
    return IsEuropaMode(FBemessungsverfahren);
}

void declarePersistType(persistence::TypeBuilder<TParameterEinstellungen>& t) {
    t.name(QStringLiteral("ParameterEinstellungen.TParameterEinstellungen")).parent<TCustomParameter>();
    PERSIST_FIELD(t, FLanguageID);
    PERSIST_FIELD(t, FBemessungsverfahren);
    PERSIST_FIELD(t, FEStahlDurchEBeton);
    PERSIST_FIELD(t, FIsUserhef);
    PERSIST_FIELD(t, FUserhef);
}
