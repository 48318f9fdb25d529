#include "TervaneCalculation.h"
#include "TervaneMethod.h"

#include "catalog/CatalogFiles.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailData.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/ParameterChannel.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "platform/KnownFolders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tervane {
namespace {

constexpr double kMaxLengthMm = 100000; // longer channels are no length of the catalog
constexpr int kMaxAnchors = 1000;

struct Catalog {
    TDBRailsList rails;
    TDBScrewslist screws;
    TDBRailsLengthlist lengths;
};

// The loads of each channel the position loads: one, or two for a bracket on two channels.
using RailLoads = std::vector<std::vector<LoadShares::Load>>;

// Fills the candidate with one load position of the family of the design code per channel, the loads moved
// by aShift along the channel (FDeltaX aShift − aNominal); none for pmEN1992_4.
void fillLoadPositions(const TZRBPosition& position, TProductMode mode, const Candidate& c,
                       const RailLoads& rails, double aShift, double aNominal, TParameterResult& result) {
    result.LaststellungsList().Clear();
    result.LaststellungsList2().Clear();
    for (size_t rail = 0; rail < rails.size(); ++rail) {
        const LoadShares shares = shareLoads(rails[rail], c, aShift);
        const int before = result.LaststellungsList().Count();
        switch (ResultFamilyOf(mode)) {
        case TResultFamily::EN1992_4:
        case TResultFamily::Australia:
            fillEN1992_4(position, mode, c, shares, result);
            break;
        case TResultFamily::European:
            fillEuropean(position, mode, c, shares, result);
            break;
        case TResultFamily::NorthAmerican:
            fillNorthAmerican(position, mode, c, shares, result);
            break;
        case TResultFamily::None:
            break;
        }
        auto& items = result.LaststellungsList().FItems;
        if (int(items.size()) <= before || !items.back()) continue;
        items.back()->FDeltaX = XLengthRecord(aShift - aNominal, OwnCustomUnits::lu_mm);
        fillBracketResult(position, *items.back());
        if (rail == 1) { // the second channel's load position belongs to the second list
            result.LaststellungsList2().FItems.push_back(std::move(items.back()));
            items.pop_back();
        }
    }
}

// Fills the candidate at the governing place of the loads: of the shifts trialShifts offers, the one whose
// load positions are the most utilised (the nominal place among equals).
void fillCandidate(const TZRBPosition& position, TProductMode mode, const Candidate& c,
                   const RailLoads& rails, TParameterResult& result) {
    result.FScrewGUID = c.screw->GUID();
    result.FAnkeranzahl = c.anchors;
    result.FLimit = 100;
    const std::vector<double> shifts = trialShifts(position, rails.front(), c);
    double governing = shifts.front(), highest = -1;
    for (const double shift : shifts) {
        fillLoadPositions(position, mode, c, rails, shift, shifts.front(), result);
        const double eta = result.GetMaxAuslastung(true, mode);
        if (eta > highest + 1e-9) {
            highest = eta;
            governing = shift;
        }
    }
    fillLoadPositions(position, mode, c, rails, governing, shifts.front(), result);
}

// The stand-in's own bolt: the first catalog bolt (by diameter) with a tension resistance.
const TDBScrew* ownBolt(const TDBScrewslist& screws) {
    for (int s = 0; s < screws.ItemCount(); ++s)
        if (europeanDataOf(*screws.GetItem(s))->GetNrks() > 0) return screws.GetItem(s);
    return nullptr;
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
    // US imperial standard lengths are listed in the channel-length inch.
    const double catalogLength =
        mode == pmUSA_imperial ? position.Channel().FLaenge.GetValueIn(OwnCustomUnits::lu_in) : lengthMm;
    // The position's bolt belongs to the candidate of the position's channel; every other candidate gets
    // the stand-in's own bolt, so a result never depends on the bolt chosen for another channel.
    const bool hasOwnBolt = !position.Channel().FScrew.isEmpty();
    const TDBScrew* positionBolt =
        hasOwnBolt ? catalog.screws.GetScrewByGUID(position.Channel().FScrew) : nullptr;
    const TDBScrew* standInBolt = ownBolt(catalog.screws);
    std::vector<LoadShares::Load> secondRail;
    if (!distributeBracketLoads(position, secondRail)) return CodeBracketNotDistributed;
    RailLoads rails{enteredLoads(position)};
    if (!secondRail.empty()) rails.push_back(std::move(secondRail));
    for (int i = 0; i < results.Count(); ++i) {
        TParameterResult& result = *results[i];
        if ((aResultIndex != -1 && aResultIndex != i) || result.FErrorValue != 0) continue;
        const TDBRail* rail = catalog.rails.GetRailByGUID(result.FRailGUID);
        if (!rail) return CodeRailNotFound;
        const TDBScrew* screw =
            hasOwnBolt && result.FRailGUID == position.Channel().FTyp ? positionBolt : standInBolt;
        if (!screw) return CodeScrewNotFound;
        if (!lengthUsable) return CodeRailLengthNotFound;
        int anchors = 0;
        if (position.Channel().FChannelLength == clStandard) {
            const TDBRailsLength* length = catalog.lengths.GetRaillength(rail->ID(), catalogLength, mode);
            if (!length) return CodeRailLengthNotFound;
            anchors = length->GetAnzahlAnker();
        }
        if (anchors < 1) {
            const double spacing = europeanDataOf(*rail)->Getstypical();
            anchors = spacing > 0 ? int(std::floor(lengthMm / spacing)) + 1 : 2;
        }
        anchors = std::clamp(anchors, 2, kMaxAnchors);
        if (ResultFamilyOf(mode) != TResultFamily::None)
            fillCandidate(position, mode, Candidate{rail, screw, anchors, lengthMm}, rails, result);
    }
    aOutput = position.ToJSON();
    return CodeDone;
}

} // namespace tervane
