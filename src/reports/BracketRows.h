#pragma once
// What the bracket rows of a report family write in its own way; the rows themselves (bracket input, its
// short form and the bracket load section) are written by TDataModulReportBase (BracketRows.cpp).
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

enum class BracketQuantity { Length, Tolerance, Force, Moment };

struct BracketStyle {
    // " = " and a value of an item of kind aKind, from its number in the display unit and its display text.
    std::function<QString(BracketQuantity aKind, double aNumber, const QString& aText)> value;
    // The label of load line aLine (0 N, 1 V^y, 2 V^x, 3 M^z, 4 M^x, 5 M^y) in the full input, a rich-text
    // fragment; aKindText is the text id the bracket kind gives that line.
    std::function<QString(int aLine, int32_t aKindText)> loadLabel;
    // The short input prints the front overhang of two rails less their spacing, as the full one does.
    bool twoRailOverhangInShort = false;
    // The sub-headline of the load section: the text numbered at level 2, then aSuffix (fragments).
    QString loadSubHeadline;
    QString loadSubHeadlineSuffix;
    // Captions of the columns x, N, V^y and V^x of the bracket load tables (fragments).
    std::array<QString, 4> loadCaptions;
    // Appended to the note under the bracket tables.
    QString noteEnd;
};

// The metric value of an item: " = %.0f mm" (a tolerance " = ± %.0f mm"), " = %.2f kN", " = %.2f kNm" of
// aNumber; a BracketStyle::value.
QString MetricBracketValue(BracketQuantity aKind, double aNumber, const QString& aText);
