// A fake calculation library for the calculation-thread tests. Its behaviour is chosen per call by the
// environment variable FASTRION_FAKE_CALC:
//   "code<n>" returns n with a document that would change everything (code4, code9, ...);
//   "fill"    returns 0 with the input, every candidate asked for carrying "index=<i> flag=<f>" as its bolt,
//             and the first load's FNg raised by 1 kN;
//   "garbage" returns 0 with a text that is no JSON;
//   "throw"   lets an exception escape;
//   "huge"    returns 0 with a text one character longer than the longest answer the program reads.
// Built with FAKE_CALC_WITHOUT_EXPORT it exports no "calc" at all.
#include "calculation/CalcThread.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "platform/SysStringQt.h"

#include <stdexcept>

namespace {

int32_t fakeCalc(const char16_t* in, char16_t** out, int32_t index, int32_t flag) {
    const QByteArray mode = qgetenv("FASTRION_FAKE_CALC");
    if (mode == "throw") throw std::runtime_error("fake failure");
    if (mode == "garbage") {
        *out = toSysString(QStringLiteral("no document"));
        return 0;
    }
    if (mode == "huge") {
        *out = SysAllocStringLen(nullptr, kMaxCalcAnswerLength + 1);
        return 0;
    }
    RegisterPositionTypes();
    TZRBPosition position;
    position.FromJSON(fromSysString(in));
    const QString mark = QStringLiteral("index=%1 flag=%2").arg(index).arg(flag);
    auto& results = position.Result().ResultList();
    for (int i = 0; i < results.Count(); ++i)
        if (index == -1 || index == i) results[i]->FScrewGUID = mark;
    if (position.Loads().LoadList() && position.Loads().LoadList()->Count() > 0) {
        auto& load = position.Loads().LoadList()->Items(0);
        load.FNg = ForceRecord(load.FNg.GetValueIn(fu_kN) + 1, fu_kN);
    }
    *out = toSysString(position.ToJSON());
    return mode.startsWith("code") ? mode.mid(4).toInt() : 0;
}

} // namespace

#ifdef FAKE_CALC_WITHOUT_EXPORT
extern "C" __attribute__((visibility("default"))) int32_t calculate(const char16_t* in, char16_t** out,
                                                                    int32_t index, int32_t flag) {
    return fakeCalc(in, out, index, flag);
}
#else
extern "C" __attribute__((visibility("default"))) int32_t calc(const char16_t* in, char16_t** out,
                                                               int32_t index, int32_t flag) {
    return fakeCalc(in, out, index, flag);
}
#endif
