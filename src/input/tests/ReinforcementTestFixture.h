#pragma once
// The fixture of the reinforcement suites: an in-memory settings store (the yield-strength and hint options
// come from there), a page environment under a design code, switchable per test, and the
// language texts on demand.
#include "foundation/GetResources.h"
#include "input/CustomEingabe.h"
#include "input/tests/support/PageTestSupport.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/SettingsStore.h"
#include "ui/kit/ComboBoxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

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
    // Distinct yield strengths in the settings store, so that the one a reset takes shows.
    static void UseDistinctYieldStrengths() {
        TZeltorRegistry options;
        options.LoadFromRegistry();
        options.StreckgrenzeEU = 550;
        options.StreckgrenzeUSi = 61000;
        options.StreckgrenzeUSm = 420;
        options.StreckgrenzeCa = 401;
        ASSERT_TRUE(options.SaveToRegistryOptions());
    }
    // The entry values of a selector, in order.
    static std::vector<int> EntryValues(const kit::ListCombo* aCombo) {
        std::vector<int> values;
        for (int i = 0; i < aCombo->count(); ++i)
            values.push_back(aCombo->itemData(i).toInt());
        return values;
    }
    // A user's choice of the entry with the value.
    static void ChooseValue(kit::ListCombo* aCombo, int aValue) {
        const std::vector<int> values = EntryValues(aCombo);
        const auto found = std::find(values.begin(), values.end(), aValue);
        ASSERT_NE(found, values.end()) << aValue;
        aCombo->setItemIndexNotifying(int(found - values.begin()));
    }
    // A fresh page under a fresh environment of the code with the recording drawing window, its requests
    // collected and the change queue delivered to it; aBeforeBinding prepares the position before the page
    // is created and bound.
    template <class Page>
    void MakePage(TPagePtr<Page>& aPage, DrawingRequestRecorder& aRequests, TProductMode aProductMode,
                  const std::function<void()>& aBeforeBinding = {}) {
        aPage.reset();
        UseCode(aProductMode);
        env->UseGraphicWindow();
        if (aBeforeBinding) aBeforeBinding();
        aPage = createPage<Page>();
        aRequests.Connect(*aPage);
        env->Attach(*aPage);
        aPage->LoadResourceStrings();
        aPage->InitEditoren();
        aPage->UpdateVisibilities();
    }
    // Forgets the delivered items, the drawing window's calls and the drawing requests.
    void ClearRecords(DrawingRequestRecorder& aRequests) {
        env->delivered.clear();
        env->graphic().calls.clear();
        aRequests.Clear();
    }

    std::unique_ptr<PageTestEnvironment> env;
};

} // namespace input
