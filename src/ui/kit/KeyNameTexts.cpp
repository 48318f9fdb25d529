/*
 * Holds one process-wide set of key name texts, German at first, which the three public functions
 * read, change and reset through the same object.
 */
#include "KeyNameTexts.h"

#include "TextSlots.h"

namespace kit {

namespace {

using Texts = TextSlots<kKeyNameTextCount>::Texts;

Texts germanTexts() {
    // The modifier texts carry their own plus sign, so a key name can follow directly: "Strg+" and
    // "Entf" give "Strg+Entf".
    return {QStringLiteral("Rück"),    QStringLiteral("Tab"),   QStringLiteral("Esc"),
            QStringLiteral("Eingabe"), QStringLiteral("Leer"),  QStringLiteral("BildAuf"),
            QStringLiteral("BildAb"),  QStringLiteral("Ende"),  QStringLiteral("Pos1"),
            QStringLiteral("Links"),   QStringLiteral("Auf"),   QStringLiteral("Rechts"),
            QStringLiteral("Ab"),      QStringLiteral("Einfg"), QStringLiteral("Entf"),
            QStringLiteral("Umsch+"),  QStringLiteral("Strg+"), QStringLiteral("Alt+")};
}

TextSlots<kKeyNameTextCount>& textSlots() {
    // Created on first use, so it is ready even for callers running during static initialisation.
    static TextSlots<kKeyNameTextCount> current(&germanTexts);
    return current;
}

} // namespace

QString keyNameText(KeyNameText slot) {
    return textSlots().text(slot);
}

bool setKeyNameText(KeyNameText slot, const QString& text) {
    return textSlots().set(slot, text);
}

void resetKeyNameTexts() {
    textSlots().reset();
}

} // namespace kit
