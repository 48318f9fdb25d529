#pragma once
// The document's three mouse tools on their shared base: the rubber band, the pick box width and the
// mouse handlers the document offers events to. TCAD_Fang is the snap and pick tool (CADFang.cpp),
// TCAD_Choose the selection tool with its chosen list, TCAD_Zoom the navigation tool (drag pan and orbit
// activation through its mouse interaction). TFangStack saves the snap options around zoom gestures.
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

    // The document offers the view's mouse events; the base handles none.
    virtual void HandleMouseDown(const void* Sender, Qt::MouseButton Button, const TShiftState& Shift, int X,
                                 int Y, bool& Handled);
    virtual void HandleMouseMove(const void* Sender, const TShiftState& Shift, int X, int Y, bool& Handled);
    virtual void HandleMouseUp(const void* Sender, Qt::MouseButton Button, const TShiftState& Shift, int X,
                               int Y);

protected:
    TCAD_Document* FDocument;
    std::unique_ptr<TZoomrect> FZoomRect;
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
    void PrepareZoomrect(TPoint Point);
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
    TFangContextInfo SearchContext() const;

    TPoint3D FFangPunkt{0, 0, 0};
    std::int32_t FFangTag = 0;
    bool FPunktGefangen = false;
    std::unique_ptr<QTimer> FFangTimer;
    std::int32_t FMausX = 0;
    std::int32_t FMausY = 0;
    TCADSearch_Type FSearchType = ftNone;
    TCADFang_Status FFangState = fsNothing;
    std::unique_ptr<Matrix> FContextOCS;
};

class TCAD_Choose : public TCustomZoomRect {
public:
    explicit TCAD_Choose(TCAD_Document* ADocument) : TCustomZoomRect(ADocument) {}
    // The chosen entities lose their chosen mark.
    ~TCAD_Choose() override;

    const std::vector<TCAD_Entity*>& ChooseList() const { return FChooseList; }
    // Marks the entity chosen and lists it once.
    void Add(TCAD_Entity* Entity);
    // Drops the entity from the list (it is being freed); its mark stays.
    void Forget(const TCAD_Entity* Entity);
    // Unmarks and drops every chosen entity.
    void ClearChooseList();

private:
    std::vector<TCAD_Entity*> FChooseList;
};

#define FASTRION_TCADZoom_Status_VALUES(X)                                                                   \
    X(zsNothing) X(zsWindow_FROM) X(zsWindow_TO) X(zsPan_From) X(zsPan_TO) X(zsRotateNew) X(zsPanNew)
FASTRION_ENUM(TCADZoom_Status, uint8_t, "CADTools", FASTRION_TCADZoom_Status_VALUES)

// The navigation tool: so far the drag pan and orbit gestures its mouse interaction binds to buttons.
class TCAD_Zoom : public TCustomZoomRect {
public:
    explicit TCAD_Zoom(TCAD_Document* ADocument);
    ~TCAD_Zoom() override;

    bool ZoomDetailAvailable = false;
    std::uint16_t Brennweite = 100;
    std::int16_t NotPanCursor = 0;
    double RotateNewAngleMod = 1.5;
    double RotateNewMinAngle1 = 0, RotateNewMaxAngle1 = 90, RotateNewMinAngle2 = -90, RotateNewMaxAngle2 = 90;
    TPoint3D RotateNewAxis1{0, 0, 0}, RotateNewAxis2{0, 0, 0};
    TPoint RotateNewLastPos{0, 0};

    TCADZoom_Status ZoomStatus() const { return FZoom_Status; }
    TMouseInteraction& MouseInteraction() { return *FMouseInteraction; }
    bool RotateNewSticky() const { return FRotateNewSticky; }
    bool PanNewSticky() const { return FPanNewSticky; }

    void PanNew_Activate(bool aSticky);
    void PanNew_Deactivate();
    void PanNew_Start();
    void PanNew_Stop();
    void RotateNew_Activate(bool aSticky);
    void RotateNew_Deactivate();
    void RotateNew_Start(int aX, int aY);
    void RotateNew_Stop();

    void HandleMouseDown(const void* Sender, Qt::MouseButton Button, const TShiftState& Shift, int X, int Y,
                         bool& Handled) override;
    void HandleMouseMove(const void* Sender, const TShiftState& Shift, int X, int Y, bool& Handled) override;
    void HandleMouseUp(const void* Sender, Qt::MouseButton Button, const TShiftState& Shift, int X,
                       int Y) override;

private:
    friend class TMouseInteraction;
    void SetRotationState();
    TCADZoom_Status FZoom_Status = zsNothing;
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
