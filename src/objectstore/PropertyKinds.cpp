/*
 * Keeps, checks, converts, compares and streams scalar property values, and creates property
 * objects for a requested kind. A long object is a definition with its own value, plus limits for
 * numbers and dates; a short object holds one value and reaches its definition through
 * SourceProperty, which supplies the standard value and the limits. AssignValue accepts a source
 * of a compatible kind, reads a scalar from it and passes that to the receiver's setter, while
 * Assign demands the identical class and copies further fields too. The loading code here writes
 * fields directly, so no range test runs on stored data.
 */
#include "objectstore/PropertyKinds.h"

#include "objectstore/DataPropertyKinds.h"
#include "objectstore/ListPropertyKinds.h"

#include "objectstore/PropertyList.h"
#include "objectstore/TablePropertyKinds.h"
#include "objectstore/UniStream.h"

#include <QLocale>

#include <cmath>
#include <typeinfo>

namespace {

// As UniSameClassAs, with the class name in the refusal.
template <class T>
const T& sameClassAs(const T& self, const TCustomPropertyObject& source, const char* what) {
    // typeid on both references compares the dynamic classes, so a derived class is refused as
    // well: a TPr_Char5 cannot be assigned to a TPr_Char10, although both are TPr_CharN.
    if (typeid(source) != typeid(self))
        throw EInvalidCast(QStringLiteral("Ungültige Typumwandlung: %1").arg(QLatin1String(what)));
    // The cast needs no further test, because the equal dynamic types above prove that the source
    // is a T.
    return static_cast<const T&>(source);
}

// Writes the memory image of v. The size and byte order of T are therefore part of the stream
// layout, and changing the value type of a kind makes its older data unreadable.
template <class T> void writeValue(TUniStream& stream, T v) {
    stream.write(&v, sizeof v);
}
// Counterpart of writeValue: it must be called with the same T, because the stream holds no size
// or type mark from which a mismatch could be noticed here.
template <class T> T readValue(TUniStream& stream) {
    T v;
    stream.read(&v, sizeof v);
    return v;
}

QString numberText(double v) {
    // Fifteen significant digits hide binary rounding noise: 0.30000000000000004 is shown as 0.3.
    // The decimal separator follows the default QLocale, so this text suits display and not a
    // fixed exchange format.
    return QLocale().toString(v, 'g', 15);
}

// Picks the text form by the family of the kind. The formatType argument matters for date-time
// values alone; dates and times pass their fixed codes 1 and 2.
template <class Traits> QString valueText(typename Traits::T v, int formatType) {
    switch (Traits::family) {
    case NumFamily::Integer:
    case NumFamily::Cardinal:
        return QString::number(int64_t(v));
    case NumFamily::Real:
        return numberText(Traits::toDouble(v));
    case NumFamily::Date:
        return UniFormatValue(1, double(v));
    case NumFamily::Time:
        return UniFormatValue(2, double(v));
    case NumFamily::DateTime:
        // Codes 1 and 2 show just the date or just the time. Other codes fall back to 3, so types
        // 0 and 4 of TPr_DateTime are both passed on as 3.
        return UniFormatValue(formatType == 1 || formatType == 2 ? formatType : 3, double(v));
    }
    return QString();
}

// The value a date-like source gives to a date, time or date-time receiver; false when not accepted.
bool dateValueFor(NumFamily receiver, const TCustomPropertyObject& source, double& value) {
    // Dates and times share one number: the whole part counts days and the fraction is the time of
    // day. A date-time of 45000.75 thus gives 45000 to a date receiver and 0.75 to a time
    // receiver.
    const TPropertyKind k = source.PropertyKind();
    const double v = source.scalarReal();
    switch (receiver) {
    case NumFamily::Date:
        if (k == pkDate) {
            value = v;
            return true;
        }
        if (k == pkDateTime) {
            // trunc cuts toward zero, so a negative value keeps its sign in both parts: -1.25
            // splits into -1 here and -0.25 in the time branch.
            value = std::trunc(v);
            return true;
        }
        return false;
    case NumFamily::Time:
        if (k == pkTime) {
            value = v;
            return true;
        }
        if (k == pkDateTime) {
            value = v - std::trunc(v);
            return true;
        }
        return false;
    case NumFamily::DateTime:
        // A date-time receiver takes the number unchanged from all three kinds: a date arrives
        // with its day number, a time with its fraction. In the other direction a date does not
        // accept a time, nor a time a date.
        if (k == pkDateTime || k == pkDate || k == pkTime) {
            value = v;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Assigns a value of a compatible kind through the receiver's own setters; false for an incompatible kind.
template <class Traits, class Receiver>
bool assignNumeric(Receiver& receiver, const TCustomPropertyObject* source) {
    // True means that the kinds are compatible, not that the value was stored. The setters' own
    // results are not passed on, so a receiver may still hold its old value after true when the
    // new one was outside its range.
    if (!source) return false;
    const TPropertyKind k = source->PropertyKind();
    if constexpr (Traits::family == NumFamily::Integer) {
        // The kind is tested before scalarInteger is read, because that accessor cuts off the
        // fraction of a floating-point value instead of refusing it.
        if (!UniIsIntegerKind(k)) return false;
        receiver.setFromInteger(source->scalarInteger());
        return true;
    } else if constexpr (Traits::family == NumFamily::Real) {
        if (UniIsRealKind(k))
            receiver.setFromDouble(source->scalarReal());
        else if (UniIsIntegerKind(k))
            receiver.setFromDouble(double(source->scalarInteger()));
        else
            return false;
        return true;
    } else if constexpr (Traits::family == NumFamily::Cardinal) {
        // Cardinal receivers take nothing from another property, not even from a cardinal. Their
        // value changes through SetValue, setFromInteger, setFromDouble's refusal aside, Assign or
        // loading.
        return false;
    } else {
        double value = 0;
        if (!dateValueFor(Traits::family, *source, value)) return false;
        receiver.SetValue(value);
        return true;
    }
}

// Pulls a current date or time into the limits of the definition: with limits 20 and 30, the value
// 10 becomes 20, 35 becomes 30 and 25 stays.
double clampDateDefault(double value, double minValue, double maxValue) {
    if (value > maxValue) return maxValue;
    if (value < minValue) return minValue;
    return value;
}

} // namespace

// ---- text
// ----------------------------------------------------------------------------------------------------

template <class Form> bool TTextForm<Form>::AssignValue(const TCustomPropertyObject* source) {
    // The text goes through the virtual takeText and not straight into FValue, so that a CharN
    // receiver cuts it to its own limit.
    if (!source || !UniIsTextKind(source->PropertyKind())) return false;
    takeText(source->scalarText());
    return true;
}

template <class Form> void TTextForm<Form>::SaveValue(TUniStream& stream, int version) const {
    WriteUniString(stream, FValue, version);
    stream.writeInt16(FViewHeight);
}

template <class Form> void TTextForm<Form>::LoadValue(TUniStream& stream, int version) {
    FValue = ReadUniString(stream, version);
    // Streams before version 11 hold no view height. Reading one anyway would consume two bytes of
    // whatever follows, so -1 is set, which also replaces a height the object had before loading.
    FViewHeight = version >= 11 ? stream.readInt16() : int16_t(-1);
}

// The member templates are defined in this source file, and the header declares these
// instantiations extern. Without these two lines the users of the header would not link.
template class TTextForm<TPropertyObject>;
template class TTextForm<TPropertyObject_Short>;

// Ignores limits below 1 without a message and keeps the old one. A lower limit cuts the present
// text, so "abcdef" with limit 3 becomes "abc"; raising the limit later does not bring the lost
// characters back.
template <class TextClass> void TCharNForm<TextClass>::SetMaxCharCount(int32_t value) {
    if (value < 1) return;
    FMaxCharCount = value;
    this->MarkChanged();
    // Must follow the assignment of FMaxCharCount, because SetValue_CharN cuts with the limit
    // stored there.
    SetValue_CharN(this->FValue);
}

template <class TextClass> void TCharNForm<TextClass>::SaveValue(TUniStream& stream, int version) const {
    TextClass::SaveValue(stream, version);
    if (version >= 16) stream.writeInt32(FMaxCharCount);
}

template <class TextClass> void TCharNForm<TextClass>::LoadValue(TUniStream& stream, int version) {
    TextClass::LoadValue(stream, version);
    // Older streams carry no limit, so the object keeps the one it had before, which after
    // construction is the length belonging to its kind. The loaded text is not cut here.
    if (version >= 16) FMaxCharCount = stream.readInt32();
}

template class TCharNForm<TPr_Text>;
template class TCharNForm<TPr_Text_Short>;

void TPr_Text::Assign(const TPropertyObject& source) {
    const auto& s = sameClassAs(*this, source, "TPr_Text");
    FViewHeight = s.FViewHeight;
    FValue = s.FValue;
    assignLongCommon(s);
}

void TPr_CharN::Assign(const TPropertyObject& source) {
    const auto& s = sameClassAs(*this, source, "TPr_CharN");
    FViewHeight = s.FViewHeight;
    // The limit is copied with the text because SetMaxCharCount can have moved it away from the
    // length of the kind.
    FMaxCharCount = s.FMaxCharCount;
    FValue = s.FValue;
    assignLongCommon(s);
}

void TPr_Text_Short::SetStandardValue() {
    // The cast also succeeds for CharN definitions, since they derive from TPr_Text. Without a
    // definition, or with one of another kind, the present text and height stay.
    if (auto* s = dynamic_cast<const TPr_Text*>(SourceProperty())) {
        FValue = s->Value_Text();
        FViewHeight = s->ViewHeight();
    }
}

void TPr_Text_Short::Assign(const TPropertyObject_Short& source) {
    const auto& s = sameClassAs(*this, source, "TPr_Text_Short");
    FValue = s.FValue;
    FViewHeight = s.FViewHeight;
    assignCommon(s);
}

// Orders two short text values by the rules of the current locale. The result is -1, 0 or 1, and
// -2 when there is no partner, when it is a long form or when it is not a text kind.
int TPr_Text_Short::CompareValue(const TCustomPropertyObject* other) const {
    if (!other || !dynamic_cast<const TPropertyObject_Short*>(other) || !UniIsTextKind(other->PropertyKind()))
        return -2;
    const int c = QString::localeAwareCompare(FValue, other->scalarText());
    // localeAwareCompare promises just the sign of its result. Reducing it to -1, 0 and 1 keeps a
    // raw -2 from being taken for "not comparable".
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void TPr_CharN_Short::Assign(const TPropertyObject_Short& source) {
    const auto& s = sameClassAs(*this, source, "TPr_CharN_Short");
    FValue = s.FValue;
    FViewHeight = s.FViewHeight;
    FMaxCharCount = s.FMaxCharCount;
    assignCommon(s);
}

// ---- long numeric and date kinds
// -----------------------------------------------------------------------------

template <class Base, class Traits>
TPr_Ranged<Base, Traits>::TPr_Ranged(int32_t id, const QString& name, TUniversalObject* parentObject)
    : Base(id, name, parentObject, Traits::kind), FValue(Traits::defaultValue()), FMin(Traits::defaultMin()),
      FMax(Traits::defaultMax()) {}

// Refuses a value outside FMin and FMax and then leaves the object untouched, without MarkChanged.
// The test runs when checksRange agrees; TPr_DateTime switches it off for types other than 4.
template <class Base, class Traits> bool TPr_Ranged<Base, Traits>::SetValue(T value) {
    if (checksRange()) {
        const int fmt = this->formatType();
        // The maximum is tested after the minimum has passed, so a refused value goes through one
        // failing check and not two.
        if (!UniCheckMinValue(fmt, Traits::toDouble(FMin), Traits::toDouble(value)) ||
            !UniCheckMaxValue(fmt, Traits::toDouble(FMax), Traits::toDouble(value)))
            return false;
    }
    FValue = value;
    this->MarkChanged();
    return true;
}

// Keeps the rule that the minimum does not exceed the current value: with value 10, a minimum of
// 10 is accepted and 11 is refused. This test does not ask checksRange, so it also holds where
// SetValue accepts values freely.
template <class Base, class Traits> bool TPr_Ranged<Base, Traits>::SetMinValue(T value) {
    if (value > FValue) {
        // The message depends on UniAskUser; the refusal does not. Callers running without dialogs
        // have to look at the result.
        if (UniAskUser)
            ShowUniMessage(
                QStringLiteral(
                    "Der neue Minimalwert ist größer als der aktuelle Wert. Bitte ändern Sie zuerst den "
                    "aktuellen Wert, bevor der Minimalwert auf den gewünschten Wert gesetzt werden kann."),
                mtUniError, mbUniOK);
        return false;
    }
    FMin = value;
    this->MarkChanged();
    return true;
}

// Mirror of SetMinValue: the maximum may equal the current value but not lie below it. With value
// 10, a maximum of 10 passes and 9 is refused.
template <class Base, class Traits> bool TPr_Ranged<Base, Traits>::SetMaxValue(T value) {
    if (value < FValue) {
        if (UniAskUser)
            ShowUniMessage(
                QStringLiteral(
                    "Der neue Maximalwert ist kleiner als der aktuelle Wert. Bitte ändern Sie zuerst den "
                    "aktuellen Wert, bevor der Minimalwert auf den gewünschten Wert gesetzt werden kann."),
                mtUniError, mbUniOK);
        return false;
    }
    FMax = value;
    this->MarkChanged();
    return true;
}

// Replaces value and limits in one step. Moving 5 in 0..10 to 25 in 20..30 by single setters works
// just in a suitable order, maximum, value, minimum, because raising the minimum to 20 first would
// fail against the old value 5.
template <class Base, class Traits>
bool TPr_Ranged<Base, Traits>::SetAllValues(T value, T minValue, T maxValue) {
    if (maxValue < minValue) {
        if (UniAskUser)
            ShowUniMessage(QStringLiteral("Der neue Maximalwert ist kleiner als der neue Minimalwert!"),
                           mtUniError, mbUniOK);
        return false;
    }
    // The new value is compared with the new limits, not the stored ones, and this happens
    // regardless of checksRange. Nothing is stored until both checks pass, so a refusal leaves all
    // three fields as they were.
    const int fmt = this->formatType();
    if (!UniCheckMinValue(fmt, Traits::toDouble(minValue), Traits::toDouble(value)) ||
        !UniCheckMaxValue(fmt, Traits::toDouble(maxValue), Traits::toDouble(value)))
        return false;
    FValue = value;
    FMin = minValue;
    FMax = maxValue;
    this->MarkChanged();
    return true;
}

template <class Base, class Traits> bool TPr_Ranged<Base, Traits>::setFromInteger(int64_t value) {
    if constexpr (Traits::family == NumFamily::Integer || Traits::family == NumFamily::Cardinal) {
        // The fit is tested before the narrowing cast, since a cast alone would wrap: 300 narrowed
        // to eight unsigned bits is 44.
        if (!Traits::fitsInteger(value)) return false;
        SetValue(T(value));
        // The answer comes from reading the field back, so a value that SetValue refused for its
        // range shows up as false, with the old value still in place.
        return int64_t(FValue) == value;
    } else {
        return setFromDouble(double(value));
    }
}

// Stores a double in the real and date families; the integer and cardinal families refuse it, even
// for a whole number such as 3.0.
template <class Base, class Traits> bool TPr_Ranged<Base, Traits>::setFromDouble(double value) {
    if constexpr (Traits::family == NumFamily::Integer || Traits::family == NumFamily::Cardinal) {
        return false;
    } else {
        if (!Traits::fitsDouble(value)) return false;
        SetValue(Traits::fromDouble(value));
        // The comparison demands exact storage. A kind that rounds 0.1 keeps the rounded value and
        // still reports false, so false does not prove that the property is unchanged.
        return Traits::toDouble(FValue) == value;
    }
}

template <class Base, class Traits>
bool TPr_Ranged<Base, Traits>::AssignValue(const TCustomPropertyObject* source) {
    return assignNumeric<Traits>(*this, source);
}

template <class Base, class Traits> void TPr_Ranged<Base, Traits>::Assign(const TPropertyObject& source) {
    const auto& s = UniSameClassAs(*this, source);
    // Value and limits are handed over together, so that the source's limits are checked with the
    // source's value and not with the one this object is about to lose.
    SetAllValues(s.FValue, s.FMin, s.FMax);
    this->FUnitDefID = s.FUnitDefID;
    this->FFormatDef = s.FFormatDef;
    this->assignLongCommon(s);
}

template <class Base, class Traits> QString TPr_Ranged<Base, Traits>::GetValueAsString() const {
    // formatType is virtual here, so a TPr_DateTime supplies its own type and the text follows the
    // definition.
    return this->finishValueText(valueText<Traits>(FValue, this->formatType()));
}

// The order is unit, format, value, minimum, maximum, and LoadValue relies on exactly this
// sequence. The version has no influence on this block.
template <class Base, class Traits> void TPr_Ranged<Base, Traits>::SaveValue(TUniStream& stream, int) const {
    stream.writeInt32(this->FUnitDefID);
    stream.writeInt32(this->FFormatDef);
    writeValue(stream, FValue);
    writeValue(stream, FMin);
    writeValue(stream, FMax);
}

// Restores the fields without SetValue, so stored values are neither compared with the limits nor
// reported through MarkChanged.
template <class Base, class Traits> void TPr_Ranged<Base, Traits>::LoadValue(TUniStream& stream, int) {
    this->FUnitDefID = stream.readInt32();
    this->FFormatDef = stream.readInt32();
    FValue = readValue<T>(stream);
    FMin = readValue<T>(stream);
    FMax = readValue<T>(stream);
}

// Reports whether the maximum now equals v. With value 10 and maximum 20, a request for 5 is
// refused by SetMaxValue, FMax remains 20, and the comparison gives false.
template <class Traits> bool TPr_IntegerKind<Traits>::SetMaxValueWithInteger(int64_t v) {
    if (!Traits::fitsInteger(v)) return false;
    this->SetMaxValue(typename Traits::T(v));
    return int64_t(this->FMax) == v;
}

// Same scheme for the lower limit: out of the range of the type means false at once, and a minimum
// above the current value is noticed because FMin did not take it.
template <class Traits> bool TPr_IntegerKind<Traits>::SetMinValueWithInteger(int64_t v) {
    if (!Traits::fitsInteger(v)) return false;
    this->SetMinValue(typename Traits::T(v));
    return int64_t(this->FMin) == v;
}

template <class Traits>
bool TPr_IntegerKind<Traits>::SetAllValuesWithInteger(int64_t v, int64_t minValue, int64_t maxValue) {
    // All three numbers are tested before the first conversion, so one that does not fit the type
    // cannot lead to a partly changed range.
    if (!Traits::fitsInteger(v) || !Traits::fitsInteger(minValue) || !Traits::fitsInteger(maxValue))
        return false;
    return this->SetAllValues(typename Traits::T(v), typename Traits::T(minValue),
                              typename Traits::T(maxValue));
}

// Converts to the storage type and compares the stored limit with v. False therefore covers a
// number that does not fit, a refused limit and a limit that was stored with rounding.
template <class Traits> bool TPr_RealKind<Traits>::SetMaxValueWithDouble(double v) {
    if (!Traits::fitsDouble(v)) return false;
    this->SetMaxValue(Traits::fromDouble(v));
    return Traits::toDouble(this->FMax) == v;
}

template <class Traits> bool TPr_RealKind<Traits>::SetMinValueWithDouble(double v) {
    if (!Traits::fitsDouble(v)) return false;
    this->SetMinValue(Traits::fromDouble(v));
    return Traits::toDouble(this->FMin) == v;
}

template <class Traits>
bool TPr_RealKind<Traits>::SetAllValuesWithDouble(double v, double minValue, double maxValue) {
    if (!Traits::fitsDouble(v) || !Traits::fitsDouble(minValue) || !Traits::fitsDouble(maxValue))
        return false;
    const bool stored =
        this->SetAllValues(Traits::fromDouble(v), Traits::fromDouble(minValue), Traits::fromDouble(maxValue));
    // Success needs acceptance and an exact copy of the three numbers. If a single one was rounded
    // on storage, the result is false although value and limits have been replaced.
    return stored && Traits::toDouble(this->FValue) == v && Traits::toDouble(this->FMin) == minValue &&
           Traits::toDouble(this->FMax) == maxValue;
}

// A new numeric or date kind needs its line in this list, because the member definitions are
// visible in this source file alone.
template class TPr_Ranged<TPr_CustomNumInteger, ByteTraits>;
template class TPr_Ranged<TPr_CustomNumInteger, SmallIntTraits>;
template class TPr_Ranged<TPr_CustomNumInteger, LongIntTraits>;
template class TPr_Ranged<TPr_CustomNumReal, SingleTraits>;
template class TPr_Ranged<TPr_CustomNumReal, DoubleTraits>;
template class TPr_Ranged<TPr_CustomNumReal, MoneyTraits>;
template class TPr_Ranged<TPr_CustomNum, CardinalTraits>;
template class TPr_Ranged<TPr_CustomNum, DateTraits>;
template class TPr_Ranged<TPr_CustomNum, TimeTraits>;
template class TPr_Ranged<TPr_CustomNum, DateTimeTraits>;
template class TPr_IntegerKind<ByteTraits>;
template class TPr_IntegerKind<SmallIntTraits>;
template class TPr_IntegerKind<LongIntTraits>;
template class TPr_RealKind<SingleTraits>;
template class TPr_RealKind<DoubleTraits>;
template class TPr_RealKind<MoneyTraits>;

TPr_DateTime::TPr_DateTime(int32_t id, const QString& name, TUniversalObject* parentObject)
    : TPr_Ranged(id, name, parentObject) {}

// Only the change from type 0 to type 4 resets value and limits. Going from 1 to 4 keeps them, and
// going back to 0 does not restore the earlier defaults; SetStartValuesDateTime exists for that.
void TPr_DateTime::SetDateTimeTyp(uint8_t value) {
    // Has to run before FDateTimeTyp is overwritten, because the condition looks at the old type.
    if (FDateTimeTyp == 0 && value == 4) SetStartValuesDateDiff();
    FDateTimeTyp = value;
}

void TPr_DateTime::SetStartValuesDateTime() {
    FValue = DateTimeTraits::defaultValue();
    FMin = DateTimeTraits::defaultMin();
    FMax = DateTimeTraits::defaultMax();
}

// Writes the fields directly, so no new limit is tested against the value being replaced. The
// start value 0 lies within 0..50000, and these limits take part in SetValue as long as the type
// is 4.
void TPr_DateTime::SetStartValuesDateDiff() {
    FValue = 0;
    FMin = 0;
    FMax = 50000;
    FUnitDefID = 4;
}

void TPr_DateTime::Assign(const TPropertyObject& source) {
    // The type is taken over first, because the inherited Assign calls SetAllValues, which passes
    // formatType to the range checks, and formatType returns this field. A source of another class
    // throws before anything is changed.
    FDateTimeTyp = sameClassAs(*this, source, "TPr_DateTime").FDateTimeTyp;
    TPr_Ranged::Assign(source);
}

void TPr_DateTime::SaveValue(TUniStream& stream, int version) const {
    TPr_Ranged::SaveValue(stream, version);
    stream.writeByte(FDateTimeTyp);
}

void TPr_DateTime::LoadValue(TUniStream& stream, int version) {
    TPr_Ranged::LoadValue(stream, version);
    if (version >= 11) {
        FDateTimeTyp = stream.readByte();
    } else {
        // Before version 11 the type took four bytes, all of which must be read to keep the stream
        // position right.
        const int32_t typ = stream.readInt32();
        // Numbers outside one byte become 0. A bare cast would turn 260 into 4 and so switch on
        // the range test of SetValue.
        FDateTimeTyp = typ >= 0 && typ <= 255 ? uint8_t(typ) : 0;
    }
}

// ---- short numeric and date kinds
// ----------------------------------------------------------------------------

template <class Base, class Traits, class Long>
TPr_RangedShort<Base, Traits, Long>::TPr_RangedShort(TCustomPropertyObject* sourceProperty,
                                                     TUniversalObject* parentObject, TPropertyKind kind)
    : Base(sourceProperty, parentObject, kind), FValue(Traits::defaultValue()) {}

// Tests the value against the limits of the definition, not against own ones. With the test
// switched off or no definition present, the value is stored unchecked.
template <class Base, class Traits, class Long> bool TPr_RangedShort<Base, Traits, Long>::SetValue(T value) {
    if (this->ValueTest_BySourceProperty() && this->SourceProperty()) {
        const auto* source = dynamic_cast<const Long*>(this->SourceProperty());
        // A definition of another class has no usable limits, so this is treated as an error and
        // throws, unlike a value outside the range, which returns false.
        if (!source)
            throw EInvalidCast(QStringLiteral("Die Quelleigenschaft hat eine abweichende Eigenschaftsart."));
        const int fmt = source->formatType();
        if (!UniCheckMinValue(fmt, Traits::toDouble(source->MinValue()), Traits::toDouble(value)) ||
            !UniCheckMaxValue(fmt, Traits::toDouble(source->MaxValue()), Traits::toDouble(value)))
            return false;
    }
    FValue = value;
    this->MarkChanged();
    return true;
}

// Takes the default from the definition: its stored value, or the current date or time when status
// bit 3 is set on a date-like kind. FValue is written directly, so neither the range test nor
// MarkChanged runs. Without a matching definition nothing happens.
template <class Base, class Traits, class Long> void TPr_RangedShort<Base, Traits, Long>::SetStandardValue() {
    const auto* source = dynamic_cast<const Long*>(this->SourceProperty());
    if (!source) return;
    if constexpr (Traits::family == NumFamily::Date || Traits::family == NumFamily::Time ||
                  Traits::family == NumFamily::DateTime) {
        if (source->GetPropStatusBit(3)) {
            double now;
            if constexpr (Traits::family == NumFamily::Date) {
                now = UniToday();
            } else if constexpr (Traits::family == NumFamily::Time) {
                now = UniTimeOfDay();
            } else {
                // For date-time values the type of the definition decides what "current" means: 1
                // gives today, 2 the time of day, and the others the full moment.
                const int typ = source->formatType();
                if (typ == 1)
                    now = UniToday();
                else if (typ == 2)
                    now = UniTimeOfDay();
                else {
                    now = UniNow();
                    UniDateTimeWithoutMSec(now);
                }
            }
            now = clampDateDefault(now, source->MinValue(), source->MaxValue());
            // Comes after the clamp, so that it also applies when a limit of the definition has
            // replaced the current time.
            if constexpr (Traits::family == NumFamily::Time) UniTimeWithoutMSec(now);
            FValue = now;
            return;
        }
    }
    FValue = source->Value();
}

template <class Base, class Traits, class Long>
void TPr_RangedShort<Base, Traits, Long>::Assign(const TPropertyObject_Short& source) {
    if (typeid(source) != typeid(*this))
        throw EInvalidCast(QStringLiteral("Ungültige Typumwandlung eines Eigenschaftswertes."));
    // Copies the value without testing it against this object's definition. The switch FValueTest
    // belongs to the receiver and keeps its setting.
    FValue = static_cast<const TPr_RangedShort&>(source).FValue;
    this->assignCommon(source);
}

template <class Base, class Traits, class Long>
int TPr_RangedShort<Base, Traits, Long>::CompareValue(const TCustomPropertyObject* other) const {
    const auto* partner = dynamic_cast<const TPr_RangedShort*>(other);
    // The partner must have the same value kind in its short form. An integer 5 and a real 5.0 are
    // in different classes and yield -2, as does a null partner.
    if (!partner) return -2;
    return UniCompareDouble(Traits::toDouble(partner->FValue), Traits::toDouble(FValue));
}

template <class Base, class Traits, class Long>
bool TPr_RangedShort<Base, Traits, Long>::AssignValue(const TCustomPropertyObject* source) {
    return assignNumeric<Traits>(*this, source);
}

template <class Base, class Traits, class Long>
QString TPr_RangedShort<Base, Traits, Long>::GetValueAsString() const {
    // The text does not consult the definition, so a short date-time is formatted with code 3 even
    // where its definition has type 1 or 2.
    int fmt = Traits::formatType;
    if constexpr (Traits::family == NumFamily::DateTime) fmt = 3;
    return this->finishValueText(valueText<Traits>(FValue, fmt));
}

template <class Base, class Traits, class Long>
bool TPr_RangedShort<Base, Traits, Long>::setFromInteger(int64_t value) {
    if constexpr (Traits::family == NumFamily::Integer || Traits::family == NumFamily::Cardinal) {
        if (!Traits::fitsInteger(value)) return false;
        // SetValue may refuse the number for the definition's range, which the read-back turns
        // into false, or throw when the definition has another class.
        SetValue(T(value));
        return int64_t(FValue) == value;
    } else {
        return setFromDouble(double(value));
    }
}

template <class Base, class Traits, class Long>
bool TPr_RangedShort<Base, Traits, Long>::setFromDouble(double value) {
    if constexpr (Traits::family == NumFamily::Integer || Traits::family == NumFamily::Cardinal) {
        return false;
    } else {
        if (!Traits::fitsDouble(value)) return false;
        SetValue(Traits::fromDouble(value));
        // As in the long form, a value rounded on storage is kept and reported as false.
        return Traits::toDouble(FValue) == value;
    }
}

template <class Base, class Traits, class Long>
void TPr_RangedShort<Base, Traits, Long>::SaveValue(TUniStream& stream, int) const {
    // Unit, format and limits belong to the definition, so the value bytes are the whole record
    // here.
    writeValue(stream, FValue);
}

template <class Base, class Traits, class Long>
void TPr_RangedShort<Base, Traits, Long>::LoadValue(TUniStream& stream, int) {
    FValue = readValue<T>(stream);
}

template class TPr_RangedShort<TPr_CustomNumInteger_Short, ByteTraits, TPr_Byte>;
template class TPr_RangedShort<TPr_CustomNumInteger_Short, SmallIntTraits, TPr_SmallInt>;
template class TPr_RangedShort<TPr_CustomNumInteger_Short, LongIntTraits, TPr_LongInt>;
template class TPr_RangedShort<TPr_CustomNumReal_Short, SingleTraits, TPr_Single>;
template class TPr_RangedShort<TPr_CustomNumReal_Short, DoubleTraits, TPr_Double>;
template class TPr_RangedShort<TPr_CustomNumReal_Short, MoneyTraits, TPr_Money>;
template class TPr_RangedShort<TPr_CustomNum_Short, CardinalTraits, TPr_Cardinal>;
template class TPr_RangedShort<TPr_CustomNum_Short, DateTraits, TPr_Date>;
template class TPr_RangedShort<TPr_CustomNum_Short, TimeTraits, TPr_Time>;
template class TPr_RangedShort<TPr_CustomNum_Short, DateTimeTraits, TPr_DateTime>;

void SetValueTestBySource(TPropertyObject_Short& property, bool value) {
    // For text, boolean and other short values the cast gives null and the call has no effect, so
    // callers need not check the kind first.
    if (auto* numeric = dynamic_cast<TPr_CustomNum_Short*>(&property))
        numeric->SetValueTest_BySourceProperty(value);
}

// ---- boolean and condition
// -----------------------------------------------------------------------------------

void TPr_Boolean::Assign(const TPropertyObject& source) {
    const auto& s = sameClassAs(*this, source, "TPr_Boolean");
    FValue = s.FValue;
    assignLongCommon(s);
}

bool TPr_Boolean::AssignValue(const TCustomPropertyObject* source) {
    // Boolean and condition values may be assigned to each other. Just the truth value passes; a
    // condition keeps its own type and format, which Assign would copy.
    if (!source || (source->PropertyKind() != pkBoolean && source->PropertyKind() != pkCondition))
        return false;
    SetValue_Boolean(source->scalarBoolean());
    return true;
}

void TPr_Boolean::SaveValue(TUniStream& stream, int) const {
    stream.writeByte(FValue);
}
void TPr_Boolean::LoadValue(TUniStream& stream, int) {
    FValue = stream.readByte();
}

void TPr_Condition::Assign(const TPropertyObject& source) {
    const auto& s = sameClassAs(*this, source, "TPr_Condition");
    FValue = s.FValue;
    FConditionTyp = s.FConditionTyp;
    FConditionFormat = s.FConditionFormat;
    assignLongCommon(s);
}

// Writes one byte, one byte and four bytes, six in all as ValueSaveSize states. LoadValue must
// read them in this order.
void TPr_Condition::SaveValue(TUniStream& stream, int) const {
    stream.writeByte(FValue);
    stream.writeByte(FConditionTyp);
    stream.writeInt32(FConditionFormat);
}

void TPr_Condition::LoadValue(TUniStream& stream, int) {
    FValue = stream.readByte();
    FConditionTyp = stream.readByte();
    FConditionFormat = stream.readInt32();
}

void TPr_Boolean_Short::SetStandardValue() {
    // A TPr_Condition derives from TPr_Boolean, so it serves as a definition here too. The value
    // is reduced to 0 or 1 on the way.
    if (auto* s = dynamic_cast<const TPr_Boolean*>(SourceProperty())) FValue = s->Value_Boolean() ? 1 : 0;
}

void TPr_Boolean_Short::Assign(const TPropertyObject_Short& source) {
    FValue = sameClassAs(*this, source, "TPr_Boolean_Short").FValue;
    assignCommon(source);
}

int TPr_Boolean_Short::CompareValue(const TCustomPropertyObject* other) const {
    const auto* partner = dynamic_cast<const TPr_Boolean_Short*>(other);
    // The kinds must match on being a condition, although TPr_Condition_Short passes the cast: a
    // boolean against a condition is not comparable and gives -2.
    if (!partner || (PropertyKind() == pkCondition) != (partner->PropertyKind() == pkCondition)) return -2;
    if (FValue == partner->FValue) return 0;
    // False sorts before true: 0 against 1 gives -1, and 1 against 0 gives 1.
    return FValue != 0 ? 1 : -1;
}

bool TPr_Boolean_Short::AssignValue(const TCustomPropertyObject* source) {
    if (!source || (source->PropertyKind() != pkBoolean && source->PropertyKind() != pkCondition))
        return false;
    SetValue_Boolean(source->scalarBoolean());
    return true;
}

void TPr_Boolean_Short::SaveValue(TUniStream& stream, int) const {
    stream.writeByte(FValue);
}
void TPr_Boolean_Short::LoadValue(TUniStream& stream, int) {
    FValue = stream.readByte();
}

// ---- the factory
// ---------------------------------------------------------------------------------------------

std::unique_ptr<TPropertyObject> CreateLongProperty(TPropertyKind kind, int32_t id, const QString& name,
                                                    TUniversalObject* parent) {
    // Returns a new definition that the caller owns, or throws; a null result does not occur. A
    // new kind needs a case here and, if values of it are stored, one in CreateShortProperty.
    switch (kind) {
    case pkText:
        return std::make_unique<TPr_Text>(id, name, parent);
    case pkChar5:
        return std::make_unique<TPr_Char5>(id, name, parent);
    case pkChar10:
        return std::make_unique<TPr_Char10>(id, name, parent);
    case pkChar20:
        return std::make_unique<TPr_Char20>(id, name, parent);
    case pkChar35:
        return std::make_unique<TPr_Char35>(id, name, parent);
    case pkChar50:
        return std::make_unique<TPr_Char50>(id, name, parent);
    case pkChar75:
        return std::make_unique<TPr_Char75>(id, name, parent);
    case pkChar100:
        return std::make_unique<TPr_Char100>(id, name, parent);
    case pkDate:
        return std::make_unique<TPr_Date>(id, name, parent);
    case pkTime:
        return std::make_unique<TPr_Time>(id, name, parent);
    case pkByte:
        return std::make_unique<TPr_Byte>(id, name, parent);
    case pkSmallInt:
        return std::make_unique<TPr_SmallInt>(id, name, parent);
    case pkLongInt:
        return std::make_unique<TPr_LongInt>(id, name, parent);
    case pkSingle:
        return std::make_unique<TPr_Single>(id, name, parent);
    case pkDouble:
        return std::make_unique<TPr_Double>(id, name, parent);
    case pkMoney:
        return std::make_unique<TPr_Money>(id, name, parent);
    case pkBoolean:
        return std::make_unique<TPr_Boolean>(id, name, parent);
    case pkDateTime:
        return std::make_unique<TPr_DateTime>(id, name, parent);
    case pkCondition:
        return std::make_unique<TPr_Condition>(id, name, parent);
    case pkCardinal:
        return std::make_unique<TPr_Cardinal>(id, name, parent);
    case pkLink:
        return std::make_unique<TPr_Link>(id, name, parent);
    case pkImage:
        return std::make_unique<TPr_Image>(id, name, parent);
    case pkStream:
        return std::make_unique<TPr_Stream>(id, name, parent);
    case pkError:
        // This class takes the parent alone, so the id and name passed to the function have no
        // effect for this kind.
        return std::make_unique<TPr_Error>(parent);
    case pkGraphicLink:
        // The id is used here, but the name is dropped.
        return std::make_unique<TPr_GraphicLink>(id, parent);
    case pkChoose:
        return std::make_unique<TPr_Choose>(id, name, parent);
    case pkMultilist:
        return std::make_unique<TPr_MultiList>(id, name, parent);
    case pkWideString:
        throw EUniListError(
            QStringLiteral("Die Programmseitige Unterstützung für Unicode ist nicht aktiviert!"));
    case pkTable:
        return std::make_unique<TPr_Table>(id, name, parent);
    // Catches kinds without a class as well as numbers outside the enumeration, for example ones
    // cast from stored data.
    default:
        break;
    }
    throw EUniListError(QStringLiteral("Die angeforderte Eigenschaftsart wird nicht unterstützt."));
}

// A store holds one of these per value: the field order of the property base keeps the common ones small.
static_assert(sizeof(void*) != 8 || (sizeof(TPr_Double_Short) <= 72 && sizeof(TPr_LongInt_Short) <= 72 &&
                                     sizeof(TPr_Boolean_Short) <= 64));

// Creates a value object tied to the given definition; the caller owns the result. It does not
// call SetStandardValue, so a numeric value begins with the default of its traits until the caller
// asks for the definition's one.
std::unique_ptr<TPropertyObject_Short> CreateShortProperty(TPropertyKind kind, TCustomPropertyObject* source,
                                                           TUniversalObject* parent) {
    switch (kind) {
    case pkText:
        return std::make_unique<TPr_Text_Short>(source, parent);
    case pkChar5:
    case pkChar10:
    case pkChar20:
    case pkChar35:
    case pkChar50:
    case pkChar75:
    case pkChar100:
        // One class serves the seven lengths, in contrast to the long forms. The kind must be
        // passed on, because the character limit is derived from it.
        return std::make_unique<TPr_CharN_Short>(source, parent, kind);
    case pkDate:
        return std::make_unique<TPr_Date_Short>(source, parent);
    case pkTime:
        return std::make_unique<TPr_Time_Short>(source, parent);
    case pkByte:
        return std::make_unique<TPr_Byte_Short>(source, parent);
    case pkSmallInt:
        return std::make_unique<TPr_SmallInt_Short>(source, parent);
    case pkLongInt:
        return std::make_unique<TPr_LongInt_Short>(source, parent);
    case pkSingle:
        return std::make_unique<TPr_Single_Short>(source, parent);
    case pkDouble:
        return std::make_unique<TPr_Double_Short>(source, parent);
    case pkMoney:
        return std::make_unique<TPr_Money_Short>(source, parent);
    case pkBoolean:
        return std::make_unique<TPr_Boolean_Short>(source, parent);
    case pkDateTime:
        return std::make_unique<TPr_DateTime_Short>(source, parent);
    case pkCondition:
        return std::make_unique<TPr_Condition_Short>(source, parent);
    case pkCardinal:
        return std::make_unique<TPr_Cardinal_Short>(source, parent);
    case pkLink:
        return std::make_unique<TPr_Link_Short>(source, parent);
    case pkImage:
        return std::make_unique<TPr_Image_Short>(source, parent);
    case pkStream:
        return std::make_unique<TPr_Stream_Short>(source, parent);
    case pkGraphicLink:
        return std::make_unique<TPr_GraphicLink_Short>(source, parent);
    case pkChoose:
        return std::make_unique<TPr_Choose_Short>(source, parent);
    case pkMultilist:
        return std::make_unique<TPr_MultiList_Short>(source, parent);
    case pkWideString:
        throw EUniListError(
            QStringLiteral("Die Programmseitige Unterstützung für Unicode ist nicht aktiviert!"));
    case pkTable:
        return std::make_unique<TPr_Table_Short>(source, parent);
    // pkError ends up here: it has a long form but no case for a short one.
    default:
        break;
    }
    throw EUniListError(QStringLiteral("Die angeforderte Eigenschaftsart wird nicht unterstützt."));
}
