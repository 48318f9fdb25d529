#pragma once
// The figures of a store tree that its next free ID depends on, kept by the top list between the searches:
// the highest ID2 of the tree and the IDs of the objects at that ID2. Only the top list's own additions and
// ID changes are followed; any other change of any tree makes every index stale (TFreeIDIndex::NoteChange).
#include <atomic>
#include <cstdint>
#include <vector>

class TFreeIDIndex {
public:
    // A store change the indexes do not follow: every index built before it is stale.
    static void NoteChange() { changes.fetch_add(1, std::memory_order_relaxed); }

    bool Current() const { return FValid && FStamp == changes.load(std::memory_order_relaxed); }
    // Starts over with the tree's highest ID2 and the IDs at it, as of now.
    void Reset(uint8_t level, std::vector<int32_t> ids);
    void Forget() { FValid = false; }
    // An object of the tree took the ID pair / gave it up.
    void Insert(int32_t id, uint8_t id2);
    void Erase(int32_t id, uint8_t id2);
    // The pair the store's rule gives a new object (see TUniversalList::FindNextFreeID).
    void Next(int32_t& id, uint8_t& id2);
    // The same rule over the highest ID2 and the smallest ID at it (none: no object at that ID2).
    static void NextOf(uint8_t level, const int32_t* smallest, int32_t& id, uint8_t& id2);

private:
    static inline std::atomic<uint64_t> changes{0};
    bool FValid = false;
    uint64_t FStamp = 0;
    uint8_t FLevel = 0;
    // Min-heaps: the IDs at FLevel taken, and those given up again (removed lazily from the top).
    std::vector<int32_t> FIDs, FGone;
    size_t FLive = 0;
};
