#pragma once
// A set of metafiles that take one picture as tiles, row by row.
#include <QPicture>

#include <cstdint>
#include <vector>

struct TMetafilePrint {
    std::vector<QPicture> mfiles;
    std::uint8_t mcols = 0;
    std::uint8_t mrows = 0;
};
