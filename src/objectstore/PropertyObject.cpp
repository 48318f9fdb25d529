/*
 * Implements the shared base of stored property values, its long form with a name and fields of
 * its own, and its short form, which takes its ID from a source property. Objects of up to 256
 * bytes come from a per-thread pool backed by a locked depot. Saving writes a token, the kind, the
 * common header, the form's own fields and last the value; loading starts at the ID and follows
 * the same order, with branches for older stream versions. A change to a field's order or width
 * therefore has to be made on both sides, with a version test for existing data.
 */
#include "objectstore/PropertyObject.h"

#include "objectstore/NumberLists.h"
#include "objectstore/PropertyList.h"
#include "objectstore/StoreTokens.h"
#include "objectstore/UniStream.h"
#include "objectstore/UniversalObject.h"
#include "platform/SanitizedAllocator.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <new>

#define FASTRION_PROPERTY_POOL (!FASTRION_SANITIZED_ALLOCATOR)

namespace {

// ---- the property pool
// Properties of up to 256 bytes are cut from blocks of 64 KiB; a freed one goes onto its thread's free list
// of its size and is taken again by the next property of that size made on that thread. Neither a block nor
// a freed property goes back to the allocator, so making and freeing a store's values costs no allocator
// work beyond one block per 64 KiB, and the pool holds as much as the most properties alive at once took.
// When a thread ends, its free lists go to a depot that every thread takes from before it cuts a block.
// Sanitizer builds use the plain allocator, so that their checks see every property.
#if FASTRION_PROPERTY_POOL
constexpr std::size_t poolGrain = 8;
// Sizes are rounded up to steps of 8 bytes, so list 0 holds 8-byte pieces and list 31 holds
// 256-byte ones. Pieces are aligned to 8 bytes only, so a pooled type must not need more.
constexpr std::size_t poolSizes = 32;
// A multiple of the grain, so the uncut rest of a block can always be divided into whole pieces.
constexpr std::size_t poolBlockSize = 64 * 1024;

// Lies inside the freed memory itself, which is why the smallest piece must have room for a
// pointer.
struct PoolNode {
    PoolNode* next;
};
using PoolLists = std::array<PoolNode*, poolSizes>;

// Moves nodes one at a time between lists of the same index, leaving "from" empty. The caller must
// hold the lock of a shared list.
void pushAll(PoolLists& to, PoolLists& from) {
    for (std::size_t i = 0; i < poolSizes; ++i)
        while (PoolNode* node = from[i]) {
            from[i] = node->next;
            node->next = to[i];
            to[i] = node;
        }
}

struct PoolDepot {
    // Guards lists. The filled flag is also read without it.
    std::mutex mutex;
    PoolLists lists{};
    // Once true it stays true, even when the lists run empty. It spares threads the lock until the
    // first hand-off; a late view of it only means that a new block is cut, since the lists
    // themselves are read under the mutex.
    std::atomic<bool> filled{false};
};
PoolDepot& poolDepot() {
    static PoolDepot* depot = new PoolDepot; // never destroyed: threads may end after static destruction
    return *depot;
}

// The range from next to end is the uncut rest of the thread's current block. The struct has no
// destructor to run, so poolGive can still read the ended flag after ThreadPoolEnd has been
// destroyed on the same thread.
struct ThreadPool {
    PoolLists lists;
    char* next;
    char* end;
    bool ended;
};
constinit thread_local ThreadPool threadPool{{}, nullptr, nullptr, false};

// Hands the thread's free lists and the rest of its block (cut into free properties of the largest sizes
// that fit) to the depot when the thread ends; later frees on the thread go there too.
struct ThreadPoolEnd {
    bool armed = false;
    ~ThreadPoolEnd() {
        ThreadPool& pool = threadPool;
        while (pool.end - pool.next >= std::ptrdiff_t(poolGrain)) {
            // With 600 bytes left, the passes cut 256, 256 and 88 bytes, which go to lists 31, 31
            // and 10.
            const std::size_t index = std::min(std::size_t(pool.end - pool.next) / poolGrain, poolSizes) - 1;
            auto* node = reinterpret_cast<PoolNode*>(pool.next);
            node->next = pool.lists[index];
            pool.lists[index] = node;
            pool.next += (index + 1) * poolGrain;
        }
        PoolDepot& depot = poolDepot();
        const std::lock_guard<std::mutex> lock(depot.mutex);
        pushAll(depot.lists, pool.lists);
        // From here on the thread keeps no list of its own, as nothing would hand it over again.
        pool.ended = true;
        depot.filled.store(true, std::memory_order_relaxed);
    }
};
thread_local ThreadPoolEnd threadPoolEnd;
// The thread's hand-off is set up by its first block or its first freed property.
void armThreadPoolEnd() {
    // The value is not read anywhere; touching the thread_local object is what constructs it and
    // registers its destructor for this thread.
    threadPoolEnd.armed = true;
}

// Tries the thread's own list, then the depot, then the current block, so the lock is reached only
// when the own list is empty. A size of 20 gives index 2, which stands for 24 bytes; a size of 0
// would give no valid index and is kept out by operator new.
void* poolTake(std::size_t size) {
    const std::size_t index = (size + poolGrain - 1) / poolGrain - 1;
    ThreadPool& pool = threadPool;
    if (PoolNode* node = pool.lists[index]) {
        pool.lists[index] = node->next;
        return node;
    }
    PoolDepot& depot = poolDepot();
    if (depot.filled.load(std::memory_order_relaxed)) {
        const std::lock_guard<std::mutex> lock(depot.mutex);
        if (PoolNode* node = depot.lists[index]) {
            depot.lists[index] = node->next;
            return node;
        }
    }
    // The full size of the class is needed even for a smaller object, because after its release
    // the piece may serve any size of that class.
    const std::size_t rounded = (index + 1) * poolGrain;
    if (pool.ended) return ::operator new(rounded);
    // Also true on the first call, when both pointers are null. The rest of the old block is too
    // small for this request and is left uncut.
    if (std::size_t(pool.end - pool.next) < rounded) {
        armThreadPoolEnd();
        // If this allocation throws, next and end still describe the old block.
        pool.next = static_cast<char*>(::operator new(poolBlockSize));
        pool.end = pool.next + poolBlockSize;
    }
    void* memory = pool.next;
    pool.next += rounded;
    return memory;
}

// The size must fall into the same class as the one given to poolTake, for it alone picks the
// list. The memory may come from another thread; it then joins the list of the thread that frees
// it.
void poolGive(void* memory, std::size_t size) {
    const std::size_t index = (size + poolGrain - 1) / poolGrain - 1;
    auto* node = static_cast<PoolNode*>(memory);
    ThreadPool& pool = threadPool;
    if (pool.ended) {
        PoolDepot& depot = poolDepot();
        const std::lock_guard<std::mutex> lock(depot.mutex);
        node->next = depot.lists[index];
        depot.lists[index] = node;
        depot.filled.store(true, std::memory_order_relaxed);
        return;
    }
    // A list that is not empty was filled by an earlier call here, which has already armed the
    // hand-off. This keeps the thread_local access off the common path.
    if (!pool.lists[index]) armThreadPoolEnd();
    node->next = pool.lists[index];
    pool.lists[index] = node;
}
#endif

bool isDateKind(TPropertyKind k) {
    return k == pkDate || k == pkTime || k == pkDateTime;
}
} // namespace

// Reads a count and skips that many entries of 13 bytes, or 9 before version 8: a count of 3 in
// version 9 skips 39 bytes.
void SkipUniLegacyBlock(TUniStream& stream, int version) {
    const int32_t n = stream.readInt32();
    const qint64 each = version >= 8 ? 13 : 9;
    // The product is taken in 64 bits, since a damaged count such as 400000000 times 13 would
    // overflow 32 bits and could pass the test.
    if (n < 0 || qint64(n) * each > stream.remaining())
        throw EUniStreamReadError(QStringLiteral("Ungültiger Altdatenblock im Stream."));
    stream.skip(qint64(n) * each);
}

// ---- TCustomPropertyObject
// -----------------------------------------------------------------------------------

TCustomPropertyObject::TCustomPropertyObject(TCustomPropertyObject* sourceProperty,
                                             TUniversalObject* parentObject, TPropertyKind kind)
    : FParentObject(parentObject), FSourceProperty(sourceProperty), FPropertyKind(kind) {
    // New objects start with bits 0 and 3 set; ResetStatus clears both, together with bit 1.
    SetStatusBit(0, true);
    SetStatusBit(3, true);
}

TCustomPropertyObject::~TCustomPropertyObject() = default;

void* TCustomPropertyObject::operator new(std::size_t size) {
#if FASTRION_PROPERTY_POOL
    if (size > 0 && size <= poolGrain * poolSizes) return poolTake(size);
#endif
    return ::operator new(size);
}

// The size decides between pool and global allocator, so it must match the one operator new saw.
// For a delete through a base pointer, the language ensures this only with a virtual destructor.
void TCustomPropertyObject::operator delete(void* memory, std::size_t size) noexcept {
    if (!memory) return;
#if FASTRION_PROPERTY_POOL
    if (size > 0 && size <= poolGrain * poolSizes) return poolGive(memory, size);
#else
    (void)size;
#endif
    // The unsized form: clang declares the sized global delete only with -fsized-deallocation.
    ::operator delete(memory);
}

void TCustomPropertyObject::SetPropStatusBit(int index, bool value) {
    uint32_t bits = uint32_t(FPropStatus);
    SetLongBit(bits, index, value);
    FPropStatus = int32_t(bits);
    MarkChanged();
}

void TCustomPropertyObject::ResetStatus(bool, bool) {
    // Table and multi-list values reset their own parts in their kinds.
    SetStatusBit(0, false);
    SetStatusBit(1, false);
    SetStatusBit(3, false);
}

// Column 0 of the list holds the dataDef key and the other columns its values. A missing list, row
// or column reads as 0, so callers cannot tell an absent value from a stored 0. The column must
// not be negative.
int32_t TCustomPropertyObject::psValue(int dataDef, int column) const {
    if (!FInternPSList) return 0;
    const int row = FInternPSList->IndexOfNumber(dataDef, 0);
    if (row < 0 || column >= FInternPSList->ColCount()) return 0;
    return FInternPSList->GetRow(row)->data()[column];
}

// Creates list and row on demand, but not for a 0, which psValue reports anyway. On an empty
// object, dataDef 7, column 2, value 5 and columnCount 4 give a four-column list with one row
// holding 7 in column 0 and 5 in column 2. A 0 for an existing row overwrites the cell and keeps
// the row.
void TCustomPropertyObject::setPSValue(int dataDef, int column, int32_t value, int columnCount) {
    if (value == 0 && !FInternPSList) return;
    if (!FInternPSList) {
        // columnCount matters only here; later calls use the width the list already has.
        FInternPSList = std::make_unique<TIntegerList2D>(columnCount);
        FInternPSList->ReserveCapacity(2);
    }
    int row = FInternPSList->IndexOfNumber(dataDef, 0);
    if (row < 0) {
        if (value == 0) return;
        TIntegerList* added = FInternPSList->NewItem();
        if (!added) return;
        added->Put(0, dataDef);
        // Relies on NewItem adding the row at the end.
        row = FInternPSList->RowCount() - 1;
    }
    if (column < FInternPSList->ColCount()) FInternPSList->Put(row, column, value);
    MarkChanged();
}

// The list object stays even without rows, so saveCommonHeader still writes a marker of 1 for it.
void TCustomPropertyObject::DeletePropSourceValues(int dataDef) {
    if (!FInternPSList) return;
    const int row = FInternPSList->IndexOfNumber(dataDef, 0);
    if (row >= 0) FInternPSList->Delete(row, true);
}

int TCustomPropertyObject::GetSaveSize() const {
    return 30 + (FInternPSList ? FInternPSList->GetSaveSize() : 0) + ValueSaveSize();
}

int TCustomPropertyObject::CompareValue(const TCustomPropertyObject*) const {
    return -2;
}
bool TCustomPropertyObject::AssignValue(const TCustomPropertyObject*) {
    return false;
}
QString TCustomPropertyObject::GetValueAsString() const {
    return finishValueText(QString());
}

// The handler, if one is set, runs after the text has been built and just before it is returned.
QString TCustomPropertyObject::finishValueText(QString text) const {
    if (OnGetValueAsString) OnGetValueAsString(this, text);
    return text;
}

// The base has no value to store. The stream methods call these two last, so what a kind writes
// follows the complete header, and its load must read exactly those bytes.
void TCustomPropertyObject::SaveValue(TUniStream&, int) const {}
void TCustomPropertyObject::LoadValue(TUniStream&, int) {}

// Writes the layout that loadCommonHeader expects from version 15 on, so both must change
// together.
void TCustomPropertyObject::saveCommonHeader(TUniStream& stream) const {
    stream.writeInt32(FID);
    stream.writeByte(FStatusDef);
    stream.writeByte(FPropServerInfo);
    stream.writeDouble(FLastUpdate);
    stream.writeInt16(FUpdateNr);
    stream.writeInt32(FPropStatus);
    stream.writeByte(FInternPSList ? 1 : 0);
    if (FInternPSList) FInternPSList->SaveTo_MemoryStream(stream, false);
}

// Fields that an old version lacks get a fixed default, so nothing from the object's earlier state
// survives. The status word has one byte in versions 4 to 10 and four from version 11.
void TCustomPropertyObject::loadCommonHeader(TUniStream& stream, int version) {
    FID = stream.readInt32();
    FStatusDef = stream.readByte();
    FPropServerInfo = TServerInfo(stream.readByte());
    FLastUpdate = version >= 3 ? stream.readDouble() : UniDefaultLastUpdate;
    FUpdateNr = version >= 3 ? stream.readInt16() : 0;
    if (version >= 11)
        FPropStatus = stream.readInt32();
    else if (version >= 4)
        FPropStatus = stream.readByte();
    else
        FPropStatus = 0;
    FInternPSList.reset();
    // The version is tested first, so that no marker byte is taken from older streams, which have
    // none.
    if (version >= 15 && stream.readByte() == 1) {
        if (stream.readByte() != 22)
            throw EUniStreamReadError(QStringLiteral("Ungültige Statusliste im Stream."));
        // Loaded into a local table first: if reading fails, the property is left without a list
        // and not with a half-filled one.
        auto table = std::make_unique<TIntegerList2D>(0);
        if (!table->LoadFrom_MemoryStream(stream))
            throw EUniListReadError(QStringLiteral("Die Statusliste einer Eigenschaft ist beschädigt."));
        FInternPSList = std::move(table);
    }
}

// Writes the fields directly, so the changed state comes from the source and is not set by the
// copying. Parent, source property, kind and value stay as they are.
void TCustomPropertyObject::assignCommon(const TCustomPropertyObject& source) {
    FID = source.FID;
    FPropServerInfo = source.FPropServerInfo;
    FUpdateNr = source.FUpdateNr;
    FLastUpdate = source.FLastUpdate;
    FPropStatus = source.FPropStatus;
    FStatusDef = source.FStatusDef;
    if (source.FInternPSList) {
        // An existing list is reused; either way the property keeps a list object of its own,
        // apart from the source's.
        if (!FInternPSList)
            FInternPSList = std::make_unique<TIntegerList2D>(source.FInternPSList->ColCount());
        FInternPSList->Assign(source.FInternPSList.get());
    } else {
        FInternPSList.reset();
    }
}

// ---- TPropertyObject
// -----------------------------------------------------------------------------------------

TPropertyObject::TPropertyObject(int32_t id, const QString& name, TUniversalObject* parentObject,
                                 TPropertyKind kind)
    : TCustomPropertyObject(nullptr, parentObject, kind), FName(name) {
    SetID(id);
}

void TPropertyObject::SetPropSortOrder(int16_t value) {
    if (value == FPropSortOrder) return;
    FPropSortOrder = value;
    MarkChanged();
}

// Works on FPropertyStatus, which is separate from the FPropStatus word of the base, and does not
// call MarkChanged.
void TPropertyObject::SetPropertyStatus(int index, bool value) {
    uint32_t bits = uint32_t(FPropertyStatus);
    SetLongBit(bits, index, value);
    FPropertyStatus = int32_t(bits);
}

void TPropertyObject::assignLongCommon(const TPropertyObject& source) {
    assignCommon(source);
    FName = source.FName;
    FExternFormatID = source.FExternFormatID;
    FPropSecurityValue = source.FPropSecurityValue;
    FPropSortOrder = source.FPropSortOrder;
    FSourceConditionPropID = source.FSourceConditionPropID;
    FPropertyStatus = source.FPropertyStatus;
}

void TPropertyObject::Assign(const TPropertyObject& source) {
    assignLongCommon(source);
}

// Does nothing without a parent or its list. The list carries out the removal, so the object
// should not be used afterwards unless the list is known to keep it alive.
void TPropertyObject::Delete() {
    TUniversalObject* parent = ParentObject();
    if (parent && parent->Props()) parent->Props()->Remove_ByProperty(this);
}

int TPropertyObject::GetListIndex() const {
    const TUniversalObject* parent = ParentObject();
    if (!parent || !parent->Props()) return -1;
    return parent->Props()->IndexOfProperty(this);
}

// The copy's parent is this property's parent or null; it is not taken from the destination list.
TPropertyObject* TPropertyObject::DuplicateProperty(TPropertyList* destination, bool setParentObject) const {
    if (!destination) return nullptr;
    TPropertyObject* copy = destination->CopyItem(this);
    if (copy) copy->SetParentObject(setParentObject ? ParentObject() : nullptr);
    return copy;
}

// Borrows a temporary list because CopyItem does the copying. The copy is its only item, hence
// index 0, and must be released before the list goes out of scope.
std::unique_ptr<TPropertyObject> TPropertyObject::DuplicatePropertyFreeStanding(bool setParentObject) const {
    TPropertyList temporary(nullptr);
    if (!temporary.CopyItem(this)) return nullptr;
    std::unique_ptr<TPropertyObject> copy = temporary.Release(0);
    copy->SetParentObject(setParentObject ? ParentObject() : nullptr);
    return copy;
}

bool TPropertyObject::IsPropertyToView() const {
    return PropertyKind() != pkStream && PropertyKind() != pkError && PropertyKind() != pkGraphicLink;
}

// Date and time kinds are read through scalarReal like the real kinds. Callers must check success,
// since 0.0 can also be a real value.
double TPropertyObject::GetValueAsDouble(bool& success) const {
    const TPropertyKind k = PropertyKind();
    success = UniIsIntegerKind(k) || UniIsRealKind(k) || isDateKind(k);
    if (!success) return 0.0;
    return UniIsIntegerKind(k) ? double(scalarInteger()) : scalarReal();
}

double TPropertyObject::GetMinValueAsDouble(bool& success) const {
    success = false;
    return 0.0;
}
double TPropertyObject::GetMaxValueAsDouble(bool& success) const {
    success = false;
    return 0.0;
}

int TPropertyObject::GetSaveSize() const {
    return TCustomPropertyObject::GetSaveSize() + 23 + int(FName.size());
}

// The token and the kind come first so that a reader can pick the class to create; LoadFrom_Stream
// expects both to have been read already.
void TPropertyObject::SaveTo_Stream(TUniStream& stream, int version) const {
    stream.writeByte(tokLongProperty);
    stream.writeByte(PropertyKind());
    saveCommonHeader(stream);
    stream.writeInt16(FPropSortOrder);
    WriteUniString(stream, FName, version);
    stream.writeInt32(FExternFormatID);
    stream.writeInt32(FPropSecurityValue);
    stream.writeInt32(FSourceConditionPropID);
    stream.writeInt32(FPropertyStatus);
    stream.writeByte(tokLongHeaderEnd);
    SaveValue(stream, version);
}

void TPropertyObject::LoadFrom_Stream(TUniStream& stream, int version) {
    loadCommonHeader(stream, version);
    FPropSortOrder = version >= 3 ? stream.readInt16() : 0;
    FName = ReadUniString(stream, version);
    FExternFormatID = stream.readInt32();
    FPropSecurityValue = stream.readInt32();
    FSourceConditionPropID = version >= 11 ? stream.readInt32() : 0;
    FPropertyStatus = version >= 11 ? stream.readInt32() : 0;
    // These versions kept one source in the header: 5 bytes in version 12, 6 in version 13 and 10
    // in version 14. The values now go to index 1 of the source setters.
    if (version >= 12 && version <= 14) {
        const int32_t sourceID = stream.readInt32();
        const uint8_t sourceID2 = stream.readByte();
        const uint8_t objectArt = version >= 13 ? stream.readByte() : 0;
        const int32_t queryCommand = version == 14 ? stream.readInt32() : 0;
        const uint8_t statusBefore = StatusDef();
        SetPropSourceIDex(1, sourceID);
        SetPropSourceID2ex(1, sourceID2);
        SetPropSourceObjectArtex(1, objectArt);
        SetQueryCommandex(1, queryCommand);
        // Puts back the changed state read from the stream, so that the setters above cannot alter
        // it.
        SetStatus_Changed(GetByteBit(statusBefore, 0));
    }
    uint8_t token = stream.readByte();
    // One old data block may stand before the end token; its content is skipped and not converted.
    if (token == tokLegacyBlock) {
        SkipUniLegacyBlock(stream, version);
        token = stream.readByte();
    }
    // Stops a misaligned read here, before LoadValue would take header bytes for a value.
    if (token != tokLongHeaderEnd)
        throw EUniStreamReadError(QStringLiteral("Das Ende eines Eigenschaftskopfes fehlt im Stream."));
    LoadValue(stream, version);
}

// ---- TPropertyObject_Short
// -----------------------------------------------------------------------------------

TPropertyObject_Short::TPropertyObject_Short(TCustomPropertyObject* sourceProperty,
                                             TUniversalObject* parentObject, TPropertyKind kind)
    : TCustomPropertyObject(sourceProperty, parentObject, kind) {
    // A short property carries the ID of its source property, or 0 without one.
    SetIDQuietly(sourceProperty ? sourceProperty->ID() : 0);
}

void TPropertyObject_Short::Assign(const TPropertyObject_Short& source) {
    assignCommon(source);
}

void TPropertyObject_Short::Delete() {
    TUniversalObject* parent = ParentObject();
    if (parent && parent->ShortProps()) parent->ShortProps()->Remove_ByProperty(this);
}

int TPropertyObject_Short::GetListIndex() const {
    const TUniversalObject* parent = ParentObject();
    if (!parent || !parent->ShortProps()) return -1;
    return parent->ShortProps()->IndexOfProperty(this);
}

TPropertyObject_Short* TPropertyObject_Short::DuplicateProperty(TPropertyList_Short* destination,
                                                                bool setParentObject) const {
    if (!destination) return nullptr;
    TPropertyObject_Short* copy = destination->CopyItem(this);
    if (copy) copy->SetParentObject(setParentObject ? ParentObject() : nullptr);
    return copy;
}

// Unlike the long form, this names pkCardinal itself; the kinds accepted for scalarInteger must be
// the same in both tests, or a value would be read through the wrong accessor.
double TPropertyObject_Short::GetValueAsDouble(bool& success) const {
    const TPropertyKind k = PropertyKind();
    success = UniIsIntegerKind(k) || k == pkCardinal || UniIsRealKind(k) || isDateKind(k);
    if (!success) return 0.0;
    return (UniIsIntegerKind(k) || k == pkCardinal) ? double(scalarInteger()) : scalarReal();
}

int TPropertyObject_Short::GetSaveSize() const {
    return TCustomPropertyObject::GetSaveSize() + 1;
}

// There is no end token here: the value follows the common header directly.
void TPropertyObject_Short::SaveTo_Stream(TUniStream& stream, int version) const {
    stream.writeByte(tokShortProperty);
    stream.writeByte(PropertyKind());
    saveCommonHeader(stream);
    SaveValue(stream, version);
}

void TPropertyObject_Short::LoadFrom_Stream(TUniStream& stream, int version) {
    loadCommonHeader(stream, version);
    // Version 3 stores the status word after the header, where loadCommonHeader has just set it to
    // 0.
    if (version == 3) SetPropStatus(stream.readInt32());
    // Only version 14 has this field. The changed state is saved around the setter, so that
    // loading does not mark the property as changed.
    if (version == 14) {
        const int32_t queryResult = stream.readInt32();
        const bool changed = Status_Changed();
        SetQueryResultex(1, queryResult);
        SetStatus_Changed(changed);
    }
    LoadValue(stream, version);
}
