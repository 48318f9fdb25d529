/*
 * Checks the camera's memory of stored views and the arithmetic that places the camera over a
 * drawing's extents. Storing a view copies the camera's values together with the orientation of a
 * root object. Centring sets X, Y, height and depth of view from a box, while resetting leaves X
 * and Y alone. The expected numbers build on the state left by Initialize: height 1000, looking
 * down -Z, depth 2000.
 */
#include "cad/drawing/CADCamera.h"

#include "cad/drawing/CADLimits.h"
#include "cad/geometry/CubePoints.h"
#include "cad/scene/GLKVBObjects.h"
#include "platform/RuntimeErrors.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewMemory, HoldsTheLatestHundredViews) {
    TCADCamera camera;
    TGLKVBBaseRootClass root;
    // The scale numbers the views, so 2 at index 0 after 101 additions shows that view 1 was
    // dropped.
    for (int i = 1; i <= 101; ++i) {
        camera.SetSceneScale(float(i));
        camera.AddViewMemoryItem(root);
    }
    TViewMemory& memory = camera.Viewmemory();
    EXPECT_EQ(memory.Count(), 100);
    EXPECT_EQ(memory.Items(0).Scenescale, 2) << "the oldest view was not the one dropped";

    // Pop takes the newest view off the end and hands its ownership to the caller; on an empty
    // list it throws instead of returning null.
    const std::unique_ptr<TViewMemoryItem> last = memory.Pop();
    EXPECT_EQ(last->Scenescale, 101);
    EXPECT_EQ(memory.Count(), 99);
    memory.Clear();
    EXPECT_EQ(memory.Count(), 0);
    EXPECT_THROW(memory.Pop(), EListIndexOutOfRange);
}

TEST(ViewMemory, StoresCameraAndRootOrientation) {
    TCADCamera camera;
    camera.Initialize();
    camera.SetSceneScale(3);
    TGLKVBBaseRootClass root;
    root.Pitch(90); // +Z onto +Y, +Y onto -Z
    camera.AddViewMemoryItem(root);
    const TViewMemoryItem& item = camera.Viewmemory().Items(0);
    EXPECT_EQ(item.PositionZ, 1000);
    EXPECT_EQ(item.PositionW, 1);
    EXPECT_EQ(item.DirectionZ, -1);
    EXPECT_EQ(item.UpY, 1);
    EXPECT_EQ(item.Focallength, 1);
    EXPECT_EQ(item.DepthOfView, 2000);
    EXPECT_EQ(item.Scenescale, 3);
    EXPECT_EQ(item.CameraStyle, csOrthogonal);
    EXPECT_NEAR(item.RootGLaobjectDirY, 1, 1e-6);
    EXPECT_NEAR(item.RootGLaobjectUpZ, -1, 1e-6);
}

// Each test gets a fresh, initialized camera, but must fill the limits itself before using them.
class CADCameraTest : public testing::Test {
protected:
    void SetUp() override { camera.Initialize(); }
    TCADCamera camera;
    TCAD_ViewDimensions limits;
};

TEST_F(CADCameraTest, CentresAboveTheMiddleOfTheBox) {
    // The maximum corner comes first, then the minimum: the middle is X (100 - 20) / 2 = 40 and Y
    // (40 + 10) / 2 = 25.
    limits.Init(100, 40, 0, -20, 10, 0);
    camera.CenterCameraWithLimits(limits);
    EXPECT_EQ(camera.DepthOfView(), 1100);
    EXPECT_EQ(camera.Position()[0], 40);
    EXPECT_EQ(camera.Position()[1], 25);
    EXPECT_EQ(camera.Position()[2], 1000);
    EXPECT_EQ(camera.Direction()[2], -1) << "the direction changed";

    // The same box as cube points, with a drawing of some height and another distance.
    camera.SetCameraZDistance(200);
    TCubePoints cube;
    cube.Initialize({-20, 10, -50}, {100, 40, 20});
    camera.CenterCameraWithCubePoints(cube);
    // Box height 20 - (-50) = 70, plus a margin of 100, plus the distance 200; the camera stands
    // at the top plus the distance, 20 + 200 = 220.
    EXPECT_EQ(camera.DepthOfView(), 70 + 100 + 200);
    EXPECT_EQ(camera.Position()[0], 40);
    EXPECT_EQ(camera.Position()[2], 220);
}

TEST_F(CADCameraTest, CentresOnThePointOfTheHandlerOnlyInPointMode) {
    limits.Init(10, 10, 0, 0, 0, 0);
    camera.SetCentermode(cmPoint);
    camera.CenterCameraWithLimits(limits); // no handler: the middle of the box
    EXPECT_EQ(camera.Position()[0], 5);
    EXPECT_EQ(camera.Position()[1], 5);

    camera.OnGetCenterPoint = [] { return TPoint3D{-7, 3, 99}; };
    camera.CenterCameraWithLimits(limits);
    EXPECT_EQ(camera.Position()[0], -7);
    EXPECT_EQ(camera.Position()[1], 3);
    EXPECT_EQ(camera.Position()[2], 1000) << "the height follows the box, not the point";

    // The handler is still set here, so the mode alone decides that its point is ignored.
    camera.SetCentermode(cmMiddleExtents);
    camera.CenterCameraWithLimits(limits);
    EXPECT_EQ(camera.Position()[0], 5);
}

TEST_F(CADCameraTest, ResetMovesDepthAndHeightOnly) {
    camera.SetPosition(30, 40, 1000);
    limits.Init(10, 10, 20, 0, 0, -50);
    camera.ReSetCameraWithLimits(limits, true);
    // With true the height stays 1000 and the depth reaches the bottom plus the margin: 1000 + 50
    // + 100 = 1150.
    EXPECT_EQ(camera.DepthOfView(), 1150);
    EXPECT_EQ(camera.Position()[2], 1000);

    camera.ReSetCameraWithLimits(limits, false);
    EXPECT_EQ(camera.DepthOfView(), 170 + 1000);
    EXPECT_EQ(camera.Position()[0], 30);
    EXPECT_EQ(camera.Position()[1], 40);
    // With false the height follows the top of the box, 20 + 1000, while X and Y stay off its
    // middle (5, 5).
    EXPECT_EQ(camera.Position()[2], 1020);
}

TEST_F(CADCameraTest, AssignCopiesEverythingButTheViewMemory) {
    TCADCamera source;
    TGLKVBBaseRootClass root;
    source.SetPosition(1, 2, 3);
    source.SetFocalLength(50);
    source.SetDepthOfView(777);
    source.SetNearPlaneBias(2);
    source.SetSceneScale(4);
    source.SetCameraStyle(csPerspective);
    source.SetCameraZDistance(200);
    source.SetCentermode(cmPoint);
    source.OnGetCenterPoint = [] { return TPoint3D{1, 1, 1}; };
    // The source needs a stored view, or the final count of 0 would prove nothing.
    source.AddViewMemoryItem(root);

    camera.Assign(&source);
    EXPECT_EQ(camera.Position()[2], 3);
    EXPECT_EQ(camera.FocalLength(), 50);
    EXPECT_EQ(camera.DepthOfView(), 777);
    EXPECT_EQ(camera.NearPlaneBias(), 2);
    EXPECT_EQ(camera.SceneScale(), 4);
    EXPECT_EQ(camera.CameraStyle(), csPerspective);
    EXPECT_EQ(camera.CameraZDistance(), 200);
    EXPECT_EQ(camera.Centermode(), cmPoint);
    EXPECT_TRUE(bool(camera.OnGetCenterPoint));
    EXPECT_EQ(camera.Viewmemory().Count(), 0);
}

} // namespace
