#pragma once
// The materials of the 3D drawing by name, as plain data for the drawing engine. Colours are red, green,
// blue, alpha; a material without a colour of a kind keeps the engine's default for it.
#include <QString>

#include <array>
#include <optional>
#include <vector>

struct TGraphicMaterial {
    using TColor4 = std::array<float, 4>;
    QString Name;
    std::optional<TColor4> Ambient, Diffuse, Emission, Specular;
    std::optional<TColor4> BackDiffuse; // the back face, where it differs
    float Shininess = 0;
    bool TransparencyBlending = false;
    bool HasTexture = false;
    int TextureSize = 0; // 0: small or unspecified
    std::array<float, 3> TextureScale{1, 1, 1};
};

// The material table of the drawings.
const std::vector<TGraphicMaterial>& GraphicMaterials();
// The material of that name; null when there is none.
const TGraphicMaterial* FindGraphicMaterial(const QString& aName);
