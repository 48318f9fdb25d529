/*
 * Answers, from the channel position and the kind of view, how a drawing is turned and in which
 * plane its texts lie. The choices are pure switch tables without state, so calls may come in any
 * order; only ApplyRotation changes something, the view it is given. BaseRotation and ViewRotation
 * belong together: the turns of the second are chosen to follow those of the first, so a change to
 * one base entry shifts each view of that position. Text planes and background axes must likewise
 * fit the turned view.
 */
#include "graphic/ViewOrientation.h"

#include "cad/drawing/CAD_View.h"

namespace vieworientation {

namespace {
// Unit length matters: TextBackground multiplies these axes by lengths in drawing units.
constexpr TPoint3D X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
constexpr TPoint3D MinusX{-1, 0, 0}, MinusY{0, -1, 0}, MinusZ{0, 0, -1};

// Read each entry together with BaseRotation. A bracket position starts with 90 about X and gets
// -90 here, which cancel, so the front view shows the drawing unturned, as for the wall. The floor
// gets nothing here and keeps its 90 about X.
TRotationSteps Front(TChannelPosition p) {
    switch (p) {
    case cpDecke:
        return {{rotZ, 180}};
    case cpRippeUnten:
    case cpRippeSeitlich:
        return {{rotX, 180}, {rotY, 180}};
    case cpWand:
    case cpBoden:
    case cpStirnseitig:
    case cpTwoRailsEqualLoads:
        return {};
    default: // the bracket positions
        return {{rotX, -90}};
    }
}

TRotationSteps Side(TChannelPosition p) {
    switch (p) {
    case cpDecke:
    case cpRippeUnten:
        return {{rotZ, -90}};
    case cpWand:
    case cpStirnseitig:
        return {{rotY, 90}};
    case cpRippeSeitlich:
        return {{rotZ, 90}, {rotX, 90}, {rotY, 180}};
    case cpFrontFaceBracket:
        return {{rotX, -90}, {rotY, 90}};
    case cpTwoRailsEqualLoads:
        return {};
    default: // the floor and the other bracket positions
        return {{rotZ, 90}};
    }
}

// Only the wall and end-face positions differ from the front view; a change to Front therefore
// also turns the result view of the other positions.
TRotationSteps Result(TChannelPosition p) {
    switch (p) {
    case cpWand:
    case cpStirnseitig:
        return {{rotX, -90}, {rotY, 90}, {rotZ, 180}};
    default:
        return Front(p);
    }
}

TRotationSteps Perspective(TChannelPosition p) {
    switch (p) {
    case cpDecke:
    case cpRippeUnten:
        return {{rotX, 45}, {rotY, -5}};
    case cpWand:
    case cpStirnseitig:
        return {{rotX, -15}, {rotY, -5}};
    case cpBoden:
        return {{rotX, -45}, {rotY, -5}};
    case cpRippeSeitlich:
        return {{rotX, 105}, {rotY, -5}};
    case cpFrontFaceBracket:
        return {{rotX, -105}, {rotY, 25}};
    case cpTwoRailsEqualLoads:
        return {};
    default: // the other bracket positions
        return {{rotX, -30}, {rotZ, 50}};
    }
}
} // namespace

TRotationSteps BaseRotation(TChannelPosition p) {
    switch (p) {
    case cpDecke:
    case cpRippeUnten:
    case cpRippeSeitlich:
        return {{rotX, -90}};
    case cpWand:
    case cpStirnseitig:
    case cpTwoRailsEqualLoads:
        return {};
    default: // the floor and the bracket positions
        return {{rotX, 90}};
    }
}

TRotationSteps ViewRotation(TViewKind aView, TChannelPosition p) {
    switch (aView) {
    case vkOben:
        return Front(p);
    case vkSeite:
        return Side(p);
    case vkErgebnis:
        return Result(p);
    case vk3D:
        return Perspective(p);
    }
    // Reached only by a value outside the four view kinds; the view then keeps just the base
    // rotation.
    return {};
}

TOrbitAxes Orbit3D(TChannelPosition p) {
    switch (p) {
    case cpTwoRailsEqualLoads:
        return oaNone;
    case cpBoden:
    case cpTopOfSlabBracket:
    case cpGeneralBracket:
    case cpTwoRailsBracket:
    case cpTopOfSlabBracket_QEV:
    case cpGeneralBracket_QEV:
        return oaXZ;
    // The front-face bracket lands here, unlike the brackets listed above, and so does a position
    // newly added to the enumeration.
    default:
        return oaXY;
    }
}

// The 3D view is settled before the position is looked at, and the side view has a table of its
// own; the last switch serves the front and result views, which part only for the wall and
// end-face positions.
TTextOrientation TextOrientation(TViewKind aView, TChannelPosition p) {
    const TTextOrientation base{Z, Y, 0};
    if (aView == vk3D) return base;
    if (aView == vkSeite) {
        switch (p) {
        case cpDecke:
        case cpRippeUnten:
            return {X, MinusZ, 180};
        case cpRippeSeitlich:
        case cpWand:
        case cpStirnseitig:
        case cpFrontFaceBracket:
            return {X, Y, -90};
        case cpTwoRailsEqualLoads:
            return {X, Y, 0};
        default: // the floor and the other bracket positions
            return {X, Z, 0};
        }
    }
    switch (p) {
    case cpDecke:
    case cpRippeUnten:
    case cpRippeSeitlich:
        return {MinusY, MinusZ, 180};
    case cpWand:
    case cpStirnseitig:
        // The result view of these two positions is turned away from the front view, so its texts
        // need another plane; the front view keeps the base values.
        return aView == vkErgebnis ? TTextOrientation{MinusY, MinusX, -90} : TTextOrientation{Z, Y, 0};
    case cpBoden:
        return {MinusY, Z, 0};
    default: // the bracket positions and the two-rail equal-load position
        return base;
    }
}

bool FrontViewOnTheFace(TChannelPosition p) {
    return p == cpWand || p == cpStirnseitig || IsBracketPosition(p);
}

bool ResultViewAcrossTheFace(TChannelPosition p) {
    return !IsBracketPosition(p) && p != cpTwoRailsEqualLoads;
}

void TextBackgroundAxes(TViewKind aView, TChannelPosition p, TPoint3D& aA, TPoint3D& aB) {
    switch (aView) {
    case vkOben:
        aA = X;
        // B has to lie in the text plane: the wall's front texts have the normal Z, so B is Y,
        // while the ceiling's have the normal -Y, so B is Z.
        aB = FrontViewOnTheFace(p) ? Y : Z;
        return;
    case vkSeite:
    case vkErgebnis:
        aA = Z;
        aB = Y;
        return;
    case vk3D:
        aA = X;
        // This gives Y for each position, as TextOrientation returns its base values for the 3D
        // view; reading it from there keeps the background in step with the text.
        aB = TextOrientation(vk3D, p).Direction;
        return;
    }
}

// The corners run round the rectangle: P1 and P2 on the side of aMin, P3 and P4 on that of aMax.
// With aMin (0,0,0), aMax (10,4,0), A = X, B = Y and m = 0.3, d is 10 and the corners are
// (-0.3,-0.3,0), (10.3,-0.3,0), (10.3,4.3,0) and (-0.3,4.3,0). A must have unit length, otherwise
// dA would not span the extent.
void TextBackground(const TPoint3D& aMax, const TPoint3D& aMin, const TPoint3D& aA, const TPoint3D& aB,
                    double m, TPoint3D& aP1, TPoint3D& aP2, TPoint3D& aP3, TPoint3D& aP4) {
    const double d = aMax.Subtract(aMin).Dot(aA);
    const TPoint3D mA = aA.Scale(m), mB = aB.Scale(m), dA = aA.Scale(d);
    aP1 = aMin.Subtract(mA).Subtract(mB);
    aP2 = aMin.Add(dA).Add(mA).Subtract(mB);
    aP3 = aMax.Add(mA).Add(mB);
    aP4 = aMax.Subtract(dA).Subtract(mA).Add(mB);
}

bool DrawMassLinienUnten3D(TChannelPosition p) {
    return p == cpBoden || IsBracketPosition(p);
}

} // namespace vieworientation

namespace vieworientation {
// Turns about different axes do not commute, so the order within a step list is part of its
// meaning; an empty list leaves the view as it is.
void ApplyRotation(TCAD_View& aView, const TRotationSteps& aSteps) {
    for (const TRotationStep& step : aSteps)
        aView.RotateAxis(step.Axis, step.Angle);
}
} // namespace vieworientation
