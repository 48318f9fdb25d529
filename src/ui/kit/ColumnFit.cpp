#include "ui/kit/ColumnFit.h"

#include <algorithm>
#include <numeric>

namespace kit {

std::vector<int> fillWidth(const std::vector<int>& natural, const std::vector<int>& minimum, int available) {
    const size_t count = natural.size();
    std::vector<int> widths(count, 0);
    std::vector<bool> fixed(count, false);
    // Columns whose share would fall below their minimum take the minimum; the others share what is left.
    for (bool again = true; again;) {
        again = false;
        int rest = available;
        long long weight = 0;
        for (size_t i = 0; i < count; ++i) {
            if (fixed[i])
                rest -= minimum[i];
            else
                weight += std::max(1, natural[i]);
        }
        if (weight == 0) {
            for (size_t i = 0; i < count; ++i)
                widths[i] = minimum[i];
            break;
        }
        int given = 0;
        size_t last = count;
        for (size_t i = 0; i < count; ++i) {
            if (fixed[i]) {
                widths[i] = minimum[i];
                continue;
            }
            widths[i] = int(std::max(0LL, (long long)rest * std::max(1, natural[i]) / weight));
            given += widths[i];
            last = i;
        }
        if (last < count) widths[last] += std::max(0, rest - given);
        for (size_t i = 0; i < count; ++i) {
            if (!fixed[i] && widths[i] < minimum[i]) {
                fixed[i] = true;
                again = true;
            }
        }
    }
    return widths;
}

} // namespace kit
