#pragma once
// The drawing document as far as its tables, header and current values go: it owns the header variables,
// the layer, text style, dimension style and line type tables, the block table, the paper and model spaces
// and the layouts, holds the current entries and the current space, and
// serves its entity lists through DocumentServices. The floor tree's usage walks reach it through
// TreeWalks, which the tree installs; without them the tree counts as unused.
#include "cad/entities/DocumentServices.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TCAD_Globals;
class TCAD_Layer;
class TCAD_LayerList;
class TCAD_Style;
class TCAD_StyleList;
class TCAD_DimStyle;
class TCAD_DimStyleList;
class TCAD_BlockList;
class TCAD_LType;
class TCAD_LTypeList;
class TCAD_PaperSpaceList;
class TCAD_ModelSpaceList;
class TCAD_LayoutList;
class TCAD_Space;

// The walks over the floor tree that the tables ask (the tree installs them).
struct TCAD_TreeWalks {
    std::function<bool(std::int32_t LayerID)> IsLayerUsed;
    std::function<bool(std::int32_t LTypeID)> IsLTypeUsed;
    std::function<bool(const QString& Stylename)> IsStyleUsed;
    std::function<bool(const QString& DimStyleHandle)> IsDimStyleUsed;
    // Discards the generated line-type patterns of every entity of the tree.
    std::function<void()> ClearAllLtypeELists;
};

class TCAD_Document : public DocumentServices {
public:
    // The header is initialised at once; the tables are empty.
    TCAD_Document();
    ~TCAD_Document() override;
    TCAD_Document(const TCAD_Document&) = delete;
    TCAD_Document& operator=(const TCAD_Document&) = delete;

    std::int32_t UniObjectID() const { return FUniobjectID; }
    void SetUniObjectID(std::int32_t value) { FUniobjectID = value; }
    std::int16_t CurrentColIndexValue() const { return FCurrentColIndex; }
    void SetCurrentColIndex(std::int16_t value) { FCurrentColIndex = value; }
    TCAD_Layer* CurrentLayer() const { return FCurrentLayer; }
    void SetCurrentLayer(TCAD_Layer* value) { FCurrentLayer = value; }
    TCAD_Style* CurrentStyle() const { return FCurrentStyle; }
    void SetCurrentStyle(TCAD_Style* value) { FCurrentStyle = value; }
    TCAD_DimStyle* CurrentDimStyle() const { return FCurrentDimStyle; }
    void SetCurrentDimStyle(TCAD_DimStyle* value) { FCurrentDimStyle = value; }
    TCAD_LType* CurrentLType() const { return FCurrentLType; }
    void SetCurrentLType(TCAD_LType* value) { FCurrentLType = value; }
    // The current space: a model space or a paper space of the two space tables; none at first.
    TCAD_Space* CurrentSpace() const { return FCurrentSpace; }
    void SetCurrentSpace(TCAD_Space* value) { FCurrentSpace = value; }
    const QString& CurrentEntityhandle() const { return FEntityhandle; }
    void SetCurrentEntityhandle(const QString& value) { FEntityhandle = value; }

    // The tree's usage answers; false while no walk is installed.
    bool IsLayerUsedInTree(std::int32_t LayerID) const;
    bool IsLTypeUsedInTree(std::int32_t LTypeID) const;
    bool IsStyleUsedInTree(const QString& Stylename) const;
    bool IsDimStyleUsedInTree(const QString& DimStyleHandle) const;

    TCAD_TreeWalks TreeWalks;
    std::unique_ptr<TCAD_Globals> Globals;
    std::unique_ptr<TCAD_LayerList> Layers;
    std::unique_ptr<TCAD_StyleList> Styles;
    std::unique_ptr<TCAD_DimStyleList> DimStyles;
    std::unique_ptr<TCAD_LTypeList> LTypes;
    std::unique_ptr<TCAD_BlockList> Blockliste;
    std::unique_ptr<TCAD_PaperSpaceList> PaperSpaces;
    std::unique_ptr<TCAD_ModelSpaceList> ModelSpaces;
    std::unique_ptr<TCAD_LayoutList> Layouts;

    // DocumentServices.
    TKVBCADColors* ColorRegistry() override { return FCADColors.get(); }
    TGLMaterialLibrary* MaterialLibrary() override { return FMaterialLibrary.get(); }
    TFontManager* FontManager() override { return nullptr; }
    std::int32_t OSMode() const override;
    bool SPLFrame() const override;
    bool Fillmode() const override;
    double LTScale() const override;
    std::int32_t PDMode() const override;
    double PDSize() const override;
    QString IncHandseed() override;
    std::int16_t CurrentColIndex() const override { return FCurrentColIndex; }
    // Without a current layer the first layer becomes current.
    std::int32_t CurrentLayerID() const override;
    // Without a current line type the first line type becomes current.
    std::int32_t CurrentLineTypeID() override;
    QString PendingHandle() const override { return FEntityhandle; }
    const TCAD_LayerView* LayerByID(std::int32_t id) const override;
    const TCAD_LTypeView* LineTypeByID(std::int32_t id) const override;
    const TCAD_LTypeView* LineTypeByIndex(std::int32_t index) const override;
    const TCAD_LTypeView* FirstLineType() const override;
    const TCAD_LTypeView* CurrentLineType() const override;
    // The snap tool's values as it starts (the tool joins with the tools issue).
    TCADFang_Style FangStyle() const override { return fsRedAndGrey; }
    std::int32_t SelectionColor() const override { return 1; }
    std::int32_t HighlightColor() const override { return 11; }
    std::int32_t NotSelectionColor() const override { return 9; }
    std::uint8_t FangBlendIntensity() const override { return 128; }
    bool SelectionActive() const override { return false; }
    TPoint3D LastPoint() const override { return {0, 0, 0}; }
    bool HasView() const override { return false; }
    TPoint CAD_to_Screen(const TPoint3D&, const Matrix*) const override { return {0, 0}; }
    QSize ControlSize() const override { return {0, 0}; }
    const Matrix* GetCurrentOCS() const override { return nullptr; }
    void EntityDestroyed(TCAD_Entity*) override {}
    TFreeNotice& FreeNotice() override { return FFreeNotice; }

private:
    std::int32_t FUniobjectID = -1;
    std::int16_t FCurrentColIndex = 256;
    mutable TCAD_Layer* FCurrentLayer = nullptr;
    TCAD_Style* FCurrentStyle = nullptr;
    TCAD_DimStyle* FCurrentDimStyle = nullptr;
    TCAD_LType* FCurrentLType = nullptr;
    TCAD_Space* FCurrentSpace = nullptr;
    QString FEntityhandle;
    std::unique_ptr<TGLMaterialLibrary> FMaterialLibrary;
    std::unique_ptr<TKVBCADColors> FCADColors;
    TFreeNotice FFreeNotice;
};

// Discards the generated line-type patterns of every entity of the document (tree and blocks); nothing
// for none.
void ClearAllLtypeELists_Document(TCAD_Document* document);
