#pragma once
// The marker bytes of the store's streams: object lists and records, property lists, properties and the
// values that nest lists.
#include <cstdint>

// The first four bytes after the stream version of every store file.
inline constexpr uint32_t StoreMagic = 0x4EF4AD45;

enum UniStreamToken : uint8_t {
    tokListStart = 1,
    tokListEnd = 2,
    tokObject = 3,
    tokObjectEnd = 4,
    tokLongListStart = 5,
    tokLongListEnd = 6,
    tokLongProperty = 7,
    tokLongHeaderEnd = 8,
    tokShortListStart = 9, // also the start of a table row, which is a short list
    tokShortListEnd = 10,
    tokShortProperty = 11,
    tokAppointments = 12,
    tokToDo = 15, // no longer read
    tokRefs = 18,
    tokLegacyBlock = 20,
    tokMultiListEnd = 26,
};
