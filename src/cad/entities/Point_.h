#pragma once
// The POINT entity (kind 1) and the base of every entity placed at one insertion point with a rotation
// angle (texts, attributes, circles, arcs, inserts, hatches): the insertion point P1 in the OCS, the angle,
// the point symbol of the header's PDMODE and PDSIZE, the node snap and the single-pixel hit tests.
#include "cad/entities/CADEntity.h"

class TPoint_ : public TCAD_Entity {
public:
    TPoint_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
            const TPoint3D& p, std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
            TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle);

    // Registers the factory's creator of kind 1.
    static void RegisterEntityKind();

    const TPoint3D& P1() const { return Fp1; }
    // Ignored within 1e-10 in each coordinate of the current point.
    void SetP1(const TPoint3D& value);
    double Angle() const { return FAngle; }

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void RebuildExtents() override;
    // The base matrix with the translation by P1 in front: the OCS origin maps to the insertion point.
    void RebuildOCS_WCS() override;
    void AssignEntity(const TGLPersistent* Source) override;
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;
    std::int32_t SortOrder() const override { return 11; }
    // Exact comparison; subclasses react to rotation changes.
    virtual void SetAngle(double value);

    // The symbol scale for a PDSIZE value in a view whose smaller extent is ViewSize drawing units.
    static double SymbolScale(double PDSize, double ViewSize);

protected:
    // The smaller extent of the current view in drawing units; 0 without a usable view.
    double ViewSize() const;
    // glPushMatrix, then the entity's placement (OCS_WCS) multiplied onto the model-view matrix.
    void PushPlacement();
    // Stores the insertion point without notification (the caller notifies).
    void StoreP1(const TPoint3D& value) { Fp1 = value; }
    // Stores the angle without notification (the caller notifies).
    void StoreAngle(double value) { FAngle = value; }
    // Whether two points differ by more than 1e-10 in any coordinate.
    static bool DiffersBeyond(const TPoint3D& a, const TPoint3D& b);
    // The rotation about the Z axis by Degrees (the angle of the entity).
    static Matrix RotationZ(double Degrees);

private:
    TPoint3D Fp1;
    double FAngle;
};
