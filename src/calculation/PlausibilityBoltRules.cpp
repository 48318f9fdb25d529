// Plausibility rules on the bolts the catalog offers for the candidate, and on the bracket.
#include "calculation/PlausibilityRules.h"

#include "catalog/DBRail.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "model/ParameterBracket.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterPlausibility.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"

#include <cmath>

namespace plausibility {

namespace {

// The tests of one catalog bolt for the candidate that the bolt searches share.
class BoltTests {
public:
    // The load flags are worked out once for a whole search over the bolts. The object keeps
    // references to the candidate and its loads, so both must outlive it.
    explicit BoltTests(const Candidate& c)
        : c(c), loads(c.Position->Loads()), longitudinal(c.HasLongitudinalLoad()),
          seismicCDEF(loads.FSeismicKategorieType == seikCDEF) {}

    // Null when the pair has no connection that dmZRB accepts.
    const TDBScrewConnection* connection(const TDBScrew* s) const {
        const TDBScrewConnection* found =
            c.Connections ? c.Connections->GetConnection(c.Rail->ID(), s->ID()) : nullptr;
        return dmZRB && dmZRB->CheckConnection(found) ? found : nullptr;
    }
    // A bolt with availability svAnfrage counts only if the NonLagerware option is set.
    bool stock(const TDBScrew* s) const {
        return s->GetVerfuegbarkeit() != svAnfrage || c.Options->NonLagerware;
    }
    bool spacing(const TDBScrew* s) const {
        return TPreCalculation::CheckAchsabstaendeSchrauben(c.Rail, s, *c.Position);
    }
    // Without a data module no bolt passes, as in connection().
    bool length(const TDBScrew* s) const {
        return dmZRB && dmZRB->CheckSchraubenLaenge(c.Rail, s, *c.Position);
    }
    bool fatigue(const TDBScrew* s) const { return s->CheckDynamic(loads.FDynamischeBelastung); }
    // A missing connection list fails this test, whatever the seismic category is.
    bool seismic(const TDBScrew* s) const {
        return c.Connections &&
               c.Connections->CheckSeismic(c.Mode, loads.FSeismicKategorieType, s, c.Rail, longitudinal);
    }
    bool fire(const TDBScrew* s) const {
        return TPreCalculation::CheckBrandbeanspruchung(c.Mode, c.Connections, loads.FFeuerwiderstandsdauer,
                                                        c.Rail, s);
    }
    // The longitudinal-force tests with the given longitudinal-load flag.
    bool longitudinalForce(const TDBScrew* s, const TDBScrewConnection* aConnection,
                           bool aLongitudinal) const {
        // Both the bolt and its connection must accept the flag; a null connection leaves the
        // decision to the bolt alone. The flag is a parameter because the bracket search passes
        // the bracket's own value.
        return s->CheckLaengskraft(aLongitudinal, seismicCDEF) &&
               (!aConnection || aConnection->CheckLaengskraft(aLongitudinal));
    }
    bool hasLongitudinalLoad() const { return longitudinal; }

private:
    const Candidate& c;
    // Must stay declared before seismicCDEF, which is initialised from it.
    const TParameterChannelLoad& loads;
    const bool longitudinal;
    const bool seismicCDEF;
};

bool isBracketPosition(TChannelPosition p) {
    return p == cpTopOfSlabBracket || p == cpGeneralBracket || p == cpTwoRailsBracket ||
           p == cpTopOfSlabBracket_QEV || p == cpGeneralBracket_QEV;
}

// The bolts' positions along the channel: startX + x.
XLengthRecord alongChannel(const TParameterBracket& b, int i) {
    return b.FstartX + b.ScrewPositions().Items(i).Fx;
}

// Whether one of the two webs of the attached part of a front-face bracket reaches into the clearance zone
// (x ± 1.2 diameter) around a bolt; touching is allowed.
bool webInClearance(const TParameterBracket& b, double aThickness, double x, double aDiameter) {
    // All values are measured from the bracket's edge, without its start on the channel. For a
    // bolt of diameter 20 at x = 100 the zone is 76 to 124. With a width of 300, a = 150 and a
    // thickness of 10, the first web covers 70 to 80 and reaches in; with a = 158 it covers 66 to
    // 76 and only touches.
    const double zoneFrom = x - 1.2 * aDiameter, zoneTo = x + 1.2 * aDiameter;
    const double width = b.Fb.GetValue(), a = b.Fa.GetValue();
    for (double centre : {(width - a) / 2, (width + a) / 2}) {
        const double webFrom = centre - aThickness / 2, webTo = centre + aThickness / 2;
        if (TXLengthValue::LessThan(webFrom, zoneTo) && TXLengthValue::LessThan(zoneFrom, webTo)) return true;
    }
    return false;
}

// The bracket bolt search: a catalog bolt that suits the bracket with an edge distance e (display unit) of
// its outer bolt.
bool bracketBoltExists(const Candidate& c, const BoltTests& t, double e, bool aBracketLongitudinal) {
    // Without a bolt list the search finds nothing, so the caller reports an error.
    if (!c.Screws) return false;
    const TZRBPosition& p = *c.Position;
    const TParameterBracket& bracket = p.Bracket();
    const TBracketScrewPositionList& bolts = bracket.ScrewPositions();
    const bool qev = IsQEVPosition(p.Geometry().FChannelPosition);
    const bool frontFace = p.Geometry().FChannelPosition == cpFrontFaceBracket;
    const double webThickness = p.Geometry().FAnbauteildicke.GetValue();
    for (int i = 0; i < c.Screws->ItemCount(); ++i) {
        const TDBScrew* s = c.Screws->GetItem(i);
        const TDBScrewConnection* connection = t.connection(s);
        if (!connection || !t.stock(s)) continue;
        const double diameter = s->GetDurchmesserAsValue(s->GetDurchmesser()).GetValue();
        // The edge distance must be at least 1.2 diameters: a bolt of 16 needs 19.2.
        if (TXLengthValue::LessThan(e, 1.2 * diameter)) continue;
        if (!t.length(s) || !t.fatigue(s) || !t.seismic(s)) continue;
        if (!t.longitudinalForce(s, connection, aBracketLongitudinal) || !t.fire(s)) continue;
        // The minimum spacing depends on the bolt, so it is fetched anew for every bolt that got
        // this far. For QEV positions it also depends on the channel and its anchor count.
        const XLengthRecord smin =
            qev ? TPreCalculation::GetScrewSmin_QEV(c.Rail, c.AnchorCount, c.Mode, s, p)
                : TPreCalculation::GetScrewCMinSMin(c.Mode, s);
        bool pairsFit = true;
        for (int k = 0; k + 1 < bolts.Count() && pairsFit; ++k) {
            // This needs the positions in ascending order, which the sort in outerBracketBolts
            // provides. Out of order, a gap would turn negative and fall below a positive minimum,
            // and the catalog bolt would be rejected.
            const XLengthRecord gap = bolts.Items(k + 1).Fx - bolts.Items(k).Fx;
            pairsFit =
                !(gap < smin) &&
                !(frontFace && webInClearance(bracket, webThickness, bolts.Items(k).Fx.GetValue(), diameter));
        }
        if (pairsFit) return true;
    }
    return false;
}

void toleranceRange(const Candidate& c) {
    const TZRBPosition& p = *c.Position;
    const TParameterBracket& b = p.Bracket();
    // The tolerance is read from a TLoadBracket list; for a load list of another type the check is
    // skipped.
    const auto* list = dynamic_cast<const TLoadBracket*>(c.Loads());
    if (!p.Loads().FVerschiebebereich || !list || b.ScrewPositions().Count() == 0) return;
    XLengthRecord xmin = alongChannel(b, 0), xmax = xmin;
    // The smallest and largest positions are searched for because this runs before
    // outerBracketBolts sorts the bolts.
    for (int i = 1; i < b.ScrewPositions().Count(); ++i) {
        const XLengthRecord x = alongChannel(b, i);
        if (x < xmin) xmin = x;
        if (xmax < x) xmax = x;
    }
    if (c.ToleranceExceedsBothEnds(list->FToleranz, xmin, xmax)) c.add(536, ptLokalError);
}

void plateAndOverhang(const Candidate& c) {
    const TZRBPosition& p = *c.Position;
    const TParameterBracket& b = p.Bracket();
    const TParameterGeometry& g = p.Geometry();
    if (!isBracketPosition(g.FChannelPosition)) return;
    const LengthRecord halfWidth = TPreCalculation::GetProfilbreite(c.Mode, c.Rail) / 2;
    const bool chamfer = LengthRecord::Empty() < b.FPhase;
    if (p.Loads().FDruckleiste) {
        // What remains of the edge distance after half the profile width, the plate's values and
        // the chamfer must not be negative. With 150 - (25 + 80 + 40) = 5 are left; a chamfer of
        // 10 makes it -5 and gives 537.
        LengthRecord r = g.FC1_1Schiene - (halfWidth + b.Fbp + b.Fcp);
        if (chamfer) r = r - b.FPhase;
        if (r < LengthRecord::Empty()) c.add(537, ptLokalError);
        if (chamfer && b.Fcp < b.FPhase) c.add(538, ptGlobalError, Quote("(%s < %s)", b.Fcp, b.FPhase));
    }
    if (b.FUe < halfWidth) c.add(539, ptLokalError, Quote("(%s < %s)", b.FUe, halfWidth));
    // The rest of Fd behind the channel must hold half a profile width. With two channels it is
    // measured from the second: Fd = 300, FUe = 100 and a distance of 180 leave 20, too little for
    // a half width of 25.
    LengthRecord r = b.Fd - b.FUe;
    if (g.FChannelPosition == cpTwoRailsBracket) r = r - p.Channel().FAbstand; // between the two channels
    if (r < halfWidth) c.add(540, ptLokalError, Quote("(%s < %s)", r, halfWidth));
}

// Bolts must lie between the two overhangs, limits included: 25 to 475 for a channel of 500 with
// an overhang of 25. Each end has its own loop, so both codes can be reported, and the break
// quotes the first offending bolt in list order.
void boltsOnChannel(const Candidate& c) {
    const TZRBPosition& p = *c.Position;
    const TParameterBracket& b = p.Bracket();
    const XLengthRecord& u = c.Overhang;
    const XLengthRecord end = p.Channel().FLaenge - u;
    for (int i = 0; i < b.ScrewPositions().Count(); ++i) {
        const XLengthRecord x = alongChannel(b, i);
        if (x < u) {
            // The position is quoted without its sign, so a bolt at -10 appears as 10.
            c.add(541, ptLokalError, Quote("(%s < %s)", XLengthRecord::Abs(x), u));
            break;
        }
    }
    for (int i = 0; i < b.ScrewPositions().Count(); ++i) {
        const XLengthRecord x = alongChannel(b, i);
        if (end < x) {
            c.add(542, ptLokalError, Quote("(%s > %s)", x, end));
            break;
        }
    }
}

void outerBracketBolts(const Candidate& c, const BoltTests& t) {
    TZRBPosition& p = *c.Position;
    TParameterBracket& b = p.Bracket();
    TBracketScrewPositionList& bolts = b.ScrewPositions();
    // Sorts the position's own list, not a copy. It comes before the early return, so the order
    // also changes when no search follows.
    bolts.Sort();
    const bool longitudinal = b.HasLaengslast(p.Geometry().FChannelPosition == cpTwoRailsBracket);
    if ((c.HasFireDesign() && longitudinal) || bolts.Count() == 0) return;
    const double first = bolts.Items(0).Fx.GetValue();
    // Distance of the last bolt from the far edge: a width of 300 with bolts at 50 and 230 gives
    // 50 at the start and 70 at the end.
    const double last = b.Fb.GetValue() - bolts.Items(bolts.Count() - 1).Fx.GetValue();
    // The two searches differ only in the edge distance, so the smaller one decides whether a bolt
    // is found.
    if (!bracketBoltExists(c, t, first, longitudinal) || !bracketBoltExists(c, t, last, longitudinal))
        c.add(longitudinal ? 552 : 543, ptLokalError);
}

void loadsOnBracket(const Candidate& c) {
    const TParameterBracket& b = c.Position->Bracket();
    // The parts are joined into one message because the list keeps a single message per code. If
    // Fx1 and Fz1 are both too large, the text names Nd and Vzd, separated by a comma.
    QStringList parts;
    if (b.Fb < b.Fx1) parts << Quote("Nd: %s > %s", b.Fx1, b.Fb);
    if (b.Fd < b.Fy1) parts << Quote("Vyd: %s > %s", b.Fy1, b.Fd);
    if (b.Fh < b.Fz1) parts << Quote("Vzd: %s > %s", b.Fz1, b.Fh);
    if (!parts.isEmpty())
        c.add(547, ptGlobalError, QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

void lugDistance(const Candidate& c) {
    const TZRBPosition& p = *c.Position;
    if (p.Geometry().FChannelPosition != cpFrontFaceBracket) return;
    const TParameterBracket& b = p.Bracket();
    // The two webs have their centres Fa apart, so their outer faces span Fa plus one thickness.
    // With 290 and 15 that is 305, too wide for a bracket of 300.
    const XLengthRecord width = b.Fa + p.Geometry().FAnbauteildicke;
    if (b.Fb < width) c.add(548, ptLokalError, Quote("(%s > %s)", width, b.Fb));
}

} // namespace

// Ends without a message at the first bolt that passes every test. The longitudinal force is
// tested last so that the code can tell the cause: 552 if a bolt failed only there, 518 if none
// got that far, which includes an empty or missing bolt list.
void SuitableBolt(const Candidate& c) {
    const TChannelPosition position = c.Position->Geometry().FChannelPosition;
    if (c.HasFireDesign() && c.HasLongitudinalLoad()) return;
    if (position != cpDecke && position != cpWand && position != cpBoden && position != cpRippeUnten &&
        position != cpRippeSeitlich && position != cpStirnseitig)
        return;
    const BoltTests t(c);
    bool withoutLongitudinal = false;
    for (int i = 0; c.Screws && i < c.Screws->ItemCount(); ++i) {
        const TDBScrew* s = c.Screws->GetItem(i);
        const TDBScrewConnection* connection = t.connection(s);
        if (!connection || !t.stock(s) || !t.spacing(s) || !t.length(s) || !t.fatigue(s) || !t.seismic(s) ||
            !t.fire(s))
            continue;
        if (t.longitudinalForce(s, connection, t.hasLongitudinalLoad())) return; // the full search succeeds
        withoutLongitudinal = true;
    }
    c.add(withoutLongitudinal ? 552 : 518, ptLokalError);
}

// The steps report under separate codes and do not stop one another. Only outerBracketBolts needs
// sorted bolts, and it sorts them itself.
void BracketTests(const Candidate& c) {
    if (!c.Position->Geometry().IsKonsole()) return;
    toleranceRange(c);
    plateAndOverhang(c);
    boltsOnChannel(c);
    outerBracketBolts(c, BoltTests(c));
    loadsOnBracket(c);
    lugDistance(c);
}

void CompressionPlate(const Candidate& c) {
    const TZRBPosition& p = *c.Position;
    const TParameterGeometry& g = p.Geometry();
    if (!isBracketPosition(g.FChannelPosition) || !p.Loads().FDruckleiste) return;
    const TParameterBracket& b = p.Bracket();
    // Without FHasC1_1 the distance is not used and the error is certain. Otherwise Fd must reach
    // the given sum: FUe = 100, an edge distance of 150 and Fcp = 40 require at least 210, so 200
    // gives 567.
    if (!g.FHasC1_1 || b.Fd < b.FUe + g.FC1_1Schiene - b.Fcp) c.add(567, ptGlobalError);
}

} // namespace plausibility
