#pragma once
// Windows colour values as the pages give them: 0x00BBGGRR (red in the low byte).
#include <QColor>

#include <cstdint>

namespace kit {

// The colour of a value 0x00BBGGRR; a value with a non-zero high byte (the system colours, "none",
// "default") is no plain colour and gives an invalid QColor, which the kit reads as "keep the default".
QColor winColor(uint32_t value);

// The palette's named colours the pages use. Its green is half intensity: full-intensity green is its lime.
inline constexpr uint32_t kWinRed = 0x0000FF;
inline constexpr uint32_t kWinBlue = 0xFF0000;
inline constexpr uint32_t kWinGreen = 0x008000;

} // namespace kit
