#pragma once
// The perspective view of a position drawing: its camera follows the channel length, the user orbits it
// with the right mouse button within limits that count from the start view of the channel position.
// Make it with createGrafik<TBrakvikGrafik_3D>(panel, materialLibrary).
#include "graphic/ZRBCustomGraphic.h"

class TBrakvikGrafik_3D : public TBrakvikCustomGrafik {
public:
    // The orbit of the right button: speed 0.7, about X from -75 to +105 degrees, about the second axis
    // from -180 to +180 degrees.
    static constexpr double OrbitSpeed = 0.7;
    static constexpr double OrbitMinX = -75, OrbitMaxX = 105, OrbitMin2 = -180, OrbitMax2 = 180;

    // The base's construction, then a perspective camera (focal length 100, distance 200, scene scale 1),
    // the zoom focal length 300 and the orbit about X and Y.
    TBrakvikGrafik_3D(QWidget* ParentPanel, const TGLMaterialLibrary* MathLib);

    // The base rotation, the turns of the channel position, the orbit axes, then the orbit angles from 0.
    void SetViewRotation() override;
    // Extrusion Z, axis Y, angle 0.
    void GetTextOrientation(TPoint3D& aExtrusion, TPoint3D& aDirection, double& aAngle) override;
    void GetTextBackground(const TPoint3D& aMax, const TPoint3D& aMin, TPoint3D& aP1, TPoint3D& aP2,
                           TPoint3D& aP3, TPoint3D& aP4) override;
    // 45.5.
    double GetMassTextHeight() override;
    // The group, then the builder's BuildBeton3D.
    void DrawBeton() override;
    // The group, then the builder's BuildMassketten3d.
    void DrawMassketten() override;
    // Dir x 15.
    TPoint3D GetMaszHilfslinie(const TPoint3D& Dir) override;
    // True for the floor and the bracket positions.
    bool GetDrawMassLinienUnten() override;
    // The base's setter, then the camera for the channel length L (mm): distance 0.2 L above 1000 mm, else
    // 200; zoom focal length L / 2 rounded half to even above 500 mm, else 300.
    void SetPosition(const TZRBPosition* Value) override;
};
