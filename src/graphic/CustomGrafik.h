#pragma once
// The drawing base of every position drawing: it owns the engine host with the CAD document and offers the
// drawing vocabulary the builders use: providers that add one entity each to the document's current
// construction (scaled by GetScale, with fixed colours, widths and lighting), construction management,
// view control, selection by sort order and the metafile output.
//
// A drawing is made through createGrafik<T>(...), which calls SetViewRotation once the object is complete.
// The view's resize posts message 1028 to the main window registered with SetMainWindowHandle, from the
// first ZoomAll on (a drawing that is never shown posts none).
#include "cad/geometry/PointArrays.h"
#include "cad/scene/GLColor.h"
#include "foundation/CommonTypeDefs.h"
#include "foundation/EnumNames.h"
#include "graphic/DrawingTypes.h"
#include "platform/PostedMessages.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QPicture;
class QWidget;
class TCADMainForm;
class TCAD_Document;
class TCAD_Entity;
class TCAD_EntityList;
class TGLMaterialLibrary;
class TIntegerList;
class TLine_;
class TLWPolyline_;
class TSolid_;
class TCircle_;
class TRoundArrow_;
class TArrow_;
class TMText_;
class TPolygon_mesh_;
class TLight_;
class TPoint3DList;
class TUniversalCADObject;
class TUniversalCADList;
class TVertexList;
enum TLightStyle : std::uint8_t;
enum TCursorState : std::uint8_t;

class TCustomGrafik {
public:
    // A construction found by a search, with its camera distance (0 when not computed).
    struct TConstructionRecord {
        TUniversalCADObject* Construction = nullptr;
        double Distance = 0;
    };
    using TConstructionRecords = std::vector<TConstructionRecord>;
    // 0: the first match only; 1: all matches; 2: only the match nearest to the camera.
    using ConstructionSearchMode = int;

    // The message the view's resize posts (wParam 0, lParam 0).
    static constexpr std::uint32_t WM_VIEW_RESIZED = 1028;
    // The receiver of the resize message (the program's drawing window); 0 drops it.
    static void SetMainWindowHandle(platform::WindowHandle aHandle);
    static platform::WindowHandle MainWindowHandle();

    // Steps 1-6 of the creation: the engine host in aParentPanel (none: the off-screen view), a new drawing,
    // the materials of aMathLib, background $F0F0F0, the snap and zoom tool settings. Use createGrafik.
    TCustomGrafik(QWidget* aParentPanel, const TGLMaterialLibrary* aMathLib);
    virtual ~TCustomGrafik();
    TCustomGrafik(const TCustomGrafik&) = delete;
    TCustomGrafik& operator=(const TCustomGrafik&) = delete;

    TCAD_Document* Document() const;
    TCADMainForm& CADForm() const { return *FCADForm; }
    TCADFillmode Fillmode() const { return FFillmode; }
    // fmShaded fills, fmWired does not; the view is invalidated.
    void SetFillmode(TCADFillmode aValue);
    // The zoom tool's mouse-interaction event.
    void SetOnCurrentStateChanged(std::function<void(TCursorState aOldState, TCursorState aNewState)> aEvent);

    // ---- the virtual slots, in order
    // The standard orientation of the drawing's view.
    virtual void SetViewRotation() = 0;
    // (0,0,1), (0,1,0), 0.
    virtual void GetTextOrientation(TPoint3D& aExtrusion, TPoint3D& aDirection, double& aAngle);
    // The four corners of a text's background from its extents; the base leaves them.
    virtual void GetTextBackground(const TPoint3D& aMax, const TPoint3D& aMin, TPoint3D& aP1, TPoint3D& aP2,
                                   TPoint3D& aP3, TPoint3D& aP4);
    virtual double GetMassTextHeight();
    // The snap tool's OnConstructionsSelected; does nothing.
    virtual void ConstructionsSelected(const void* Sender);
    // Reuses the first group of that name on the current floor's level (or makes it), then a new
    // construction in the current group.
    virtual TUniversalCADObject* NewConstruction(const QString& aGroup, const QString& aConstr,
                                                 std::int32_t aSortOrder, bool aShellfang);
    // Empties the current floor's object of that name (or makes a group of it) and returns it.
    virtual TUniversalCADObject* ResetGroup(const QString& aName);
    virtual void EnablePanMode(bool aValue);
    virtual void EnableRotateMode(bool aValue);
    // Zooms to the extents, then draws the document into the metafile (its bounding rectangle) at factor 1.
    virtual void DrawToMetafile(QPicture& ametafile);
    virtual void UnSelect(bool aInvalidate);
    virtual void ZoomIn(double aFaktor);
    virtual void ZoomOut(double aFaktor);
    // 2.54 while the display length unit is not mm, else 0.1.
    virtual double GetScale();

    // ---- construction management
    // A new group of aGroup (unless empty), even where one of that name exists, then a new construction.
    TUniversalCADObject* AddConstruction(const QString& aGroup, const QString& aConstr,
                                         std::int32_t aSortOrder, bool aShellfang);

    // ---- the providers (coordinates and lengths in mm, times GetScale unless said)
    TLine_* AddLine(const TPoint3D& aP1_WCS, const TPoint3D& aP2_WCS, std::int32_t aColor,
                    std::int32_t aLinewidth);
    // None for an empty point list. The points are object coordinates of the extrusion.
    TLWPolyline_* AddPoly(std::int32_t Col, const TPoint3D& Extrusion, const TPoint3DList& Points,
                          const TBulgeList& Bulges, double Thickness, std::int16_t Flag70);
    TSolid_* AddSolid(std::int32_t Col, const TFourPoints& Points, const TPoint3D& Extrusion_);
    // A SOLID in the plane of the four world points, extruded by Thickness along its normal.
    TSolid_* AddExtrudedSolid(std::int32_t Col, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3,
                              const TPoint3D& P4, double Thickness);
    // Sets no colour: the current colour applies.
    TCircle_* AddCircle(const TPoint3D& Extrusion, double Thickness, double Angle, const TPoint3D& P1,
                        double Radius);
    // The shaft radius is scaled by the square root of the scale.
    TRoundArrow_* AddRoundArrow(const TPoint3D& Extr, std::int32_t ASegments, double AStartAngle,
                                double AEndAngle, double ARadius, double ARadiusSchaft, double ARadiusSpitze,
                                double ALengthSpitze, const TPoint3D& P1_);
    // A load arrow from P along D: shaft 3, tip 15, tip length 50 (mm in the display length unit).
    TArrow_* AddArrow(const TPoint3D& P, const TPoint3D& D, std::int32_t aColor, std::int32_t aLength);
    // The position drawing's load arrow at P along D, unlit, in the colour ColInx: none for Length 0; either
    // way its far end from P is P + |Length| D, and a negative length starts there and points back at P.
    // Returns that far end.
    TPoint3D AddLoadArrow(const TPoint3D& P, const TPoint3D& D, std::int32_t Length, std::int32_t ColInx);
    // Each coordinate of aMax takes that of Q where Q's is larger in magnitude.
    static void WidenByMagnitude(TPoint3D& aMax, const TPoint3D& Q);
    // AddLoadArrow, then aReach widened by magnitude to the arrow's far end; nothing at all for Length 0.
    void AddLoadArrowWidening(TPoint3D& aReach, const TPoint3D& P, const TPoint3D& D, std::int32_t Length,
                              std::int32_t ColInx);
    // A load's sliding range: the line P1-P2, then the end marks P1 ± dP2 and P2 ± dP2, in aColor and
    // width 1; nothing for dP2 of length 0.
    void AddSlidingRange(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& dP2, std::int32_t aColor);
    TMText_* AddText(const QString& Text, const TPoint3D& P1_WCS, const TPoint3D& Extrusion,
                     std::int32_t Flag71, double Textheight, double Angle);
    // A dimension text in front of P with its background in a construction "Massketten_Hintergrund",
    // which stays current.
    TMText_* AddMassText(const TPoint3D& P, const QString& aText, std::int32_t aFlag71);
    // How far a text's background is moved along the text's extrusion aExtrusion to lie behind the text,
    // further back at larger zoom (document units).
    TPoint3D TextBackgroundShift(const TPoint3D& aExtrusion);
    // The vertices as passed (not scaled).
    TPolygon_mesh_* AddPolygonMesh(std::int32_t Col, const TVertexList& VertexList, std::int32_t Flag70,
                                   std::int32_t Flag71, std::int32_t Flag72);
    // None when the light cannot be made.
    TLight_* AddLight(const TPoint3D& P, const TPoint3D& ASpotDirection, float ALinearAttenuation,
                      float AQuadraticAttenuation, float ASpotCutOff, float ASpotExponent,
                      float AConstAttenuation, TColor ASpecular, TColor ADiffuse, TColor AAmbient,
                      TLightStyle ALightStyle);

    // ---- view control
    // To the extents; a perspective camera zooms twice (see README). Installs the resize message.
    void ZoomAll();
    double GetMassTextAbstand() const { return 10; }
    // Drops a second zoom pass still queued (a rebuild of the drawing calls it).
    void CancelPendingZoom();
    bool HasPendingZoom() const;

    // ---- searches by sort order
    void CollectConstructions(std::int32_t aSortOrder, const TUniversalCADList* aList,
                              TConstructionRecords* aResult, ConstructionSearchMode aMode, bool aRecursive);
    void CollectGroupConstructions(std::int32_t aSortOrder, ConstructionSearchMode aMode,
                                   TConstructionRecords* aResult);
    // The distance from the camera to the centre of the construction's visible extents; 0 for none.
    double GetCameraDistance(const TUniversalCADObject* aConstruction);
    // The nearest record; the earlier on equal distances; none for an empty list.
    static const TConstructionRecord* GetNearestConstruction(const TConstructionRecords& aList);
    void ZoomToSortOrder(std::int32_t aSortOrder, ConstructionSearchMode aMode);
    void ZoomToConstructions(const TConstructionRecords& aList);
    // Nothing for none or an empty list.
    void ZoomToConstructionIDs(const TIntegerList* aIDs);
    void SelectSortOrder(std::int32_t aSortOrder, ConstructionSearchMode aMode);
    void SelectGroupSortOrder(std::int32_t aSortOrder, ConstructionSearchMode aMode);
    void SelectConstructions(const TConstructionRecords& aList);
    void SelectConstructionIDs(const TIntegerList& aIDs);
    void HighlightConstructions(std::int32_t sortOrder);

private:
    class ResizeWatch;
    TCAD_EntityList& CurrentEntities();
    void SetCurrentColor(std::int32_t aColor);
    void InvalidateView();
    // One zoom to the extents, with the perspective camera's 1.15 step.
    void ZoomAllPass();
    // Runs the second pass of a perspective zoom: at once with a frame rendered before it off screen,
    // queued on screen.
    void SecondZoomPass(std::function<void()> aPass);
    bool IsPerspective() const;
    void InstallResizeMessage();
    static void AppendLevel(const TConstructionRecords& aLevel, ConstructionSearchMode aMode,
                            TConstructionRecords& aResult);

    std::unique_ptr<TCADMainForm> FCADForm;
    TCADFillmode FFillmode = fmShaded;
    std::unique_ptr<QObject> FPendingZoom;
    std::unique_ptr<ResizeWatch> FResizeWatch;
};

// Makes the drawing, then turns its view to the standard orientation (SetViewRotation).
template <class T, class... Args> std::unique_ptr<T> createGrafik(Args&&... args) {
    auto grafik = std::make_unique<T>(std::forward<Args>(args)...);
    grafik->SetViewRotation();
    return grafik;
}
