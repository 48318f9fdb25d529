#pragma once
// The document's three mouse tools on their shared base: the rubber band, the pick box width and the
// mouse handlers the document offers events to. TCAD_Fang is the snap and pick tool (CADFang.cpp),
// TCAD_Choose the selection tool with its chosen list (CADChoose.cpp), TCAD_Zoom the zoom, pan and orbit
// tool (CADZoom.cpp). TFangStack saves the snap options around zoom gestures.
#include "cad/entities/DocumentServices.h"
#include "cad/geometry/Point.h"
#include "cad/geometry/Point3D.h"
#include "foundation/EnumNames.h"
#include "objectstore/NumberLists.h"

#include <QtCore/qnamespace.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCAD_Document;
class TCAD_Entity;
class TMouseInteraction;
class QTimer;
struct TShiftState;
struct Matrix;
struct TFangContextInfo;
enum TRotateNewMode : uint8_t;
enum TViewDirection : uint8_t;

// The rubber band drawn while a rectangle is dragged, in viewer pixels (y downwards).
class TZoomrect {
public:
    TPoint ZoomStartPoint{0, 0};
    const TPoint& ZoomEndPoint() const { return FEndPoint; }
    void SetZoomEndPoint(const TPoint& value) { FEndPoint = value; }
    bool Dragging() const { return FDragging; }
    void BeginDrag() { FDragging = true; }
    void Enddrag() { FDragging = false; }
    // The closed outline in normalised device coordinates of a ViewWidth x ViewHeight viewer; only while
    // dragging. Needs a current GL context.
    void Render(int ViewWidth, int ViewHeight) const;

private:
    TPoint FEndPoint{0, 0};
    bool FDragging = false;
};

// Saves both GL matrices and loads identities, lighting off; the destructor restores them.
class TPixelOverlayScope {
public:
    TPixelOverlayScope();
    ~TPixelOverlayScope();
    TPixelOverlayScope(const TPixelOverlayScope&) = delete;
    TPixelOverlayScope& operator=(const TPixelOverlayScope&) = delete;
};

class TCustomZoomRect {
public:
    explicit TCustomZoomRect(TCAD_Document* ADocument);
    virtual ~TCustomZoomRect();
    TCustomZoomRect(const TCustomZoomRect&) = delete;
    TCustomZoomRect& operator=(const TCustomZoomRect&) = delete;

    TCAD_Document* Document() const { return FDocument; }
    TZoomrect& ZoomRect() { return *FZoomRect; }
    std::uint8_t FangRectWidth() const { return FFangRectWidth; }
    void SetFangRectWidth(std::uint8_t value) { FFangRectWidth = value; }
    // The rubber band at the size of the view's viewer.
    void RenderZoomrect();
    // The rubber band's end follows the mouse; it is drawn from now on.
    void PrepareZoomrect(TPoint Point);

    // The document offers the view's mouse events; the base handles none.
    virtual void HandleMouseDown(const void* Sender, Qt::MouseButton Button, const TShiftState& Shift, int X,
                                 int Y, bool& Handled);
    virtual void HandleMouseMove(const void* Sender, const TShiftState& Shift, int X, int Y, bool& Handled);
    virtual void HandleMouseUp(const void* Sender, Qt::MouseButton Button, const TShiftState& Shift, int X,
                               int Y);

protected:
    // The search context of picks and windows: the pick box, the view's projection and orientation.
    TFangContextInfo SearchContext() const;
    // A corner of a rectangle gesture on whole pixels (halves to even).
    static TPoint RoundedPixel(const TPoint3D& p);

    TCAD_Document* FDocument;
    std::unique_ptr<TZoomrect> FZoomRect;
    std::unique_ptr<Matrix> FContextOCS;
    // First corner of a rectangle gesture in viewer pixels (z 0).
    TPoint3D FP1{0, 0, 0};
    std::uint8_t FFangRectWidth = 10;
};

#define FASTRION_TCADFang_Status_VALUES(X) X(fsNothing) X(fsWindow_FROM) X(fsWindow_TO) X(fsExpectPoint)
FASTRION_ENUM(TCADFang_Status, uint8_t, "CADTools", FASTRION_TCADFang_Status_VALUES)
#define FASTRION_TCADSearch_Type_VALUES(X) X(ftNone) X(ftObject) X(ftEntities) X(ftObjectAndEntities)
FASTRION_ENUM(TCADSearch_Type, uint8_t, "CADTools", FASTRION_TCADSearch_Type_VALUES)
#define FASTRION_TOnFangState_VALUES(X) X(ofsMove) X(ofsselect)
FASTRION_ENUM(TOnFangState, uint8_t, "CADTools", FASTRION_TOnFangState_VALUES)
using TOnFangPoint = std::function<void(const TPoint3D& P, TOnFangState State)>;

class TCAD_Fang : public TCustomZoomRect {
public:
    explicit TCAD_Fang(TCAD_Document* ADocument);
    ~TCAD_Fang() override;

    const TPoint3D& FangPunkt() const { return FFangPunkt; }
    std::int32_t FangTag() const { return FFangTag; }
    bool PunktGefangen() const { return FPunktGefangen; }
    TCADFang_Status Fangstatus() const { return FFangState; }
    TCADSearch_Type SearchType() const { return FSearchType; }
    // Switching to ftEntities empties the selection.
    void SetSearchType(TCADSearch_Type value);
    bool DrawAfterSearchForConstruction = true;
    // The delay of the snap search (interval 200 ms, single shot).
    QTimer& FangTimer() { return *FFangTimer; }

    TCADFang_Style FangStyle = fsRedAndGrey;
    std::uint8_t SelectionColorBlendIntensity = 128;
    std::int32_t SelectionColor = 1;
    std::int32_t HighlightColor = 11;
    std::int32_t NotSelectionColor = 9;
    // IDs of the selected and highlighted drawing objects; groups that win when a click hits several.
    TIntegerList SelectedConstr;
    TIntegerList HighlightedConstr;
    TIntegerList SelectionPrioryList;
    TPoint3D LastPoint{0, 0, 0};
    // The entity being drawn, excluded from snapping; dropped when it is freed.
    TCAD_Entity* CurrentDrawEntity = nullptr;
    std::function<void(const void* Sender)> OnConstructionsSelected;
    TOnFangPoint OnFangPoint;
    // The system beep of a failed pick by ID (QApplication::beep unless replaced).
    std::function<void()> Beep;

    void DrawStart();
    void DrawStop();
    // Stores the mouse position; with OSMode > 0 the snap search is due 200 ms after the last move.
    void FangMouseMove(int Maus_X, int Maus_Y);
    void ResetFang();
    // Tells the host (PX_ABORTFANG, both parameters 0), then forgets the snapped point.
    void FangCancel();
    void DoSelectionConstrCancel();
    void MakeGrayAndHighlight(bool DatabaseSearch, bool dozoom);
    // Picks constructions at pixel P_; the selection, or null when a priority search matched nothing.
    TIntegerList* SearchForConstr_FromCAD(bool DeleteOldSelection, const coord_convert& mapfn,
                                          const Matrix& Mat, TPoint P_);
    bool SearchForConstr_FromID(std::int32_t ID, bool DeleteOldSelection, bool DatabaseSearch, bool dozoom);
    bool IsConstructionAtPoint(int x, int y, TIntegerList* AList);
    void FangFenster_Start();
    void FangFenster_Point(const TPoint3D& P1, Qt::KeyboardModifiers ShiftState);
    void FangFenster(TPoint P1, TPoint P2, Qt::KeyboardModifiers ShiftState);
    // The marker of the snapped point; needs a current GL context.
    void RenderFangPoint();
    // The timer's handler.
    void SnapSearch();

    void HandleMouseDown(const void* Sender, Qt::MouseButton Button, const TShiftState& Shift, int X, int Y,
                         bool& Handled) override;
    void HandleMouseMove(const void* Sender, const TShiftState& Shift, int X, int Y, bool& Handled) override;

private:
    void FangFenster_Stop() { FFangState = fsNothing; }
    // The drawing point at the stored mouse position.
    TPoint3D MousePoint() const;
    void BindListEvents(TIntegerList& list);

    TPoint3D FFangPunkt{0, 0, 0};
    std::int32_t FFangTag = 0;
    bool FPunktGefangen = false;
    std::unique_ptr<QTimer> FFangTimer;
    std::int32_t FMausX = 0;
    std::int32_t FMausY = 0;
    TCADSearch_Type FSearchType = ftNone;
    TCADFang_Status FFangState = fsNothing;
};

// The chosen entities of the selection window, in the order found; an entity may be listed more than
// once. Every listed entity carries its Choosed mark; the list does not own them.
class TCAD_ChooseList {
public:
    TCAD_ChooseList() = default;
    // Emptied first: every entity loses its mark.
    ~TCAD_ChooseList();
    TCAD_ChooseList(const TCAD_ChooseList&) = delete;
    TCAD_ChooseList& operator=(const TCAD_ChooseList&) = delete;

    // Appends (no duplicate test) and marks; the new index.
    std::int32_t Add(TCAD_Entity* Entity);
    std::int32_t Count() const { return std::int32_t(FList.size()); }
    // None for an index outside the list.
    TCAD_Entity* GetItem(std::int32_t Index) const;
    // Ignored outside the list; the present entry is unmarked, the new one marked.
    void SetItem(std::int32_t Index, TCAD_Entity* Value);
    std::int32_t IndexOf(const TCAD_Entity* Entity) const;
    // Ignored outside the list; the entry is unmarked and removed.
    void Delete(std::int32_t Index);
    // The first entry of the entity; a later entry keeps the entity listed, yet unmarked.
    void Remove(const TCAD_Entity* Entity);
    // Deletes from the last entry to the first.
    void Clear();
    void NotifyChangeAllEntities();
    void Move_AllEntities(const TPoint3D& Relativ);
    // Drops every entry of an entity that is being freed; its mark is not touched.
    void Forget(const TCAD_Entity* Entity);

private:
    std::vector<TCAD_Entity*> FList;
};

#define FASTRION_TCADChoose_Status_VALUES(X) X(csNothing) X(csWindow_FROM) X(csWindow_TO)
FASTRION_ENUM(TCADChoose_Status, uint8_t, "CADTools", FASTRION_TCADChoose_Status_VALUES)

// The selection window: two clicks span a rectangle; a rightward one chooses the entities inside it, a
// leftward one those touching it. With constructions selected only they are searched and the chosen list
// grows; otherwise the whole tree is searched and the list starts empty.
class TCAD_Choose : public TCustomZoomRect {
public:
    explicit TCAD_Choose(TCAD_Document* ADocument);
    ~TCAD_Choose() override;

    TCADChoose_Status ChooseStatus() const { return FChoose_Status; }
    TCAD_ChooseList& ChooseSelection() { return *FChooseSelection; }
    // Takes the list; the earlier one is freed (its entities lose their mark).
    void SetChooseSelection(std::unique_ptr<TCAD_ChooseList> Value);

    void ChooseFenster_Start();
    // The first corner, then the second one (viewer pixels, z 0); a second corner sharing an x or a y
    // with the first chooses nothing. The window ends after the second corner.
    void ChooseFenster_Point(const TPoint3D& P1);
    void ChooseFenster(TPoint P1, TPoint P2);
    void ChooseFenster_Stop();
    void ChooseCancel();
    void ChooseObject_Stop() { FChoose_Status = csNothing; }
    void DoNoSelection() { FChooseSelection->Clear(); }

    void HandleMouseDown(const void* Sender, Qt::MouseButton Button, const TShiftState& Shift, int X, int Y,
                         bool& Handled) override;
    void HandleMouseMove(const void* Sender, const TShiftState& Shift, int X, int Y, bool& Handled) override;

private:
    TCADChoose_Status FChoose_Status = csNothing;
    std::unique_ptr<TCAD_ChooseList> FChooseSelection;
};

#define FASTRION_TCADZoom_Status_VALUES(X)                                                                   \
    X(zsNothing) X(zsWindow_FROM) X(zsWindow_TO) X(zsPan_From) X(zsPan_TO) X(zsRotateNew) X(zsPanNew)
FASTRION_ENUM(TCADZoom_Status, uint8_t, "CADTools", FASTRION_TCADZoom_Status_VALUES)

// The navigation tool: the zoom window (two clicks or a drag), the button pan, the drag pan and the orbit
// its mouse interaction binds to buttons, zooming and panning to constructions and the view's zoom
// buttons. The zoom window and the button pan save the snap options and search nothing while they run.
class TCAD_Zoom : public TCustomZoomRect {
public:
    // The axis an either-or orbit turns about.
    enum TRotateNewDirection : std::uint8_t { rdNone, rdX, rdY };

    explicit TCAD_Zoom(TCAD_Document* ADocument);
    ~TCAD_Zoom() override;

    bool ZoomDetailAvailable = false;
    std::uint16_t Brennweite() const { return FBrennweite; }
    void SetBrennweite(std::uint16_t value) { FBrennweite = value; }
    // Degrees of orbit per pixel.
    double RotateNewAngleMod = 1.5;
    double RotateNewMinAngle1 = 0, RotateNewMaxAngle1 = 90, RotateNewMinAngle2 = -90, RotateNewMaxAngle2 = 90;
    TPoint3D RotateNewAxis1{0, 0, 0}, RotateNewAxis2{0, 0, 0};
    // The accumulated angles of the limited orbit (degrees).
    double RotateNewCurrentAngle1 = 0, RotateNewCurrentAngle2 = 0;
    TRotateNewMode RotateNewMode() const;
    void SetRotateNewMode(TRotateNewMode value);
    TRotateNewDirection RotateNewDirection() const { return FRotateNewDirection; }
    const TPoint& RotateNewLastPos() const { return FRotateNewLastPos; }
    // The viewer's cursor before the button pan.
    std::int16_t NotPanCursor() const { return FNotPanCursor; }

    TCADZoom_Status ZoomStatus() const { return FZoom_Status; }
    TMouseInteraction& MouseInteraction() { return *FMouseInteraction; }
    bool RotateNewSticky() const { return FRotateNewSticky; }
    bool PanNewSticky() const { return FPanNewSticky; }

    // Ends a zoom window or a button pan; no gesture, the pan button up, the cursor state csNone.
    void Zoom_Cancel();
    void Zoom_Groesser();
    void Zoom_Kleiner();
    void Zoom_Vorher();
    void ZoomAllesBtnClick(const void* Sender);
    void Zoom_Alles();
    void Ansicht(TViewDirection ViewDirection);

    void ZoomFenster_Start();
    // The first corner, then the second one (viewer pixels, z 0): the window's part of the viewer fills it.
    void ZoomFenster_Point(const TPoint3D& P1);
    void ZoomFenster_Stop();
    // The zoom window over the pixel corners.
    void Zoom_Bereich(std::int32_t minx, std::int32_t maxx, std::int32_t miny, std::int32_t maxy);
    // To the visible extents of the listed tree objects, enlarged for the focal length; to the extents of
    // the drawing when none of them has entities.
    void Zoom_Selected(const TIntegerList& SelectionList, bool OnlyIfZoomDetailAvailable);
    void Zoom_SelectedNew(const TIntegerList& SelectionList);
    void Zoom_SelectedNew(std::int32_t ID);
    // Moves the centre of the listed objects to the middle of the viewer; zooms to them when they do not
    // fit.
    void Pan_ToConstructions(const TIntegerList& Selection);

    // The button pan: a click starts the view's panning, the next click ends it.
    void Pan_Start();
    void Pan_Point(const TPoint3D& P1);
    void Pan_Stop();
    // The drag pan.
    void PanNew_Activate(bool aSticky);
    void PanNew_Deactivate();
    void PanNew_Start();
    void PanNew_Stop();
    // The orbit of the drawing (the root object).
    void RotateNew_Activate(bool aSticky);
    void RotateNew_Deactivate();
    void RotateNew_ResetAngles();
    void RotateNew_Start(int aX, int aY);
    void RotateNew(int aX, int aY);
    void RotateNew_Stop();
    void Rotate_Stop();

    void HandleMouseDown(const void* Sender, Qt::MouseButton Button, const TShiftState& Shift, int X, int Y,
                         bool& Handled) override;
    void HandleMouseMove(const void* Sender, const TShiftState& Shift, int X, int Y, bool& Handled) override;
    void HandleMouseUp(const void* Sender, Qt::MouseButton Button, const TShiftState& Shift, int X,
                       int Y) override;

private:
    friend class TMouseInteraction;
    void SetRotationState();
    // The extents of the listed objects' visible parts; false when none of them has entities.
    bool SelectionExtents(const TIntegerList& SelectionList, TPoint3D& emin, TPoint3D& emax) const;
    template <typename ViewZoom> void ZoomToSelection(const TIntegerList& SelectionList, ViewZoom viewZoom);
    void ApplyZoomWindow(double minX, double maxX, double minY, double maxY);
    void RestorePanCursor();
    TCADZoom_Status FZoom_Status = zsNothing;
    std::uint16_t FBrennweite = 100;
    std::int16_t FNotPanCursor = 0;
    TPoint FRotateNewLastPos{0, 0};
    TRotateNewDirection FRotateNewDirection = rdNone;
    std::unique_ptr<TMouseInteraction> FMouseInteraction;
    bool FRotateNewSticky = false;
    bool FPanNewSticky = false;
};

// One saved set of snap options.
struct TFangOptions {
    bool ShowAttribs = false;
    bool ZoomAvailable = false;
    TCADSearch_Type SearchType = ftNone;
    std::uint16_t Brennweite = 100;
};

class TFangStack {
public:
    int Count() const { return int(FItems.size()); }
    void Push(bool AShowAttribs, bool AZoomAvailable, TCADSearch_Type ASearchTyp, std::uint16_t ABrennweite);
    // The last item's values into the arguments, then it goes; an empty stack leaves them.
    void Pop(bool& AShowAttribs, bool& AZoomAvailable, TCADSearch_Type& ASearchTyp,
             std::uint16_t& ABrennweite);

private:
    std::vector<TFangOptions> FItems;
};
