/*
 * Splits a shortcut word into key and modifiers, builds a Qt key combination from them and lets Qt
 * write it as text. shortcutText goes through a replaceable function pointer shared by the whole
 * program. The key table below serves nativeKeyName only, so a shortcut on a key that qtKey does
 * not know has an empty default text.
 */
#include "ShortcutText.h"

#include "Control.h"

#include <QKeySequence>

namespace kit {

namespace {

// Null stands for defaultShortcutText.
ShortcutTextFunction gShortcutText = nullptr;

// Virtual keys beyond the control keys of kit::qtKey that have a name (US layout for the punctuation keys).
struct NamedKey {
    int virtualKey;
    int qtKey;
};
constexpr NamedKey kNamedKeys[] = {
    {3, Qt::Key_Cancel},         {12, Qt::Key_Clear},        {19, Qt::Key_Pause},
    {20, Qt::Key_CapsLock},      {41, Qt::Key_Select},       {42, Qt::Key_Print},
    {43, Qt::Key_Execute},       {44, Qt::Key_Print},        {47, Qt::Key_Help},
    {91, Qt::Key_Super_L},       {92, Qt::Key_Super_R},      {93, Qt::Key_Menu},
    {95, Qt::Key_Sleep},         {106, Qt::Key_Asterisk},    {107, Qt::Key_Plus},
    {108, Qt::Key_Comma},        {109, Qt::Key_Minus},       {110, Qt::Key_Period},
    {111, Qt::Key_Slash},        {144, Qt::Key_NumLock},     {145, Qt::Key_ScrollLock},
    {166, Qt::Key_Back},         {167, Qt::Key_Forward},     {168, Qt::Key_Refresh},
    {169, Qt::Key_Stop},         {170, Qt::Key_Search},      {171, Qt::Key_Favorites},
    {172, Qt::Key_HomePage},     {173, Qt::Key_VolumeMute},  {174, Qt::Key_VolumeDown},
    {175, Qt::Key_VolumeUp},     {176, Qt::Key_MediaNext},   {177, Qt::Key_MediaPrevious},
    {178, Qt::Key_MediaStop},    {179, Qt::Key_MediaPlay},   {180, Qt::Key_LaunchMail},
    {186, Qt::Key_Semicolon},    {187, Qt::Key_Equal},       {188, Qt::Key_Comma},
    {189, Qt::Key_Minus},        {190, Qt::Key_Period},      {191, Qt::Key_Slash},
    {192, Qt::Key_QuoteLeft},    {219, Qt::Key_BracketLeft}, {220, Qt::Key_Backslash},
    {221, Qt::Key_BracketRight}, {222, Qt::Key_Apostrophe},
};

} // namespace

QString nativeKeyName(int virtualKey) {
    int key = qtKey(virtualKey);
    // The table is asked only when qtKey has no answer. The first match makes key nonzero, which
    // stops later entries from replacing it.
    for (const NamedKey& named : kNamedKeys)
        if (key == 0 && named.virtualKey == virtualKey) key = named.qtKey;
    if (key == 0) return {};
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

int shortcutToQtKeys(int shortCut) {
    // Example: 0x6041 has the key 0x41 and the bits 0x2000 and 0x4000, so the result is that key
    // with SHIFT and CTRL but not ALT. Without a known key the modifiers are dropped too and the
    // result is 0.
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
    // The answer is never null, so a caller can install its own function and later hand this one
    // back to restore the former state.
    ShortcutTextFunction previous = gShortcutText ? gShortcutText : &defaultShortcutText;
    gShortcutText = function == &defaultShortcutText ? nullptr : function;
    return previous;
}

} // namespace kit
