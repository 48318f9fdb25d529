#pragma once
// The change items of the data module (QueueNotifyChange, the pages' change notices) that the shell raises
// or answers.
#include <cstdint>

namespace shell {

enum : int32_t {
    kItemLanguage = 1,
    kItemDesignCode = 2,
    kItemEdges = 3,
    kItemDrawing = 7,
    kItemDesignCodeData = 8,
    kItemCalculate = 13,
    kItemCalcChannel = 22,
    kItemBoltResults = 23,
    kItemSettings = 26,
    kItemSeismicCategory = 28,
    kItemChannelPosition = 2001,
    kItemBracketBolts = 6016,
    kItemLaengszug = 11001,
};

} // namespace shell
