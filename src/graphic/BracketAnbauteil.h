#pragma once
// TBracketAnbauteil: the common base of the bracket builders. It draws the concrete member of a bracket
// position in the three views (with the chamfer along the c1,1 edge where the position has one), the
// compression area under the bracket from the design pressure points, and the labels of the load values.
// Fixture, loads and dimension chains are left to the bracket kinds, which share the helpers below.
#include "graphic/ZRBGraphicObjects.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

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
    // The middle of the load group (its first and last load); 0 without loads.
    static double LoadMiddle(const TGenericDoubleList& Lastlist);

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

    // A force in its display unit formatted with GetForceFormat.
    static QString ForceText(const TPositionGrafik& Position, double aValueInDisplayUnit);

    // What a slot of the dimension chains hands on to the bracket's step of that view, by the slot's
    // parameter names.
    struct TChainStep {
        const TPositionGrafik& Position;
        const TDBRail& Rail;
        TShowMassketten Show;
        const TGenericDoubleList& LastList;
        const TAddMassKetteFunc& AddMassKette;
        const TAddMassTextFunc& AddMassText;
        const TNewConstruction& NewCon;
        bool DrawMassLinienUnten;
        TArea& AreaBeton;
        const TAddTextFunc& AddText;
        double dScrew;
        bool IsResult;
        const TGetMassTextHeight& massTextHeight;
        const TAddCircleFunc& AddCircle;
        const TAddLineFunc& AddLine;
    };

    // The dimension chains and load-value texts of a bracket, each in a construction of its own (snap on)
    // in the current group.
    class TChains {
    public:
        TChains(const TPositionGrafik& aPosition, const TAddMassKetteFunc& aAddMassKette,
                const TAddMassTextFunc& aAddMassText, const TNewConstruction& aNewCon)
            : FPosition(aPosition), FAddMassKette(aAddMassKette), FAddMassText(aAddMassText),
              FNewCon(aNewCon) {}
        explicit TChains(const TChainStep& aStep)
            : TChains(aStep.Position, aStep.AddMassKette, aStep.AddMassText, aStep.NewCon) {}
        // A chain from P1 to P2 with both offsets aOffset, labelled with a length in its display unit.
        void Length(const char* aName, std::int32_t aSortOrder, const TPoint3D& P1, const TPoint3D& P2,
                    const TPoint3D& aDirection, double aOffset, double aDisplayValue,
                    std::int32_t aAttachment, TMassTextAnchorMode aAnchor = amMiddle) const;
        // The same with the offsets aOffset1 at P1 and aOffset2 at P2.
        void LengthOffsets(const char* aName, std::int32_t aSortOrder, const TPoint3D& P1, const TPoint3D& P2,
                           const TPoint3D& aDirection, double aOffset1, double aOffset2, double aDisplayValue,
                           std::int32_t aAttachment, TMassTextAnchorMode aAnchor = amMiddle) const;
        // A load value at P without a chain, in the colour aColor.
        void Load(const char* aName, std::int32_t aSortOrder, const TPoint3D& P, const ForceRecord& aLoad,
                  std::int32_t aAttachment, std::int32_t aColor) const;
        // aText at P without a chain, in the colour aColor.
        void Text(const char* aName, std::int32_t aSortOrder, const TPoint3D& P, const QString& aText,
                  std::int32_t aAttachment, std::int32_t aColor) const;

    private:
        const TPositionGrafik& FPosition;
        const TAddMassKetteFunc& FAddMassKette;
        const TAddMassTextFunc& FAddMassText;
        const TNewConstruction& FNewCon;
    };
    // The width chain aWidth (535) along the rear edge y = Ue at height z and, with two bolt positions, the
    // distance aBolts (554) of the first two bolts.
    static void WidthChains(const TPositionGrafik& Position, const TChains& chain, const char* aWidth,
                            const char* aBolts, double x0, double z);
    // The bolt numbers 1, 2, ... at (x0 + s_i, y, z), in the current construction.
    static void BoltNumbers(const TPositionGrafik& Position, double x0, double y, double z,
                            const TAddTextFunc& AddText);
    // The x beyond the right end of the concrete member where the side view puts its chains.
    static double SideX(const TPositionGrafik& Position, double x0, const TArea& AreaBeton);
    // The chain "d - ue" (538) from P1 to P2 with the display value d - Ue.
    static void FrontOverhangChain(const TPositionGrafik& Position, const TChains& chain, const TPoint3D& P1,
                                   const TPoint3D& P2, const TPoint3D& aDir, std::int32_t aAttachment);
    // The same in the front and 3D views: from the axis to the front edge at (x0, z) along -X, at 6 when the
    // text of height H fits, else at 3.
    static void FrontOverhangAbove(const TPositionGrafik& Position, const TChains& chain, double x0, double z,
                                   double H);
    // The same in the side view at (xS, z = -hp) along -Z, at 3.
    static void FrontOverhangSide(const TPositionGrafik& Position, const TChains& chain, double xS);
    // The chain "ue" (537) of the side view from the axis to the rear edge at (xS, z = -hp) along -Z, at 1.
    static void RearOverhangSide(const TPositionGrafik& Position, const TChains& chain, double xS);
    // With a pressure strip its chains "bp" (544) and "cp" (542) across y at (x, z) along aDir.
    static void StripChains(const TPositionGrafik& Position, const TChains& chain, double x, double z,
                            const TPoint3D& aDir, std::int32_t aBpAttachment, std::int32_t aCpAttachment);
    // The chain "x1" (545) along the front edge at height z from x0 to the load point, at 2.
    static void X1Chain(const TPositionGrafik& Position, const TChains& chain, double x0, double z,
                        const TPoint3D& aDir);
    // With a chamfer its chain at the left end of the member at height z.
    static void FaseChain(const TPositionGrafik& Position, const TChains& chain, double z,
                          const TPoint3D& aDir, std::int32_t aAttachment);
    // The plate thickness on the rear edge at x0 + b/2 from z up, at 5.
    static void PlateThicknessChain(const TPositionGrafik& Position, const TChains& chain, double x0,
                                    double z);

    // The left end x0 of the bracket in a result drawing: the first load less the first bolt result; none
    // without a result or without bolt results.
    static std::optional<double> ResultStart(const TBracketResult* aResult,
                                             const TGenericDoubleList& aLastlist);
    // The dashed edges y = -w/2 - aSpacing and w/2 - aSpacing of a channel (w its profile width) in a result
    // plan, from xr to x0 at z = 3.
    static void ChannelEdgeLines(const TDBRail& aRail, double x0, double xr, double aSpacing,
                                 const TAddLineFunc& AddLine);
    // The plan of a bracket in a result drawing, x0 from the first load and the first bolt result: the
    // footprint, aBands(x0) (the standing plates), the outline, the design pressure points with their
    // polygon, aEdges(x0), the channel edges and the bolts. Nothing without a result or without bolt
    // results.
    static void BuildResultPlan(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                const TGenericDoubleList& aLastlist, const TBracketResult* aResult,
                                const TAddPolyFunc& AddPoly, const TAddCircleFunc& AddCircle,
                                const TAddLineFunc& AddLine, double dScrew,
                                const std::function<void(double x0)>& aBands,
                                const std::function<void(double x0)>& aEdges);
    // The plate of a result plan: its outline x0 ... x0 + b by aFront ... aRear at z = 2, a marker at every
    // design pressure point of aResult (x from the plate's middle) and, from three on, their polygon.
    static void BuildResultPlate(const TBracketResult& aResult, double x0, double b, double aRear,
                                 double aFront, const TAddPolyFunc& AddPoly, const TAddCircleFunc& AddCircle,
                                 const TAddLineFunc& AddLine);
    // Rear end of the support of a lifted bracket, in front of the channel axis.
    static constexpr double SupportEnd = -36;
    // A body profile: points (y, z) in a plane x = const.
    using TProfile = std::vector<std::pair<double, double>>;
    // The rear support (from SupportEnd) and the pressure strip (bp wide from -c + cp) of a lifted bracket
    // (hp > 0) appended to aProfile, every point pushed outward by e; nothing for hp <= 0.
    static void AddLiftedSupport(TProfile& aProfile, double c, double cp, double bp, double hp, double e);
    // A bracket body along +X from x0, aLength long, from aProfile(e, points, bulges) (one bulge per point):
    // the solid of e = 0 in the bracket's material and its wire outline of e = 0.05, reaching e beyond both
    // ends.
    static void
    BuildBody(const TAddPolyFunc& apf, double x0, double aLength,
              const std::function<void(double e, TProfile& aPoints, TBulgeList& aBulges)>& aProfile);
    // In a result plan with a pressure strip: the dashed lines x0 ... x0 + b at the support end and both
    // edges of the strip.
    static void BuildStripLines(const TPositionGrafik& aPosition, double x0, double b,
                                const TAddLineFunc& AddLine);
    // A filled band x0 ... x0 + aLength by y1 ... y2 at height z (flag 7, no material).
    static TLWPolyline_* PlanBand(const TAddPolyFunc& AddPoly, std::int32_t aColor, double x0, double y1,
                                  double y2, double z, double aLength);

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
    void BuildLasten(const TPositionGrafik& Position, const TDBRail& Rail, const TGenericDoubleList& Lastlist,
                     const TAddPfeilFunc& apf, const TAddLastToleranz& alt, const TAddLineFunc& ali,
                     const TGetMaszHilfslinie& GetMaszHilfslinie, const TNewConstruction& NewCon,
                     const TAddRoundArrowFunc& AddRoundArrow) override;

    // The plan of the current position's bracket result, through the overload below.
    void BuildAnbauteilErgebnis(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                const TGenericDoubleList& aLastlist, const TAddPolyFunc& AddPoly,
                                const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine,
                                double dScrew) override;
    // The plan of aResult, drawn by the bracket kinds; the base draws nothing.
    virtual void BuildAnbauteilErgebnis(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                        const TGenericDoubleList& aLastlist, const TBracketResult* aResult,
                                        const TAddPolyFunc& AddPoly, const TAddCircleFunc& AddCircle,
                                        const TAddLineFunc& AddLine, double dScrew) const;

    // The base chains, then the bracket's step of the view.
    void BuildMassketten3d(const TPositionGrafik& Position, const TDBRail& Rail,
                           TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                           const TAddMassKetteFunc& AddMassKette, const TAddMassTextFunc& AddMassText,
                           const TNewConstruction& NewCon, bool DrawMassLinienUnten, TArea& AreaBeton,
                           const TAddTextFunc& AddText, double dScrew, bool IsResult,
                           const TGetMassTextHeight& massTextHeight, const TAddCircleFunc& AddCircle,
                           const TAddLineFunc& AddLine) override;
    void BuildMassketten2dOben(const TPositionGrafik& Position, const TDBRail& Rail,
                               TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                               const TAddMassKetteFunc& AddMassKette, const TAddMassTextFunc& AddMassText,
                               const TNewConstruction& NewCon, bool DrawMassLinienUnten, TArea& AreaBeton,
                               const TAddTextFunc& AddText, double dScrew, bool IsResult,
                               const TGetMassTextHeight& massTextHeight, const TAddCircleFunc& AddCircle,
                               const TAddLineFunc& AddLine) override;
    void BuildMassketten2dSeite(const TPositionGrafik& Position, const TDBRail& Rail,
                                TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                                const TAddMassKetteFunc& AddMassKette, const TAddMassTextFunc& AddMassText,
                                const TNewConstruction& NewCon, bool DrawMassLinienUnten, TArea& AreaBeton,
                                const TAddTextFunc& AddText, double dScrew, bool IsResult,
                                const TGetMassTextHeight& massTextHeight, const TAddCircleFunc& AddCircle,
                                const TAddLineFunc& AddLine) override;
    // The bracket's chains of each view; the base's draw nothing.
    virtual void BuildChains3d(const TChainStep& aStep);
    virtual void BuildChains2dOben(const TChainStep& aStep);
    virtual void BuildChains2dSeite(const TChainStep& aStep);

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
