/*
 * Tests a TLight_ entity together with the scene light it holds. Constructing the entity registers
 * that light with the document, here under a scene root, and fails if the document refuses. Later
 * setters raise a data event and pass the settings on to the scene light, whereas a new position
 * and Assign change the entity alone at first. The tests also pin down that entity and scene root
 * may be destroyed in either order.
 */
#include "FakeDocument.h"

#include "cad/entities/Light_.h"
#include "cad/scene/GLSceneObject.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

namespace {

// A document whose view is a scene root the test may free at any time.
class LightDocument : public FakeDocument {
public:
    // Refusing is reported by returning false, which makes the TLight_ constructor throw.
    bool AddLightSource(TGLLightSource* Light) override {
        if (!ViewPresent || !Root) return false;
        Root->AddChild(Light);
        return true;
    }
    std::unique_ptr<TGLBaseSceneObject> Root = std::make_unique<TGLBaseSceneObject>();
};

class LightTest : public testing::Test {
protected:
    // The caller owns the light; it is not put into the list, though its scene light is already
    // registered when this returns.
    std::unique_ptr<TLight_> Make(TCAD_EntityList& into, bool shining = false, TLightStyle style = lsOmni) {
        return std::make_unique<TLight_>(1, 1.0, true, TPoint3D{0, 0, 1}, TPoint3D{10, 20, 30}, shining, 0.5f,
                                         0.25f, 45.0f, 2.0f, 1.5f, RGBToColor(255, 0, 0),
                                         RGBToColor(0, 255, 0), RGBToColor(0, 0, 255), style,
                                         TPoint3D{0, 0, -1}, 7, 0, 0, &into, 26, QString());
    }
    TLight_& Add() {
        auto light = Make(list);
        TLight_& ref = *light;
        list.AddEntity(std::move(light));
        // Hooked up after construction, so DataChanges counts later changes only.
        ref.OnDataChange = [this](TGLPersistent*) { ++DataChanges; };
        return ref;
    }

    LightDocument doc;
    // Declared after doc and so destroyed before it: the lights in the list go while the document
    // and its root still exist.
    TCAD_EntityList list{&doc, eltStandard};
    int DataChanges = 0;
};

TEST_F(LightTest, CreationRegistersAndCopiesTheSettings) {
    TLight_& light = Add();
    const TGLLightSource& source = light.LightSource();
    EXPECT_EQ(source.Parent(), doc.Root.get());
    EXPECT_FALSE(source.Shining());
    EXPECT_EQ(source.LightStyle(), lsOmni);
    // The fourth component is 1, a position rather than a direction.
    EXPECT_EQ(source.Position(), (TVector4f{10, 20, 30, 1}));
    EXPECT_TRUE(source.Visible());
    EXPECT_FLOAT_EQ(source.LinearAttenuation(), 0.5f);
    EXPECT_FLOAT_EQ(source.QuadraticAttenuation(), 0.25f);
    EXPECT_FLOAT_EQ(source.SpotCutOff(), 45.0f);
    EXPECT_FLOAT_EQ(source.SpotExponent(), 2.0f);
    EXPECT_FLOAT_EQ(source.ConstAttenuation(), 1.5f);
    EXPECT_EQ(source.Specular().AsWinColor(), RGBToColor(255, 0, 0));
    EXPECT_EQ(source.Diffuse().AsWinColor(), RGBToColor(0, 255, 0));
    EXPECT_EQ(source.Ambient().AsWinColor(), RGBToColor(0, 0, 255));
    EXPECT_EQ(source.SpotDirection(), (TAffineVector{0, 0, -1}));
    EXPECT_EQ(light.Extrusion(), (TPoint3D{0, 0, 1}));
    EXPECT_EQ(light.Thickness(), 0);
    EXPECT_EQ(light.SortOrder(), 13);
}

TEST_F(LightTest, LightSettersRaiseOneDataEventOnlyForANewValueAndReachTheSceneLight) {
    TLight_& light = Add();
    // 45 is the value already set, and a difference of 1e-11 in the direction falls within the
    // tolerance for equal points. Neither may raise an event.
    light.SetSpotCutOff(45.0f);
    light.SetSpotDirection({0, 1e-11, -1});
    EXPECT_EQ(DataChanges, 0);
    // The cases run in order on one light, so each must set a value that differs from the one in
    // force. The counter is reset before each, which makes exactly one event the expected result.
    const struct {
        const char* name;
        std::function<void()> set;
        std::function<bool()> reached;
    } cases[] = {
        {"SpotCutOff", [&] { light.SetSpotCutOff(30); },
         [&] { return light.LightSource().SpotCutOff() == 30; }},
        {"Shining", [&] { light.SetShining(true); }, [&] { return light.LightSource().Shining(); }},
        {"LightStyle", [&] { light.SetLightStyle(lsParallel); },
         [&] { return light.LightSource().LightStyle() == lsParallel; }},
        {"Ambient", [&] { light.SetAmbient(clWhite); },
         [&] { return light.LightSource().Ambient().AsWinColor() == clWhite; }},
        {"SpotDirection",
         [&] {
             light.SetSpotDirection({1, 0, 0});
         },
         [&] {
             return light.LightSource().SpotDirection() == TAffineVector{1, 0, 0};
         }},
    };
    for (const auto& c : cases) {
        DataChanges = 0;
        c.set();
        EXPECT_EQ(DataChanges, 1) << c.name;
        EXPECT_TRUE(c.reached()) << c.name;
    }
}

TEST_F(LightTest, P1ReachesTheSceneLightOnlyWithTheNextLightChange) {
    TLight_& light = Add();
    // The event is raised, but the scene light stays at (10, 20, 30) for now.
    light.SetP1({1, 2, 3});
    EXPECT_EQ(DataChanges, 1);
    EXPECT_EQ(light.LightSource().Position(), (TVector4f{10, 20, 30, 1}));
    // Move_ leaves P1 unchanged: it is still (1, 2, 3), not (6, 7, 8).
    light.Move_({5, 5, 5});
    EXPECT_EQ(light.P1(), (TPoint3D{1, 2, 3}));
    // Changing the exponent passes on the other settings too, and so delivers the waiting P1.
    light.SetSpotExponent(8);
    EXPECT_EQ(light.LightSource().Position(), (TVector4f{1, 2, 3, 1}));
}

TEST_F(LightTest, IsNeverPickedAndHasNoExtents) {
    Add();
    Add();
    // Start values are reversed, maximum below minimum. With only lights in the list they must
    // come back unchanged along with false.
    TPoint3D emax{-1, -1, -1}, emin{1, 1, 1};
    EXPECT_FALSE(list.max_min_extents(emax, emin));
    EXPECT_EQ(emax, (TPoint3D{-1, -1, -1}));
    TLight_& light = *static_cast<TLight_*>(list.GetItem(0));
    TFangContextInfo context;
    // The window contains the light's position and the pick point below coincides with it in x and
    // y, so a light that took part in picking would be hit.
    EXPECT_FALSE(light.IsInsideRect3D(context, {-1000, -1000}, {1000, 1000}));
    EXPECT_FALSE(light.IsTouchRect3D(context, {-1000, -1000}, {1000, 1000}));
    EXPECT_FALSE(light.Is_Point_Inside_Object3D({10, 20}, context));
    TFangResult result;
    list.ClosestVertex({10, 20}, context, result);
    EXPECT_EQ(result.Entity, nullptr);
    EXPECT_TRUE(result.EntityList.empty());
}

TEST_F(LightTest, CreationWithoutViewFailsAndLeavesNothingInTheScene) {
    doc.ViewPresent = false;
    EXPECT_THROW(Make(list), Exception);
    // The failed construction must leave no child behind in the root.
    EXPECT_EQ(doc.Root->Count(), 0);
    FakeDocument plain; // a document without light registration
    TCAD_EntityList other{&plain, eltStandard};
    EXPECT_THROW(Make(other), Exception);
}

TEST_F(LightTest, LightAndViewMayBeFreedInEitherOrder) {
    auto first = Make(list);
    EXPECT_EQ(doc.Root->Count(), 1);
    // Freeing the entity first removes its scene light from the root.
    first.reset();
    EXPECT_EQ(doc.Root->Count(), 0);
    auto second = Make(list);
    // Freeing the root first clears the light's parent, so the setter and the destructor that
    // follow do not reach into the freed root.
    doc.Root.reset();
    EXPECT_EQ(second->LightSource().Parent(), nullptr);
    second->SetShining(true); // the scene light lives on, detached
    second.reset();
}

TEST_F(LightTest, AssignCopiesTheLightValuesWithoutTouchingTheSceneLight) {
    TLight_& light = Add();
    // Built with a different style, shining state and position, so that each copied value can be
    // told from the old one.
    auto other = Make(list, true, lsSpot);
    other->SetP1({7, 8, 9});
    light.Assign(other.get());
    EXPECT_TRUE(light.Shining());
    EXPECT_EQ(light.LightStyle(), lsSpot);
    EXPECT_EQ(light.P1(), (TPoint3D{7, 8, 9}));
    // The scene light still has the settings it was created with.
    EXPECT_FALSE(light.LightSource().Shining());
    EXPECT_EQ(light.LightSource().LightStyle(), lsOmni);
}

TEST_F(LightTest, NewItemMakesNoLight) {
    // 26 is the type code Make passes. The list returns null for it, so lights have to be
    // constructed directly.
    EXPECT_EQ(list.NewItem(26), nullptr);
}

} // namespace
