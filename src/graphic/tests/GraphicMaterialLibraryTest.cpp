#include "graphic/GraphicMaterialLibrary.h"
#include "cad/scene/GLMaterial.h"
#include "model/GraphicMaterials.h"

#include <gtest/gtest.h>

TEST(GraphicMaterialLibrary, OneLibraryForTheProcessWithEveryMaterialOfTheTable) {
    const TGLMaterialLibrary& library = GraphicMaterialLibrary();
    EXPECT_EQ(&library, &GraphicMaterialLibrary());
    ASSERT_EQ(library.Count(), int(GraphicMaterials().size()));
    for (const TGraphicMaterial& material : GraphicMaterials())
        EXPECT_NE(library.LibMaterialByName(material.Name), nullptr) << material.Name.toStdString();
    for (const char* name :
         {"Steel", "ZahnSchiene", "Bewehrung", "Mutter", "Scheibe", "Gewindestab", "Beton"})
        EXPECT_NE(library.LibMaterialByName(QLatin1String(name)), nullptr) << name;
}

TEST(GraphicMaterialLibrary, MaterialsKeepTheirFacesAndBlending) {
    const TGLMaterialLibrary& library = GraphicMaterialLibrary();
    const TGLMaterial& zahn = library.LibMaterialByName(QStringLiteral("ZahnSchiene"))->Material();
    const TGLFaceProperties& front = zahn.FrontProperties();
    EXPECT_FLOAT_EQ(front.Diffuse().Red(), 0.196f);
    EXPECT_FLOAT_EQ(front.Emission().Blue(), 0.157f);
    EXPECT_FLOAT_EQ(front.Specular().Green(), 0.588f);
    EXPECT_EQ(front.Shininess(), 128);
    // the back face differs in its diffuse colour only
    EXPECT_FLOAT_EQ(zahn.BackProperties().Diffuse().Red(), 0.290f);
    EXPECT_FLOAT_EQ(zahn.BackProperties().Emission().Blue(), 0.157f);
    EXPECT_EQ(zahn.BlendingMode(), bmOpaque);

    const TGLMaterial& beton = library.LibMaterialByName(QStringLiteral("Beton"))->Material();
    EXPECT_EQ(beton.BlendingMode(), bmTransparency);
    EXPECT_FLOAT_EQ(beton.FrontProperties().Ambient().Alpha(), 0.405f);
    EXPECT_FLOAT_EQ(beton.FrontProperties().Diffuse().Alpha(), 0.4f);
    // a colour the table leaves out keeps the engine's default
    EXPECT_FLOAT_EQ(beton.FrontProperties().Specular().Red(), 0.0f);
}
