#include "reports/SharedRows.h"

#include "model/ParameterNachweis.h"

#include <cmath>
#include <optional>

namespace {

// The larger FEta of the performed records of a pair; none when neither was performed.
std::optional<double> pairMaximum(const TNachweis* aFirst, const TNachweis* aSecond) {
    std::optional<double> maximum;
    for (const TNachweis* check : {aFirst, aSecond}) {
        if (!check || !check->FNWGefuehrt) continue;
        if (!maximum || std::isnan(check->FEta) || check->FEta > *maximum) maximum = check->FEta;
        if (std::isnan(*maximum)) break;
    }
    return maximum;
}

} // namespace

RebarTailSide ChooseRebarTailSide(const TNachweis* aAnchorSteel, const TNachweis* aAnchorBond,
                                  const TNachweis* aLoadSteel, const TNachweis* aLoadBond) {
    const std::optional<double> anchor = pairMaximum(aAnchorSteel, aAnchorBond);
    const std::optional<double> load = pairMaximum(aLoadSteel, aLoadBond);
    if (!load) return anchor ? RebarTailSide::Anchor : RebarTailSide::None;
    if (!anchor || std::isnan(*load)) return RebarTailSide::Load;
    return std::isnan(*anchor) || *anchor > *load ? RebarTailSide::Anchor : RebarTailSide::Load;
}
