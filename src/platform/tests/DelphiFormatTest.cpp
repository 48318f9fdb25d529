/*
 * Checks Delphi-style formatting: Format with % placeholders, FormatFloat with digit masks,
 * FloatToStr and Round. The tables run each pattern with point and comma settings, which shows
 * that the separators come from the settings and not from the pattern. Format raises FormatError
 * on a mismatch, while FormatOr tries the pattern, then the default, and at last returns the
 * pattern unchanged. Only the last test changes the current settings, and it puts them back.
 */
#include "platform/DelphiFormat.h"
#include "platform/DelphiRound.h"

#include <gtest/gtest.h>

#include <limits>

using namespace platform;

namespace {
// The decimal separator comes first, then the thousands separator.
const FormatSettings Point{u'.', u','};
const FormatSettings Comma{u',', u'.'};
const QString Beton = QStringLiteral("Beton");
} // namespace

TEST(DelphiFormat, PlaceholdersWithPointAndCommaSeparators) {
    struct Case {
        const char* pattern;
        double value;
        const char* point;
        const char* comma;
    };
    // %g keeps 15 significant digits without trailing zeros; 0.00001 stays in fixed notation,
    // while 0.0000015 turns into 1.5E-6. %e shows 15 digits as well, 14 of them after the
    // separator, and pads the exponent to three. A missing precision means two decimals, but a
    // bare point as in "%.f" means none, so 99.5 becomes 100.
    const Case cases[] = {
        {"%.2f", 12.5, "12.50", "12,50"},
        {"%.1f", -0.04, "0.0", "0,0"},   // zero at the digits shown: no minus sign
        {"%.2f", 0.125, "0.13", "0,13"}, // an exact half goes away from zero
        {"%.0f", 2.5, "3", "3"},
        {"%.0f", -2.5, "-3", "-3"},
        {"%.2f", 1.005, "1.00", "1,00"},  // 1.005 is held slightly below the half
        {"%2f", 3.14159, "3.14", "3,14"}, // width 2, default 2 decimals
        {"%8.3f", 3.14159, "   3.142", "   3,142"},
        {"%-8.1f|", 3.14159, "3.1     |", "3,1     |"},
        {"%.f", 99.5, "100", "100"},
        {"%f", 1.0, "1.00", "1,00"},
        {"%.2n", 1234567.891, "1,234,567.89", "1.234.567,89"},
        {"%.0n", -1234.5, "-1,235", "-1.235"},
        {"%.0n", 999.4, "999", "999"},
        {"%g", 0.1, "0.1", "0,1"},
        {"%g", 12.0, "12", "12"},
        {"%g", 1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
        {"%g", 0.00001, "0.00001", "0,00001"},
        {"%g", 0.0000015, "1.5E-6", "1,5E-6"},
        {"%g", 1e20, "1E20", "1E20"},
        {"%g", 123456789012345.0, "123456789012345", "123456789012345"},
        {"%e", 1.5, "1.50000000000000E+000", "1,50000000000000E+000"},
        {"%.2f %%", 87.456, "87.46 %", "87,46 %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(QString::fromUtf8(c.pattern), {c.value}, Point), QString::fromUtf8(c.point))
            << c.pattern;
        EXPECT_EQ(Format(QString::fromUtf8(c.pattern), {c.value}, Comma), QString::fromUtf8(c.comma))
            << c.pattern;
    }
}

TEST(DelphiFormat, IntegersTextsAndIndexes) {
    EXPECT_EQ(Format(QStringLiteral("%d"), {-42}, Point), QStringLiteral("-42"));
    // For integers the precision is a minimum number of digits, filled with zeros, while the width
    // fills with spaces, on the right when a minus sign is given.
    EXPECT_EQ(Format(QStringLiteral("%.4d|%5d|%-5d|"), {7, 7, 7}, Point),
              QStringLiteral("0007|    7|7    |"));
    EXPECT_EQ(Format(QStringLiteral("%x"), {255}, Point), QStringLiteral("FF"));
    EXPECT_EQ(Format(QStringLiteral("%s: %S"), {Beton, QStringLiteral("C20/25")}, Point),
              QStringLiteral("Beton: C20/25"));
    // For texts the precision is a maximum length, so "Beton" is cut to three characters.
    EXPECT_EQ(Format(QStringLiteral("%.3s"), {Beton}, Point), QStringLiteral("Bet"));
    // Indexes count from 0, so a translated pattern can change the order of the arguments.
    EXPECT_EQ(Format(QStringLiteral("%1:s %0:s"), {Beton, QStringLiteral("C20")}, Point),
              QStringLiteral("C20 Beton"));
    // The star takes the width from the arguments: 4 is used up as the width and 1 is the value.
    EXPECT_EQ(Format(QStringLiteral("%*d"), {4, 1}, Point), QStringLiteral("   1"));
    EXPECT_EQ(Format(QStringLiteral("100%%"), {}, Point), QStringLiteral("100%"));
    EXPECT_EQ(Format(QStringLiteral("%.2f"), {std::numeric_limits<double>::infinity()}, Point),
              QStringLiteral("INF"));
}

TEST(DelphiFormat, MismatchedPatternsRaiseAndFallBack) {
    const QString mismatches[] = {QStringLiteral("%d"),  QStringLiteral("%s %s"), QStringLiteral("%f"),
                                  QStringLiteral("%q"),  QStringLiteral("50 %"),  QStringLiteral("%.2"),
                                  QStringLiteral("%5:s")};
    // Each pattern meets a single text argument. %d and %f want another type, "%s %s" runs out of
    // arguments, %q is no known placeholder, "50 %" and "%.2" end before their letter, and "%5:s"
    // points past the only argument.
    for (const QString& pattern : mismatches)
        EXPECT_THROW(Format(pattern, {Beton}, Point), FormatError) << qPrintable(pattern);
    // Integers and floating-point numbers are not converted into each other, so a caller must pass
    // 2.0, not 2, for %.2f.
    EXPECT_THROW(Format(QStringLiteral("%d"), {1.5}, Point), FormatError);
    EXPECT_THROW(Format(QStringLiteral("%.2f"), {2}, Point), FormatError);
    // Widths and indexes taken from the arguments stay within them.
    EXPECT_THROW(Format(QStringLiteral("%*:s"), {-3, Beton}, Point), FormatError);
    // Padding to a thousand million characters would take about 2 GB at two bytes each, so such a
    // width raises instead.
    EXPECT_THROW(Format(QStringLiteral("%*s"), {1000000000, Beton}, Point), FormatError);

    // A pattern from the language library that does not match: the caller's default pattern is used.
    EXPECT_EQ(FormatOr(QStringLiteral("Udnyttelse %s"), QStringLiteral("Auslastung %.1f %%"), {12.34}, Comma),
              QStringLiteral("Auslastung 12,3 %"));
    // Without a usable default the pattern comes back as it stands.
    EXPECT_EQ(FormatOr(QStringLiteral("Udnyttelse %s"), QString(), {12.34}, Comma),
              QStringLiteral("Udnyttelse %s"));
    // The default fails too, since %d does not accept 12.34.
    EXPECT_EQ(FormatOr(QStringLiteral("Udnyttelse %s"), QStringLiteral("%d"), {12.34}, Comma),
              QStringLiteral("Udnyttelse %s"));
    // The pattern fits its arguments, so the missing default does not matter.
    EXPECT_EQ(FormatOr(QStringLiteral("%s rail %d"), QString(), {Beton, 3}, Point),
              QStringLiteral("Beton rail 3"));
}

TEST(DelphiFormat, FormatFloatAndFloatToStr) {
    struct Case {
        const char* format;
        double value;
        const char* point;
        const char* comma;
    };
    // A 0 in the mask forces a digit and a # shows one only if needed, so "#.##" turns 0.5 into
    // ".5". Semicolons part the sections for positive, negative and zero values. The negative
    // section gets the value without its sign, hence "(1.50)". The choice follows the rounded
    // value: 0.01 is zero under "0.0" and gives "null". A comma in the mask asks for grouping,
    // whichever character the settings use for it.
    const Case cases[] = {
        {"0.00", 3.14159, "3.14", "3,14"},
        {"#,##0.00", 1234567.5, "1,234,567.50", "1.234.567,50"},
        {"0.###", 2.5, "2.5", "2,5"},
        {"0.###", 2.0, "2", "2"},
        {"#.##", 0.5, ".5", ",5"},
        {"000", 7.0, "007", "007"},
        {"0", 2.5, "3", "3"},
        {"0.00 'mm'", 12.0, "12.00 mm", "12,00 mm"},
        {"0.00;(0.00)", -1.5, "(1.50)", "(1,50)"},
        {"0.0;-0.0;'null'", 0.01, "null", "null"},
        {"0.0", -0.01, "0.0", "0,0"},
        {"0.00E+00", 12345.0, "1.23E+04", "1,23E+04"},
        {"", 0.5, "0.5", "0,5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value, Point), QString::fromUtf8(c.point))
            << c.format;
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value, Comma), QString::fromUtf8(c.comma))
            << c.format;
    }
    // FloatToStr never groups thousands, and like %g it turns to an exponent for very small
    // values.
    EXPECT_EQ(FloatToStr(0.1, Point), QStringLiteral("0.1"));
    EXPECT_EQ(FloatToStr(-1234.5, Comma), QStringLiteral("-1234,5"));
    EXPECT_EQ(FloatToStr(1e-7, Point), QStringLiteral("1E-7"));
    EXPECT_EQ(FloatToStr(0.0, Point), QStringLiteral("0"));
}

TEST(DelphiFormat, RoundIsHalfEven) {
    // Exact halves go to the even neighbour, so 2.5 gives 2 here while Format with "%.0f" gives 3.
    // The two must not be swapped.
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(3.5), 4);
    EXPECT_EQ(Round(-2.5), -2);
    EXPECT_EQ(Round(2.6), 3);
}

TEST(DelphiFormat, CurrentSettingsCanBeReplaced) {
    const FormatSettings saved = FormatSettings::current();
    FormatSettings::setCurrent(Comma);
    // Without a settings argument Format uses the current ones. 1.25 is held exactly in binary, so
    // it is a true half and goes up to 1,3.
    EXPECT_EQ(Format(QStringLiteral("%.1f"), {1.25}), QStringLiteral("1,3"));
    FormatSettings::setCurrent(saved);
}
