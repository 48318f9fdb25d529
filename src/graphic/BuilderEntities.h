#pragma once
// What the builders change on the entities the providers return. The builders read the design model, whose
// headers cannot share a translation unit with the entity headers, so these touch the entities for them.
#include "cad/geometry/Point3D.h"

#include <cstdint>

class TCircle_;
class TLine_;
class TLWPolyline_;
class TMText_;
class TSolid_;

namespace builder {
// The engine flag (none below 0) and the material (none for a null name).
void Finish(TLWPolyline_* aEntity, std::int32_t aPXFlag, const char* aMaterial);
void Finish(TSolid_* aEntity, std::int32_t aPXFlag, const char* aMaterial);
void Unlit(TLWPolyline_* aEntity);
void Unlit(TSolid_* aEntity);
// Colour index, flag 7, 64 segments, unlit.
void FinishRing(TCircle_* aCircle, std::int16_t aColor);
void SetColor(TMText_* aText, std::int16_t aColor);
void SetColor(TLWPolyline_* aEntity, std::int16_t aColor);
void Finish(TCircle_* aCircle, std::int16_t aColor, std::int32_t aPXFlag);
void Unlit(TCircle_* aCircle);
// The line type of the document's list and its scale.
void SetLineType(TLine_* aLine, std::int32_t aLineType, double aScale);
} // namespace builder
