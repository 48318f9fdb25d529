#pragma once
// Block definitions and the document's block table. A block owns an entity list (eltBlock) in block
// coordinates and a base point; the table owns its blocks, answers the usage questions of the layer, text
// style and dimension style tables, and reads and writes the XML form.
#include "cad/entities/CADEntityList.h"
#include "cad/entities/TableStatus.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point3D.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class DocumentServices;
class TCAD_BlockList;
class XmlNode;

class TCAD_Block {
public:
    // ParentBlockList_ must not be none.
    explicit TCAD_Block(TCAD_BlockList* ParentBlockList_);
    ~TCAD_Block();
    TCAD_Block(const TCAD_Block&) = delete;
    TCAD_Block& operator=(const TCAD_Block&) = delete;

    // None once the table has handed the block back to its caller.
    TCAD_BlockList* ParentBlockList() const { return FParentBlockList; }
    const QString& Handle() const { return FHandle; }
    void SetHandle(const QString& value);
    std::uint8_t BlockFlag() const { return FBlockFlag; }
    void SetBlockFlag(std::uint8_t value);
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& value);
    const QString& BlockName() const { return FBlockName; }
    void SetBlockName(const QString& value);
    const QString& LayerName() const { return FLayerName; }
    void SetLayerName(const QString& value);
    const TPoint3D& BasePoint() const { return FBasePoint; }
    // Also sets the translation by minus the base point.
    void SetBasePoint(const TPoint3D& value);
    TCAD_EntityList* EntityList() const { return FEntityList.get(); }
    // The block's list takes over copies of the given list's entities and its settings.
    void SetEntityList(const TCAD_EntityList* value);
    const QString& XRefPath() const { return FXRefPath; }
    void SetXRefPath(const QString& value);
    const Matrix& TranslationMatrix() const { return FTransMatrix; }

    // Marks the parent table changed; also the handler of every data change of the block's entities.
    void MarkListChanged();
    // Draws the entities in the list's own draw style; the insert has set colour, material and GL matrix.
    void Render(const TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);

    bool SaveToXML(XmlNode* aParentNode, const QString& aName) const;
    bool LoadFromXML(const XmlNode* aBlockNode);

private:
    friend class TCAD_BlockList;

    TCAD_BlockList* FParentBlockList;
    QString FHandle;
    std::uint8_t FBlockFlag = 0;
    QString FDescription;
    QString FBlockName;
    QString FLayerName;
    TPoint3D FBasePoint{0, 0, 0};
    std::unique_ptr<TCAD_EntityList> FEntityList;
    QString FXRefPath;
    Matrix FTransMatrix = IdentityMatrix;
};

class TCAD_BlockList : public TTableChangeStatus {
public:
    explicit TCAD_BlockList(DocumentServices* Document_);
    ~TCAD_BlockList();
    TCAD_BlockList(const TCAD_BlockList&) = delete;
    TCAD_BlockList& operator=(const TCAD_BlockList&) = delete;

    DocumentServices* Document() const { return FDocument; }
    double LastUpdate() const { return FLastUpdate; }
    void SetLastUpdate(double value) { FLastUpdate = value; }
    std::int16_t UpdateNr() const { return FUpdateNr; }
    void SetUpdateNr(std::int16_t value) { FUpdateNr = value; }
    std::int32_t SecurityValue() const { return FSecurityValue; }
    void SetSecurityValue(std::int32_t value) { FSecurityValue = value; }
    std::int32_t SortOrder() const { return FSortOrder; }
    void SetSortOrder(std::int32_t value) { FSortOrder = value; }
    std::int32_t UniObjectID() const { return FUniObjectID; }
    void SetUniObjectID(std::int32_t value) { FUniObjectID = value; }
    std::size_t Capacity() const { return FBlocks.capacity(); }
    // Changes whenever a block enters or leaves the table, is renamed or is freed; a holder of a block
    // looks it up again when the count differs from the one it saw. No two tables share a count.
    std::uint64_t Generation() const { return FGeneration; }
    void AdvanceGeneration();
    // Only ever grows.
    void SetCapacity(std::size_t value);

    int Count() const { return int(FBlocks.size()); }
    // None for an index outside the table.
    TCAD_Block* GetItem(int Index) const;
    // Replaces the entry and hands the previous block to the caller; for an index outside the table nothing
    // changes and Item comes back.
    [[nodiscard]] std::unique_ptr<TCAD_Block> SetItem(int Index, std::unique_ptr<TCAD_Block> Item);

    TCAD_Block* NewItem();
    // The table takes the block over.
    void AddBlock(std::unique_ptr<TCAD_Block> NewBlock);
    // The first entry that is this block, handed to the caller; none when the block is not in the table.
    std::unique_ptr<TCAD_Block> Remove(const TCAD_Block* aBlock);
    // The entry handed to the caller; none for an index outside the table.
    std::unique_ptr<TCAD_Block> Delete(int Index);
    void Clear();
    [[nodiscard]] std::vector<std::unique_ptr<TCAD_Block>> ClearListOnly();

    // Exact, case-sensitive name.
    TCAD_Block* GetBlockByName(const QString& Block_Name) const;
    // Exact handle.
    QString GetBlockNameByHandle(const QString& ABlockHandle) const;
    // Handle ignoring letter case.
    TCAD_Block* GetBlockByHandle(const QString& BlockHandle) const;
    // "D1", "D2", ...: the first that no block is named.
    QString GetUniqueName() const;

    bool IsLayerUsed(std::int32_t LayerID_) const;
    bool IsStyleUsed(const QString& Stylename_) const;
    bool IsDimStyleUsed(const QString& StyleHandle_) const;

    // New blocks of the source's names holding new entities of the source's kinds and data.
    void AddRange(const TCAD_BlockList* aSource);

    bool SaveToXML(XmlNode* aParentNode, const QString& aName) const;
    // Empties the table first, also when the node is rejected.
    bool LoadFromXML(const XmlNode* aBlockListNode);
    // A new block read from the node; none (and nothing added) when it cannot be read.
    TCAD_Block* NewItemFromXML(const XmlNode* aBlockNode);
    // The same from the document element of an XML file; none when the file does not exist or is refused
    // (errorMessage then says why).
    TCAD_Block* NewItemFromXMLFile(const QString& aFileName, QString* errorMessage = nullptr);

private:
    std::unique_ptr<TCAD_Block> Release(std::size_t index);
    bool AnyEntity(const std::function<bool(const TCAD_Entity&)>& test) const;

    std::vector<std::unique_ptr<TCAD_Block>> FBlocks;
    DocumentServices* FDocument;
    double FLastUpdate = 0;
    std::int16_t FUpdateNr = 0;
    std::int32_t FSecurityValue = 0;
    std::int32_t FSortOrder = 0;
    std::int32_t FUniObjectID = -4;
    std::uint64_t FGeneration;
};
