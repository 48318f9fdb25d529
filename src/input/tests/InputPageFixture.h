#pragma once
// A page of one class bound to the current position of a fresh environment, placed in a host window (so
// that focus and visibility behave as on screen), with the drawing window and the drawing-request
// collector connected and the settings in memory.
#include "foundation/GetResources.h"
#include "input/CustomEingabe.h"
#include "input/tests/support/PageTestSupport.h"
#include "input/tests/support/WidgetTestSupport.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZeltorRegistryOptions.h"
#include "platform/SettingsStore.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace input {

template <class Page> class InputPageFixture : public ::testing::Test {
protected:
    InputPageFixture() {
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
    }
    ~InputPageFixture() override {
        page.reset();
        env.reset();
        if (FTextsLoaded) GlobalResources.reset();
        platform::SettingsStore::install(nullptr, nullptr);
    }

    // The build's language library, so that captions show (unloaded after the test).
    void loadTexts() {
        InitGetResources(1030);
        FTextsLoaded = true;
    }

    // A position with the defaults of the design code, changed by aSetup, then the page bound to it.
    void open(TProductMode aMode, const std::function<void(TZRBPosition&)>& aSetup = {},
              std::unique_ptr<TCatalogLists> aCatalog = nullptr) {
        openWith(
            aMode, aSetup, [](QWidget* aHost) { return createPage<Page>(aHost); }, std::move(aCatalog));
    }
    // As open, with the page made by aMake (a class derived from Page).
    void openWith(TProductMode aMode, const std::function<void(TZRBPosition&)>& aSetup,
                  const std::function<TPagePtr<Page>(QWidget*)>& aMake,
                  std::unique_ptr<TCatalogLists> aCatalog = nullptr) {
        page.reset();
        env.reset(); // the old environment frees dmZRB
        env = std::make_unique<PageTestEnvironment>(aMode, std::move(aCatalog));
        env->position().InitPosition(aMode);
        env->SetProductMode(aMode); // before the setup: a design code resets values of its own
        if (aSetup) aSetup(env->position());
        dmZRB->UpdateDatabaseProductMode();
        env->UseGraphicWindow();
        host.resize(420, 640);
        page = aMake(&host);
        requests.Connect(*page);
        env->Attach(*page);
        page->UpdateVisibilities();
        page->show(); // a child made after its window was shown stays hidden until shown
        showActive(&host);
        env->graphic().calls.clear();
    }
    TZRBPosition& position() const { return env->position(); }
    // The settings options the pages read.
    static void setOptions(bool aBetonsorten, bool aHints) {
        TZeltorRegistry settings;
        settings.LoadFromRegistry();
        settings.Betonsorten = aBetonsorten;
        settings.HintsAnzeigen = aHints;
        settings.SaveToRegistryOptions();
    }

    std::unique_ptr<PageTestEnvironment> env;
    QWidget host;
    TPagePtr<Page> page;
    DrawingRequestRecorder requests;

private:
    bool FTextsLoaded = false;
};

} // namespace input
