#pragma once
// The colour registry of a CAD document: colour indexes to shared, reference-counted material entries.
// Indexes 0..256 hold the fixed palette of the drawing's colour index numbering; entries for further
// colours are appended at run time. Indexes outside the list stand for the standard colour.
#include "cad/scene/GLKVBObjects.h"

#include <cstdint>
#include <memory>
#include <vector>

class TKVBCADColors;

// One registry entry: the colour as the emission of its front and back face properties. Never rendered.
class TKVBCADColor : public TGLKVBSceneObject {
public:
    TKVBCADColor(TKVBCADColors* OwnerList, bool RefCountDeletion);

    // Removed and freed as soon as the last user gives it back.
    bool RefCountDeletion() const { return FRefCountDeletion; }
    int RefCount() const { return FRefCount; }
    TKVBCADColors* OwnerList() const { return FOwnerList; }
    TGLKVBFaceProperties& FrontProperties() { return FFrontProperties; }
    TGLKVBFaceProperties& BackProperties() { return FBackProperties; }
    const TGLKVBFaceProperties& FrontProperties() const { return FFrontProperties; }
    const TGLKVBFaceProperties& BackProperties() const { return FBackProperties; }
    // Copy the given face properties into the owned ones.
    void SetFrontProperties(const TGLKVBFaceProperties& value) { FFrontProperties.Assign(&value); }
    void SetBackProperties(const TGLKVBFaceProperties& value) { FBackProperties.Assign(&value); }

private:
    friend class TKVBCADColors;
    bool FRefCountDeletion;
    std::int32_t FRefCount = 0;
    TKVBCADColors* FOwnerList;
    TGLKVBFaceProperties FFrontProperties;
    TGLKVBFaceProperties FBackProperties;
};

class TKVBCADColors : public TGLPersistent {
public:
    // The standard colour, then the 257 palette entries.
    TKVBCADColors();
    // The standard colour first, then the entries from the last to the first.
    ~TKVBCADColors() override;

    std::int32_t Count() const { return std::int32_t(FList.size()); }

    // Appends an entry and answers its index; a missing entry raises EInvalidArgument.
    std::int32_t AddColor(std::unique_ptr<TKVBCADColor> entry);
    // Appends a new entry with Color (system colours resolved) as its emission.
    std::int32_t AddColor(TColor Color, bool RefCountDeletion);
    // The first entry whose front emission reads back as aColor, else a new one. The standard colour is
    // not searched.
    std::int32_t AddOrGetColor(TColor aColor, bool aRefCountDeletion);

    // The entry of the index (the standard colour for an index outside the list), with one more user.
    TKVBCADColor* BeginUse(std::int32_t ColorIndex);
    // One user less (never below 0), then ReleaseIfUnused.
    void EndUse(TKVBCADColor* entry);
    // -1 is the standard colour; other indexes outside the list are ignored.
    void EndUse(std::int32_t ColorIndex);
    // Frees an entry of this registry that has no users and RefCountDeletion; the later entries move down
    // one index.
    void ReleaseIfUnused(TKVBCADColor* entry);

    // Per channel c1 + (c2 - c1) x aIntensity / 255, rounded to the nearest integer; both colours are
    // plain RGB values (system colours are not resolved).
    static TColor BlendColors(TColor aColor1, TColor aColor2, std::uint8_t aIntensity);

private:
    void FillStandardColors();

    std::vector<std::unique_ptr<TKVBCADColor>> FList;
    std::unique_ptr<TKVBCADColor> FStdColor;
};
