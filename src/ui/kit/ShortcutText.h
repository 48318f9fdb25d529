#pragma once
// The one place every kit control formats a shortcut. Shortcuts are the VCL shortcut word: the key's
// virtual key code in the low byte, 0x2000 shift, 0x4000 control, 0x8000 alt.
#include <QString>

namespace kit {

using ShortcutTextFunction = QString (*)(int shortCut);

// Formats a shortcut through the installed function (by default Qt's portable text).
QString shortcutText(int shortCut);

// Installs `function` (null restores the default) and returns the one it replaced.
ShortcutTextFunction setShortcutTextFunction(ShortcutTextFunction function);

// Qt's portable text of the shortcut word; empty for 0 or a key without a Qt counterpart.
QString defaultShortcutText(int shortCut);

// The platform's name of a virtual key without modifiers (Qt's native text), such as "Pause" or "*"; empty
// for a key that has no name.
QString nativeKeyName(int virtualKey);

// The shortcut word as a Qt key combination (0 when the key has no Qt counterpart).
int shortcutToQtKeys(int shortCut);

} // namespace kit
