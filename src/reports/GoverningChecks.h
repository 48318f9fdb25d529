#pragma once
// The governing records of a load position of the AS 5216 / EN 1992-4, European and North-American families:
// the interaction record of the governing load position (screws included) names the governing anchor and
// design load.
#include "foundation/ZeltorRecords.h"
#include "model/ZRBDataModule.h"

class TCustomAnchorLoadEN1992_4;
class TCustomDesignLoadEN1992_4;
class TAnchorLoadEU;
class TDesignLoadEU;
class TAnchorLoadUS;
class TDesignLoadUS;

struct TGoverningChecks {
    const TCustomAnchorLoadEN1992_4* anchor = nullptr; // null: no governing anchor (or out of its list)
    const TCustomDesignLoadEN1992_4* load = nullptr;   // null: no governing design load
    TInteraktionResultEN1992_4 interaction;
};

struct TGoverningChecksEU {
    const TAnchorLoadEU* anchor = nullptr;
    const TDesignLoadEU* load = nullptr;
    TInteraktionResultEU interaction;
};

struct TGoverningChecksUS {
    const TAnchorLoadUS* anchor = nullptr;
    const TDesignLoadUS* load = nullptr;
    TInteraktionResultUS interaction;
};

// Sets MassgebendeAL and MassgebendeDL of aResult from the interaction record of aResult.LS (left as they
// are without a load position of this family). An id outside its list gives no record.
TGoverningChecks GetMassgebendeNachweise(TCalculationResult& aResult);
TGoverningChecksEU GetMassgebendeNachweiseEU(TCalculationResult& aResult);
TGoverningChecksUS GetMassgebendeNachweiseUS(TCalculationResult& aResult);
