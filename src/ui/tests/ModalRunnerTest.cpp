/*
 * Checks that ShowModal passes the visible form to the installed runner in place of a blocking
 * loop, then hides the form and returns its modal result.
 */
#include "ui/ModalRunner.h"
#include "ui/CustomForm.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace ui;

TEST(ModalRunner, ShowModalHandsTheShownFormToTheInstalledRunner) {
    auto form = createForm<TfrmCustom>();
    QWidget* seen = nullptr;
    {
        ScopedModalRunner runner([&seen](QWidget& shown) {
            seen = &shown;
            EXPECT_TRUE(shown.isVisible());
            EXPECT_EQ(shown.windowModality(), Qt::ApplicationModal);
            static_cast<TfrmCustom&>(shown).SetModalResult(mrOk);
            shown.close();
        });
        EXPECT_EQ(form->ShowModal(), mrOk);
    }
    EXPECT_EQ(seen, form.get());
    EXPECT_FALSE(form->isVisible());
}

TEST(ModalRunner, AFormLeftOpenByTheRunnerIsHiddenAndTheRunnersNest) {
    auto form = createForm<TfrmCustom>();
    std::vector<int> order;
    ScopedModalRunner outer([&order](QWidget&) { order.push_back(1); });
    {
        // While both exist the inner runner alone is called, which records 2. Its end of scope
        // brings the outer one back, so the next ShowModal records 1. No runner sets a result
        // here, hence mrNone.
        ScopedModalRunner inner([&order](QWidget&) { order.push_back(2); });
        EXPECT_EQ(form->ShowModal(), mrNone);
        EXPECT_FALSE(form->isVisible());
    }
    form->ShowModal();
    EXPECT_EQ(order, (std::vector<int>{2, 1})) << "the inner runner restores the outer one";
}
