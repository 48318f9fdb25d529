/*
 * Numbers sort orders from 0 in the order of the AddSortOrder calls and uses that table to thin
 * out a list of hit constructions. The table has to be filled before ResolvePriorities runs. That
 * method looks each construction up through PriorityOf and edits the caller's list in place.
 */
#include "graphic/FangPriorities.h"

#include "cad/drawing/UniversalCAD.h"
#include "platform/RuntimeErrors.h"

#include <algorithm>
#include <limits>

void TBrakvikCustomGrafik::TFangPriorities::AddSortOrder(std::int32_t aSortOrder) {
    if (!FDict.emplace(aSortOrder, FCurrentPriority).second)
        throw EInvalidArgument(QStringLiteral("Duplicates not allowed"));
    ++FCurrentPriority;
}

void TBrakvikCustomGrafik::TFangPriorities::Clear() {
    FDict.clear();
    FCurrentPriority = 0;
}

bool TBrakvikCustomGrafik::TFangPriorities::PriorityOf(std::int32_t aSortOrder,
                                                       std::int32_t& aPriority) const {
    const auto found = FDict.find(aSortOrder);
    if (found == FDict.end()) return false;
    aPriority = found->second;
    return true;
}

bool TBrakvikCustomGrafik::TFangPriorities::ResolvePriorities(
    std::vector<TUniversalCADObject*>* aSelectedConstructions) const {
    if (!aSelectedConstructions || aSelectedConstructions->empty() || FDict.empty()) return false;
    // Stored priorities start at 0, so the first known one beats this start value.
    std::int32_t best = -std::numeric_limits<std::int32_t>::max();
    const TUniversalCADObject* winner = nullptr;
    for (const TUniversalCADObject* construction : *aSelectedConstructions) {
        std::int32_t priority = 0;
        bool known = PriorityOf(construction->SortOrder(), priority);
        if (!known)
            if (const TUniversalCADObject* parent = construction->ParentObject())
                known = PriorityOf(parent->SortOrder(), priority);
        if (known && priority > best) {
            best = priority;
            winner = construction;
        }
    }
    if (!winner) return false;
    // The winner's own sort order counts, even if its parent supplied the priority. With 5 and
    // then 7 in the table, a construction 9 under a parent 7 beats a 5, and the 9s stay.
    const std::int32_t sortOrder = winner->SortOrder();
    std::erase_if(*aSelectedConstructions, [sortOrder](const TUniversalCADObject* construction) {
        const TUniversalCADObject* parent = construction->ParentObject();
        return construction->SortOrder() != sortOrder && (!parent || parent->SortOrder() != sortOrder);
    });
    return true;
}
