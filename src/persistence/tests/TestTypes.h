#pragma once
// Small declared types of the tests' own: enumerations with their name tables, a set, a quantity-like
// record, a class hierarchy, lists and a holder of every member kind.
#include "persistence/TypeRegistry.h"

#include <array>
#include <string_view>

namespace testtypes {

template <std::size_t N> struct NameTable {
    std::string_view unitName;
    std::string_view typeName;
    std::array<std::string_view, N> names;
    int count = int(N);
    constexpr std::string_view nameOf(int64_t i) const {
        return i >= 0 && i < count ? names[i] : std::string_view();
    }
};

enum TFruit : uint8_t { frApple, frPear, frPlum };
constexpr NameTable<3> fastrionEnumInfo(TFruit) {
    return {"TestUnit", "TFruit", {"frApple", "frPear", "frPlum"}};
}

enum TLengthUnit : uint8_t { lu_m, lu_mm, lu_in };
constexpr NameTable<3> fastrionEnumInfo(TLengthUnit) {
    return {"Units", "TLengthUnit", {"lu_m", "lu_mm", "lu_in"}};
}

struct TFruits {
    uint32_t FBits = 0;
    constexpr uint32_t bits() const { return FBits; }
    static constexpr TFruits fromBits(uint32_t b) { return TFruits{b & 7}; }
    constexpr bool contains(TFruit f) const { return FBits & (1u << f); }
    bool operator==(const TFruits&) const = default;
};

// A quantity record: value, unit and a change callback that is never stored.
struct TLengthValue {
    double FValue = 0;
    TLengthUnit FUnit = lu_mm;
    std::function<void()> FOnChange;
};
void declarePersistType(persistence::TypeBuilder<TLengthValue>& t);

class TBase {
public:
    virtual ~TBase() = default;
    int32_t FBaseInt = 0;
    QString FName;
};
void declarePersistType(persistence::TypeBuilder<TBase>& t);

class TDerived : public TBase {
public:
    double FDouble = 0;
    TLengthValue FLength;
};
void declarePersistType(persistence::TypeBuilder<TDerived>& t);

class TLoad {
public:
    virtual ~TLoad() = default;
    TLengthValue FNg;
};
void declarePersistType(persistence::TypeBuilder<TLoad>& t);

class TLoadList {
public:
    virtual ~TLoadList() = default;
    std::vector<std::unique_ptr<TLoad>> FItems;
};
void declarePersistType(persistence::TypeBuilder<TLoadList>& t);

class TLoadRegular : public TLoadList {
public:
    int32_t FNumberOfLoads = 0;
    TLengthValue FDistanceLoads;
    int32_t FNotPersisted = 7;
};
void declarePersistType(persistence::TypeBuilder<TLoadRegular>& t);

class TIntList {
public:
    std::vector<int32_t> FItems;
};
void declarePersistType(persistence::TypeBuilder<TIntList>& t);

// A class whose only constructor takes a parameter: never created by the persistence.
class TNoDefault {
public:
    explicit TNoDefault(int v) : FValue(v) {}
    int32_t FValue;
};
void declarePersistType(persistence::TypeBuilder<TNoDefault>& t);

class THolder {
public:
    QString FText;
    int32_t FInt = 0;
    uint8_t FByte = 0;
    uint32_t FCardinal = 0;
    int64_t FInt64 = 0;
    double FDouble = 0;
    bool FBool = false;
    TFruit FFruit = frApple;
    TFruits FFruits;
    QChar FChar;
    QUuid FGuid;
    TDate FDate;
    TDateTime FDateTime;
    persistence::TColor FColor;
    TLengthValue FLength;
    std::vector<double> FDoubles;
    std::unique_ptr<TBase> FBase;
    std::unique_ptr<TLoadList> FLoads;
    std::unique_ptr<TNoDefault> FNoDefault;
    int32_t FSkipped = 5;
};
void declarePersistType(persistence::TypeBuilder<THolder>& t);

// A holder with every member set (a derived object as its base member, a list of two loads).
THolder filledHolder();

// Registers the classes above for lookups by name.
void registerTestTypes();

} // namespace testtypes
