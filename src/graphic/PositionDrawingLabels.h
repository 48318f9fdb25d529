#pragma once
// The load values that the position drawing labels, read from the design model: one block per labelled load
// with its force values in the display unit of forces and, for rows and non-regular loads, the value of its
// position label. The header includes no design-model header, so the drawing's units can use it.
#include "foundation/CommonTypeDefs.h"
#include "foundation/ZeltorTypeDefs.h"

#include <vector>

class TLoad;
class TZRBPosition;

// A load's force values in the current display unit of forces.
struct TLastWerte {
    double Nd = 0, Vxd = 0, Vyd = 0;
    double Ng = 0, Vxg = 0, Vyg = 0;
    double Nq = 0, Vxq = 0, Vyq = 0;
    double DeltaNEd = 0, DeltaNEk = 0;
};

namespace positiondrawing {

// The labels of one load.
struct TLastMassBlock {
    TLastWerte Werte;
    bool MitPosition = false; // with a position label
    double Position = 0;      // its value in the display unit of lengths
};

// The set of value symbols a design code labels with (sfNone: the code defines none).
enum TSymbolFamily { sfEurope, sfNorthAmerica, sfHongKong, sfNone };

// What the labels of a position depend on.
struct TLastMassBloecke {
    TProductMode ProductMode = pmEurope;
    TSymbolFamily SymbolFamily = sfEurope; // of ProductMode
    TLoadType LoadType = ltSingle;
    bool Bemessungslasten = false;
    bool DynamischeBelastung = false;
    std::vector<TLastMassBlock> Bloecke;
};

TLastWerte GetLastWerte(const TLoad& aLoad);

// The blocks by load type: one for a single load, two of the first load for a pair, NumberOfLoads of the
// first load with the spacing for a row, one per load with its x for non-regular loads, none for bracket
// loads. A single, pair or row without loads raises the range error of the load list; an unknown load type
// raises EAssertionFailed "Lasttyp nicht behandelt (Massketten)".
TLastMassBloecke LastMassBloecke(const TZRBPosition& aPosition);

} // namespace positiondrawing
