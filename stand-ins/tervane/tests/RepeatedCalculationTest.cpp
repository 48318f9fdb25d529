// Memory stays flat over repeated calculations: every calculation loads and unloads Tervane.so, whose own
// copy of the program's state (the persistence type registry among it) must be freed with it.
#include "SanitizerBuild.h"
#include "calculation/CalcThread.h"
#include "model/ParameterLoads.h"
#include "model/ParameterResult.h"
#include "model/ZRBPosition.h"
#include "platform/PostedMessages.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <malloc.h>
#include <optional>

#if FASTRION_ASAN
#include <sanitizer/lsan_interface.h>
#define FASTRION_LEAK_CHECKER 1
#endif

namespace {

intptr_t calculateOnce(TZRBPosition& position) {
    std::optional<intptr_t> code;
    platform::MessageReceiver window([&](uint32_t, intptr_t wParam, intptr_t) { code = wParam; });
    auto* thread = new TCalcThread(&position, -1, window.handle());
    thread->SetFreeOnTerminate(true);
    if (!thread->Start()) return -1;
    const QDeadlineTimer deadline(60000);
    while (!code && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return code.value_or(-1);
}

std::size_t bytesInUse() {
    return mallinfo2().uordblks;
}

} // namespace

TEST(RepeatedCalculation, MemoryStaysFlatOverRepeatedCalculations) {
    platform::SettingsStore::install(platform::SettingsStore::inMemory(), nullptr);
    RegisterPositionTypes();
    TZRBPosition position;
    position.InitPosition(pmEN1992_4_2018);
    // A candidate marked non-calculable: every round loads the library, reads the document and answers it.
    position.Result().ResultList().NewResult()->FErrorValue = 8;

    ASSERT_EQ(calculateOnce(position), CalcCodeDone); // the first one fills the caches of the program itself
    const std::size_t before = bytesInUse();
    constexpr int kRepeats = 4;
    for (int i = 0; i < kRepeats; ++i)
        ASSERT_EQ(calculateOnce(position), CalcCodeDone) << i;
#ifdef FASTRION_LEAK_CHECKER
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak checker found unreachable memory";
#else
    // An unload that keeps its library's declarations leaks about 277 KB each time; allocator and
    // thread-arena noise under a loaded machine stays well below one of those.
    EXPECT_LT(bytesInUse(), before + 256 * 1024) << "grew from " << before;
#endif
    platform::SettingsStore::install(nullptr, nullptr);
}

#undef FASTRION_LEAK_CHECKER
