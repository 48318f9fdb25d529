/*
 * Hands out memory slots from a growing set of equal pages, and keeps hatch contours as separately
 * owned point lists.
 */
#include "cad/geometry/VectorPool.h"

#include "platform/RuntimeErrors.h"

TVectorPool::TVectorPool(int32_t APageSize, int32_t AEntrySize)
    : FEntrySize(AEntrySize), FPageSize(APageSize) {
    if (APageSize < 1 || AEntrySize < 1) throw EAssertionFailed(QStringLiteral("Assertion fehlgeschlagen"));
    // Widening before the multiplication keeps large sizes from overflowing 32 bits.
    FArrSize = size_t(FEntrySize) * size_t(FPageSize);
    StartPage();
}

void TVectorPool::StartPage() {
    // Growing FPages moves only the owning pointers, so slots handed out earlier keep their
    // addresses.
    FPages.push_back(std::make_unique<std::byte[]>(FArrSize));
    FAktArray = FPages.back().get();
    FUsedEntries = 0;
}

void TVectorPool::GetNewVector(void*& P) {
    if (FUsedEntries >= FPageSize) StartPage();
    // With entries of 24 bytes, the third slot of a page starts at byte 48.
    P = FAktArray + size_t(FUsedEntries) * size_t(FEntrySize);
    ++FUsedEntries;
}

TPoint3DList& TKonturlistcollection::NewItem() {
    FItems.push_back(std::make_unique<TPoint3DList>());
    return *FItems.back();
}

int TKonturlistcollection::CountElements() const {
    int count = 0;
    for (const auto& contour : FItems)
        count += contour->Count();
    return count;
}

TPoint3DList& TKonturlistcollection::Items(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) throw EListIndexOutOfRange(aIndex);
    return *FItems[size_t(aIndex)];
}
