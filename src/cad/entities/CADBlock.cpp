/*
 * Holds block definitions, each with its own entity list, and the table that owns them. A block
 * reports edits, including those inside its entity list, through MarkListChanged to its table.
 * Adding, removing, swapping or renaming a block also advances the table's generation, a number
 * that tells whether an earlier lookup may be stale. A block's pointer to its table is set when it
 * joins and cleared when it is handed out, so a released block no longer reports anywhere. XML
 * loading builds blocks through NewItem and lets each read its own node.
 */
#include "cad/entities/CADBlock.h"

#include "cad/entities/EntityXML.h"
#include "cad/entities/XmlTree.h"

#include <algorithm>
#include <atomic>

using namespace xmlnames;

namespace {

// LoadFromXML matches these strings against the name attribute of each child node, so changing one
// makes that field in existing files go unread.
const QString HandleField = QStringLiteral("FHandle");
const QString DescriptionField = QStringLiteral("FDescription");
const QString BlockNameField = QStringLiteral("FBlockName");
const QString LayerNameField = QStringLiteral("FLayerName");
const QString XRefPathField = QStringLiteral("FXRefPath");
const QString BlockFlagField = QStringLiteral("FBlockFlag");
const QString BasePointField = QStringLiteral("FBasePoint");
const QString EntityListField = QStringLiteral("FEntityList");

// One counter for every table, so a count seen of one table never comes round in another.
std::uint64_t NextGeneration() {
    // The counter is atomic, so tables on different threads still get distinct numbers. It is
    // raised before it is returned; the first value is 1.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

TCAD_Block::TCAD_Block(TCAD_BlockList* ParentBlockList_)
    : FParentBlockList(ParentBlockList_),
      FEntityList(std::make_unique<TCAD_EntityList>(ParentBlockList_ ? ParentBlockList_->Document() : nullptr,
                                                    eltBlock)) {
    // The callback holds this block's address, so the block must not be moved while its list
    // lives, and the destructor has to remove the callback.
    FEntityList->OnDataChange = [this](const void*) { MarkListChanged(); };
}

TCAD_Block::~TCAD_Block() {
    // The table is told while the pointer to it is still valid. The callback is then removed
    // before the entity list goes, so that nothing the list reports while being destroyed reaches
    // a half-destroyed block.
    if (FParentBlockList) FParentBlockList->AdvanceGeneration();
    FEntityList->OnDataChange = {};
    FEntityList.reset();
}

void TCAD_Block::SetHandle(const QString& value) {
    FHandle = value;
    MarkListChanged();
}

void TCAD_Block::SetBlockFlag(std::uint8_t value) {
    FBlockFlag = value;
    MarkListChanged();
}

void TCAD_Block::SetDescription(const QString& value) {
    FDescription = value;
    MarkListChanged();
}

void TCAD_Block::SetBlockName(const QString& value) {
    FBlockName = value;
    // A rename can change what GetBlockByName returns, so an earlier result by name must be looked
    // up again.
    if (FParentBlockList) FParentBlockList->AdvanceGeneration();
    MarkListChanged();
}

void TCAD_Block::SetLayerName(const QString& value) {
    FLayerName = value;
    MarkListChanged();
}

void TCAD_Block::SetXRefPath(const QString& value) {
    FXRefPath = value;
    MarkListChanged();
}

void TCAD_Block::SetBasePoint(const TPoint3D& value) {
    FBasePoint = value;
    // The matrix moves the base point to the origin: base point (10, 5, 0) gives a shift of (-10,
    // -5, 0). Both fields have to change together, which is why LoadFromXML calls this setter
    // instead of writing FBasePoint.
    FTransMatrix = TMatrixUtils::TranslateMatrix({-value.x, -value.y, -value.z});
    MarkListChanged();
}

void TCAD_Block::SetEntityList(const TCAD_EntityList* value) {
    // The list object stays the same and just takes over the contents, so pointers to it remain
    // valid. Passing the block's own list skips the copy but still marks the table as changed.
    if (value != FEntityList.get()) FEntityList->assign(value);
    MarkListChanged();
}

void TCAD_Block::MarkListChanged() {
    if (FParentBlockList) FParentBlockList->SetChanged(true);
}

void TCAD_Block::Render(const TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    // Rendering gets its own copy of the context, so changes made to it while the block is drawn
    // do not reach the caller.
    TRenderContextInfo context = rci;
    FEntityList->Render_Primitives(context, FEntityList->DrawStyle(), ParentDrawStates);
}

bool TCAD_Block::SaveToXML(XmlNode* aParentNode, const QString& aName) const {
    if (!aParentNode) return false;
    XmlNode* node = aParentNode->AddChild(Block);
    XMLSetNameAttr(node, aName);
    XMLWriteStr(node, BlockNameField, FBlockName);
    return FEntityList->SaveToXML(node, EntityListField);
}

bool TCAD_Block::LoadFromXML(const XmlNode* aBlockNode) {
    if (!aBlockNode || aBlockNode->NodeName() != Block) return false;
    // Each entity list is loaded before its outcome is combined with the result, so an earlier
    // failure does not stop later children from being read. Fields without a node keep their
    // present values.
    bool result = true;
    QString name;
    for (int i = 0; i < aBlockNode->ChildCount(); ++i) {
        const XmlNode* child = aBlockNode->Child(i);
        if (!XMLGetNameAttr(child, name)) continue;
        if (name == HandleField)
            FHandle = XMLReadStr(child, FHandle);
        else if (name == DescriptionField)
            FDescription = XMLReadStr(child, FDescription);
        else if (name == BlockNameField)
            FBlockName = XMLReadStr(child, FBlockName);
        else if (name == LayerNameField)
            FLayerName = XMLReadStr(child, FLayerName);
        else if (name == XRefPathField)
            FXRefPath = XMLReadStr(child, FXRefPath);
        else if (name == BlockFlagField)
            XMLReadIntField(child, FBlockFlag);
        else if (name == BasePointField)
            SetBasePoint(XMLReadPoint3D(child));
        else if (name == EntityListField)
            result = FEntityList->LoadFromXML(child) && result;
    }
    // The name was written straight to its field above, so the generation step that SetBlockName
    // would make is made up for here.
    if (FParentBlockList) FParentBlockList->AdvanceGeneration();
    return result;
}

TCAD_BlockList::TCAD_BlockList(DocumentServices* Document_)
    : TTableChangeStatus(0, 8), FDocument(Document_), FGeneration(NextGeneration()) {}

void TCAD_BlockList::AdvanceGeneration() {
    FGeneration = NextGeneration();
}

TCAD_BlockList::~TCAD_BlockList() {
    // Destroying the blocks here lets their destructors call AdvanceGeneration on a table whose
    // members all still exist.
    Clear();
}

void TCAD_BlockList::SetCapacity(std::size_t value) {
    // Reserves room but never shrinks, so a smaller value has no effect.
    if (value > FBlocks.capacity()) FBlocks.reserve(value);
}

TCAD_Block* TCAD_BlockList::GetItem(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FBlocks[std::size_t(Index)].get();
}

std::unique_ptr<TCAD_Block> TCAD_BlockList::SetItem(int Index, std::unique_ptr<TCAD_Block> Item) {
    // For an index out of range the caller gets its own block back, still owned and not attached
    // to this table.
    if (Index < 0 || Index >= Count()) return Item;
    if (Item) Item->FParentBlockList = this;
    // After the swap Item holds the previous block. It is detached before it is returned, so that
    // its later edits or destruction do not reach this table.
    std::swap(FBlocks[std::size_t(Index)], Item);
    if (Item) Item->FParentBlockList = nullptr;
    AdvanceGeneration();
    return Item;
}

TCAD_Block* TCAD_BlockList::NewItem() {
    auto block = std::make_unique<TCAD_Block>(this);
    // Taken before the move empties the unique_ptr. The pointer stays valid when the vector grows,
    // because the vector moves the owning pointers and not the blocks.
    TCAD_Block* result = block.get();
    FBlocks.push_back(std::move(block));
    AdvanceGeneration();
    SetChanged(true);
    return result;
}

void TCAD_BlockList::AddBlock(std::unique_ptr<TCAD_Block> NewBlock) {
    if (!NewBlock) return;
    NewBlock->FParentBlockList = this;
    FBlocks.push_back(std::move(NewBlock));
    AdvanceGeneration();
    SetChanged(true);
}

std::unique_ptr<TCAD_Block> TCAD_BlockList::Release(std::size_t index) {
    // The index must be valid; Remove and Delete check it first. Erasing shifts the later blocks
    // down, so removing index 2 makes the former 3 the new 2.
    std::unique_ptr<TCAD_Block> released = std::move(FBlocks[index]);
    FBlocks.erase(FBlocks.begin() + std::ptrdiff_t(index));
    released->FParentBlockList = nullptr;
    AdvanceGeneration();
    SetChanged(true);
    SetStatus_Changed(true);
    return released;
}

std::unique_ptr<TCAD_Block> TCAD_BlockList::Remove(const TCAD_Block* aBlock) {
    auto it =
        std::find_if(FBlocks.begin(), FBlocks.end(), [aBlock](const auto& b) { return b.get() == aBlock; });
    if (!aBlock || it == FBlocks.end()) return nullptr;
    // The block is handed back and not deleted here; a caller that drops the result destroys it.
    return Release(std::size_t(it - FBlocks.begin()));
}

std::unique_ptr<TCAD_Block> TCAD_BlockList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return nullptr;
    return Release(std::size_t(Index));
}

void TCAD_BlockList::Clear() {
    // Moving the blocks out first means the table is already empty while they are destroyed, since
    // each destructor calls back into it. The explicit clear makes the emptied vector certain, and
    // the generation advances once more after the last block is gone.
    std::vector<std::unique_ptr<TCAD_Block>> blocks = std::move(FBlocks);
    FBlocks.clear();
    blocks.clear();
    AdvanceGeneration();
    SetChanged(true);
}

std::vector<std::unique_ptr<TCAD_Block>> TCAD_BlockList::ClearListOnly() {
    std::vector<std::unique_ptr<TCAD_Block>> released = std::move(FBlocks);
    FBlocks.clear();
    // The caller now owns the blocks, and cutting the link keeps them from using a table that may
    // be destroyed before them.
    for (auto& block : released)
        block->FParentBlockList = nullptr;
    AdvanceGeneration();
    SetChanged(true);
    return released;
}

TCAD_Block* TCAD_BlockList::GetBlockByName(const QString& Block_Name) const {
    // The comparison is exact, and with duplicate names the block added first wins.
    for (const auto& block : FBlocks)
        if (block->BlockName() == Block_Name) return block.get();
    return nullptr;
}

QString TCAD_BlockList::GetBlockNameByHandle(const QString& ABlockHandle) const {
    for (const auto& block : FBlocks)
        if (block->Handle() == ABlockHandle) return block->BlockName();
    return {};
}

TCAD_Block* TCAD_BlockList::GetBlockByHandle(const QString& BlockHandle) const {
    // Both sides are converted to upper case, so 1a finds 1A; GetBlockNameByHandle compares
    // exactly.
    const QString wanted = BlockHandle.toUpper();
    for (const auto& block : FBlocks)
        if (block->Handle().toUpper() == wanted) return block.get();
    return nullptr;
}

QString TCAD_BlockList::GetUniqueName() const {
    // Takes the lowest free number: with D1 and D3 present the result is D2. The name is not
    // reserved, so two calls in a row return the same one until a block takes it.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("D%1").arg(n);
        if (!GetBlockByName(name)) return name;
    }
}

bool TCAD_BlockList::AnyEntity(const std::function<bool(const TCAD_Entity&)>& test) const {
    // Stops at the first match. It looks at the entities held directly in each block's list and
    // does not follow references to other blocks.
    for (const auto& block : FBlocks) {
        const TCAD_EntityList* list = block->EntityList();
        for (int i = 0; i < list->Count(); ++i)
            if (test(*list->GetItem(i))) return true;
    }
    return false;
}

bool TCAD_BlockList::IsLayerUsed(std::int32_t LayerID_) const {
    return AnyEntity([LayerID_](const TCAD_Entity& e) { return e.LayerID() == LayerID_; });
}

bool TCAD_BlockList::IsStyleUsed(const QString& Stylename_) const {
    return AnyEntity([&](const TCAD_Entity& e) {
        // A null pointer means the entity names no text style, and it then counts as no use.
        // IsDimStyleUsed treats its handle the same way.
        const QString* style = e.UsedTextStyleName();
        return style && *style == Stylename_;
    });
}

bool TCAD_BlockList::IsDimStyleUsed(const QString& StyleHandle_) const {
    return AnyEntity([&](const TCAD_Entity& e) {
        const QString* handle = e.UsedDimStyleHandle();
        return handle && *handle == StyleHandle_;
    });
}

void TCAD_BlockList::AddRange(const TCAD_BlockList* aSource) {
    // Adding a table to itself would push into the vector being looped over, which invalidates the
    // loop's iterators.
    if (!aSource || aSource == this) return;
    for (const auto& source : aSource->FBlocks) {
        TCAD_Block* block = NewItem();
        block->SetBlockName(source->BlockName());
        const TCAD_EntityList* entities = source->EntityList();
        for (int i = 0; i < entities->Count(); ++i) {
            const TCAD_Entity* entity = entities->GetItem(i);
            // The copy is created by kind through the registered creators and then filled by
            // Assign. When no entity comes back for a kind, that one is skipped and the others are
            // still copied.
            if (TCAD_Entity* copy = block->EntityList()->NewItem(entity->EntityKind())) copy->Assign(entity);
        }
    }
}

bool TCAD_BlockList::SaveToXML(XmlNode* aParentNode, const QString& aName) const {
    if (!aParentNode) return false;
    XmlNode* node = aParentNode->AddChild(BlockList);
    XMLSetNameAttr(node, aName);
    XMLWriteInt(node, QStringLiteral("FUpdateNr"), FUpdateNr);
    XMLWriteInt(node, QStringLiteral("FSecurityValue"), FSecurityValue);
    XMLWriteInt(node, QStringLiteral("FSortOrder"), FSortOrder);
    XMLWriteInt(node, QStringLiteral("FStatusDef"), FStatusDef);
    XMLWriteInt(node, QStringLiteral("FUniObjectID"), FUniObjectID);
    XMLWriteInt(node, QStringLiteral("FCustomStatus"), FCustomStatus);
    // A block that fails to save makes the result false, but the remaining blocks are still
    // written.
    bool result = true;
    for (const auto& block : FBlocks)
        result = block->SaveToXML(node, QString()) && result;
    return result;
}

bool TCAD_BlockList::LoadFromXML(const XmlNode* aBlockListNode) {
    // The old contents go before the node is checked, so a null or wrong node leaves the table
    // empty.
    Clear();
    if (!aBlockListNode || aBlockListNode->NodeName() != BlockList) return false;
    bool result = true;
    QString name;
    for (int i = 0; i < aBlockListNode->ChildCount(); ++i) {
        const XmlNode* child = aBlockListNode->Child(i);
        // Children with a name are fields of the table itself and never reach the block branch; an
        // unknown name is passed over.
        if (XMLGetNameAttr(child, name)) {
            if (name == QLatin1String("FUpdateNr"))
                XMLReadIntField(child, FUpdateNr);
            else if (name == QLatin1String("FSecurityValue"))
                XMLReadIntField(child, FSecurityValue);
            else if (name == QLatin1String("FSortOrder"))
                XMLReadIntField(child, FSortOrder);
            else if (name == QLatin1String("FStatusDef"))
                XMLReadIntField(child, FStatusDef);
            else if (name == QLatin1String("FUniObjectID"))
                XMLReadIntField(child, FUniObjectID);
            else if (name == QLatin1String("FCustomStatus"))
                XMLReadIntField(child, FCustomStatus);
            continue;
        }
        if (child->NodeName() != Block) continue;
        // A block that fails to load stays in the table with whatever it had read, and the overall
        // result becomes false. NewItemFromXML drops such a block instead.
        result = NewItem()->LoadFromXML(child) && result;
    }
    return result;
}

TCAD_Block* TCAD_BlockList::NewItemFromXML(const XmlNode* aBlockNode) {
    TCAD_Block* block = NewItem();
    if (block->LoadFromXML(aBlockNode)) return block;
    // The returned owner is discarded at once, which destroys the block, so the raw pointer must
    // not be used after this.
    Remove(block);
    return nullptr;
}

TCAD_Block* TCAD_BlockList::NewItemFromXMLFile(const QString& aFileName, QString* errorMessage) {
    // The element belongs to this document, so the document has to live until the block has been
    // read. errorMessage is passed to the opening step alone; a node that opens but does not load
    // as a block just returns null.
    XmlDocument document;
    const XmlNode* element = XMLOpenDocumentFile(aFileName, document, errorMessage);
    if (!element) return nullptr;
    return NewItemFromXML(element);
}
