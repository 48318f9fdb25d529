/*
 * Checks how materials change GL state, how a library copies them or builds them from definitions,
 * and how a texture obtains its image late. Apply sets the state up for drawing, and UnApply takes
 * it back and reports whether another pass is wanted. The tests that read GL state run in an
 * offscreen context, while those on library and image handling do without one.
 */
#include "GLTestSupport.h"

#include "cad/scene/GLMaterial.h"
#include "platform/Exception.h"

#include <QBuffer>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Wants two passes: the first UnApply counts to 1 and returns true, the second counts to 2 and
// returns false. The counter is not reset, so an instance serves for one drawing.
class TwoPassMaterial : public TGLLibMaterial {
public:
    using TGLLibMaterial::TGLLibMaterial;
    bool UnApply(TRenderContextInfo& rci) override {
        // The base class still has to undo its state, but its answer is dropped in favour of the
        // counter.
        TGLLibMaterial::UnApply(rci);
        return ++passesDone < 2;
    }
    int passesDone = 0;
};

// Encodes a one-colour image in memory, so the texture test needs no file.
QByteArray pngBytes(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Only for states with a single value, since GL would write further ones past the variable.
GLint integerState(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

} // namespace

TEST_F(OffscreenGLTest, TwoPassMaterialAsksForOneMorePass) {
    TGLMaterialLibrary library;
    auto* material =
        static_cast<TwoPassMaterial*>(library.Add(std::make_unique<TwoPassMaterial>(nullptr, "Stub")));
    TRenderContextInfo rci;
    material->Apply(rci);
    EXPECT_TRUE(material->UnApply(rci));
    EXPECT_FALSE(material->UnApply(rci));
    EXPECT_EQ(material->Library(), &library);
}

TEST_F(OffscreenGLTest, BlendingModesSetTheBlendState) {
    TGLMaterialLibrary library;
    TGLLibMaterial* material = library.Add("Glass");
    TRenderContextInfo rci;

    material->Material().SetBlendingMode(bmTransparency);
    material->Apply(rci);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integerState(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(integerState(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    material->UnApply(rci);

    material->Material().SetBlendingMode(bmAdditive);
    material->Apply(rci);
    EXPECT_EQ(integerState(GL_BLEND_DST), GL_ONE);

    material->Material().SetBlendingMode(bmOpaque);
    // No UnApply follows the additive pass, so blending is still on. With the flag set, the opaque
    // material must leave it on, and once the flag is cleared the same Apply turns it off.
    rci.ignoreBlendingRequests = true;
    material->Apply(rci);
    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "a blending request was not ignored";
    rci.ignoreBlendingRequests = false;
    material->Apply(rci);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

TEST(GLMaterialLibrary, DeepCopyChangesIndependentlyOfTheOriginal) {
    TGLMaterialLibrary original;
    TGLMaterialDefinition steel;
    steel.name = "Steel";
    steel.front.diffuse = {0.588f, 0.588f, 0.588f, 1};
    steel.front.shininess = 128;
    steel.textureScale = {1, 5, 1};
    original.AddFromDefinition(steel);

    TGLMaterialLibrary copy;
    // This entry shows that Assign replaces the content instead of adding to it.
    copy.Add("Old");
    copy.Assign(&original);
    ASSERT_EQ(copy.Count(), 1);
    TGLLibMaterial* copied = copy.LibMaterialByName("Steel");
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copy.LibMaterialByName("Old"), nullptr);
    // The copy must point back to its new library, not to the one it came from.
    EXPECT_EQ(copied->Library(), &copy);
    EXPECT_EQ(copied->TextureScale(), (TAffineVector{1, 5, 1}));
    EXPECT_EQ(copied->Material().FrontProperties().Shininess(), 128);

    copied->Material().FrontProperties().Diffuse().SetRed(0.1f);
    copied->SetName("Renamed");
    const TGLLibMaterial* source = original.LibMaterialByName("Steel");
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->Material().FrontProperties().Diffuse().Red(), 0.588f);
}

TEST(GLMaterialLibrary, DefinitionWithUnreadableTextureIsRefused) {
    TGLMaterialLibrary library;
    TGLMaterialDefinition broken;
    broken.name = "Beton";
    broken.textureBytes = QByteArray("not an image");
    EXPECT_THROW(library.AddFromDefinition(broken), Exception);
    // A refused definition leaves no half-built entry behind.
    EXPECT_EQ(library.Count(), 0);
    // With the bytes emptied, the resource path is what has to fail.
    broken.textureBytes.clear();
    broken.textureResource = ":/no/such/texture.png";
    EXPECT_THROW(library.AddFromDefinition(broken), Exception);
}

TEST_F(OffscreenGLTest, TextureIsUploadedOnTheFirstApply) {
    TGLMaterialLibrary library; // built without touching GL
    TGLMaterialDefinition concrete;
    concrete.name = "Beton";
    concrete.blending = bmTransparency;
    concrete.textureBytes = pngBytes(QSize(8, 8), Qt::darkGray);
    TGLLibMaterial* material = library.AddFromDefinition(concrete);
    ASSERT_TRUE(material->Material().Texture().Enabled());

    TRenderContextInfo rci;
    material->Apply(rci);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_NE(integerState(GL_TEXTURE_BINDING_2D), 0);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 8);
    EXPECT_FALSE(material->UnApply(rci));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // Depth 1 is the bottom of the stack, so whatever Apply pushed on the texture matrix has been
    // popped.
    EXPECT_EQ(integerState(GL_TEXTURE_STACK_DEPTH), 1);
}

TEST(GLTexture, ADeferredImageIsMadeOnceWhenFirstAskedForAndSharedByCopies) {
    // Declared before the textures because their image maker refers to it, and atomic because the
    // maker may run on any of the asking threads.
    std::atomic<int> made{0};
    TGLTexture texture;
    texture.SetDeferredImage([&made] {
        ++made;
        return QImage(4, 2, QImage::Format_RGB32);
    });
    texture.SetEnabled(true);
    TGLTexture copy;
    // The copy is taken before the image exists, so both must share the pending maker and, later,
    // its one result.
    copy.Assign(&texture);
    EXPECT_EQ(made, 0);

    std::vector<std::thread> askers;
    for (int i = 0; i < 4; ++i)
        askers.emplace_back([&copy] { EXPECT_EQ(copy.Image().size(), QSize(4, 2)); });
    for (std::thread& asker : askers)
        asker.join();
    EXPECT_TRUE(texture.HasImage());
    // The maker returned RGB32, so the texture converts what it is given.
    EXPECT_EQ(texture.Image().format(), QImage::Format_RGBA8888);
    EXPECT_EQ(made, 1);

    texture.SetImage(QImage(1, 1, QImage::Format_RGB32));
    EXPECT_EQ(texture.Image().size(), QSize(1, 1));
    // Replacing one texture's image must not reach the copy, which keeps the shared 4 x 2 one.
    EXPECT_EQ(copy.Image().size(), QSize(4, 2));
}
