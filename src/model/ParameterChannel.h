/*
 * Declares a plain data holder whose public fields callers read and write directly, with copying
 * and persistence declared beside it. A new object has empty catalog references and an anchor
 * count of 0.
 */
#pragma once
// The channel and bolt of a position; catalog objects are referenced by their GUID texts.
#include "foundation/CommonTypeDefs.h"
#include "foundation/CustomUnitsRecords.h"
#include "foundation/OwnCustomUnits.h"
#include "foundation/ZeltorTypeDefs.h"
#include "model/CustomParameter.h"

#include <QString>

class TParameterChannel : public TCustomParameter {
public:
    QString FTyp;
    XLengthRecord FLaenge;
    int32_t FAnkeranzahl = 0;
    QString FScrew;
    TRailMaterial FRailMaterial = rmst;
    TChannelLength FChannelLength = clStandard;
    bool FEinzelSchiene = false;
    // A flag, not a number; the count itself is in FAnkeranzahl.
    bool FUserAnkeranzahl = false;
    LengthRecord FAbstand;
    TQEVStabtyp FQEVStabtyp = None;

    void Assign(const TCustomParameter& aSource) override;
    // Sets only the flag; no other field is adjusted to it.
    void SetEinzelSchiene(bool Value) { FEinzelSchiene = Value; }
};
void declarePersistType(persistence::TypeBuilder<TParameterChannel>& t);
