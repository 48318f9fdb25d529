#pragma once
// The zoom tool's binding of mouse buttons to drag pan and orbit, the viewer cursor of each cursor state
// and the camera axes shown with it.
#include "cad/geometry/Point3D.h"
#include "foundation/EnumNames.h"

#include <QtCore/qnamespace.h>

#include <cstdint>
#include <functional>

class TCAD_Document;

#define FASTRION_TCursorState_VALUES(X)                                                                      \
    X(csNone) X(csPan) X(csRotateXandY) X(csRotateX) X(csRotateY) X(csRotateXorYPending) X(csRotateLimited)
FASTRION_ENUM(TCursorState, uint8_t, "MouseInteraction", FASTRION_TCursorState_VALUES)
using TUpdateCursors = EnumSet<TCursorState>;
#define FASTRION_TButtonAction_VALUES(X) X(baPan) X(baRotate)
FASTRION_ENUM(TButtonAction, uint8_t, "MouseInteraction", FASTRION_TButtonAction_VALUES)
using TBindActions = EnumSet<TButtonAction>;
#define FASTRION_TShowAxes_VALUES(X) X(saAllways) X(saPan) X(saRotate)
FASTRION_ENUM(TShowAxes, uint8_t, "MouseInteraction", FASTRION_TShowAxes_VALUES)
using TShowAxesOptions = EnumSet<TShowAxes>;
#define FASTRION_TRotateNewMode_VALUES(X) X(rmXandY) X(rmXorY) X(rmLimited)
FASTRION_ENUM(TRotateNewMode, uint8_t, "MouseInteraction", FASTRION_TRotateNewMode_VALUES)
using TOnCurrentStateChanged = std::function<void(TCursorState aOldState, TCursorState aNewState)>;

class TMouseInteraction {
public:
    explicit TMouseInteraction(TCAD_Document* aDocument);

    TCursorState CurrentState() const { return FCurrentState; }
    // Stores a new state, updates cursor and axes and raises OnCurrentStateChanged, except when a sticky
    // orbit leaves its rotation states or a sticky pan leaves csPan.
    void SetCurrentState(TCursorState Value);
    static bool IsRotation(TCursorState aState);

    // A button press that reached the zoom tool: activates the drag pan or orbit bound to it.
    void MouseDown(int aX, int aY, Qt::MouseButton aButton);
    void EnablePan(Qt::MouseButton aPanButton);
    void EnableRotate(TRotateNewMode aRotateMode, Qt::MouseButton aRotateButton);
    void EnableRotateLimited(const TPoint3D& aAxis1, const TPoint3D& aAxis2, double aMinAngle1,
                             double aMaxAngle1, double aMinAngle2, double aMaxAngle2, double aSpeedMod,
                             Qt::MouseButton aRotateButton);
    void EnableRotateXY(double aMinX, double aMaxX, double aMinY, double aMaxY, double aSpeedMod,
                        Qt::MouseButton aRotateButton);
    void EnableRotateXZ(double aMinX, double aMaxX, double aMinZ, double aMaxZ, double aSpeedMod,
                        Qt::MouseButton aRotateButton);
    void EnableRotateXNZ(double aMinX, double aMaxX, double aMinZ, double aMaxZ, double aSpeedMod,
                         Qt::MouseButton aRotateButton);
    void EnablePanAndRotate();
    void DisablePan();
    void DisableRotate();
    void UpdateCursor();
    void UpdateAxes();
    void UpdateCursorAndAxes();

    TUpdateCursors UpdateCursors;
    TBindActions BindActions;
    TShowAxesOptions ShowAxes{saRotate};
    TRotateNewMode RotationMode = rmXandY;
    Qt::MouseButton PanMouseButton = Qt::MiddleButton;
    Qt::MouseButton RotationMouseButton = Qt::RightButton;
    std::int16_t CursorDefault = 0;
    std::int16_t CursorPan = -22;
    std::int16_t CursorRotateXandY = -21;
    std::int16_t CursorRotateX = -7;
    std::int16_t CursorRotateY = -9;
    std::int16_t CursorRotateXorYPending = 0;
    std::int16_t CursorRotateLimited = -21;
    TOnCurrentStateChanged OnCurrentStateChanged;

private:
    TCAD_Document* FCADDocument;
    TCursorState FCurrentState = csNone;
};
