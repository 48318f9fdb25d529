#pragma once
// A scene with an orthogonal camera at (0, 0, 1000) looking down -Z and a filled square at z 0.
#include "GLTestSupport.h"

#include "cad/scene/GLCamera.h"
#include "cad/scene/GLLightSource.h"
#include "cad/scene/GLRenderContext.h"
#include "cad/scene/GLScene.h"
#include "cad/scene/GLSceneBuffer.h"
#include "platform/Exception.h"

// A red square (-half, -half)..(half, half) at z 0, drawn unlit.
class SquareObject : public TGLSceneObject {
public:
    explicit SquareObject(float half = 25) : FHalf(half) { SetObjectStyle({osDirectDraw}); }
    void BuildList(TRenderContextInfo& rci) override {
        rci.GLStates.Disable(stLighting);
        glColor3f(1, 0, 0);
        glRectf(-FHalf, -FHalf, FHalf, FHalf);
        rci.GLStates.Enable(stLighting);
    }

private:
    float FHalf;
};

// A grey square at 40 % cover, blended over what lies behind it.
class TranslucentSquare : public TGLSceneObject {
public:
    TranslucentSquare() { SetObjectStyle({osDirectDraw}); }
    void BuildList(TRenderContextInfo& rci) override {
        rci.GLStates.Disable(stLighting);
        rci.GLStates.Enable(stBlend);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(0.5f, 0.5f, 0.5f, 0.4f);
        glRectf(-40, -40, 40, 40);
        rci.GLStates.Disable(stBlend);
        rci.GLStates.Enable(stLighting);
    }
};

// Leaves matrices, attributes and a begun primitive behind and then throws, while armed.
class ThrowingObject : public TGLSceneObject {
public:
    ThrowingObject() { SetObjectStyle({osDirectDraw}); }
    void BuildList(TRenderContextInfo& rci) override {
        if (!armed) return;
        glPushMatrix();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        rci.buffer->PushViewMatrix(GLIdentityMatrix());
        glBegin(GL_LINES);
        throw Exception(QStringLiteral("glyph outline missing"));
    }
    bool armed = true;
};

struct SquareScene {
    SquareScene() {
        camera = scene.Objects()->AddNewChild<TGLCamera>();
        camera->SetPosition(0, 0, 1000);
        camera->SetDirection({0, 0, -1, 0});
        camera->SetUp({0, 1, 0, 0});
        camera->SetDepthOfView(2000);
        camera->SetFocalLength(1);
        camera->SetNearPlaneBias(1);
        camera->SetSceneScale(1);
        camera->SetCameraStyle(csOrthogonal);
        root = scene.Objects()->AddNewChild<TGLSceneObject>();
        square = root->AddNewChild<SquareObject>();
    }
    TGLScene scene;
    TGLCamera* camera;
    TGLBaseSceneObject* root;
    SquareObject* square;
};

inline bool isRed(QRgb p) {
    return qRed(p) == 255 && qGreen(p) == 0 && qBlue(p) == 0;
}
