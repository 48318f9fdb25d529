/*
 * Checks the value records, which carry a number, its unit and a change callback, together with
 * the quantity objects and 3D positions that exchange values with them. A record keeps the unit it
 * was made in, while conversions to double and results in the display unit follow the global
 * setting that ApplyProductModeDisplayUnits changes. The position of that call within a test
 * therefore decides which numbers are expected after it. Call counters show when a callback runs,
 * and tests of FOnChange show whether a result still carries one.
 */
#include "QuantityTestSupport.h"

#include "foundation/CustomUnitsRecords.h"
#include "foundation/Position3DValue.h"
#include "platform/RuntimeErrors.h"

#include <cmath>

namespace X = OwnCustomUnits;

TEST_F(QuantityTest, RecordKeepsItsOwnUnit) {
    const LengthRecord inches(12, lu_in);
    // 12 in times 25.4 mm gives 304.8. The conversion leaves the record itself alone, so FValue is
    // still 12 after the display units change.
    EXPECT_DOUBLE_EQ(inches.GetValueIn(lu_mm), 304.8);
    ApplyProductModeDisplayUnits(pmUSA_imperial);
    EXPECT_EQ(inches.FValue, 12.0);
    EXPECT_EQ(inches.GetValue(), 12.0);

    const LengthRecord metre(1, lu_m), millimetres(1000, lu_mm);
    ApplyProductModeDisplayUnits(pmEurope);
    // Equality compares the lengths and not the stored numbers: 1 m and 1000 mm are equal under
    // either display setting. The conversion to double gives the display unit, here 1000 / 25.4 =
    // 39.37 inches.
    EXPECT_TRUE(metre == millimetres);
    ApplyProductModeDisplayUnits(pmUSA_imperial);
    EXPECT_TRUE(metre == millimetres);
    EXPECT_FALSE(metre != millimetres);
    EXPECT_NEAR(double(metre), 39.37007874015748, 1e-12);
    EXPECT_NEAR(double(millimetres), 39.37007874015748, 1e-12);
}

TEST_F(QuantityTest, RecordOperatorsWorkInTheDocumentedUnits) {
    int calls = 0;
    const TNotifyCallback callback = [&] { ++calls; };
    const LengthRecord metre(1, lu_m, callback), half(500, lu_mm, callback);

    // A sum takes the unit of its left operand, so 1 m + 500 mm is 1.5 m and the reverse is 1500
    // mm. The result has no callback even though both operands have one, because it belongs to
    // neither.
    const LengthRecord sum1 = metre + half;
    EXPECT_EQ(sum1.FValue, 1.5);
    EXPECT_EQ(sum1.FUnit, lu_m);
    EXPECT_FALSE(sum1.FOnChange);
    const LengthRecord sum2 = half + metre;
    EXPECT_EQ(sum2.FValue, 1500.0);
    EXPECT_EQ(sum2.FUnit, lu_mm);
    EXPECT_FALSE(sum2.FOnChange);
    const LengthRecord difference = metre - half;
    EXPECT_EQ(difference.FValue, 0.5);
    EXPECT_FALSE(difference.FOnChange);

    EXPECT_TRUE(metre > half);
    EXPECT_TRUE(metre >= half);
    EXPECT_FALSE(metre < half);
    EXPECT_TRUE(half <= metre);
    EXPECT_EQ(metre / half, 2.0);

    // Scaling by a plain number and negation derive from a single record, so unlike sums they keep
    // its unit and its callback.
    const LengthRecord doubled = 2 * LengthRecord(0.5, lu_m, callback);
    EXPECT_EQ(doubled.FValue, 1.0);
    EXPECT_EQ(doubled.FUnit, lu_m);
    EXPECT_TRUE(doubled.FOnChange);
    EXPECT_EQ((metre * 3).FValue, 3.0);
    EXPECT_TRUE((metre * 3).FOnChange);
    const LengthRecord negated = -metre;
    EXPECT_EQ(negated.FValue, -1.0);
    EXPECT_TRUE(negated.FOnChange);

    // Division by zero follows floating-point rules and does not raise: 1 / 0 is infinite and 0 /
    // 0 is not a number. A record divided by a record gives a plain ratio, such as 1 m / 500 mm =
    // 2.
    const LengthRecord infinite = metre / 0;
    EXPECT_TRUE(std::isinf(infinite.FValue));
    EXPECT_EQ(infinite.FUnit, lu_m);
    EXPECT_TRUE(std::isnan((LengthRecord(0, lu_m) / 0).FValue));
    EXPECT_TRUE(std::isinf(metre / LengthRecord(0, lu_mm)));
    EXPECT_EQ(calls, 0); // no operator calls a callback
}

TEST_F(QuantityTest, RecordCallbacksAndText) {
    int calls = 0;
    LengthRecord r(5, lu_mm, [&] { ++calls; });
    // The last argument silences the callback: true leaves the count at 0, false raises it to 1.
    r.SetValueAndUnit(7, lu_cm, true);
    EXPECT_EQ(calls, 0);
    r.SetValueAndUnit(7, lu_cm, false);
    EXPECT_EQ(calls, 1);
    // Setting a value in the global unit also replaces the record's own unit, so the lu_cm from
    // above becomes lu_mm.
    r.SetValueInGlobalUnit(12.5, false);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(r.FUnit, lu_mm);
    LengthRecord copy;
    // Assign takes over the callback without calling it; otherwise the shared counter would go to
    // 3.
    copy.Assign(r);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(copy.FOnChange);
    // Create with an empty callback exchanges only the callback, so the value 12.5 has to survive.
    copy.Create(TNotifyCallback{});
    EXPECT_EQ(copy.FValue, 12.5);

    // The text conversion shows no decimals for millimetres, so 12.5 appears as 13; in centimetres
    // 1.25 appears with one decimal as 1.3.
    EXPECT_EQ(QString(r), r.AsString(true, true, false, 0));
    EXPECT_EQ(QString(r), "13 mm");
    EXPECT_EQ(r.ConvertedValueAsString(lu_cm, true, false), "1.3 cm");
    EXPECT_EQ(ForceRecord(12.5, fu_kN).AsString(true, false, false), "12.50 kN");
    EXPECT_EQ(LengthRecord::ToStr(1, lu_m, 1, true, false), "1000.0 mm");

    // The argument of RoundTo is a power of ten: -2 rounds to hundredths in the record's own unit,
    // 12.345 in to 12.35 in, and the callback goes along.
    const LengthRecord rounded = LengthRecord(12.345, lu_in, r.FOnChange).RoundTo(-2);
    EXPECT_EQ(rounded.FUnit, lu_in);
    EXPECT_DOUBLE_EQ(rounded.FValue, 12.35);
    EXPECT_TRUE(rounded.FOnChange);

    ApplyProductModeDisplayUnits(pmUSA_imperial);
    const LengthRecord empty = LengthRecord::Empty();
    EXPECT_EQ(empty.FUnit, lu_in);
    EXPECT_EQ(LengthRecord::GetUnitSuffix(), "in");
}

TEST_F(QuantityTest, RecordFromAndToQuantityObject) {
    int recordCalls = 0, objectCalls = 0;
    LengthRecord r(1, lu_mm, [&] { ++recordCalls; });
    TLengthValue object(4, lu_cm, [&] { ++objectCalls; });
    // The order matters here: the record first notifies the callback it held, then adopts the
    // object's callback. The explicit FOnChange call below therefore counts for the object and no
    // longer for the record.
    r.CreateFromCustomUnit(&object);
    EXPECT_EQ(r.FValue, 4.0);
    EXPECT_EQ(r.FUnit, lu_cm);
    EXPECT_EQ(recordCalls, 1); // the callback held before
    r.FOnChange();
    EXPECT_EQ(objectCalls, 1); // then the object's
    // A null object is accepted and leaves the value as it was.
    r.CreateFromCustomUnit(nullptr);
    EXPECT_EQ(r.FValue, 4.0);

    // The object made from a record gets the number and the unit but no callback, so changing it
    // cannot notify the record's listener.
    const auto copy = LengthRecord(2, lu_m, [&] { ++recordCalls; }).GetAsCustomUnitValue();
    EXPECT_EQ(copy->RawValue(), 2.0);
    EXPECT_EQ(copy->InternalUnit(), lu_m);
    EXPECT_FALSE(copy->OnChange());
}

TEST_F(QuantityTest, RoutinesOnRecords) {
    const LengthRecord metre(1, lu_m), millimetres(1000, lu_mm), less(999, lu_mm);
    // On a tie the first argument is returned, unit included: 1 m and 1000 mm are equal, so
    // swapping them swaps the unit of the result.
    EXPECT_EQ(MaxLengthValue(metre, millimetres).FUnit, lu_m);
    EXPECT_EQ(MaxLengthValue(millimetres, metre).FUnit, lu_mm);
    const LengthRecord larger = MaxLengthValue(less, metre);
    EXPECT_EQ(larger.FUnit, lu_m);
    EXPECT_EQ(larger.FValue, 1.0);
    // The maximum respects the sign, so -3 is larger than -5; magnitudes would give the opposite
    // answer.
    EXPECT_EQ(MaxStressValue(StressRecord(-5, su_N_mm2), StressRecord(-3, su_N_mm2)).FValue, -3.0);
    int calls = 0;
    const StressRecord magnitude = AbsStressValue(StressRecord(-2, su_psi, [&] { ++calls; }));
    EXPECT_EQ(magnitude.FValue, 2.0);
    EXPECT_EQ(magnitude.FUnit, su_psi);
    magnitude.FOnChange();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AbsFloat(-2.5L), 2.5L);
    EXPECT_EQ(AbsInt(-7), 7);
}

TEST_F(QuantityTest, ExtendedLengthRecord) {
    const XLengthRecord inches(12, X::lu_in), millimetres(300, X::lu_mm);
    // The extended units count 25 mm to the inch, so 12 in is exactly 300 mm, not the 304.8 of
    // LengthRecord. That makes the two records below a true tie, which Max and Min both give to
    // the first argument; 13 in is 325 mm and loses the minimum.
    EXPECT_EQ(inches.GetValueIn(X::lu_mm), 300.0);
    ApplyProductModeDisplayUnits(pmUSA_imperial);
    EXPECT_EQ(millimetres.GetValue(), 12.0);
    EXPECT_EQ(MaxXLengthValue(inches, millimetres).FUnit, X::lu_in);
    EXPECT_EQ(MinXLengthValue(inches, millimetres).FUnit, X::lu_in);
    EXPECT_EQ(MinXLengthValue(XLengthRecord(13, X::lu_in), millimetres).FUnit, X::lu_mm);
    EXPECT_EQ(AbsXLengthValue(XLengthRecord(-3, X::lu_cm)).FValue, 3.0);
    EXPECT_EQ(QString(millimetres), "12 in");
}

TEST_F(QuantityTest, Position3D) {
    using P = TPosition3DValue;
    // Positions give no suffix for lu_km although the plain length type does, so the two suffix
    // functions are not interchangeable.
    EXPECT_TRUE(P::GetUnitSuffix(lu_km).isEmpty());
    EXPECT_EQ(TLengthValue::GetUnitSuffix(lu_km), "km");
    const TPoint3D p{10, 0, 5};
    EXPECT_EQ(P::AsString(p, true, false, false), "x = 10 mm ;y = 0 mm ;z = 5 mm ;");
    // The last flag drops the signs: -1.4 appears as 1 and -3 as 3.
    EXPECT_EQ(P::AsString(TPoint3D{-1.4, 2, -3}, false, false, true), "x = 1 ;y = 2 ;z = 3 ;");
    const TPoint3D inMetres = P::ConvertValue(p, lu_mm, lu_m);
    EXPECT_DOUBLE_EQ(inMetres.x, 0.01);
    // Equality allows a small tolerance, wide enough for a difference of 5e-13 in one coordinate.
    EXPECT_TRUE(P::Equal(TPoint3D{1, 2, 3}, TPoint3D{1 + 5e-13, 2, 3}));
    EXPECT_FALSE(P::Equal(TPoint3D{1, 2, 3}, TPoint3D{1, 2, 3.1}));
    // The ordering fits a comparison by distance from the origin and not by coordinates: 1 is less
    // than 2 although its x is larger, and two points at distance 2 are neither less nor greater.
    EXPECT_TRUE(P::LessThan(TPoint3D{1, 0, 0}, TPoint3D{0, 0, -2}));
    EXPECT_TRUE(P::LessThanOrEqual(TPoint3D{2, 0, 0}, TPoint3D{0, 0, -2}));
    EXPECT_FALSE(P::GreaterThan(TPoint3D{2, 0, 0}, TPoint3D{0, 2, 0}));
    const TPoint3D difference = P::Subtract(TPoint3D{5, 5, 5}, TPoint3D{1, 2, 3});
    EXPECT_EQ(difference.z, 2.0);
    EXPECT_EQ(P::RoundTo(TPoint3D{2.5, 3.5, 1.26}, -1).z, 1.3);
    EXPECT_THROW(P::Divide(p, p), ENotImplemented);
    // The position is given in centimetres and read in the display unit, so x = 10 comes back as
    // 100 mm.
    TPosition3DValue value(p, lu_cm);
    EXPECT_EQ(value.Value().x, 100.0);
}
