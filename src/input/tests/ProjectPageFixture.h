#pragma once
// A project of named positions in dmZRB (the first current), the build's texts, settings in memory, and a
// modal runner that hands each add-position dialog to the next scripted step (an unscripted one is
// cancelled). The project page is created on demand in a shown host window.
#include "foundation/GetResources.h"
#include "input/EingabeProjekt.h"
#include "input/FormAddPosition.h"
#include "input/tests/support/PageTestSupport.h"
#include "input/tests/support/WidgetTestSupport.h"
#include "model/ParameterEinstellungen.h"
#include "model/ZRBDataModule.h"
#include "model/ZRBPosition.h"
#include "model/ZRBProject.h"
#include "platform/DialogService.h"
#include "platform/SettingsStore.h"
#include "ui/ModalRunner.h"
#include "ui/kit/Actions.h"
#include "ui/kit/BarItems.h"
#include "ui/kit/PushButton.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>

namespace input {

class ProjectFixture : public ::testing::Test {
protected:
    using TStep = std::function<void(TFormAddPosition&)>;

    ProjectFixture() {
        platform::SettingsStore::install(platform::SettingsStore::inMemory(),
                                         platform::SettingsStore::inMemory());
        env = std::make_unique<PageTestEnvironment>();
        InitGetResources(1030); // after the data module, which starts without texts
        project = std::make_unique<TProject>();
        dmZRB->SetProject(project.get());
    }
    ~ProjectFixture() override {
        closePage();
        project.reset(); // frees the positions while dmZRB still exists
        env.reset();
        GlobalResources.reset();
        platform::SettingsStore::install(nullptr, nullptr);
    }

    // Positions of the given names under the design code; the first is current.
    void makePositions(std::initializer_list<const char*> aNames, TProductMode aMode = pmEurope) {
        for (const char* name : aNames) {
            TZRBPosition* p = positions().NewPosition(aMode);
            p->FNumber = QString::fromUtf8(name);
            p->FAnzahl = 1;
        }
        dmZRB->SetCurrentPosition(positions().Items(0));
    }
    void closePage() {
        if (page) env->Detach(*page);
        page.reset();
    }
    void openPage() {
        closePage();
        host.resize(420, 360);
        page = createPage<TfrmEingabeProjekt>(&host);
        page->Init();
        env->Attach(*page);
        page->UpdateVisibilities();
        page->show();
        showActive(&host);
    }

    TPositions& positions() const { return project->Positions(); }
    TZRBPosition* at(int aIndex) const { return positions().Items(aIndex); }
    TZRBPosition* current() const { return dmZRB->CurrentPosition(); }
    QStringList names() const {
        QStringList result;
        for (int i = 0; i < positions().Count(); ++i)
            result << positions().Items(i)->FNumber;
        return result;
    }
    // The dialog answers OK (after aEdit) or Cancel.
    static TStep ok(std::function<void(TFormAddPosition&)> aEdit = {}) {
        return [aEdit](TFormAddPosition& aDialog) {
            if (aEdit) aEdit(aDialog);
            aDialog.btnOK->click();
        };
    }
    static TStep cancel() {
        return [](TFormAddPosition& aDialog) { aDialog.btnCancel->click(); };
    }
    void script(std::initializer_list<TStep> aSteps) { steps.insert(steps.end(), aSteps); }
    void runAction(int aTag) {
        kit::Action* action = page->alMain->findByTag(aTag);
        ASSERT_NE(action, nullptr) << aTag;
        runScripted([action] { action->execute(); });
    }
    // Runs what the user does (aAct) with the scripted steps acting on each add-position dialog it opens.
    void runScripted(const std::function<void()>& aAct) {
        ui::ScopedModalRunner runner([this](QWidget& aShown) {
            showActive(&aShown);
            auto* dialog = dynamic_cast<TFormAddPosition*>(&aShown);
            if (!dialog) return;
            ++dialogsShown;
            if (steps.empty()) {
                dialog->btnCancel->click();
                return;
            }
            TStep step = steps.front();
            steps.pop_front();
            step(*dialog);
        });
        aAct();
    }

    std::unique_ptr<PageTestEnvironment> env;
    std::unique_ptr<TProject> project;
    QWidget host;
    TPagePtr<TfrmEingabeProjekt> page;
    std::deque<TStep> steps;
    int dialogsShown = 0;
};

} // namespace input
