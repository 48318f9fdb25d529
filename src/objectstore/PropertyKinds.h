/*
 * Declares a class pair for each scalar kind, built from shared templates so that the rules for a
 * value exist once. Text kinds add their behaviour on top of whichever property base they are
 * given, and number and date kinds take value type, defaults and conversions from a traits struct.
 * The long numeric template enforces minimum and maximum itself, whereas the short one asks the
 * definition it was created from. Thin subclasses then add an integer or a real interface, through
 * which callers can work without knowing the storage type. Most template bodies are in the source
 * file, which instantiates them explicitly.
 */
#pragma once
// The scalar property kinds: text and CharN, date, time, date-time, the integer, cardinal and real kinds,
// boolean and condition, each in its long form (a definition with range) and its short form (a value).
#include "objectstore/PropertyObject.h"

#include <QString>

#include <cstdint>

// ---- text kinds
// ---------------------------------------------------------------------------------------------- The text
// value shared by the long and the short text kinds: the text and its view height.
template <class Form> class TTextForm : public Form {
public:
    using Form::Form;
    const QString& Value_Text() const { return FValue; }
    // Stores the text at full length. In the CharN classes the length limit is applied by
    // SetValue_CharN, which ends in this setter.
    void SetValue_Text(const QString& value) {
        FValue = value;
        this->MarkChanged();
    }
    int16_t ViewHeight() const { return FViewHeight; }
    void SetViewHeight(int16_t value) {
        FViewHeight = value;
        this->MarkChanged();
    }
    bool AssignValue(const TCustomPropertyObject* source) override;
    QString GetValueAsString() const override { return this->finishValueText(FValue); }
    QString scalarText() const override { return FValue; }

protected:
    // Hook through which AssignValue delivers a foreign text. TCharNForm overrides it, so the
    // shared AssignValue respects the character limit without knowing about it.
    virtual void takeText(const QString& text) { SetValue_Text(text); }
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    int ValueSaveSize() const override { return int(FValue.size()) + 6; }
    QString FValue;
    // -1 is also what LoadValue sets for streams older than version 11, so new and old objects
    // start alike.
    int16_t FViewHeight = -1;
};

// Keeps the including files from instantiating the out-of-line members themselves; the one copy
// comes from the source file.
extern template class TTextForm<TPropertyObject>;
extern template class TTextForm<TPropertyObject_Short>;

// The length limit shared by the long and the short CharN kinds; it starts at the kind's length.
template <class TextClass> class TCharNForm : public TextClass {
public:
    using TextClass::TextClass;
    const QString& Value_CharN() const { return this->FValue; }
    // left returns the whole string when it is shorter than the limit, so short texts pass
    // unchanged: with limit 5, "abc" stays and "abcdefg" becomes "abcde".
    void SetValue_CharN(const QString& value) { this->SetValue_Text(value.left(FMaxCharCount)); }
    int32_t MaxCharCount() const { return FMaxCharCount; }
    void SetMaxCharCount(int32_t value);

protected:
    void takeText(const QString& text) override { SetValue_CharN(text); }
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    // The additional four bytes are the int32 limit that SaveValue appends after the text part.
    int ValueSaveSize() const override { return TextClass::ValueSaveSize() + 4; }
    // The initializer runs after the base constructor, so PropertyKind already returns the kind
    // passed in. Moving this field into a base that is built before the kind is known would break
    // it.
    int32_t FMaxCharCount = UniCharNLength(this->PropertyKind());
};

class TPr_Text : public TTextForm<TPropertyObject> {
public:
    // The kind is a parameter so that the CharN classes can use this constructor with their own
    // kind.
    TPr_Text(int32_t id, const QString& name, TUniversalObject* parentObject, TPropertyKind kind = pkText)
        : TTextForm(id, name, parentObject, kind) {}
    void Assign(const TPropertyObject& source) override;
};

// Deriving from TPr_Text lets code that looks for a text definition, such as
// TPr_Text_Short::SetStandardValue, find the CharN ones too.
class TPr_CharN : public TCharNForm<TPr_Text> {
public:
    TPr_CharN(int32_t id, const QString& name, TUniversalObject* parentObject, TPropertyKind kind)
        : TCharNForm(id, name, parentObject, kind) {}
    void Assign(const TPropertyObject& source) override;
};

// Generates one class per length. They differ in nothing but the kind, yet being separate types
// they cannot be mixed in Assign, which compares exact classes; AssignValue works between them and
// cuts to the receiver's limit.
#define FASTRION_CHARN_CLASS(cls, kind)                                                                      \
    class cls : public TPr_CharN {                                                                           \
    public:                                                                                                  \
        cls(int32_t id, const QString& name, TUniversalObject* parentObject)                                 \
            : TPr_CharN(id, name, parentObject, kind) {}                                                     \
    };
FASTRION_CHARN_CLASS(TPr_Char5, pkChar5)
FASTRION_CHARN_CLASS(TPr_Char10, pkChar10)
FASTRION_CHARN_CLASS(TPr_Char20, pkChar20)
FASTRION_CHARN_CLASS(TPr_Char35, pkChar35)
FASTRION_CHARN_CLASS(TPr_Char50, pkChar50)
FASTRION_CHARN_CLASS(TPr_Char75, pkChar75)
FASTRION_CHARN_CLASS(TPr_Char100, pkChar100)
#undef FASTRION_CHARN_CLASS

class TPr_Text_Short : public TTextForm<TPropertyObject_Short> {
public:
    // The default kind is for plain text; TPr_CharN_Short passes its own.
    TPr_Text_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                   TPropertyKind kind = pkText)
        : TTextForm(sourceProperty, parentObject, kind) {}
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& source) override;
    int CompareValue(const TCustomPropertyObject* valueToCompare) const override;
};

// Covers all lengths with a single class, so the kind has no default value. Assign between two
// lengths passes the class test and carries the limit along with the text.
class TPr_CharN_Short : public TCharNForm<TPr_Text_Short> {
public:
    TPr_CharN_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject, TPropertyKind kind)
        : TCharNForm(sourceProperty, parentObject, kind) {}
    void Assign(const TPropertyObject_Short& source) override;
};

extern template class TCharNForm<TPr_Text>;
extern template class TCharNForm<TPr_Text_Short>;

// ---- numeric and date kinds
// ----------------------------------------------------------------------------------
enum class NumFamily { Integer, Real, Date, Time, DateTime, Cardinal };

// Common part of the numeric and date definitions: a unit and a format, which the ranged template
// saves in front of the value and copies in Assign.
class TPr_CustomNum : public TPropertyObject {
public:
    using TPropertyObject::TPropertyObject;
    int32_t UnitDefID() const { return FUnitDefID; }
    void SetUnitDefID(int32_t value) {
        FUnitDefID = value;
        MarkChanged();
    }
    int32_t FormatDef() const { return FFormatDef; }
    void SetFormatDef(int32_t value) {
        FFormatDef = value;
        MarkChanged();
    }
    // The value type of the range messages: 1 date, 2 time, 3 date and time, 0 a number.
    virtual int formatType() const { return 0; }

protected:
    int32_t FUnitDefID = 0;
    int32_t FFormatDef = 0;
};

// Lets callers handle byte, small and long integers through int64_t. The setters return false when
// the number does not fit the storage type or is refused, so a caller has to check them instead of
// the range of a concrete type.
class TPr_CustomNumInteger : public TPr_CustomNum {
public:
    using TPr_CustomNum::TPr_CustomNum;
    virtual int64_t GetValueAsInteger() const = 0;
    virtual bool SetValueWithInteger(int64_t newValue) = 0;
    virtual int64_t GetMaxValueAsInteger() const = 0;
    virtual bool SetMaxValueWithInteger(int64_t newMaxValue) = 0;
    virtual int64_t GetMinValueAsInteger() const = 0;
    virtual bool SetMinValueWithInteger(int64_t newMinValue) = 0;
    virtual bool SetAllValuesWithInteger(int64_t newValue, int64_t newMinValue, int64_t newMaxValue) = 0;
};

// The same idea for the real kinds with double as the common type. Here a setter can also return
// false because the number could not be stored exactly, in which case the rounded number is kept.
class TPr_CustomNumReal : public TPr_CustomNum {
public:
    using TPr_CustomNum::TPr_CustomNum;
    virtual double GetValueAsDouble() const = 0;
    virtual bool SetValueWithDouble(double newValue) = 0;
    virtual double GetMaxValueAsDouble() const = 0;
    virtual bool SetMaxValueWithDouble(double newMaxValue) = 0;
    virtual double GetMinValueAsDouble() const = 0;
    virtual bool SetMinValueWithDouble(double newMinValue) = 0;
    virtual bool SetAllValuesWithDouble(double newValue, double newMinValue, double newMaxValue) = 0;
    using TPropertyObject::GetMaxValueAsDouble;
    using TPropertyObject::GetMinValueAsDouble;
    using TPropertyObject::GetValueAsDouble;
};

// Value, minimum and maximum of one kind, with the range rules of the long forms.
template <class Base, class Traits> class TPr_Ranged : public Base {
public:
    using T = typename Traits::T;
    // Starts with the value and limits of the traits; the kind comes from there too, so it cannot
    // disagree with T.
    TPr_Ranged(int32_t id, const QString& name, TUniversalObject* parentObject);

    T Value() const { return FValue; }
    bool SetValue(T value);
    T MinValue() const { return FMin; }
    bool SetMinValue(T value);
    T MaxValue() const { return FMax; }
    bool SetMaxValue(T value);
    // The way to move a range past the current value, which SetMinValue and SetMaxValue refuse one
    // at a time.
    bool SetAllValues(T value, T minValue, T maxValue);

    void Assign(const TPropertyObject& source) override;
    bool AssignValue(const TCustomPropertyObject* source) override;
    QString GetValueAsString() const override;
    using Base::GetMaxValueAsDouble; // the real kinds' overloads without a success flag stay visible
    using Base::GetMinValueAsDouble;
    double GetMinValueAsDouble(bool& success) const override {
        // The limit is returned even when success is false, which happens for the cardinal kind.
        // Callers must look at the flag, not at the number.
        success = numericAccess();
        return Traits::toDouble(FMin);
    }
    double GetMaxValueAsDouble(bool& success) const override {
        success = numericAccess();
        return Traits::toDouble(FMax);
    }
    // For a floating-point T this cuts off the fraction, 2.9 becoming 2, so assignNumeric checks
    // the kind of the source before using it.
    int64_t scalarInteger() const override { return int64_t(FValue); }
    double scalarReal() const override { return Traits::toDouble(FValue); }
    int formatType() const override { return Traits::formatType; }
    // Kind-checked numeric writes: False when the argument does not fit or is not stored exactly.
    bool setFromInteger(int64_t value);
    bool setFromDouble(double value);

protected:
    // Decided by the family alone: every kind but the cardinal one offers its limits as double.
    static bool numericAccess() { return Traits::family != NumFamily::Cardinal; }
    // Asked by SetValue alone. SetAllValues and the limit setters apply their tests regardless of
    // the answer.
    virtual bool checksRange() const { return true; }
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    // Eight bytes for the unit and the format, then value, minimum and maximum: with a T of four
    // bytes that is 8 + 12 = 20.
    int ValueSaveSize() const override { return 8 + 3 * int(sizeof(T)); }

    // The setters keep the value between the two limits where the range test is active. Loading
    // fills the three fields without that test.
    T FValue;
    T FMin;
    T FMax;
};

// Adds the int64_t interface to a ranged integer. Reading widens without loss; writing checks the
// fit first and then goes through the normal setters with their range rules.
template <class Traits> class TPr_IntegerKind : public TPr_Ranged<TPr_CustomNumInteger, Traits> {
    using Ranged = TPr_Ranged<TPr_CustomNumInteger, Traits>;

public:
    using Ranged::Ranged;
    int64_t GetValueAsInteger() const override { return this->FValue; }
    // Shares setFromInteger with AssignValue, so a value typed in by number and one taken from
    // another property follow the same checks.
    bool SetValueWithInteger(int64_t v) override { return this->setFromInteger(v); }
    int64_t GetMaxValueAsInteger() const override { return this->FMax; }
    bool SetMaxValueWithInteger(int64_t v) override;
    int64_t GetMinValueAsInteger() const override { return this->FMin; }
    bool SetMinValueWithInteger(int64_t v) override;
    bool SetAllValuesWithInteger(int64_t v, int64_t minValue, int64_t maxValue) override;
};

// Adds the double interface to a ranged real kind. The using declarations are needed because the
// overrides without a flag would otherwise hide the overloads with a success flag.
template <class Traits> class TPr_RealKind : public TPr_Ranged<TPr_CustomNumReal, Traits> {
    using Ranged = TPr_Ranged<TPr_CustomNumReal, Traits>;

public:
    using Ranged::GetMaxValueAsDouble;
    using Ranged::GetMinValueAsDouble;
    using Ranged::Ranged;
    double GetValueAsDouble() const override { return Traits::toDouble(this->FValue); }
    bool SetValueWithDouble(double v) override { return this->setFromDouble(v); }
    double GetMaxValueAsDouble() const override { return Traits::toDouble(this->FMax); }
    bool SetMaxValueWithDouble(double v) override;
    double GetMinValueAsDouble() const override { return Traits::toDouble(this->FMin); }
    bool SetMinValueWithDouble(double v) override;
    bool SetAllValuesWithDouble(double v, double minValue, double maxValue) override;
};

// Declared ahead for the include that follows. The definitions must be complete before
// TPr_DateTime, because deriving from TPr_Ranged with DateTimeTraits instantiates that template.
struct ByteTraits;
struct SmallIntTraits;
struct LongIntTraits;
struct CardinalTraits;
struct SingleTraits;
struct DoubleTraits;
struct MoneyTraits;
struct DateTraits;
struct TimeTraits;
struct DateTimeTraits;

#include "objectstore/PropertyKindTraits.h"

using TPr_Byte = TPr_IntegerKind<ByteTraits>;
using TPr_SmallInt = TPr_IntegerKind<SmallIntTraits>;
using TPr_LongInt = TPr_IntegerKind<LongIntTraits>;
using TPr_Single = TPr_RealKind<SingleTraits>;
using TPr_Double = TPr_RealKind<DoubleTraits>;
using TPr_Money = TPr_RealKind<MoneyTraits>;
using TPr_Cardinal = TPr_Ranged<TPr_CustomNum, CardinalTraits>;
using TPr_Date = TPr_Ranged<TPr_CustomNum, DateTraits>;
using TPr_Time = TPr_Ranged<TPr_CustomNum, TimeTraits>;

// A date-time whose type decides how it is shown and whether its limits count. Type 4 treats the
// number as a limited quantity starting at 0; for the other types SetValue stores without a range
// test.
class TPr_DateTime : public TPr_Ranged<TPr_CustomNum, DateTimeTraits> {
public:
    TPr_DateTime(int32_t id, const QString& name, TUniversalObject* parentObject);
    uint8_t DateTimeTyp() const { return FDateTimeTyp; }
    // Not a plain setter: the step from 0 to 4 replaces value, limits and unit by the start values
    // for that type.
    void SetDateTimeTyp(uint8_t value);
    void SetStartValuesDateTime();
    void SetStartValuesDateDiff();
    // Returns the type itself, so the codes 1, 2 and 3 of the range messages and the type numbers
    // have to stay in agreement.
    int formatType() const override { return FDateTimeTyp; }
    void Assign(const TPropertyObject& source) override;

protected:
    bool checksRange() const override { return FDateTimeTyp == 4; }
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    // Eight bytes for unit and format, three values of eight bytes and one byte for the type: 8 +
    // 24 + 1 = 33. It must change together with SaveValue.
    int ValueSaveSize() const override { return 33; }

private:
    uint8_t FDateTimeTyp = 0;
};

// ---- short numeric and date kinds
// ----------------------------------------------------------------------------
class TPr_CustomNum_Short : public TPropertyObject_Short {
public:
    using TPropertyObject_Short::TPropertyObject_Short;
    bool ValueTest_BySourceProperty() const { return FValueTest; }
    // Affects later calls of SetValue; a value already stored is not tested again when the switch
    // is turned on.
    void SetValueTest_BySourceProperty(bool value) { FValueTest = value; }

private:
    // On by default, so a new value respects the limits of its definition until someone turns the
    // test off.
    bool FValueTest = true;
};

// Integer access for short values. There are no limit functions here, since the limits belong to
// the definition.
class TPr_CustomNumInteger_Short : public TPr_CustomNum_Short {
public:
    using TPr_CustomNum_Short::TPr_CustomNum_Short;
    virtual int64_t GetValueAsInteger() const = 0;
    virtual bool SetValueWithInteger(int64_t newValue) = 0;
};

class TPr_CustomNumReal_Short : public TPr_CustomNum_Short {
public:
    using TPr_CustomNum_Short::TPr_CustomNum_Short;
    virtual double GetValueAsDouble() const = 0;
    virtual bool SetValueWithDouble(double newValue) = 0;
    using TPropertyObject_Short::GetValueAsDouble;
};

// Holds a single value of the type given by Traits. Long names the class its definition must have:
// SetValue reads the limits from it, and SetStandardValue the default.
template <class Base, class Traits, class Long> class TPr_RangedShort : public Base {
public:
    using T = typename Traits::T;
    // The constructor uses the default of the traits and not that of the definition, so
    // SetStandardValue has to be called to get the latter.
    TPr_RangedShort(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                    TPropertyKind kind);

    T Value() const { return FValue; }
    bool SetValue(T value);
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& source) override;
    // Gives -2 for a partner that is null or of another value kind, so the result must be tested
    // for that before it is used for sorting.
    int CompareValue(const TCustomPropertyObject* valueToCompare) const override;
    bool AssignValue(const TCustomPropertyObject* source) override;
    QString GetValueAsString() const override;
    int64_t scalarInteger() const override { return int64_t(FValue); }
    double scalarReal() const override { return Traits::toDouble(FValue); }
    bool setFromInteger(int64_t value);
    bool setFromDouble(double value);

protected:
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    // Size of the value alone, in line with SaveValue, which writes nothing else.
    int ValueSaveSize() const override { return int(sizeof(T)); }

    T FValue;
};

template <class Traits, class Long>
class TPr_IntegerKind_Short : public TPr_RangedShort<TPr_CustomNumInteger_Short, Traits, Long> {
    using Ranged = TPr_RangedShort<TPr_CustomNumInteger_Short, Traits, Long>;

public:
    TPr_IntegerKind_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                          TPropertyKind kind = Traits::kind)
        : Ranged(sourceProperty, parentObject, kind) {}
    int64_t GetValueAsInteger() const override { return this->FValue; }
    bool SetValueWithInteger(int64_t v) override { return this->setFromInteger(v); }
};

template <class Traits, class Long>
class TPr_RealKind_Short : public TPr_RangedShort<TPr_CustomNumReal_Short, Traits, Long> {
    using Ranged = TPr_RangedShort<TPr_CustomNumReal_Short, Traits, Long>;

public:
    TPr_RealKind_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                       TPropertyKind kind = Traits::kind)
        : Ranged(sourceProperty, parentObject, kind) {}
    using Ranged::GetValueAsDouble;
    double GetValueAsDouble() const override { return Traits::toDouble(this->FValue); }
    bool SetValueWithDouble(double v) override { return this->setFromDouble(v); }
};

// For cardinal, date, time and date-time values, which have neither the integer nor the real
// interface. It adds just the default kind, so that the factory can create them from source and
// parent.
template <class Traits, class Long>
class TPr_OtherNum_Short : public TPr_RangedShort<TPr_CustomNum_Short, Traits, Long> {
    using Ranged = TPr_RangedShort<TPr_CustomNum_Short, Traits, Long>;

public:
    TPr_OtherNum_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                       TPropertyKind kind = Traits::kind)
        : Ranged(sourceProperty, parentObject, kind) {}
};

using TPr_Byte_Short = TPr_IntegerKind_Short<ByteTraits, TPr_Byte>;
using TPr_SmallInt_Short = TPr_IntegerKind_Short<SmallIntTraits, TPr_SmallInt>;
using TPr_LongInt_Short = TPr_IntegerKind_Short<LongIntTraits, TPr_LongInt>;
using TPr_Single_Short = TPr_RealKind_Short<SingleTraits, TPr_Single>;
using TPr_Double_Short = TPr_RealKind_Short<DoubleTraits, TPr_Double>;
using TPr_Money_Short = TPr_RealKind_Short<MoneyTraits, TPr_Money>;
using TPr_Cardinal_Short = TPr_OtherNum_Short<CardinalTraits, TPr_Cardinal>;
using TPr_Date_Short = TPr_OtherNum_Short<DateTraits, TPr_Date>;
using TPr_Time_Short = TPr_OtherNum_Short<TimeTraits, TPr_Time>;
using TPr_DateTime_Short = TPr_OtherNum_Short<DateTimeTraits, TPr_DateTime>;

// ---- boolean and condition
// -----------------------------------------------------------------------------------
class TPr_Boolean : public TPropertyObject {
public:
    // TPr_Condition passes its own kind here and otherwise reuses the boolean value and its
    // handling.
    TPr_Boolean(int32_t id, const QString& name, TUniversalObject* parentObject,
                TPropertyKind kind = pkBoolean)
        : TPropertyObject(id, name, parentObject, kind) {}
    bool Value_Boolean() const { return FValue != 0; }
    void SetValue_Boolean(bool value) {
        // Normalises to 0 or 1. A loaded byte can hold another number, which is why the readers
        // test against 0 and not for 1.
        FValue = value ? 1 : 0;
        MarkChanged();
    }
    void Assign(const TPropertyObject& source) override;
    bool AssignValue(const TCustomPropertyObject* source) override;
    QString GetValueAsString() const override { return finishValueText(UniBooleanText(FValue != 0)); }
    bool scalarBoolean() const override { return FValue != 0; }

protected:
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    int ValueSaveSize() const override { return 1; }
    uint8_t FValue = 0; // stored and read unchanged
};

// A boolean definition with two additional numbers, type and format. They are saved and copied by
// Assign, but AssignValue is inherited and transfers the truth value alone.
class TPr_Condition : public TPr_Boolean {
public:
    TPr_Condition(int32_t id, const QString& name, TUniversalObject* parentObject)
        : TPr_Boolean(id, name, parentObject, pkCondition) {}
    bool Value_Condition() const { return Value_Boolean(); }
    void SetValue_Condition(bool value) { SetValue_Boolean(value); }
    uint8_t ConditionTyp() const { return FConditionTyp; }
    void SetConditionTyp(uint8_t value) {
        FConditionTyp = value;
        MarkChanged();
    }
    int32_t ConditionFormat() const { return FConditionFormat; }
    void SetConditionFormat(int32_t value) {
        FConditionFormat = value;
        MarkChanged();
    }
    void Assign(const TPropertyObject& source) override;

protected:
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    // One byte for the value, one for the type and four for the format.
    int ValueSaveSize() const override { return 6; }

private:
    uint8_t FConditionTyp = 1;
    int32_t FConditionFormat = 0;
};

// The definition is needed just for SetStandardValue. Setting a value does not consult it, since
// there is no range to check.
class TPr_Boolean_Short : public TPropertyObject_Short {
public:
    TPr_Boolean_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                      TPropertyKind kind = pkBoolean)
        : TPropertyObject_Short(sourceProperty, parentObject, kind) {}
    bool Value_Boolean() const { return FValue != 0; }
    void SetValue_Boolean(bool value) {
        FValue = value ? 1 : 0;
        MarkChanged();
    }
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short& source) override;
    int CompareValue(const TCustomPropertyObject* valueToCompare) const override;
    bool AssignValue(const TCustomPropertyObject* source) override;
    QString GetValueAsString() const override { return finishValueText(UniBooleanText(FValue != 0)); }
    bool scalarBoolean() const override { return FValue != 0; }

protected:
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    int ValueSaveSize() const override { return 1; }
    uint8_t FValue = 0;
};

// Adds no fields: type and format stay in the definition, and the stored record is the single byte
// of the base. The kind is what tells it from a boolean, and CompareValue depends on that.
class TPr_Condition_Short : public TPr_Boolean_Short {
public:
    TPr_Condition_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                        TPropertyKind kind = pkCondition)
        : TPr_Boolean_Short(sourceProperty, parentObject, kind) {}
    bool Value_Condition() const { return Value_Boolean(); }
    void SetValue_Condition(bool value) { SetValue_Boolean(value); }
};

// Sets ValueTest_BySourceProperty when the property is a short numeric or date value.
void SetValueTestBySource(TPropertyObject_Short& property, bool value);
