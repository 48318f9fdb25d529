#pragma once
// The multi-line formatted text (kind 17): the raw text with its format codes and the text parsed into
// lines of runs on the document's font manager, the block measures of the last parse (recomputed at the
// next rendering), the attachment point (Flag71), the line spacing (Flag73 style, flag_44 factor) and the
// four extent points of the block for the hit tests. The alignment point holds the X-axis direction.
#include "cad/entities/Text_.h"

#include <memory>

#define FASTRION_TMTextOption_VALUES(X) X(mtoTextAttribsDirty)
FASTRION_ENUM(TMTextOption, uint8_t, "MText_", FASTRION_TMTextOption_VALUES)
using TMTextOptions = EnumSet<TMTextOption>;

class TMText_ : public TText_ {
public:
    TMText_(std::uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle1_,
            const TPoint3D& P1_, const TPoint3D& AlignmentPoint_, const QString& TextString_,
            const QString& TextStyleName_, double TextHeight_, double XScale_, double Flag42_, double Flag43_,
            double Flag44_, double ObliqueAngle_, std::uint8_t Flag71_, std::uint8_t HorAlign_,
            std::uint8_t Flag73_, std::int16_t ColIndex, std::int32_t LayerID, std::int32_t LinetypeID,
            TCAD_EntityList* ParentEntityList_, std::uint8_t EntityKind_, const QString& Entityhandle);
    ~TMText_() override;

    // Registers the factory's creator of kind 17.
    static void RegisterEntityKind();

    void SetTextStr(const QString& value) override;
    double flag_42() const { return FFlag_42; }
    void SetFlag_42(double value) { StoreAndNotify(FFlag_42, value); }
    double flag_43() const { return FFlag_43; }
    void SetFlag_43(double value) { StoreAndNotify(FFlag_43, value); }
    double flag_44() const { return FFlag_44; }
    void SetFlag_44(double value) { StoreAndNotify(FFlag_44, value); }

    const TGLTextLines& DecodedText() const { return *FDecodedText; }
    const TGLTextAttributes& TextAttributes() const { return FTextAttributes; }
    const TGLTextLineSpace& LineSpace() const { return *FLineSpace; }
    TMTextOptions Options() const { return FOptions; }
    // The ascent of the first line, in drawing units, as of the last measuring.
    double FirstLineAscent() const { return FFirstAscent; }

    void AssignEntity(const TGLPersistent* Source) override;
    // Reparses the text and marks the block measures out of date.
    void NotifyChange(TGLPersistent* Sender) override;
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates ParentDrawStates) override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void RebuildExtents() override;
    void ForceRebuildExtents();
    // Moves P1 by a world vector.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, TPoint RectP1, TPoint RectP2) override;
    std::int32_t SortOrder() const override { return 41; }

    // The adjust of an attachment point; other values give left and Default.
    struct Adjust {
        TGLTextHorzAdjust Horz;
        TGLTextVertAdjust Vert;
    };
    static Adjust AdjustOf(std::uint8_t attachment, TGLTextVertAdjust Default);

private:
    TFontManager* Fonts() const;
    void Reparse();
    void ComputeTextAttributes();

    double FFlag_42;
    double FFlag_43;
    double FFlag_44;
    std::unique_ptr<TGLTextLines> FDecodedText;
    TGLTextAttributes FTextAttributes;
    std::unique_ptr<TGLTextLineSpace> FLineSpace;
    TMTextOptions FOptions{mtoTextAttribsDirty};
    double FFirstAscent = 0;
    std::vector<double> FLineWidths;
};
