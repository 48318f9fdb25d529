#pragma once
// The behaviour TPoint3DList and TPoint2DList share: an ordered list of point values with tolerant reads.
#include "cad/geometry/FloatCompare.h"
#include "platform/RuntimeErrors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace geometry {

// Direction angle of (dx, dy) in degrees, brought into [0, 360).
double SortAngleKey(double dx, double dy);

template <typename TPoint> class BasicPointList {
public:
    using value_type = TPoint;

    int Count() const { return int(FList.size()); }
    void Clear() { FList.clear(); }
    void Add(const TPoint& aItem) { FList.push_back(aItem); }

    void Delete(int aIndex) {
        CheckIndex(aIndex);
        FList.erase(FList.begin() + aIndex);
    }
    // A missing point reads as the zero point; a negative index raises.
    TPoint Items(int aIndex) const {
        if (aIndex < 0) throw EListIndexOutOfRange(aIndex);
        return aIndex < Count() ? FList[size_t(aIndex)] : TPoint{};
    }
    void SetItems(int aIndex, const TPoint& aValue) {
        CheckIndex(aIndex);
        FList[size_t(aIndex)] = aValue;
    }
    TPoint First() const { return FList.empty() ? TPoint{} : FList.front(); }
    TPoint Last() const { return FList.empty() ? TPoint{} : FList.back(); }

    double MinX() const { return Extreme(&TPoint::x, true); }
    double MinY() const { return Extreme(&TPoint::y, true); }
    double MaxX() const { return Extreme(&TPoint::x, false); }
    double MaxY() const { return Extreme(&TPoint::y, false); }

    // The arithmetic mean; the zero point when empty.
    TPoint GetCenter() const {
        if (FList.empty()) return TPoint{};
        TPoint sum{};
        for (const TPoint& p : FList)
            sum = sum + p;
        return sum / double(FList.size());
    }
    // Every point moves by aDelta away from the centre; a point at the centre stays.
    void GrowFromCenter(double aDelta) {
        const TPoint center = GetCenter();
        for (TPoint& p : FList)
            p = p + (p - center).Normalize() * aDelta;
    }
    void Move(const TPoint& aVector) {
        for (TPoint& p : FList)
            p = p + aVector;
    }
    void Scale(double aValue) {
        for (TPoint& p : FList)
            p = p * aValue;
    }
    // Counter-clockwise around aVector from the +X direction; equal keys in no particular order.
    void SortByAngle(const TPoint& aVector) {
        SortByKey([&aVector](const TPoint& p) { return SortAngleKey(p.x - aVector.x, p.y - aVector.y); });
    }

    typename std::vector<TPoint>::const_iterator begin() const { return FList.begin(); }
    typename std::vector<TPoint>::const_iterator end() const { return FList.end(); }

protected:
    // A null source leaves the list empty; assigning the list to itself changes nothing.
    void AssignFrom(const BasicPointList* aSource) {
        if (aSource == this) return;
        Clear();
        if (aSource != nullptr) FList = aSource->FList;
    }
    // Appends a copy of aList's points; the same list may be passed.
    void AppendCopyOf(const BasicPointList& aList) {
        const std::vector<TPoint> copy = aList.FList;
        FList.insert(FList.end(), copy.begin(), copy.end());
    }

    void CheckIndex(int aIndex) const {
        if (aIndex < 0 || aIndex >= Count()) throw EListIndexOutOfRange(aIndex);
    }

    std::vector<TPoint> Range(int aStartIndex, int aCount) const {
        if (aCount == 0) return {};
        if (aCount < 0 || aStartIndex < 0 || aStartIndex > Count() - aCount)
            throw EListIndexOutOfRange(aCount < 0 ? aCount : aStartIndex);
        return std::vector<TPoint>(FList.begin() + aStartIndex, FList.begin() + aStartIndex + aCount);
    }

    double Extreme(double TPoint::*aCoordinate, bool aMinimum) const {
        if (FList.empty()) return 0;
        double result = FList.front().*aCoordinate;
        for (const TPoint& p : FList)
            result = aMinimum ? std::fmin(result, p.*aCoordinate) : std::fmax(result, p.*aCoordinate);
        return result;
    }

    // Ascending by key; keys equal under the relative comparison keep no particular order.
    template <typename KeyOf> void SortByKey(KeyOf aKeyOf) {
        std::vector<std::pair<double, TPoint>> keyed;
        keyed.reserve(FList.size());
        for (const TPoint& p : FList)
            keyed.emplace_back(aKeyOf(p), p);
        // A merge sort: safe with a tolerant comparison that is not a strict weak order.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return CompareRelative(a.first, b.first) < 0; });
        for (size_t i = 0; i < keyed.size(); ++i)
            FList[i] = keyed[i].second;
    }

    std::vector<TPoint> FList;
};

} // namespace geometry
