// The test main of the program's folder: the program's own application object, then GoogleTest.
// A watchdog prints the stacks of every thread and ends the process when one test runs longer than
// FASTRION_TEST_WATCHDOG seconds (420 unless set; 0 turns it off), so a hang shows where it waits.
#include "app/FastrionApplication.h"
#include "cad/scene/GLContext.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

class Watchdog : public ::testing::EmptyTestEventListener {
public:
    explicit Watchdog(int aSeconds) : FSeconds(aSeconds) {
        std::thread([this] { watch(); }).detach();
    }

private:
    using Clock = std::chrono::steady_clock;

    void OnTestStart(const ::testing::TestInfo&) override {
        FStarted.store(Clock::now().time_since_epoch().count());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { FStarted.store(0); }

    void watch() {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const auto started = FStarted.load();
            if (started == 0) continue;
            const auto running = Clock::now() - Clock::time_point(Clock::duration(started));
            if (running < std::chrono::seconds(FSeconds)) continue;
            const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
            std::fprintf(stderr, "watchdog: %s.%s runs longer than %d s; the stacks of its threads:\n",
                         test ? test->test_suite_name() : "?", test ? test->name() : "?", FSeconds);
            std::fflush(stdout);
            std::fflush(stderr);
            const std::string gdb = "gdb -p " + std::to_string(getpid()) +
                                    " -batch -nx -ex 'thread apply all bt 40' 1>&2 2>/dev/null";
            if (std::system(gdb.c_str()) != 0) std::fprintf(stderr, "watchdog: gdb gave no stacks\n");
            std::_Exit(124);
        }
    }

    const int FSeconds;
    std::atomic<Clock::rep> FStarted{0};
};

int watchdogSeconds() {
    const char* set = std::getenv("FASTRION_TEST_WATCHDOG");
    return set ? std::atoi(set) : 420;
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (const int seconds = watchdogSeconds(); seconds > 0)
        ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog(seconds));
    PrepareGLApplication();
    app::TFastrionApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
