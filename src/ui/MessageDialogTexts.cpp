#include "ui/MessageDialogTexts.h"

#include <array>

namespace ui {

namespace {

using Texts = std::array<QString, kMessageDialogTextCount>;

Texts germanTexts() {
    return {QStringLiteral("Warnung"),     QStringLiteral("Fehler"),       QStringLiteral("Informationen"),
            QStringLiteral("Bestätigen"),  QStringLiteral("&Ja"),          QStringLiteral("&Nein"),
            QStringLiteral("OK"),          QStringLiteral("Abbrechen"),    QStringLiteral("&Abbrechen"),
            QStringLiteral("&Wiederholen"), QStringLiteral("&Ignorieren"), QStringLiteral("&Alle"),
            QStringLiteral("&Alle Nein"),  QStringLiteral("A&lle Ja"),     QStringLiteral("&Hilfe"),
            QStringLiteral("S&chließen")};
}

Texts& texts() {
    static Texts current = germanTexts();
    return current;
}

} // namespace

QString messageDialogText(MessageDialogText slot) {
    if (slot < 0 || slot >= kMessageDialogTextCount) return QString();
    return texts()[size_t(slot)];
}

bool setMessageDialogText(MessageDialogText slot, const QString& text) {
    if (slot < 0 || slot >= kMessageDialogTextCount || text.isEmpty()) return false;
    texts()[size_t(slot)] = text;
    return true;
}

void resetMessageDialogTexts() { texts() = germanTexts(); }

} // namespace ui
