/*
 * Checks how an entity's normal settings are carried over to a GLU quadric. The tests set the
 * settings, prepare a quadric from the entity, draw a disk with it and then look at the GL normal
 * left behind or at the winding of the captured triangles. Setter notifications are covered as
 * well.
 */
#include "EntityDrawTestSupport.h"

#include "cad/entities/QuadricPoint_.h"

#include <GL/glu.h>

namespace {

class QuadricPointTest : public EntityGLTest {
protected:
    TQuadricPoint_& Add() {
        auto q = std::make_unique<TQuadricPoint_>(1, 1.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, 5, 0, 0,
                                                  &list, 3, QString());
        TQuadricPoint_& ref = *q;
        list.AddEntity(std::move(q));
        return ref;
    }
    // The current GL normal after a unit disk in the z = 0 plane was drawn with a prepared quadric.
    std::array<GLfloat, 3> NormalAfterDisk(const TQuadricPoint_& entity, bool inverted,
                                           std::vector<GLCapturedPrimitive>* drawn = nullptr) {
        glNormal3f(1, 0, 0);
        GLUQuadric quadric;
        entity.PrepareQuadric(quadric, false);
        if (inverted) entity.ApplyInvertedQuadricOrientation(quadric);
        auto primitives = Capture([&] { quadric.Disk(0, 1, 8, 1); });
        if (drawn) *drawn = std::move(primitives);
        std::array<GLfloat, 4> n{};
        glGetFloatv(GL_CURRENT_NORMAL, n.data());
        return {n[0], n[1], n[2]};
    }
};

} // namespace

TEST_F(QuadricPointTest, DefaultsAndSettersNotifyOnlyOnChange) {
    TQuadricPoint_& q = Add();
    EXPECT_EQ(q.Normals(), nsSmooth);
    EXPECT_EQ(q.NormalDirection(), ndOutside);
    EXPECT_EQ(q.SortOrder(), 10);
    int dataChanges = 0;
    q.OnDataChange = [&](TGLPersistent*) { ++dataChanges; };
    // Setting the values already held must stay silent; the two real changes below raise one event
    // each.
    q.SetNormals(nsSmooth);
    q.SetNormalDirection(ndOutside);
    EXPECT_EQ(dataChanges, 0);
    q.SetNormals(nsFlat);
    EXPECT_EQ(dataChanges, 1);
    q.SetNormalDirection(ndInside);
    EXPECT_EQ(dataChanges, 2);
}

TEST_F(QuadricPointTest, OrientationFollowsTheNormalDirectionAndItsInverse) {
    TQuadricPoint_& q = Add();
    // Inverting swaps the two orientations, so an inside direction that is inverted ends up
    // outside again. An outside disk has its normal along +z, an inside one along -z.
    const struct {
        TNormalDirection direction;
        bool inverted;
        unsigned glu;
        float normalZ;
    } cases[] = {{ndOutside, false, GLU_OUTSIDE, 1},
                 {ndOutside, true, GLU_INSIDE, -1},
                 {ndInside, false, GLU_INSIDE, -1},
                 {ndInside, true, GLU_OUTSIDE, 1}};
    for (const auto& c : cases) {
        q.SetNormalDirection(c.direction);
        EXPECT_EQ(q.GLUOrientation(c.inverted), c.glu);
        EXPECT_EQ(NormalAfterDisk(q, c.inverted)[2], c.normalZ)
            << int(c.direction) << (c.inverted ? " inverted" : "");
    }
}

TEST_F(QuadricPointTest, WithoutNormalsTheQuadricStillFillsAndIsOriented) {
    TQuadricPoint_& q = Add();
    q.SetNormals(nsNone);
    q.SetNormalDirection(ndInside);
    EXPECT_EQ(q.GLUNormals(), unsigned(GLU_NONE));
    std::vector<GLCapturedPrimitive> drawn;
    const auto n = NormalAfterDisk(q, false, &drawn);
    EXPECT_EQ(n, (std::array<GLfloat, 3>{1, 0, 0})); // no normal was sent
    // Polygons without any lines show that the quadric is still drawn filled when normals are
    // switched off.
    EXPECT_GT(CountOf(drawn, GLPrimitiveKind::Polygon), 0);
    EXPECT_EQ(CountOf(drawn, GLPrimitiveKind::Line), 0);
    // Orientation without normals shows in the winding of the disk's triangles.
    q.SetNormalDirection(ndOutside);
    std::vector<GLCapturedPrimitive> outside;
    NormalAfterDisk(q, false, &outside);
    ASSERT_FALSE(outside.empty());
    // Both disks are built with the same parameters, so their first triangles correspond, and
    // opposite signs of the area mean opposite winding.
    EXPECT_NE(drawn.front().SignedArea() > 0, outside.front().SignedArea() > 0);
}
