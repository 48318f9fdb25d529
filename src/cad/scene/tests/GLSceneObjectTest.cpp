/*
 * Checks the placement, ownership and camera projection of the scene tree. The placement tests
 * push points through an object's matrix as row vectors, so a transform reads left to right and a
 * child's matrix applies before its parent's. The ownership tests mix children created by the tree
 * with children lent to it, and check who frees which on removal, move or destruction. The camera
 * tests compare projection matrices with view extents worked out by hand.
 */
#include "cad/scene/GLSceneObject.h"
#include "cad/scene/GLCamera.h"
#include "cad/scene/GLScene.h"

#include <gtest/gtest.h>

namespace {

TAffineVector transformed(const TGLBaseSceneObject& object, const TAffineVector& p) {
    // The point needs w = 1 so that the matrix's translation row counts; Affine then drops w
    // again.
    return Affine(VectorTransform(PointMake(p), object.Matrix()));
}

void expectNearVector(const TAffineVector& v, const TAffineVector& expected) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(v[i], expected[i], 1e-5) << "component " << i;
}

} // namespace

TEST(GLSceneObject, PitchCarriesZUpAndYAway) {
    TGLSceneObject root;
    root.Pitch(90);
    expectNearVector(transformed(root, {0, 0, 1}), {0, 1, 0});
    expectNearVector(transformed(root, {0, 1, 0}), {0, 0, -1});
    expectNearVector(transformed(root, {1, 0, 0}), {1, 0, 0});
}

TEST(GLSceneObject, RotationsAboutLocalAndAbsoluteAxesAgree) {
    // Standard right view: pitch 90, then roll 90 shows +X towards the viewer and +Y to the right.
    TGLSceneObject right;
    right.Pitch(90);
    // Roll turns about the object's own Z axis, which the pitch has laid along world +Y. Local Z
    // therefore stays on +Y, while local Y moves from -Z to +X and local X from +X to +Z.
    right.Roll(90);
    expectNearVector(transformed(right, {1, 0, 0}), {0, 0, 1});
    expectNearVector(transformed(right, {0, 1, 0}), {1, 0, 0});
    expectNearVector(transformed(right, {0, 0, 1}), {0, 1, 0});

    TGLSceneObject pitched, rotated;
    pitched.Pitch(30);
    rotated.RotateAbsolute({1, 0, 0}, 30);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(pitched.Matrix().m[i][j], rotated.Matrix().m[i][j], 1e-6);

    TGLSceneObject turned;
    turned.Turn(90);
    turned.ResetRotations();
    // Compared exactly: the reset has to restore the identity itself, not turn back by -90 and
    // leave rounding errors.
    EXPECT_EQ(turned.Matrix(), GLIdentityMatrix());
}

TEST(GLSceneObject, MatrixKeepsTranslationInRowFourAndRoundTrips) {
    TGLSceneObject object;
    object.SetPosition(1, 2, 3);
    // Turning after positioning must leave row four alone, since the object turns in place and not
    // about its parent's origin.
    object.Turn(45);
    EXPECT_FLOAT_EQ(object.Matrix().m[3][0], 1);
    EXPECT_FLOAT_EQ(object.Matrix().m[3][2], 3);
    TGLSceneObject copy;
    copy.SetMatrix(object.Matrix());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(copy.Matrix().m[i][j], object.Matrix().m[i][j], 1e-6);

    TGLSceneObject child;
    // The child lives on the stack and is declared after its parent, so it is destroyed first and
    // has left the tree before the parent goes.
    object.AddChild(&child);
    child.SetPosition(1, 0, 0);
    const TAffineVector origin = Affine(VectorTransform(TVector4f{0, 0, 0, 1}, child.AbsoluteMatrix()));
    expectNearVector(origin, Affine(VectorTransform(TVector4f{1, 0, 0, 1}, object.Matrix())));
}

TEST(GLSceneObject, ChildrenKeepTheirOwners) {
    TGLScene scene;
    TGLBaseSceneObject* root = scene.Objects()->AddNewChild<TGLSceneObject>();
    auto borrowed = std::make_unique<TGLCamera>();
    root->AddChild(borrowed.get());
    TGLCamera* owned = root->AddNewChild<TGLCamera>();
    EXPECT_EQ(root->ChildrenOfType<TGLCamera>().size(), 2u);
    EXPECT_EQ(owned->Scene(), &scene);

    borrowed.reset(); // its creator frees it: it leaves the tree
    ASSERT_EQ(root->Count(), 1);
    EXPECT_EQ(root->Children(0), owned);

    auto other = std::make_unique<TGLCamera>();
    root->AddChild(other.get());
    EXPECT_EQ(root->Remove(other.get()), nullptr); // not owned: not handed out
    EXPECT_EQ(other->Parent(), nullptr);
    root->AddChild(other.get());
    // Remove hands out a root that the scene owns, and reset() frees it at once. The lent camera
    // must survive this with its parent cleared, or its own destructor would reach for a freed
    // parent.
    scene.Objects()->Remove(root).reset(); // frees root and its owned camera, releases the other
    EXPECT_EQ(other->Parent(), nullptr);
}

TEST(GLCamera, OrthogonalProjectionSpansTheLargerSide) {
    TGLCamera camera;
    camera.SetCameraStyle(csOrthogonal);
    camera.SetFocalLength(1);
    camera.SetSceneScale(0.5f);
    camera.SetNearPlaneBias(2);
    camera.SetDepthOfView(2000);
    // 100 x 2 / (0.5 x 1) = 400 units across the 200 pixels of the larger side.
    EXPECT_FLOAT_EQ(camera.WorldUnitsPerPixel(200, 100, 1000), 2);
    const TMatrix4f p = camera.ProjectionMatrix(200, 100);
    // Clip space runs from -1 to 1, so the factor is 2 / 400 across. The shorter side covers 100
    // pixels x 2 = 200 units, which gives 2 / 200 below.
    EXPECT_FLOAT_EQ(p.m[0][0], 1 / 200.0f);
    EXPECT_FLOAT_EQ(p.m[1][1], 1 / 100.0f);
    // Far plane at the depth of view: an eye point 2000 in front maps to clip z = w.
    const TVector4f far = VectorTransform(TVector4f{0, 0, -2000, 1}, p);
    EXPECT_NEAR(far[2] / far[3], 1, 1e-5);
}

TEST(GLCamera, PerspectiveFieldOfViewFollowsFocalLengthAndScale) {
    TGLCamera camera;
    camera.SetFocalLength(36); // a 36 mm lens sees 36 mm film: the larger side spans the eye distance
    camera.SetDepthOfView(1000);
    const TMatrix4f p = camera.ProjectionMatrix(300, 100);
    // At distance 100 the larger side spans 100 x 36 / 36 = 100 units, so x = 50 lies on the right
    // edge.
    const TVector4f edge = VectorTransform(TVector4f{50, 0, -100, 1}, p);
    EXPECT_NEAR(edge[0] / edge[3], 1, 1e-5);
    camera.SetSceneScale(2);
    // Scale 2 halves the span to 50 units, which moves the edge to x = 25.
    const TVector4f zoomed = VectorTransform(TVector4f{25, 0, -100, 1}, camera.ProjectionMatrix(300, 100));
    EXPECT_NEAR(zoomed[0] / zoomed[3], 1, 1e-5);
}

TEST(GLSceneObject, ChildMovedToAnotherParentKeepsItsOwner) {
    TGLSceneObject first, second;
    TGLCamera* camera = first.AddNewChild<TGLCamera>();
    second.AddChild(camera);
    EXPECT_EQ(first.Count(), 0);
    EXPECT_EQ(camera->Parent(), &second);
    // Remove returns null for a child that is only lent, so a non-null result proves that the
    // ownership moved along with the camera.
    EXPECT_NE(second.Remove(camera), nullptr) << "the ownership was lost on the move";
}
