/*
 * Turns the model's material table into the one scene library shared by the whole process. The
 * first call builds it, entry by entry in table order; later calls return the same object.
 * Textured entries get only a callback, so their pictures are computed when one of them is first
 * requested.
 */
#include "graphic/GraphicMaterialLibrary.h"

#include "cad/scene/GLMaterial.h"
#include "graphic/GraphicTextures.h"
#include "model/GraphicMaterials.h"

#include <future>
#include <memory>
#include <vector>

namespace {

TGLMaterialDefinition DefinitionOf(const TGraphicMaterial& aMaterial) {
    TGLMaterialDefinition definition;
    definition.name = aMaterial.Name;
    TGLFaceDefinition& front = definition.front;
    if (aMaterial.Ambient) front.ambient = *aMaterial.Ambient;
    if (aMaterial.Diffuse) front.diffuse = *aMaterial.Diffuse;
    if (aMaterial.Emission) front.emission = *aMaterial.Emission;
    if (aMaterial.Specular) front.specular = *aMaterial.Specular;
    front.shininess = int(aMaterial.Shininess);
    // The back face starts as a full copy of the front, so this must follow all front settings;
    // only the diffuse colour can differ afterwards.
    definition.back = front;
    if (aMaterial.BackDiffuse) definition.back.diffuse = *aMaterial.BackDiffuse;
    definition.blending = aMaterial.TransparencyBlending ? bmTransparency : bmOpaque;
    definition.textureScale = {aMaterial.TextureScale[0], aMaterial.TextureScale[1],
                               aMaterial.TextureScale[2]};
    return definition;
}

} // namespace

const TGLMaterialLibrary& GraphicMaterialLibrary() {
    static const std::unique_ptr<const TGLMaterialLibrary> library = [] {
        auto materials = std::make_unique<TGLMaterialLibrary>();
        const std::vector<TGraphicMaterial>& table = GraphicMaterials();
        // The pictures are made when a texture is first drawn (or asked for), all at once: the program's
        // start needs none of them before its first window shows.
        const std::shared_future<std::vector<QImage>> pictures =
            std::async(std::launch::deferred, [&table] { return GraphicTextureImages(table); }).share();
        for (std::size_t i = 0; i < table.size(); ++i) {
            TGLLibMaterial* added = materials->AddFromDefinition(DefinitionOf(table[i]));
            if (!table[i].HasTexture) continue;
            TGLTexture& texture = added->Material().Texture();
            // Each callback holds its own copy of the shared future. The first get() runs the
            // deferred job for all pictures in the calling thread, later ones just pick entry i,
            // which matches because GraphicTextureImages returns one entry per material, textured
            // or not.
            texture.SetDeferredImage([pictures, i] { return pictures.get()[i]; });
            texture.SetEnabled(true);
        }
        return materials;
    }();
    return *library;
}
