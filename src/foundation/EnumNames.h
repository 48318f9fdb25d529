#pragma once
// Name tables of enumerations. Enumeration value names and ordinals are a stored format: documents write
// an enumeration by its value name, the registry and the catalog by its ordinal. Every shared enumeration
// is declared with FASTRION_ENUM, which also emits one constant name table for it; persistence, reports
// and tests reach that table generically through enumInfo<E>() (found by argument-dependent lookup, so
// enumerations in any namespace take part).
//
//   #define FASTRION_TColour_VALUES(X) X(clRed) X(clGreen)
//   FASTRION_ENUM(TColour, uint8_t, "Unit", FASTRION_TColour_VALUES)
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>

struct EnumInfo {
    std::string_view unitName; // the module that declares the type, e.g. "CommonTypeDefs"
    std::string_view typeName; // e.g. "TProductMode"
    const std::string_view* names;
    int count;

    // The name of an ordinal; empty for an ordinal outside 0 .. count - 1.
    constexpr std::string_view nameOf(int64_t ordinal) const {
        return ordinal >= 0 && ordinal < count ? names[ordinal] : std::string_view();
    }
    // The ordinal of a value name, or -1. Case-insensitive matching compares ASCII letters only.
    constexpr int ordinalOf(std::string_view name, bool caseSensitive = true) const {
        for (int i = 0; i < count; ++i)
            if (caseSensitive ? names[i] == name : equalsIgnoringAsciiCase(names[i], name)) return i;
        return -1;
    }

private:
    static constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
    static constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (lower(a[i]) != lower(b[i])) return false;
        return true;
    }
};

#define FASTRION_ENUM_VALUE_(name) name,
#define FASTRION_ENUM_NAME_(name) std::string_view(#name),

// Declares `enum Type : Underlying { values }` and its name table in the current namespace.
#define FASTRION_ENUM(Type, Underlying, Unit, VALUES)                                                        \
    enum Type : Underlying { VALUES(FASTRION_ENUM_VALUE_) };                                                 \
    inline constexpr std::string_view Type##_EnumNames_[] = {VALUES(FASTRION_ENUM_NAME_)};                   \
    inline constexpr EnumInfo Type##_EnumInfo_{Unit, #Type, Type##_EnumNames_,                               \
                                               int(sizeof(Type##_EnumNames_) / sizeof(std::string_view))};   \
    constexpr const EnumInfo& fastrionEnumInfo(Type) {                                                       \
        return Type##_EnumInfo_;                                                                             \
    }

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { fastrionEnumInfo(e) } -> std::same_as<const EnumInfo&>;
};

template <NamedEnum E> constexpr const EnumInfo& enumInfo() {
    return fastrionEnumInfo(E{});
}
template <NamedEnum E> constexpr int enumCount() {
    return enumInfo<E>().count;
}
template <NamedEnum E> constexpr std::string_view enumName(E value) {
    return enumInfo<E>().nameOf(int64_t(value));
}

template <NamedEnum E> constexpr std::optional<E> enumFromOrdinal(int64_t ordinal) {
    if (ordinal < 0 || ordinal >= enumCount<E>()) return std::nullopt;
    return E(ordinal);
}

template <NamedEnum E>
constexpr std::optional<E> enumFromName(std::string_view name, bool caseSensitive = true) {
    const int ordinal = enumInfo<E>().ordinalOf(name, caseSensitive);
    if (ordinal < 0) return std::nullopt;
    return E(ordinal);
}

// A set of values of an enumeration of at most 32 values (Delphi's "set of"), stored as a bit mask in which
// bit n stands for the value of ordinal n.
template <NamedEnum E> class EnumSet {
public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<E> values) {
        for (E v : values)
            include(v);
    }
    static constexpr EnumSet fromBits(uint32_t bits) {
        EnumSet s;
        s.FBits = bits & allBits();
        return s;
    }
    constexpr uint32_t bits() const { return FBits; }
    constexpr bool contains(E v) const { return FBits & bit(v); }
    constexpr void include(E v) { FBits |= bit(v); }
    constexpr void exclude(E v) { FBits &= ~bit(v); }
    constexpr bool isEmpty() const { return FBits == 0; }
    constexpr bool operator==(const EnumSet&) const = default;

private:
    static_assert(enumCount<E>() <= 32, "EnumSet holds at most 32 values");
    static constexpr uint32_t bit(E v) { return uint32_t(1) << unsigned(v); }
    static constexpr uint32_t allBits() {
        return enumCount<E>() == 32 ? ~uint32_t(0) : (uint32_t(1) << enumCount<E>()) - 1;
    }
    uint32_t FBits = 0;
};
