#pragma once
// The snap priorities of a position drawing: each sort order added outranks every one added before it.
// A click that hits several constructions keeps those of the winner's sort order.
#include "graphic/ZRBCustomGraphic.h"

#include <cstdint>
#include <map>
#include <vector>

class TUniversalCADObject;

class TBrakvikCustomGrafik::TFangPriorities {
public:
    // The next priority goes to aSortOrder; a sort order added twice raises EInvalidArgument.
    void AddSortOrder(std::int32_t aSortOrder);
    void Clear();
    // The priority of aSortOrder; false when the table does not hold it.
    bool PriorityOf(std::int32_t aSortOrder, std::int32_t& aPriority) const;
    // The winner is the first construction of the strictly highest priority (its own sort order, else its
    // parent object's). Every construction whose sort order and whose parent's sort order both differ from
    // the winner's is removed. False, with the list unchanged, for no list, an empty list or table, or when
    // no construction has a priority.
    bool ResolvePriorities(std::vector<TUniversalCADObject*>* aSelectedConstructions) const;

private:
    std::map<std::int32_t, std::int32_t> FDict;
    std::int32_t FCurrentPriority = 0;
};
