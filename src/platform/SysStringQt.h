#pragma once
// Conversions between QString and the system-allocated wide string of SysString.h.
#include "platform/SysString.h"

#include <QString>

inline QString fromSysString(const SysChar* text) {
    return text ? QString::fromUtf16(text, qsizetype(SysStringLen(text))) : QString();
}

// A new system string holding `text`; the receiver frees it with SysFreeString.
inline SysChar* toSysString(const QString& text) {
    return SysAllocStringLen(reinterpret_cast<const SysChar*>(text.utf16()), uint32_t(text.size()));
}
