#pragma once
// Layers and the document's layer table. Entities refer to a layer by its table-local ID; lookups give the
// last match. Refusals are warnings through the dialog service.
#include "cad/entities/DocumentServices.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TCAD_Document;
class TCAD_LayerList;

class TCAD_Layer : public TCAD_LayerView {
public:
    TCAD_Layer(const QString& LayerName, TCAD_LayerList* Layerlist_);

    QString Name() const override { return FName; }
    void SetName(const QString& value) { FName = value; }
    const QString& Handle() const { return FHandle; }
    void SetHandle(const QString& value) { FHandle = value; }
    std::int32_t ID() const override { return FID; }
    void SetID(std::int32_t value) { FID = value; }
    bool Visible() const override { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    // Stored in 8 bits; read as the entities' colour index type.
    std::int16_t ColIndex() const override { return FColIndex; }
    void SetColIndex(std::uint8_t value) { FColIndex = value; }
    std::int32_t LinetypeIndex() const override { return FLinetypeIndex; }
    void SetLinetypeIndex(std::int32_t value) { FLinetypeIndex = value; }
    std::int32_t Lay_Eigenschaften() const { return FFlag70; }
    void SetLay_Eigenschaften(std::int32_t value) { FFlag70 = value; }
    TCAD_LayerList* ParentLayerList() const { return FParentLayerList; }

    // Name, ID, visibility, colour, line type and flags; not the handle or the table.
    void assign(const TCAD_Layer& source);
    // An entity of the drawing-object tree or of a block is on this layer.
    bool IsLayerUsed() const;

private:
    QString FName;
    QString FHandle;
    std::int32_t FID = 0;
    bool FVisible = true;
    std::uint8_t FColIndex = 7;
    std::int32_t FLinetypeIndex = 0;
    std::int32_t FFlag70 = 0;
    TCAD_LayerList* FParentLayerList;
};

namespace cadlayers {
// Orders layers by ID.
class TCAD_LayerComparer {
public:
    int Compare(const TCAD_Layer* Left, const TCAD_Layer* Right) const;
};
} // namespace cadlayers

class TCAD_LayerList {
public:
    explicit TCAD_LayerList(TCAD_Document* Document);
    ~TCAD_LayerList();
    TCAD_LayerList(const TCAD_LayerList&) = delete;
    TCAD_LayerList& operator=(const TCAD_LayerList&) = delete;

    TCAD_Document* Document() const { return FDocument; }
    std::int32_t UniObjectID() const { return FUniObjectID; }
    int Count() const { return int(FLayers.size()); }

    // None: cleared without a standard layer. Otherwise the standard layer, then a copy of every source
    // layer (so a source with a layer "0" gives two).
    void Assign(const TCAD_LayerList* aCadLayerList);
    // Frees every layer; with the flag the new layer "0" becomes the document's current layer, else the
    // document has none.
    void Clear(bool CreateStandardLayer);
    int Add(std::unique_ptr<TCAD_Layer> Layer);
    // A layer with the next free ID; names may repeat.
    TCAD_Layer* NewLayer(const QString& Layer_Name);
    // Refuses (with a warning) the layer named "0" and the current layer. Raises for a bad index.
    bool Delete(int Index);
    int Remove(const QString& Layer_Name);
    // Offers every unused layer but "0" for removal; always 0.
    int Remove_Empty_Layers();

    int IndexOfName(const QString& LayerName) const;
    int IndexOfHandle(const QString& Layer_Handle) const;
    int IndexOfID(std::int32_t LayerID) const;
    TCAD_Layer* GetLayer_ByName(const QString& Name) const;
    TCAD_Layer* GetLayer_ByHandle(const QString& Handle) const;
    TCAD_Layer* GetLayer_ByID(std::int32_t ID) const;
    std::int32_t GetLocalFree_LayerID() const;
    // Raise EListIndexOutOfRange for a bad index; SetLayer frees the replaced layer.
    TCAD_Layer* GetLayer(int Index) const;
    void SetLayer(int Index, std::unique_ptr<TCAD_Layer> Item);

private:
    void CheckIndex(int Index) const;
    void ForgetIfCurrent(const TCAD_Layer* layer);

    std::vector<std::unique_ptr<TCAD_Layer>> FLayers;
    TCAD_Document* FDocument;
    std::int32_t FUniObjectID = -2;
};
