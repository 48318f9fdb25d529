/*
 * Builds and edits a tree of values in memory: objects hold key and value entries in order, arrays
 * hold items in order, and each node can carry extra text metadata. Containers own their children,
 * and the adding methods return plain pointers that stay usable until the child is removed or
 * replaced. The typed adding methods create a node with the container's engine and pass it to
 * Add_PersistValue, which alone decides about repeated keys and null values. Object lookups by key
 * go through indexOf, which keeps a position hint and a lazily built hash, so even a const lookup
 * changes state, and code that shifts entries must drop the hash.
 */
#include "persistence/PersistValue.h"

#include "persistence/Persist.h"
#include "persistence/PersistUtils.h"

#include <cmath>

TPersistValue::~TPersistValue() = default;

void TPersistValue::Meta_Add(const QString& aKey, const QString& aValue) {
    // The map is created with the first entry, so a node without metadata holds just an empty
    // pointer. Adding an existing key replaces its value.
    if (!fMeta) fMeta = std::make_unique<QHash<QString, QString>>();
    fMeta->insert(aKey, aValue);
}

bool TPersistValue::Meta_HasKey(const QString& aKey) const {
    return fMeta && fMeta->contains(aKey);
}

// On failure aValue keeps what the caller put there.
bool TPersistValue::Meta_TryGetValue(const QString& aKey, QString& aValue) const {
    if (!fMeta) return false;
    const auto it = fMeta->constFind(aKey);
    if (it == fMeta->constEnd()) return false;
    aValue = *it;
    return true;
}

// Replaces the whole map instead of merging: a null source, or one without metadata, clears it.
// The copy is complete before the old map is released, so a node may be its own source.
void TPersistValue::Meta_Assign(const TPersistValue* aSource) {
    if (aSource && aSource->fMeta)
        fMeta = std::make_unique<QHash<QString, QString>>(*aSource->fMeta);
    else
        fMeta.reset();
}

int64_t TPersistValue_Number::AsInt64() const {
    // The limit is 2^63. Converting a larger or non-finite double to int64_t is undefined, so such
    // values give 0; others lose their fraction towards zero, -2.7 giving -2.
    if (!std::isfinite(Value) || std::fabs(Value) >= 9.2233720368547758e18) return 0;
    return int64_t(Value);
}

namespace {
// Accepts ASCII digits only, so that runs of them can be compared by character code.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
} // namespace

// Orders text with numbers by their value, so "item2" comes before "item10", and other characters
// without regard to case. A result of 0 does not mean identical strings: "a007" and "A7" compare
// as equal.
int NaturalCompare(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    const qsizetype n = a.size(), m = b.size();
    while (i < n && j < m) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            qsizetype si = i, sj = j;
            // Leading zeros do not count towards the value; a run of zeros alone becomes an empty
            // run, which sorts below every other number.
            while (si < n && a[si] == u'0')
                ++si;
            while (sj < m && b[sj] == u'0')
                ++sj;
            qsizetype ei = si, ej = sj;
            while (ei < n && isDigit(a[ei]))
                ++ei;
            while (ej < m && isDigit(b[ej]))
                ++ej;
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // are decided by their first differing digit. No number is ever computed, so long runs
            // cannot overflow.
            if (ei - si != ej - sj) return ei - si < ej - sj ? -1 : 1;
            for (qsizetype k = 0; k < ei - si; ++k)
                if (a[si + k] != b[sj + k]) return a[si + k] < b[sj + k] ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        const char32_t ca = a[i].toCaseFolded().unicode(), cb = b[j].toCaseFolded().unicode();
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // One text is used up and all before was equal, so the one with characters left is the
    // greater: "ab" follows "a".
    if (i < n) return 1;
    if (j < m) return -1;
    return 0;
}

// --- shared node builders ---

TPersistValuePtr TPersistValue_Container::makeNumber(double aValue) const {
    // The engine decides how a number is represented. Without one, a non-finite value becomes a
    // null node, which is why Add_Number returns the base type and callers must not assume a
    // number node.
    if (ParentPersist()) return ParentPersist()->FromDouble(aValue);
    if (!std::isfinite(aValue)) return std::make_unique<TPersistValue_Null>(nullptr);
    return std::make_unique<TPersistValue_Number>(nullptr, aValue);
}

TPersistValuePtr TPersistValue_Container::makeBinaryFromBase64(const QString& aBase64) const {
    return std::make_unique<TPersistValue_Binary>(ParentPersist(),
                                                  PersistUtils::LoadBytesFromBase64String(aBase64));
}

TPersistValuePtr TPersistValue_Container::makeValue(const persistence::TypeInfo& aType, const void* aValue,
                                                    const persistence::FieldInfo* aField) const {
    // Converting a typed value needs the engine; without one the result is null and the AddValue
    // methods add nothing.
    return ParentPersist() ? ParentPersist()->FromValue(aType, aValue, aField) : nullptr;
}

// --- object ---

namespace {
// From this many entries on, a lookup that misses both quick guesses uses the hash instead of a
// scan.
constexpr qsizetype kIndexThreshold = 12;
constexpr qsizetype kPairwiseAdopt = 48; // up to this size a parsed object finds repeated keys pairwise
}

TPersistValue_Object::TPersistValue_Object(TPersist* aOwner) : TPersistValue_Container(aOwner, kKind) {}
TPersistValue_Object::~TPersistValue_Object() = default;

// Returns the position of the key or -1. FLastFound is only a hint: it is checked against the
// current count and the key is compared, so a value left over from before a removal costs a
// comparison but cannot give a wrong position.
qsizetype TPersistValue_Object::indexOf(const QString& aKey) const {
    const qsizetype n = Count();
    // Readers mostly ask for the keys in the order they were written: the one after the last found first
    // (after the last key the first one), then the last key (where the type key is written; a reader that
    // takes it first then reads the others from the top).
    if (n == 0) return -1;
    if (const qsizetype next = FLastFound + 1 < n ? FLastFound + 1 : 0; FEntries[std::size_t(next)].Key == aKey)
        return FLastFound = next;
    if (FEntries[std::size_t(n - 1)].Key == aKey) return FLastFound = n - 1;
    if (n < kIndexThreshold) {
        for (qsizetype i = 0; i < n; ++i)
            if (FEntries[std::size_t(i)].Key == aKey) return FLastFound = i;
        return -1;
    }
    // Built on the first lookup that needs it and then kept until entries shift. Keys are unique
    // within FEntries, so each maps to one position.
    if (!FIndex) {
        FIndex = std::make_unique<QHash<QString, qsizetype>>();
        FIndex->reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            FIndex->insert(FEntries[std::size_t(i)].Key, i);
    }
    const qsizetype found = FIndex->value(aKey, -1);
    if (found >= 0) FLastFound = found;
    return found;
}

// Must follow every change that moves entries to other positions, or indexOf would return stale
// positions.
void TPersistValue_Object::dropIndex() {
    FIndex.reset();
}

// Replacing a key moves it to the end: setting a in {a, b} gives {b, a}. A null value only removes
// the key. The old node is destroyed, so pointers to it become invalid. The key must not be a
// reference into FEntries when a value is given, because the erase would change or destroy it
// before it is stored.
TPersistValue* TPersistValue_Object::Add_PersistValue(const QString& aKey, TPersistValuePtr aValue) {
    const qsizetype at = indexOf(aKey);
    if (at >= 0) {
        FEntries.erase(FEntries.begin() + at);
        dropIndex();
    }
    if (!aValue) return nullptr;
    TPersistValue* stored = aValue.get();
    FEntries.push_back({aKey, std::move(aValue)});
    // Appending leaves the other positions alone, so an existing hash is extended rather than
    // rebuilt.
    if (FIndex) FIndex->insert(aKey, Count() - 1);
    return stored;
}

// The cast is valid because the stored node is the very T created here.
template <class T, class... A> static T* addTo(TPersistValue_Object* o, const QString& key, A&&... args) {
    return static_cast<T*>(
        o->Add_PersistValue(key, std::make_unique<T>(o->ParentPersist(), std::forward<A>(args)...)));
}

TPersistValue_Object* TPersistValue_Object::Add_Object(const QString& k) {
    return addTo<TPersistValue_Object>(this, k);
}
TPersistValue_Array* TPersistValue_Object::Add_Array(const QString& k) {
    return addTo<TPersistValue_Array>(this, k);
}
TPersistValue_String* TPersistValue_Object::Add_String(const QString& k, const QString& v) {
    return addTo<TPersistValue_String>(this, k, v);
}
TPersistValue_Boolean* TPersistValue_Object::Add_Boolean(const QString& k, bool v) {
    return addTo<TPersistValue_Boolean>(this, k, v);
}
TPersistValue_Null* TPersistValue_Object::Add_Null(const QString& k) {
    return addTo<TPersistValue_Null>(this, k);
}
TPersistValue* TPersistValue_Object::Add_Number(const QString& k, double v) {
    return Add_PersistValue(k, makeNumber(v));
}
TPersistValue_Binary* TPersistValue_Object::Add_Binary(const QString& k, const QByteArray& v) {
    return addTo<TPersistValue_Binary>(this, k, v);
}
TPersistValue_Binary* TPersistValue_Object::Add_BinaryFromBase64(const QString& k, const QString& v) {
    return static_cast<TPersistValue_Binary*>(Add_PersistValue(k, makeBinaryFromBase64(v)));
}
TPersistValue* TPersistValue_Object::AddValue(const QString& aKey, const persistence::TypeInfo& aType,
                                              const void* aValue, const persistence::FieldInfo* aField) {
    TPersistValuePtr v = makeValue(aType, aValue, aField);
    // The null check matters: handing a null on to Add_PersistValue would remove an entry that
    // already has this key.
    return v ? Add_PersistValue(aKey, std::move(v)) : nullptr;
}

TPersistValue* TPersistValue_Object::GetValueByKey(const QString& aKey) const {
    const qsizetype i = indexOf(aKey);
    return i < 0 ? nullptr : FEntries[std::size_t(i)].Value.get();
}

// An index out of range gives null, whereas the array's method of the same name throws.
TPersistValue* TPersistValue_Object::GetValueByIndex(qsizetype aIndex) const {
    return aIndex < 0 || aIndex >= Count() ? nullptr : FEntries[std::size_t(aIndex)].Value.get();
}

TPersistValue_Pair<> TPersistValue_Object::GetPairByKey(const QString& aKey) const {
    // An unknown key arrives as -1 and yields an empty pair.
    return GetPairByIndex(indexOf(aKey));
}

TPersistValue_Pair<> TPersistValue_Object::GetPairByIndex(qsizetype aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) return {};
    const Entry& e = FEntries[std::size_t(aIndex)];
    return {e.Key, e.Value.get()};
}

// Takes over a whole list of entries and leaves aEntries empty, its capacity kept for reuse by the
// caller.
void TPersistValue_Object::Adopt(std::vector<Entry>& aEntries) {
    if (!FEntries.empty()) {
        FEntries.reserve(FEntries.size() + aEntries.size());
        // Existing keys may be hit here, so every entry takes the normal path with its replacement
        // rule.
        for (Entry& e : aEntries)
            Add_PersistValue(e.Key, std::move(e.Value));
        aEntries.clear();
        return;
    }
    // Into an empty object: of a repeated key only the last occurrence stays, at its place (as adding one by
    // one leaves it). Small objects are compared pairwise, larger ones through a hash of the keys.
    const qsizetype n = qsizetype(aEntries.size());
    // Stays empty while no key repeats, so the usual case allocates nothing. For a, b, a only the
    // first entry is marked, leaving b, a.
    std::vector<bool> later; // per entry: its key occurs again further on
    if (n <= kPairwiseAdopt) {
        for (qsizetype i = 0; i + 1 < n; ++i)
            for (qsizetype j = i + 1; j < n; ++j)
                if (aEntries[std::size_t(i)].Key == aEntries[std::size_t(j)].Key) {
                    if (later.empty()) later.resize(std::size_t(n));
                    later[std::size_t(i)] = true;
                    break;
                }
    } else {
        QHash<QString, qsizetype> last;
        last.reserve(n);
        // Inserting overwrites, so each key ends with its highest position, and the hash is
        // smaller than the list exactly when some key repeats.
        for (qsizetype i = 0; i < n; ++i)
            last.insert(aEntries[std::size_t(i)].Key, i);
        if (last.size() < n) {
            later.resize(std::size_t(n));
            for (qsizetype i = 0; i < n; ++i)
                later[std::size_t(i)] = last.value(aEntries[std::size_t(i)].Key) != i;
        }
    }
    FEntries.reserve(aEntries.size());
    for (qsizetype i = 0; i < n; ++i)
        if (later.empty() || !later[std::size_t(i)]) FEntries.push_back(std::move(aEntries[std::size_t(i)]));
    dropIndex();
    aEntries.clear();
}

// Ownership of the values passes to the caller and the object stays usable but empty. The keys
// excluded from validation are kept, unlike in Clear.
std::vector<TPersistValue_Object::Entry> TPersistValue_Object::TakeEntries() {
    dropIndex();
    return std::exchange(FEntries, {});
}

QStringList TPersistValue_Object::Keys() const {
    QStringList r;
    r.reserve(Count());
    for (const Entry& e : FEntries)
        r.append(e.Key);
    return r;
}

void TPersistValue_Object::Remove(const QString& aKey) {
    // The null value selects the removal path; an unknown key changes nothing.
    Add_PersistValue(aKey, nullptr);
}

// Also forgets the keys excluded from validation; the node's metadata remains.
void TPersistValue_Object::Clear() {
    FEntries.clear();
    dropIndex();
    fKeysNoValidation.reset();
}

// The key need not be present in the object, and repeated calls store it once.
void TPersistValue_Object::ExcludeKeyFromValidation(const QString& aKey) {
    if (!fKeysNoValidation) fKeysNoValidation = std::make_unique<QStringList>();
    if (!fKeysNoValidation->contains(aKey)) fKeysNoValidation->append(aKey);
}

// Appends to aList without clearing it first. The removals then act on the whole list, so an
// excluded key disappears even if the caller had put it there before.
void TPersistValue_Object::GetKeysForValidation(const persistence::ClassInfo* aNamedObject,
                                                QStringList* aList) const {
    if (!aList) return;
    for (const Entry& e : FEntries)
        aList->append(e.Key);
    UpdateKeysForValidation(aList);
    if (aNamedObject)
        for (const QString& k : aNamedObject->doNotValidateKeys())
            aList->removeAll(k);
}

void TPersistValue_Object::UpdateKeysForValidation(QStringList* aList) const {
    if (!aList || !fKeysNoValidation) return;
    for (const QString& k : *fKeysNoValidation)
        aList->removeAll(k);
}

void TPersistValue_Object::Persist_TypeName(const QString& aQualifiedName) {
    // Written like any other entry: an earlier type name is replaced, and the new one stands at
    // the end until further keys are added.
    Add_String(ParentPersist() ? ParentPersist()->Options().NameTypeString : QStringLiteral("@Type"),
               aQualifiedName);
}

// --- array ---

TPersistValue_Array::TPersistValue_Array(TPersist* aOwner) : TPersistValue_Container(aOwner, kKind) {}
TPersistValue_Array::~TPersistValue_Array() = default;

// A null is ignored instead of stored. The returned pointer refers to the node and not to its
// slot, so it survives growth of the list.
TPersistValue* TPersistValue_Array::Add_PersistValue(TPersistValuePtr aValue) {
    if (!aValue) return nullptr;
    FItems.push_back(std::move(aValue));
    return FItems.back().get();
}

// Appends in order and moves the items as they are: a null among them would be stored, which
// Add_PersistValue prevents.
void TPersistValue_Array::Adopt(std::vector<TPersistValuePtr>& aItems) {
    FItems.reserve(FItems.size() + aItems.size());
    for (TPersistValuePtr& v : aItems)
        FItems.push_back(std::move(v));
    aItems.clear();
}

template <class T, class... A> static T* appendTo(TPersistValue_Array* a, A&&... args) {
    return static_cast<T*>(
        a->Add_PersistValue(std::make_unique<T>(a->ParentPersist(), std::forward<A>(args)...)));
}

TPersistValue_Object* TPersistValue_Array::Add_Object() {
    return appendTo<TPersistValue_Object>(this);
}
TPersistValue_Array* TPersistValue_Array::Add_Array() {
    return appendTo<TPersistValue_Array>(this);
}
TPersistValue_String* TPersistValue_Array::Add_String(const QString& v) {
    return appendTo<TPersistValue_String>(this, v);
}
TPersistValue_Boolean* TPersistValue_Array::Add_Boolean(bool v) {
    return appendTo<TPersistValue_Boolean>(this, v);
}
TPersistValue_Null* TPersistValue_Array::Add_Null() {
    return appendTo<TPersistValue_Null>(this);
}
TPersistValue* TPersistValue_Array::Add_Number(double v) {
    return Add_PersistValue(makeNumber(v));
}
TPersistValue_Binary* TPersistValue_Array::Add_Binary(const QByteArray& v) {
    return appendTo<TPersistValue_Binary>(this, v);
}
TPersistValue_Binary* TPersistValue_Array::Add_BinaryFromBase64(const QString& v) {
    return static_cast<TPersistValue_Binary*>(Add_PersistValue(makeBinaryFromBase64(v)));
}
TPersistValue* TPersistValue_Array::AddValue(const persistence::TypeInfo& aType, const void* aValue,
                                             const persistence::FieldInfo* aField) {
    // No null check is needed as in the object, since adding a null changes nothing here.
    return Add_PersistValue(makeValue(aType, aValue, aField));
}

static void checkRange(qsizetype aIndex, qsizetype aCount) {
    if (aIndex < 0 || aIndex >= aCount)
        throw EPersistRangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
}

TPersistValue* TPersistValue_Array::GetValueByIndex(qsizetype aIndex) const {
    checkRange(aIndex, Count());
    return FItems[std::size_t(aIndex)].get();
}

// Destroys the item, and those after it move down by one index.
void TPersistValue_Array::Delete(qsizetype aIndex) {
    checkRange(aIndex, Count());
    FItems.erase(FItems.begin() + aIndex);
}

// Looks for this very node, not for an equal value; an unknown pointer changes nothing.
void TPersistValue_Array::Remove(const TPersistValue* aValue) {
    for (auto it = FItems.begin(); it != FItems.end(); ++it)
        if (it->get() == aValue) {
            // The erase invalidates the iterator, so the loop must end here. The node is
            // destroyed, and the caller's pointer with it becomes invalid.
            FItems.erase(it);
            return;
        }
}
