/*
 * Translates an entity's normal settings into GLU constants and applies them to quadrics that the
 * caller supplies. A setter that changes a value reports the structure change first and then
 * raises the data event.
 */
#include "cad/entities/QuadricPoint_.h"

#include <GL/glu.h>

TQuadricPoint_::TQuadricPoint_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr,
                               double Thickness_, double Angle_, const TPoint3D& p, std::int16_t ColIndex,
                               std::int32_t LayerID, std::int32_t LinetypeID,
                               TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                               const QString& Entityhandle)
    : TPoint_(LW, LTS, Visi, Extr, Thickness_, Angle_, p, ColIndex, LayerID, LinetypeID, ParentEntityList_,
              EntityKind_, Entityhandle) {}

void TQuadricPoint_::SetNormals(TNormalSmoothing value) {
    if (value == FNormals) return;
    FNormals = value;
    StructureChanged();
    NotifyEntityDataChange(this);
}

void TQuadricPoint_::SetNormalDirection(TNormalDirection value) {
    if (value == FNormalDirection) return;
    FNormalDirection = value;
    StructureChanged();
    NotifyEntityDataChange(this);
}

unsigned TQuadricPoint_::GLUNormals() const {
    switch (FNormals) {
    case nsFlat:
        return GLU_FLAT;
    case nsNone:
        return GLU_NONE;
    case nsSmooth:
    // Shares the smooth case, so a value outside the enumeration still gives a valid GLU constant.
    default:
        return GLU_SMOOTH;
    }
}

unsigned TQuadricPoint_::GLUOrientation(bool Inverted) const {
    // The inequality works as an exclusive or: ndInside gives GLU_INSIDE, ndInside inverted gives
    // GLU_OUTSIDE, and ndOutside inverted gives GLU_INSIDE.
    const bool inside = (FNormalDirection == ndInside) != Inverted;
    return inside ? GLU_INSIDE : GLU_OUTSIDE;
}

void TQuadricPoint_::PrepareQuadric(GLUQuadric& quadric, bool WithTexture) const {
    quadric.SetDrawStyle(GLU_FILL);
    quadric.SetNormals(GLUNormals());
    // Sets the orientation that is not inverted; a caller that needs the other side calls
    // ApplyInvertedQuadricOrientation after this, since the later setting replaces the earlier.
    ApplyQuadricOrientation(quadric);
    quadric.SetTexture(WithTexture);
}

void TQuadricPoint_::ApplyQuadricOrientation(GLUQuadric& quadric) const {
    quadric.SetOrientation(GLUOrientation(false));
}

void TQuadricPoint_::ApplyInvertedQuadricOrientation(GLUQuadric& quadric) const {
    quadric.SetOrientation(GLUOrientation(true));
}
