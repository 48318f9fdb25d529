#include "objectstore/FreeIDIndex.h"

#include <algorithm>
#include <functional>

namespace {
void pushMin(std::vector<int32_t>& heap, int32_t value) {
    heap.push_back(value);
    std::push_heap(heap.begin(), heap.end(), std::greater<>());
}
void popMin(std::vector<int32_t>& heap) {
    std::pop_heap(heap.begin(), heap.end(), std::greater<>());
    heap.pop_back();
}
} // namespace

void TFreeIDIndex::Reset(uint8_t level, std::vector<int32_t> ids) {
    FLevel = level;
    FIDs = std::move(ids);
    std::make_heap(FIDs.begin(), FIDs.end(), std::greater<>());
    FGone.clear();
    FLive = FIDs.size();
    FStamp = changes.load(std::memory_order_relaxed);
    FValid = true;
}

void TFreeIDIndex::Insert(int32_t id, uint8_t id2) {
    if (id2 > FLevel) {
        FLevel = id2;
        FIDs.assign(1, id);
        FGone.clear();
        FLive = 1;
    } else if (id2 == FLevel) {
        pushMin(FIDs, id);
        ++FLive;
    }
}

void TFreeIDIndex::Erase(int32_t id, uint8_t id2) {
    if (id2 != FLevel) return;
    pushMin(FGone, id);
    // With no object left at a higher ID2 the next lower one counts, which the index does not hold.
    if (--FLive == 0 && FLevel > 0) FValid = false;
}

void TFreeIDIndex::Next(int32_t& id, uint8_t& id2) {
    while (!FGone.empty() && !FIDs.empty() && FIDs.front() == FGone.front()) {
        popMin(FIDs);
        popMin(FGone);
    }
    NextOf(FLevel, FIDs.empty() ? nullptr : &FIDs.front(), id, id2);
}

void TFreeIDIndex::NextOf(uint8_t level, const int32_t* smallest, int32_t& id, uint8_t& id2) {
    // At ID2 0 the search starts from -1; at a higher ID2 from the first object there.
    int32_t candidate = level == 0 ? -1 : (smallest ? *smallest : -1);
    if (level == 0 && smallest) candidate = std::min(candidate, *smallest);
    if (candidate == -2147483646) {
        id = -1;
        id2 = uint8_t(level + 1);
    } else {
        id = candidate - 1;
        id2 = level;
    }
}
