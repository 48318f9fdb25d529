#pragma once
// TFrontFaceBracket: the builder of a bracket bolted on the front face of a concrete member: a base plate
// against the face carrying two parallel lugs with a pin through each, loaded at the pin; its plan in the
// result drawing, and its dimension chains and load values in the three views.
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
    // The base's slot draws the current position's bracket result through the overload below.
    using TBracketAnbauteil::BuildAnbauteilErgebnis;
    // The plan of aResult with the two lug bands; nothing without a result or without bolt results.
    void BuildAnbauteilErgebnis(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                const TGenericDoubleList& aLastlist, const TBracketResult* aResult,
                                const TAddPolyFunc& AddPoly, const TAddCircleFunc& AddCircle,
                                const TAddLineFunc& AddLine, double dScrew) const override;
    // After the base chains: the width, bolt distance, overhangs and bolt numbers (smBracket) and the pin's
    // position (smLasten).
    void BuildChains2dOben(const TChainStep& aStep) override;
    // Not the base chains: the member's depth and its c1 edges (smBeton), the lug height (smBracket, needs a
    // load) and the load values (smLasten).
    void BuildMassketten2dSeite(const TPositionGrafik& Position, const TDBRail& Rail,
                                TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                                const TAddMassKetteFunc& AddMassKette, const TAddMassTextFunc& AddMassText,
                                const TNewConstruction& NewCon, bool DrawMassLinienUnten, TArea& AreaBeton,
                                const TAddTextFunc& AddText, double dScrew, bool IsResult,
                                const TGetMassTextHeight& massTextHeight, const TAddCircleFunc& AddCircle,
                                const TAddLineFunc& AddLine) override;
    // After the base chains the bracket's (the lug height needs a load), the lug distance, the pin's position
    // (y1 needs a load) with the load values, and the plate thickness (smSchiene and smBeton).
    void BuildChains3d(const TChainStep& aStep) override;
    void BuildLasten(const TPositionGrafik& Position, const TDBRail& Rail, const TGenericDoubleList& Lastlist,
                     const TAddPfeilFunc& apf, const TAddLastToleranz& alt, const TAddLineFunc& ali,
                     const TGetMaszHilfslinie& GetMaszHilfslinie, const TNewConstruction& NewCon,
                     const TAddRoundArrowFunc& AddRoundArrow) override;
};
