#pragma once
// The fixture of the reinforcement suites: an in-memory settings store (the yield-strength and hint options
// come from there), a page environment under a design code, switchable per test, and the
// language texts on demand.
#include "foundation/GetResources.h"
#include "input/tests/support/PageTestSupport.h"
#include "model/ZRBPosition.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace input {

class ReinforcementTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        env = std::make_unique<PageTestEnvironment>(pmEurope);
    }
    void TearDown() override {
        env.reset();
        GlobalResources.reset();
        platform::SettingsStore::install(nullptr, nullptr);
    }
    // The texts of the build's language library (freed by TearDown).
    static void UseLanguageTexts() { InitGetResources(1030); }
    // A fresh environment under the design code (the display units follow it).
    void UseCode(TProductMode aProductMode) {
        env.reset();
        env = std::make_unique<PageTestEnvironment>(aProductMode);
    }
    TZRBPosition& position() const { return env->position(); }

    std::unique_ptr<PageTestEnvironment> env;
};

} // namespace input
