#include "TervaneCalculation.h"

#include "catalog/CatalogFiles.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterChannel.h"
#include "model/ParameterGeometry.h"
#include "model/ParameterLoads.h"
#include "model/ParameterMaterial.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "platform/KnownFolders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tervane {
namespace {

constexpr double kDefaultGamma = 1.5;
constexpr double kMaxLengthMm = 100000; // longer channels are no length of the catalog
constexpr int kMaxAnchors = 1000;

struct Catalog {
    TDBRailsList rails;
    TDBScrewslist screws;
    TDBRailsLengthlist lengths;
};

// Sets a check: design resistance R_d = R_k / γ, utilisation 100 · E / R_d (∞ when R_d is 0 and E is not).
void setCheck(TNachweis& check, double effect, double resistance, double gamma, double& rkField, double& rdField,
              double& gammaField) {
    gammaField = gamma;
    rkField = resistance;
    rdField = resistance / gamma;
    check.FNWGefuehrt = true;
    const double e = std::fabs(effect);
    check.FEta = rdField > 0 ? 100.0 * e / rdField : (e > 0 ? INFINITY : 0.0);
}

double gammaOr(double value) { return value > 0 ? value : kDefaultGamma; }

struct Candidate {
    const TDBRail* rail;
    const TDBScrew* screw;
    int anchors;
    double lengthMm;
};

// Anchor positions along the channel: evenly spaced, the first and last at the channel's ends less 25 mm.
std::vector<double> anchorPositions(const Candidate& c) {
    std::vector<double> xs;
    const double end = std::min(25.0, c.lengthMm / 4);
    const double span = c.lengthMm - 2 * end;
    for (int i = 0; i < c.anchors; ++i) xs.push_back(c.anchors == 1 ? c.lengthMm / 2 : end + span * i / (c.anchors - 1));
    return xs;
}

// Triangular distribution: each load goes to the anchors within one anchor spacing, in proportion to
// 1 - |x - x_i| / s; the shares of a load add up to the load.
std::vector<double> distribute(double load, double x, const std::vector<double>& xs) {
    std::vector<double> shares(xs.size(), 0.0);
    if (xs.empty()) return shares;
    const double spacing = xs.size() > 1 ? xs[1] - xs[0] : 1.0;
    double sum = 0;
    for (size_t i = 0; i < xs.size(); ++i) sum += shares[i] = std::max(0.0, 1.0 - std::fabs(x - xs[i]) / spacing);
    if (sum <= 0) {
        const auto nearest = std::min_element(xs.begin(), xs.end(), [&](double a, double b) {
            return std::fabs(a - x) < std::fabs(b - x);
        });
        shares[size_t(nearest - xs.begin())] = 1;
        sum = 1;
    }
    for (double& s : shares) s = load * s / sum;
    return shares;
}

// The EN 1992-4 family of result records (EN 1992-4 with its national variants and AS 5216).
bool calculatesFamilyOf(TProductMode mode) {
    const TResultFamily family = ResultFamilyOf(mode);
    return family == TResultFamily::EN1992_4 || family == TResultFamily::Australia;
}

const TCustomDBRailData_EU* railDataOf(const TDBRail& rail) { return rail.CustomEU() ? rail.CustomEU() : rail.EN1992_4(); }
const TCustomDBScrewData_EU* screwDataOf(const TDBScrew& screw) {
    return screw.CustomEU() ? screw.CustomEU() : screw.EN1992_4();
}

void fillCandidate(const TZRBPosition& position, TProductMode aMode, const Candidate& c, TParameterResult& result) {
    const auto* railData = railDataOf(*c.rail);
    const auto* screwData = screwDataOf(*c.screw);
    const auto& loads = position.Loads();
    const double fck = position.Material().Getfck(aMode).GetValueIn(su_N_mm2);
    const bool cracked = position.Material().FGerissen;
    const double hef = railData->Gethef();
    const double edge = position.Geometry().FC1_1Schiene.GetValueIn(lu_mm);

    result.LaststellungsList().Clear();
    result.LaststellungsList2().Clear();
    result.FScrewGUID = c.screw->GUID();
    result.FAnkeranzahl = c.anchors;
    result.FLimit = 100;
    auto* laststellung =
        dynamic_cast<TLaststellungEN1992_4*>(result.LaststellungsList().NewLaststellung(aMode, bvCEN, false, 100));
    if (!laststellung) return;

    const std::vector<double> xs = anchorPositions(c);
    std::vector<double> anchorN(xs.size(), 0.0), anchorV(xs.size(), 0.0);

    // Design loads: the loads as entered, each with the lip and bolt checks.
    const TLoadList* list = loads.LoadList();
    const int count = list ? list->Count() : 0;
    for (int i = 0; i < std::max(count, 1); ++i) {
        const double nd = count ? list->Items(i).Nd(loads.FGammag, loads.FGammaq, loads.FBemessungslasten).GetValueIn(fu_kN) : 0;
        const double vyd = count ? list->Items(i).Vyd(loads.FGammag, loads.FGammaq, loads.FBemessungslasten).GetValueIn(fu_kN) : 0;
        const double x = count ? list->Items(i).Fx.GetValueIn(OwnCustomUnits::lu_mm) : c.lengthMm / 2;
        auto* design = dynamic_cast<TCustomDesignLoadEN1992_4*>(laststellung->Bemessungslasten().NewDesignload(aMode, false));
        if (!design) continue;
        design->FNd = ForceRecord(nd, fu_kN);
        design->FVyd = ForceRecord(vyd, fu_kN);
        design->Fx = XLengthRecord(x, OwnCustomUnits::lu_mm);
        auto& lips = *design->FZugProfilschenkel;
        lips.FNEd_cb = nd;
        setCheck(lips, nd, railData->GetNrks_l(), gammaOr(railData->GetGammaMsl_N()), lips.FNrks_l, lips.FNRds_l, lips.FGammaMsl);
        auto& bolt = *design->FZugSchraube;
        bolt.FNEd_cb = nd;
        setCheck(bolt, nd, screwData->GetNrks(), gammaOr(screwData->GetgammaMs()), bolt.FNrks, bolt.FNRds, bolt.FGammaMs);
        const auto n = distribute(nd, x, xs), v = distribute(vyd, x, xs);
        for (size_t a = 0; a < xs.size(); ++a) {
            anchorN[a] += n[a];
            anchorV[a] += v[a];
        }
    }

    // Anchor loads: anchor and connection steel, pull-out, concrete cone, concrete edge and pry-out.
    const double k1 = cracked ? 8.9 : 12.7;
    const double nrkc0 = k1 * std::sqrt(fck) * std::pow(hef, 1.5) / 1000.0;
    const double k12 = cracked ? 7.5 : 10.5;
    const double vrkc0 = k12 * std::sqrt(fck) * std::pow(std::max(edge, 0.0), 4.0 / 3.0) / 1000.0;
    const double gammaMc = gammaOr(railData->GetGammaMc_N());
    for (size_t a = 0; a < xs.size(); ++a) {
        auto* anchor = dynamic_cast<TCustomAnchorLoadEN1992_4*>(
            laststellung->Ankerlasten().NewAnchorload(aMode, c.rail->GetAnkertyp(), false));
        if (!anchor) continue;
        const double ned = anchorN[a], ved = anchorV[a];
        anchor->FNd = ForceRecord(ned, fu_kN);
        anchor->FVyd = ForceRecord(ved, fu_kN);
        anchor->Fx = XLengthRecord(xs[a], OwnCustomUnits::lu_mm);

        auto& steel = *anchor->FZugAnker;
        steel.FNEda = ned;
        setCheck(steel, ned, railData->GetNrks_a(), gammaOr(railData->GetGammaMs_N()), steel.FNrks_a, steel.FNRds_a, steel.FGammaMs);
        auto& connection = *anchor->FZugAnkerSchiene;
        connection.FNEda = ned;
        setCheck(connection, ned, railData->GetNrks_c(), gammaOr(railData->GetGammaMsca_N()), connection.FNRks_c,
                 connection.FNRds_c, connection.FGammaMsc);
        auto& pullOut = *anchor->FZugHerausziehen;
        pullOut.FNEda = ned;
        pullOut.FNrkc0 = nrkc0;
        pullOut.Ffck = fck;
        setCheck(pullOut, ned, 1.4 * nrkc0, gammaOr(railData->GetGammaMp_N()), pullOut.FNrkp, pullOut.FNrdp, pullOut.FGammaMp);
        auto& cone = *anchor->FZugBetonausbruch;
        cone.FNEda = ned;
        cone.FNrkc0 = nrkc0;
        cone.Fhef = hef;
        cone.Fk1 = k1;
        cone.Ffck = fck;
        cone.FPsi_ren = cone.FPsiAN = cone.FPsi_ch_sN = cone.FPsi_ch_eN = cone.FPsi_ch_cN = 1;
        setCheck(cone, ned, nrkc0, gammaMc, cone.FNrkc, cone.FNRdc, cone.FGammamc);
        auto& edgeCheck = *anchor->FQuerBetonkantenbruch1_1;
        edgeCheck.FVEda = ved;
        edgeCheck.FC1 = edge;
        edgeCheck.Fhef = hef;
        edgeCheck.FVrkc0 = vrkc0;
        edgeCheck.Fk12 = k12;
        edgeCheck.FFck = fck;
        edgeCheck.FPsi_ch_90v = edgeCheck.FPsi_ch_sv = edgeCheck.FPsi_ch_cv = edgeCheck.FPsi_ch_hv = 1;
        setCheck(edgeCheck, ved, vrkc0, gammaOr(railData->GetGammaMc_V()), edgeCheck.FVrkc, edgeCheck.FVRdc, edgeCheck.FGammaMc);
        auto& pryOut = *anchor->FQuerYPryout;
        pryOut.FVeday = ved;
        pryOut.FNrkc0 = nrkc0;
        pryOut.FNrkc = nrkc0;
        pryOut.Fk8 = 2;
        pryOut.Fhef = hef;
        pryOut.FFck = fck;
        setCheck(pryOut, ved, 2 * nrkc0, gammaMc, pryOut.FVrkcp, pryOut.FVRdcp, pryOut.FGammaMc);
    }
}

} // namespace

int32_t calculate(const QString& aInput, int32_t aResultIndex, QString& aOutput) {
    RegisterPositionTypes();
    TZRBPosition position;
    if (!position.FromJSON(aInput)) return CodeBadDocument;

    const QDir data(platform::KnownFolders::dataFolder());
    const QString railsFile = data.filePath(QLatin1String(CatalogFiles::RailsFile));
    const QString screwsFile = data.filePath(QLatin1String(CatalogFiles::ScrewsFile));
    const QString lengthsFile = data.filePath(QLatin1String(CatalogFiles::RailsLengthFile));
    if (!QFileInfo(railsFile).isFile()) return CodeRailsFileMissing;
    if (!QFileInfo(screwsFile).isFile()) return CodeScrewsFileMissing;
    if (!QFileInfo(lengthsFile).isFile()) return CodeRailsLengthFileMissing;
    Catalog catalog;
    const QString key = CatalogFiles::CatalogKey();
    catalog.rails.Initialize(railsFile, key);
    catalog.screws.Initialize(screwsFile, key);
    catalog.lengths.Initialize(lengthsFile, key);
    const TProductMode mode = position.GetProductMode();
    catalog.rails.SetProductMode(mode);
    catalog.screws.SetProductMode(mode);

    auto& results = position.Result().ResultList();
    const double lengthMm = position.Channel().FLaenge.GetValueIn(OwnCustomUnits::lu_mm);
    const bool lengthUsable = std::isfinite(lengthMm) && lengthMm > 0 && lengthMm <= kMaxLengthMm;
    // The bolt is the position's, the same for every candidate.
    const TDBScrew* screw = nullptr;
    if (!position.Channel().FScrew.isEmpty()) {
        screw = catalog.screws.GetScrewByGUID(position.Channel().FScrew);
    } else {
        for (int s = 0; s < catalog.screws.ItemCount() && !screw; ++s)
            if (screwDataOf(*catalog.screws.GetItem(s))->GetNrks() > 0) screw = catalog.screws.GetItem(s);
    }
    for (int i = 0; i < results.Count(); ++i) {
        TParameterResult& result = *results[i];
        if ((aResultIndex != -1 && aResultIndex != i) || result.FErrorValue != 0) continue;
        const TDBRail* rail = catalog.rails.GetRailByGUID(result.FRailGUID);
        if (!rail) return CodeRailNotFound;
        if (!screw) return CodeScrewNotFound;
        if (!lengthUsable) return CodeRailLengthNotFound;
        int anchors = 0;
        if (position.Channel().FChannelLength == clStandard) {
            const TDBRailsLength* length = catalog.lengths.GetRaillength(rail->ID(), lengthMm, mode);
            if (!length) return CodeRailLengthNotFound;
            anchors = length->GetAnzahlAnker();
        }
        if (anchors < 1) {
            const double spacing = railDataOf(*rail)->Getstypical();
            anchors = spacing > 0 ? int(std::floor(lengthMm / spacing)) + 1 : 2;
        }
        anchors = std::clamp(anchors, 2, kMaxAnchors);
        if (calculatesFamilyOf(mode)) fillCandidate(position, mode, Candidate{rail, screw, anchors, lengthMm}, result);
    }
    aOutput = position.ToJSON();
    return CodeDone;
}

} // namespace tervane
