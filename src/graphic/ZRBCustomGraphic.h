#pragma once
// TBrakvikCustomGrafik: the drawing of one design position, shared by its front, side, result and 3D views.
// It derives the drawing data of the position (the channel from the catalog, the anchor and load positions,
// the concrete and reinforcement areas) and rebuilds the document as a whole: groups and constructions in a
// fixed order, partly drawn here (lights, channel, bolts, reinforcement, load labels) and partly by the
// construction-part builder of the channel position. The property writers only mark the drawing stale;
// RebuildIfPending (run by every selection, highlight and zoom command) rebuilds it once.
//
// The class is implemented in several units: ZRBCustomGraphic (data, pipeline, short draw steps),
// ZRBCustomGraphicLoads (load arrows and labels), ZRBCustomGraphicChannel (channel, anchors, bolts),
// ZRBCustomGraphicReinforcement and ZRBCustomGraphicEdgeReinforcement (bars), ZRBCustomGraphicSelection
// (selection, highlighting, view commands). This header includes no design-model header: the model's
// headers and the entity headers cannot share a translation unit, so each unit reads the position through a
// model-side helper of its own (PositionDrawingData for the pipeline).
#include "foundation/CommonTypeDefs.h"
#include "foundation/ZeltorTypeDefs.h"
#include "graphic/PositionDrawingLabels.h"
#include "graphic/ZRBGraphicObjects.h"
#include "graphic/ZeltorCustomGrafik.h"
#include "graphic/ZeltorGrafikTypes.h"
#include "model/GraphicWindow.h"

#include <QtCore/qnamespace.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TCustomLaststellung;
class TDBRail;
class TGenericDoubleList;
class TLoad;
class TZRBPosition;
struct TShiftState;
namespace positiondrawing {
struct TSteelInputs;
}

// The mouse modes of a drawing.
enum TRotatePanStatus : std::uint8_t { rpsNone, rpsRotate, rpsPan };

class TBrakvikCustomGrafik : public TZeltorCustomGrafik {
public:
    // Snap priorities by sort order (the selection unit defines it).
    class TFangPriorities;

    // Sort orders the drawing assigns itself.
    static constexpr std::int32_t soLastMassHintergrund = 510;
    static constexpr std::int32_t soLastMassStart = 2000;
    // The most load positions a drawing draws.
    static constexpr int MaxLasten = 1000;

    // The constructor of the drawing base on that panel with that material library, then the drawing's own
    // fields. Use createGrafik<T>.
    TBrakvikCustomGrafik(QWidget* aParentPanel, const TGLMaterialLibrary* aMathLib);
    ~TBrakvikCustomGrafik() override;

    // ---- the virtual slots, in order (1-15 are the drawing base's)
    // The base rotation by channel position; the views override it and call this one first.
    void SetViewRotation() override = 0;
    // The click resolution of the snap tool.
    void ConstructionsSelected(const void* Sender) override;
    void EnablePanMode(bool aValue) override;
    void EnableRotateMode(bool aValue) override;
    void UnSelect(bool aInvalidate) override;
    // 16: the group "Light" with two light sources.
    virtual void DrawLights();
    // 17: opens the group "Beton"; the views call the builder.
    virtual void DrawBeton();
    // 18: opens the group "Massketten" (402); the views call the builder.
    virtual void DrawMassketten();
    // 19: the load value labels, group "MasskettenLasten" (403).
    virtual void DrawMasskettenLasten();
    // 20: opens the group "Bewehrung" and draws the reinforcement.
    virtual void DrawBewehrung();
    // 21: the channel with its anchors.
    virtual void DrawSchiene();
    // 22: the load arrows (group "Lasten", 401) through the builder, then key 5 of the named points.
    virtual void DrawLasten();
    // 23: the attached part through the builder.
    virtual void DrawAnbauteile();
    // 24: one bolt at every load position.
    virtual void DrawSchrauben();
    // 25: the end mark of a dimension's extension line along Dir.
    virtual TPoint3D GetMaszHilfslinie(const TPoint3D& Dir) = 0;
    // 26: false.
    virtual bool GetDrawMassLinienUnten();
    // Whether the load labels take the builder's layout across the face whatever the channel position (the
    // result view, which looks across the face of most positions): false.
    virtual bool LoadLabelsAcrossTheFace();
    // 27: stores the position (not owned; null for none) and marks the drawing stale, also for the same one.
    virtual void SetPosition(const TZRBPosition* Value);

    // ---- properties
    // The drawn position; null for none.
    const TPositionGrafik* Position() const { return FPosition ? &*FPosition : nullptr; }
    TShowMassketten ShowMassketten() const { return FShowMassketten; }
    // A result drawing always takes [smLasten, smBeton, smBracket]; a changed set marks the drawing stale.
    void SetShowMassketten(TShowMassketten Value);
    bool IsErgebnisGrafik() const { return FIsErgebnisGrafik; }
    // A change also writes ShowMassketten and marks the drawing stale.
    void SetIsErgebnisGrafik(bool Value);
    const TConstructionClicked& OnConstructionClicked() const { return FOnConstructionClicked; }
    void SetOnConstructionClicked(TConstructionClicked aHandler) {
        FOnConstructionClicked = std::move(aHandler);
    }
    TRotatePanStatus RotatePanStatus() const { return FRotatePanStatus; }
    void SetRotatePanStatus(TRotatePanStatus aValue) { FRotatePanStatus = aValue; }
    TGrafikAnsicht Grafikansicht() const { return FGrafikAnsicht; }
    void SetGrafikansicht(TGrafikAnsicht aValue) { FGrafikAnsicht = aValue; }

    // ---- the rebuild
    // Clears the document and draws every step; the stale flag is cleared at the very end, so an exception
    // from a step leaves it set.
    void ReBuildAll();
    void RebuildIfPending();
    bool RebuildPending() const { return FRebuildPending; }

    // ---- for the views
    // The builder for the position's channel position; none without a position.
    std::unique_ptr<TCustomAnbauteil> CreateAnbauteil() const;
    // The bolt diameter for drawing, mm.
    double GetSchraubenDurchmesser() const;
    bool GetDrawDeckeWhenRippeUnten() const;
    bool GetDrawDeckeWhenRippeSeite() const;

    // ---- the drawing data of the last rebuild
    TDBRail* Rail() const { return FRail; }
    const TGenericDoubleList& AnkerList() const { return *FAnkerList; }
    const TGenericDoubleList& LastList() const { return *FLastList; }
    const TArea& AreaBeton() const { return FAreaBeton; }
    const TArea& AreaBewehrungFeld() const { return FAreaBewehrungFeld; }
    const TArea& AreaBewehrungQuer() const { return FAreaBewehrungQuer; }
    const TPoint3D& LastMaxPos() const { return FLastMaxPos; }
    const TLastMassList& LastMassList() const { return FLastMassList; }
    TCustomLaststellung* MaxLaststellung() const { return FMaxLaststellung; }
    // The snap priority order (each entry outranks those before it) and the sort orders never selected.
    const std::vector<std::int32_t>& PriorityOrder() const { return FPriorityOrder; }
    const std::vector<std::int32_t>& DontSelect() const { return FDontSelect; }
    TFangPriorities* Priorities() const { return FPriorities.get(); }

    // ---- load symbols (the builders call them through the providers)
    // A load arrow at P along D; a negative length puts the tip at P.
    void AddPfeil(const TPoint3D& P, const TPoint3D& D, std::int32_t Length, std::int32_t ColInx);
    // The sliding range of a load between P1 and P2 with end marks of half length dP2; none for dP2 zero.
    void AddLastToleranz(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& dP2, std::int32_t Color);

    // ---- selection, highlighting, view commands
    void HighlightConstuction(std::int32_t aSortOrder);
    void ZoomBeton();
    void ZoomSchiene();
    void ZoomBewehrungZug();
    void ZoomBewehrungQuer();
    void ZoomLasten();
    void ZoomBracket();
    void ZoomAndHighlightLast(std::int32_t aLastIndex);
    void DoRotateOrigin(const void* Sender);
    void DoMouseDown(const void* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void DoMouseMoving(const void* Sender, TShiftState Shift, int X, int Y);
    int MouseX() const { return FMouseX; }
    int MouseY() const { return FMouseY; }

    // The providers of the drawing base bound to this drawing.
    const TGrafikProviders& Providers() const { return *FProviders; }

protected:
    // The concrete area as the views hand it to the builders, which fill it.
    TArea& AreaBetonForBuilder() { return FAreaBeton; }
    // A new group of that name on the current floor (it becomes current), with the sort order unless 0.
    TUniversalCADObject* OpenGroup(const QString& aName, std::int32_t aSortOrder);

    // ---- the steps of the rebuild
    // Frees every child of the current floor and empties the shared point table.
    void ClearDrawing();
    void InitDrawingData();
    void InitRail();
    void InitAnkerList();
    void InitLastList();
    void InitAreas();

    // ---- load labels
    // One load's block of labels and its background; aBuilder places the texts.
    void DrawLastMasse(const positiondrawing::TLastMassBloecke& aLabels,
                       const positiondrawing::TLastMassBlock& aBlock, TCustomAnbauteil& aBuilder,
                       std::int32_t& LastIndex, std::int32_t& MassIndex);
    // One value label, registered in the label list under 2000 + MassIndex.
    void DrawLastMassWert(const positiondrawing::TLastMassBloecke& aLabels, TCustomAnbauteil& aBuilder,
                          TLastMassWert Typ, double Value, std::int32_t LastIndex, std::int32_t& MassIndex);

    // ---- channel, anchors and bolts
    // What DrawSchrauben derives once for every bolt it draws (mm).
    struct TSchraubenDaten {
        double H = 0;                                         // top of the attached part
        double f = 0;                                         // depth of the head below the channel face
        double KopfBreite = 0, KopfLaenge = 0, KopfHoehe = 0; // head box
        double m = 0, e2 = 0;                                 // nut height, half width across corners
        double t1 = 0, ri1 = 0, ro1 = 0;                      // washer 1 (stand-off)
        double t2 = 0, ri2 = 0, ro2 = 0;                      // washer 2 (DIN 125)
        double l = 0;                                         // rod length
        double d = 0;                                         // bolt diameter
        double w = 0;                                         // bolt width
        TPointList KopfPunkte;                                // head contour, empty for a head box
        TBulgeList KopfBulges;
    };
    void DrawSchieneAt(double y, const positiondrawing::TSteelInputs& in);
    void DrawSchraubenAt(double y, const positiondrawing::TSteelInputs& in);
    void DrawQEVLaengsstab(double aY, double aZ, const positiondrawing::TSteelInputs& in);
    void DrawSchraubenkopf(const TPoint3D& K);
    void DrawGewindestab(const TPoint3D& K);
    void DrawMutter(const TPoint3D& P);
    void DrawScheibe(const TPoint3D& P, double t, double ro, double ri);
    // The closed contour moved to aOrigin and inset by a along the extrusion, b - 2a thick (colour 5).
    TLWPolyline_* AddKonturPoly(const TPoint3DList& aPoints, const TBulgeList& aBulges, double a, double b,
                                const TPoint3D& aExtrusion, const TPoint3D& aOrigin);
    TSchraubenDaten FSchraube;

    // ---- reinforcement (the kinds, their shapes and placement: TReinforcementLayout, ReinforcementLayout.h)
    // The bar primitive: straight pieces and bends of radius GetBiegerollenRadius(r) along the points.
    void DrawStab(const TPoint3DList& aPoints, double r);
    // One corner A-B-C from the start S; returns the point where the next piece starts.
    TPoint3D DrawStabEcke(const TPoint3D& S, const TPoint3D& A, const TPoint3D& B, const TPoint3D& C,
                          double r, bool aLast);
    // A straight piece; none for r ≤ −1, radius 5 for r = 0.
    void DrawStabAbschnitt(const TPoint3D& P, const TPoint3D& dir, double aLength, double r);
    void DrawStabBogen(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C, const TPoint3D& M,
                       const TPoint3D& n, double rho, double r);
    static double GetBiegerollenRadius(double r);
    static double GetEckWinkel(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C);

private:
    // The selection unit's part of the construction: the snap priorities from PriorityOrder, the mouse
    // bindings of the document.
    void InitSelection();

    // ---- fields, in order
    TConstructionClicked FOnConstructionClicked;
    TLastMassList FLastMassList;
    TPoint3D FLastMaxPos{0, 0, 0};
    TPoint3D FLastMassMax{0, 0, 0};
    TPoint3D FLastMassMin{0, 0, 0};
    std::shared_ptr<TFangPriorities> FPriorities;
    std::vector<std::int32_t> FDontSelect;
    bool FRebuildPending = true;
    TShowMassketten FShowMassketten;
    bool FIsErgebnisGrafik = false;
    TGrafikAnsicht FGrafikAnsicht = gr3D;
    std::optional<TPositionGrafik> FPosition;
    TDBRail* FRail = nullptr;
    std::unique_ptr<TGenericDoubleList> FAnkerList;
    std::unique_ptr<TGenericDoubleList> FLastList;
    TArea FAreaBeton;
    TArea FAreaBewehrungFeld;
    TArea FAreaBewehrungQuer;
    int FMouseX = 0;
    int FMouseY = 0;
    TRotatePanStatus FRotatePanStatus = rpsNone;
    TCustomLaststellung* FMaxLaststellung = nullptr;

    std::vector<std::int32_t> FPriorityOrder;
    std::unique_ptr<TGrafikProviders> FProviders;
};
