#pragma once
// The per channel position choices of the position drawing's views, as data: the base rotation of every
// drawing, the rotations of each view, the orbit axes of the 3D view, the plane of dimension texts and the
// axes of their background. The views apply them; nothing here touches a drawing.
#include "cad/geometry/Point3D.h"
#include "foundation/ZeltorTypeDefs.h"

#include <cstdint>
#include <vector>

enum TArtRotation : std::uint8_t;

namespace vieworientation {

enum TViewKind : std::uint8_t { vkOben, vkSeite, vkErgebnis, vk3D };

// One turn of the view about an axis, in degrees.
struct TRotationStep {
    TArtRotation Axis;
    double Angle;
    bool operator==(const TRotationStep&) const = default;
};
using TRotationSteps = std::vector<TRotationStep>;

// The orbit the 3D view binds after its rotations: none, about X and Y, or about X and Z.
enum TOrbitAxes : std::uint8_t { oaNone, oaXY, oaXZ };

// The turn about X every drawing starts with (none for the wall, end-face and two-rail equal-load
// positions).
TRotationSteps BaseRotation(TChannelPosition aPosition);
// The turns a view adds after the base rotation.
TRotationSteps ViewRotation(TViewKind aView, TChannelPosition aPosition);
TOrbitAxes Orbit3D(TChannelPosition aPosition);

// The plane of dimension texts: its normal, a second in-plane axis and the angle in degrees.
struct TTextOrientation {
    TPoint3D Extrusion;
    TPoint3D Direction;
    double Angle;
};
// The two-rail equal-load position keeps the drawing base's values (Z, Y, 0; the side view's extrusion X).
TTextOrientation TextOrientation(TViewKind aView, TChannelPosition aPosition);

// The axes of a text background: A along which the corners run, B the other in-plane axis.
void TextBackgroundAxes(TViewKind aView, TChannelPosition aPosition, TPoint3D& aA, TPoint3D& aB);
// The four corners around a text's extents, widened by aMargin on every side.
void TextBackground(const TPoint3D& aMax, const TPoint3D& aMin, const TPoint3D& aA, const TPoint3D& aB,
                    double aMargin, TPoint3D& aP1, TPoint3D& aP2, TPoint3D& aP3, TPoint3D& aP4);

// Whether the front view looks onto the member's face: the wall, end-face and bracket positions.
bool FrontViewOnTheFace(TChannelPosition aPosition);
// Whether the result view looks across the member's face (along y, onto the xz plane): every position
// without bracket but the two-rail equal loads, whose result view looks onto the face as its front view does.
bool ResultViewAcrossTheFace(TChannelPosition aPosition);

// The bracket positions and the floor position draw their 3D dimension lines below the member.
bool DrawMassLinienUnten3D(TChannelPosition aPosition);

} // namespace vieworientation

class TCAD_View;
namespace vieworientation {
// Turns the view's drawing by each step in order.
void ApplyRotation(TCAD_View& aView, const TRotationSteps& aSteps);
} // namespace vieworientation
