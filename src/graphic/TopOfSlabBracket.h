#pragma once
// TTopOfSlabBracket: the builder of a bracket bolted on the top of a slab near its edge: an angle whose base
// plate lies on the channel and whose upstand stands at the front, optionally lifted onto a rear support and
// a pressure strip; its plan with the compression zone in the result drawing, its three load arrows with
// their sliding ranges, and its dimension chains and load values in the three views.
#include "graphic/BracketAnbauteil.h"

class TTopOfSlabBracket : public TBracketAnbauteil {
public:
    using TBracketAnbauteil::TBracketAnbauteil;

    // Without a bolt position nothing is drawn.
    void BuildAnbauteil(const TPositionGrafik& Position, const TDBRail& Rail,
                        const TGenericDoubleList& Lastlist, const TAddPolyFunc& apf,
                        const TAddCircleFunc& AddCircle) override;
    // The base's slot draws the current position's bracket result through the overload below.
    using TBracketAnbauteil::BuildAnbauteilErgebnis;
    // The plan of aResult; nothing without a result or without bolt results.
    void BuildAnbauteilErgebnis(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                const TGenericDoubleList& aLastlist, const TBracketResult* aResult,
                                const TAddPolyFunc& AddPoly, const TAddCircleFunc& AddCircle,
                                const TAddLineFunc& AddLine, double dScrew) const override;
    // After the base chains the bracket's: widths, overhangs and bolt numbers (smBracket), the load point
    // (smLasten) and the chamfer (smBeton, not in a result drawing). The bolt-distance chain needs two bolt
    // positions.
    void BuildChains2dOben(const TChainStep& aStep) override;
    // After the base chains the bracket's height and overhangs, the pressure strip (smBracket), the load
    // height and the load values (smLasten).
    void BuildChains2dSeite(const TChainStep& aStep) override;
    // After the base chains: the front view's bracket chains with the height and the pressure strip
    // (smBracket), the load point with the load values (smLasten), the chamfer (smBeton, also in a result
    // drawing) and the plate thickness (smSchiene and smBeton).
    void BuildChains3d(const TChainStep& aStep) override;
    void BuildLasten(const TPositionGrafik& Position, const TDBRail& Rail, const TGenericDoubleList& Lastlist,
                     const TAddPfeilFunc& apf, const TAddLastToleranz& alt, const TAddLineFunc& ali,
                     const TGetMaszHilfslinie& GetMaszHilfslinie, const TNewConstruction& NewCon,
                     const TAddRoundArrowFunc& AddRoundArrow) override;
};
