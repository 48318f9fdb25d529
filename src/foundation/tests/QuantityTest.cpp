/*
 * Exercises the value types for lengths, forces, moments and other quantities: conversion, text
 * output, tolerant comparison, rounding, and objects that carry their own unit. Many of the calls
 * are static and depend on class-wide state, namely the display unit in GlobalUnit and the tables
 * of suffixes, decimals and factors; text output also uses the process's number format. The
 * fixture pins that format before each test and afterwards restores it and the European display
 * units. It does not restore unit factors, so a test that changes one must put it back. Many
 * results are compared as exact doubles, so reordering the arithmetic of a conversion can break
 * them.
 */
#include "QuantityTestSupport.h"

#include "platform/RuntimeErrors.h"

#include <cmath>
#include <limits>

namespace {
const double Inf = std::numeric_limits<double>::infinity();
// Decodes UTF-8 so that expected texts can hold characters such as "°" and "∞".
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}
} // namespace

// These are the units before any design code is applied. TearDown applies pmEurope, which has to
// give the same units if this test runs after others.
TEST_F(QuantityTest, StartupDisplayUnitsAndDecimals) {
    EXPECT_EQ(TLengthValue::GetUnitSuffix(), "mm");
    EXPECT_EQ(TLengthValue::GetDecimalPlaces(), 0);
    EXPECT_EQ(TForceValue::GetUnitSuffix(), "kN");
    EXPECT_EQ(TForceValue::GetDecimalPlaces(), 2);
    EXPECT_EQ(TMomentValue::GetUnitSuffix(), "kNm");
    EXPECT_EQ(TMomentValue::GetDecimalPlaces(), 2);
    EXPECT_EQ(TStressValue::GetUnitSuffix(), text("N/mm²"));
    EXPECT_EQ(TTemperatureValue::GetUnitSuffix(), text("°C"));
    EXPECT_EQ(TLengthValue_Large::GetUnitSuffix(), "m");
    EXPECT_EQ(TLengthValue_Large::GetDecimalPlaces(), 2);
    // With a unit given, the decimals are those of that unit and not of the display unit. Metres
    // have 3 here but 2 in TLengthValue_Large.
    EXPECT_EQ(TLengthValue::GetDecimalPlaces(lu_m), 3);
    EXPECT_EQ(TWeightValue::GetUnitSuffix(), "kg");
    EXPECT_EQ(TWeightValue::GetDecimalPlaces(), 2);
    EXPECT_EQ(TMomentValue::GetUnitSuffix(mu_kipfft), text("kipf·ft"));
    EXPECT_EQ(TAreaMomentOfInertiaValue::GetUnitSuffix(amu_cm4), "cm^4");
    EXPECT_EQ(TVolumeValue::GetUnitSuffix(), text("mm³"));
    // Metres are the one exception; for the other units the large length must agree with the plain
    // one in decimals and factor.
    for (int u = 0; u < enumCount<TLengthUnit>(); ++u) {
        if (TLengthUnit(u) == lu_m) continue;
        EXPECT_EQ(TLengthValue_Large::GetDecimalPlaces(TLengthUnit(u)),
                  TLengthValue::GetDecimalPlaces(TLengthUnit(u)));
        EXPECT_EQ(TLengthValue_Large::GetUnitSIValue(TLengthUnit(u)),
                  TLengthValue::GetUnitSIValue(TLengthUnit(u)));
    }
}

TEST_F(QuantityTest, DesignCodeSwitchesFiveKinds) {
    // The decimals follow the unit: lengths go from 0 in mm to 3 in inches, forces from 2 in kN to
    // 0 in lbf. TXLengthValue switches along, while TLengthValue_Large stays in metres.
    ApplyProductModeDisplayUnits(pmUSA_imperial);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_in);
    EXPECT_EQ(TLengthValue::GetDecimalPlaces(), 3);
    EXPECT_EQ(TForceValue::GlobalUnit, fu_lbf);
    EXPECT_EQ(TForceValue::GetDecimalPlaces(), 0);
    EXPECT_EQ(TMomentValue::GlobalUnit, mu_lbf_in);
    EXPECT_EQ(TMomentValue::GetDecimalPlaces(), 0);
    EXPECT_EQ(TStressValue::GlobalUnit, su_psi);
    EXPECT_EQ(TStressValue::GetDecimalPlaces(), 2);
    EXPECT_EQ(TTemperatureValue::GlobalUnit, tu_GradFahrenheit);
    EXPECT_EQ(TXLengthValue::GlobalUnit, OwnCustomUnits::lu_in);
    EXPECT_EQ(TLengthValue_Large::GlobalUnit, lu_m);
    // Applied directly on top of the imperial units, so a metric mode has to set these units
    // itself and cannot rely on the start values.
    ApplyProductModeDisplayUnits(pmCanada);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_mm);
    EXPECT_EQ(TForceValue::GlobalUnit, fu_kN);
    EXPECT_EQ(TMomentValue::GlobalUnit, mu_kNm);
    EXPECT_EQ(TStressValue::GlobalUnit, su_N_mm2);
    EXPECT_EQ(TTemperatureValue::GlobalUnit, tu_GradCelsius);
    EXPECT_EQ(TXLengthValue::GlobalUnit, OwnCustomUnits::lu_mm);
}

TEST_F(QuantityTest, Conversions) {
    EXPECT_EQ(TLengthValue::ConvertValue(1, lu_in, lu_mm), 25.4);
    EXPECT_EQ(TLengthValue::ConvertValue(25.4, lu_mm, lu_in), 1.0);
    // 1 kN is 1000 N, and 1000 / 9.80665 gives 101.97 kgf.
    EXPECT_EQ(TForceValue::ConvertValue(1, fu_kN, fu_kgf), 101.97162129779282);
    EXPECT_EQ(TForceValue::ConvertValue(1, fu_tonf, fu_kgf), 1000.0);
    EXPECT_EQ(TMomentValue::ConvertValue(1, mu_tonfm, mu_kgfm), 1000.0);
    // The factors are separately rounded doubles: 1 kN in N misses 1000 in the last digit but shows as
    // 1000.0.
    EXPECT_EQ(TForceValue::ConvertValue(1, fu_kN, fu_N), 999.9999999999999);
    EXPECT_EQ(TForceValue::ConvertedValueAsString(1, fu_kN, fu_N, true, false), "1000.0 N");
    // Temperatures need an offset besides the factor: 100 * 1.8 + 32 = 212. At -40 both scales
    // meet: (-40 - 32) / 1.8 = -40.
    EXPECT_EQ(TTemperatureValue::ConvertValue(100, tu_GradCelsius, tu_GradFahrenheit), 212.0);
    EXPECT_EQ(TTemperatureValue::ConvertValue(-40, tu_GradFahrenheit, tu_GradCelsius), -40.0);
    EXPECT_EQ(TTemperatureValue::ConvertedValueAsString(0, tu_GradCelsius, tu_GradFahrenheit, false, false),
              "32");
    // An ordinal outside the enumeration has to raise the assertion instead of yielding a number.
    EXPECT_THROW(TTemperatureValue::ConvertValue(1, TTemperatureUnit(7), tu_GradCelsius), EAssertionFailed);
    // Mass becomes force through standard gravity: 1 kg gives 9.80665 N, which is 0.00980665 kN.
    // The way back misses 1 in the last digit, which the two decimals of the text hide.
    EXPECT_EQ(TWeightValue::ConvertValueToForceValue(1, wu_kg, fu_kN), 0.00980665);
    EXPECT_EQ(TForceValue::ConvertValueToWeightValue(9.80665, fu_N, wu_kg), 0.9999999999999999);
    EXPECT_EQ(TWeightValue::AsString(TForceValue::ConvertValueToWeightValue(9.80665, fu_N, wu_kg), true,
                                     false, false),
              "1.00 kg");
    // Converts into the display unit, here metres: 1500 mm gives 1.5. GetValueIn below goes the
    // other way, taking 25.4 in the display unit mm and returning inches.
    EXPECT_EQ(TLengthValue_Large::ConvertedValue(1500, lu_mm), 1.5);
    EXPECT_EQ(TLengthValue::GetValueIn(25.4, lu_in), 1.0);
}

TEST_F(QuantityTest, MetricClassification) {
    // For mixed units the force part decides: kN per foot counts as metric, lbf per metre does
    // not.
    EXPECT_TRUE(TLineLoadValue::IsMetric(llu_kN_ft));
    EXPECT_TRUE(TLineLoadValue::IsMetric(llu_kg_in));
    EXPECT_TRUE(TForceValue::IsMetric(fu_tonf));
    EXPECT_TRUE(TMomentValue::IsMetric(mu_kNmm));
    EXPECT_TRUE(TMomentValue::IsMetric(mu_tonfm));
    EXPECT_FALSE(TLineLoadValue::IsMetric(llu_lbf_m));
    EXPECT_FALSE(TStressValue::IsMetric(su_psf));
    EXPECT_FALSE(TLengthValue_Large::IsMetric(lu_mi));
    // Caught by hand because the message is checked too: it has to name the class, the method and
    // the ordinal. FAIL covers the case that nothing is thrown.
    try {
        TLengthValue::IsMetric(TLengthUnit(9));
        FAIL() << "no assertion";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.message(), "TLengthValue.IsMetric: Unknown unit 9");
    }
}

TEST_F(QuantityTest, FormatValueRules) {
    // extra is added to the decimals of the unit. It stands second here but goes last in the call
    // to AsString.
    struct Case {
        double value;
        int extra;
        bool withUnit, shortest, absolute;
        const char* expected;
    };
    // Lengths in mm (0 decimals).
    const Case lengths[] = {
        {12.5, 0, false, false, false, "13"}, {12.5, 0, true, false, false, "13 mm"},
        {-0.3, 0, false, false, false, "0"},  {-2.5, 0, false, false, false, "-3"},
        {2.5, 0, false, false, false, "3"},   {-12.4, 0, true, false, true, "12 mm"},
        {Inf, 0, true, false, false, "∞ mm"}, {-Inf, 0, true, false, true, "∞ mm"},
        {Inf, 0, false, false, false, "∞"},   {1234.0, 2, false, true, false, "1234"},
    };
    // Halves go away from zero in texts: 2.5 gives "3" and -2.5 gives "-3", whereas RoundTo turns
    // 2.5 into 2. A value that rounds to zero loses its sign, so -0.3 gives "0". Infinity has no
    // digits but keeps its unit, and its sign disappears with absolute.
    for (const Case& c : lengths)
        EXPECT_EQ(TLengthValue::AsString(c.value, c.withUnit, c.shortest, c.absolute, c.extra),
                  text(c.expected))
            << c.value;
    // Forces in kN (2 decimals).
    const Case forces[] = {
        {12.5, 0, true, false, false, "12.50 kN"}, {12.5, 0, true, true, false, "12.5 kN"},
        {12, 0, false, false, false, "12.00"},     {12, 0, false, true, false, "12"},
        {0.125, 0, false, false, false, "0.13"},   {-0.004, 0, false, false, false, "0.00"},
        {1.25, -1, false, false, false, "1.3"},    {Inf, 0, true, true, false, "∞ kN"},
    };
    // shortest drops trailing zeros after rounding: "12.50" becomes "12.5" and "12.00" becomes
    // "12". An extra of -1 leaves one decimal, so 1.25 gives "1.3".
    for (const Case& c : forces)
        EXPECT_EQ(TForceValue::AsString(c.value, c.withUnit, c.shortest, c.absolute, c.extra),
                  text(c.expected))
            << c.value;
    // 1.005 m with 2 decimals: the nudge makes up for 1.005 being held below the half.
    EXPECT_EQ(TLengthValue::ConvertedValueAsString(1.005, lu_m, lu_m, false, false, -1), "1.01");
    // Lengths in mm have no decimals, so an extra of -1 makes the sum negative.
    try {
        TLengthValue::AsString(1.0, false, false, false, -1);
        FAIL() << "no assertion";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.message(), "Sum of decimal places must not be less than 0 (is -1)");
    }
    // Too many decimals are refused as well, but with a different exception than a negative sum.
    EXPECT_THROW(TLengthValue::AsString(1.0, false, false, false, 21), EInvalidArgument);
}

TEST_F(QuantityTest, FormatValueSeparatorsAndLocale) {
    // The decimal separator comes first, the thousands separator second.
    const platform::FormatSettings comma{u',', u'.'};
    struct Case {
        double value;
        bool shortest;
        const char* point;
        const char* comma;
    };
    const Case cases[] = {
        {1234567.891, false, "1,234,567.89", "1.234.567,89"},
        {1234567.891, true, "1,234,567.89", "1.234.567,89"},
        {1234567.0, true, "1,234,567", "1.234.567"},
        {-0.5, true, "-0.5", "-0,5"},
        {-1234.999, true, "-1,235", "-1.235"},
        {-0.001, false, "0.00", "0,00"},
    };
    // Rounding comes before grouping and before zeros are dropped: -1234.999 becomes -1235.00,
    // then "-1,235". The sign of -0.001 disappears together with its digits.
    for (const Case& c : cases) {
        const auto point = TCustomUnitFormatSettings::Create(false, c.shortest, false, true, {u'.', u','});
        const auto commaOptions = TCustomUnitFormatSettings::Create(false, c.shortest, false, true, comma);
        EXPECT_EQ(TForceValue::AsString(c.value, point), text(c.point)) << c.value;
        EXPECT_EQ(TForceValue::AsString(c.value, commaOptions), text(c.comma)) << c.value;
    }
    // An empty number format takes the process's format at the moment the text is made.
    TCustomUnitFormatSettings empty;
    platform::FormatSettings::setCurrent(comma);
    // The options were built while the decimal point was still in force, so the comma shows that
    // the format was looked up during this call.
    EXPECT_EQ(TForceValue::AsString(1.5, empty), "1,50");
    // The argument chooses between the "n" form, with thousands separators, and the plain "f"
    // form. The precision is the unit's decimals, 2 for kN and 0 for mm.
    EXPECT_EQ(TForceValue::GetFormatString(true), "%.2n");
    EXPECT_EQ(TLengthValue::GetFormatString(false), "%.0f");
}

TEST_F(QuantityTest, TolerantComparison) {
    using L = TLengthValue;
    // The tolerance grows with the values: near 1 a difference of 5e-13 counts as equal and 2e-12
    // does not, while near 1e6 a difference of 5e-7 still does.
    EXPECT_TRUE(L::Equal(1, 1 + 5e-13));
    EXPECT_FALSE(L::Equal(1, 1 + 2e-12));
    EXPECT_TRUE(L::Equal(1e6, 1e6 + 5e-7));
    // The strict comparisons leave the tolerance out: values that count as equal are neither less
    // nor greater, whichever of them is larger in the last digits.
    EXPECT_FALSE(L::LessThan(1, 1 + 5e-13));
    EXPECT_TRUE(L::LessThanOrEqual(1 + 5e-13, 1));
    EXPECT_TRUE(L::GreaterThanOrEqual(1, 1 + 5e-13));
    EXPECT_FALSE(L::GreaterThan(1 + 5e-13, 1));
    // Infinities cannot go through the tolerance formula. Inf - Inf is NaN, and a tolerance scaled
    // by infinity would make 1e308 equal to it.
    EXPECT_TRUE(L::LessThan(-Inf, Inf));
    EXPECT_FALSE(L::LessThan(Inf, Inf));
    EXPECT_TRUE(L::LessThanOrEqual(Inf, Inf));
    EXPECT_TRUE(L::GreaterThan(Inf, -Inf));
    EXPECT_FALSE(L::Equal(Inf, -Inf));
    EXPECT_TRUE(L::Equal(Inf, Inf));
    EXPECT_FALSE(L::Equal(Inf, 1e308));
    EXPECT_TRUE(L::LessThan(1e308, Inf));
}

// Exact ties go to the even neighbour whichever way aDigit points; values off the half go to the nearer one.
TEST_F(QuantityTest, RoundToTiesGoToEvenForPositiveAndNegativeDigits) {
    struct Case {
        double value;
        int digit;
        double expected;
    };
    // digit is the power of ten to round to, so 2 means hundreds and -2 hundredths, the opposite
    // sign of a count of decimals. 250 is 2.5 hundreds and goes to the even 2, giving 200; 350 is
    // 3.5 hundreds and gives 400. The fractions used as ties, such as 0.125, are exact in binary;
    // otherwise they would not lie on the half.
    const Case cases[] = {
        {250, 2, 200},     {350, 2, 400},     {2500, 3, 2000},     {3500, 3, 4000},     {-250, 2, -200},
        {-350, 2, -400},   {25, 1, 20},       {15, 1, 20},         {5e19, 20, 0},       {1.5e20, 20, 2e20},
        {251, 2, 300},     {249, 2, 200},     {0.5, 0, 0},         {1.5, 0, 2},         {-2.5, 0, -2},
        {0.125, -2, 0.12}, {0.375, -2, 0.38}, {-0.125, -2, -0.12}, {0.0625, -3, 0.062}, {0.1875, -3, 0.188},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TLengthValue::RoundTo(c.value, c.digit), c.expected) << c.value << " to digit " << c.digit;
}

TEST_F(QuantityTest, RoundingAndArithmetic) {
    EXPECT_EQ(TLengthValue::RoundTo(2.5, 0), 2.0);
    EXPECT_EQ(TLengthValue::RoundTo(3.5, 0), 4.0);
    EXPECT_EQ(TLengthValue::RoundTo(12.345, -2), 12.35 - 0.0); // 12.345 is held above the half
    EXPECT_EQ(TLengthValue::RoundTo(1234, 2), 1200.0);
    // The limit applies in both directions: 21 and -21 are refused, while the table above still
    // uses 20.
    EXPECT_THROW(TLengthValue::RoundTo(1, 21), EInvalidArgument);
    EXPECT_THROW(TLengthValue::RoundTo(1, -21), EInvalidArgument);
    EXPECT_EQ(TLengthValue::Subtract(5, 3), 2.0);
    // Division by zero does not throw but follows IEEE arithmetic: 1 / 0 is infinite and 0 / 0 is
    // NaN. The infinite result can still be shown as text.
    EXPECT_TRUE(std::isinf(TLengthValue::Divide(1, 0)));
    EXPECT_TRUE(std::isnan(TLengthValue::Divide(0, 0)));
    EXPECT_EQ(TLengthValue::AsString(TLengthValue::Divide(1, 0), true, false, false), "∞ mm");
}

TEST_F(QuantityTest, InstanceOperations) {
    int calls = 0;
    // The callback counts the notifications sent when the value changes.
    TLengthValue a(1, lu_m, [&] { ++calls; });
    const TLengthValue b(2, lu_m);
    EXPECT_EQ(a.Value(), 1000.0);
    a.Add(b);
    // Adding 2 m to 1 m notifies once and leaves the object in mm with a raw value of 3000, so the
    // metres it was created with are gone.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a.InternalUnit(), lu_mm);
    EXPECT_EQ(a.RawValue(), 3000.0);
    a.Negate();
    EXPECT_EQ(a.RawValue(), -3000.0);
    a.Subtract(b);
    EXPECT_EQ(a.RawValue(), -5000.0);
    EXPECT_EQ(calls, 3);
    // The last argument suppresses the notification, so the count stays at 3.
    a.SetValueAndUnit(4, lu_in, true);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(a.GetValueIn(lu_mm), 101.6);
    // 4 inches are 101.6 mm, shown without decimals as 102. The stored value is not rounded, so
    // the text in inches is still 4.000.
    EXPECT_EQ(a.AsString(true, false, false), "102 mm");
    EXPECT_EQ(a.ConvertedValueAsString(lu_in, true, false), "4.000 in");
    // Null resets the object to 0 mm, dropping the inches it held. Assigning an object takes over
    // its unit along with its value. Neither notifies.
    a.Assign(nullptr);
    EXPECT_EQ(a.RawValue(), 0.0);
    EXPECT_EQ(a.InternalUnit(), lu_mm);
    a.Assign(&b);
    EXPECT_EQ(a.InternalUnit(), lu_m);
    EXPECT_EQ(calls, 3);
    // Compares across units: 2 m against 2000 mm.
    EXPECT_TRUE(a.Equal(TLengthValue(2000, lu_mm)));
    const TLengthValue fresh;
    EXPECT_EQ(fresh.InternalUnit(), lu_mm);
}

TEST_F(QuantityTest, ExtendedLengthHasItsOwnInch) {
    namespace X = OwnCustomUnits;
    // The inch of this table is 25 mm, so 12 of them make 300 mm and not 304.8. The foot keeps
    // 304.8 mm, which is 304.8 / 25 = 12.192 of these inches.
    EXPECT_EQ(TXLengthValue::ConvertValue(12, X::lu_in, X::lu_mm), 300.0);
    EXPECT_DOUBLE_EQ(TLengthValue::ConvertValue(12, ::lu_in, ::lu_mm), 304.8);
    EXPECT_EQ(TXLengthValue::ConvertValue(1, X::lu_ft, X::lu_in), 12.192);
    EXPECT_EQ(TXLengthValue::ConvertValue(2, X::lu_km, X::lu_m),
              TLengthValue::ConvertValue(2, ::lu_km, ::lu_m));
    EXPECT_EQ(TXLengthValue::ConvertValue(1, X::lu_mi, X::lu_mm),
              TLengthValue::ConvertValue(1, ::lu_mi, ::lu_mm));
    EXPECT_EQ(TXLengthValue::GetUnitSuffix(X::lu_in), "in");
    EXPECT_EQ(TXLengthValue::GetDecimalPlaces(X::lu_in), 3);
    EXPECT_EQ(enumName(X::lu_in), "lu_in");
    EXPECT_EQ(enumInfo<TXLengthUnit>().unitName, "OwnCustomUnits");

    // Changing the length table afterwards does not reach this table.
    const double saved = TLengthValue::GetUnitSIValue(::lu_cm);
    // Doubles the centimetre, whose factor is 0.01 m, in the class-wide length table.
    TLengthValue::SetUnitSIValue(::lu_cm, 0.02);
    EXPECT_EQ(TXLengthValue::GetUnitSIValue(X::lu_cm), 0.01);
    // Restored by hand for the tests that follow. The check above does not abort the test, so this
    // line is reached even if it fails.
    TLengthValue::SetUnitSIValue(::lu_cm, saved);
}
