#pragma once
// The base of the entities that draw themselves with GLU quadrics (circles, arrows, discs, spheres): a
// positioned entity with the normals its quadrics generate and the side they face, and the routines that
// configure a quadric from these settings. It has no kind of its own.
#include "cad/entities/Point_.h"
#include "cad/scene/GLUWrappers.h"

class TQuadricPoint_ : public TPoint_ {
public:
    TQuadricPoint_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                   double Angle_, const TPoint3D& p, std::int16_t ColIndex, std::int32_t LayerID,
                   std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
                   const QString& Entityhandle);

    TNormalSmoothing Normals() const { return FNormals; }
    TNormalDirection NormalDirection() const { return FNormalDirection; }
    // A changed value rebuilds the display structure and raises the data event; an equal one does nothing.
    void SetNormals(TNormalSmoothing value);
    void SetNormalDirection(TNormalDirection value);

    // The GLU values of the settings: GLU_FLAT/GLU_SMOOTH/GLU_NONE, and the orientation GLU_INSIDE or
    // GLU_OUTSIDE (the other one when inverted).
    unsigned GLUNormals() const;
    unsigned GLUOrientation(bool Inverted) const;

    // Fill style, normals, orientation and texture-coordinate generation.
    void PrepareQuadric(GLUQuadric& quadric, bool WithTexture) const;
    void ApplyQuadricOrientation(GLUQuadric& quadric) const;
    void ApplyInvertedQuadricOrientation(GLUQuadric& quadric) const;

    std::int32_t SortOrder() const override { return 10; }

private:
    TNormalSmoothing FNormals = nsSmooth;
    TNormalDirection FNormalDirection = ndOutside;
};
