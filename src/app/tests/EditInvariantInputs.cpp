/*
 * Turns table entries into text for a given field, types it with simulated keys, leaves the field
 * and reads a number back from what is shown. Separators are taken from the current format
 * settings at each call, so typing and reading follow the same setting. The caller fills the field
 * with replaceText before leaveBy, which also runs the queued events, so the result can be read
 * right after.
 */
#include "EditInvariantInputs.h"

#include "platform/DelphiFormat.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <map>

namespace invariants {

namespace {

QChar otherSeparator() {
    return platform::FormatSettings::current().DecimalSeparator == u',' ? u'.' : u',';
}

// The unit of a suffix (" mm" gives "mm") and another of the same kind.
QString otherUnitOf(const QString& aUnit) {
    static const std::map<QString, QString> others = {
        {QStringLiteral("mm"), QStringLiteral("cm")},       {QStringLiteral("in"), QStringLiteral("ft")},
        {QStringLiteral("kN"), QStringLiteral("kipf")},     {QStringLiteral("kipf"), QStringLiteral("lbf")},
        {QStringLiteral("lbf"), QStringLiteral("kipf")},    {QStringLiteral("N/mm²"), QStringLiteral("psi")},
        {QStringLiteral("psi"), QStringLiteral("N/mm²")},   {QStringLiteral("MPa"), QStringLiteral("psi")},
        {QStringLiteral("kg/m³"), QStringLiteral("lb/ft³")}};
    // A unit missing from the table, an empty one included, gets "m".
    const auto found = others.find(aUnit);
    return found == others.end() ? QStringLiteral("m") : found->second;
}

} // namespace

QString textOf(const char* aEntry, const QString& aUnit) {
    QString text = QString::fromUtf8(aEntry);
    // With a decimal comma and the unit mm, "2%d5 %w" becomes "2,5 cm".
    text.replace(QLatin1String("%d"), platform::FormatSettings::current().DecimalSeparator);
    text.replace(QLatin1String("%o"), otherSeparator());
    text.replace(QLatin1String("%u"), aUnit);
    text.replace(QLatin1String("%w"), otherUnitOf(aUnit));
    return text;
}

std::optional<double> firstNumberOf(const QString& aText) {
    const QChar decimal = platform::FormatSettings::current().DecimalSeparator;
    QString number;
    for (const QChar c : aText) {
        if (c.isDigit() || (c == decimal && !number.isEmpty() && !number.contains(u'.')))
            number += c.isDigit() ? c : QChar(u'.');
        else if (!number.isEmpty())
            break;
    }
    if (number.endsWith(u'.')) number.chop(1);
    if (number.isEmpty()) return std::nullopt;
    return number.toDouble();
}

void settle() {
    QApplication::processEvents();
}

// aElsewhere is used by Click alone and may be null for Tab and Enter.
void leaveBy(Leave aLeave, QWidget* aField, QWidget* aElsewhere) {
    switch (aLeave) {
    case Leave::Tab:
        QTest::keyClick(aField, Qt::Key_Tab);
        break;
    case Leave::Enter:
        QTest::keyClick(aField, Qt::Key_Return);
        break;
    case Leave::Click:
        QTest::mouseClick(aElsewhere, Qt::LeftButton, {}, aElsewhere->rect().center());
        break;
    }
    settle();
}

void replaceText(QWidget* aField, const QString& aText) {
    QTest::keyClick(aField, Qt::Key_A, Qt::ControlModifier);
    // Deleting first matters for an empty text, for which keyClicks sends no key at all.
    QTest::keyClick(aField, Qt::Key_Delete);
    QTest::keyClicks(aField, aText);
}

Leave leaveOf(size_t aEntryIndex) {
    // Relies on the enum's order Tab, Enter, Click: index 4 gives 1, Enter.
    return Leave(aEntryIndex % 3);
}

const char* leaveName(Leave aLeave) {
    return aLeave == Leave::Tab ? "Tab" : aLeave == Leave::Enter ? "Enter" : "a click elsewhere";
}

bool usable(const QWidget* aWidget) {
    return aWidget->isVisible() && aWidget->isEnabled() && aWidget->focusPolicy() != Qt::NoFocus;
}

} // namespace invariants
