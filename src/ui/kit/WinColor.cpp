/*
 * Unpacks a colour value byte by byte: 0xFF0000 gives QColor(0, 0, 255), blue.
 */
#include "ui/kit/WinColor.h"

namespace kit {

QColor winColor(uint32_t value) {
    if ((value & 0xFF000000u) != 0) return QColor();
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace kit
