#pragma once
// What the views share: the start view and the dimension-text geometry by channel position, and the builder
// calls of the concrete member and the dimension chains, each through a builder made for the drawn position
// and freed afterwards, also when it fails.
#include "graphic/ViewOrientation.h"
#include "graphic/ZRBGraphicObjects.h"

class TBrakvikCustomGrafik;
struct TArea;

namespace viewdraw {

// The margin of a text background and the half length of the end marks of a tolerance range (mm).
inline constexpr double TextBackgroundMargin = 0.3;
inline constexpr double EndMarkLength = 15;

// The drawing's base rotation, then the view's turns for the drawn channel position.
void RotateView(TBrakvikCustomGrafik& aGrafik, vieworientation::TViewKind aView);
// The text orientation and background of the view for the drawn channel position (without a position those
// of the two-rail equal-load position, the drawing base's values).
void TextOrientationOf(const TBrakvikCustomGrafik& aGrafik, vieworientation::TViewKind aView,
                       TPoint3D& aExtrusion, TPoint3D& aDirection, double& aAngle);
void TextBackgroundOf(const TBrakvikCustomGrafik& aGrafik, vieworientation::TViewKind aView,
                      const TPoint3D& aMax, const TPoint3D& aMin, TPoint3D& aP1, TPoint3D& aP2, TPoint3D& aP3,
                      TPoint3D& aP4);

using TBuildBeton2D = decltype(&TCustomAnbauteil::BuildBetonOben);
using TBuildMassketten = decltype(&TCustomAnbauteil::BuildMassketten2dOben);

// BuildBetonOben or BuildBetonSeite with the position, the construction provider, the concrete area, the
// polyline and line providers and the two slab flags; nothing without a position.
void BuildBeton2D(TBrakvikCustomGrafik& aGrafik, TArea& aAreaBeton, TBuildBeton2D aBuild);
// BuildBeton3D: the same with the channel and the solid provider.
void BuildBeton3D(TBrakvikCustomGrafik& aGrafik, TArea& aAreaBeton);
// One of the BuildMassketten operations with the drawing's chains, loads, providers, the flag for lines
// below, the concrete area, the bolt diameter, the result flag and the drawing's own text height;
// nothing without a position or channel.
void BuildMassketten(TBrakvikCustomGrafik& aGrafik, TArea& aAreaBeton, TBuildMassketten aBuild);

} // namespace viewdraw
