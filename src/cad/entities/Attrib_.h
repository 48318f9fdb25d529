#pragma once
// The attribute entities: TAttrib_ (kind 6), a tagged text of a block reference, and TAttdef_ (kind 7), the
// attribute definition inside a block with its prompt. Both draw, measure and move as a TEXT; they have no
// extent points and are never hit inside.
#include "cad/entities/Text_.h"

class TAttrib_ : public TText_ {
public:
    // Angle1_ is in radians and stored in degrees; Flag74_ is the vertical justification of the text, the
    // given Flag73_ is not kept.
    TAttrib_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle1_,
             const TPoint3D& P1_, const TPoint3D& AlignmentPoint_, const QString& TextString_,
             const QString& TagStr_, const QString& TextStyle_, double TextHeight_, double XScale_,
             double ObliqueAngle_, std::uint8_t Flag70_, std::uint8_t Flag71_, std::uint8_t HorAlign_,
             std::uint8_t Flag73_, std::uint8_t Flag74_, std::int16_t ColIndex, std::int32_t LayerID,
             std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_,
             const QString& Entityhandle);

    // Registers the factory's creator of kind 6.
    static void RegisterEntityKind();

    const QString& TagStr() const { return FTagStr; }
    void SetTagStr(const QString& value) { StoreAndNotify(FTagStr, value); }
    std::uint8_t AttribFlag() const { return FAttribFlag; }
    void SetAttribFlag(std::uint8_t value) { StoreAndNotify(FAttribFlag, value); }
    std::uint8_t Flag74() const { return FFlag74; }
    void SetFlag74(std::uint8_t value) { StoreAndNotify(FFlag74, value); }
    double InsertRotation() const { return FInsertRotation; }
    void SetInsertRotation(double value) { StoreAndNotify(FInsertRotation, value); }

    void AssignEntity(const TGLPersistent* Source) override;
    // Without extent points: marks PXFlag with 0x100 and leaves the extents as they are.
    void RebuildExtents() override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FangContext) override;
    std::int32_t SortOrder() const override { return 3; }

private:
    QString FTagStr;
    std::uint8_t FAttribFlag;
    std::uint8_t FFlag74;
    double FInsertRotation = 0;
};

class TAttdef_ : public TAttrib_ {
public:
    TAttdef_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle1_,
             const TPoint3D& P1_, const TPoint3D& AlignmentPoint_, const QString& TextString_,
             const QString& TagStr_, const QString& Promptstr_, const QString& TextStyle_, double TextHeight_,
             double XScale_, double ObliqueAngle_, std::uint8_t Flag70_, std::uint8_t Flag71_,
             std::uint8_t HorAlign_, std::uint8_t Flag73_, std::uint8_t Flag74_, std::int16_t ColIndex,
             std::int32_t LayerID, std::int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
             std::uint8_t EntityKind_, const QString& Entityhandle);

    // Registers the factory's creator of kind 7.
    static void RegisterEntityKind();

    const QString& Promptstr() const { return FPromptStr; }
    void SetPromptstr(const QString& value) { StoreAndNotify(FPromptStr, value); }

    void AssignEntity(const TGLPersistent* Source) override;
    std::int32_t SortOrder() const override { return 2; }

private:
    QString FPromptStr;
};

// The PXFlag bit an attribute sets when it has no extents.
inline constexpr std::int32_t PXFlagNoExtents = 0x100;
