#include "graphic/GraphicMaterialLibrary.h"

#include "cad/scene/GLMaterial.h"
#include "graphic/GraphicTextures.h"
#include "model/GraphicMaterials.h"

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
        const std::vector<QImage> pictures = GraphicTextureImages(table);
        for (std::size_t i = 0; i < table.size(); ++i) {
            TGLLibMaterial* added = materials->AddFromDefinition(DefinitionOf(table[i]));
            const QImage& picture = pictures[i];
            if (picture.isNull()) continue;
            TGLTexture& texture = added->Material().Texture();
            texture.SetImage(picture);
            texture.SetEnabled(true);
        }
        return materials;
    }();
    return *library;
}
