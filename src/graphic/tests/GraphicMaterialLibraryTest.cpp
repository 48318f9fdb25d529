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
