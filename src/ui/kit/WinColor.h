#pragma once
// Windows colour values as the pages give them: 0x00BBGGRR (red in the low byte).
#include <QColor>

#include <cstdint>

namespace kit {

// The colour of a value 0x00BBGGRR; a value with a non-zero high byte (the system colours, "none",
// "default") is no plain colour and gives an invalid QColor, which the kit reads as "keep the default".
QColor winColor(uint32_t value);

} // namespace kit
