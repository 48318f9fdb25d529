#pragma once
// Test support shared by the entity tests: a configurable document behind DocumentServices and
// EntityListOwner, and a minimal concrete entity.
#include "cad/entities/CADEntity.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/DocumentServices.h"
#include "cad/scene/ACADColors.h"
#include "cad/scene/GLMaterial.h"
#include <map>
#include <memory>
#include <vector>

class FakeLayer : public TCAD_LayerView {
public:
    FakeLayer(std::int32_t id, QString name, bool visible = true, std::int32_t linetypeIndex = 0,
              std::int16_t colIndex = 7)
        : FID(id), FName(std::move(name)), FVisible(visible), FLinetypeIndex(linetypeIndex),
          FColIndex(colIndex) {}
    std::int32_t ID() const override { return FID; }
    QString Name() const override { return FName; }
    bool Visible() const override { return FVisible; }
    std::int32_t LinetypeIndex() const override { return FLinetypeIndex; }
    std::int16_t ColIndex() const override { return FColIndex; }
    void SetVisible(bool value) { FVisible = value; }
    void SetColIndex(std::int16_t value) { FColIndex = value; }

private:
    std::int32_t FID;
    QString FName;
    bool FVisible;
    std::int32_t FLinetypeIndex;
    std::int16_t FColIndex;
};

class FakeLineType : public TCAD_LTypeView {
public:
    FakeLineType(std::int32_t id, QString name) : FID(id), FName(std::move(name)) {}
    std::int32_t ID() const override { return FID; }
    QString Name() const override { return FName; }

private:
    std::int32_t FID;
    QString FName;
};

// A document with a colour registry, a material library, layer 0 "0" and the line types "Continuous" (id
// 1), "ByLayer" (id 2) and "ByBlock" (id 3). Its selection tool (the chosen list) and its snap tool's draw
// entity follow destroyed entities while ToolsPresent.
class FakeDocument : public DocumentServices {
public:
    FakeDocument();
    ~FakeDocument() override;

    TKVBCADColors* ColorRegistry() override { return Colors.get(); }
    TGLMaterialLibrary* MaterialLibrary() override { return Library.get(); }
    TFontManager* FontManager() override { return nullptr; }
    TCAD_BlockList* BlockTable() const override { return Blocks; }
    std::int32_t OSMode() const override { return OSModeValue; }
    bool SPLFrame() const override { return SPLFrameValue; }
    bool Fillmode() const override { return FillmodeValue; }
    double LTScale() const override { return 1.0; }
    std::int32_t PDMode() const override { return PDModeValue; }
    double PDSize() const override { return PDSizeValue; }
    QString IncHandseed() override;
    std::int16_t CurrentColIndex() const override { return CurrentColIndexValue; }
    void SetCurrentColIndex(std::int16_t value) override { CurrentColIndexValue = value; }
    // Without a current layer the first of a non-empty table becomes current.
    std::int32_t CurrentLayerID() const override;
    std::int32_t CurrentLineTypeID() override;
    QString PendingHandle() const override { return PendingHandleValue; }
    const TCAD_LayerView* LayerByID(std::int32_t id) const override;
    const TCAD_LTypeView* LineTypeByID(std::int32_t id) const override;
    const TCAD_LTypeView* LineTypeByIndex(std::int32_t index) const override;
    const TCAD_LTypeView* FirstLineType() const override;
    const TCAD_LTypeView* CurrentLineType() const override { return LineTypeByIndex(CurrentLineTypeIndex); }
    // The dimension styles by handle (letter case ignored) and the header's standard style; none unless set.
    const TCAD_DimStyleView* DimStyleByHandle(const QString& handle) const override {
        const auto found = DimStyles.find(handle.toUpper());
        return found == DimStyles.end() ? nullptr : found->second;
    }
    const TCAD_DimStyleView* StandardDimStyle() const override { return StandardDimStyleValue; }
    std::map<QString, const TCAD_DimStyleView*> DimStyles; // keys in upper case
    const TCAD_DimStyleView* StandardDimStyleValue = nullptr;
    TCADFang_Style FangStyle() const override { return Style; }
    std::int32_t SelectionColor() const override { return 1; }
    std::int32_t HighlightColor() const override { return 11; }
    std::int32_t NotSelectionColor() const override { return 9; }
    std::uint8_t FangBlendIntensity() const override { return BlendIntensity; }
    bool SelectionActive() const override { return SelectionActiveValue; }
    TPoint3D LastPoint() const override { return LastPointValue; }
    bool HasSnapTool() const override { return SnapToolPresent; }
    bool HasView() const override { return ViewPresent; }
    TPoint CAD_to_Screen(const TPoint3D& P, const Matrix* OCS) const override;
    QSize ControlSize() const override { return {640, 480}; }
    const Matrix* GetCurrentOCS() const override { return nullptr; }
    void EntityDestroyed(TCAD_Entity* entity) override;
    TFreeNotice& FreeNotice() override { return Notice; }

    // Gives up the tools, as the document's Destroy does before the drawing tree goes.
    void ReleaseTools() { ChosenList.reset(); }

    std::unique_ptr<TKVBCADColors> Colors = std::make_unique<TKVBCADColors>();
    std::unique_ptr<TGLMaterialLibrary> Library = std::make_unique<TGLMaterialLibrary>();
    std::vector<std::unique_ptr<FakeLayer>> Layers;
    std::vector<std::unique_ptr<FakeLineType>> LineTypes;
    std::int32_t CurrentLineTypeIndex = 0;
    // An index outside Layers means no current layer.
    mutable std::int32_t CurrentLayerIndex = 0;
    std::int16_t CurrentColIndexValue = 256;
    QString PendingHandleValue;
    std::int64_t Handseed = 1;
    TCADFang_Style Style = fsFangBold;
    std::uint8_t BlendIntensity = 128;
    bool SelectionActiveValue = false;
    std::int32_t OSModeValue = 0;
    std::int32_t PDModeValue = 0;
    double PDSizeValue = 0;
    bool FillmodeValue = true;
    bool SPLFrameValue = false;
    bool SnapToolPresent = true;
    TPoint3D LastPointValue{0, 0, 0};
    TCAD_BlockList* Blocks = nullptr;
    bool ViewPresent = true;
    std::unique_ptr<std::vector<TCAD_Entity*>> ChosenList = std::make_unique<std::vector<TCAD_Entity*>>();
    TCAD_Entity* DrawEntity = nullptr;
    int DestroyedCount = 0;
    TFreeNotice Notice;
};

class FakeOwner : public EntityListOwner {
public:
    FakeOwner(std::int32_t typId, FakeOwner* above = nullptr) : FTypID(typId), FAbove(above) {}
    void SetChanged() override { ++ChangedCount; }
    std::int32_t TypID() const override { return FTypID; }
    bool Visible() const override { return VisibleValue; }
    EntityListOwner* OwnerAbove() const override { return FAbove; }

    bool VisibleValue = true;
    int ChangedCount = 0;

private:
    std::int32_t FTypID;
    FakeOwner* FAbove;
};

// A concrete entity of any kind: extents from its points (through the OCS), a settable sort order and
// blending, and a count of its renderings.
class TestEntity : public TCAD_Entity {
public:
    TestEntity(TCAD_EntityList* list, std::uint8_t kind, std::int16_t colIndex = 0, QString handle = {})
        : TCAD_Entity(1, 1.0, true, {0, 0, 1}, colIndex, 0, 0, 0, list, kind, handle) {}
    void RebuildExtents() override;
    std::int32_t SortOrder() const override { return SortOrderValue; }
    bool IsBlended() override { return Blended; }
    void BuildList(TRenderContextInfo&, TParentDrawStates) override { ++RenderCount; }

    std::vector<TPoint3D> Points{{1, 2, 3}};
    std::int32_t SortOrderValue = 20;
    bool Blended = false;
    int RenderCount = 0;
};

// Registers TestEntity as the factory's creator for the given kinds.
void RegisterTestEntityKinds(std::initializer_list<std::uint8_t> kinds);

// Counts the events of a list while it lives (it takes over both list events and detaches them).
struct ListEvents {
    explicit ListEvents(TCAD_EntityList& list);
    ~ListEvents();
    ListEvents(const ListEvents&) = delete;
    ListEvents& operator=(const ListEvents&) = delete;
    TCAD_EntityList& List;
    int Changes = 0;
    int DataChanges = 0;
};
