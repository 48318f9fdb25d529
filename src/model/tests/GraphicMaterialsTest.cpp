/*
 * Spot-checks the table of named graphic materials: its size, some sample values, and a null
 * result for an unknown name.
 */
#include "model/GraphicMaterials.h"

#include <gtest/gtest.h>

TEST(GraphicMaterialTable, NamedMaterials) {
    EXPECT_EQ(GraphicMaterials().size(), 13u);
    const TGraphicMaterial* beton = FindGraphicMaterial(QStringLiteral("Beton"));
    // ASSERT, because the next lines dereference the pointer.
    ASSERT_NE(beton, nullptr);
    EXPECT_TRUE(beton->TransparencyBlending);
    EXPECT_EQ(beton->TextureSize, 512);
    EXPECT_FLOAT_EQ((*beton->Ambient)[3], 0.405f);
    EXPECT_FLOAT_EQ(FindGraphicMaterial(QStringLiteral("Gewindestab"))->TextureScale[1], 5);
    EXPECT_EQ(FindGraphicMaterial(QStringLiteral("Glass")), nullptr);
}
