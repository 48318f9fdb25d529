#pragma once
// The status bits the drawing tables share: bit 3 (changed) and bit 4 (deleted) of an 8-bit status set,
// and bit 3 (changed) of a 32-bit custom status word, read and written through the flag-bit routines.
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
    bool Changed() const { return GetLongBit(std::uint32_t(FCustomStatus), ChangedBit); }
    void SetChanged(bool value) {
        auto status = std::uint32_t(FCustomStatus);
        SetLongBit(status, ChangedBit, value);
        FCustomStatus = std::int32_t(status);
    }

protected:
    TTableStatus(std::uint8_t statusDef, std::int32_t customStatus)
        : FStatusDef(statusDef), FCustomStatus(customStatus) {}

    std::uint8_t FStatusDef;
    std::int32_t FCustomStatus;
};
