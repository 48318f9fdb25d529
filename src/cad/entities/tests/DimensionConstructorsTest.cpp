/*
 * Creates each kind of dimension through the entity list's own Add functions and checks what the
 * caller gets back. One table supplies, per kind, a function that makes the dimension and one that
 * checks what is special to it, while the loop checks the common properties. Each dimension starts
 * with an empty block marked as dirty, and the first drawing fills it, so the checks on the empty
 * block have to come before DrawPicture.
 */
#include "DimensionTestSupport.h"

#include "cad/entities/CADBlock.h"
#include "cad/entities/DimensionAligned_.h"
#include "cad/entities/DimensionAngular_.h"
#include "cad/entities/DimensionLinear_.h"

#include <functional>

namespace {

const TPoint3D L{5, 8, 0}, P{0, 0, 0}, Q{10, 0, 0};

struct DimensionCase {
    const char* name;
    std::uint8_t kind;
    std::function<TDimension_*(TCAD_EntityList&)> make;
    std::function<void(TDimension_&)> check;
};

std::vector<DimensionCase> Cases() {
    return {
        {"AddDimensionLinear", 27, [](TCAD_EntityList& l) { return l.AddDimensionLinear(L, P, Q); },
         [](TDimension_& d) {
             auto* linear = dynamic_cast<TDimensionLinear_*>(&d);
             // A failed ASSERT returns from this lambda alone: it prevents the null dereference
             // below, and the loop still goes on to the remaining checks.
             ASSERT_NE(linear, nullptr);
             EXPECT_EQ(linear->AngleLines(), 0);
         }},
        {"AddDimensionAligned", 41, [](TCAD_EntityList& l) { return l.AddDimensionAligned(L, P, Q); },
         [](TDimension_& d) {
             EXPECT_NE(dynamic_cast<TDimensionAligned_*>(&d), nullptr);
             EXPECT_EQ(d.TextMidPoint(), ZeroPoint3D);
         }},
        {"AddDimensionAngular", 27,
         [](TCAD_EntityList& l) {
             // The checks find P as P2 and P4 and Q as P3, so both lines start in P, one towards
             // (10, 0) and the other towards (0, 10).
             return l.AddDimensionAngular(TPoint3D{0, 10, 0}, P, Q, P, TPoint3D{6, 6, 0});
         },
         [](TDimension_& d) {
             auto* angular = dynamic_cast<TDimensionAngular_*>(&d);
             ASSERT_NE(angular, nullptr);
             EXPECT_EQ(angular->P4(), P);
             EXPECT_EQ(angular->AcrDefPoint(), (TPoint3D{6, 6, 0}));
         }},
    };
}

using DimensionConstructorsTest = DimensionGLTest;

TEST_F(DimensionConstructorsTest, DimensionsGetTheirPointsAndAnEmptyBlockUntilFirstDrawn) {
    // The colour is set before the dimensions are made, because they take the document's current
    // one at creation.
    doc.CurrentColIndexValue = 5;
    for (const DimensionCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TDimension_* d = c.make(owned);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->EntityKind(), c.kind);
        EXPECT_EQ(d->ParentEntityList(), &owned);
        EXPECT_EQ(owned.GetItem(owned.Count() - 1), d);
        EXPECT_EQ(owned.accessflag(), 0);
        EXPECT_EQ(d->ColIndex(), 5);
        EXPECT_EQ(d->LineWidth(), 1);
        EXPECT_EQ(d->LineTypeScale(), 1.0);
        EXPECT_TRUE(d->Visibility());
        EXPECT_EQ(d->Extrusion(), ZAxis3D);
        EXPECT_EQ(d->P2(), P);
        EXPECT_EQ(d->P3(), Q);
        c.check(*d);

        ASSERT_NE(d->Block(), nullptr);
        EXPECT_EQ(d->Block()->EntityList()->Count(), 0);
        EXPECT_TRUE(d->DimOptions().contains(doDimensionDirty));
        DrawPicture({d}, QStringLiteral("constructed-%1.png").arg(QLatin1String(c.name)));
        EXPECT_GT(d->Block()->EntityList()->Count(), 0) << "generated at the first drawing";
    }
}

TEST_F(DimensionConstructorsTest, CopyOfAnAngularDimensionThroughTheFactoryIsLinear) {
    TDimensionAngular_* angular = owned.AddDimensionAngular(TPoint3D{0, 10, 0}, P, Q, P, TPoint3D{6, 6, 0});
    // CopyItem creates the copy by kind number, and linear and angular dimensions share 27, for
    // which the factory makes a linear one.
    TCAD_Entity* copy = owned.CopyItem(angular);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->EntityKind(), 27);
    EXPECT_NE(dynamic_cast<TDimensionLinear_*>(copy), nullptr);
}

} // namespace
