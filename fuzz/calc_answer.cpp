// The calculation library's answer read back as the calculation reads it: any text reads as a position or
// fails cleanly, and an answer that reads is copied into the position it was asked for (its results, and its
// loads for bracket loads) and read as the overview reads it (status and utilisation of every candidate).
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        RegisterPositionTypes();
        return true;
    }();
    (void)registered;
    const QString answer = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TZRBPosition returned;
    if (!returned.FromJSON(answer)) return 0;
    TZRBPosition asked;
    asked.Loads().SetLoadType(returned.Loads().LoadType());
    asked.Result().Assign(returned.Result());
    if (asked.Loads().LoadType() == ltBracket) asked.Loads().Assign(returned.Loads());
    const TResultList& results = asked.Result().ResultList();
    for (int i = 0; i < results.Count(); ++i) {
        const TParameterResult& candidate = *results[i];
        for (TProductMode mode : {pmEurope, pmEN1992_4_2018, pmUSA_imperial}) {
            (void)candidate.GetStatus(true, mode);
            (void)candidate.GetMaxAuslastung(true, mode);
        }
        (void)candidate.GetMaxLaststellung(false);
    }
    return 0;
}
