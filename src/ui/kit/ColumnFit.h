#pragma once
// Column widths that fill a width: the grid's and the tree list's "columns fill the width".
#include <vector>

namespace kit {

// Scales `natural` widths to sum up to `available`, no column narrower than its minimum; when the minimums
// alone exceed the width, every column gets its minimum.
std::vector<int> fillWidth(const std::vector<int>& natural, const std::vector<int>& minimum, int available);

} // namespace kit
