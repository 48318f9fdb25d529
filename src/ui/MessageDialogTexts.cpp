/*
 * Keeps one process-wide set of message box texts, built from the German defaults when first used.
 * Reading, replacing and resetting a text all go to that one set, so a change shows in the next
 * dialog that reads it.
 */
#include "ui/MessageDialogTexts.h"

#include "ui/kit/TextSlots.h"

namespace ui {

namespace {

using Texts = kit::TextSlots<kMessageDialogTextCount>::Texts;

// The position is the slot number: "&Abbrechen" stands at 8 for SMsgDlgAbort, so a new text needs
// its enum value at the same place.
Texts germanTexts() {
    return {QStringLiteral("Warnung"),      QStringLiteral("Fehler"),      QStringLiteral("Informationen"),
            QStringLiteral("Bestätigen"),   QStringLiteral("&Ja"),         QStringLiteral("&Nein"),
            QStringLiteral("OK"),           QStringLiteral("Abbrechen"),   QStringLiteral("&Abbrechen"),
            QStringLiteral("&Wiederholen"), QStringLiteral("&Ignorieren"), QStringLiteral("&Alle"),
            QStringLiteral("&Alle Nein"),   QStringLiteral("A&lle Ja"),    QStringLiteral("&Hilfe"),
            QStringLiteral("S&chließen")};
}

kit::TextSlots<kMessageDialogTextCount>& textSlots() {
    static kit::TextSlots<kMessageDialogTextCount> current(&germanTexts);
    return current;
}

} // namespace

QString messageDialogText(MessageDialogText slot) {
    return textSlots().text(slot);
}

bool setMessageDialogText(MessageDialogText slot, const QString& text) {
    return textSlots().set(slot, text);
}

void resetMessageDialogTexts() {
    textSlots().reset();
}

} // namespace ui
