/*
 * Prepares a document with a view for mouse tests and gives them two ways to act on it. The press,
 * release and move helpers call the view's handlers directly, usually with a position from
 * pixel(), while ShownViewer sends Qt events to a real viewer and reads its frames back. Derived
 * fixtures steer SetUp through parent() and offscreenSize(), so what these return must exist
 * before the base SetUp runs.
 */
#pragma once
// The mouse tools' fixture: a document on an off-screen view (or a shown one, see parent()) of ten pixels
// per drawing unit with the origin in the middle, mouse events through the view, and the shown viewer's
// synthetic Qt events and grabbed frames.
#include "TreeTestSupport.h"

#include "cad/drawing/CADCamera.h"
#include "cad/drawing/CAD_View.h"
#include "cad/entities/Line_.h"
#include "cad/scene/GLSceneViewer.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

// The entity list takes ownership; the returned pointer is taken before the move and is valid only
// while the list keeps the line.
inline TLine_* AddLine(TUniversalCADObject* object, const TPoint3D& a, const TPoint3D& b) {
    object->PrepareEntityList();
    auto line =
        std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0, a, b, 256, 0, 0, object->Entities(), 2, QString());
    TLine_* raw = line.get();
    object->Entities()->AddEntity(std::move(line));
    return raw;
}

inline std::vector<std::int32_t> Ids(const TIntegerList& list) {
    std::vector<std::int32_t> result;
    for (int i = 0; i < list.Count(); ++i)
        result.push_back(list.Get(i));
    return result;
}

class MouseToolsTest : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        doc.Initialize(parent());
        view().SetVisibleZoomButtons(0);
        view().SetScrollsVisible(false);
        if (!parent()) view().SetSize(offscreenSize().width(), offscreenSize().height());
        TCADCamera& camera = view().ClientAreaCamera();
        // Uses the longer side: a client area of 400 by 300 gives 1000 / 400 = 2.5.
        camera.SetSceneScale(1000.0f /
                             float(std::max(view().ClientArea().Width(), view().ClientArea().Height())));
        camera.SetPosition(0, 0, 1000);
        view().Render();
        fang().Beep = [this] { ++beeps; };
        fang().OnConstructionsSelected = [this](const void* sender) {
            EXPECT_EQ(sender, &fang());
            ++selectedEvents;
        };
    }
    virtual QWidget* parent() { return nullptr; }
    virtual QSize offscreenSize() const { return {400, 300}; }
    TCAD_View& view() { return *doc.CurrentView(); }
    TCAD_Fang& fang() { return *doc.Fang; }
    TPoint pixel(const TPoint3D& p) { return doc.CAD_to_Screen(p, nullptr); }
    void press(const TPoint& at, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton) {
        view().Mouse_Down(&view(), button, {keys, button}, at.X, at.Y);
    }
    // The shift state is empty because the button is already up when a release arrives.
    void release(const TPoint& at, Qt::MouseButton button = Qt::LeftButton) {
        view().Mouse_Up(&view(), button, {{}, {}}, at.X, at.Y);
    }
    // Without buttons this is a hovering mouse; a drag has to name the held button.
    void move(const TPoint& at, Qt::MouseButtons buttons = {}) {
        view().Mouse_Move(&view(), {{}, buttons}, at.X, at.Y);
    }
    TUniversalCADObject* newConstruction(TUniversalCADObject* inGroup, const QString& name) {
        return inGroup->ChildList()->NewConstruction(name);
    }

    int beeps = 0;
    int selectedEvents = 0;
};

// A macro because GTEST_FAIL returns from the function it stands in: the test ends here, and fails
// rather than being skipped.
#define REQUIRE_GL()                                                                                         \
    if (!view().HasGL()) GTEST_FAIL() << "no GL context (run under xvfb-run)"

// Synthetic Qt mouse events to a shown viewer and its grabbed frames, saved under /tmp/shots/<folder>.
struct ShownViewer {
    TGLSceneViewer* viewer;
    const char* folder;
    // sendEvent delivers at once, so the viewer's handlers have finished when this returns.
    void send(QEvent::Type type, const TPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons) const {
        QMouseEvent event(type, QPointF(at.X, at.Y), viewer->mapToGlobal(QPointF(at.X, at.Y)), button,
                          buttons, {});
        QApplication::sendEvent(viewer, &event);
    }
    QImage frame(const char* name) const {
        QImage image = viewer->grabFramebuffer();
        const QString dir = QString("/tmp/shots/%1").arg(folder);
        QDir().mkpath(dir);
        image.save(QString("%1/%2.png").arg(dir, name));
        return image;
    }
    // Blue must dominate clearly: pure blue counts, while white and grey fail on red and green.
    static bool bluish(QRgb c) { return qBlue(c) > 200 && qRed(c) < 180 && qGreen(c) < 180; }
    // QRect's right and bottom are inclusive, hence <=; pixels outside the image are left out of
    // the count.
    static int bluishIn(const QImage& image, QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.valid(x, y) && bluish(image.pixel(x, y))) ++n;
        return n;
    }
};
