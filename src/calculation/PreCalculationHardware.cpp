// Bolt hardware dimensions: DIN 934 nut, DIN 125 washer, stand-off plates, bolt end beyond the nut.
#include "calculation/PreCalculation.h"

namespace {

// Tags a bare table number as millimetres, so the records carry their unit and callers can convert
// them.
XLengthRecord mm(double aValue) {
    return XLengthRecord(aValue, OwnCustomUnits::lu_mm);
}

struct NutDimensions {
    double m, e; // height, width across corners
};

// Values are in mm. The default row serves M10 as well as gdtNone, so an unlisted thread gets M10
// sizes rather than an error.
NutDimensions nutDIN934(TGewindeDurchmesserType aThread) {
    switch (aThread) {
    case gdtM6:
        return {5, 11.05};
    case gdtM8:
        return {6.5, 14.38};
    case gdtM12:
        return {10, 21.1};
    case gdtM16:
        return {13, 26.75};
    case gdtM20:
        return {16, 32.95};
    case gdtM24:
        return {19, 39.55};
    case gdtM27:
        return {22, 45.2};
    case gdtM30:
        return {24, 50.85};
    default:
        return {8, 18.9}; // M10 and anything else
    }
}

struct WasherDimensions {
    double h, d1, d2; // thickness, inner and outer diameter
};

// Each row holds thickness, then inner and outer diameter in mm. As with the nut, the default row
// is M10.
WasherDimensions washerDIN125(TGewindeDurchmesserType aThread) {
    switch (aThread) {
    case gdtM6:
        return {1.6, 6.4, 12};
    case gdtM8:
        return {1.6, 8.4, 16};
    case gdtM12:
        return {2.5, 13, 24};
    case gdtM16:
        return {3, 17, 30};
    case gdtM20:
        return {3, 21, 37};
    case gdtM24:
        return {4, 25, 44};
    case gdtM27:
        return {4, 28, 50};
    case gdtM30:
        return {4, 31, 58};
    default:
        return {2, 10.5, 20}; // M10 and anything else
    }
}

// If replacesWasher is false, t and w are ignored and the DIN 125 washer stays.
struct PlateDimensions {
    bool replacesWasher;
    double t, w; // thickness, width
};

PlateDimensions standOffPlate(TScrewType aScrewType, TGewindeDurchmesserType aThread) {
    switch (aScrewType) {
    case stB1:
        return {true, 8, 74};
    case stB2:
    case stB5:
    case stB7:
    case stB10:
        return {true, 6, 54};
    case stB3:
    case stB8:
        return {true, 5, 40};
    case stB4:
        // The plate goes with M12 only: stB4 with M12 gives 3 mm by 37 mm, while with M16 the flag
        // is false.
        return {aThread == gdtM12, 3, 37};
    case stB6:
    case stB9:
        return {aThread == gdtM10, 5, 40};
    default:
        // The flag is true with zero sizes, so stand-off mounting without a plate ends up with
        // thickness 0 and outer radius 0, not with the DIN washer.
        return {true, 0, 0}; // stNone, stB11, stB12: no plate
    }
}

} // namespace

void TPreCalculation::GetAbmessungMutterDIN934(TGewindeDurchmesserType aGewindeDurchmesserType,
                                               XLengthRecord& h, XLengthRecord& r) {
    const NutDimensions nut = nutDIN934(aGewindeDurchmesserType);
    h = mm(nut.m);
    // The table holds the full width across corners, the caller gets a radius: M16 gives 26.75 / 2
    // = 13.375 mm.
    r = mm(nut.e / 2);
}

void TPreCalculation::GetAbmessungULScheibe_DIN125(TGewindeDurchmesserType aGewindeDurchmesserType,
                                                   XLengthRecord& h, XLengthRecord& r1, XLengthRecord& r2) {
    const WasherDimensions washer = washerDIN125(aGewindeDurchmesserType);
    h = mm(washer.h);
    r1 = mm(washer.d1 / 2);
    r2 = mm(washer.d2 / 2);
}

// Fills in the DIN 125 washer first, then overwrites thickness and outer radius if a plate takes
// its place. The inner radius r1 always stays that of the washer. Example: stB1 with M20 in
// stand-off mounting gives h 8, r1 10.5 and r2 74 / 2 = 37 mm.
void TPreCalculation::GetAbmessungULScheibe(TScrewType aScrewType, bool Abstandsmontage,
                                            TGewindeDurchmesserType aGewindeDurchmesserType, XLengthRecord& h,
                                            XLengthRecord& r1, XLengthRecord& r2) {
    GetAbmessungULScheibe_DIN125(aGewindeDurchmesserType, h, r1, r2);
    if (!Abstandsmontage) return;
    const PlateDimensions plate = standOffPlate(aScrewType, aGewindeDurchmesserType);
    if (!plate.replacesWasher) return;
    h = mm(plate.t);
    r2 = mm(plate.w / 2);
}

// Unlike the nut and washer tables, M10 has its own case here and an unknown thread gets an empty
// record, which reads as 0 mm.
XLengthRecord TPreCalculation::GetSchraubenUeberhang(TGewindeDurchmesserType aGewindeDurchmesserType) {
    switch (aGewindeDurchmesserType) {
    case gdtM6:
        return mm(2);
    case gdtM8:
        return mm(2.9);
    case gdtM10:
    case gdtM12:
        return mm(3.5);
    case gdtM16:
        return mm(4);
    case gdtM20:
    case gdtM24:
    case gdtM27:
        return mm(6);
    case gdtM30:
        return mm(7);
    default:
        return XLengthRecord::Empty();
    }
}
