#pragma once
// TFrontFaceBracket: the builder of a bracket bolted on the front face of a concrete member: a base plate
// against the face carrying two parallel lugs with a pin through each, loaded at the pin.
#include "graphic/BracketAnbauteil.h"

class TFrontFaceBracket : public TBracketAnbauteil {
public:
    using TBracketAnbauteil::TBracketAnbauteil;

    // Radius of the pins.
    static constexpr double PinRadius = 6;

    // Without a bolt position nothing is drawn.
    void BuildAnbauteil(const TPositionGrafik& Position, const TDBRail& Rail,
                        const TGenericDoubleList& Lastlist, const TAddPolyFunc& apf,
                        const TAddCircleFunc& AddCircle) override;
    void BuildLasten(const TPositionGrafik& Position, const TDBRail& Rail, const TGenericDoubleList& Lastlist,
                     const TAddPfeilFunc& apf, const TAddLastToleranz& alt, const TAddLineFunc& ali,
                     const TGetMaszHilfslinie& GetMaszHilfslinie, const TNewConstruction& NewCon,
                     const TAddRoundArrowFunc& AddRoundArrow) override;
};
