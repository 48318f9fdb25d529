#pragma once
// The construction-part builders of the position drawings: the provider types through which a builder adds
// entities, the drawing vocabulary (names, sort orders, colours, materials), the registry of named points,
// and the builder contract TCustomAnbauteil with the helpers and the concrete dimension chains every
// builder shares. Builders compute in millimetres; the providers scale.
#include "cad/geometry/PointUtils.h"
#include "foundation/CommonTypeDefs.h"
#include "graphic/DrawingTypes.h"
#include "graphic/ZeltorGrafikTypes.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <random>

class TCAD_Entity;
class TCircle_;
class TLine_;
class TLWPolyline_;
class TMText_;
class TPoint3DList;
class TRoundArrow_;
class TSolid_;
class TUniversalCADObject;
class TDBRail;
class TGenericDoubleList;
class THatch_;
class TZeltorCustomGrafik;

// ---- provider types
using TAddLineFunc = std::function<TLine_*(const TPoint3D& aP1_WCS, const TPoint3D& aP2_WCS,
                                           std::int32_t aColor, std::int32_t aLinewidth)>;
using TAddPolyFunc =
    std::function<TLWPolyline_*(std::int32_t Col, const TPoint3D& Extrusion, const TPoint3DList& Points,
                                const TBulgeList& Bulges, double Thickness, std::int16_t Flag70)>;
using TAddSolidFunc =
    std::function<TSolid_*(std::int32_t Col, const TFourPoints& Points, const TPoint3D& Extrusion_)>;
using TAddCircleFunc = std::function<TCircle_*(const TPoint3D& Extrusion, double Thickness, double Angle,
                                               const TPoint3D& P1, double Radius)>;
using TAddRoundArrowFunc = std::function<TRoundArrow_*(
    const TPoint3D& Extr, std::int32_t ASegments, double AStartAngle, double AEndAngle, double ARadius,
    double ARadiusSchaft, double ARadiusSpitze, double ALengthSpitze, const TPoint3D& P1_)>;
using TAddTextFunc =
    std::function<TMText_*(const QString& Text, const TPoint3D& P1_WCS, const TPoint3D& Extrusion,
                           std::int32_t Flag71, double Textheight, double Angle)>;
using TAddMassTextFunc =
    std::function<TMText_*(const TPoint3D& P, const QString& aText, std::int32_t aFlag71)>;
using TNewConstruction = std::function<TUniversalCADObject*(const QString& aGroup, const QString& aConstr,
                                                            std::int32_t aSortOrder, bool aShellfang)>;
using TGetMassTextHeight = std::function<double()>;
using TAddMassKetteFunc =
    std::function<TPoint3D(const TPoint3D& aP1, const TPoint3D& aP2, const TPoint3D& aDirection,
                           TMassTextAnchorMode aAnchorMode, double aOffsetP1, double aOffsetP2)>;
using TAddPfeilFunc =
    std::function<void(const TPoint3D& P, const TPoint3D& D, std::int32_t Length, std::int32_t ColInx)>;
using TAddLastToleranz =
    std::function<void(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& dP2, std::int32_t Color)>;
using TGetMaszHilfslinie = std::function<TPoint3D(const TPoint3D& Dir)>;
using TAddHatchFunc = std::function<THatch_*(std::uint8_t LW, double LineTypeScale_, std::uint8_t Visibility_,
                                             const TPoint3D& Extrusion_, const QString& Namestr,
                                             double Angle_, const TPoint3D& P1_, std::uint8_t Solidfill_)>;

// The providers of the drawing layer bound to one drawing (the drawing object adds AddPfeil,
// AddLastToleranz and GetMaszHilfslinie of its own).
struct TGrafikProviders {
    explicit TGrafikProviders(TZeltorCustomGrafik& aGrafik);
    TAddLineFunc AddLine;
    TAddPolyFunc AddPoly;
    TAddSolidFunc AddSolid;
    TAddCircleFunc AddCircle;
    TAddRoundArrowFunc AddRoundArrow;
    TAddTextFunc AddText;
    TAddMassTextFunc AddMassText;
    TNewConstruction NewCon;
    TGetMassTextHeight GetMassTextHeight;
    TAddMassKetteFunc AddMassKette;
};

// ---- the drawing vocabulary
// A group or construction of the drawing-object tree.
struct TDrawingPart {
    const char* Name;
    std::int32_t SortOrder;
    bool Shellfang;
    QString QName() const { return QString::fromLatin1(Name); }
};

namespace DrawingParts {
// groups of the drawing object
inline constexpr TDrawingPart Lasten{"Lasten", 401, true};
inline constexpr TDrawingPart Massketten{"Massketten", 402, true};
inline constexpr TDrawingPart MasskettenLasten{"MasskettenLasten", 403, true};
inline constexpr TDrawingPart Beton{"Beton", 0, true};
inline constexpr TDrawingPart Bewehrung{"Bewehrung", 0, true};
inline constexpr TDrawingPart Light{"Light", 0, true};
inline constexpr TDrawingPart Schiene{"Schiene", 0, true};
inline constexpr TDrawingPart Schrauben{"Schrauben", 0, true};
inline constexpr TDrawingPart Anbauteile{"Anbauteile", 0, true};
// constructions
inline constexpr TDrawingPart MasskettenHintergrund{"Massketten_Hintergrund", 0, false};
inline constexpr TDrawingPart BetonkanteC11{"BetonkanteC11", 501, true};
inline constexpr TDrawingPart BetonkanteC12{"BetonkanteC12", 502, true};
inline constexpr TDrawingPart BetonkanteC21{"BetonkanteC21", 503, true};
inline constexpr TDrawingPart BetonkanteC22{"BetonkanteC22", 504, true};
inline constexpr TDrawingPart Schiene1{"Schiene1", 506, true};
inline constexpr TDrawingPart Beton1{"Beton1", 507, false};
inline constexpr TDrawingPart BetonRippe{"BetonRippe", 508, false};
inline constexpr TDrawingPart Schrauben1{"Schrauben1", 509, true};
inline constexpr TDrawingPart Anbauteil1{"Anbauteil1", 511, true};
inline constexpr TDrawingPart BewehrungFeld{"BewehrungFeld", 512, true};
inline constexpr TDrawingPart BewehrungZugFirst{"BewehrungZugFirst", 513, true};
inline constexpr TDrawingPart BewehrungZug{"BewehrungZug", 513, true};
inline constexpr TDrawingPart RegularY{"RegularY", 514, true};
inline constexpr TDrawingPart RegularX{"RegularX", 514, true};
inline constexpr TDrawingPart ZulageY{"ZulageY", 514, true};
inline constexpr TDrawingPart ZulageX{"ZulageX", 514, true};
inline constexpr TDrawingPart MasskettenAnbauteildicke{"Massketten_Schiene_Anbauteildicke", 522, true};
inline constexpr TDrawingPart MasskettenMontageAbstand{"Massketten_Schiene_MontageAbstand", 523, true};
inline constexpr TDrawingPart MasskettenBetonDicke{"Massketten_Beton_Dicke", 524, true};
inline constexpr TDrawingPart MasskettenBetonC11{"Massketten_Beton_C11", 526, true};
inline constexpr TDrawingPart MasskettenBetonC12{"Massketten_Beton_C12", 527, true};
inline constexpr TDrawingPart MasskettenBetonC21{"Massketten_Beton_C21", 528, true};
inline constexpr TDrawingPart MasskettenBetonC22{"Massketten_Beton_C22", 529, true};
inline constexpr TDrawingPart LastenZugToleranz{"LastenZug_Toleranz", 533, true};
inline constexpr TDrawingPart LastenQuerToleranz{"LastenQuer_Toleranz", 533, true};
inline constexpr TDrawingPart Hilfslinien{"Hilfslinien", 534, true};
inline constexpr TDrawingPart Fase{"fase", 550, true};
inline constexpr TDrawingPart MasskettenRebarTailHinten{"Massketten_RebarTail_hinten", 556, false};
inline constexpr TDrawingPart MasskettenSchieneAbstand{"Massketten_Schiene_Abstand", 557, true};
inline constexpr TDrawingPart BewehrungRebarTails{"BewehrungRebarTails", 559, true};
// load arrows of load n: the prefix followed by n, sort order LoadArrowSortOrder + n
inline constexpr const char* LastenZugPrefix = "LastenZug_";
inline constexpr const char* LastenQuerPrefix = "LastenQuer_";
inline constexpr const char* LastenQuerXPrefix = "LastenQuerX_";
inline constexpr std::int32_t LoadArrowSortOrder = 1000;
} // namespace DrawingParts

namespace DrawingColors {
inline constexpr std::int32_t Line = 7;         // lines, dimension lines, texts
inline constexpr std::int32_t Background = 255; // text backgrounds and filled outlines
inline constexpr std::int32_t GreyRing = 252;
inline constexpr std::int32_t Contour = 5; // channel and anchor contours
inline constexpr std::int32_t Concrete = 3;
inline constexpr std::int32_t Tension = 20;
inline constexpr std::int32_t Shear = 150;
inline constexpr std::int32_t ShearX = 94;
} // namespace DrawingColors

namespace DrawingMaterials {
inline constexpr const char* Beton = "Beton";
inline constexpr const char* Betonkante = "Betonkante";
inline constexpr const char* Druck = "Druck";
inline constexpr const char* Anbauteil = "Anbauteil";
} // namespace DrawingMaterials

// The engine flag most entities of the position drawings carry.
inline constexpr std::int32_t DrawingPXFlag = 7;

// ---- named points
// Points by key that one part of a drawing leaves for another (1, 2: the first reinforcement bars; 5: the
// base point of the load dimensions). One instance for the program; each rebuild clears it.
class TVeryImportantPoints {
public:
    static TVeryImportantPoints& Instance();
    // Adds or replaces the point of aKey.
    void AddVIP(std::int32_t aKey, const TPoint3D& aValue);
    // Whether aKey exists; aValue is its point, (0, 0, 0) when it does not.
    bool GetVIP(std::int32_t aKey, TPoint3D& aValue) const;
    void Clear();

private:
    std::map<std::int32_t, TPoint3D> FPoints;
};

// ---- the builder contract
class TCustomAnbauteil {
public:
    // aGenerator: the random source of the break lines.
    explicit TCustomAnbauteil(std::mt19937& aGenerator = BreakLineRandomGenerator())
        : FGenerator(&aGenerator) {}
    virtual ~TCustomAnbauteil() = default;
    TCustomAnbauteil(const TCustomAnbauteil&) = delete;
    TCustomAnbauteil& operator=(const TCustomAnbauteil&) = delete;

    // ---- the slots, in order
    // Draws nothing in the base.
    virtual void BuildDruckflaeche(const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                   const TAddLineFunc& ali, const TAddPolyFunc& apf,
                                   const TAddSolidFunc& aso);
    virtual void BuildAnbauteil(const TPositionGrafik& Position, const TDBRail& Rail,
                                const TGenericDoubleList& Lastlist, const TAddPolyFunc& apf,
                                const TAddCircleFunc& AddCircle) = 0;
    virtual void BuildAnbauteilErgebnis(const TPositionGrafik& aPosition, const TDBRail& aRail,
                                        const TGenericDoubleList& aLastlist, const TAddPolyFunc& AddPoly,
                                        const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine,
                                        double dScrew) = 0;
    virtual void BuildLasten(const TPositionGrafik& Position, const TDBRail& Rail,
                             const TGenericDoubleList& Lastlist, const TAddPfeilFunc& apf,
                             const TAddLastToleranz& alt, const TAddLineFunc& ali,
                             const TGetMaszHilfslinie& GetMaszHilfslinie, const TNewConstruction& NewCon,
                             const TAddRoundArrowFunc& AddRoundArrow) = 0;
    // The concrete edge-distance chains of the 3D, front and side views.
    virtual void BuildMassketten3d(const TPositionGrafik& Position, const TDBRail& Rail,
                                   TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                                   const TAddMassKetteFunc& AddMassKette, const TAddMassTextFunc& AddMassText,
                                   const TNewConstruction& NewCon, bool DrawMassLinienUnten, TArea& AreaBeton,
                                   const TAddTextFunc& AddText, double dScrew, bool IsResult,
                                   const TGetMassTextHeight& massTextHeight, const TAddCircleFunc& AddCircle,
                                   const TAddLineFunc& AddLine);
    virtual void BuildMassketten2dOben(const TPositionGrafik& Position, const TDBRail& Rail,
                                       TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                                       const TAddMassKetteFunc& AddMassKette,
                                       const TAddMassTextFunc& AddMassText, const TNewConstruction& NewCon,
                                       bool DrawMassLinienUnten, TArea& AreaBeton,
                                       const TAddTextFunc& AddText, double dScrew, bool IsResult,
                                       const TGetMassTextHeight& massTextHeight,
                                       const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine);
    virtual void BuildMassketten2dSeite(const TPositionGrafik& Position, const TDBRail& Rail,
                                        TShowMassketten ShowMassketten, const TGenericDoubleList& LastList,
                                        const TAddMassKetteFunc& AddMassKette,
                                        const TAddMassTextFunc& AddMassText, const TNewConstruction& NewCon,
                                        bool DrawMassLinienUnten, TArea& AreaBeton,
                                        const TAddTextFunc& AddText, double dScrew, bool IsResult,
                                        const TGetMassTextHeight& massTextHeight,
                                        const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine);
    virtual void DrawLastMass3D(const TLastMass& aLastMass, const QString& aText,
                                const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                TPoint3D& LastMaxPos, const TGetMassTextHeight& aMassTextHeight,
                                TPoint3D& LastMassMax, TPoint3D& LastMassMin,
                                const TAddTextFunc& AddText) = 0;
    virtual void DrawLastMass2D(const TLastMass& aLastMass, const QString& aText,
                                const TPositionGrafik& Position, const TGenericDoubleList& Lastlist,
                                TPoint3D& LastMaxPos, TPoint3D& LastMassMax, TPoint3D& LastMassMin,
                                const TAddTextFunc& AddText) = 0;
    // One label in a 2D view that looks across the face whatever the channel position (the result view):
    // DrawLastMass2D here.
    virtual void DrawLastMassAcrossTheFace(const TLastMass& aLastMass, const QString& aText,
                                           const TPositionGrafik& Position,
                                           const TGenericDoubleList& Lastlist, TPoint3D& LastMaxPos,
                                           TPoint3D& LastMassMax, TPoint3D& LastMassMin,
                                           const TAddTextFunc& AddText) {
        DrawLastMass2D(aLastMass, aText, Position, Lastlist, LastMaxPos, LastMassMax, LastMassMin, AddText);
    }
    virtual void BuildBetonOben(const TPositionGrafik& Position, const TNewConstruction& NewCon,
                                TArea& AreaBeton, const TAddPolyFunc& Alw, const TAddLineFunc& Ali,
                                bool DrawDeckeWhenRippeUnten, bool DrawDeckeWhenRippeSeite) = 0;
    virtual void BuildBetonSeite(const TPositionGrafik& Position, const TNewConstruction& NewCon,
                                 TArea& AreaBeton, const TAddPolyFunc& Alw, const TAddLineFunc& Ali,
                                 bool DrawDeckeWhenRippeUnten, bool DrawDeckeWhenRippeSeite) = 0;
    virtual void BuildBeton3D(const TPositionGrafik& Position, const TNewConstruction& NewCon,
                              const TDBRail& Rail, TArea& AreaBeton, const TAddPolyFunc& Alw,
                              const TAddLineFunc& Ali, const TAddSolidFunc& Aso, bool DrawDeckeWhenRippeUnten,
                              bool DrawDeckeWhenRippeSeite) = 0;

    // ---- shared helpers
    // Most segments of one break line.
    static constexpr int MaxBreakLineSegments = 1000;
    // Appends the break line from P1 towards P2 without its last point (only P1 with aOnlyFirst). aCount 0
    // takes ceil(|P2 - P1| / 80), at least 3, at most MaxBreakLineSegments; an edge whose length is not
    // finite gives P1 alone.
    static void AddBreakLinePoints(const TPoint3D& P1, const TPoint3D& P2, bool aOnlyFirst, double aAmplitude,
                                   TPoint3DList& aList, int aCount,
                                   std::mt19937& aGenerator = BreakLineRandomGenerator());
    void AddBreakLinePoints(const TPoint3D& P1, const TPoint3D& P2, bool aOnlyFirst, double aAmplitude,
                            TPoint3DList& aList) const {
        AddBreakLinePoints(P1, P2, aOnlyFirst, aAmplitude, aList, 0, *FGenerator);
    }
    // The cut faces between two point lists: one construction, one SOLID of colour 7 and material
    // "Betonkante" per pair of neighbouring points (none where the two points of aList1 are equal).
    static void BuildBetonkante(const TPoint3DList& aList1, const TPoint3DList& aList2, const QString& aName,
                                std::int32_t aSortOrder, const TNewConstruction& NewCon,
                                const TAddSolidFunc& aso);
    // Number formats of dimension and load texts: the mask followed by the display unit's suffix.
    static void GetLengthFormat(const TPositionGrafik& Position, QString& aFormat);
    static void GetForceFormat(const TPositionGrafik& Position, QString& aFormat);
    static void GetMomentFormat(const TPositionGrafik& Position, QString& aFormat);
    // The channel's profile width of its European data, 0 without them.
    static double ProfileWidth(const TDBRail& aRail);
    // A length in its display unit formatted with GetLengthFormat (the unit-less default "0.## ").
    static QString LengthText(const TPositionGrafik& Position, double aValueInDisplayUnit);
    // The signed drawn length of a load arrow: the rounded product, at least 100 in magnitude.
    static std::int32_t GetPfeillaenge(double aLast, double aFaktor);
    // Widens aMax, aMin by the entity's extents.
    static void UpdateExtents(TCAD_Entity* aEntity, TPoint3D& aMax, TPoint3D& aMin);
    static void UpdateExtents(TMText_* aEntity, TPoint3D& aMax, TPoint3D& aMin);
    // A bolt seen from above (result drawings): three circles and a cross.
    static void BuildSchraubeOben(const TPoint3D& aPoint, const TDBRail& aRail,
                                  const TAddCircleFunc& AddCircle, const TAddLineFunc& AddLine, double d);
    // The slotted hole around a bolt point of a result drawing.
    static void AddLanglochOutline(const TPoint3D& P, double dScrew, const TAddPolyFunc& AddPoly);

    std::mt19937& Generator() const { return *FGenerator; }

private:
    std::mt19937* FGenerator;
};

// Opens a construction of the vocabulary in the current group.
TUniversalCADObject* OpenConstruction(const TNewConstruction& NewCon, const TDrawingPart& aPart);
