#pragma once
// Fixed-size memory slots from pages that never move, for vertex data that must stay in place (the
// tessellator keeps pointers to it), and the collection of hatch boundary contours.
#include "cad/geometry/Point3DList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TVectorPool {
public:
    // Both sizes at least 1, else the assertion error.
    TVectorPool(int32_t APageSize, int32_t AEntrySize);

    // A fresh, uninitialised slot, valid until the pool is destroyed.
    void GetNewVector(void*& P);

private:
    void StartPage();

    int32_t FEntrySize;
    int32_t FPageSize;
    size_t FArrSize;
    int32_t FUsedEntries = 0;
    std::byte* FAktArray = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> FPages;
};

// Owns one point list per boundary contour.
class TKonturlistcollection {
public:
    TPoint3DList& NewItem();
    // The number of points over all contours.
    int CountElements() const;

    int Count() const { return int(FItems.size()); }
    TPoint3DList& Items(int aIndex) const;
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TPoint3DList>> FItems;
};
