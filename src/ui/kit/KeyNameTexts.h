#pragma once
// The key names of shortcut texts, in replaceable slots. They start with the German names the platform ships;
// the UI language helpers put in those of the UI language's culture.
#include <QString>

namespace kit {

enum KeyNameText : int {
    SmkcBkSp,
    SmkcTab,
    SmkcEsc,
    SmkcEnter,
    SmkcSpace,
    SmkcPgUp,
    SmkcPgDn,
    SmkcEnd,
    SmkcHome,
    SmkcLeft,
    SmkcUp,
    SmkcRight,
    SmkcDown,
    SmkcIns,
    SmkcDel,
    SmkcShift,
    SmkcCtrl,
    SmkcAlt,
};
inline constexpr int kKeyNameTextCount = SmkcAlt + 1;

QString keyNameText(KeyNameText slot);
// An empty text leaves the slot as it is and answers false.
bool setKeyNameText(KeyNameText slot, const QString& text);
// Back to the German names.
void resetKeyNameTexts();

} // namespace kit
