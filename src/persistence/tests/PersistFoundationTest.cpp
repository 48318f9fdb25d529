// Options, value tree, member path, typed lookups and value conversion.
#include "TestTypes.h"

#include "persistence/Persist.h"
#include "persistence/PersistUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testtypes;

namespace {

// Converts one value of T to a node and back into a fresh T.
template <class T> struct RoundTrip {
    TPersist persist;
    TPersistValuePtr node;
    T back{};
    bool ok = false;
    // The constructor does both conversions with default options. A value that converts to nothing
    // gives a null node, and then back keeps its value-initialised content and ok stays false.
    explicit RoundTrip(const T& value) {
        node = persist.FromValue(persistence::typeInfo<T>(), &value, nullptr);
        if (node) ok = persist.TryToValue(node.get(), persistence::typeInfo<T>(), &back, nullptr);
    }
};

// The target belongs to the caller and is filled beforehand, so a test can tell a value that was
// overwritten from one that a refused read left alone. The options set on persist take part in the
// read.
template <class T> bool readInto(TPersist& persist, const TPersistValue& node, T& target) {
    return persist.TryToValue(&node, persistence::typeInfo<T>(), &target, nullptr);
}

} // namespace

// The integer packs one part per byte, from the top: type names, creation, nesting, data. The
// values 3, 2, 2 and 5 mean unchanged, so 0x01020205 sets only the type part. Merging it into the
// parent 0x02010101 takes 01 for the type and the parent's 01 01 01 for the rest.
TEST(PersistOptions, MergeKeepsParentPartsOnlyForTheirUnchangedValues) {
    const auto typeAlways = TPersistInstanceOptions(pitAlwaysSaveType);
    EXPECT_EQ(typeAlways.toInt(), 0x01020205u);
    EXPECT_EQ(MergePersistInstanceOptions(TPersistInstanceOptions::fromInt(0x02010101), typeAlways).toInt(),
              0x01010101u);
    EXPECT_EQ(MergePersistInstanceOptions(TPersistInstanceOptions::fromInt(0x02000101), typeAlways).toInt(),
              0x01000101u);
    EXPECT_EQ(MergePersistInstanceOptions(TPersistInstanceOptions::fromInt(0x02010101),
                                          TPersistInstanceOptions::fromInt(0x01010101))
                  .toInt(),
              0x01010101u);
    // Only the creation byte is given here, as 0, and the other three hold their unchanged values
    // 3, 2 and 5.
    EXPECT_EQ(TPersistInstanceOptions(picNeverCreate).toInt(), 0x03000205u);
    // The low byte is the compression choice and the high byte the layout, so 0x0001 is
    // uncompressed and compact.
    EXPECT_EQ(TPersistSaveOptions(pscUncompressed, psoPrettyPrint).toInt(), 0x0101);
}

TEST(PersistOptions, FreshOptionSetHoldsTheDefaults) {
    TPersist persist;
    const TPersistOptions& o = persist.Options();
    EXPECT_TRUE(o.PersistEnumAsString);
    EXPECT_FALSE(o.PersistSetAsArray || o.AllowLoadFromUntyped || o.Diag_InfiniteLoop ||
                 o.Validation_AllFieldsOrPropsRequired || o.Validation_NoUnusedData || o.AutoList_Compact);
    EXPECT_EQ(o.NameItemsArray, "@Items");
    EXPECT_EQ(o.NameTypeString, "@Type");
    // Assigning null acts as a reset: the flag set just before falls back to its default instead
    // of being kept.
    TPersistOptions changed;
    changed.PersistSetAsArray = true;
    changed.Assign(nullptr);
    EXPECT_FALSE(changed.PersistSetAsArray);
}

// Only the first character is lowered, so the leading F stays in fValue. The lowering covers
// letters beyond ASCII, and a name that is empty or starts with an underscore passes through as it
// is.
TEST(PersistOptions, NameConversion) {
    EXPECT_EQ(GetConvertedName("FValue", pncPascalCase_CamelCase), "fValue");
    EXPECT_EQ(GetConvertedName(QString::fromUtf8("Ärger"), pncPascalCase_CamelCase),
              QString::fromUtf8("ärger"));
    EXPECT_EQ(GetConvertedName("_x", pncPascalCase_CamelCase), "_x");
    EXPECT_EQ(GetConvertedName("", pncPascalCase_CamelCase), "");
    EXPECT_EQ(GetConvertedName("FValue", pncNone), "FValue");
}

// Adding under an existing key drops the old entry and appends the new one, whatever the kinds of
// the two values. The keys a, b therefore become b, a, and a now holds a string instead of a
// number.
TEST(PersistValueTree, ReAddingAKeyMovesItLastAndNullOnlyRemoves) {
    TPersist persist;
    TPersistValue_Object* o = persist.CreateRootObject();
    o->Add_Number("a", 1);
    o->Add_Number("b", 2);
    o->Add_String("a", "again");
    EXPECT_EQ(o->Keys(), QStringList({"b", "a"}));
    EXPECT_EQ(o->Get_String("a")->Value, "again");
    // A null value still clears the old entry but puts nothing in its place, and the null comes
    // back to the caller.
    EXPECT_EQ(o->Add_PersistValue("b", nullptr), nullptr);
    EXPECT_EQ(o->Keys(), QStringList({"a"}));
    o->Add_Boolean("A", true);
    EXPECT_EQ(o->Count(), 2); // keys compare exactly
}

TEST(PersistValueTree, LargeObjectsKeepOrderThroughTheIndex) {
    TPersist persist;
    TPersistValue_Object* o = persist.CreateRootObject();
    for (int i = 0; i < 40; ++i)
        o->Add_Number(QString::number(i), i);
    // Key 3 leaves position 3 for the end, so keys 4 to 39 each move down by one. The count stays
    // 40 and the last index, 39, now holds key 3.
    o->Add_Number("3", 99);
    EXPECT_EQ(o->Count(), 40);
    EXPECT_EQ(o->GetPairByIndex(39).Key, "3");
    EXPECT_EQ(o->Get_Number("3")->Value, 99);
    // Key 4 now sits at position 3. A lookup that still used the position from before the move
    // would return a neighbour's value.
    EXPECT_EQ(o->Get_Number("4")->Value, 4);
    // A removal shifts the later entries too, so key 6 must still be found with its own value
    // afterwards.
    o->Remove("5");
    EXPECT_EQ(o->Get_Value("5"), nullptr);
    EXPECT_EQ(o->Get_Number("6")->Value, 6);
}

// A typed lookup answers null both for a missing key and for a value of another kind. Asking for
// the base type TPersistValue accepts any kind, which is how the two cases can be told apart.
TEST(PersistValueTree, LookupsOutOfRangeOrOfAnotherKind) {
    TPersist persist;
    TPersistValue_Object* o = persist.CreateRootObject();
    o->Add_String("s", "text");
    EXPECT_EQ(o->Get_Number("s"), nullptr);
    EXPECT_NE(o->Get<TPersistValue>("s"), nullptr);
    EXPECT_EQ(o->GetValueByIndex(-1), nullptr);
    EXPECT_EQ(o->GetValueByIndex(1), nullptr);
    // Pairs are returned by value, so a missing key shows as a pair with an empty key.
    EXPECT_TRUE(o->GetPairByKey("missing").Key.isEmpty());
    // Arrays have two ways to read by position: Get_Value answers null outside the range, while
    // GetValueByIndex and Delete throw. The object's GetValueByIndex above has the same name but
    // returns null.
    TPersistValue_Array* a = persist.CreateRootArray();
    a->Add_Null();
    EXPECT_EQ(a->Get_Value(1), nullptr);
    EXPECT_EQ(a->Get_Value(-1), nullptr);
    EXPECT_THROW(a->GetValueByIndex(1), EPersistRangeError);
    EXPECT_THROW(a->Delete(3), EPersistRangeError);
}

// Runs of digits compare by their number and letters without regard to case, which puts item2
// before Item3 and item10. A plain character comparison would give Item3, item10, item2.
TEST(PersistValueTree, NaturalSortByKey) {
    TPersist persist;
    TPersistValue_Object* o = persist.CreateRootObject();
    // Each child stores its own key as a member, because GetAll returns the values without their
    // keys.
    for (const char* k : {"item10", "item2", "Item3"})
        o->Add_Object(k)->Add_String("k", k);
    QStringList order;
    for (auto* child : o->GetAll<TPersistValue_Object>(true))
        order << child->Get_String("k")->Value;
    EXPECT_EQ(order, QStringList({"item2", "Item3", "item10"}));

    // Keys made of digits alone follow the same rule, so 9 comes before 10, and digits come before
    // letters.
    TPersistValue_Object* p = persist.CreateRootObject();
    for (const char* k : {"10", "9", "a"})
        p->Add_Object(k);
    QStringList keys;
    for (const auto& pair : p->GetAllPairs<TPersistValue_Object>(true))
        keys << pair.Key;
    EXPECT_EQ(keys, QStringList({"9", "10", "a"}));
}

TEST(PersistValueTree, NumbersThatAreNotFiniteBecomeNull) {
    TPersist persist;
    TPersistValue_Object* o = persist.CreateRootObject();
    // Add_Number returns the value it really stored, which need not be a number, so callers have
    // to check the kind before they use it as one.
    EXPECT_NE(o->Add_Number("nan", std::nan(""))->as<TPersistValue_Null>(), nullptr);
    // The option is consulted when a number is added, so from here on an infinity is stored as
    // text with its sign.
    persist.Options().PersistInfinityAsString = true;
    EXPECT_EQ(o->Add_Number("inf", -INFINITY)->as<TPersistValue_String>()->Value, "-Infinity");
}

// The result of GetValue tells whether the key is present, not whether its value could be
// converted. The target is written in every case here, and a missing key resets it to zero.
TEST(PersistValueTree, TypedGetValue) {
    TPersist persist;
    TPersistValue_Object* o = persist.CreateRootObject();
    o->Add_String("s", "x");
    o->Add_Number("n", 42.9);
    // Starting from -1 makes the reset by the missing key visible.
    int32_t i = -1;
    EXPECT_FALSE(o->GetValue("missing", i));
    EXPECT_EQ(i, 0);
    // The fraction is cut off, not rounded: 42.9 gives 42.
    EXPECT_TRUE(o->GetValue("n", i));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(o->GetValue("s", i)); // present but not convertible: true with the empty value
    EXPECT_EQ(i, 0);
    // The default stands in for a missing key only. The text x is present but is no number, so the
    // result is 0 and not 7.
    EXPECT_EQ(o->GetValueOrDefault<int32_t>("s", 7), 0);
    EXPECT_EQ(o->GetValueOrDefault<int32_t>("missing", 7), 7);
    EXPECT_EQ(o->GetValueOrDefault<QString>("s"), "x");
}

TEST(PersistValueTree, ValidationKeys) {
    TPersist persist;
    TPersistValue_Object* o = persist.CreateRootObject();
    o->Add_Number("a", 1);
    o->Add_Number("b", 2);
    // The exclusion is tied to the key, not to the entry: it outlives the removal and applies to
    // the value added again under a.
    o->ExcludeKeyFromValidation("a");
    o->Remove("a");
    o->Add_Number("a", 3);
    QStringList keys;
    o->GetKeysForValidation(nullptr, &keys);
    EXPECT_EQ(keys, QStringList({"b"}));
}

// A name is joined to the path with a dot, while an integer is put in brackets directly behind the
// name before it. Pushing M, 2 and N gives M[2].N. Without a root the text is empty, so it can be
// appended to a message without a check.
TEST(PersistPath, PrintJoinsMembersAndIndices) {
    TPersist persist;
    EXPECT_EQ(persist.Path_Print(), "");
    persist.Path_Init("C");
    persist.Path_Push("M");
    persist.Path_Push(2);
    persist.Path_Push("N");
    EXPECT_EQ(persist.Path_Print(), "\r\nCurrent path: C: M[2].N");
    persist.Path_Init("Other"); // only the first root starts the path
    // Three pops undo the three pushes. The root is not one of the pushed parts, so C is still
    // printed.
    persist.Path_Pop();
    persist.Path_Pop();
    persist.Path_Pop();
    EXPECT_EQ(persist.Path_Print(), "\r\nCurrent path: C");
}

// Null stands for every non-finite number by default, so an infinity loses its kind and its sign
// and comes back as NaN.
TEST(PersistConversion, NonFiniteDoublesGoThroughNull) {
    RoundTrip<double> nan(std::nan(""));
    ASSERT_TRUE(nan.ok);
    EXPECT_NE(nan.node->as<TPersistValue_Null>(), nullptr);
    EXPECT_TRUE(std::isnan(nan.back));
    RoundTrip<double> inf(INFINITY);
    EXPECT_NE(inf.node->as<TPersistValue_Null>(), nullptr);
    EXPECT_TRUE(std::isnan(inf.back));

    // The helper struct has default options of its own, so the textual form needs a separate
    // engine. Reading the text back as a double works here without AllowLoadFromUntyped.
    TPersist persist;
    persist.Options().PersistInfinityAsString = true;
    const double minusInf = -INFINITY;
    auto node = persist.FromValue(persistence::typeInfo<double>(), &minusInf, nullptr);
    double back = 0;
    ASSERT_TRUE(readInto(persist, *node, back));
    EXPECT_EQ(back, -INFINITY);
}

TEST(PersistConversion, Integers) {
    TPersist persist;
    const TPersistValue_Number big(&persist, 9007199254740993.0); // 2^53 + 1 is not a double
    int64_t i64 = 0;
    ASSERT_TRUE(readInto(persist, big, i64));
    EXPECT_EQ(i64, 9007199254740992);
    uint8_t byte = 0;
    // The value is first cut to 257, which is 0x101, and the byte keeps the low eight bits, 1. An
    // out-of-range number is therefore a success and not a refusal.
    ASSERT_TRUE(readInto(persist, TPersistValue_Number(&persist, 257.9), byte));
    EXPECT_EQ(byte, 1); // low-order bits, truncated toward zero
    // The target starts at 5 to show that null counts as a successful read that stores zero.
    int32_t i = 5;
    ASSERT_TRUE(readInto(persist, TPersistValue_Null(&persist), i));
    EXPECT_EQ(i, 0);
    i = 5;
    // Text is refused for an integer until AllowLoadFromUntyped is set. It is then parsed as a
    // decimal number and cut, so 12.7 gives 12.
    EXPECT_FALSE(readInto(persist, TPersistValue_String(&persist, "12"), i));
    persist.Options().AllowLoadFromUntyped = true;
    ASSERT_TRUE(readInto(persist, TPersistValue_String(&persist, "12.7"), i));
    EXPECT_EQ(i, 12);
    // With this diagnostic on, the null that silently became zero above raises an exception.
    persist.Options().Diag_NumberConvertError = true;
    EXPECT_THROW(readInto(persist, TPersistValue_Null(&persist), i), EConvertError);
}

namespace {
// Two names that differ only in case: a name read without regard to case is the first of them.
enum TTwins : uint8_t { twLower, twUpper };
// The parameter is unnamed because only its type matters, to pick the overload. The names stand in
// the order of the enumeration values, so index 0 belongs to twLower.
constexpr NameTable<2> fastrionEnumInfo(TTwins) {
    return {"TestUnit", "TTwins", {"twin", "TWIN"}};
}
} // namespace

// Enumerations are written by name and read from a name or an ordinal. The ordinals of the fruits
// are 0 for frApple, 1 for frPear and 2 for frPlum.
TEST(PersistConversion, Enumerations) {
    TPersist persist;
    const TFruit pear = frPear;
    EXPECT_EQ(
        persist.FromValue(persistence::typeInfo<TFruit>(), &pear, nullptr)->as<TPersistValue_String>()->Value,
        "frPear");
    TFruit f = frApple;
    EXPECT_TRUE(readInto(persist, TPersistValue_Number(&persist, 2), f));
    EXPECT_EQ(f, frPlum);
    EXPECT_FALSE(readInto(persist, TPersistValue_Number(&persist, 99), f)); // no such value: unchanged
    EXPECT_FALSE(readInto(persist, TPersistValue_String(&persist, "frBanana"), f));
    EXPECT_EQ(f, frPlum);
    EXPECT_TRUE(readInto(persist, TPersistValue_String(&persist, "FRPEAR"), f));
    EXPECT_EQ(f, frPear);
    TTwins twin = twLower;
    // The text matches the second name exactly, yet the first one wins, because the search ignores
    // case and stops at the first hit. Names that differ only in case therefore do not survive a
    // round trip.
    EXPECT_TRUE(readInto(persist, TPersistValue_String(&persist, "TWIN"), twin));
    EXPECT_EQ(twin, twLower);
    persist.Options().PersistEnumAsString = false;
    EXPECT_EQ(
        persist.FromValue(persistence::typeInfo<TFruit>(), &pear, nullptr)->as<TPersistValue_Number>()->Value,
        1);
    // The same ordinal 99 that was refused with false above now throws.
    persist.Options().Diag_EnumConvertError = true;
    EXPECT_THROW(readInto(persist, TPersistValue_Number(&persist, 99), f), EConvertError);
}

TEST(PersistConversion, SetTexts) {
    TPersist persist;
    // Bit n stands for the value with ordinal n: frApple is 1, frPear 2 and frPlum 4, so the first
    // text gives 1 + 4 = 5. The brackets are optional, and an unknown name is dropped without
    // failing the rest.
    struct Case {
        const char* text;
        uint32_t bits;
    } cases[] = {
        {"[frApple,frPlum]", 5}, {"frApple,frPlum", 5}, {"[]", 0}, {"", 0}, {"[frPear,nonsense]", 2}};
    for (const Case& c : cases) {
        // All three bits are set before the read, so a member left over from the old set would
        // show up in the result.
        TFruits s = TFruits::fromBits(7);
        ASSERT_TRUE(readInto(persist, TPersistValue_String(&persist, c.text), s)) << c.text;
        EXPECT_EQ(s.bits(), c.bits) << c.text;
    }
    const TFruits two = TFruits::fromBits(6);
    EXPECT_EQ(
        persist.FromValue(persistence::typeInfo<TFruits>(), &two, nullptr)->as<TPersistValue_String>()->Value,
        "[frPear,frPlum]");
    // An empty set is still written, as a pair of brackets, and not left out.
    const TFruits none;
    EXPECT_EQ(persist.FromValue(persistence::typeInfo<TFruits>(), &none, nullptr)
                  ->as<TPersistValue_String>()
                  ->Value,
              "[]");
    // The option changes the written form from one text to an array, and the reader accepts that
    // array as well.
    persist.Options().PersistSetAsArray = true;
    auto array = persist.FromValue(persistence::typeInfo<TFruits>(), &two, nullptr);
    ASSERT_NE(array->as<TPersistValue_Array>(), nullptr);
    TFruits back;
    ASSERT_TRUE(readInto(persist, *array, back));
    EXPECT_EQ(back.bits(), 6u);
}

TEST(PersistConversion, RecordsAreRebuiltFromZero) {
    TPersist persist;
    bool called = false;
    // The lambda gives FOnChange a target. Without it the callback would be empty from the start,
    // and the check after the read would prove nothing.
    testtypes::TLengthValue length{12.5, testtypes::lu_in, [&] { called = true; }};
    auto node = persist.FromValue(persistence::typeInfo<testtypes::TLengthValue>(), &length, nullptr);
    auto* object = node->as<TPersistValue_Object>();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Keys(), QStringList({"FValue", "FUnit"})); // the callback is not written
    EXPECT_EQ(object->Get_String("FUnit")->Value, "lu_in");

    // The record still holds lu_in when it is read again. With the key gone, the result shows
    // whether a missing field is kept or zeroed: the read replaces the whole record, callback
    // included.
    object->Remove("FUnit");
    ASSERT_TRUE(readInto(persist, *object, length));
    EXPECT_EQ(length.FValue, 12.5);
    EXPECT_EQ(length.FUnit, testtypes::lu_m); // a missing unit reads as the first unit
    EXPECT_FALSE(length.FOnChange);
    // A record can be read from an object only, so a number is refused.
    EXPECT_FALSE(readInto(persist, TPersistValue_Number(&persist, 1), length));
}

TEST(PersistConversion, TextsOfDatesColoursAndCharacters) {
    TPersist persist;
    // The value counts days from 30 December 1899, so 45000 is 15 March 2023.
    const TDate date{45000};
    EXPECT_EQ(
        persist.FromValue(persistence::typeInfo<TDate>(), &date, nullptr)->as<TPersistValue_String>()->Value,
        "2023-03-15");
    // The fraction is the part of the day, so .5 is noon. A date-time without a fraction is
    // written as a date alone.
    const TDateTime midnight{45000}, noon{45000.5};
    EXPECT_EQ(PersistUtils::String_FromDateTime(midnight.Value), "2023-03-15");
    EXPECT_EQ(PersistUtils::String_FromDateTime(noon.Value), "2023-03-15 12:00:00.000");
    EXPECT_DOUBLE_EQ(PersistUtils::String_ToDateTime("2023-03-15 12:00:00.000"), 45000.5);
    // Unreadable text gives zero, which cannot be told apart from a real day zero.
    EXPECT_EQ(PersistUtils::String_ToDate("not a date"), 0);
    TDate readBack;
    ASSERT_TRUE(readInto(persist, TPersistValue_String(&persist, "garbage"), readBack)); // success, day zero
    EXPECT_EQ(readBack.Value, 0);

    // Red sits in the low byte of the number, but the text puts it first, so the outer two bytes
    // swap places: 0x0000FF becomes #FF0000.
    const persistence::TColor red{0x0000FF};
    EXPECT_EQ(
        persist.FromValue(persistence::typeInfo<persistence::TColor>(), &red, nullptr)->as<TPersistValue_String>()->Value,
        "#FF0000");
    // The hash sign and the case of the digits make no difference when reading.
    for (const char* text : {"#ff0000", "FF0000"}) {
        persistence::TColor c;
        ASSERT_TRUE(readInto(persist, TPersistValue_String(&persist, text), c));
        EXPECT_EQ(c, red) << text;
    }
    // Colours are stricter than dates: text that is not hexadecimal throws instead of giving a
    // zero value.
    persistence::TColor c;
    EXPECT_THROW(readInto(persist, TPersistValue_String(&persist, "red"), c), EInvalidColor);

    const QChar a(u'A');
    EXPECT_EQ(
        persist.FromValue(persistence::typeInfo<QChar>(), &a, nullptr)->as<TPersistValue_String>()->Value,
        "A");
}

TEST(PersistConversion, BooleansAndArrays) {
    TPersist persist;
    bool b = false;
    // Even the word true is refused for a Boolean while AllowLoadFromUntyped is off.
    EXPECT_FALSE(readInto(persist, TPersistValue_String(&persist, "true"), b));
    persist.Options().AllowLoadFromUntyped = true;
    EXPECT_TRUE(readInto(persist, TPersistValue_String(&persist, "true"), b));
    EXPECT_TRUE(b);

    // An item that cannot be converted does not fail the array or drop out of it. It becomes 0 in
    // its place, so the later items keep their positions.
    TPersistValue_Array array(&persist);
    array.Add_Number(1);
    array.Add_String("x");
    array.Add_Number(3);
    std::vector<int32_t> ints;
    ASSERT_TRUE(readInto(persist, array, ints));
    EXPECT_EQ(ints, (std::vector<int32_t>{1, 0, 3}));
}

TEST(PersistConversion, Base64HasLineBreaksEvery76Characters) {
    // A hundred bytes make 34 groups of four, 136 characters, so there is a single break after 76
    // and 60 characters follow it.
    const QByteArray bytes(100, 'x');
    const QString text = PersistUtils::SaveBytesToBase64String(bytes);
    EXPECT_EQ(text.indexOf("\r\n"), 76);
    // Loading has to skip both the data prefix and the line break inside the text.
    EXPECT_EQ(PersistUtils::LoadBytesFromBase64String(PersistUtils::kDataUriBase64 + text), bytes);
    EXPECT_TRUE(PersistUtils::SaveBytesToBase64String(bytes, true).startsWith("data:;base64,"));
    TPersist persist;
    TPersistValue_Object* o = persist.CreateRootObject();
    // The length is given because the first byte is zero, and a plain C string would end there.
    EXPECT_EQ(o->Add_BinaryFromBase64("b", "data:;base64,AAEC")->Value, QByteArray("\x00\x01\x02", 3));
}
