/*
 * Tests how a culture name, language code or locale id selects a record of texts, and how applying
 * that record changes message boxes and shortcut texts. The helpers turn a record into string
 * lists and, going the other way, find the record whose texts the slots hold now, so a test can
 * apply a culture and ask which one arrived. Slots and key captions are shared by the whole
 * process, so the tests that change them put the defaults back.
 */
#include "QStringPrinter.h"

#include "foundation/GetResources.h"
#include "platform/RuntimeErrors.h"
#include "ui/MessageDialogTexts.h"
#include "ui/QtDialogService.h"
#include "ui/VclLanguageHelper.h"
#include "ui/kit/KeyNameTexts.h"
#include "ui/kit/ShortcutText.h"
#include "ui/xResStringUtils.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace ui;
using Record = TVclLanguageHelper::TVclResourceStrings;

namespace {

const QChar kNoBreakSpace(0x00A0);

QString text(const char16_t* value) {
    return QString::fromUtf16(value);
}

// The match is exact and case-sensitive: "de-de" is found, while "de-DE" ends in the exception.
const Record& record(const char* culture) {
    for (const Record& r : TVclLanguageHelper::Cultures())
        if (text(r.Culture) == QLatin1String(culture)) return r;
    throw std::logic_error(culture);
}

// The fields of a record after Culture, in order.
QStringList fields(const Record& r) {
    // Walks the record as an array of pointers from SMsgDlgWarning on. This needs the 36 text
    // fields to be declared one after another with the same type; a field inserted among them
    // shifts every later index used here. Fields 0 to 17 are dialog texts, 18 to 35 key names.
    const char16_t* const* first = &r.SMsgDlgWarning;
    QStringList all;
    for (int i = 0; i < 36; ++i)
        all << text(first[i]);
    return all;
}
QStringList dialogTexts(const Record& r) {
    return fields(r).mid(0, 18);
}
QStringList keyNames(const Record& r) {
    return fields(r).mid(18);
}

// The culture whose texts the slots hold now (the first of equal records).
QString appliedCulture() {
    const auto holds = [](const Record& r) {
        const QStringList dialog = dialogTexts(r);
        // Slots and record fields differ in order from slot 8 on: slot 8 takes field 11, slot 14
        // goes back to field 8 and slot 15 takes field 17. Fields 9 and 10 have no slot and are
        // not compared.
        const int fieldOfSlot[kMessageDialogTextCount] = {0,  1,  2,  3,  4,  5,  6, 7,
                                                          11, 12, 13, 14, 15, 16, 8, 17};
        for (int slot = 0; slot < kMessageDialogTextCount; ++slot)
            if (messageDialogText(MessageDialogText(slot)) != dialog[fieldOfSlot[slot]]) return false;
        const QStringList keys = keyNames(r);
        // A key name has to arrive in two places, the kit's slots and the menu captions; a record
        // that reached only one of them does not count as applied.
        for (int key = 0; key < kit::kKeyNameTextCount; ++key)
            if (kit::keyNameText(kit::KeyNameText(key)) != keys[key] ||
                MenuKeyCaptions()[size_t(key)] != keys[key])
                return false;
        return true;
    };
    for (const Record& r : TVclLanguageHelper::Cultures())
        if (holds(r)) return text(r.Culture);
    return QString();
}

// Returns the message of the assertion the call raises, or a null string when it returns normally.
// Other exceptions pass through to the test.
QString assertionOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const EAssertionFailed& e) {
        return e.message();
    }
    return QString();
}

class LanguageHelper : public ::testing::Test {
protected:
    // Starting from Finnish, a call that replaces nothing leaves appliedCulture at "fi" and can be
    // told from one that falls back to "en-gb".
    void SetUp() override { TVclLanguageHelper::SetVclResourceStringsByCulture(QStringLiteral("fi-FI")); }
    void TearDown() override {
        resetMessageDialogTexts();
        kit::resetKeyNameTexts();
        ReleaseMenuKeyCaptions();
    }
};

} // namespace

TEST_F(LanguageHelper, LocaleIdsFindTheirCulture) {
    const struct {
        int lcid;
        const char* culture;
    } cases[] = {
        {1031, "de-de"}, {2055, "de-de"}, {3079, "de-de"}, {1042, "en-gb"},  {3076, "zh-cn"}, {4108, "fr-fr"},
        {1033, "en-gb"}, {2074, "sr-sp"}, {1050, "hr"},    {12345, "en-gb"}, {0, "en-gb"},
    };
    for (const auto& c : cases) {
        // Without this step a lookup that did nothing would pass wherever neighbouring cases
        // expect the same culture, as 1031 and 2055 do.
        TVclLanguageHelper::SetVclResourceStringsByCulture(QStringLiteral("fi-FI"));
        TVclLanguageHelper::SetVclResourceStringsByLCID(c.lcid);
        EXPECT_EQ(appliedCulture(), QLatin1String(c.culture)) << c.lcid;
    }
    EXPECT_EQ(LocaleNameOfLCID(3079), QStringLiteral("de-AT"));
    for (int i = 0; i < enumCount<TLanguageSelect>(); ++i) {
        const auto language = TLanguageSelect(i);
        EXPECT_FALSE(LocaleNameOfLCID(LanguageInfo(language).LCID).isEmpty()) << enumName(language);
    }
    // An unknown id has no name, yet applying it above still selects the default record.
    EXPECT_EQ(LocaleNameOfLCID(12345), QString());
}

TEST_F(LanguageHelper, CulturesAndLanguageCodes) {
    // Case is ignored. A region without its own record falls to that of its language, as "nl-BE"
    // to "nl-nl" and "hr-HR" to plain "hr"; a language without a record, as "ko-KR", gets "en-gb".
    const struct {
        const char* name;
        const char* culture;
    } cultures[] = {
        {"DE-DE", "de-de"},   {"de-AT", "de-de"}, {"de-CH", "de-de"}, {"zh-HK", "zh-cn"}, {"en-AU", "en-gb"},
        {"en-GB", "en-gb"},   {"fr-CA", "fr-fr"}, {"it-CH", "it-it"}, {"hr-HR", "hr"},    {"ko-KR", "en-gb"},
        {"sv-SE-x", "sv-se"}, {"en-US", "en-us"}, {"nl-BE", "nl-nl"},
    };
    // Reads the culture from the returned record, which tells "en-us" from "en-gb"; appliedCulture
    // cannot, as their texts are equal.
    for (const auto& c : cultures)
        EXPECT_EQ(text(TVclLanguageHelper::RecordForCulture(QLatin1String(c.name)).Culture),
                  QLatin1String(c.culture))
            << c.name;

    TVclLanguageHelper::SetVclResourceStringsByCulture(QStringLiteral("DE-DE"));
    EXPECT_EQ(appliedCulture(), QStringLiteral("de-de"));
    TVclLanguageHelper::SetVclResourceStringsByLanguageCode(QStringLiteral("EN"));
    EXPECT_EQ(appliedCulture(), QStringLiteral("en-gb"));
    TVclLanguageHelper::SetVclResourceStringsByLanguageCode(QStringLiteral("pt"));
    EXPECT_EQ(appliedCulture(), QStringLiteral("pt-pt"));
    TVclLanguageHelper::SetVclResourceStringsByLanguageCode(QStringLiteral("ko"));
    EXPECT_EQ(appliedCulture(), QStringLiteral("en-gb"));
    EXPECT_EQ(text(TVclLanguageHelper::DefaultRecord().Culture), QStringLiteral("en-gb"));
}

TEST_F(LanguageHelper, MalformedNamesFailAndReplaceNothing) {
    const QString lCulture = QStringLiteral("Invalid format of lCulture");
    const QString aCulture = QStringLiteral("Invalid format of aCulture");
    for (const char* name : {"de", "", "deDE", "d-e-f", "de_DE"})
        EXPECT_EQ(
            assertionOf([&] { TVclLanguageHelper::SetVclResourceStringsByCulture(QLatin1String(name)); }),
            lCulture)
            << name;
    // Codes of zero, one and three characters are refused with a message that names aCulture,
    // which tells this check from the one on full culture names.
    for (const char* code : {"deu", "d", "", "de-"})
        EXPECT_EQ(assertionOf(
                      [&] { TVclLanguageHelper::SetVclResourceStringsByLanguageCode(QLatin1String(code)); }),
                  aCulture)
            << code;
    // After nine refused calls the texts from SetUp are still there. The check stands before
    // Apply(broken), so it speaks only for the names and codes.
    EXPECT_EQ(appliedCulture(), QStringLiteral("fi"));

    // Changing a copy leaves the shared table as it is. One empty field among the 36 is enough to
    // make Apply fail.
    Record broken = record("en-gb");
    broken.SmkcDel = u"";
    EXPECT_EQ(assertionOf([&] { TVclLanguageHelper::Apply(broken); }),
              QStringLiteral("New ResString is empty"));
}

TEST_F(LanguageHelper, DialogButtonsAndShortcutsFollowTheCulture) {
    QtDialogService qt;
    QStringList buttons;
    QString caption;
    // Takes the place of the blocking dialog loop: it notes the button texts and the caption, then
    // clicks the first button so that messageBox can return. The lists are cleared on each run and
    // so describe the latest box.
    qt.setRunner([&](QDialog& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        buttons.clear();
        for (QAbstractButton* button : box.buttons())
            buttons << button->text();
        caption = box.windowTitle();
        box.show();
        box.buttons().first()->click();
    });
    const auto ask = [&] {
        qt.messageBox(platform::MessageKind::Confirmation, QString(), QStringLiteral("?"),
                      platform::dbYes | platform::dbNo, platform::dbYes);
    };
    // 0x2000 is Shift and 0x4000 is Ctrl, so 0x6000 is both. The text puts Shift first: "Umsch+",
    // "Strg+", then "S".
    const int ctrlShiftS = 0x6000 | 'S';

    TVclLanguageHelper::SetVclResourceStringsByCulture(QStringLiteral("de-DE"));
    ask();
    EXPECT_TRUE(buttons.contains(QStringLiteral("&Ja"))) << buttons.join(',').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("&Nein")));
    EXPECT_EQ(caption, QStringLiteral("Bestätigen"));
    EXPECT_EQ(TranslatedShortCutToText(ctrlShiftS), QStringLiteral("Umsch+Strg+S"));

    TVclLanguageHelper::SetVclResourceStringsByCulture(QStringLiteral("en-GB"));
    ask();
    EXPECT_TRUE(buttons.contains(QStringLiteral("&Yes")));
    EXPECT_EQ(caption, QStringLiteral("Confirm"));
    EXPECT_EQ(TranslatedShortCutToText(ctrlShiftS), QStringLiteral("Shift+Ctrl+S"));

    // The kit formats through the installed routine until the start-up's installation is undone.
    InstallTranslatedShortCutText();
    InstallTranslatedShortCutText(); // twice: the default still comes back
    EXPECT_EQ(kit::shortcutText(0x8000 | 115), QStringLiteral("Alt+F4"));
    TVclLanguageHelper::SetVclResourceStringsByCulture(QStringLiteral("fr-FR"));
    // The culture changed after the installation and without a new one, so the installed routine
    // has to use the captions of the moment. Code 46 is Del, "Suppr" in French.
    EXPECT_EQ(kit::shortcutText(0x4000 | 46), QStringLiteral("Ctrl+Suppr"));
    // One removal undoes both installations and also empties the key captions, as the next two
    // checks show.
    RemoveTranslatedShortCutText();
    EXPECT_EQ(kit::shortcutText(0x4000 | 46), kit::defaultShortcutText(0x4000 | 46));
    EXPECT_EQ(MenuKeyCaptions()[TVclLanguageHelper::mkcCtrl], QString());
}

TEST_F(LanguageHelper, KeyTexts) {
    TVclLanguageHelper::SetVclResourceStringsByCulture(QStringLiteral("en-GB"));
    // The low byte is the key code; 0x2000, 0x4000 and 0x8000 add Shift, Ctrl and Alt. Number-pad
    // codes give their digit (101 - 96 = 5) and function keys their number (124 - 111 = 13). A
    // code without a name gives an empty text even with a modifier, as 0x4000 | 255 does.
    const struct {
        int shortCut;
        const char* text;
    } cases[] = {
        {8, "BkSp"},
        {9, "Tab"},
        {13, "Enter"},
        {27, "Esc"},
        {32, "Space"},
        {33, "PgUp"},
        {34, "PgDn"},
        {35, "End"},
        {36, "Home"},
        {37, "Left"},
        {38, "Up"},
        {39, "Right"},
        {40, "Down"},
        {45, "Ins"},
        {46, "Del"},
        {'0', "0"},
        {'9', "9"},
        {'A', "A"},
        {'Z', "Z"},
        {96, "0"},
        {101, "5"},
        {105, "9"},
        {112, "F1"},
        {124, "F13"},
        {135, "F24"},
        {0x2000 | 112, "Shift+F1"},
        {0xE000 | 'K', "Shift+Ctrl+Alt+K"},
        {0x8000 | 0, ""},
        {7, ""},
        {0x4000 | 255, ""},
        {19, "Pause"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslatedShortCutToText(c.shortCut), QString::fromUtf8(c.text)) << c.shortCut;
    EXPECT_FALSE(TranslatedShortCutToText(186).isEmpty()); // a punctuation key has its platform name

    // Before any culture is applied there are neither key names nor modifier prefixes.
    ReleaseMenuKeyCaptions();
    // Letters and function keys follow from the code and survive the empty captions, while Tab and
    // Del need one. Without a key name the whole text is empty, whatever the modifier.
    EXPECT_EQ(TranslatedShortCutToText(0x4000 | 'N'), QStringLiteral("N"));
    EXPECT_EQ(TranslatedShortCutToText(9), QString());
    EXPECT_EQ(TranslatedShortCutToText(0x2000 | 46), QString());
    EXPECT_EQ(TranslatedShortCutToText(124), QStringLiteral("F13"));
}

TEST(CultureTable, RecordsAsSpecified) {
    const auto& table = TVclLanguageHelper::Cultures();
    QStringList order;
    for (const Record& r : table)
        order << text(r.Culture);
    // Order counts where records are equal: appliedCulture returns the first match, and "en-gb"
    // stands before "en-ca", "en-us" and "th".
    EXPECT_EQ(order.join(' '),
              QStringLiteral("en-gb zh-cn hr cs da nl-nl bg en-ca en-us fi fr-fr de-de el hu it-it "
                             "lv lt no-no pl pt-pt ro ru sr-sp sk sl es-es sv-se th tr"));

    EXPECT_EQ(
        fields(record("de-de")),
        QStringList({"Warnung",    "Fehler",     "Informationen", "Bestätigen",  "&Ja",
                     "&Nein",      "OK",         "Abbrechen",     "&Hilfe",      "Keine Hilfe verfügbar",
                     "Hilfe",      "&Abbrechen", "&Wiederholen",  "&Ignorieren", "&Alle",
                     "&Alle Nein", "A&lle Ja",   "S&chließen",    "Rück",        "Tab",
                     "Esc",        "Eingabe",    "Leer",          "BildAuf",     "BildAb",
                     "Ende",       "Pos1",       "Links",         "Auf",         "Rechts",
                     "Ab",         "Einfg",      "Entf",          "Umsch+",      "Strg+",
                     "Alt+"}));
    const QStringList english = fields(record("en-gb"));
    EXPECT_EQ(english.mid(0, 6), QStringList({"Warning", "Error", "Information", "Confirm", "&Yes", "&No"}));
    EXPECT_EQ(english.mid(33), QStringList({"Shift+", "Ctrl+", "Alt+"}));
    for (const char* same : {"en-ca", "en-us", "th"})
        EXPECT_EQ(fields(record(same)), english) << same;

    // Cultures with key names of their own. The others must repeat the English ones exactly, so a
    // record whose keys get translated has to be added here.
    const QStringList translatedKeys = {"de-de", "fi", "fr-fr", "it-it", "no-no",
                                        "pt-pt", "ru", "es-es", "sv-se", "tr"};
    const QStringList keysWithNoBreakSpace = {"fi", "no-no", "tr"};
    for (const Record& r : table) {
        const QString culture = text(r.Culture);
        const QStringList dialog = dialogTexts(r);
        const QStringList keys = keyNames(r);
        for (const QString& field : fields(r))
            EXPECT_FALSE(field.isEmpty()) << culture.toStdString();
        if (translatedKeys.contains(culture))
            EXPECT_NE(keys, keyNames(record("en-gb"))) << culture.toStdString();
        else
            EXPECT_EQ(keys, keyNames(record("en-gb"))) << culture.toStdString();
        const int keysEnding = int(std::count_if(
            keys.begin(), keys.end(), [](const QString& key) { return key.endsWith(kNoBreakSpace); }));
        if (keysWithNoBreakSpace.contains(culture)) {
            EXPECT_GE(keysEnding, 1) << culture.toStdString();
            EXPECT_LE(keysEnding, 2) << culture.toStdString();
        } else {
            EXPECT_EQ(keysEnding, 0) << culture.toStdString();
        }
        // These five have no dialog text ending in a no-break space. Four of them hold the English
        // texts and would fail the comparison with "en-gb" below.
        if (QStringList({"en-gb", "en-ca", "en-us", "th", "de-de"}).contains(culture)) {
            for (const QString& field : dialog)
                EXPECT_FALSE(field.endsWith(kNoBreakSpace)) << culture.toStdString();
            continue;
        }
        EXPECT_NE(dialog, dialogTexts(record("en-gb"))) << culture.toStdString();
        for (int i = 0; i < 17; ++i)
            EXPECT_TRUE(dialog[i].endsWith(kNoBreakSpace)) << culture.toStdString() << i;
        // Field 17, the Close text, stands apart from the 17 before it: only "bg" ends it with the
        // no-break space.
        EXPECT_EQ(dialog[17].endsWith(kNoBreakSpace), culture == QLatin1String("bg"))
            << culture.toStdString();
    }

    // Applied texts keep their no-break space.
    TVclLanguageHelper::SetVclResourceStringsByCulture(QStringLiteral("pl-PL"));
    EXPECT_EQ(messageDialogText(SMsgDlgYes), QStringLiteral("&Tak") + kNoBreakSpace);
    EXPECT_EQ(messageDialogText(SMsgDlgClose), QStringLiteral("&Zamknij"));
    resetMessageDialogTexts();
    kit::resetKeyNameTexts();
    ReleaseMenuKeyCaptions();
}

TEST(ResStringUtils, ReplacesOneTextPerSlot) {
    const TResStringRec* yes = ResString(SMsgDlgYes);
    const TResStringRec* tab = ResString(kit::SmkcTab);
    ASSERT_TRUE(yes && tab);
    // Replacements are kept by the record's address, so two calls for one slot have to return the
    // same pointer.
    EXPECT_EQ(ResString(SMsgDlgYes), yes) << "one record per slot";

    EXPECT_TRUE(TResStringUtils::ChangeResString(yes, QStringLiteral("Oui")));
    EXPECT_TRUE(TResStringUtils::ChangeResString(yes, QStringLiteral("Ja!")));
    EXPECT_EQ(LoadResString(yes), QStringLiteral("Ja!"));
    EXPECT_EQ(messageDialogText(SMsgDlgYes), QStringLiteral("Ja!"));
    EXPECT_EQ(TResStringUtils::Replacement(yes), QStringLiteral("Ja!"));

    EXPECT_FALSE(TResStringUtils::ChangeResString(yes, QString()));
    EXPECT_EQ(LoadResString(yes), QStringLiteral("Ja!"));
    EXPECT_TRUE(TResStringUtils::ChangeResString(tab, QStringLiteral("Tabulator")));
    EXPECT_EQ(kit::keyNameText(kit::SmkcTab), QStringLiteral("Tabulator"));

    // The count is one past the last key slot, so this record names a table but no slot in it.
    const TResStringRec noSlot{TResStringRec::rtKeyName, kit::kKeyNameTextCount};
    EXPECT_FALSE(TResStringUtils::ChangeResString(&noSlot, QStringLiteral("x")));
    EXPECT_FALSE(TResStringUtils::ChangeResString(nullptr, QStringLiteral("x")));
    EXPECT_EQ(LoadResString(nullptr), QString());
    EXPECT_EQ(ResString(MessageDialogText(kMessageDialogTextCount)), nullptr);

    resetMessageDialogTexts();
    kit::resetKeyNameTexts();
    // The built-in key names are German: after the reset BkSp reads "Rück", as in the "de-de"
    // record.
    EXPECT_EQ(kit::keyNameText(kit::SmkcTab), QStringLiteral("Tab"));
    EXPECT_EQ(kit::keyNameText(kit::SmkcBkSp), QStringLiteral("Rück"));
}
