/*
 * Implements the attribute and the attribute definition as texts that carry extra data. The
 * attribute adds a tag, two flags and an insert rotation to TText_, and the definition adds a
 * prompt to the attribute, so construction and AssignEntity run down that chain, with each level
 * handling its own fields after its base. Point hits are always refused, and extents come from the
 * extent points when there are some.
 */
#include "cad/entities/Attrib_.h"

#include "cad/entities/CADEntityList.h"
#include "cad/entities/EntityConstants.h"

#include <numbers>

TAttrib_::TAttrib_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                   double Angle1_, const TPoint3D& P1_, const TPoint3D& AlignmentPoint_,
                   const QString& TextString_, const QString& TagStr_, const QString& TextStyle_,
                   double TextHeight_, double XScale_, double ObliqueAngle_, std::uint8_t Flag70_,
                   std::uint8_t Flag71_, std::uint8_t HorAlign_, std::uint8_t, std::uint8_t Flag74_,
                   std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
                   TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle)
    : TText_(LW, LTS, Visi, Extr, Thickness_, Angle1_, P1_, AlignmentPoint_, TextString_, TextStyle_,
             TextHeight_, XScale_, ObliqueAngle_, Flag71_, HorAlign_, Flag74_, ColIndex, LayerID, LinetypeID,
             ParentEntityList_, EntityKind_, Entityhandle),
      FTagStr(TagStr_), FAttribFlag(Flag70_), FFlag74(Flag74_) {
    // The base constructor has received the angle in radians, so it is replaced here by degrees:
    // pi/2 becomes 90. This has to follow the base constructor, which would otherwise overwrite
    // it.
    SetAngle(Angle1_ * 180 / std::numbers::pi);
}

void TAttrib_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(AttribKind, [](TCAD_EntityList* list) {
        // The arguments are matched by position and many neighbouring parameters are numbers that
        // convert silently, so a zero too many or in the wrong place may still compile. Count them
        // against the constructor when its signature changes.
        return std::make_unique<TAttrib_>(1, 0.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0},
                                          QString(), QString(), QString(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          list, AttribKind, QString());
    });
}

void TAttrib_::AssignEntity(const TGLPersistent* Source) {
    TText_::AssignEntity(Source);
    // A plain text as source leaves these fields untouched. An attribute definition passes the
    // cast too, because it derives from TAttrib_, so its tag and flags can be copied into an
    // attribute while its prompt is ignored. FInsertRotation is no constructor argument and
    // arrives through this copy or its setter.
    if (const auto* source = dynamic_cast<const TAttrib_*>(Source)) {
        FTagStr = source->FTagStr;
        FAttribFlag = source->FAttribFlag;
        FFlag74 = source->FFlag74;
        FInsertRotation = source->FInsertRotation;
    }
}

void TAttrib_::RebuildExtents() {
    if (ExtentPoints().empty()) {
        // The OR keeps the other bits, so 0x81 becomes 0x181. Returning here also skips
        // MarkExtentsBuilt.
        SetPXFlag(PXFlag() | PXFlagNoExtents);
        return;
    }
    for (const TPoint3D& p : ExtentPoints())
        GrowExtents(p);
    MarkExtentsBuilt();
}

bool TAttrib_::Is_Point_Inside_Object3D(TPoint, const TFangContextInfo&) {
    return false;
}

TAttdef_::TAttdef_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                   double Angle1_, const TPoint3D& P1_, const TPoint3D& AlignmentPoint_,
                   const QString& TextString_, const QString& TagStr_, const QString& Promptstr_,
                   const QString& TextStyle_, double TextHeight_, double XScale_, double ObliqueAngle_,
                   std::uint8_t Flag70_, std::uint8_t Flag71_, std::uint8_t HorAlign_, std::uint8_t Flag73_,
                   std::uint8_t Flag74_, std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
                   TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle)
    : TAttrib_(LW, LTS, Visi, Extr, Thickness_, Angle1_, P1_, AlignmentPoint_, TextString_, TagStr_,
               TextStyle_, TextHeight_, XScale_, ObliqueAngle_, Flag70_, Flag71_, HorAlign_, Flag73_, Flag74_,
               ColIndex, LayerID, LinetypeID, ParentEntityList_, EntityKind_, Entityhandle) {
    // The base class has no place for the prompt, so it is stored once the attribute part is
    // complete.
    SetPromptstr(Promptstr_);
}

void TAttdef_::RegisterEntityKind() {
    TCAD_EntityList::RegisterEntityKind(AttdefKind, [](TCAD_EntityList* list) {
        return std::make_unique<TAttdef_>(1, 0.0, true, ZAxis3D, 0, 0, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0},
                                          QString(), QString(), QString(), QString(), 0, 0, 0, 0, 0, 0, 0, 0,
                                          0, 0, 0, list, AttdefKind, QString());
    });
}

void TAttdef_::AssignEntity(const TGLPersistent* Source) {
    TAttrib_::AssignEntity(Source);
    // Copying from a plain attribute keeps the present prompt. The setter is used here, so a new
    // prompt is announced, unlike the direct writes in TAttrib_::AssignEntity.
    if (const auto* source = dynamic_cast<const TAttdef_*>(Source)) SetPromptstr(source->FPromptStr);
}
