/*
 * Passes the state of a drawing on to the orientation tables of vieworientation and to the builder
 * of its channel position. The rotation and text steps look up the channel position and let the
 * tables decide. The three Build steps run alike: check the position, have the drawing make a
 * fresh builder, then call it with the drawing's providers and flags. The concrete area goes
 * through by reference, so what a builder writes there reaches the caller's area.
 */
#include "graphic/ViewDrawSteps.h"

#include "cad/drawing/CADDocument.h"
#include "graphic/PositionViewData.h"
#include "graphic/ZRBCustomGraphic.h"

using namespace vieworientation;

namespace viewdraw {

namespace {
// Without a position the text steps still need a table entry, so they take the two-rail equal-load
// one; RotateView skips its turns instead.
TChannelPosition DrawnPosition(const TBrakvikCustomGrafik& g) {
    return positionview::ChannelPositionOf(g.Position()).value_or(cpTwoRailsEqualLoads);
}
} // namespace

void RotateView(TBrakvikCustomGrafik& g, TViewKind aView) {
    // The qualified name runs this class's own version without virtual dispatch. A plain call
    // would land in the view's override and recurse without end if that override is the caller. It
    // comes first because the view's turns build on the base rotation.
    g.TBrakvikCustomGrafik::SetViewRotation();
    if (const auto position = positionview::ChannelPositionOf(g.Position()))
        ApplyRotation(*g.Document()->CurrentView(), ViewRotation(aView, *position));
}

void TextOrientationOf(const TBrakvikCustomGrafik& g, TViewKind aView, TPoint3D& aExtrusion,
                       TPoint3D& aDirection, double& aAngle) {
    const TTextOrientation o = TextOrientation(aView, DrawnPosition(g));
    aExtrusion = o.Extrusion;
    aDirection = o.Direction;
    aAngle = o.Angle;
}

void TextBackgroundOf(const TBrakvikCustomGrafik& g, TViewKind aView, const TPoint3D& aMax,
                      const TPoint3D& aMin, TPoint3D& aP1, TPoint3D& aP2, TPoint3D& aP3, TPoint3D& aP4) {
    TPoint3D a, b;
    TextBackgroundAxes(aView, DrawnPosition(g), a, b);
    TextBackground(aMax, aMin, a, b, TextBackgroundMargin, aP1, aP2, aP3, aP4);
}

// aBuild selects the builder method, so one function serves two views; a missing position or
// builder leaves the area as it was.
void BuildBeton2D(TBrakvikCustomGrafik& g, TArea& aAreaBeton, TBuildBeton2D aBuild) {
    const TPositionGrafik* position = g.Position();
    if (!position) return;
    const std::unique_ptr<TCustomAnbauteil> builder = g.CreateAnbauteil();
    if (!builder) return;
    const TGrafikProviders& p = g.Providers();
    ((*builder).*aBuild)(*position, p.NewCon, aAreaBeton, p.AddPoly, p.AddLine,
                         g.GetDrawDeckeWhenRippeUnten(), g.GetDrawDeckeWhenRippeSeite());
}

void BuildBeton3D(TBrakvikCustomGrafik& g, TArea& aAreaBeton) {
    const TPositionGrafik* position = g.Position();
    // The channel is checked too because it is dereferenced for the builder below; Rail() is null
    // until a rebuild has found one.
    if (!position || !g.Rail()) return;
    const std::unique_ptr<TCustomAnbauteil> builder = g.CreateAnbauteil();
    if (!builder) return;
    const TGrafikProviders& p = g.Providers();
    builder->BuildBeton3D(*position, p.NewCon, *g.Rail(), aAreaBeton, p.AddPoly, p.AddLine, p.AddSolid,
                          g.GetDrawDeckeWhenRippeUnten(), g.GetDrawDeckeWhenRippeSeite());
}

void BuildMassketten(TBrakvikCustomGrafik& g, TArea& aAreaBeton, TBuildMassketten aBuild) {
    const TPositionGrafik* position = g.Position();
    if (!position || !g.Rail()) return;
    const std::unique_ptr<TCustomAnbauteil> builder = g.CreateAnbauteil();
    if (!builder) return;
    const TGrafikProviders& p = g.Providers();
    ((*builder).*aBuild)(*position, *g.Rail(), g.ShowMassketten(), g.LastList(), p.AddMassKette,
                         p.AddMassText, p.NewCon, g.GetDrawMassLinienUnten(), aAreaBeton, p.AddText,
                         g.GetSchraubenDurchmesser(), g.IsErgebnisGrafik(), p.GetMassTextHeight, p.AddCircle,
                         p.AddLine);
}

} // namespace viewdraw
