#pragma once
// The drawing document: it owns the floor tree, the header variables, the layer, text style, dimension
// style and line type tables, the block table, the paper and model spaces, the layouts, the drawing limits,
// the data of the three mouse tools and the snap option stack, holds the current tree objects, entries and
// space, hands out drawing-object IDs and serves its entity lists through DocumentServices. The tables
// and the header reach the floor tree's walks through TreeWalks, which the document sets to the tree's own
// at creation (tests may replace them); without them the tree counts as unused.
#include "cad/entities/DocumentServices.h"
#include "cad/geometry/PointArrays.h"

#include <QtCore/qnamespace.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCAD_Globals;
class TCAD_Layer;
class TCAD_LayerList;
class TCAD_Style;
class TCAD_StyleList;
class TCAD_DimStyle;
class TCAD_DimStyleList;
class TCAD_BlockList;
class TCAD_LType;
class TCAD_LTypeList;
class TCAD_PaperSpaceList;
class TCAD_ModelSpaceList;
class TCAD_LayoutList;
class TCAD_Space;
class TCAD_View;
struct TShiftState;
class QWidget;
class QImage;
class QPicture;
struct TMetafilePrint;
struct TRenderContextInfo;
class TCAD_ViewDimensions;
class TCAD_Fang;
class TCAD_Choose;
class TCAD_Zoom;
class TPoint3DList;
class TUniversalCADObject;
class TUniversalCADList;
class TFangStack;
class TCustomZoomRect;

#define FASTRION_TMove_Status_VALUES(X) X(msNone) X(msMoving)
FASTRION_ENUM(TMove_Status, uint8_t, "CADDocument", FASTRION_TMove_Status_VALUES)
#define FASTRION_TMove_Style_VALUES(X) X(msAll) X(msHorz) X(msVert)
FASTRION_ENUM(TMove_Style, uint8_t, "CADDocument", FASTRION_TMove_Style_VALUES)

// The walks over the floor tree that the tables and the header ask (the document installs the tree's own).
struct TCAD_TreeWalks {
    std::function<bool(std::int32_t LayerID)> IsLayerUsed;
    std::function<bool(std::int32_t LTypeID)> IsLTypeUsed;
    std::function<bool(const QString& Stylename)> IsStyleUsed;
    std::function<bool(const QString& DimStyleHandle)> IsDimStyleUsed;
    // Discards the generated line-type patterns of every entity of the tree.
    std::function<void()> ClearAllLtypeELists;
};

class TCAD_Document : public DocumentServices {
public:
    // The header is initialised at once; the tables are empty.
    TCAD_Document();
    ~TCAD_Document() override;
    TCAD_Document(const TCAD_Document&) = delete;
    TCAD_Document& operator=(const TCAD_Document&) = delete;

    std::int32_t UniObjectID() const { return FUniobjectID; }
    void SetUniObjectID(std::int32_t value) { FUniobjectID = value; }
    std::int16_t CurrentColIndexValue() const { return FCurrentColIndex; }
    void SetCurrentColIndex(std::int16_t value) override { FCurrentColIndex = value; }
    TCAD_Layer* CurrentLayer() const { return FCurrentLayer; }
    void SetCurrentLayer(TCAD_Layer* value) { FCurrentLayer = value; }
    TCAD_Style* CurrentStyle() const { return FCurrentStyle; }
    void SetCurrentStyle(TCAD_Style* value) { FCurrentStyle = value; }
    TCAD_DimStyle* CurrentDimStyle() const { return FCurrentDimStyle; }
    void SetCurrentDimStyle(TCAD_DimStyle* value) { FCurrentDimStyle = value; }
    TCAD_LType* CurrentLType() const { return FCurrentLType; }
    void SetCurrentLType(TCAD_LType* value) { FCurrentLType = value; }
    // The current space: a model space or a paper space of the two space tables; none at first.
    TCAD_Space* CurrentSpace() const { return FCurrentSpace; }
    void SetCurrentSpace(TCAD_Space* value) { FCurrentSpace = value; }
    const QString& CurrentEntityhandle() const { return FEntityhandle; }
    void SetCurrentEntityhandle(const QString& value) { FEntityhandle = value; }
    TUniversalCADObject* CurrentFloor() const { return FCurrentFloor; }
    void SetCurrentFloor(TUniversalCADObject* value) { FCurrentFloor = value; }
    TUniversalCADObject* CurrentGroup() const { return FCurrentGroup; }
    void SetCurrentGroup(TUniversalCADObject* value) { FCurrentGroup = value; }
    TUniversalCADObject* CurrentConstruction() const { return FCurrentConstruction; }
    void SetCurrentConstruction(TUniversalCADObject* value) { FCurrentConstruction = value; }
    bool ShowAttribs() const { return FShowAttribs; }
    void SetShowAttribs(bool value) { FShowAttribs = value; }
    bool VisibleMoving() const { return FVisibleMoving; }
    void SetVisibleMoving(bool value) { FVisibleMoving = value; }
    double MovingRaster() const { return FMovingRaster; }
    void SetMovingRaster(double value) { FMovingRaster = value; }
    // Moving the selected constructions with the mouse (CADDocumentMouse.cpp).
    TMove_Status MoveStatus() const { return FMoveStatus; }
    TMove_Style MoveStyle = msAll;
    double HorzDiff = 0;
    double VertDiff = 0;
    const TPoint3D& OldPoint() const { return FOldPoint; }
    std::function<void(const void*Sender)> OnMovingStarted, OnMoving, OnMovingStopped;
    // Starts moving the selection when its first construction may move: its text entities but the first
    // hide, the drawing point under the mouse (on the raster) is the start. Sender is the snap tool.
    void StartMoving(const void* Sender);
    // Makes the view and binds its events to the document. With a parent widget the view is shown as the
    // parent's child, sized to it and following its size, scroll bars hidden; without one it renders off
    // screen. A further call unbinds the earlier view first; the document then refers only to the new one.
    void Initialize(QWidget* Parent);
    TCAD_View* CurrentView() const { return FCADView.get(); }
    // The view's render event: the tree's opaque entities, then the blended ones.
    void Render(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);
    // The live view's before-render event: empties the font manager, then the host's hook.
    void DoBeforeRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);
    // The live view's after-render event (depth test and lighting off): the host's hook.
    void DoAfterRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);
    // Pictures (CADDocumentPictures.cpp). Each renders through an off-screen view that copies the live
    // view's camera and orientation; host hooks and overlays never appear in them. Nothing without a view.
    void Draw();
    void DrawAndReNewOldZoom();
    // The live view's frame into the bitmap at its size; none does nothing.
    void DrawBitmap(QImage* ABitmap, int dpi);
    // The drawing into the bitmap at its size and format: with aScale fitted to it (zoom to extents, then
    // by aZoomFactor), without it in the live view's framing.
    void DrawBitmap2(QImage& aBitmap, double aZoomFactor, bool aScale);
    // The fitted drawing at the metafile's logical size (its bounding rectangle), stretched onto it.
    void DrawMetafile(QPicture& AMetafile, double Korrekturfaktor);
    // One fitted picture of mcols x mrows tiles of the first metafile's size, cut into the metafiles row by
    // row; nothing without metafiles, columns or rows.
    void DrawMetafile(TMetafilePrint& metaarray, double Korrekturfaktor);
    // The view's mouse events, routed to the host's hooks and the tools: a press to the host, then the
    // selection, snap and zoom tool until one handles it; a move (only once the view is initialised) to
    // the tools until one handles it, then the host, then a movement; a release to the zoom, selection
    // and snap tool, ends a movement, then the host.
    void DoCADViewMouseDown(const void* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void DoCADViewMouseMove(const void* Sender, TShiftState Shift, int X, int Y);
    void DoCADViewMouseUp(const void* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    // The view's buttons, handed to the zoom tool; the rotate button stops the orbit when it comes up.
    void DoCADViewZoomFensterClick(const void* Sender);
    void DoCADViewPanClick(const void* Sender);
    void DoCADViewRotateClick(const void* Sender);
    void DoCADViewZoomAllesClick(const void* Sender);
    void DoCADViewZoomVorherClick(const void* Sender);
    void DoCADViewZoomGroesserClick(const void* Sender);
    void DoCADViewZoomKleinerClick(const void* Sender);
    void DoCADViewCancelZoom(const void* Sender);
    void DoCADViewZoomOriginClick(const void* Sender);
    // Called when a zoom window ends: a selection window waiting for its first corner starts again.
    void ContinueEvents();
    std::function<void(const void*Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y)>
        OnMouseDown, OnMouseUp;
    std::function<void(const void* Sender, TShiftState Shift, int X, int Y)> OnMouseMoving;
    std::function<void(TRenderContextInfo&rci, bool renderSelf, bool renderChildren)> OnAfterRender,
        OnBeforeRender;
    // The host's message callback (the engine's registered messages are delivered in-process).
    std::function<void(std::uint32_t Message, std::intptr_t wParam, std::intptr_t lParam)> Mainhandle;
    TCAD_ViewDimensions& DrawingLimits() { return *FDrawingLimits; }
    TPoint3DList& Point3DList_Speicher() { return *FPoint3DList; }

    // Empties the drawing; with the flag the standard entries, the standard floor and a fresh header.
    void New(bool StandardFloor_anlegen);
    // The next drawing-object ID no tree object, table list or the document carries, counting down.
    std::int32_t FindNextFreeID();
    // Makes the indexed floor, group and construction current; any index outside its list makes the first
    // ones current instead (then the selection stays).
    void SetCurPosition(std::int32_t Floorinx, std::int32_t Groupinx, std::int32_t Coinx);
    // Every floor invisible but the indexed one, which shows with its groups and their constructions.
    void OnlyIndexedFloorVisible(std::int32_t Index);
    // True when an own entity of the construction refers to a layer of the table, visible or not.
    bool IsThereAVisibleLayer(const TUniversalCADObject* Construction_) const;
    std::int32_t GetCurrentLayerIndex() const;
    std::int32_t GetCurrentLTypeIndex() const;
    // Recomputes the drawing limits from the current space (nothing without a view or a current space) and
    // copies them into ACADLimits when given; transformed, ACADLimits receives the box of the transformed
    // corners and must be given.
    void UpdateTLimit(bool ATransformed, TCAD_ViewDimensions* ACADLimits);
    // The corners of the extents of every visible entity of the model space, each entity on its own (the
    // drawing's content, tighter than the limits' one box); empty in a paper space.
    TPointList EntityExtentCorners() const;
    // Copies the materials of Value into the document's own library; none does nothing.
    void SetMaterialLibrary(const TGLMaterialLibrary* Value);
    void SaveFangOptions();
    void RestoreFangOptions();
    // Called by a tree object that is about to be freed: the freeing notice goes out, then a current floor,
    // group or construction that is the object is cleared.
    void TreeObjectFreeing(TUniversalCADObject* object);

    // The tree's usage answers; false while no walk is installed.
    bool IsLayerUsedInTree(std::int32_t LayerID) const;
    bool IsLTypeUsedInTree(std::int32_t LTypeID) const;
    bool IsStyleUsedInTree(const QString& Stylename) const;
    bool IsDimStyleUsedInTree(const QString& DimStyleHandle) const;

    TCAD_TreeWalks TreeWalks;
    std::unique_ptr<TUniversalCADList> Floors;
    std::unique_ptr<TCAD_Fang> Fang;
    std::unique_ptr<TCAD_Choose> Choose;
    std::unique_ptr<TCAD_Zoom> Zoom;
    std::unique_ptr<TCAD_Globals> Globals;
    std::unique_ptr<TCAD_LayerList> Layers;
    std::unique_ptr<TCAD_StyleList> Styles;
    std::unique_ptr<TCAD_DimStyleList> DimStyles;
    std::unique_ptr<TCAD_LTypeList> LTypes;
    std::unique_ptr<TCAD_BlockList> Blockliste;
    std::unique_ptr<TCAD_PaperSpaceList> PaperSpaces;
    std::unique_ptr<TCAD_ModelSpaceList> ModelSpaces;
    std::unique_ptr<TCAD_LayoutList> Layouts;

    // DocumentServices.
    TKVBCADColors* ColorRegistry() override { return FCADColors.get(); }
    TGLMaterialLibrary* MaterialLibrary() override { return FMaterialLibrary.get(); }
    TFontManager* FontManager() override { return FGLFontManager.get(); }
    TCAD_BlockList* BlockTable() const override { return Blockliste.get(); }
    std::int32_t OSMode() const override;
    bool SPLFrame() const override;
    bool Fillmode() const override;
    double LTScale() const override;
    std::int32_t PDMode() const override;
    double PDSize() const override;
    QString IncHandseed() override;
    std::int16_t CurrentColIndex() const override { return FCurrentColIndex; }
    // Without a current layer the first layer becomes current.
    std::int32_t CurrentLayerID() const override;
    // Without a current line type the first line type becomes current.
    std::int32_t CurrentLineTypeID() override;
    QString PendingHandle() const override { return FEntityhandle; }
    const TCAD_LayerView* LayerByID(std::int32_t id) const override;
    const TCAD_LTypeView* LineTypeByID(std::int32_t id) const override;
    const TCAD_LTypeView* LineTypeByIndex(std::int32_t index) const override;
    const TCAD_LTypeView* FirstLineType() const override;
    const TCAD_LTypeView* CurrentLineType() const override;
    const TCAD_DimStyleView* DimStyleByHandle(const QString& handle) const override;
    const TCAD_DimStyleView* StandardDimStyle() const override;
    // An entity by handle: the floor tree at every level, then the paper spaces.
    TCAD_Entity* EntityByHandle(const QString& handle) const override;
    // The snap tool's values; its defaults while it does not exist.
    TCADFang_Style FangStyle() const override;
    std::int32_t SelectionColor() const override;
    std::int32_t HighlightColor() const override;
    std::int32_t NotSelectionColor() const override;
    std::uint8_t FangBlendIntensity() const override;
    bool SelectionActive() const override;
    TPoint3D LastPoint() const override;
    bool HasSnapTool() const override { return Fang != nullptr; }
    bool HasView() const override { return FCADView != nullptr; }
    bool AddLightSource(TGLLightSource* Light) override;
    // Through the view; (0, 0) without one.
    TPoint CAD_to_Screen(const TPoint3D& P, const Matrix* OCS) const override;
    // The viewer's part of the view; none without a view.
    QSize ControlSize() const override;
    // The view's orientation as it is now, valid until the next call; none without a view.
    const Matrix* GetCurrentOCS() const override;
    // Drops every entry of the entity from the chosen list and the snap tool's draw entity, while those
    // tools exist.
    void EntityDestroyed(TCAD_Entity* entity) override;
    void RenderFloors(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    TFreeNotice& FreeNotice() override { return FFreeNotice; }

private:
    std::int32_t FUniobjectID = -1;
    std::int32_t FInitialID = -100;
    TUniversalCADObject* FCurrentFloor = nullptr;
    TUniversalCADObject* FCurrentGroup = nullptr;
    TUniversalCADObject* FCurrentConstruction = nullptr;
    bool FShowAttribs = false;
    bool FVisibleMoving = false;
    double FMovingRaster = 1.0;
    std::unique_ptr<TCAD_ViewDimensions> FDrawingLimits;
    std::unique_ptr<TPoint3DList> FPoint3DList;
    std::unique_ptr<TFangStack> FFangStack;
    TMove_Status FMoveStatus = msNone;
    TPoint3D FOldPoint{0, 0, 0};
    double FStartPointX = 0;
    double FStartPointY = 0;
    // The drawing point under the last mouse position the view reported; none without a view.
    TPoint3D CursorDrawingPoint();
    void ContinueMoving();
    void MoveSelection(const TPoint3D& d);
    template <class Handler> void OfferToTools(Handler handler);
    std::int16_t FCurrentColIndex = 256;
    mutable TCAD_Layer* FCurrentLayer = nullptr;
    TCAD_Style* FCurrentStyle = nullptr;
    TCAD_DimStyle* FCurrentDimStyle = nullptr;
    TCAD_LType* FCurrentLType = nullptr;
    TCAD_Space* FCurrentSpace = nullptr;
    QString FEntityhandle;
    std::unique_ptr<TFontManager> FGLFontManager;
    std::unique_ptr<TGLMaterialLibrary> FMaterialLibrary;
    std::unique_ptr<TKVBCADColors> FCADColors;
    TFreeNotice FFreeNotice;
    mutable std::unique_ptr<Matrix> FCurrentOCSCopy;
    void InvalidateView();
    std::unique_ptr<TCAD_View> CreatePictureView(int Width, int Height);
    void ResetViewForNew();
    void ReleaseViews();
    void UnbindView(TCAD_View& view);
    // Views of earlier Initialize calls, unbound; an off-screen one is freed at once.
    std::vector<std::unique_ptr<TCAD_View>> FEarlierViews;
    std::unique_ptr<TCAD_View> FCADView;
};

// Discards the generated line-type patterns of every entity of the document (tree and blocks); nothing
// for none.
void ClearAllLtypeELists_Document(TCAD_Document* document);
