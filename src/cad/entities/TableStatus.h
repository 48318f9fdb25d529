#pragma once
// The status bits the drawing tables share, read and written through the flag-bit routines: bit 3
// (changed) and bit 4 (deleted) of an 8-bit status set; tables that mark content changes also keep bit 3
// (changed) of a 32-bit custom status word.
#include "objectstore/UniCommon.h"

#include <cstdint>

class TTableStatus {
public:
    static constexpr int ChangedBit = 3;
    static constexpr int DeletedBit = 4;

    bool Status_Changed() const { return GetByteBit(FStatusDef, ChangedBit); }
    void SetStatus_Changed(bool value) { SetByteBit(FStatusDef, ChangedBit, value); }
    bool Status_Deleted() const { return GetByteBit(FStatusDef, DeletedBit); }
    void SetStatus_Deleted(bool value) { SetByteBit(FStatusDef, DeletedBit, value); }

protected:
    explicit TTableStatus(std::uint8_t statusDef = 0) : FStatusDef(statusDef) {}

    std::uint8_t FStatusDef;
};

class TTableChangeStatus : public TTableStatus {
public:
    bool Changed() const { return GetLongBit(std::uint32_t(FCustomStatus), ChangedBit); }
    void SetChanged(bool value) {
        auto status = std::uint32_t(FCustomStatus);
        SetLongBit(status, ChangedBit, value);
        FCustomStatus = std::int32_t(status);
    }

protected:
    TTableChangeStatus(std::uint8_t statusDef, std::int32_t customStatus)
        : TTableStatus(statusDef), FCustomStatus(customStatus) {}

    std::int32_t FCustomStatus;
};
