#pragma once
// The texture pictures of the drawing materials, made in code: small tileable grey patterns (concrete grain,
// brushed steel, ribbed rebar, thread, nut and washer metal), the same for every run. The pictures are
// opaque; the scene modulates them with the lit material colour.
#include <QImage>

struct TGraphicMaterial;

// The picture of a material that names a texture (its table size, 64 × 64 where the table gives none); a
// null image for one that names none. Made once per process and shared (QImage is implicitly shared).
QImage GraphicTextureImage(const TGraphicMaterial& aMaterial);
