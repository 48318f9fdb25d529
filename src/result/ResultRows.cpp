/*
 * Turns a product mode into a row family, and a family into the builder that adds its check rows
 * to the result tree. A caller goes from RowFamilyOf to RowBuilderOf, stops when the latter gives
 * nullptr, and then calls the builder for each load with the flag RebarTailsPerformed found for
 * it. The base builder's own methods show the contract: return the load's utilisation so that the
 * group above can take over the largest. Nothing here keeps state between calls.
 */
#include "result/ResultRows.h"

#include "foundation/GetResources.h"
#include "model/AnchorLoad.h"
#include "model/DesignLoad.h"
#include "model/Laststellung.h"
#include "model/Utilisation.h"
#include "platform/DelphiFormat.h"
#include "result/ResultOverviewForm.h"

namespace result {

namespace {

// One performed record is enough. With the steel record performed and the bond record not, the
// flag is still true for the whole load.
template <class Load> bool rebarTails(const Load& aLoad) {
    return IsPerformed(aLoad.FQuerRebarTailsStahl.get()) || IsPerformed(aLoad.FQuerRebarTailsVerbund.get());
}

// The first class of the list that the load is, asked for its rebar-tail checks; false for none.
template <class... Classes, class Base> bool rebarTailsOfAny(const Base& aLoad) {
    // Two flags are needed: a load whose class matched but whose checks were not performed must
    // still end the search.
    bool found = false, performed = false;
    (
        [&] {
            // The return leaves only this lambda. The fold still visits the remaining classes, and
            // each of them stops here.
            if (found) return;
            // The cast also matches classes derived from a listed one, so a subclass of
            // TAnchorLoadEN1992_4 is treated like its base.
            if (const auto* typed = dynamic_cast<const Classes*>(&aLoad)) {
                found = true;
                performed = rebarTails(*typed);
            }
        }(),
        ...);
    return performed;
}

} // namespace

TRowFamily RowFamilyOf(TProductMode aMode) {
    switch (aMode) {
    case pmAustralia:
        return TRowFamily::Australia;
    case pmCanada:
        return TRowFamily::Canada;
    case pmEN1992_4_2018:
    case pmEN1992_4_2018_D:
    case pmEN1992_4_2018_CH:
    case pmEN1992_4_2018_UK:
        return TRowFamily::EN1992_4;
    case pmEurope:
        return TRowFamily::Europe;
    case pmHongKong:
        return TRowFamily::HongKong;
    case pmUSA_imperial:
        return TRowFamily::USImperial;
    case pmUSA_metric:
        return TRowFamily::USMetric;
    default:
        return TRowFamily::None;
    }
}

TResultRowBuilder::~TResultRowBuilder() = default;

double TResultRowBuilder::AddBemessungslast(TfrmResultOverview&, QStandardItem*, int, bool, double,
                                            const TCustomLaststellung& aLS,
                                            const TCustomDesignLoad& aLoad) const {
    return aLoad.GetMaxAuslastung(true, aLS.FLimit, aLS.IsSeismic());
}

double TResultRowBuilder::AddAnkerlast(TfrmResultOverview& aForm, QStandardItem* aParent, int aIndex, bool,
                                       double aMaxAuslastung, const TCustomLaststellung& aLS,
                                       const TCustomAnchorLoad& aLoad) const {
    // The anchor node ("%s %d" with text 1217) at the anchor's maximum; its check rows are not built yet.
    const double m = aLoad.GetMaxAuslastung(aLS.FBemessungsvorschrift, aLS.FLimit, aLS.IsSeismic());
    // The index is zero-based, so the first anchor is captioned with 1. The 0 given as utilisation
    // is a placeholder until the two calls below replace it.
    QStandardItem* node =
        aForm.AddTreeNode(aParent, platform::Format(QStringLiteral("%s %d"), {GetResText(1217), aIndex + 1}),
                          aMaxAuslastung, QString(), 0);
    if (node) {
        // The cell holds the shown text and the payload the number that styling and expanding
        // compare, so both must be written.
        aForm.SetAuslastungCell(node, m);
        aForm.SetNodeAuslastung(node, m);
    }
    return m;
}

// The caller does not own the result and must not delete it. All eight families have a case, so
// the base builder is reached only by a value outside the enumeration.
const TResultRowBuilder* RowBuilderOf(TRowFamily aFamily) {
    static const TResultRowBuilder base;
    switch (aFamily) {
    case TRowFamily::None:
        return nullptr;
    case TRowFamily::EN1992_4:
        return EN1992_4RowBuilder(false);
    case TRowFamily::Australia:
        return EN1992_4RowBuilder(true);
    case TRowFamily::Europe:
        return EURowBuilder(false);
    case TRowFamily::HongKong:
        return EURowBuilder(true);
    case TRowFamily::USImperial:
    case TRowFamily::USMetric:
    case TRowFamily::Canada:
        return NorthAmericanRowBuilder(aFamily);
    default:
        return &base;
    }
}

bool RebarTailsPerformed(const TCustomDesignLoad& aLoad) {
    return rebarTailsOfAny<TDesignLoadEU, TDesignLoadEN1992_4, TDesignLoadAS5216, TDesignLoadUS>(aLoad);
}

// A load of none of the listed classes yields false, so a new load class has to be added here
// before its rebar-tail rows can appear.
bool RebarTailsPerformed(const TCustomAnchorLoad& aLoad) {
    return rebarTailsOfAny<TAnchorLoadEU, TAnchorLoadEN1992_4, TAnchorLoadAS5216, TAnchorLoadUS>(aLoad);
}

} // namespace result
