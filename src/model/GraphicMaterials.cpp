/*
 * Holds a fixed table of thirteen named render materials, with colours, gloss and texture
 * settings, and looks them up by name. The table is built on the first request and then shared
 * read-only; FindGraphicMaterial goes through the same accessor, so no setup call is needed.
 * Settings not assigned for a material keep the defaults of TGraphicMaterial.
 */
#include "model/GraphicMaterials.h"

namespace {

using C = TGraphicMaterial::TColor4;
constexpr C grey(float v, float a = 1) {
    return {v, v, v, a};
}
constexpr std::array<float, 3> scale(float s) {
    return {s, s, s};
}

std::vector<TGraphicMaterial> buildMaterials() {
    std::vector<TGraphicMaterial> m;
    // The returned reference points into the vector, and the next add may reallocate it. Each
    // material must therefore be finished before the next one is added; writing to an earlier
    // reference afterwards would be undefined behaviour.
    auto add = [&m](const char* name) -> TGraphicMaterial& {
        m.push_back({});
        m.back().Name = QLatin1String(name);
        return m.back();
    };
    auto& beton = add("Beton");
    beton.Ambient = C{0.2f, 0.2f, 0.2f, 0.405f};
    beton.Diffuse = grey(0.8f, 0.4f);
    beton.TransparencyBlending = true;
    beton.HasTexture = true;
    beton.TextureSize = 512;
    beton.TextureScale = scale(0.01f);

    auto& kante = add("Betonkante");
    kante.Diffuse = grey(0.8f, 0.4f);
    kante.TransparencyBlending = true;
    kante.HasTexture = true;
    kante.TextureSize = 512;
    kante.TextureScale = scale(0.005f);

    auto& steel = add("Steel");
    steel.Diffuse = grey(0.588f);
    steel.Emission = C{0.071f, 0.071f, 0.157f, 1};
    steel.Specular = grey(0.784f);
    steel.Shininess = 128;

    auto& bewehrung = add("Bewehrung");
    bewehrung.Ambient = grey(0.2f, 0.627f);
    bewehrung.Diffuse = grey(0.8f, 0.698f);
    bewehrung.HasTexture = true;

    auto& stab = add("Gewindestab");
    stab.HasTexture = true;
    // Only the second axis is scaled, by 5, unlike the uniform scales of the other materials.
    stab.TextureScale = {1, 5, 1};

    auto& mutter = add("Mutter");
    mutter.HasTexture = true;
    mutter.TextureScale = scale(0.1f);

    auto& anbauteil = add("Anbauteil");
    anbauteil.HasTexture = true;
    anbauteil.TextureSize = 512;
    anbauteil.TextureScale = scale(0.01f);

    auto& scheibe = add("Scheibe");
    scheibe.HasTexture = true;
    scheibe.TextureScale = scale(0.1f);

    auto& zug = add("LastPfeilZug");
    zug.Diffuse = C{0.792f, 0.094f, 0.0f, 1};
    zug.Specular = grey(1);
    zug.Shininess = 128;

    auto& quer = add("LastPfeilQuer");
    quer.Diffuse = C{0.0f, 0.392f, 0.859f, 1};
    quer.Specular = grey(1);
    quer.Shininess = 128;

    auto& druck = add("Druck");
    druck.Ambient = C{1.0f, 0.2f, 0.2f, 1};
    druck.Diffuse = C{1, 0, 0, 0.619f};
    druck.Emission = C{1, 0, 0, 1};
    druck.Specular = C{1, 0, 0, 1};
    druck.TransparencyBlending = true;

    auto& zahn = add("ZahnSchiene");
    zahn.Diffuse = C{0.196f, 0.275f, 0.353f, 1};
    // The back faces get a lighter colour of their own; no other material here sets one.
    zahn.BackDiffuse = C{0.290f, 0.329f, 0.408f, 1};
    zahn.Emission = C{0.071f, 0.071f, 0.157f, 1};
    zahn.Specular = grey(0.588f);
    zahn.Shininess = 128;
    zahn.TextureScale = scale(0.01f);

    auto& anbauteilQuer = add("Anbauteil_Quer");
    anbauteilQuer.HasTexture = true;
    anbauteilQuer.TextureScale = scale(0.01f);
    return m;
}

} // namespace

const std::vector<TGraphicMaterial>& GraphicMaterials() {
    // A local static is initialised once, even if several threads make the first call together.
    // The vector never changes afterwards, so references and pointers into it hold until program
    // exit.
    static const std::vector<TGraphicMaterial> materials = buildMaterials();
    return materials;
}

const TGraphicMaterial* FindGraphicMaterial(const QString& aName) {
    // A linear search with an exact, case-sensitive comparison. An unknown name yields nullptr,
    // which callers must check; a found pointer belongs to the table and must not be deleted.
    for (const TGraphicMaterial& material : GraphicMaterials())
        if (material.Name == aName) return &material;
    return nullptr;
}
