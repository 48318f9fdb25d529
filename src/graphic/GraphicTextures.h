#pragma once
// The texture pictures of the drawing materials, made in code: small tileable grey patterns (concrete grain,
// brushed steel, ribbed rebar, thread, nut and washer metal), the same for every run. The pictures are
// opaque; the scene modulates them with the lit material colour.
#include <QImage>

#include <vector>

struct TGraphicMaterial;

// The picture of a material that names a texture (its table size, 64 × 64 where the table gives none); a
// null image for one that names none. Made anew on every call.
QImage GraphicTextureImage(const TGraphicMaterial& aMaterial);
// The pictures of aMaterials in order, as GraphicTextureImage gives them; materials of the same pattern and
// size share one picture, made once.
std::vector<QImage> GraphicTextureImages(const std::vector<TGraphicMaterial>& aMaterials);
