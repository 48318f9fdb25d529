#pragma once
// The settings of a position: design code, language id, user embedment depth. Setting the design code
// switches the process-wide display units; Assign copies it without doing so.
#include "foundation/CommonTypeDefs.h"
#include "foundation/CustomUnitsRecords.h"
#include "model/CustomParameter.h"

class TParameterEinstellungen : public TCustomParameter {
public:
    int32_t FLanguageID = 0;
    TProductMode FBemessungsverfahren = pmEurope;
    double FEStahlDurchEBeton = 0;
    bool FIsUserhef = false;
    LengthRecord FUserhef;

    void Assign(const TCustomParameter& aSource) override;

    TProductMode Bemessungsverfahren() const { return FBemessungsverfahren; }
    void SetBemessungsverfahren(TProductMode Value);
    void ApplyGlobalUnits() const;
    bool IsAmerica() const;
    bool IsAustralia() const { return FBemessungsverfahren == pmAustralia; }
    bool IsEuropa() const;
};
void declarePersistType(persistence::TypeBuilder<TParameterEinstellungen>& t);

// The design-code groups, for callers that hold only a code.
bool IsAmericaMode(TProductMode aMode);
bool IsEuropaMode(TProductMode aMode);        // pmEurope, pmHongKong and the four EN 1992-4:2018 codes
bool IsEN1992_4_2018Mode(TProductMode aMode); // the four EN 1992-4:2018 codes
