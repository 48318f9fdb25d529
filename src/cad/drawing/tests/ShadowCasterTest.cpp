/*
 * Checks how a shadow plane lets go of the object it shadows when that object is freed, and that
 * rendering a tree object or the whole document reaches the entities in its lists. The render test
 * puts a counting plane into a construction and compares the number of BuildList calls after each
 * step.
 */
#include "TreeTestSupport.h"

#include "cad/entities/ShadowPlane_.h"
#include "cad/scene/GLContext.h"
#include "cad/scene/GLKVBObjects.h"

namespace {

// A plane that counts its drawings.
class CountingPlane : public TPlane_ {
public:
    CountingPlane(TCAD_EntityList* list)
        : TPlane_(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, 3, 0, 0, list, 34, QString()) {}
    void BuildList(TRenderContextInfo&, TParentDrawStates) override { ++Builds; }
    int Builds = 0;
};

class ShadowCasterTest : public TreeTest {
protected:
    TShadowPlane_& AddShadowPlane() {
        auto plane = std::make_unique<TShadowPlane_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, 3, 0, 0,
                                                     &planes, 35, QString());
        TShadowPlane_& ref = *plane;
        planes.AddEntity(std::move(plane));
        return ref;
    }
    CountingPlane& AddCaster(TUniversalCADObject* object) {
        object->PrepareEntityList();
        auto plane = std::make_unique<CountingPlane>(object->Entities());
        CountingPlane& ref = *plane;
        object->Entities()->AddEntity(std::move(plane));
        return ref;
    }
    // As a member of the derived fixture it is destroyed before the base's doc, which it was built
    // with.
    TCAD_EntityList planes{&doc, eltStandard};
};

} // namespace

TEST_F(ShadowCasterTest, AFreedDrawingObjectIsDroppedAsTheShadowingObject) {
    TShadowPlane_& plane = AddShadowPlane();
    plane.SetShadowingObject(construction());
    // This replaces the construction as the held object, so freeing the construction below must
    // leave the reference alone.
    plane.SetShadowingObject(group());
    ASSERT_EQ(plane.ShadowingObject(), static_cast<TShadowCaster*>(group()));
    // Freeing a child leaves the group held.
    group()->ChildList()->Delete(0, true, true);
    EXPECT_EQ(plane.ShadowingObject(), static_cast<TShadowCaster*>(group()));
    floor()->ChildList()->Delete(0, true, true);
    EXPECT_EQ(plane.ShadowingObject(), nullptr);
}

TEST_F(ShadowCasterTest, TreeObjectsAndTheDocumentRenderTheirCasters) {
    GLOffscreenTarget target(QSize(16, 16));
    ASSERT_TRUE(target.MakeCurrent()) << "no GL context (run under xvfb-run)";
    CountingPlane& own = AddCaster(construction());
    TRenderContextInfo rci;
    // Only the own entities raise the count here; the construction has no child objects.
    construction()->RenderOwnEntities(rci, {});
    construction()->RenderChildObjects(rci, {});
    EXPECT_EQ(own.Builds, 1);
    // For the group it is the other way round: the plane lies below it, so only the child walk
    // adds a build.
    group()->RenderChildObjects(rci, {});
    group()->RenderOwnEntities(rci, {});
    EXPECT_EQ(own.Builds, 2);
    doc.RenderFloors(rci, {});
    EXPECT_EQ(own.Builds, 3);
    target.DoneCurrent();
}
