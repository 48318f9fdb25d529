#pragma once
// TBracketAnbauteil: the common base of the bracket builders. It draws the concrete member of a bracket
// position in the three views (with the chamfer along the c1,1 edge where the position has one), the
// compression area under the bracket from the design pressure points, and the labels of the load values.
// Fixture, loads and dimension chains are left to the bracket kinds.
#include "graphic/ZRBGraphicObjects.h"

class TBracketResult;

class TBracketAnbauteil : public TCustomAnbauteil {
public:
    using TCustomAnbauteil::TCustomAnbauteil;

    // The bracket result of the governing load position of the data module's current position; null
    // without one.
    static const TBracketResult* CurrentBracketResult();
    // The left end of the bracket: the first load position less the first bolt position (s_0 = 0 without
    // bolt positions).
    static double BracketStart(const TPositionGrafik& Position, const TGenericDoubleList& Lastlist);

    // How far the load group may still move along the channel: from L to the group's extent E ... F and
    // from there to R.
    struct TSlidingRange {
        double L = 0, R = 0, E = 0, F = 0;
    };
    static TSlidingRange SlidingRange(const TPositionGrafik& Position, const TDBRail& Rail,
                                      const TGenericDoubleList& Lastlist);

    // Load arrow i in the construction aPrefix + i: 100 long, reversed for a negative load.
    static void LoadArrow(const TNewConstruction& NewCon, const TAddPfeilFunc& apf, const char* aPrefix,
                          int i, const TPoint3D& aAt, const TPoint3D& aDir, const ForceRecord& aLoad,
                          std::int32_t aColor);
    // The three dashed lines of 150 through the load point along the axes.
    static void AuxiliaryLines(const TPoint3D& P, const TAddLineFunc& ali);

    // Whether the position's kind may carry the c1,1 chamfer and the position has that edge.
    static bool IsChamfered(const TPositionGrafik& Position);

    // The bracket result of the governing load position of the data module's current position.
    void BuildDruckflaeche(const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                           const TAddLineFunc& ali, const TAddPolyFunc& apf,
                           const TAddSolidFunc& aso) override;
    // The compression area of aResult; nothing without a result or without bolt results.
    void BuildDruckflaeche(const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                           const TBracketResult* aResult, const TAddLineFunc& ali, const TAddPolyFunc& apf,
                           const TAddSolidFunc& aso) const;

    // Draw nothing.
    void BuildAnbauteil(const TPositionGrafik& Position, const TDBRail& Rail,
                        const TGenericDoubleList& Lastlist, const TAddPolyFunc& apf,
                        const TAddCircleFunc& AddCircle) override;
    void BuildAnbauteilErgebnis(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                const TGenericDoubleList& aLastlist, const TAddPolyFunc& AddPoly,
                                const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine,
                                double dScrew) override;
    void BuildLasten(const TPositionGrafik& Position, const TDBRail& Rail, const TGenericDoubleList& Lastlist,
                     const TAddPfeilFunc& apf, const TAddLastToleranz& alt, const TAddLineFunc& ali,
                     const TGetMaszHilfslinie& GetMaszHilfslinie, const TNewConstruction& NewCon,
                     const TAddRoundArrowFunc& AddRoundArrow) override;

    // The labels need a load (and in 3D a bolt position); without them nothing is drawn.
    void DrawLastMass3D(const TLastMass& aLastMass, const QString& aText, const TPositionGrafik& Position,
                        const TGenericDoubleList& Lastlist, TPoint3D& LastMaxPos,
                        const TGetMassTextHeight& aMassTextHeight, TPoint3D& LastMassMax,
                        TPoint3D& LastMassMin, const TAddTextFunc& AddText) override;
    void DrawLastMass2D(const TLastMass& aLastMass, const QString& aText, const TPositionGrafik& Position,
                        const TGenericDoubleList& Lastlist, TPoint3D& LastMaxPos, TPoint3D& LastMassMax,
                        TPoint3D& LastMassMin, const TAddTextFunc& AddText) override;
    void BuildBetonOben(const TPositionGrafik& Position, const TNewConstruction& NewCon, TArea& AreaBeton,
                        const TAddPolyFunc& Alw, const TAddLineFunc& Ali, bool DrawDeckeWhenRippeUnten,
                        bool DrawDeckeWhenRippeSeite) override;
    void BuildBetonSeite(const TPositionGrafik& Position, const TNewConstruction& NewCon, TArea& AreaBeton,
                         const TAddPolyFunc& Alw, const TAddLineFunc& Ali, bool DrawDeckeWhenRippeUnten,
                         bool DrawDeckeWhenRippeSeite) override;
    void BuildBeton3D(const TPositionGrafik& Position, const TNewConstruction& NewCon, const TDBRail& Rail,
                      TArea& AreaBeton, const TAddPolyFunc& Alw, const TAddLineFunc& Ali,
                      const TAddSolidFunc& Aso, bool DrawDeckeWhenRippeUnten,
                      bool DrawDeckeWhenRippeSeite) override;
};
