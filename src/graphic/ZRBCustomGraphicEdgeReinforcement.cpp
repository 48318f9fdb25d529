// The edge reinforcement of the position drawing: regular stirrups across the member and along the
// channel, the additional bars at the anchors and the hairpins at the channel ends, with the longitudinal
// edge bars they enclose. The design code family of the shapes, the bar type handed to the shape steps,
// the hairpins' channel length and the stirrup tests before RegularX/RegularY read dmZRB's current position.
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "graphic/BuilderUnits.h"
#include "graphic/ReinforcementGeometry.h"
#include "graphic/ReinforcementLayout.h"
#include "graphic/ZRBGraphicObjects.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBPosition.h"

#include <algorithm>
#include <cmath>

using namespace builderunits;
using reinforcement::PlacementCount;

namespace {} // namespace

void TReinforcementLayout::DrawPlaced(const std::vector<TPoint3D>& aPoints, const TPoint3D& aAxis,
                                      double aExtent, double aCentre, double a, double p) {
    // n counts the gaps, so n + 1 bars are drawn symmetrically about aCentre. With n = 4, a = 100
    // and aCentre = 50 they lie at -150, -50, 50, 150 and 250. The division by 2.0 matters for odd
    // n, where integer division would shift the row by half a spacing. n = 0 gives one bar at the
    // centre, a negative n none.
    const int n = PlacementCount(aExtent, p, a);
    for (int i = 0; i <= n; ++i)
        DrawMoved(aPoints, aAxis.Scale(a * (i - n / 2.0) + aCentre), p);
}

// Builds one stirrup in the plane x = 0 and repeats it along X over the field. Sizes and spacing
// come from P(), while the bar type for the shape comes from Cur(), so both must have the regular
// stirrup enabled.
void TReinforcementLayout::DrawRegularY() {
    const TRegularY& regular = P().ReinforcementShear().RegularY();
    const TRegularY& current = Cur().ReinforcementShear().RegularY();
    if (!regular.HasEnabledAndRegular() || !current.HasEnabledAndRegular()) return;
    // k, half of Getdsl, only shapes the outline. p, half of Getds, is the radius used for drawing
    // and for the number of bars.
    const double k = mm(regular.Getdsl(FMode)) / 2;
    const double p = mm(regular.Getds(FMode)) / 2;
    double zA, zB, zC;
    // The sign of zB depends on the branch. The rib shapes of GetPunkteStabY negate it themselves
    // and so get a positive value, while the other shapes use it directly as a z coordinate and
    // get a negative one. zC is read by the rib shapes alone.
    if (IsRibStirrup(regular.FTypStabHaken)) {
        zA = zC = c + 3 * p;
        zB = 3 * p + z_ch;
    } else {
        zA = c - H + p;
        zC = 0;
        zB = -p - z_ch;
    }
    std::vector<TPoint3D> points;
    GetPunkteStabY(points, current.FTypStabHaken, k, zB, zA, zC);
    const TArea& F = FScene.Feld;
    // abs makes the extent independent of the order of the two boundaries, and the centre is their
    // mean, so the row stays centred on the field.
    DrawPlaced(points, XPlus, std::abs(F.rechts - F.links), (F.rechts + F.links) / 2, mm(regular.Fa), p);
}

// The counterpart of DrawRegularY: the stirrup lies in the plane y = 0 and is repeated along Y
// over the cross range. GetPunkteStabX needs no third height because it has no rib shape of its
// own.
void TReinforcementLayout::DrawRegularX() {
    const TRegularX& regular = P().ReinforcementShear().RegularX();
    const TRegularX& current = Cur().ReinforcementShear().RegularX();
    if (!regular.HasEnabledAndRegular() || !current.HasEnabledAndRegular()) return;
    const double k = mm(regular.Getdsl(FMode)) / 2;
    const double p = mm(regular.Getds(FMode)) / 2;
    double zA, zB;
    if (IsRibStirrup(regular.FTypStabHaken)) {
        zA = c + 2 * p;
        zB = std::max(h_ch + 3 * p, c + 3 * p);
    } else {
        zA = c - H + 2 * p;
        zB = -3 * p - z_ch;
    }
    std::vector<TPoint3D> points;
    GetPunkteStabX(points, current.FTypStabHaken, false, k, zB, zA);
    const TArea& Q = FScene.Quer;
    DrawPlaced(points, YPlus, std::abs(Q.unten - Q.oben), (Q.unten + Q.oben) / 2, mm(regular.Fa), p);
}

// Draws the additional stirrups beside each anchor instead of in a regular row. The shape is built
// once at x = 0 and then shifted to the anchor positions.
void TReinforcementLayout::DrawZulageY() {
    const TZRBPosition& position = P();
    const TZulageY& zulage = position.ReinforcementShear().ZulageY();
    if (!zulage.FEnabled) return;
    const double ds = mm(zulage.Getds(FMode));
    const double r = ds / 2;
    double zA, zB, zC;
    if (IsRibStirrup(zulage.FTypStabHaken)) {
        zA = zC = c + 3 * r;
        zB = std::max(3 * r + h_ch, c + 3 * r);
    } else {
        zA = c - H + r;
        zC = 0;
        zB = -r - z_ch;
    }
    std::vector<TPoint3D> points;
    // The shape offset k is a fixed 10 here and does not follow the bar diameter, unlike in the
    // regular stirrups.
    GetPunkteStabY(points, Cur().ReinforcementShear().ZulageY().FTypStabHaken, 10, zB, zA, zC);
    const TParameterReinforcementTension& tension = position.ReinforcementTension();
    double e = 15;
    // With tension reinforcement the distance from the anchor grows by half the sum of both
    // diameters: 12 and 10 give 15 + 11 = 26.
    if (tension.FEnabled) e += (mm(tension.Getds(FMode)) + ds) / 2;
    for (double xa : FScene.Anker) {
        DrawMoved(points, {xa - e, 0, 0}, r);
        // The first bar is always drawn on the -X side. A count of two or more adds one bar on the
        // +X side, so at most two are drawn at an anchor.
        if (zulage.FAnzahlProBolzen >= 2) DrawMoved(points, {xa + e, 0, 0}, r);
    }
}

void TReinforcementLayout::DrawZulageX() {
    const TZRBPosition& position = P();
    const TZulageX& zulage = position.ReinforcementShear().ZulageX();
    if (!zulage.FEnabled) return;
    const double p = mm(zulage.Getds(FMode)) / 2;
    // w goes to GetPunkteStabX as zA, which for a hairpin means the distance between its legs and
    // not a height. Off the ribs it is negative, which only decides which leg comes first: p = 5
    // gives -50 and legs at y = -25 and 25.
    const double w = IsRib() ? c + 3 * p : -10 * p;
    const double zr = IsRib() ? std::max(h_ch + 3 * p, 0.0) : -3 * p - z_ch;
    std::vector<TPoint3D> points;
    GetPunkteStabX(points, Cur().ReinforcementShear().ZulageX().FTypStabHaken, true, p, zr, w);
    DrawMoved(points, {0, 0, 0}, p);
    const TParameterGeometry& g = position.Geometry();
    // GetPunkteStabX tests FHasC2_2 first, so with both edges it has returned only the hairpin
    // round L/2. This block adds the one round -L/2, with its legs running to the right-hand edge.
    if (g.FHasC2_1 && g.FHasC2_2 && zulage.FAnzahlProBolzen < 2) {
        const double L = mm(Cur().Channel().FLaenge);
        const double right = FScene.Beton.rechts - p;
        // The list still holds the first hairpin and must be emptied, or both would be joined into
        // one bar.
        points.clear();
        if (EuCurrent()) points.push_back({right, w / 2, zr});
        points.push_back({-L / 2, w / 2, zr});
        points.push_back({-L / 2, -w / 2, zr});
        points.push_back({right, -w / 2, zr});
        DrawMoved(points, {0, 0, 0}, p);
    }
}

// Lists the corners of one bar in the plane x = 0, in the order in which the bar runs. The tests
// go from special to general and each returns: the straight bar ignores ribs and edges, then come
// the two rib shapes, and only then do the C1 edges decide.
void TReinforcementLayout::GetPunkteStabY(std::vector<TPoint3D>& aPoints, TReinforcementTypeShear Typ,
                                          double k, double zB, double zA, double zC) const {
    aPoints.clear();
    const TArea& Q = FScene.Quer;
    const double so = FScene.Beton.oben;
    const double su = FScene.Beton.unten;
    if (Typ == rtsStab) {
        aPoints = {{0, Q.oben, zB}, {0, Q.unten, zB}};
        return;
    }
    if (FScene.RippeUnten) {
        // A stirrup closed at 2k - zB whose two ends are bent back inwards near zC - H. The last
        // four points mirror the first four about the middle between so and su, so a change on one
        // side needs its counterpart. With so = 150, su = -150, zA = 40 and k = 5 the legs stand
        // at y = 120 and -120, and the ends reach 70 and -70.
        aPoints = {{0, so - zA - 8 * k, zC - H + 3 * k}, {0, so - zA - 3 * k, zC - H - 4 * k},
                   {0, so - zA + 2 * k, zC - H - k},     {0, so - zA + 2 * k, 2 * k - zB},
                   {0, su + zA - 2 * k, 2 * k - zB},     {0, su + zA - 2 * k, zC - H - k},
                   {0, su + zA + 3 * k, zC - H - 4 * k}, {0, su + zA + 8 * k, zC - H + 3 * k}};
        return;
    }
    if (FScene.RippeSeite) {
        // The same kind of stirrup turned by a quarter: the closed side stands near su and the
        // bent ends near so. Here the first four points mirror the last four in z, between -zB and
        // zA - H.
        aPoints = {{0, so - zC - 3 * k, -zB - 8 * k},    {0, so - zC + 4 * k, -zB - 3 * k},
                   {0, so - zC + k, -zB + 2 * k},        {0, su + zC - 3 * k, -zB + 2 * k},
                   {0, su + zC - 3 * k, zA - H - 2 * k}, {0, so - zC + k, zA - H - 2 * k},
                   {0, so - zC + 4 * k, zA - H + 3 * k}, {0, so - zC - 3 * k, zA - H + 8 * k}};
        return;
    }
    const TParameterGeometry& g = P().Geometry();
    const bool eu = EuCurrent();
    if (g.FHasC1_1 && g.FHasC1_2) {
        // Under the EU code the bar begins and ends at y = 0 on level zA, which closes the stirrup
        // into a loop. Otherwise it stays a U whose legs end at zA.
        if (eu) aPoints.push_back({0, 0, zA});
        aPoints.insert(
            aPoints.end(),
            {{0, Q.unten + k, zA}, {0, Q.unten + k, zB}, {0, Q.oben - k, zB}, {0, Q.oben - k, zA}});
        if (eu) aPoints.push_back({0, 0, zA});
    } else if (g.FHasC1_1) {
        // With only the C1_1 edge the leg stands at Q.unten. The EU code adds a return run on
        // level zA to the opposite side.
        if (eu) aPoints.push_back({0, Q.oben, zA});
        aPoints.insert(aPoints.end(), {{0, Q.unten + k, zA}, {0, Q.unten + k, zB}, {0, Q.oben, zB}});
    } else {
        // The mirrored shape with its leg at Q.oben. It also serves a member with neither C1 edge,
        // whereas GetPunkteStabX leaves the list empty when no C2 edge is set.
        aPoints = {{0, Q.unten, zB}, {0, Q.oben - k, zB}, {0, Q.oben - k, zA}};
        if (eu) aPoints.push_back({0, Q.unten, zA});
    }
}

// Lists the corners of a stirrup in the plane y = 0 or, with aHairpin, of a hairpin lying flat at
// height zB. In the second case zA carries the hairpin's width.
void TReinforcementLayout::GetPunkteStabX(std::vector<TPoint3D>& aPoints, TReinforcementTypeShear Typ,
                                          bool aHairpin, double k, double zB, double zA) const {
    aPoints.clear();
    const TArea& Q = FScene.Quer;
    const TArea& B = FScene.Beton;
    if (Typ == rtsStab) {
        aPoints = {{Q.links, 0, zB}, {Q.rechts, 0, zB}};
        return;
    }
    // On ribs only the straight bar above has a shape here; for other types the list stays empty.
    if (IsRib()) return;
    const TParameterGeometry& g = P().Geometry();
    const bool eu = EuCurrent();
    if (!aHairpin) {
        if (g.FHasC2_1 && g.FHasC2_2) {
            if (eu) aPoints.push_back({0, 0, zA});
            aPoints.insert(
                aPoints.end(),
                {{Q.rechts + k, 0, zA}, {Q.rechts + k, 0, zB}, {Q.links - k, 0, zB}, {Q.links - k, 0, zA}});
            if (eu) aPoints.push_back({0, 0, zA});
        } else if (g.FHasC2_1) {
            if (eu) aPoints.push_back({B.rechts, 0, zA});
            aPoints.insert(aPoints.end(), {{B.links + k, 0, zA}, {B.links + k, 0, zB}, {B.rechts, 0, zB}});
        } else if (g.FHasC2_2) {
            aPoints = {{Q.links + k, 0, zB}, {Q.rechts, 0, zB}, {Q.rechts, 0, zA}};
            if (eu) aPoints.push_back({Q.links + k, 0, zA});
        }
        return;
    }
    const double w = zA;
    const double L = mm(Cur().Channel().FLaenge);
    if (g.FHasC2_2) {
        // The closed side of the hairpin lies at the channel end L/2 and its legs run back to the
        // opposite edge. Without the EU code the second leg is left out and the bar ends after the
        // bend.
        aPoints = {{Q.links + k, w / 2, zB}, {L / 2, w / 2, zB}, {L / 2, -w / 2, zB}};
        if (eu) aPoints.push_back({Q.links + k, -w / 2, zB});
    } else if (g.FHasC2_1) {
        if (eu) aPoints.push_back({B.rechts - k, w / 2, zB});
        aPoints.insert(aPoints.end(),
                       {{-L / 2, w / 2, zB}, {-L / 2, -w / 2, zB}, {B.rechts - k, -w / 2, zB}});
    }
}

// The arguments are radius, height, then y, so z comes before y. The bar starts at F.links and
// runs towards +X, which needs links to be the smaller boundary even though the length is taken as
// an absolute value.
void TReinforcementLayout::DrawLaengsstabX(double r, double z, double y) {
    const TArea& F = FScene.Feld;
    FSink.AddStraightBar({F.links, y, z}, XPlus, std::abs(F.links - F.rechts), r);
}

// Works like DrawLaengsstabX, with the height before x and the bar running from Q.unten towards
// +Y.
void TReinforcementLayout::DrawLaengsstabY(double r, double z, double x) {
    const TArea& Q = FScene.Quer;
    FSink.AddStraightBar({x, Q.unten, z}, YPlus, std::abs(Q.oben - Q.unten), r);
}

void TReinforcementLayout::DrawRandstabX() {
    const TZRBPosition& position = P();
    const TParameterReinforcementShear& shear = position.ReinforcementShear();
    const TRegularX& regular = shear.RegularX();
    if (!regular.HasEnabledAndRandStab()) return;
    const double a = mm(regular.Getdsl(FMode));
    const double b = mm(shear.ZulageX().Getds(FMode));
    const double t = FScene.Rail ? mm(FScene.Rail->GetRebarTail_ds()) : 0;
    const double wp = FScene.Rail ? TCustomAnbauteil::ProfileWidth(*FScene.Rail) : 0;
    double g, f;
    // The heights follow the type of the additional X reinforcement, not that of the regular
    // stirrup whose edge bars are drawn.
    if (IsRib() && shear.ZulageX().FTypStabHaken == rtsHaken) {
        g = 1.5 * b + c;
        f = 1.5 * b + std::max(h_ch, c);
    } else {
        g = 1.5 * b + c - H;
        f = -1.5 * b - z_ch;
    }
    // Taking off the radius a / 2 puts the bar's upper surface, not its centre, max(b, t) below f.
    // With f = -40, b = 10, t = 0 and a = 12 the centre lies at -56.
    const double l = f - std::max(b, t) - a / 2;
    const TParameterGeometry& geometry = position.Geometry();
    const TArea& F = FScene.Feld;
    if (geometry.FHasC2_2) {
        // Each C2 edge gets two bars at the same x, one at l and one at b + g. The left edge
        // mirrors the offsets: field limits of 200 and -200 with wp = 40 and b = 10 give x = 190
        // and -190.
        const double x = F.rechts - wp / 2 + b;
        DrawLaengsstabY(a / 2, l, x);
        DrawLaengsstabY(a / 2, b + g, x);
    }
    if (geometry.FHasC2_1) {
        const double x = F.links + wp / 2 - b;
        DrawLaengsstabY(a / 2, l, x);
        DrawLaengsstabY(a / 2, b + g, x);
    }
}

void TReinforcementLayout::DrawRandstabY() {
    const TZRBPosition& position = P();
    const TParameterReinforcementShear& shear = position.ReinforcementShear();
    const TRegularY& regular = shear.RegularY();
    const bool edgeBars = regular.HasEnabledAndRandStab();
    // A rib goes on even without edge bars, because it has bars further down that depend only on
    // regular.FEnabled.
    if (!edgeBars && !IsRib()) return;
    const double d = mm(regular.Getdsl(FMode)) / 2;
    const double e = mm(shear.ZulageY().Getds(FMode)) / 2;
    const double wp = FScene.Rail ? TCustomAnbauteil::ProfileWidth(*FScene.Rail) : 0;
    // g is the bar's sideways distance from the edge and h its height. They start with the values
    // for a lone edge bar and are widened when stirrups have to be enclosed: for hooks e = 5 and d
    // = 6 give g = 18.7, for other types g stays 6 and h drops by a further 2e = 10.
    double g = d, h = -d - z_ch;
    if (shear.HasEnabledAndZulageOrRegularY()) {
        if (regular.FTypStabHaken == rtsHaken) {
            g = 2.9 * e + 0.7 * d;
            h = -g - z_ch;
        } else {
            g = d;
            h = -d - z_ch - 2 * e;
        }
    }
    const double m = g + c - H;
    const TArea& B = FScene.Beton;
    const TArea& F = FScene.Feld;
    const TArea& Q = FScene.Quer;
    // This chain and the one below are independent, so a rib can receive the edge bars here and
    // the rib bars there.
    if (FScene.RippeSeite && edgeBars) {
        DrawLaengsstabX(d, h, Q.unten + g);
        DrawLaengsstabX(d, m, Q.unten + g);
    } else if (FScene.RippeUnten && edgeBars) {
        DrawLaengsstabX(d, h, B.unten + c + g);
        DrawLaengsstabX(d, h, B.oben - c - g);
    }
    const TParameterGeometry& geometry = position.Geometry();
    const bool eu = EuCurrent();
    // Straight bars take their heights from e alone, not from h and m. The second bar on level z2
    // is drawn only under the EU code.
    if (edgeBars && regular.FTypStabHaken == rtsStab) {
        const double z1 = -e - z_ch;
        const double z2 = e + c - H;
        if (geometry.FHasC1_1) {
            DrawLaengsstabX(d, z1, F.unten - wp / 2 + g);
            if (eu) DrawLaengsstabX(d, z2, F.unten - wp / 2 + g);
        }
        if (geometry.FHasC1_2) {
            DrawLaengsstabX(d, z1, Q.oben - g);
            if (eu) DrawLaengsstabX(d, z2, Q.oben - g);
        }
    } else if (IsRib()) {
        // These rib bars use e as radius and A as distance from the faces: e = 5 and c = 30 give A
        // = 45.
        const double A = 3 * e + c;
        if (FScene.RippeSeite && regular.FEnabled) {
            DrawLaengsstabX(e, -std::max(3 * e + h_ch, A), B.oben - A);
            DrawLaengsstabX(e, A - H, B.oben - A);
        } else if (FScene.RippeUnten && regular.FEnabled) {
            DrawLaengsstabX(e, A - H, B.unten + A);
            DrawLaengsstabX(e, A - H, B.oben - A);
        }
    } else {
        // Members without a rib get here only with edgeBars set, since the guard at the top has
        // returned otherwise, and only for types other than rtsStab.
        if (geometry.FHasC1_1 && regular.FHasRandstab) {
            DrawLaengsstabX(d, h, Q.unten + g);
            if (eu) DrawLaengsstabX(d, m, Q.unten + g);
        }
        if (geometry.FHasC1_2 && regular.FHasRandstab) {
            DrawLaengsstabX(d, h, Q.oben - g);
            if (eu) DrawLaengsstabX(d, m, Q.oben - g);
        }
    }
}
