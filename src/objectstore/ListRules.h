#pragma once
// Rules shared by the store's object, property and number lists.
#include <algorithm>
#include <new>
#include <vector>

// Growth: a full list grows by 4 slots while it holds fewer than 16 items and by 8 from 16 on; a cleared
// list keeps min(capacity - 1, 4) slots.
inline int UniGrownCapacity(int count) {
    return count + (count < 16 ? 4 : 8);
}
inline int UniClearedCapacity(int capacity) {
    return std::max(0, std::min(capacity - 1, 4));
}

// Makes room for n more items than the vector holds: False for n < 1, True when the room is there or was
// made. A failed allocation leaves the capacity as it was and answers what noMemory(e) answers (or raises
// what it raises). capacity is the store's count of slots; the vector's storage under it grows at least by
// half, so that growing a long list by the store's small steps does not move all items at every step.
template <class Item, class NoMemory>
bool UniReserveItems(std::vector<Item>& items, int& capacity, int n, NoMemory noMemory) {
    const int count = int(items.size());
    if (n < 1) return false;
    if (capacity - count >= n) return true;
    try {
        const size_t wanted = size_t(count + n);
        if (items.capacity() < wanted)
            items.reserve(std::max(wanted, items.capacity() + items.capacity() / 2));
        capacity = count + n;
        return true;
    } catch (const std::bad_alloc& e) {
        return noMemory(e);
    }
}

// Room for one more item: a full list grows by the store's step.
template <class Item, class NoMemory>
bool UniMakeRoom(std::vector<Item>& items, int& capacity, NoMemory noMemory) {
    const int count = int(items.size());
    return count < capacity || UniReserveItems(items, capacity, UniGrownCapacity(count) - count, noMemory);
}

// The store's gap sort (not stable): the first gap is 1 for two items, else (count - 1) div 2; for every gap,
// halving down to 1, each pair (j, j + gap) found out of order is exchanged while stepping j back by the gap.
template <class OutOfOrder, class Swap> void UniGapSort(int count, OutOfOrder outOfOrder, Swap swap) {
    if (count < 2) return;
    for (int gap = count == 2 ? 1 : (count - 1) / 2; gap > 0; gap /= 2)
        for (int i = 0; i <= count - gap - 1; ++i)
            for (int j = i; j >= 0 && outOfOrder(j, j + gap); j -= gap)
                swap(j, j + gap);
}
