#pragma once
// TSimpleAnbauteil: the builder of every position whose channel is cast straight into the concrete member
// (ceiling, wall, floor, rib underside and side, end face, two rails with equal loads): the member in the
// three views with straight edges where it has an edge and break lines where it continues, the slab of a
// ribbed member, one fixture plate per load, the load arrows with their sliding ranges, the fixture
// dimensions and the load-value labels.
#include "graphic/ZRBGraphicObjects.h"

class TSimpleAnbauteil : public TCustomAnbauteil {
public:
    using TCustomAnbauteil::TCustomAnbauteil;

    // Thickness in mm of the slab of a ribbed member.
    static constexpr double SlabThickness = 120;

    void BuildAnbauteil(const TPositionGrafik& Position, const TDBRail& Rail,
                        const TGenericDoubleList& Lastlist, const TAddPolyFunc& apf,
                        const TAddCircleFunc& AddCircle) override;
    // Draws nothing.
    void BuildAnbauteilErgebnis(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                const TGenericDoubleList& aLastlist, const TAddPolyFunc& AddPoly,
                                const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine,
                                double dScrew) override;
    void BuildLasten(const TPositionGrafik& Position, const TDBRail& Rail, const TGenericDoubleList& Lastlist,
                     const TAddPfeilFunc& apf, const TAddLastToleranz& alt, const TAddLineFunc& ali,
                     const TGetMaszHilfslinie& GetMaszHilfslinie, const TNewConstruction& NewCon,
                     const TAddRoundArrowFunc& AddRoundArrow) override;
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
    void DrawLastMass3D(const TLastMass& aLastMass, const QString& aText, const TPositionGrafik& Position,
                        const TGenericDoubleList& Lastlist, TPoint3D& LastMaxPos,
                        const TGetMassTextHeight& aMassTextHeight, TPoint3D& LastMassMax,
                        TPoint3D& LastMassMin, const TAddTextFunc& AddText) override;
    void DrawLastMass2D(const TLastMass& aLastMass, const QString& aText, const TPositionGrafik& Position,
                        const TGenericDoubleList& Lastlist, TPoint3D& LastMaxPos, TPoint3D& LastMassMax,
                        TPoint3D& LastMassMin, const TAddTextFunc& AddText) override;
    // The labels as the 2D views across the face place them (in the xz plane), also for a wall or end face.
    void DrawLastMassAcrossTheFace(const TLastMass& aLastMass, const QString& aText,
                                   const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                   TPoint3D& LastMaxPos, TPoint3D& LastMassMax, TPoint3D& LastMassMin,
                                   const TAddTextFunc& AddText) override;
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

private:
    // The fixture-thickness and spacer dimensions of one view.
    enum class View { Oben, Seite, Raum };
    void BuildFixtureDimensions(View aView, const TPositionGrafik& Position, TShowMassketten ShowMassketten,
                                const TGenericDoubleList& LastList, TArea& AreaBeton,
                                const TAddMassKetteFunc& AddMassKette, const TAddMassTextFunc& AddMassText,
                                const TNewConstruction& NewCon);
    // aAcross: a 2D layout in the xz plane (the views across the face); else the face's xy plane.
    void DrawLastMass(bool a3D, bool aAcross, const TLastMass& aLastMass, const QString& aText,
                      const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                      const TPoint3D& LastMaxPos, double aMassTextHeight, TPoint3D& LastMassMax,
                      TPoint3D& LastMassMin, const TAddTextFunc& AddText);
};
