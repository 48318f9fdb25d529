/*
 * Checks when a scene object calls BuildList and what state surrounds that call, using a probe
 * that draws a single point. An object either draws directly on each render or records a display
 * list once and replays it until its structure is marked as changed. Feedback captures count the
 * points that come out, while GL queries watch lists, matrix stack, depth test and material.
 * Failures in the middle of recording are included, because the object must then stay out of date
 * and record again.
 */
#include "GLTestSupport.h"

#include "cad/scene/GLHandles.h"
#include "cad/scene/GLKVBObjects.h"
#include "cad/scene/GLLightSource.h"
#include "cad/scene/GLRenderContext.h"
#include "cad/scene/GLTestCapture.h"
#include "platform/Exception.h"
#include "platform/RuntimeErrors.h"

#include <QOpenGLContext>

namespace {

// Draws one point at the origin per BuildList; records what it was given and what it was told.
class ProbeObject : public TGLKVBSceneObject {
public:
    void BuildList(TRenderContextInfo&, TParentDrawStates states) override {
        ++builds;
        lastStates = states;
        depthTestDuringBuild = glIsEnabled(GL_DEPTH_TEST);
        glBegin(GL_POINTS);
        glVertex3f(0, 0, 0);
        // Raises with the primitive still open, the worst moment for a list being recorded. The
        // flag is cleared first, so the next build succeeds.
        if (failNext) {
            failNext = false;
            throw Exception(QStringLiteral("entity data missing"));
        }
        glEnd();
    }
    // Counts instead of passing the change on, so a test sees exactly how often the object
    // reported one.
    void NotifyChange(TGLPersistent*) override { ++notifications; }

    int builds = 0;
    int notifications = 0;
    bool failNext = false;
    bool depthTestDuringBuild = false;
    TParentDrawStates lastStates{};
};

// The full set that a new object starts with.
const TObjectChanges kAllChanges{ocTransformation, ocAbsoluteMatrix, ocInvAbsoluteMatrix, ocStructure};

class KVBSceneObjectGLTest : public OffscreenGLTest {
protected:
    void SetUp() override {
        // The base class comes first, because the calls after it need a current context.
        OffscreenGLTest::SetUp();
        ApplyGLTestProjection(kWidth, kHeight);
        glPointSize(1);
    }
    // The primitives one Render of the object emits.
    std::vector<GLCapturedPrimitive> captureRender(ProbeObject& object, TParentDrawStates states = {}) {
        GLFeedbackCapture capture;
        capture.Begin();
        // Feedback mode has to end even when Render raises, or the GL calls that follow would
        // still run in it. The exception then goes on to the test.
        try {
            object.Render(rci, states);
        } catch (...) {
            capture.End();
            throw;
        }
        return capture.End();
    }
    TRenderContextInfo rci;
};

} // namespace

TEST(GLKVBSceneObject, NewObjectDrawsDirectlyAndIsAlreadyOutOfDate) {
    ProbeObject object;
    EXPECT_EQ(object.ObjectStyle(), TGLObjectStyles{osDirectDraw});
    EXPECT_EQ(object.Changes(), kAllChanges);
    // The structure flag is already set, and only the step from up to date to out of date
    // notifies.
    object.StructureChanged();
    object.StructureChanged();
    EXPECT_EQ(object.notifications, 0);

    object.BeginUpdate();
    // Updates nest by counting: two begins and one end leave a count of 1.
    object.BeginUpdate();
    object.EndUpdate();
    EXPECT_EQ(object.UpdateCount(), 1);
    object.EndUpdate();
    EXPECT_EQ(object.notifications, 0);
}

TEST(GLKVBSceneObject, ListThatCannotBeAllocatedFailsAndStaysOutOfDate) {
    // An earlier test may have left a context current. Without one no list name can be had, which
    // is the failure wanted here.
    if (QOpenGLContext* current = QOpenGLContext::currentContext()) current->doneCurrent();
    ProbeObject object;
    // Without osDirectDraw the object draws through a list.
    object.SetObjectStyle({});
    TRenderContextInfo rci;
    try {
        object.CompileList(rci);
        FAIL() << "no exception";
    } catch (const EAssertionFailed& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Handle=0 for "))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("ProbeObject")));
    }
    // The handle is checked before anything is built, and the structure flag stays set so that a
    // later attempt compiles again.
    EXPECT_EQ(object.builds, 0);
    EXPECT_TRUE(object.Changes().contains(ocStructure));
}

TEST_F(KVBSceneObjectGLTest, ListIsRecordedOnceAndReplayedUntilTheStructureChanges) {
    ProbeObject object;
    object.SetObjectStyle({});
    // Differs from the defaults in both fields, so it is plain which states reach BuildList.
    const TParentDrawStates chosenSolid{true, rmSolidOnly};

    EXPECT_EQ(captureRender(object, chosenSolid).size(), 1u);
    EXPECT_EQ(object.builds, 1);
    // The list is recorded with the default states, not the caller's.
    EXPECT_FALSE(object.lastStates.ParentChoosed);
    EXPECT_EQ(object.lastStates.ParentRenderMode, rmAll);
    // Recording clears the structure flag alone; the transformation flags are not its business.
    EXPECT_EQ(object.Changes(), (TObjectChanges{ocTransformation, ocAbsoluteMatrix, ocInvAbsoluteMatrix}));
    EXPECT_TRUE(glIsList(object.ListHandle().Handle()));

    EXPECT_EQ(captureRender(object).size(), 1u);
    // Still one build: the second point came from the list.
    EXPECT_EQ(object.builds, 1);

    object.StructureChanged();
    object.StructureChanged();
    // Two calls, one notification: the second finds the flag already set.
    EXPECT_EQ(object.notifications, 1);
    EXPECT_EQ(captureRender(object).size(), 1u);
    EXPECT_EQ(object.builds, 2);
    EXPECT_FALSE(object.Changes().contains(ocStructure));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(KVBSceneObjectGLTest, DirectDrawPassesTheCallersStatesEveryFrame) {
    ProbeObject object;
    captureRender(object, {true, rmTransparentOnly});
    captureRender(object, {true, rmTransparentOnly});
    EXPECT_EQ(object.builds, 2);
    EXPECT_TRUE(object.lastStates.ParentChoosed);
    EXPECT_EQ(object.lastStates.ParentRenderMode, rmTransparentOnly);
    // Direct drawing never asks for a list.
    EXPECT_EQ(object.ListHandle().Handle(), 0u);

    GLFeedbackCapture capture;
    capture.Begin();
    // With the first flag false the object does not draw itself, so there is neither a point nor a
    // build.
    object.DoRender(rci, false, true, {});
    EXPECT_TRUE(capture.End().empty());
    EXPECT_EQ(object.builds, 2);
}

TEST_F(KVBSceneObjectGLTest, DepthTestIsOffOnlyAroundAnObjectThatIgnoresIt) {
    // Enabled beforehand, so that the overlay has something to switch off and to restore.
    glEnable(GL_DEPTH_TEST);
    ProbeObject ordinary, overlay;
    overlay.SetObjectStyle({osDirectDraw, osIgnoreDepthBuffer});
    captureRender(ordinary);
    captureRender(overlay);
    EXPECT_TRUE(ordinary.depthTestDuringBuild);
    EXPECT_FALSE(overlay.depthTestDuringBuild);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(KVBSceneObjectGLTest, AssignFromASceneObjectReleasesTheList) {
    ProbeObject object, source;
    object.SetObjectStyle({});
    // Rendering once gives the object a list that Assign can release.
    captureRender(object);
    const GLuint name = object.ListHandle().Handle();
    ASSERT_TRUE(glIsList(name));

    object.Assign(&source);
    EXPECT_EQ(object.ListHandle().Handle(), 0u);
    EXPECT_FALSE(glIsList(name));
    // The whole set is compared: after Assign only the structure flag remains, although the
    // transformation flags were still set after the first render.
    EXPECT_EQ(object.Changes(), TObjectChanges{ocStructure});

    TGLKVBColor unrelated;
    try {
        object.Assign(&unrelated);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot assign a TGLKVBColor to a ")))
            << e.message().toStdString();
    }
}

TEST_F(KVBSceneObjectGLTest, BuildListThatRaisesClosesTheListAndTheNextFrameRecordsAgain) {
    ProbeObject object;
    object.SetObjectStyle({});
    object.failNext = true;
    // GL_LIST_INDEX is 0 when no list is open. Starting at -1 proves that the 0 was really read
    // from GL.
    GLint depthBefore = 0, depthAfter = 0, openList = -1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    EXPECT_THROW(captureRender(object), Exception);
    glGetIntegerv(GL_LIST_INDEX, &openList);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(openList, 0);
    // The matrix pushed for the object must be popped on the way out of the exception too, or the
    // stack would grow with each failure.
    EXPECT_EQ(depthAfter, depthBefore);
    EXPECT_TRUE(object.Changes().contains(ocStructure));

    EXPECT_EQ(captureRender(object).size(), 1u);
    // One failed build and one good one. The flag left set by the failure is what causes the
    // second.
    EXPECT_EQ(object.builds, 2);
    EXPECT_FALSE(object.Changes().contains(ocStructure));
}

TEST_F(KVBSceneObjectGLTest, RootRendersItsHandlerInsideItsTransformationAndNoChildren) {
    TGLKVBBaseRootClass root;
    root.SetPosition(10, 0, 0);
    // A shining child that the root must not draw; only the handler's point may appear.
    TGLLightSource* light = root.AddNewChild<TGLLightSource>();
    light->SetShining(true);
    std::vector<std::pair<bool, bool>> calls;
    root.OnRender = [&calls](TRenderContextInfo&, bool renderSelf, bool renderChildren) {
        calls.emplace_back(renderSelf, renderChildren);
        glBegin(GL_POINTS);
        glVertex3f(0, 0, 0);
        glEnd();
    };
    GLint depthBefore = 0, depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    GLFeedbackCapture capture;
    capture.Begin();
    root.Render(rci);
    const auto primitives = capture.End();
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);

    ASSERT_EQ(primitives.size(), 1u);
    // The handler draws at the origin, so the 10 comes from the root's own position, at one unit
    // per pixel.
    EXPECT_FLOAT_EQ(primitives[0].vertices[0].x, kWidth / 2.0f + 10);
    EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(depthAfter, depthBefore);
}

TEST_F(KVBSceneObjectGLTest, FacePropertiesApplyTheirColoursToTheFace) {
    TGLKVBFaceProperties face;
    face.PXSetColor(RGBToColor(255, 0, 0));
    face.SetShininess(64);
    face.Apply(rci, cmFront);
    GLfloat emission[4], ambient[4], shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_FLOAT_EQ(emission[0], 1);
    EXPECT_FLOAT_EQ(emission[1], 0);
    // The colour went to the emission; ambient keeps its default.
    EXPECT_FLOAT_EQ(ambient[0], 0.2f);
    EXPECT_FLOAT_EQ(shininess, 64);
}
