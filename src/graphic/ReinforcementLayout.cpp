/*
 * Turns the design data of a position into reinforcement bars and hands them to a sink. The
 * constructor reads cover, member thickness and profile height, and the drawing methods derive
 * their depths from these. DrawBewehrung decides which kinds to show, opens a construction for a
 * kind and then calls its drawing method, so Open has to come before the bars that belong to it.
 * The scene and the sink are kept by reference and must outlive the layout.
 */
#include "graphic/ReinforcementLayout.h"

#include "calculation/PreCalculation.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "graphic/BuilderUnits.h"
#include "graphic/ReinforcementGeometry.h"
#include "graphic/ZRBGraphicObjects.h"
#include "model/Laststellung.h"
#include "model/ParameterChannel.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"

#include <algorithm>
#include <cmath>

using namespace builderunits;
using reinforcement::PlacementCount;

namespace {

// The x centre and the bars i = 0 … n at spacing s about it.
double Placed(double s, int i, double n, double centre) {
    // n is a double so that half spacings survive: with s = 100, n = 3 and centre 0 the bars lie
    // at −150, −50, 50 and 150. Integer division would shift the row by 50.
    return s * (i - n / 2) + centre;
}
} // namespace

bool IsReinforcementEuFamily(TProductMode aMode) {
    return IsEuropaMode(aMode) || aMode == pmAustralia;
}

void TReinforcementScene::TakeDataModule() {
    Current = Position;
    ActiveGroup = Projektverwaltung;
    if (!dmZRB) return;
    if (dmZRB->CurrentPosition()) Current = dmZRB->CurrentPosition();
    ActiveGroup = dmZRB->ActiveNavBarGroup();
}

TReinforcementLayout::TReinforcementLayout(const TReinforcementScene& aScene, TReinforcementSink& aSink)
    : FScene(aScene), FSink(aSink), FCurrent(aScene.Current ? aScene.Current : aScene.Position),
      FMode(aScene.Position->ProductMode()), FCurrentMode(FCurrent->ProductMode()) {
    const TParameterGeometry& g = P().Geometry();
    c = mm(g.FBetondeckung);
    H = mm(g.FBetonDicke);
    // Without EU data the profile height counts as 0 and z_ch falls back to the cover. A cover of
    // 25 and a profile of 30 give z_ch = 30.
    const TCustomDBRailData_EU* eu = FScene.Rail ? FScene.Rail->CustomEU() : nullptr;
    h_ch = eu ? eu->GetProfilHoehe() : 0;
    z_ch = std::max(c, h_ch);
}

void TReinforcementLayout::Open(const TDrawingPart& aPart) {
    FSink.OpenConstruction(aPart.QName(), aPart.SortOrder);
}

bool TReinforcementLayout::Shows(std::initializer_list<TNavBarGroupType> aGroups) const {
    if (FScene.IsErgebnisGrafik) return true;
    return std::find(aGroups.begin(), aGroups.end(), FScene.ActiveGroup) != aGroups.end();
}

void TReinforcementLayout::DrawMoved(const std::vector<TPoint3D>& aPoints, const TPoint3D& aOffset,
                                     double r) {
    if (aPoints.size() < 2) return;
    std::vector<TPoint3D> moved;
    moved.reserve(aPoints.size());
    for (const TPoint3D& p : aPoints)
        moved.push_back(p.Add(aOffset));
    FSink.DrawStab(moved, r);
}

void TReinforcementLayout::DrawBewehrung() {
    const TZRBPosition& p = P();
    const TParameterGeometry& g = p.Geometry();
    const TParameterReinforcementShear& shear = p.ReinforcementShear();
    const bool c1 = g.FHasC1_1 || g.FHasC1_2;
    const bool c2 = g.FHasC2_1 || g.FHasC2_2;
    const bool edges = Shows({BewehrungQuer, BewehrungZulage});
    if (p.ReinforcementArea().FEnabled && Shows({BewehrungFlaeche})) {
        Open(DrawingParts::BewehrungFeld);
        DrawBewehrungFeld();
    }
    if (p.ReinforcementTension().FEnabled && Shows({BewehrungZug, BewehrungZulage})) {
        // Takes the first anchor's stirrups; DrawBewehrungZug opens a second construction itself
        // when it reaches the next anchor.
        Open(DrawingParts::BewehrungZugFirst);
        DrawBewehrungZug();
    }
    if (shear.RegularY().FEnabled && c1 && edges) {
        Open(DrawingParts::RegularY);
        DrawRegularY();
    }
    if (shear.RegularX().FEnabled && c2 && edges) {
        Open(DrawingParts::RegularX);
        DrawRegularX();
    }
    if (shear.ZulageY().FEnabled && c1 && edges) {
        Open(DrawingParts::ZulageY);
        DrawZulageY();
    }
    if (shear.ZulageX().FEnabled && c2 && edges) {
        Open(DrawingParts::ZulageX);
        DrawZulageX();
    }
    if (edges) {
        DrawRandstabY();
        DrawRandstabX();
    }
    if (FScene.Rail && FScene.Rail->GetIsGeeignetFuerRebarTails() && edges) {
        Open(DrawingParts::BewehrungRebarTails);
        DrawRebarTails(0);
        // The rail arrangement and its spacing come from the current position, which can differ
        // from the drawn one.
        const TZRBPosition& current = Cur();
        if (current.Geometry().FChannelPosition == cpTwoRailsBracket)
            DrawRebarTails(-mm(current.Channel().FAbstand));
    }
}

void TReinforcementLayout::DrawBewehrungFeld() {
    const TParameterReinforcementArea& area = P().ReinforcementArea();
    const TArea& B = FScene.Beton;
    const TArea& F = FScene.Feld;
    const TArea& Q = FScene.Quer;
    const double s = mm(area.Fs);
    const double r = mm(area.Getds(FMode)) / 2;
    const double W = std::abs(F.rechts - F.links);
    // The margin is one bar radius at both ends. W = 1000, r = 5 and s = 150 give ⌊990 / 150⌋ = 6,
    // hence seven bars from xm − 450 to xm + 450.
    const int n = PlacementCount(W, r, s);
    if (n < 0) return;
    const double xm = (F.rechts + F.links) / 2;
    if (IsRib()) {
        const double z1 = 3 * r + c;
        const double z2 = 3 * r + z_ch;
        for (int i = 0; i <= n; ++i) {
            const double x = Placed(s, i, n, xm);
            FSink.DrawStab({{x, Q.oben, z2}, {x, Q.unten, z2}}, r);
        }
        if (FScene.RippeUnten) {
            // One spacing fewer, still centred: in the example above this row starts at xm − 375,
            // midway between bars of the first row. The axis height equals c + r − H, which leaves
            // the cover c to the back face.
            for (int i = 0; i <= n - 1; ++i)
                FSink.AddStraightBar({Placed(s, i, n - 1, xm), B.unten - 500, z1 - H - 2 * r}, YPlus,
                                     B.oben - B.unten + 1000, r);
        } else {
            // Two spacings fewer start the row at xm − 300, so these bars share their x with inner
            // bars of the first row. Their axis lies c + r inside B.oben.
            for (int i = 0; i <= n - 2; ++i)
                FSink.AddStraightBar({Placed(s, i, n - 2, xm), B.oben - z1 + 2 * r, 500}, ZMinus, H + 1000,
                                     r);
        }
        const TPoint3D oben1{F.links, B.oben - z1, -z2}, oben2{F.links, B.oben - z1, z1 - H};
        const TPoint3D unten1{F.links, B.unten + z1, -z2}, unten2{F.links, B.unten + z1, z1 - H};
        const std::vector<TPoint3D> longitudinal = FScene.RippeUnten
                                                       ? std::vector<TPoint3D>{oben1, oben2, unten1, unten2}
                                                       : std::vector<TPoint3D>{unten1, unten2, oben1, oben2};
        for (const TPoint3D& start : longitudinal)
            FSink.AddStraightBar(start, XPlus, W, r);
        return;
    }
    // The axis lies one radius beneath z_ch, so the first layer just touches that depth. The
    // second layer hangs one diameter lower and touches the first where they cross.
    const double zb = -z_ch - r;
    const double D = std::abs(F.oben - F.unten);
    for (int i = 0; i <= n; ++i)
        FSink.AddStraightBar({Placed(s, i, n, xm), F.unten, zb}, YPlus, D, r);
    int m = PlacementCount(D, r, s);
    if (m < 0) return;
    const double ym = (F.oben + F.unten) / 2;
    // q is the index at which a bar would lie on y = 0, the channel axis. When q is close to a
    // whole number one spacing is dropped, which moves the row by half a spacing. With s = 150, m
    // = 6 and ym = 0, q is 3, so m becomes 5 and the nearest bars sit at −75 and 75.
    const double q = (m - 2 * ym / s) / 2;
    if (std::abs(0.5 - (q - std::trunc(q))) > 0.2) --m;
    for (int i = 0; i <= m; ++i)
        FSink.AddStraightBar({F.links, Placed(s, i, m, ym), zb - 2 * r}, XPlus, W, r);
}

void TReinforcementLayout::DrawBewehrungZug() {
    const TZRBPosition& p = P();
    const TParameterReinforcementTension& tension = p.ReinforcementTension();
    if (!tension.FEnabled || FScene.Anker.empty()) return;
    const double r = mm(tension.Getds(FMode)) / 2;
    const double ds = 2 * r;
    const double b = mm(TPreCalculation::GetBuegelBreiteBewehrungZug(FScene.Rail, p)) / 2;
    TUserHefInfo userHef;
    userHef.IsChecked = p.Einstellungen().FIsUserhef;
    userHef.hef = p.Einstellungen().FUserhef;
    userHef.IsEinzelSchiene = p.Channel().FEinzelSchiene;
    userHef.Rail = const_cast<TDBRail*>(FScene.Rail);
    // A result drawing without a governing load position draws the legs of the input drawing.
    const double L = FScene.IsErgebnisGrafik && FScene.MaxLaststellung
                         ? mm(TPreCalculation::GetBuegelLaengeBewehrungZug_l1(p, userHef)) +
                               mm(FScene.MaxLaststellung->Flb_Zug)
                         : mm(TPreCalculation::GetBuegelLaengeBewehrungZug_l(0, p, userHef));
    const double k = (IsReinforcementEuFamily(FMode) ? 7 : 14) * ds;
    const double zt = -z_ch - r;
    // The legs end L − 2r below zt. With hooks at zb the stirrup then measures L from outside to
    // outside, as the axis lies r inside at the top and at the bottom.
    const double zb = r - z_ch - L;
    std::vector<TPoint3D> stirrup{{0, -b, zb}, {0, -b, zt}, {0, b, zt}, {0, b, zb}};
    if (tension.FBuegelForm == zbfWinkelBuegl) {
        // DrawStab joins the points in sequence, so one hook goes to the front of the list and the
        // other to the end.
        stirrup.insert(stirrup.begin(), {0, -(k + b), zb});
        stirrup.push_back({0, k + b, zb});
    }
    const bool twoRails = p.Geometry().FChannelPosition == cpTwoRailsBracket;
    const double a = mm(p.Channel().FAbstand);
    for (std::size_t i = 0; i < FScene.Anker.size(); ++i) {
        if (i == 1) Open(DrawingParts::BewehrungZug);
        const double xa = FScene.Anker[i];
        std::vector<double> xs{xa - 15};
        if (tension.FAnzahlProBolzen > 1) xs.push_back(xa + 15);
        for (double x : xs) {
            DrawMoved(stirrup, {x, 0, 0}, r);
            if (twoRails) DrawMoved(stirrup, {x, -a, 0}, r);
        }
    }
}

void TReinforcementLayout::DrawRebarTails(double y) {
    const TDBRail* rail = FScene.Rail;
    if (!rail || !rail->GetIsGeeignetFuerRebarTails()) return;
    const double dt = mm(rail->GetRebarTail_ds());
    double e = rail->GetRebarTailCa1(P().Geometry().FC1_1Schiene.GetValue()).dist;
    // The catalogue distance is in inches in this mode and is scaled here, as it does not go
    // through mm() like its neighbours.
    if (FMode == pmUSA_imperial) e *= 25.4;
    const double l2 = mm(rail->GetRebarTaill_l2());
    const double h = mm(TPreCalculation::GetProfilHoehe(FMode, rail));
    // Where h + dt / 2 exceeds the cover, the bar touches the back of the profile.
    const double z = -std::max(c, h + dt / 2);
    for (std::size_t i = 0; i < FScene.Anker.size(); ++i) {
        // The first anchor's bar is set 25 to the right and those of later anchors 25 to the left,
        // so with two anchors both are offset inwards.
        const double x = FScene.Anker[i] + (i == 0 ? 25 : -25);
        FSink.DrawStab({{x, y - e, z}, {x, y + l2, z}}, dt / 2);
    }
}
