/*
 * Checks how colours, face properties and the root object store values, copy them and report
 * changes, without any rendering. A colour reports to its owner, and a face property set is itself
 * the owner of its colours, so a change climbs from colour to face to the face's owner. Small
 * owner classes count or log what arrives. Some setters write silently and others notify, and the
 * tests pin down which do what.
 */
#include "cad/scene/GLKVBObjects.h"
#include "cad/scene/GLLightSource.h"
#include "cad/scene/GLMaterial.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Stands at the end of the chain: it counts a notification and passes it no further.
class CountingOwner : public TGLPersistent {
public:
    void NotifyChange(TGLPersistent*) override { ++notifications; }
    int notifications = 0;
};

// A tree object that logs the order in which a colour reaches it.
class LoggingTreeObject : public TGLSceneObject {
public:
    void StructureChanged() override { log << QStringLiteral("structure"); }
    void NotifyChange(TGLPersistent*) override { log << QStringLiteral("notify"); }
    QStringList log;
};

} // namespace

TEST(GLKVBColor, ComponentsNotifyTheOwnerOnlyWhenTheyChange) {
    CountingOwner owner;
    TGLKVBColor color(&owner);
    int handlerCalls = 0;
    color.OnNotifyChange = [&handlerCalls](TGLPersistent*) { ++handlerCalls; };

    // A new colour already has alpha 1, so this changes nothing and stays silent.
    color.SetAlpha(1);
    EXPECT_EQ(owner.notifications, 0);
    color.SetAlpha(0.5f);
    EXPECT_EQ(owner.notifications, 1);
    EXPECT_EQ(handlerCalls, 1);

    // Sets the colour without a notification, and resets alpha from 0.5 to 1 along the way.
    color.SetPXColor(RGBToColor(10, 20, 30));
    EXPECT_EQ(owner.notifications, 1);
    EXPECT_EQ(color.PXColor(), RGBToColor(10, 20, 30));
    EXPECT_FLOAT_EQ(color.Alpha(), 1);
    // Unlike SetPXColor this one notifies, and it makes the new value the default colour as well.
    color.SetAsWinColor(RGBToColor(40, 50, 60));
    EXPECT_EQ(owner.notifications, 2);
    EXPECT_EQ(color.DefaultColor(), color.Color());
}

// The handler depends on the owner: with a null owner it is not called either, even though the
// values do change.
TEST(GLKVBColor, WithoutOwnerNobodyHearsOfAChange) {
    int handlerCalls = 0;
    auto color = TGLKVBColor::CreateInitialized(nullptr, {0.25f, 0.5f, 0.75f, 1},
                                                [&handlerCalls](TGLPersistent*) { ++handlerCalls; });
    EXPECT_EQ(color->Color(), (TVector4f{0.25f, 0.5f, 0.75f, 1}));
    color->SetRed(1);
    color->SetColor({0, 0, 0, 1});
    EXPECT_EQ(handlerCalls, 0);

    CountingOwner owner;
    auto owned = TGLKVBColor::CreateInitialized(&owner, {0, 0, 0, 1},
                                                [&handlerCalls](TGLPersistent*) { ++handlerCalls; });
    // The initial colour is set without a notification; only later changes count.
    EXPECT_EQ(owner.notifications, 0);
    owned->SetGreen(1);
    EXPECT_EQ(owner.notifications, 1);
    EXPECT_EQ(handlerCalls, 1);
}

TEST(GLKVBColor, ATreeObjectOwnerHearsOfTheStructureFirst) {
    LoggingTreeObject owner;
    TGLKVBColor color(&owner);
    color.SetBlue(1);
    // The order matters to the owner: its structure is already marked as changed when the
    // notification arrives.
    EXPECT_EQ(owner.log, (QStringList{QStringLiteral("structure"), QStringLiteral("notify")}));
}

TEST(GLKVBColor, WindowsColoursReadBackAsTheirResolvedRGB) {
    struct Case {
        TColor written;
        TColor readBack;
    };
    // Components are kept as floats from 0 to 1 and must return to the same byte: 127 / 255 is
    // about 0.498 and has to read back as 127, not 126. The two system colours come back as the
    // RGB they stand for, not as the constant that was written.
    const Case cases[] = {
        {RGBToColor(1, 2, 3), RGBToColor(1, 2, 3)},
        {RGBToColor(128, 127, 255), RGBToColor(128, 127, 255)},
        {clBtnFace, ColorToRGB(clBtnFace)},
        {clHighlight, ColorToRGB(clHighlight)},
    };
    for (const Case& c : cases) {
        TGLKVBColor color;
        // Starts away from 1 so that the reset of alpha shows.
        color.SetAlpha(0.5f);
        color.SetAsWinColor(c.written);
        EXPECT_EQ(color.AsWinColor(), c.readBack) << std::hex << c.written;
        EXPECT_FLOAT_EQ(color.Alpha(), 1);
        TGLKVBColor silent;
        silent.SetPXColor(c.written);
        EXPECT_EQ(silent.PXColor(), c.readBack) << std::hex << c.written;
    }
    // If the constant equalled its resolved value, the system colour cases above would prove
    // nothing.
    EXPECT_NE(ColorToRGB(clBtnFace), clBtnFace);
}

TEST(GLKVBFaceProperties, StartsWithTheDefaultMaterial) {
    // These are also the initial material values of OpenGL itself.
    TGLKVBFaceProperties face;
    EXPECT_EQ(face.Ambient().Color(), (TVector4f{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(face.Diffuse().Color(), (TVector4f{0.8f, 0.8f, 0.8f, 1}));
    EXPECT_EQ(face.Emission().Color(), (TVector4f{0, 0, 0, 1}));
    EXPECT_EQ(face.Specular().Color(), (TVector4f{0, 0, 0, 1}));
    EXPECT_EQ(face.Shininess(), 0);
    EXPECT_EQ(face.PolygonMode(), pmFill);
}

TEST(GLKVBFaceProperties, AssignCopiesOnlyFromItsOwnClass) {
    CountingOwner owner;
    TGLKVBFaceProperties face(&owner);
    // A similar class, but not the same one. Assign must skip it, a colour and a null pointer
    // without raising, changing or notifying.
    TGLFaceProperties layerFace;
    layerFace.Emission().SetAsWinColor(RGBToColor(255, 0, 0));
    TGLKVBColor colour;
    EXPECT_NO_THROW(face.Assign(&layerFace));
    EXPECT_NO_THROW(face.Assign(&colour));
    EXPECT_NO_THROW(face.Assign(nullptr));
    EXPECT_EQ(face.Emission().PXColor(), clBlack);
    EXPECT_EQ(owner.notifications, 0);

    TGLKVBFaceProperties source;
    // This colour goes into the emission component, where the check after Assign looks for it.
    source.PXSetColor(RGBToColor(0, 255, 0));
    source.Ambient().SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    source.SetShininess(100);
    source.SetPolygonMode(pmLines);
    face.Assign(&source);
    // Several values change, yet the owner hears of the assignment once.
    EXPECT_EQ(owner.notifications, 1);
    EXPECT_EQ(face.Emission().PXColor(), RGBToColor(0, 255, 0));
    EXPECT_EQ(face.Ambient().Color(), (TVector4f{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(face.Shininess(), 100);
    EXPECT_EQ(face.PolygonMode(), pmLines);

    // A colour of the face tells the face, which tells its owner.
    face.Diffuse().SetRed(0);
    EXPECT_EQ(owner.notifications, 2);
    // Silent like SetPXColor on a colour, so the count stays at 2.
    face.PXSetColor(RGBToColor(1, 1, 1));
    EXPECT_EQ(owner.notifications, 2);
}

TEST(GLKVBBaseRootClass, AssignCopiesTheOrientationAndAppendsClonesOfTheLightsLastFirst) {
    TGLKVBBaseRootClass source;
    // Turns the source away from the identity; otherwise equal matrices would not show that
    // anything was copied.
    source.Pitch(30);
    int renders = 0;
    source.OnRender = [&renders](TRenderContextInfo&, bool, bool) { ++renders; };
    auto* first = source.AddNewChild<TGLLightSource>();
    first->SetSpotCutOff(30);
    first->SetPosition(1, 2, 3);
    first->Diffuse().SetAsWinColor(RGBToColor(255, 0, 0));
    // A child that is no light, placed between the two lights, must not be cloned.
    source.AddNewChild<TGLSceneObject>();
    auto* second = source.AddNewChild<TGLLightSource>();
    // The second light differs from the first in angle, so a wrong order of the clones shows.
    second->SetSpotCutOff(60);
    second->SetLightStyle(lsParallel);
    second->SetShining(false);

    TGLKVBBaseRootClass target;
    auto* own = target.AddNewChild<TGLLightSource>();
    target.Assign(&source);

    // The target keeps its own light in front, and two clones follow: 1 + 2 = 3.
    ASSERT_EQ(target.Count(), 3);
    EXPECT_EQ(target.Children(0), own);
    auto* cloneOfSecond = dynamic_cast<TGLLightSource*>(target.Children(1));
    auto* cloneOfFirst = dynamic_cast<TGLLightSource*>(target.Children(2));
    ASSERT_TRUE(cloneOfSecond && cloneOfFirst);
    // The target gets an object of its own; the source still holds its three children afterwards.
    EXPECT_NE(cloneOfFirst, first);
    EXPECT_FLOAT_EQ(cloneOfSecond->SpotCutOff(), 60);
    EXPECT_EQ(cloneOfSecond->LightStyle(), lsParallel);
    EXPECT_FALSE(cloneOfSecond->Shining());
    EXPECT_FLOAT_EQ(cloneOfFirst->SpotCutOff(), 30);
    EXPECT_EQ(cloneOfFirst->Position(), (TVector4f{1, 2, 3, 1}));
    EXPECT_EQ(cloneOfFirst->Diffuse().AsWinColor(), RGBToColor(255, 0, 0));
    EXPECT_EQ(source.Count(), 3);

    EXPECT_EQ(target.Matrix(), source.Matrix());
    ASSERT_TRUE(target.OnRender);
    // The copied orientation can be undone like one set directly.
    target.ResetMatrix();
    EXPECT_EQ(target.Matrix(), GLIdentityMatrix());
}
