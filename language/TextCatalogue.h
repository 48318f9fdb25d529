#pragma once
// The compiled text catalogue: one entry per text id, sorted by id. The entries are generated at build
// time from texts-da.tsv by TextTableGenerator.
#include <cstddef>
#include <cstdint>

namespace textcatalogue {

struct Entry {
    int32_t id;
    uint16_t length; // UTF-16 units, no terminator counted; 0 for an empty text
    const char16_t* text;
};

extern const Entry kEntries[];
extern const std::size_t kEntryCount;

// The entry of `id`, or null when the catalogue has none.
const Entry* find(int32_t id) noexcept;

} // namespace textcatalogue
