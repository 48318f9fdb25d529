#pragma once
// The block reference INSERT (kind 9): places the block of the document's block table named BlockName at
// the insertion point P1 with a scale, a rotation Angle (radians) and the extrusion, optionally as an
// array of Flag70 columns and Flag71 rows spaced Flag44 and Flag45 in block units, and carries its own
// attribute entities in world coordinates. It draws, measures, hit-tests and snaps through the block's
// entities.
#include "cad/entities/Point_.h"

#include <cstdint>
#include <memory>

class TCAD_Block;
class TCAD_BlockList;

class TInsert_ : public TPoint_ {
public:
    TInsert_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
             const TPoint3D& p_1, const TPoint3D& ScaleFactor, double Rotation_, double Flag44_,
             double Flag45_, std::uint8_t Flag66_, std::uint8_t flag70_, std::uint8_t Flag71_,
             const QString& BlockName_, std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
             TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle);
    ~TInsert_() override;

    // Registers the factory's creator of kind 9.
    static void RegisterEntityKind();

    const QString& BlockName() const { return FBlockName; }
    // A new name drops the cached block.
    void SetBlockName(const QString& value);
    const TPoint3D& Scale() const { return FScale; }
    // Ignored within 1e-10 in every component.
    void SetScale(const TPoint3D& value);
    double Flag44() const { return FFlag44; }
    void SetFlag44(double value) { StoreAndNotify(FFlag44, value); }
    double Flag45() const { return FFlag45; }
    void SetFlag45(double value) { StoreAndNotify(FFlag45, value); }
    std::uint8_t Flag66() const { return FFlag66; }
    void SetFlag66(std::uint8_t value) { StoreAndNotify(FFlag66, value); }
    std::uint8_t Flag70() const { return FFlag70; }
    void SetFlag70(std::uint8_t value) { StoreAndNotify(FFlag70, value); }
    std::uint8_t Flag71() const { return FFlag71; }
    void SetFlag71(std::uint8_t value) { StoreAndNotify(FFlag71, value); }
    // Stored without comparison; only the structure notification (no sender, no data event).
    void SetAngle(double value) override;

    // The block of the document's table named BlockName (case-sensitive), none when it has none. The
    // cached block is looked up again after the name or the table's membership changed, so a block that
    // left the table or was freed is never handed out.
    TCAD_Block* Block();
    // The insert's attribute entities; none until a list is given.
    TCAD_EntityList* AttribList() const { return FAttribList.get(); }
    void SetAttribList(std::unique_ptr<TCAD_EntityList> value);

    // The base notification, then every entity of the block is marked for redrawing.
    void NotifyChange(TGLPersistent* Sender) override;
    // Empty: an insert draws in DoRender.
    void BuildList(TRenderContextInfo&, TParentDrawStates) override {}
    // The block in every array cell with the insert's colour, material and draw style, then the attributes
    // on visible layers.
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates ParentDrawStates) override;
    // The attributes' box and the block's box through the matrix (and at the last array cell); not built
    // while the block is missing or empty.
    void RebuildExtents() override;
    // The whole matrix, without the base's translation by P1 in front (it is part of the matrix).
    void RebuildOCS_WCS() override;
    // Block point p goes to ((p - base point) * Scale * Rz(Angle) + P1) * A(OCSaxis), as a row vector.
    void init_OCS_WCS_matrix(const TPoint3D& OCSaxis) override;
    void AssignEntity(const TGLPersistent* Source) override;
    // The insertion point, then the block's snaps in every array cell.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    // P1 moves in world coordinates, the attributes with it.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    // The intersections among the block's entities, only while the scale is exactly (1, 1, 1).
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    std::int32_t SortOrder() const override { return 1; }

private:
    // The translation of array cell (c, r) in block units.
    Matrix CellTranslation(int c, int r) const;

    QString FBlockName;
    TPoint3D FScale;
    TCAD_Block* FBlockPtr = nullptr;
    // The table and its generation the cached block was looked up in.
    TCAD_BlockList* FBlockTable = nullptr;
    std::uint64_t FBlockGeneration = 0;
    double FFlag44;
    double FFlag45;
    std::uint8_t FFlag66;
    std::uint8_t FFlag70;
    std::uint8_t FFlag71;
    std::unique_ptr<TCAD_EntityList> FAttribList;
    // Set while the insert works through its block (drawing, extents, snaps, hit tests).
    bool FInBlockPass = false;
};
