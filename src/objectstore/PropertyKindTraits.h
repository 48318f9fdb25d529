#pragma once
// Per-kind constants of the numeric and date kinds: stored type, defaults, argument fit and conversions.
// Included by PropertyKinds.h only.
#include "objectstore/UniCommon.h"

#include <cmath>
#include <cstdint>

struct IntegerTraitsBase {
    static constexpr NumFamily family = NumFamily::Integer;
    static constexpr int formatType = 0;
    // Accepts even fractions and NaN, so this result says nothing about range; the derived
    // fitsInteger does that.
    static bool fitsDouble(double) { return true; }
};

struct ByteTraits : IntegerTraitsBase {
    using T = uint8_t;
    static constexpr TPropertyKind kind = pkByte;
    static T defaultValue() { return 0; }
    static T defaultMin() { return 0; }
    static T defaultMax() { return 255; }
    static bool fitsInteger(int64_t v) { return UniIsByteValue(v); }
    static double toDouble(T v) { return v; }
};

struct SmallIntTraits : IntegerTraitsBase {
    using T = int16_t;
    static constexpr TPropertyKind kind = pkSmallInt;
    static T defaultValue() { return 0; }
    static T defaultMin() { return -32768; }
    static T defaultMax() { return 32767; }
    static bool fitsInteger(int64_t v) { return UniIsSmallIntValue(v); }
    static double toDouble(T v) { return v; }
};

struct LongIntTraits : IntegerTraitsBase {
    using T = int32_t;
    static constexpr TPropertyKind kind = pkLongInt;
    static T defaultValue() { return 0; }
    // One above INT32_MIN, although fitsInteger accepts INT32_MIN itself.
    static T defaultMin() { return -2147483647; }
    static T defaultMax() { return 2147483647; }
    static bool fitsInteger(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }
    static double toDouble(T v) { return v; }
};

struct CardinalTraits {
    using T = uint32_t;
    static constexpr TPropertyKind kind = pkCardinal;
    static constexpr NumFamily family = NumFamily::Cardinal;
    static constexpr int formatType = 0;
    static T defaultValue() { return 0; }
    static T defaultMin() { return 0; }
    static T defaultMax() { return 4294967295u; }
    // Compared in signed 64 bits, so -1 is rejected instead of wrapping to 4294967295.
    static bool fitsInteger(int64_t v) { return v >= 0 && v <= int64_t(UINT32_MAX); }
    static double toDouble(T v) { return v; }
};

struct SingleTraits {
    using T = float;
    static constexpr TPropertyKind kind = pkSingle;
    static constexpr NumFamily family = NumFamily::Real;
    static constexpr int formatType = 0;
    static T defaultValue() { return 0.0f; }
    // The default limits are about a tenth of what a float can hold, and they are not symmetric.
    static T defaultMin() { return -3.3e37f; }
    static T defaultMax() { return 3.4e37f; }
    static bool fitsDouble(double v) { return UniIsSingleValue(v); }
    // Rounds to float precision. C++ leaves the cast undefined for values beyond the float range,
    // so check the range first.
    static T fromDouble(double v) { return float(v); }
    static double toDouble(T v) { return v; }
};

struct DoubleTraits {
    using T = double;
    static constexpr TPropertyKind kind = pkDouble;
    static constexpr NumFamily family = NumFamily::Real;
    static constexpr int formatType = 0;
    static T defaultValue() { return 0.0; }
    static T defaultMin() { return -1.6e307; }
    static T defaultMax() { return 1.7e307; }
    static bool fitsDouble(double) { return true; }
    static T fromDouble(double v) { return v; }
    static double toDouble(T v) { return v; }
};

// Currency: value x 10000 in a signed 64-bit integer; doubles are rounded half to even.
struct MoneyTraits {
    using T = int64_t;
    static constexpr TPropertyKind kind = pkMoney;
    static constexpr NumFamily family = NumFamily::Real;
    static constexpr int formatType = 0;
    static T defaultValue() { return 0; }
    // The LL suffix keeps the product in 64 bits; 9.1e18 stays just below the INT64_MAX of about
    // 9.22e18.
    static T defaultMin() { return -910000000000000LL * 10000; }
    static T defaultMax() { return 910000000000000LL * 10000; }
    static bool fitsDouble(double v) { return UniIsMoneyValue(v); }
    // For example, 0.03125 scales to 312.5 and is stored as 312, while 0.09375 scales to 937.5 and
    // is stored as 938.
    static T fromDouble(double v) {
        const double scaled = std::nearbyint(v * 10000.0); // the default rounding mode: half to even
        // The literal is 2^63, one more than INT64_MAX, which a double cannot represent. Using >=
        // therefore catches the first value whose cast would overflow.
        if (scaled >= 9.2233720368547758e18) return INT64_MAX;
        if (scaled <= -9.2233720368547758e18) return INT64_MIN;
        return T(scaled);
    }
    // A stored 312 gives 0.0312. Stored values beyond 2^53 in magnitude may lose their last digits
    // in the double.
    static double toDouble(T v) { return double(v) / 10000.0; }
};

struct DateTraitsBase {
    using T = double;
    static bool fitsDouble(double) { return true; }
    static T fromDouble(double v) { return v; }
    static double toDouble(T v) { return v; }
    static T defaultMin() { return -53688.0; }
    static T defaultMax() { return 2958465.0; }
};

struct DateTraits : DateTraitsBase {
    static constexpr TPropertyKind kind = pkDate;
    static constexpr NumFamily family = NumFamily::Date;
    static constexpr int formatType = 1;
    // Computed at each call, so it must not be treated as a constant like the numeric defaults.
    static T defaultValue() { return UniToday(); }
};

struct TimeTraits : DateTraitsBase {
    static constexpr TPropertyKind kind = pkTime;
    static constexpr NumFamily family = NumFamily::Time;
    static constexpr int formatType = 2;
    static T defaultValue() {
        double t = UniTimeOfDay();
        // The call works on t itself, and t is returned as it leaves it.
        UniTimeWithoutMSec(t);
        return t;
    }
    static T defaultMin() { return 0.0; }
    // Stays just below 1.0, so a whole unit is outside the default range.
    static T defaultMax() { return 0.99999999; }
};

struct DateTimeTraits : DateTraitsBase {
    static constexpr TPropertyKind kind = pkDateTime;
    static constexpr NumFamily family = NumFamily::DateTime;
    // Same value as the numeric kinds, so only family or kind tells a date-time from a number.
    static constexpr int formatType = 0;
    static T defaultValue() {
        double t = UniNow();
        UniDateTimeWithoutMSec(t);
        return t;
    }
};
