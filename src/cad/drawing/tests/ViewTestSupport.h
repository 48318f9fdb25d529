#pragma once
// A view that records its invalidations, pan steps and scrolls and leaves its bars alone, and the two forms
// it can be made in.
#include "cad/drawing/CAD_View.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class RecordingView : public TCAD_View {
public:
    using TCAD_View::TCAD_View;
    void Invalidate() override {
        ++invalidations;
        TCAD_View::Invalidate();
    }
    void Pan(int X, int Y) override {
        log.push_back("pan " + std::to_string(X) + "," + std::to_string(Y));
        TCAD_View::Pan(X, Y);
    }
    void ScrollBars_Scroll(TCADViewScrollBar* Sender, TScrollCode ScrollCode, int& ScrollPos) override {
        log.push_back(std::string(Sender == &ScrollBarUnten() ? "bottom " : "right ") +
                      std::string(enumName(ScrollCode)) + " " + std::to_string(ScrollPos));
        if (ScrollCode == scPageDown) ScrollPos = 700;
    }
    // The bars stay as the tests set them (the navigation tests use the plain view).
    void ReSet_ScrollParams() override {}
    int invalidations = 0;
    std::vector<std::string> log;
};

enum class ViewForm { Shown, Offscreen };

inline std::string formName(const testing::TestParamInfo<ViewForm>& info) {
    return info.param == ViewForm::Shown ? "Shown" : "Offscreen";
}

// The parent widget of the shown form (none off-screen) and the view.
struct ViewInForm {
    explicit ViewInForm(ViewForm form) {
        if (form == ViewForm::Shown) parent = std::make_unique<QWidget>();
        view = std::make_unique<RecordingView>(parent.get());
    }
    std::unique_ptr<QWidget> parent;
    std::unique_ptr<RecordingView> view;
};

template <typename Condition> bool waitFor(Condition condition, int milliseconds = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}
