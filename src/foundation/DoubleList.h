#pragma once
// Lists of numbers: TGenericDoubleList (used by the bracket drawings) and TValueDoublelist (used by the
// design and anchor loads of the results), on one base with the add, count and index operations.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class DoubleList {
public:
    DoubleList() = default;
    DoubleList(std::initializer_list<double> items) : FItems(items) {}

    int32_t Add(double aValue) {
        FItems.push_back(aValue);
        return int32_t(FItems.size()) - 1;
    }
    int32_t Count() const { return int32_t(FItems.size()); }
    double operator[](int32_t aIndex) const { return FItems.at(size_t(aIndex)); }
    double& operator[](int32_t aIndex) { return FItems.at(size_t(aIndex)); }
    void Clear() { FItems.clear(); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    // The scan starts from 2147483647 and takes every item not larger than the running value, so an empty
    // list, or one holding only larger items, yields 2147483647.
    double MinValue() const {
        double result = 2147483647.0;
        for (double v : FItems)
            if (!(v > result)) result = v;
        return result;
    }

protected:
    std::vector<double> FItems;
};

class TGenericDoubleList : public DoubleList {
public:
    using DoubleList::DoubleList;
    // The first item; 0 for an empty list.
    double GetFirstValue() const { return FItems.empty() ? 0.0 : FItems.front(); }
    // The scan starts from -2147483647 and takes every item not smaller than the running value.
    double MaxValue() const {
        double result = -2147483647.0;
        for (double v : FItems)
            if (!(v < result)) result = v;
        return result;
    }
};

class TValueDoublelist : public DoubleList {
public:
    using DoubleList::DoubleList;
    // The number of items whose magnitude is above 1E-12 (smaller ones count as zero).
    int32_t AnzahlValuesUngleichNull() const {
        int32_t count = 0;
        for (double v : FItems)
            if (v > 1e-12 || v < -1e-12) ++count;
        return count;
    }
};
