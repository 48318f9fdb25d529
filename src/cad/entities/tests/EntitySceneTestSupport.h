#pragma once
// A scene for the entity tests that need whole frames (stencil, scissor, the scene buffer's matrices): one
// scene object draws what the test gives, seen by an orthogonal camera at 1 pixel per unit, rendered into
// an off-screen buffer. Needs a display (xvfb-run).
#include "cad/scene/GLCamera.h"
#include "cad/scene/GLOffscreenSceneBuffer.h"
#include "cad/scene/GLScene.h"
#include "cad/scene/GLSceneObject.h"

#include <QDir>
#include <QImage>

#include <functional>

class DrawObject : public TGLSceneObject {
public:
    DrawObject() { SetObjectStyle({osDirectDraw}); }
    void BuildList(TRenderContextInfo& rci) override {
        if (Draw) Draw(rci);
    }
    std::function<void(TRenderContextInfo&)> Draw;
};

struct EntityScene {
    explicit EntityScene(QSize size = {100, 100}) : buffer(size) {
        camera = scene.Objects()->AddNewChild<TGLCamera>();
        camera->SetDepthOfView(4000);
        camera->SetFocalLength(1);
        camera->SetNearPlaneBias(1);
        camera->SetSceneScale(1);
        camera->SetCameraStyle(csOrthogonal);
        LookFrom({0, 0, 1000}, {0, 1, 0});
        object = scene.Objects()->AddNewChild<DrawObject>();
        buffer.SetBackgroundColor(clBlack);
        buffer.SetCamera(camera);
    }
    // Eye at the given point looking at the origin.
    void LookFrom(const TAffineVector& eye, const TAffineVector& up) {
        camera->SetPosition(eye[0], eye[1], eye[2]);
        const TAffineVector d = VectorNormalize(VectorNegate(eye));
        camera->SetDirection({d[0], d[1], d[2], 0});
        camera->SetUp({up[0], up[1], up[2], 0});
    }
    QImage Frame() {
        buffer.Render();
        return buffer.CreateSnapShotBitmap();
    }
    // Saves the frame for a look under /tmp/shots/w80.
    static void Keep(const QImage& image, const QString& name) {
        QDir().mkpath(QStringLiteral("/tmp/shots/w80"));
        image.save(QStringLiteral("/tmp/shots/w80/%1.png").arg(name));
    }

    TGLScene scene;
    TGLCamera* camera;
    DrawObject* object;
    TGLOffscreenSceneBuffer buffer;
};
