/*
 * Checks the shared material library against the material table it must mirror, then the texture
 * pictures behind it. Colours and blending are compared with fixed values for two materials, while
 * textures are checked for every table entry by size, opacity and grey statistics. The last test
 * calls the picture function directly to show that it repeats itself and tiles horizontally.
 */
#include "graphic/GraphicMaterialLibrary.h"
#include "cad/scene/GLMaterial.h"
#include "graphic/GraphicTextures.h"
#include "model/GraphicMaterials.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cmath>

TEST(GraphicMaterialLibrary, OneLibraryForTheProcessWithEveryMaterialOfTheTable) {
    const TGLMaterialLibrary& library = GraphicMaterialLibrary();
    // Comparing addresses proves that both calls return the same object, not merely an equal one.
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

namespace {

// Mean and spread of a picture's grey level (0..1).
struct GreyStats {
    double mean = 0, spread = 0;
};

// Spread is the standard deviation, taken as the root of the mean square minus the squared mean.
// One black and one white pixel give sum 1 and squares 1, so mean 0.5 and spread 0.5. The image
// must have pixels, since n divides.
GreyStats StatsOf(const QImage& image) {
    double sum = 0, squares = 0;
    const double n = double(image.width()) * image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double g = qGray(image.pixel(x, y)) / 255.0;
            sum += g;
            squares += g * g;
        }
    const double mean = sum / n;
    // For a flat picture rounding can push the difference slightly below zero, and the root would
    // then be NaN.
    return {mean, std::sqrt(std::max(0.0, squares / n - mean * mean))};
}

} // namespace

TEST(GraphicMaterialLibrary, MaterialsThatNameATextureCarryAnOpaquePictureOfTheirSize) {
    const TGLMaterialLibrary& library = GraphicMaterialLibrary();
    for (const TGraphicMaterial& material : GraphicMaterials()) {
        SCOPED_TRACE(material.Name.toStdString());
        const TGLTexture& texture = library.LibMaterialByName(material.Name)->Material().Texture();
        // Both flags are compared before the skip, so a material without a texture is also checked
        // to carry none.
        EXPECT_EQ(texture.Enabled(), material.HasTexture);
        EXPECT_EQ(texture.HasImage(), material.HasTexture);
        if (!material.HasTexture) continue;
        const int size = material.TextureSize > 0 ? material.TextureSize : 64;
        EXPECT_EQ(texture.Image().size(), QSize(size, size));
        // modulated with the material colour: an alpha below one would thin the material out
        const QImage& image = texture.Image();
        QDir().mkpath(QStringLiteral("/tmp/shots/wtex"));
        image.save(QStringLiteral("/tmp/shots/wtex/texture-%1.png").arg(material.Name));
        bool opaque = true;
        // Samples every seventh pixel and stops at the first that is not opaque. A 64-pixel side
        // is read at 0, 7 and so on to 63, which makes 100 samples.
        for (int y = 0; y < image.height() && opaque; y += 7)
            for (int x = 0; x < image.width() && opaque; x += 7)
                opaque = qAlpha(image.pixel(x, y)) == 255;
        EXPECT_TRUE(opaque);
        // a mid grey with a visible grain, neither white nor black nor flat
        const GreyStats stats = StatsOf(image);
        EXPECT_GT(stats.mean, 0.45);
        EXPECT_LT(stats.mean, 0.8);
        EXPECT_GT(stats.spread, 0.01);
    }
}

TEST(GraphicMaterialLibrary, TexturePicturesAreTheSameForEveryRunAndTile) {
    const TGraphicMaterial* beton = FindGraphicMaterial(QStringLiteral("Beton"));
    // Must stop the test here, because the pointer is dereferenced next.
    ASSERT_NE(beton, nullptr);
    // a copy of the table entry asks for the picture again: same pixels
    TGraphicMaterial copy = *beton;
    EXPECT_EQ(GraphicTextureImage(copy), GraphicTextureImage(*beton));
    // Changes the copy only; the table entry still has its texture for the seam check below.
    copy.HasTexture = false;
    EXPECT_TRUE(GraphicTextureImage(copy).isNull());
    // the concrete's cloudy part wraps around: the first and last columns differ like neighbours do
    const QImage image = GraphicTextureImage(*beton);
    const int last = image.width() - 1;
    double across = 0, inside = 0;
    for (int y = 0; y < image.height(); ++y) {
        across += std::abs(qGray(image.pixel(last, y)) - qGray(image.pixel(0, y)));
        inside += std::abs(qGray(image.pixel(1, y)) - qGray(image.pixel(0, y)));
    }
    // The height adds one grey level of slack per row, so a nearly flat first column pair does not
    // fail the test. With 64 rows and an inside sum of 128 the limit is 320, an average seam step
    // below 5 levels.
    EXPECT_LT(across, 2 * inside + image.height());
}
