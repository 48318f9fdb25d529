// Plausibility rules on the member thickness, the embedment depth and the reinforcement.
#include "calculation/PlausibilityRules.h"

#include "calculation/CatalogDataOfCode.h"
#include "catalog/DBRail.h"
#include "model/ParameterBracket.h"
#include "model/ParameterEinstellungen.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterPlausibility.h"
#include "model/ParameterReinforcement.h"
#include "model/ZRBPosition.h"
#include "platform/DelphiFormat.h"

#include <algorithm>

namespace plausibility {

// Checks the member thickness, the embedment depth, the channel proportions and the space for
// reinforcement. Each rule derives its requirement from the catalog, the position and, where
// needed, the embedment data from UserHef, then compares it with the geometry. Reinforcement rules
// start from the enabled kinds of reinforcement and skip pmEN1992_4. The design code selects
// factors, limits and message codes, so a new code has to be placed in each of these choices.
void InstallationThickness(const Candidate& c) {
    const TUserHefInfo hef = c.UserHef();
    const LengthRecord& h = c.Position->Geometry().FBetonDicke;
    LengthRecord hmin = TPreCalculation::GetRailHinst(c.Mode, hef);
    if (IsQEVPosition(c.Current->Geometry().FChannelPosition)) {
        // The edge-reinforced channel has a floor of 75 mm: a catalog value of 60 mm is raised to
        // 75 mm, a value of 90 mm stays.
        hmin = MaxLengthValue(hmin, LengthRecord(75, lu_mm));
        if (hmin > h) c.add(505, ptLokalError, Quote("%s < %s", h, hmin));
    } else if (hef.IsPossible()) {
        const LengthRecord v =
            c.Position->Einstellungen().FUserhef + TPreCalculation::GetProfilDeltaHminDB(c.Mode, c.Rail);
        // The thickness must miss both limits to be reported, and the text quotes v. With a user
        // depth of 100 and a delta of 10, v is 110: h = 105 is reported if hmin is 120, but not if
        // hmin is 100.
        if (v > h && hmin > h) c.add(505, ptLokalError, Quote("%s ≤ %s", h, v));
    } else if (hmin > h) {
        c.add(505, ptLokalError, Quote("%s < %s", h, hmin));
    }
}

void TensionReinforcement(const Candidate& c) {
    const TZRBPosition& p = *c.Position;
    const TParameterReinforcementTension& tension = p.ReinforcementTension();
    if (!tension.FEnabled || c.HasFireDesign() || c.Mode == pmEN1992_4) return;
    // k is the multiple of ds that enters the width b of the angled stirrup further down.
    const double k = IsAmericaMode(c.Mode) ? 14 : 7;
    const double ds = tension.Getds(c.Mode).GetValue();
    const double cover = p.Geometry().FBetondeckung.GetValue();
    const double h = p.Geometry().FBetonDicke.GetValue();
    const TUserHefInfo hef = c.UserHef();

    // Both thickness messages quote the two lengths, so that the user sees which input falls short.
    const double l1 = TPreCalculation::GetBuegelLaengeBewehrungZug_l1(p, hef).GetValue();
    // With ds = 10 the length l1 must reach 40, so 35 gives 503.
    if (TLengthValue::LessThan(l1, 4 * ds))
        c.add(503, ptLokalError, Quote("%s < %s", DisplayLength(l1), DisplayLength(4 * ds)));

    const double l = TPreCalculation::GetBuegelLaengeBewehrungZug_l(0, p, hef).GetValue();
    const double hch = TPreCalculation::GetProfilHoehe(c.Mode, c.Rail).GetValue();
    // The stirrup length needs the cover on one side and the larger of cover and profile height on
    // the other: 150 + 30 + max(30, 40) = 220, so a member of 200 gives 504.
    const double need = l + cover + std::max(cover, hch);
    if (TLengthValue::GreaterThan(need, h))
        c.add(504, ptLokalError, Quote("%s < %s", DisplayLength(h), DisplayLength(need)));

    if (tension.FBuegelForm != zbfWinkelBuegl) return;
    const double w = TPreCalculation::GetBuegelBreiteBewehrungZug(c.Rail, p).GetValue();
    // Half the stirrup width plus k bar diameters: for k = 7, ds = 10 and w = 50 this is 95, and a
    // cover of 30 makes 125 the distance needed at a c1 edge.
    const double b = k * ds + w / 2;
    const TParameterGeometry& g = p.Geometry();
    // The second edge is tested only if the first raised nothing, as both lead to the same code.
    if (g.FHasC1_1 && TLengthValue::GreaterThan(cover + b, g.FC1_1Schiene.GetValue()))
        c.add(551, ptLokalError);
    else if (g.FHasC1_2 && TLengthValue::LessThan(g.FC1_2Schiene.GetValue(), b + cover))
        c.add(551, ptLokalError);
}

void ShearReinforcement(const Candidate& c) {
    const TZRBPosition& p = *c.Position;
    const TParameterReinforcementShear& shear = p.ReinforcementShear();
    if (!shear.HasEnabledAndZulageOrRegularOrRandstabY() || c.Mode == pmEN1992_4) return;
    const TParameterGeometry& g = p.Geometry();
    const bool hasC1 = g.FHasC1_1 || g.FHasC1_2;
    const TRegularY& regular = shear.RegularY();
    const double ds = regular.Getds(c.Mode).GetValue();
    // Computed once for both branches below, which attach different conditions to it.
    const bool thinEdgeBar = TLengthValue::LessThan(regular.Getdsl(c.Mode).GetValue(), ds);
    if (IsAmericaMode(c.Mode)) {
        // North-American codes miss a c1 edge only when regular reinforcement has an edge bar; the
        // other branch reports it for every reinforcement that got this far.
        if (regular.FEnabled && regular.FHasRandstab && !hasC1) c.add(506, ptLokalError);
        if (regular.FEnabled && (!regular.FHasRandstab || thinEdgeBar)) c.add(531, ptLokalHinweis);
    } else {
        if (!hasC1) c.add(c.Mode == pmAustralia ? 595 : 506, ptLokalError);
        if (regular.FEnabled && regular.FBemessungsvorschrift == bvCEN && thinEdgeBar)
            c.add(531, ptLokalHinweis);
    }
    if (shear.HasEnabledAndZulageOrRegularY() && hasC1) {
        double d = 0;
        // d becomes the largest diameter among the enabled kinds; a disabled kind must not
        // influence it.
        if (shear.ZulageY().FEnabled) d = std::max(0.0, shear.ZulageY().Getds(c.Mode).GetValue());
        if (regular.FEnabled) d = std::max(d, ds);
        const double cover = g.FBetondeckung.GetValue();
        // Two covers and six diameters have to fit into the member: a cover of 30 and d = 12 need
        // 60 + 72 = 132.
        if (TLengthValue::LessThan(g.FBetonDicke.GetValue(), 2 * cover + 2 * d + 4 * d))
            c.add(574, ptGlobalError);
    }
    // One c2 edge is enough to avoid this message.
    if (shear.HasEnabledAndZulageOrRegularXOrRandstab() && c.Mode == pmAustralia && !g.FHasC2_1 &&
        !g.FHasC2_2)
        c.add(594, ptLokalError);
}

void ChannelProportions(const Candidate& c) {
    const double hef = TPreCalculation::GetProfilHef(c.Mode, c.UserHef()).GetValue();
    // From here on hch and bch are ratios to hef, not lengths, so the limits below hold in any
    // unit: a height of 30 at hef = 100 gives 0.3.
    const double hch = TPreCalculation::GetProfilHoehe(c.Mode, c.Rail).GetValue() / hef;
    const double bch = TPreCalculation::GetProfilbreite(c.Mode, c.Rail).GetValue() / hef;
    const TZRBPosition& p = *c.Position;
    switch (c.Mode) {
    case pmUSA_imperial:
    case pmUSA_metric:
    case pmCanada:
        if (hch > 0.5) c.add(578, ptLokalError, platform::Format(QStringLiteral("hch / hef > %.1f"), {0.5}));
        if (bch > 0.7) c.add(578, ptLokalError, platform::Format(QStringLiteral("bch / hef > %.1f"), {0.7}));
        break;
    case pmAustralia:
    case pmEN1992_4_2018:
    case pmEN1992_4_2018_D:
    case pmEN1992_4_2018_CH:
    case pmEN1992_4_2018_UK: {
        // Exceeding either ratio matters here only together with a shear load, which is looked up
        // next; a missing load list counts as no shear.
        if (!(hch > 0.4 || bch > 0.7)) break;
        const TLoadList* loads = c.Loads();
        const bool shear = p.Geometry().IsKonsole()
                               ? p.Bracket().HasQuerlast()
                               : loads && loads->HasQuerlast(p.Loads().FBemessungslasten);
        if (shear) c.add(579, ptLokalError);
        break;
    }
    default:
        break;
    }
}

void UserEmbedmentRange(const Candidate& c) {
    const TParameterEinstellungen& settings = c.Position->Einstellungen();
    if (!settings.FIsUserhef) return;
    const precalc::RailData data = precalc::railData(c.Mode, c.Rail);
    if (!data.any()) return;
    // any() has passed, so the North-American object is there whenever the European one is not.
    const double minhef = data.eu ? data.eu->Getminhef() : data.us->Getminhef();
    const double maxhef = data.eu ? data.eu->Getmaxhef() : data.us->Getmaxhef();
    // The catalog limits are plain numbers in the data object's unit, so the entered depth is
    // brought to that unit before the comparison.
    const double hef = settings.FUserhef.GetValueIn(precalc::lengthUnit(c.Mode));
    if (TLengthValue::LessThan(hef, minhef) || TLengthValue::GreaterThan(hef, maxhef)) {
        // Rounding affects only the text; the comparison above uses the full values.
        const QString pattern = c.Mode == pmUSA_imperial ? QStringLiteral("%.3f in ≤ hef ≤ %.3f in")
                                                         : QStringLiteral("%.0f mm ≤ hef ≤ %.0f mm");
        c.add(580, ptLokalError, platform::Format(pattern, {minhef, maxhef}));
    }
}

} // namespace plausibility
