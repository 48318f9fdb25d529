#pragma once
// The platform's own texts in the UI language: the message-box texts and the key names of shortcut texts
// come from a built-in table of cultures, chosen by locale id, culture name or language code.
#include <QString>

#include <array>

namespace ui {

class TVclLanguageHelper {
public:
    enum TMenuKeyCap : int {
        mkcBkSp,
        mkcTab,
        mkcEsc,
        mkcEnter,
        mkcSpace,
        mkcPgUp,
        mkcPgDn,
        mkcEnd,
        mkcHome,
        mkcLeft,
        mkcUp,
        mkcRight,
        mkcDown,
        mkcIns,
        mkcDel,
        mkcShift,
        mkcCtrl,
        mkcAlt,
    };
    static constexpr int kMenuKeyCapCount = mkcAlt + 1;

    // Each text field is named after the platform text it replaces.
    struct TVclResourceStrings {
        const char16_t* Culture;
        const char16_t *SMsgDlgWarning, *SMsgDlgError, *SMsgDlgInformation, *SMsgDlgConfirm, *SMsgDlgYes,
            *SMsgDlgNo, *SMsgDlgOK, *SMsgDlgCancel, *SMsgDlgHelp, *SMsgDlgHelpNone, *SMsgDlgHelpHelp,
            *SMsgDlgAbort, *SMsgDlgRetry, *SMsgDlgIgnore, *SMsgDlgAll, *SMsgDlgNoToAll, *SMsgDlgYesToAll,
            *SMsgDlgClose;
        const char16_t *SmkcBkSp, *SmkcTab, *SmkcEsc, *SmkcEnter, *SmkcSpace, *SmkcPgUp, *SmkcPgDn, *SmkcEnd,
            *SmkcHome, *SmkcLeft, *SmkcUp, *SmkcRight, *SmkcDown, *SmkcIns, *SmkcDel, *SmkcShift, *SmkcCtrl,
            *SmkcAlt;
    };
    static constexpr int kCultureCount = 29;
    using TCultureTable = std::array<TVclResourceStrings, kCultureCount>;

    // The record of a Windows locale id (through its locale name), else the default record.
    static void SetVclResourceStringsByLCID(int aLCID);
    // The record of a culture such as "de-DE"; raises "Invalid format of lCulture" unless its third character
    // is "-".
    static void SetVclResourceStringsByCulture(const QString& aCulture);
    // The record of a two-letter language code; raises "Invalid format of aCulture" for any other length.
    static void SetVclResourceStringsByLanguageCode(const QString& aLanguage);

    // The table in search order; en-gb first.
    static const TCultureTable& Cultures();
    static const TVclResourceStrings& DefaultRecord();
    static const TVclResourceStrings& RecordForCulture(const QString& aCulture);
    static const TVclResourceStrings& RecordForLanguageCode(const QString& aLanguage);
    // Puts the record's texts into the platform's slots and reloads MenuKeyCaptions from them.
    static void Apply(const TVclResourceStrings& aRecord);
};

// The Windows locale name of a locale id ("de-DE" for 1031): the ids of the UI languages and of the cultures
// of the table; empty for any other.
QString LocaleNameOfLCID(int aLCID);

// The key names of shortcut texts, by TMenuKeyCap: empty until the first culture is applied.
const std::array<QString, TVclLanguageHelper::kMenuKeyCapCount>& MenuKeyCaptions();
// Empties MenuKeyCaptions again (at program end).
void ReleaseMenuKeyCaptions();

// The text of a shortcut word (key code in the low byte; 0x2000 shift, 0x4000 control, 0x8000 alt) with the
// key names of MenuKeyCaptions: the modifiers in the order shift, control, alt, then the key; empty when the
// key has no text.
QString TranslatedShortCutToText(int ShortCut);

// The program's start-up and shut-down: makes TranslatedShortCutToText the kit's shortcut text, and puts back
// the function it replaced and releases MenuKeyCaptions.
void InstallTranslatedShortCutText();
void RemoveTranslatedShortCutText();

} // namespace ui
