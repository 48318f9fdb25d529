#pragma once
// The general bracket: a plate bolted with a row of bolts to one anchor channel (TGeneralBracketOneRail) or
// to two parallel channels (TGeneralBracketTwoRails), loaded at a point of its surface by a normal force,
// two shear forces and three moments. TGeneralBracket draws the plate body, its plan in the result drawing,
// the load and moment arrows with their sliding ranges and the bracket's dimension chains; the kinds add
// their own chains, and the two-rail plate is a solid hatch with the bolt holes left open.
#include "graphic/BracketAnbauteil.h"

class TCAD_Document;

class TGeneralBracket : public TBracketAnbauteil {
public:
    // Length of every drawn force arrow.
    static constexpr double ArrowLength = 100;

    // The plate body and its wire outline; nothing without a bolt position.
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
    // Three force arrows, three moment arrows, the sliding ranges (with a load) and the auxiliary lines.
    void BuildLasten(const TPositionGrafik& Position, const TDBRail& Rail, const TGenericDoubleList& Lastlist,
                     const TAddPfeilFunc& apf, const TAddLastToleranz& alt, const TAddLineFunc& ali,
                     const TGetMaszHilfslinie& GetMaszHilfslinie, const TNewConstruction& NewCon,
                     const TAddRoundArrowFunc& AddRoundArrow) override;
    // After the base chains the bracket's: plate position and sizes with the bolt numbers (smBracket), the
    // load point (smLasten; the load names in the side view, their values in 3D) and the chamfer (smBeton);
    // last the kind's chains.
    void BuildChains3d(const TChainStep& aStep) override;
    void BuildChains2dOben(const TChainStep& aStep) override;
    void BuildChains2dSeite(const TChainStep& aStep) override;

protected:
    // Only the kinds are made.
    using TBracketAnbauteil::TBracketAnbauteil;

    enum class TKindChainView { Above, Side };
    // The kind's chains, drawn by the slots after the bracket's: Above in the front and 3D views, Side in the
    // side view.
    virtual void BuildKindChains(TKindChainView aView, const TChainStep& aStep) const = 0;
};

// cpGeneralBracket, cpGeneralBracket_QEV: adds the front-overhang chain "d - ue".
class TGeneralBracketOneRail : public TGeneralBracket {
public:
    explicit TGeneralBracketOneRail(std::mt19937& aGenerator = BreakLineRandomGenerator())
        : TGeneralBracket(aGenerator) {}

private:
    void BuildKindChains(TKindChainView aView, const TChainStep& aStep) const override;
};

// cpTwoRailsBracket: the second channel lies at y = -a (the channel spacing); every bolt position has a
// bolt in each channel.
class TGeneralBracketTwoRails : public TGeneralBracket {
public:
    explicit TGeneralBracketTwoRails(std::mt19937& aGenerator = BreakLineRandomGenerator())
        : TGeneralBracket(aGenerator) {}

    // The slot stays that of TGeneralBracket; the drawing calls the overload below for this kind.
    using TGeneralBracket::BuildAnbauteil;
    // The plate as one solid hatch with the bolt holes left open (round, or slotted after LayoutSlotted),
    // with its footprint and wire outline. AddHatch is the hatch constructor of the entity list of the
    // current construction; the boundary paths are entity lists of aDocument in document units. dScrew is
    // the bolt-head width. Nothing without a bolt position; no hatch without a document. AddCircle is
    // not used.
    void BuildAnbauteil(const TPositionGrafik& Position, const TDBRail& Rail,
                        const TGenericDoubleList& Lastlist, const TAddPolyFunc& AddPoly,
                        const TAddCircleFunc& AddCircle, const TAddHatchFunc& AddHatch,
                        TCAD_Document* aDocument, double dScrew);

private:
    // The chains across both channels and the channel markers.
    void BuildKindChains(TKindChainView aView, const TChainStep& aStep) const override;
};
