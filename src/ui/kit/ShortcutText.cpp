#include "ShortcutText.h"

#include "Control.h"

#include <QKeySequence>

namespace kit {

namespace {
ShortcutTextFunction gShortcutText = nullptr;
}

int shortcutToQtKeys(int shortCut) {
    const int key = qtKey(shortCut & 0xFF);
    if (key == 0) return 0;
    int combination = key;
    if (shortCut & 0x2000) combination |= Qt::SHIFT;
    if (shortCut & 0x4000) combination |= Qt::CTRL;
    if (shortCut & 0x8000) combination |= Qt::ALT;
    return combination;
}

QString defaultShortcutText(int shortCut) {
    const int keys = shortcutToQtKeys(shortCut);
    if (keys == 0) return {};
    return QKeySequence(keys).toString(QKeySequence::PortableText);
}

QString shortcutText(int shortCut) {
    return gShortcutText ? gShortcutText(shortCut) : defaultShortcutText(shortCut);
}

ShortcutTextFunction setShortcutTextFunction(ShortcutTextFunction function) {
    ShortcutTextFunction previous = gShortcutText ? gShortcutText : &defaultShortcutText;
    gShortcutText = function == &defaultShortcutText ? nullptr : function;
    return previous;
}

} // namespace kit
