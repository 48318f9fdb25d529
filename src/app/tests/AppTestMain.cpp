// The test main of the program's folder: the program's own application object, then GoogleTest.
// A watchdog prints the stacks of every thread and ends the process when one test runs longer than
// FASTRION_TEST_WATCHDOG seconds (600 unless set; 0 turns it off), so a hang shows where it waits.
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

using Clock = std::chrono::steady_clock;

// When the running test started (0: none runs); the watching thread outlives GoogleTest's listeners.
std::atomic<Clock::rep> gTestStarted{0};

[[noreturn]] void watch(int aSeconds) {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto started = gTestStarted.load();
        if (started == 0) continue;
        if (Clock::now() - Clock::time_point(Clock::duration(started)) < std::chrono::seconds(aSeconds))
            continue;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::fprintf(stderr, "watchdog: %s.%s runs longer than %d s; the stacks of its threads:\n",
                     test ? test->test_suite_name() : "?", test ? test->name() : "?", aSeconds);
        std::fflush(stdout);
        std::fflush(stderr);
        const std::string gdb = "gdb -p " + std::to_string(getpid()) +
                                " -batch -nx -ex 'thread apply all bt 40' 1>&2 2>/dev/null";
        if (std::system(gdb.c_str()) != 0) std::fprintf(stderr, "watchdog: gdb gave no stacks\n");
        std::_Exit(124);
    }
}

class TestClock : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        gTestStarted.store(Clock::now().time_since_epoch().count());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { gTestStarted.store(0); }
};

int watchdogSeconds() {
    const char* set = std::getenv("FASTRION_TEST_WATCHDOG");
    return set ? std::atoi(set) : 600;
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (const int seconds = watchdogSeconds(); seconds > 0) {
        ::testing::UnitTest::GetInstance()->listeners().Append(new TestClock);
        std::thread(watch, seconds).detach();
    }
    // GLShareContextTest runs itself again prepared as the program is.
    PrepareGLApplication(std::getenv("FASTRION_TEST_GL_SHARE_ON_FIRST_USE")
                             ? GLShareContextTime::OnFirstUse
                             : GLShareContextTime::AtApplicationStart);
    app::TFastrionApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
