/*
 * Saves objects described by run-time type information and loads them back, in both cases by
 * walking their fields. Saving runs from writeObjectMembers through writeMember to writeValue or
 * writeNestedInstance and sends everything to a TPersistWriter, so one walk can build a value tree
 * or write JSON text directly. Loading goes the same way through Load_InstanceValues, loadMember
 * and TryToValue, and takes values from a tree. At each instance both directions try an
 * interceptor first, then list handling, then the plain fields. The engine holds the options, the
 * current path for error texts, the visit counts and the remembered lookups that the steps share;
 * the root calls reset the counts and start the path.
 */
#include "persistence/Persist.h"

#include "persistence/FieldWalk.h"
#include "persistence/PersistInterceptors.h"
#include "persistence/PersistUtils.h"
#include "persistence/PersistWriter.h"

#include <atomic>
#include <cmath>
#include <limits>

using persistence::FloatType;
using persistence::forEachFieldSet;
using persistence::InstanceInterceptorFactory;
using persistence::IntegerType;
using persistence::RecordInterceptorFactory;
using persistence::TypeKind;

namespace {

// Each change of an interceptor registry (the program's or an engine's own) counts a generation, which makes
// the engines forget the lookups they remember.
std::atomic<int> interceptorGeneration{0};

// The program-wide registries: filled at start-up, read afterwards.
struct GlobalTables {
    // Fills the maps directly, without counting a generation: this runs inside the first call of
    // globals(), before a lookup can have read these tables.
    GlobalTables() {
        record.insert(QStringLiteral("System.TGUID"), &makeRecordInterceptor<TGuidInterceptor>);
        instance.insert(persistence::classInfo<TPersistGraphic>().qualifiedName(),
                        &makeInstanceInterceptor<TImageInterceptor>);
    }
    // Both interceptor maps use the qualified type name as their key.
    QHash<QString, RecordInterceptorFactory> record;
    QHash<QString, InstanceInterceptorFactory> instance;
    // Old type name to new type name, as GetMappedTypeName reads it.
    QHash<QString, QString> typeMap;
};

// A static inside the function is built on first use, so a registration made while other static
// objects start up still finds finished tables.
GlobalTables& globals() {
    static GlobalTables tables;
    return tables;
}

const QString kCrLf = QStringLiteral("\r\n");
// An object may be met this many times between two resets of the counts; the 501st visit counts as
// an endless loop.
constexpr int kMaxVisits = 500;

bool sameTextIgnoringCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// A member or an index on the path while it is written or read.
struct TPersist::PathScope {
    // The destructor also runs when an exception passes through, so the path is back at its old
    // depth for whoever catches it. The error text itself is built before that, while the steps
    // are still there.
    TPersist& persist;
    PathScope(TPersist& p, const FieldInfo& field) : persist(p) { persist.pathPushField(field); }
    PathScope(TPersist& p, qsizetype index) : persist(p) { persist.Path_Push(index); }
    ~PathScope() { persist.Path_Pop(); }
    // A copy would pop the same step a second time and take away one that belongs to an outer
    // scope.
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;
};

TCustomInterceptor::~TCustomInterceptor() = default;

TPersist::TPersist() : fOptions(GlobalPersistOptions()) {}
TPersist::~TPersist() = default;

// The engine owns the new root through fOwnedItems and hands out a plain pointer, so the caller
// must not delete it. The cast down is right because the last item was created with this type just
// before.
TPersistValue_Object* TPersist::CreateRootObject() {
    fOwnedItems.push_back(std::make_unique<TPersistValue_Object>(this));
    return static_cast<TPersistValue_Object*>(fOwnedItems.back().get());
}

TPersistValue_Array* TPersist::CreateRootArray() {
    fOwnedItems.push_back(std::make_unique<TPersistValue_Array>(this));
    return static_cast<TPersistValue_Array*>(fOwnedItems.back().get());
}

// The pointer is read before the move, since aRoot is empty afterwards.
TPersistValue_Object* TPersist::AdoptRoot(std::unique_ptr<TPersistValue_Object> aRoot) {
    TPersistValue_Object* root = aRoot.get();
    fOwnedItems.push_back(std::move(aRoot));
    return root;
}

// --- type map and registries ---

QString TPersist::GetMappedTypeName(const QString& aQualifiedName) const {
    // The engine's own mapping wins over the program-wide one. Only one step is taken: with A to B
    // and B to C registered, A gives B. A name without a mapping comes back unchanged.
    if (const auto it = fTypeMap.constFind(aQualifiedName); it != fTypeMap.constEnd()) return *it;
    return globals().typeMap.value(aQualifiedName, aQualifiedName);
}

// An empty old name, or a new name that differs at most in letter case, is ignored; a mapping
// already registered for the old name then stays in force.
static void setMapping(QHash<QString, QString>& map, const QString& aOld, const QString& aNew) {
    if (aOld.isEmpty() || sameTextIgnoringCase(aOld, aNew)) return;
    map.insert(aOld, aNew);
}

void TPersist::Register_TypeMapping(const QString& o, const QString& n) {
    setMapping(fTypeMap, o, n);
}
// No generation is counted for type mappings, because GetMappedTypeName reads the maps afresh on
// each call and nothing remembers its result.
void TPersist::Unregister_TypeMapping(const QString& o) {
    fTypeMap.remove(o);
}
void TPersist::Register_Global_TypeMapping(const QString& o, const QString& n) {
    setMapping(globals().typeMap, o, n);
}
void TPersist::Unregister_Global_TypeMapping(const QString& o) {
    globals().typeMap.remove(o);
}

// A null factory leaves the map as it is. The generation rises all the same, which costs the
// engines no more than a repeated lookup.
template <class F> static void registerIn(QHash<QString, F>& map, const QString& name, F factory) {
    if (factory) map.insert(name, factory);
    ++interceptorGeneration;
}
template <class F> static void unregisterIn(QHash<QString, F>& map, const QString& name) {
    // The count must rise here too, or an engine would go on using the removed factory from its
    // remembered lookups.
    map.remove(name);
    ++interceptorGeneration;
}

void TPersist::Register_RecordInterceptor(const QString& n, RecordInterceptorFactory f) {
    registerIn(fRecordInterceptors, n, f);
}
void TPersist::Unregister_RecordInterceptor(const QString& n) {
    unregisterIn(fRecordInterceptors, n);
}
void TPersist::Register_InstanceInterceptor(const QString& n, InstanceInterceptorFactory f) {
    registerIn(fInstanceInterceptors, n, f);
}
void TPersist::Unregister_InstanceInterceptor(const QString& n) {
    unregisterIn(fInstanceInterceptors, n);
}
void TPersist::Register_Global_RecordInterceptor(const QString& n, RecordInterceptorFactory f) {
    registerIn(globals().record, n, f);
}
void TPersist::Unregister_Global_RecordInterceptor(const QString& n) {
    unregisterIn(globals().record, n);
}
void TPersist::Register_Global_InstanceInterceptor(const QString& n, InstanceInterceptorFactory f) {
    registerIn(globals().instance, n, f);
}
void TPersist::Unregister_Global_InstanceInterceptor(const QString& n) {
    unregisterIn(globals().instance, n);
}

// Has to run before either remembered table is read. One counter serves all registries, so a
// change in one engine also makes the others look up again; that is slower for a moment but never
// gives a stale factory.
void TPersist::dropStaleLookups() const {
    const int generation = interceptorGeneration.load(std::memory_order_relaxed);
    if (generation == fLookupGeneration) return;
    fRecordInterceptorOf.clear();
    fInstanceInterceptorOf.clear();
    fLookupGeneration = generation;
}

// Finds the factory in a fixed order: the field's own, the class's own, the engine's registry, the
// program-wide registry. Null means that the record is handled field by field.
RecordInterceptorFactory TPersist::GetRecordInterceptorClass(const TypeInfo* aType,
                                                             const FieldInfo* aField) const {
    if (!aType) return nullptr;
    // This answer is not remembered: the table is keyed by type alone, and another field of the
    // same type may have no interceptor.
    if (aField && aField->interceptor.record) return aField->interceptor.record;
    if (const ClassInfo* c = aType->classInfo(); c && c->interceptor().record) return c->interceptor().record;
    dropStaleLookups();
    // The result of find is a pointer to the stored factory, so a remembered "no interceptor" is a
    // hit as well and saves the two name lookups.
    if (const RecordInterceptorFactory* known = fRecordInterceptorOf.find(aType, 0)) return *known;
    RecordInterceptorFactory f = fRecordInterceptors.value(aType->qualifiedName());
    if (!f) f = globals().record.value(aType->qualifiedName());
    fRecordInterceptorOf.put(aType, 0, f);
    return f;
}

// Works like the record lookup, but a registered name also covers descendants. The image
// interceptor registered for TPersistGraphic, for example, serves each class derived from it that
// has no nearer entry.
InstanceInterceptorFactory TPersist::GetInstanceInterceptorClass(const ClassInfo* aType,
                                                                 const FieldInfo* aField) const {
    if (!aType) return nullptr;
    if (aField && aField->interceptor.instance) return aField->interceptor.instance;
    if (aType->interceptor().instance) return aType->interceptor().instance;
    dropStaleLookups();
    if (const InstanceInterceptorFactory* known = fInstanceInterceptorOf.find(aType, 0)) return *known;
    InstanceInterceptorFactory found = nullptr;
    // The nearest class wins, and at each level the engine's registry comes before the
    // program-wide one. A global entry for the class itself therefore beats an engine entry for
    // its parent.
    for (const ClassInfo* c = aType; c && !found; c = c->parent()) {
        found = fInstanceInterceptors.value(c->qualifiedName());
        if (!found) found = globals().instance.value(c->qualifiedName());
    }
    fInstanceInterceptorOf.put(aType, 0, found);
    return found;
}

// --- path and diagnostics ---

void TPersist::Path_Init(const QString& aTypeName) {
    // Takes effect only when no walk is under way. When an interceptor or a list starts another
    // object inside a walk, the outer root stays and the path goes on from it.
    if (fPathRoot.isEmpty() && fCurrentPath.empty()) fPathRoot = aTypeName + QStringLiteral(": ");
}
// The step points at the copy kept in fPathTexts, so that container must not move its items when
// it grows. kOwnedText in the index marks the step, so that Path_Pop knows it has a text to drop.
void TPersist::Path_Push(const QString& aName) {
    fPathTexts.push_back(aName);
    fCurrentPath.push_back({&fPathTexts.back(), kOwnedText});
}
// Borrows the field's name instead of copying it, which keeps this cheap for every member walked.
// The FieldInfo must live at least as long as the step.
void TPersist::pathPushField(const FieldInfo& aField) {
    fCurrentPath.push_back({&aField.name, 0});
}
// A null name is what marks a step as an index.
void TPersist::Path_Push(qsizetype aIndex) {
    fCurrentPath.push_back({nullptr, aIndex});
}
// A pop on an empty path clears the root name, after which Path_Init can set a new one.
void TPersist::Path_Pop() {
    if (fCurrentPath.empty()) {
        fPathRoot.clear();
        return;
    }
    // Both parts are tested, because an index step may hold any number but has no name. The texts
    // come off in the same last-in, first-out order as their steps.
    if (fCurrentPath.back().name && fCurrentPath.back().index == kOwnedText) fPathTexts.pop_back();
    fCurrentPath.pop_back();
}

// The steps without the root name; an index appears as "[3]".
QStringList TPersist::Path_Steps() const {
    QStringList steps;
    for (const PathStep& step : fCurrentPath)
        steps.append(step.name ? *step.name : u'[' + QString::number(step.index) + u']');
    return steps;
}

// Builds the path for an error text. With the root "TFoo: ", the field Items, index 2 and the
// field Name, it gives "TFoo: Items[2].Name" after the "Current path: " label, on a new line. An
// empty path gives an empty string, so callers can append the result without a test.
QString TPersist::Path_Print() const {
    QString text;
    const auto add = [&text](const QString& entry) {
        // An index belongs directly to the name before it, so the dot written after that name is
        // taken back.
        if (entry.startsWith(u'['))
            while (text.endsWith(u'.'))
                text.chop(1);
        text += entry;
        // The root entry ends in ": " and takes no dot after it.
        if (!entry.endsWith(QLatin1String(": "))) text += u'.';
    };
    if (!fPathRoot.isEmpty()) add(fPathRoot);
    for (const PathStep& step : fCurrentPath)
        add(step.name ? *step.name : u'[' + QString::number(step.index) + u']');
    // Removes the dot after the last step, or the colon and space when the root stands alone:
    // "TFoo: " becomes "TFoo".
    while (!text.isEmpty() && (text.endsWith(u' ') || text.endsWith(u':') || text.endsWith(u'.')))
        text.chop(1);
    return text.isEmpty() ? QString() : kCrLf + QStringLiteral("Current path: ") + text;
}

// Adds the class, the member and the path, each on a line of its own and only when known.
QString TPersist::trace(const ClassInfo* aObject, const QString& aName, const FieldInfo* aField) const {
    QString t;
    if (aObject) t += kCrLf + QStringLiteral("Class: ") + aObject->qualifiedName();
    if (aField) {
        t += kCrLf + QStringLiteral("Field or property: ") + aField->name;
        // The alias is the key used in the data, shown only when it differs from the field's name.
        if (!aName.isEmpty() && aName != aField->name) t += QStringLiteral(" alias ") + aName;
    } else if (!aName.isEmpty()) {
        t += kCrLf + QStringLiteral("Field or property: ") + aName;
    }
    return t + Path_Print();
}

// Returns without an error for a field marked doNotValidate and throws for all others. The option
// that asks for required members is tested by the callers, not here.
void TPersist::Validation_RequiredFieldOrPropMissing(const ClassInfo* aObject, const QString& aName,
                                                     const FieldInfo* aField) {
    if (aField && aField->doNotValidate) return;
    throw EMissingDataForFieldOrProp(
        QStringLiteral("vAvodedoruzi: Required field or prop is missing or of wrong type") +
        trace(aObject, aName, aField));
}

// Throws without a test of its own; callers make sure that the check is switched on and that keys
// are left over.
void TPersist::Validation_UnusedData(const QStringList& aUnusedKeys, const ClassInfo* aObject) {
    throw EUnusedData(QStringLiteral("vAvodedoruzi: Unused data") + kCrLf + QStringLiteral("Keys: ") +
                      aUnusedKeys.join(QStringLiteral(", ")) + trace(aObject, QString(), nullptr));
}

void TPersist::Diag_UnhandledFieldOrPropType(const QString& aFunctionName, const QString& aTypeName,
                                             const FieldInfo* aField) {
    throw EUnhandledFieldOrPropType(
        QStringLiteral("vAvodedoruzi: Unsupported type %1 in %2").arg(aTypeName, aFunctionName) +
        trace(nullptr, QString(), aField));
}

// Throws when the object's kind differs from aExpected. An empty object counts as not being of the
// kind, so it passes when false is expected and fails when true is expected.
void TPersist::listCheck(bool (ClassInfo::*aIsKind)() const, bool aExpected, const char* aWhat,
                         ObjectRef aObject, const QString& aName, const FieldInfo* aField) {
    if (!fOptions.Diag_ListTypeError) return; // before the kind test, which walks the class's parents
    if ((aObject && (aObject.type->*aIsKind)()) == aExpected) return;
    throw EListTypeError(QStringLiteral("vAvodedoruzi: ") + QLatin1String(aWhat) +
                         trace(aObject.type, aName, aField));
}

// The plain member walk calls this after list handling has declined the object. A list class that
// gets that far would be saved as ordinary fields, hence the message about the missing attribute.
void TPersist::Diag_WarnIfList(ObjectRef o, const QString& n, const FieldInfo* f) {
    listCheck(&ClassInfo::isList, false, "Missing [PersistList]", o, n, f);
}
void TPersist::Diag_WarnIfNotList(ObjectRef o, const QString& n, const FieldInfo* f) {
    listCheck(&ClassInfo::isList, true, "Wrong [PersistList]", o, n, f);
}
void TPersist::Diag_WarnIfObjectList(ObjectRef o, const QString& n, const FieldInfo* f) {
    listCheck(&ClassInfo::isObjectList, false, "Missing [PersistObjectList]", o, n, f);
}
void TPersist::Diag_WarnIfNotObjectList(ObjectRef o, const QString& n, const FieldInfo* f) {
    listCheck(&ClassInfo::isObjectList, true, "Wrong [PersistObjectList]", o, n, f);
}

// Counts visits by object address. It counts every visit and not the depth, so one object shared
// by more than 500 members ends the walk just as a cycle does.
void TPersist::Diag_InfiniteLoopCheckAndWarn(ObjectRef aObject, const QString& aName,
                                             const FieldInfo* aField) {
    if (!fOptions.Diag_InfiniteLoop || !aObject) return;
    if (++fKnownObjects[aObject.object] > kMaxVisits)
        throw EInfiniteLoop(QStringLiteral("vAvodedoruzi: Infinite loop") +
                            trace(aObject.type, aName, aField));
}

// --- writing single values ---

void TPersist::writeDouble(TPersistWriter& w, double aValue) {
    // JSON has no number for NaN or the infinities, so they become a string or null, as the
    // options say. On loading, null turns into NaN, so an infinity written as null does not come
    // back as an infinity.
    if (std::isnan(aValue)) {
        if (fOptions.PersistNanAsString)
            w.String(QStringLiteral("NaN"));
        else
            w.Null();
    } else if (std::isinf(aValue)) {
        if (fOptions.PersistInfinityAsString)
            w.String(aValue > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
        else
            w.Null();
    } else {
        w.Number(aValue);
    }
}

// Goes through a tree writer, so a lone double follows the same NaN and infinity rules as a
// member.
TPersistValuePtr TPersist::FromDouble(double aValue) {
    TPersistTreeWriter w(this);
    writeDouble(w, aValue);
    return w.TakeValue();
}

// Runs the save walk for one value without a key, so the node has the same form as a member of
// that type.
TPersistValuePtr TPersist::FromValue(const TypeInfo& aType, const void* aValue, const FieldInfo* aField) {
    TPersistTreeWriter w(this);
    writeValue(w, nullptr, aType, aValue, aField);
    return w.TakeValue();
}

// The key is null for array items and lone values. Callers write the key only once they know that
// a value follows, since text already sent cannot be taken back.
static void writeKey(TPersistWriter& w, const QString* aKey) {
    if (aKey) w.Key(*aKey);
}

// An object value filled by `aFill`: written straight away when its keys are distinct (or the writer builds a
// tree anyway), else built as a node first, where a repeated key replaces the earlier one.
void TPersist::writeObjectValue(TPersistWriter& w, bool aDistinctKeys, Fill aFill) {
    if (aDistinctKeys || !w.WritesText()) {
        w.BeginObject();
        aFill(w);
        w.EndObject();
        return;
    }
    // Text cannot replace a key that has already gone out, so repeats are settled in this node
    // before it is passed on.
    auto node = std::make_unique<TPersistValue_Object>(this);
    TPersistTreeWriter tree(this, node.get());
    aFill(tree);
    w.Value(std::move(node));
}

// Tells whether an object of this class can be written as text without repeating a key. It may say
// no when the real output would have no repeat, which only costs a detour through a tree; a wrong
// yes would put the same key into the text twice.
bool TPersist::distinctKeys(const ClassInfo* aClass, TPersistInstanceOptions aOptions, KeySet aSet) {
    // The key set stands above the low eight bits and the instance data in them, so the two do not
    // mix: set 1 with data 3 gives 259. The other instance options are not part of the tag.
    const int tag = int(aSet) << 8 | aOptions.PersistInstanceData;
    // A null pointer means not known yet; a stored 0 is a known "no".
    if (const int8_t* known = fDistinctKeys.find(aClass, tag)) return *known != 0;
    QStringList keys;
    if (aSet == KeySet::Record) {
        for (const FieldInfo& field : aClass->fields())
            if (!field.doNotPersist) keys.append(KeyOf(field));
    } else {
        // The type key is counted even if the options leave it out, so a field with the same key
        // leads to the tree.
        keys.append(fOptions.NameTypeString);
        if (aSet == KeySet::ListFields) keys.append(fOptions.NameItemsArray);
        const uint8_t data = aOptions.PersistInstanceData;
        // Any other setting, pidNone among them, adds no member keys at all.
        const bool fields = data == pidFields || data == pidDeclaredFields;
        if (fields || data == pidProperties || data == pidDeclaredProperties) {
            // Parents are included because a class and its parent may each have a field with the
            // same key, which no look at a single class would show.
            for (const ClassInfo* c = aClass; c; c = c->parent()) {
                // A plain object is written with aIncludeByDefault set, so all its fields count
                // unless marked doNotPersist. For a list object only the fields with hasPersist
                // count.
                for (const FieldInfo& field : fields ? c->fields() : c->properties())
                    if (!field.doNotPersist && (field.hasPersist || aSet == KeySet::Fields))
                        keys.append(KeyOf(field));
                if (data == pidDeclaredFields || data == pidDeclaredProperties) break;
            }
        }
    }
    // removeDuplicates returns how many entries it took out and minds letter case: Id twice gives
    // 1 and so "not distinct", while Id and id remain two keys.
    const bool distinct = keys.removeDuplicates() == 0;
    fDistinctKeys.put(aClass, tag, distinct ? 1 : 0);
    return distinct;
}

// Writes one value, with its key before it if there is one. The result is false when the value is
// refused, and then the key has not been written either, so the writer is never left with a key
// that has no value.
bool TPersist::writeValue(TPersistWriter& w, const QString* aKey, const TypeInfo& aType, const void* aValue,
                          const FieldInfo* aField) {
    switch (aType.kind()) {
    case TypeKind::Integer:
        writeKey(w, aKey);
        if (aType.integerType() == IntegerType::Color)
            w.String(PersistUtils::String_FromColor(int32_t(aType.ordinal(aValue))));
        else
            w.Number(double(aType.ordinal(aValue)));
        return true;
    case TypeKind::Int64:
        writeKey(w, aKey);
        // The ordinal arrives signed. Without the cast a value in the upper half would be written
        // as negative: all 64 bits set would give -1 instead of about 1.8e19.
        if (aType.integerType() == IntegerType::UInt64)
            w.Number(double(uint64_t(aType.ordinal(aValue))));
        else
            w.Number(double(aType.ordinal(aValue)));
        return true;
    case TypeKind::Float: {
        writeKey(w, aKey);
        const double v = aType.floatValue(aValue);
        // Dates and times are written as text and skip the NaN handling, which applies to the
        // remaining float types.
        switch (aType.floatType()) {
        case FloatType::Date:
            w.String(PersistUtils::String_FromDate(v, this));
            break;
        case FloatType::Time:
            w.String(PersistUtils::String_FromTime(v));
            break;
        case FloatType::DateTime:
            w.String(PersistUtils::String_FromDateTime(v, this));
            break;
        default:
            writeDouble(w, v);
        }
        return true;
    }
    case TypeKind::Boolean:
        writeKey(w, aKey);
        w.Boolean(aType.ordinal(aValue) != 0);
        return true;
    case TypeKind::Enumeration: {
        writeKey(w, aKey);
        const int64_t ordinal = aType.ordinal(aValue);
        // The name is also empty for an ordinal that has none, so such a value is still saved, as
        // its number.
        const QString name = fOptions.PersistEnumAsString ? aType.enumName(int(ordinal)) : QString();
        if (name.isEmpty())
            w.Number(double(ordinal));
        else
            w.String(name);
        return true;
    }
    case TypeKind::Set: {
        writeKey(w, aKey);
        const QStringList names = aType.setElementNames(uint32_t(aType.ordinal(aValue)));
        // Either an array of names or one string such as "[a,c]"; tryToSet reads both, whatever
        // this option says at loading time.
        if (fOptions.PersistSetAsArray) {
            w.BeginArray();
            for (const QString& n : names)
                w.String(n);
            w.EndArray();
        } else {
            w.String(u'[' + names.join(u',') + u']');
        }
        return true;
    }
    case TypeKind::Char:
    case TypeKind::String:
        writeKey(w, aKey);
        w.String(aType.text(aValue));
        return true;
    case TypeKind::DynArray: {
        writeKey(w, aKey);
        w.BeginArray();
        // The address calls take a pointer that is not const; nothing here writes through it.
        void* storage = const_cast<void*>(aValue);
        const TypeInfo& item = *aType.elementType();
        const int64_t n = aType.arrayLength(aValue);
        for (int64_t i = 0; i < n; ++i) {
            // The index goes on the path before the item is written, so an error in the third item
            // shows "[2]".
            PathScope path(*this, qsizetype(i));
            // Items have no key and no field, so an interceptor set on the array's own field is
            // not applied to them.
            writeValue(w, nullptr, item, aType.arrayItem(storage, i), nullptr);
        }
        w.EndArray();
        return true;
    }
    case TypeKind::Record: {
        if (RecordInterceptorFactory f = GetRecordInterceptorClass(&aType, aField)) {
            // The interceptor runs before the key is written, because a null node means that the
            // record is to be left out.
            TPersistValuePtr node = f(*this)->FromRecord(aType, aValue, aField);
            if (!node) return false;
            writeKey(w, aKey);
            w.Value(std::move(node));
            return true;
        }
        const ClassInfo* record = aType.classInfo();
        if (!record) break;
        writeKey(w, aKey);
        void* storage = const_cast<void*>(aValue);
        // Distinct keys matter only for text. In a tree a later key replaces the earlier one, so
        // the question is not even asked there.
        writeObjectValue(w, w.WritesText() && distinctKeys(record, {}, KeySet::Record),
                         [&](TPersistWriter& o) {
                             for (const FieldInfo& field : record->fields()) {
                                 if (field.doNotPersist) continue;
                                 PathScope path(*this, field);
                                 QString converted;
                                 const QString& key = keyOf(field, converted);
                                 // When a field is refused, a value that an earlier field left
                                 // under the same key must go too. The text writer ignores Remove,
                                 // which does no harm because its keys are known to be distinct
                                 // here.
                                 if (!writeValue(o, &key, field.type(), field.address(storage), &field))
                                     o.Remove(key);
                             }
                         });
        return true;
    }
    // Class members are dealt with in writeMember before this point, so what arrives here has no
    // form as a single value, for instance the items of an array of objects.
    case TypeKind::Class:
    case TypeKind::Method:
    case TypeKind::ClassRef:
        break;
    }
    if (fOptions.Diag_UnhandledFieldOrPropType)
        Diag_UnhandledFieldOrPropType(QStringLiteral("TPersist.FromValue"), aType.shortName(), aField);
    return false;
}

// --- reading single values ---

namespace {

// A double truncated toward zero when it fits an Int64.
bool truncated(double v, int64_t& out) {
    // Tested before the cast, because converting a double outside the Int64 range is undefined in
    // C++. The limit is 2^63. Within it the fraction is cut off: 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(v) || std::fabs(v) >= 9.2233720368547758e18) return false;
    out = int64_t(v);
    return true;
}

} // namespace

namespace {
// Gives the value that EValueNotConverted carries. Containers are only hinted at, so a large
// subtree does not end up in a message; null gives an empty text.
QString valueText(const TPersistValue& aValue) {
    if (const auto* str = aValue.as<TPersistValue_String>()) return str->Value;
    // Seventeen significant digits are enough to tell any two doubles apart.
    if (const auto* num = aValue.as<TPersistValue_Number>()) return QString::number(num->Value, 'g', 17);
    if (const auto* b = aValue.as<TPersistValue_Boolean>())
        return b->Value ? QStringLiteral("true") : QStringLiteral("false");
    if (aValue.as<TPersistValue_Array>()) return QStringLiteral("[...]");
    if (aValue.as<TPersistValue_Object>()) return QStringLiteral("{...}");
    return QString();
}
} // namespace

// Separates a missing value from one of the wrong type. Both give false, but only a value that is
// present can throw, and only with Validation_ValuesConvert on.
bool TPersist::tryToMember(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget,
                           const FieldInfo* aField) {
    if (TryToValue(aSource, aType, aTarget, aField)) return true;
    if (aSource && fOptions.Validation_ValuesConvert)
        throw EValueNotConverted(QStringLiteral("TPersist.TryToValue: value could not be converted to %1%2")
                                     .arg(aType.shortName(), Path_Print()),
                                 Path_Steps(), valueText(*aSource));
    return false;
}

// Converts a node into storage of the given type. On false the target is unchanged, as every such
// exit comes before the first write. An exception may leave an array or a record partly filled.
bool TPersist::TryToValue(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget,
                          const FieldInfo* aField) {
    if (!aSource) return false;
    const auto* str = aSource->as<TPersistValue_String>();
    switch (aType.kind()) {
    case TypeKind::Integer:
    case TypeKind::Int64: {
        const bool isInt64 = aType.kind() == TypeKind::Int64;
        if (str && aType.integerType() == IntegerType::Color) {
            aType.setOrdinal(aTarget, PersistUtils::String_ToColor(str->Value));
            return true;
        }
        int64_t v = 0;
        if (const auto* num = aSource->as<TPersistValue_Number>()) {
            if (!truncated(num->Value, v)) return false;
        } else if (aSource->as<TPersistValue_Null>()) {
            // Null loads as 0 unless the options make it an error.
            if (fOptions.Diag_NumberConvertError)
                throw EConvertError(
                    isInt64
                        ? QStringLiteral("TPersist.ToInt64Direct: null could not be converted to Int64") +
                              Path_Print()
                        : QStringLiteral("TPersist.ToIntegerDirect: null could not be converted to Integer") +
                              Path_Print());
            v = 0;
        } else if (str && fOptions.AllowLoadFromUntyped) {
            // Number text is read as a double and then cut toward zero, like a real JSON number.
            if (!truncated(PersistUtils::String_ToDouble(str->Value, this), v)) return false;
        } else {
            return false;
        }
        // A value that is too large wraps and is not refused: 4294967298, which is 2^32 + 2,
        // becomes 2, and 4294967295 becomes -1.
        if (!isInt64) v = int64_t(int32_t(uint32_t(uint64_t(v)))); // the low 32 bits
        aType.setOrdinal(aTarget, v);
        return true;
    }
    case TypeKind::Float: {
        double v;
        // The date and time types come first because they are written as strings. A number is
        // still accepted for them and is taken as the raw float value.
        if (str && aType.floatType() == FloatType::Date) {
            v = PersistUtils::String_ToDate(str->Value, this);
        } else if (str && aType.floatType() == FloatType::Time) {
            v = PersistUtils::String_ToTime(str->Value, this);
        } else if (str && aType.floatType() == FloatType::DateTime) {
            v = PersistUtils::String_ToDateTime(str->Value, this);
        } else if (const auto* num = aSource->as<TPersistValue_Number>()) {
            v = num->Value;
        } else if (aSource->as<TPersistValue_Null>()) {
            if (fOptions.Diag_NumberConvertError)
                throw EConvertError(
                    QStringLiteral("TPersist.ToFloatDirect: null could not be converted to Double") +
                    Path_Print());
            // The counterpart of writeDouble, which can write NaN as null.
            v = std::numeric_limits<double>::quiet_NaN();
        } else if (str && fOptions.PersistInfinityAsString && str->Value == QLatin1String("Infinity")) {
            v = std::numeric_limits<double>::infinity();
        } else if (str && fOptions.PersistInfinityAsString && str->Value == QLatin1String("-Infinity")) {
            v = -std::numeric_limits<double>::infinity();
        } else if (str && fOptions.PersistNanAsString && str->Value == QLatin1String("NaN")) {
            v = std::numeric_limits<double>::quiet_NaN();
        } else if (str && fOptions.AllowLoadFromUntyped) {
            v = PersistUtils::String_ToDouble(str->Value, this);
        } else {
            return false;
        }
        aType.setFloatValue(aTarget, v);
        return true;
    }
    case TypeKind::Boolean:
        if (const auto* b = aSource->as<TPersistValue_Boolean>()) {
            aType.setOrdinal(aTarget, b->Value);
            return true;
        }
        if (str && fOptions.AllowLoadFromUntyped) {
            // Any text other than "true", such as "True" or "1", loads as false and still counts
            // as converted.
            aType.setOrdinal(aTarget, str->Value == QLatin1String("true"));
            return true;
        }
        return false;
    case TypeKind::Enumeration:
        return tryToEnumeration(aSource, aType, aTarget);
    case TypeKind::Set:
        return tryToSet(aSource, aType, aTarget);
    case TypeKind::Char:
        if (!str || str->Value.size() != 1) return false; // a character takes exactly one
        aType.setText(aTarget, str->Value);
        return true;
    case TypeKind::String:
        if (!str) return false;
        aType.setText(aTarget, str->Value);
        return true;
    case TypeKind::DynArray:
        return tryToArray(aSource, aType, aTarget);
    case TypeKind::Record:
        return tryToRecord(aSource, aType, aTarget, aField);
    case TypeKind::Class:
    case TypeKind::Method:
    case TypeKind::ClassRef:
        break;
    }
    // With this option on, the unsupported type stops the load; otherwise the caller just gets
    // false.
    if (fOptions.Diag_UnhandledFieldOrPropType)
        Diag_UnhandledFieldOrPropType(QStringLiteral("TPersist.TryToValue"), aType.qualifiedName(), aField);
    return false;
}

bool TPersist::tryToEnumeration(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget) {
    // Stands for "no valid value" and fails the range check below.
    int64_t ordinal = -1;
    const auto* str = aSource->as<TPersistValue_String>();
    bool isIntegerText = false;
    // Called only to learn whether the whole text is an integer; the number itself is read again
    // further down. Without AllowLoadFromUntyped, a text like "2" is looked up as a name.
    if (str && fOptions.AllowLoadFromUntyped) str->Value.toLongLong(&isIntegerText);
    if (const auto* num = aSource->as<TPersistValue_Number>()) {
        if (!truncated(num->Value, ordinal)) ordinal = -1;
    } else if (str && isIntegerText) {
        ordinal = str->Value.toLongLong();
    } else if (str) {
        ordinal = aType.enumOrdinal(str->Value);
    } else {
        return false;
    }
    // Protects the target from an ordinal outside the enumeration, whether it came from a number
    // or from text.
    if (ordinal >= 0 && ordinal < aType.enumCount()) {
        aType.setOrdinal(aTarget, ordinal);
        return true;
    }
    // This is thrown while the value is being converted, so with both options on it comes before
    // the EValueNotConverted of tryToMember.
    if (fOptions.Diag_EnumConvertError)
        throw EConvertError(QStringLiteral("TPersist.ToEnumerationDirect: Invalid value %1 for %2%3")
                                .arg(ordinal)
                                .arg(aType.shortName(), Path_Print()));
    return false;
}

// Collects names from a string, an array or, for untyped data, the values of an object, and turns
// them into bits. For an element type a, b, c, the text "[a,c]" gives the names a and c, and so 1
// + 4 = 5.
bool TPersist::tryToSet(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget) {
    QStringList names;
    if (const auto* str = aSource->as<TPersistValue_String>()) {
        QString text = str->Value;
        if (text.startsWith(u'[') && text.endsWith(u']') && text.size() >= 2)
            text = text.mid(1, text.size() - 2);
        // Splitting an empty text would give one empty name, so "[]" has to be kept apart to load
        // as the empty set. Spaces around the commas are not trimmed and become part of the names.
        if (!text.isEmpty()) names = text.split(u',');
    } else if (const auto* array = aSource->as<TPersistValue_Array>()) {
        for (const auto& item : *array) {
            const auto* s = item->as<TPersistValue_String>();
            names.append(s ? s->Value : QString());
        }
    } else if (const auto* object = aSource->as<TPersistValue_Object>();
               object && fOptions.AllowLoadFromUntyped) {
        for (const auto& e : *object) {
            const auto* s = e.Value->as<TPersistValue_String>();
            names.append(s ? s->Value : QString());
        }
    } else {
        return false;
    }
    const TypeInfo& element = *aType.elementType();
    uint32_t bits = 0;
    for (const QString& name : names) {
        const int ordinal = element.enumOrdinal(name);
        // The set is held in 32 bits, and shifting by 32 or more would be undefined.
        if (ordinal >= 32) {
            if (fOptions.Diag_EnumConvertError)
                throw EConvertError(
                    QStringLiteral(
                        "TPersist.ToSetInternal: Value %1 for %2 is >= 32, not supported in sets%3")
                        .arg(ordinal)
                        .arg(aType.shortName(), Path_Print()));
        } else if (ordinal < 0) {
            // Without the option an unknown name is dropped and the rest of the set still loads.
            if (fOptions.Diag_EnumConvertError)
                throw EConvertError(QStringLiteral("TPersist.ToSetInternal: Invalid value %1 for %2%3")
                                        .arg(-1)
                                        .arg(aType.shortName(), Path_Print()));
        } else {
            bits |= uint32_t(1) << ordinal;
        }
    }
    // Stored only after all names have been looked up, so an error leaves the old set in place.
    aType.setOrdinal(aTarget, bits);
    return true;
}

// Replaces the whole array. For untyped data an object is accepted as well, and its values become
// the items.
bool TPersist::tryToArray(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget) {
    std::vector<const TPersistValue*> items;
    if (const auto* array = aSource->as<TPersistValue_Array>()) {
        for (const auto& item : *array)
            items.push_back(item.get());
    } else if (const auto* object = aSource->as<TPersistValue_Object>();
               object && fOptions.AllowLoadFromUntyped) {
        for (TPersistValue* v : object->GetAll<TPersistValue>(true))
            items.push_back(v);
    } else {
        return false;
    }
    const TypeInfo& element = *aType.elementType();
    // Going through length 0 drops the old items first, so none of them survives in the new array.
    aType.setArrayLength(aTarget, 0);
    aType.setArrayLength(aTarget, int64_t(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        PathScope path(*this, qsizetype(i));
        void* slot = aType.arrayItem(aTarget, int64_t(i));
        // An item that cannot be converted then stays zero instead of holding something undefined.
        element.setZero(slot);
        // The result is not used: one bad item does not fail the array, though it throws when
        // Validation_ValuesConvert is on.
        tryToMember(items[i], element, slot, nullptr);
    }
    return true;
}

bool TPersist::tryToRecord(const TPersistValue* aSource, const TypeInfo& aType, void* aTarget,
                           const FieldInfo* aField) {
    // The interceptor receives the node as it is, null or of any kind, and its work counts as
    // success.
    if (RecordInterceptorFactory f = GetRecordInterceptorClass(&aType, aField)) {
        f(*this)->ToRecord(aSource, aType, aTarget, aField);
        return true;
    }
    const ClassInfo* record = aType.classInfo();
    auto* object = const_cast<TPersistValue_Object*>(aSource->as<TPersistValue_Object>());
    if (!record || !object) return false;
    // Done only once the node is known to be an object, so a refused value does not wipe the
    // record. Fields missing from the data end up as zero.
    aType.setZero(aTarget); // a record is rebuilt from zero
    QStringList unused;
    const bool checkUnused = fOptions.Validation_NoUnusedData;
    if (checkUnused) object->GetKeysForValidation(record, &unused);
    for (const FieldInfo& field : record->fields()) {
        if (field.doNotPersist) continue;
        QString converted;
        const QString& key = keyOf(field, converted);
        // Struck off before the field is converted, so a key that is known but has a bad value is
        // not reported as unused.
        if (checkUnused) unused.removeAll(key);
        PathScope path(*this, field);
        const TypeInfo& type = field.type();
        if (!tryToMember(object->Get_Value(key), type, field.address(aTarget), &field) &&
            fOptions.Validation_AllFieldsOrPropsRequired)
            Validation_RequiredFieldOrPropMissing(nullptr, key, &field);
    }
    // Comes after the fields, since loading them may exclude further keys, and before the test
    // that throws.
    object->UpdateKeysForValidation(&unused);
    if (checkUnused && !unused.isEmpty()) Validation_UnusedData(unused, nullptr);
    return true;
}

// --- the member walk ---

QString TPersist::KeyOf(const FieldInfo& aField) const {
    // For callers that need a string of their own to keep, such as the key lists in distinctKeys.
    QString converted;
    return keyOf(aField, converted);
}

// Returns the key without copying it where it can. The reference may point into aConverted, so the
// caller must keep that string alive as long as it uses the key. A name given explicitly wins and
// is not converted.
const QString& TPersist::keyOf(const FieldInfo& aField, QString& aConverted) const {
    if (aField.hasPersist && !aField.persistName.isEmpty()) return aField.persistName;
    if (fOptions.NameConversion == pncNone) return aField.name;
    aConverted = GetConvertedName(aField.name, fOptions.NameConversion);
    return aConverted;
}

// A field's own options are merged one after another onto those inherited from its parent; without
// a field the parent's options pass through unchanged.
TPersistInstanceOptions TPersist::GetPersistInstanceOptions(const FieldInfo* aField,
                                                            TPersistInstanceOptions aParent) const {
    if (!aField) return aParent;
    for (uint32_t o : aField->instanceOptions)
        aParent = MergePersistInstanceOptions(aParent, TPersistInstanceOptions::fromInt(o));
    return aParent;
}

namespace {

// Decides for saving and loading alike whether an object behind a member is followed. A member
// that is not followed is skipped without a key and without a "missing" error.
bool followsClassMember(const FieldInfo& aField, TPersistInstanceOptions aOptions) {
    return aOptions.PersistInstanceNested == pinIncludedNestedInstances || aField.hasPersist;
}

} // namespace

// The tree entry to the member walk: it wraps the existing node in a writer, so the members are
// added to aTarget itself.
void TPersist::Persist_InstanceValues(TPersistValue_Object* aTarget, ObjectRef aInstance,
                                      TPersistInstanceOptions aOptions, bool aIncludeByDefault) {
    if (!aTarget || !aInstance) return;
    TPersistTreeWriter w(aTarget->ParentPersist(), aTarget);
    writeInstanceValues(w, aInstance, aOptions, aIncludeByDefault);
}

void TPersist::writeInstanceValues(TPersistWriter& w, ObjectRef aInstance, TPersistInstanceOptions aOptions,
                                   bool aIncludeByDefault) {
    forEachFieldSet(aInstance, aOptions, [&](ObjectRef owner, const FieldInfo& field) {
        // doNotPersist wins over everything else. A field without hasPersist is written only if
        // the caller includes fields by default.
        if (field.doNotPersist || (!field.hasPersist && !aIncludeByDefault)) return;
        writeMember(w, owner, field, aOptions);
    });
}

void TPersist::writeMember(TPersistWriter& w, ObjectRef aOwner, const FieldInfo& aField,
                           TPersistInstanceOptions aOptions) {
    QString converted;
    const QString& key = keyOf(aField, converted);
    const TypeInfo& type = aField.type();
    void* storage = aField.address(aOwner.object);
    PathScope path(*this, aField);
    if (type.kind() == TypeKind::Class) {
        if (!followsClassMember(aField, aOptions)) return;
        const ObjectRef object = type.object(storage);
        // An empty member is written as null, so its key still appears in the data.
        if (!object) {
            w.Key(key);
            w.Null();
        } else {
            writeNestedInstance(w, key, object, aOptions, &aField);
        }
        return;
    }
    writeValue(w, &key, type, storage, &aField);
}

void TPersist::Persist_NestedInstance(TPersistValue_Object* aParent, const QString& aKey, ObjectRef aInstance,
                                      TPersistInstanceOptions aParentOptions, const FieldInfo* aField) {
    if (!aParent) return;
    TPersistTreeWriter w(aParent->ParentPersist(), aParent);
    writeNestedInstance(w, aKey, aInstance, aParentOptions, aField);
}

// Interceptors fill an object node and know nothing of writers. With a tree writer they get the
// node under construction and add to the parent directly; a text writer has no current node and
// takes the way below.
void TPersist::interceptInstance(TPersistWriter& w, InstanceInterceptorFactory aInterceptor,
                                 const QString& aKey, ObjectRef aInstance, const FieldInfo* aField,
                                 TPersistInstanceOptions aOptions) {
    if (TPersistValue* node = w.CurrentNode(); node && node->kind() == TPersistValue::kObject) {
        aInterceptor(*this)->Persist_InstanceValues(static_cast<TPersistValue_Object*>(node), aKey, aInstance,
                                                    aField, aOptions);
        return;
    }
    // Text: the interceptor fills an object of its own (under its member's key), whose members follow.
    TPersistValue_Object members(this);
    aInterceptor(*this)->Persist_InstanceValues(&members, aKey, aInstance, aField, aOptions);
    // The interceptor may have added several members or none, so whatever it left is passed on in
    // order. The values are moved, not copied.
    for (TPersistValue_Object::Entry& e : members.TakeEntries()) {
        w.Key(e.Key);
        w.Value(std::move(e.Value));
    }
}

// Tries the interceptor, then list handling, then the plain fields; the first that applies does
// all the work. The options are merged beforehand because each of the three needs them.
// Load_NestedInstance keeps the same order and has to stay in step with it, or data saved one way
// would be read another.
void TPersist::writeNestedInstance(TPersistWriter& w, const QString& aKey, ObjectRef aInstance,
                                   TPersistInstanceOptions aParentOptions, const FieldInfo* aField) {
    const TPersistInstanceOptions options = GetPersistInstanceOptions(aField, aParentOptions);
    if (InstanceInterceptorFactory f = GetInstanceInterceptorClass(aInstance.type, aField)) {
        interceptInstance(w, f, aKey, aInstance, aField, options);
        return;
    }
    if (writeList(w, aKey, aInstance, aField, options)) return;
    // Nothing is written in this case, not even the key.
    if (options.PersistInstanceData == pidNone) return;
    Diag_WarnIfList(aInstance, aKey, aField);
    Diag_WarnIfObjectList(aInstance, aKey, aField);
    Diag_InfiniteLoopCheckAndWarn(aInstance, aKey, aField);
    w.Key(aKey);
    writeObjectValue(w, w.WritesText() && distinctKeys(aInstance.type, options, KeySet::Fields),
                     [&](TPersistWriter& o) {
                         // The type key goes in ahead of the members.
                         if (options.PersistInstanceTypeName == pitAlwaysSaveType)
                             writeTypeName(o, aInstance.type);
                         writeInstanceValues(o, aInstance, options, true);
                     });
}

// Load_TypeAsClass reads this name back and passes it through the type map, so a renamed class can
// still be found.
void TPersist::writeTypeName(TPersistWriter& w, const ClassInfo* aType) {
    w.Key(fOptions.NameTypeString);
    w.String(aType->qualifiedName());
}

void TPersist::Object_SaveToPersistObject(ObjectRef aSource, TPersistValue_Object* aTarget,
                                          TPersistInstanceOptions aOptions) {
    if (!aTarget || !aSource) return;
    TPersistTreeWriter w(aTarget->ParentPersist(), aTarget);
    writeObjectMembers(w, aSource, aOptions);
}

// Writes the members only; the caller has to open and close the object around them. The empty key
// passed to interceptors and lists stands for the object itself and not for one of its members.
void TPersist::writeObjectMembers(TPersistWriter& w, ObjectRef aSource, TPersistInstanceOptions aOptions) {
    // Each object started here gets fresh counts, so visits from an earlier save are not added to
    // this one.
    if (fOptions.Diag_InfiniteLoop) Diag_InfiniteLoopReset();
    Path_Init(aSource.type->qualifiedName());
    if (InstanceInterceptorFactory f = GetInstanceInterceptorClass(aSource.type, nullptr)) {
        interceptInstance(w, f, QString(), aSource, nullptr, aOptions);
        return;
    }
    if (writeList(w, QString(), aSource, nullptr, aOptions)) return;
    if (aOptions.PersistInstanceData == pidNone) return;
    Diag_WarnIfList(aSource, QString(), nullptr);
    Diag_WarnIfObjectList(aSource, QString(), nullptr);
    if (aOptions.PersistInstanceTypeName == pitAlwaysSaveType) writeTypeName(w, aSource.type);
    writeInstanceValues(w, aSource, aOptions, true);
}

// The keys of a root object (or an object-list item, with its type key last) can repeat only through an
// interceptor, a keyed list with a type key after it, or the fields themselves.
bool TPersist::rootKeysDistinct(ObjectRef aSource, TPersistInstanceOptions aOptions, bool aTypeLast) {
    // An interceptor may write whatever keys it likes, so nothing can be promised about them.
    if (GetInstanceInterceptorClass(aSource.type, nullptr)) return false;
    persistence::ListAttribute list;
    if (listHandlingOf(aSource, nullptr, list))
        return list.compact ? !aTypeLast : distinctKeys(aSource.type, aOptions, KeySet::ListFields);
    return distinctKeys(aSource.type, aOptions, KeySet::Fields);
}

void TPersist::writeRootObject(TPersistWriter& w, ObjectRef aSource, TPersistInstanceOptions aOptions,
                               bool aTypeLast) {
    // In a tree, the type name written last replaces a member of the same key.
    writeObjectValue(w, w.WritesText() && rootKeysDistinct(aSource, aOptions, aTypeLast),
                     [&](TPersistWriter& o) {
                         writeObjectMembers(o, aSource, aOptions);
                         if (aTypeLast) writeTypeName(o, aSource.type);
                     });
}

void TPersist::Object_SaveToWriter(ObjectRef aSource, TPersistWriter& aWriter,
                                   TPersistInstanceOptions aOptions) {
    fDistinctKeys.clear(); // the options may have changed since the last text
    // A text needs a root, so an empty source becomes an empty object.
    if (!aSource) {
        aWriter.BeginObject();
        aWriter.EndObject();
        return;
    }
    writeRootObject(aWriter, aSource, aOptions, false);
}

// Loads into an existing instance. Unlike a record it is not zeroed first, so members missing from
// the data keep the values they have.
void TPersist::Load_InstanceValues(TPersistValue_Object* aSource, ObjectRef aInstance,
                                   TPersistInstanceOptions aOptions, bool aIncludeByDefault) {
    if (!aSource || !aInstance) return;
    QStringList unused;
    QStringList* unusedKeys = fOptions.Validation_NoUnusedData ? &unused : nullptr;
    if (unusedKeys) aSource->GetKeysForValidation(aInstance.type, unusedKeys);
    forEachFieldSet(aInstance, aOptions, [&](ObjectRef owner, const FieldInfo& field) {
        // Must match the filter in writeInstanceValues, so that the same fields are read as were
        // written.
        if (field.doNotPersist || (!field.hasPersist && !aIncludeByDefault)) return;
        loadMember(aSource, owner, aInstance.type, field, aOptions, unusedKeys);
    });
    if (unusedKeys) {
        // Runs after the walk, because loadMember and Load_TypeAsClass exclude keys on the nodes
        // as they go. The members have all been loaded by the time the error for unused keys is
        // thrown.
        aSource->UpdateKeysForValidation(unusedKeys);
        if (!unused.isEmpty()) Validation_UnusedData(unused, aInstance.type);
    }
}

void TPersist::loadMember(TPersistValue_Object* aSource, ObjectRef aOwner, const ClassInfo* aOwnerClass,
                          const FieldInfo& aField, TPersistInstanceOptions aOptions, QStringList* aUnused) {
    QString converted;
    const QString& key = keyOf(aField, converted);
    // Comes before the early returns, so the key of a class member that is not followed still
    // counts as known.
    if (aUnused) aUnused->removeAll(key);
    const TypeInfo& type = aField.type();
    void* storage = aField.address(aOwner.object);
    PathScope path(*this, aField);
    if (type.kind() == TypeKind::Class) {
        if (!followsClassMember(aField, aOptions)) return;
        ObjectRef object = type.object(storage);
        // An object is created only for an empty member, and only when the data holds an object
        // under its key; an object already there is filled in place.
        if (!object && aOptions.PersistInstanceCreate == picCreateIfNil) {
            if (TPersistValue_Object* node = aSource->Get_Object(key)) {
                const ObjectRef created = CreateInstance(Load_TypeAsClass(node, type.classInfo()));
                if (created) {
                    // Stored before its own members are loaded, so the owner already holds it if
                    // that load throws. It is then read back, so the load works on what the member
                    // really contains.
                    type.setObject(storage, created);
                    object = type.object(storage);
                }
            } else if (fOptions.Validation_AllFieldsOrPropsRequired) {
                Validation_RequiredFieldOrPropMissing(aOwnerClass, key, &aField);
            }
        }
        if (object) {
            aSource->ExcludeKeyFromValidation(fOptions.NameTypeString);
            Load_NestedInstance(aSource, key, object, aOptions, &aField);
        }
        return;
    }
    try {
        const TPersistValue* node = aSource->Get_Value(key);
        if (!tryToMember(node, type, storage, &aField) && fOptions.Validation_AllFieldsOrPropsRequired)
            Validation_RequiredFieldOrPropMissing(aOwnerClass, key, &aField);
    } catch (const EValueNotConverted&) {
        // Passed on unchanged, because it carries the path steps and the value's text, which
        // wrapping it as a plain EConvertError would lose.
        throw;
    } catch (const EConvertError& e) {
        // Puts the class and the key in front, as in "TFoo.Size: ...". Nested instances are loaded
        // outside this try block, so their errors are not wrapped again here on the way out.
        throw EConvertError(QStringLiteral("%1.%2: %3").arg(aOwnerClass->qualifiedName(), key, e.message()));
    }
}

// Follows the same order as writeNestedInstance: interceptor, list, plain fields. The interceptor
// and the list get the parent node and the key and look for their data themselves.
void TPersist::Load_NestedInstance(TPersistValue_Object* aParent, const QString& aKey, ObjectRef aInstance,
                                   TPersistInstanceOptions aParentOptions, const FieldInfo* aField) {
    const TPersistInstanceOptions options = GetPersistInstanceOptions(aField, aParentOptions);
    if (InstanceInterceptorFactory f = GetInstanceInterceptorClass(aInstance.type, aField)) {
        f(*this)->Load_InstanceValues(aParent, aKey, aInstance, aField, options);
        return;
    }
    if (loadList(aParent, aKey, aInstance, aField, options)) return;
    if (options.PersistInstanceData == pidNone) return;
    Diag_WarnIfList(aInstance, aKey, aField);
    Diag_WarnIfObjectList(aInstance, aKey, aField);
    Diag_InfiniteLoopCheckAndWarn(aInstance, aKey, aField);
    // Without an object under the key, the instance stays as it is unless the options demand every
    // member.
    if (TPersistValue_Object* node = aParent->Get_Object(aKey))
        Load_InstanceValues(node, aInstance, options, true);
    else if (fOptions.Validation_AllFieldsOrPropsRequired)
        Validation_RequiredFieldOrPropMissing(aInstance.type, aKey, aField);
}

// False means only that there was no source. An empty target, or options that ask for no data,
// count as success.
bool TPersist::Object_LoadFromPersistObject(TPersistValue_Object* aSource, ObjectRef aTarget,
                                            TPersistInstanceOptions aOptions) {
    if (!aSource) return false;
    if (!aTarget) return true;
    if (fOptions.Diag_InfiniteLoop) Diag_InfiniteLoopReset();
    Path_Init(aTarget.type->qualifiedName());
    // The same choice as in writeObjectMembers, with the empty key again standing for the root.
    if (InstanceInterceptorFactory f = GetInstanceInterceptorClass(aTarget.type, nullptr)) {
        f(*this)->Load_InstanceValues(aSource, QString(), aTarget, nullptr, aOptions);
        return true;
    }
    if (loadList(aSource, QString(), aTarget, nullptr, aOptions)) return true;
    if (aOptions.PersistInstanceData == pidNone) return true;
    Diag_WarnIfList(aTarget, QString(), nullptr);
    Diag_WarnIfObjectList(aTarget, QString(), nullptr);
    Load_InstanceValues(aSource, aTarget, aOptions, true);
    return true;
}

// Picks the class to create for a node: the one named in the data if it can be used, otherwise
// aFallback, the class declared for the member.
const ClassInfo* TPersist::Load_TypeAsClass(TPersistValue_Object* aSource, const ClassInfo* aFallback) {
    const TPersistValue_String* name = aSource ? aSource->Get_String(fOptions.NameTypeString) : nullptr;
    if (!name || name->Value.isEmpty()) return aFallback;
    // The type name is not a member, so without this it would be reported as unused data.
    aSource->ExcludeKeyFromValidation(fOptions.NameTypeString);
    // Old names are translated first, so data saved before a class was renamed finds the new
    // class.
    const ClassInfo* found = persistence::findClass(GetMappedTypeName(name->Value));
    if (!found) {
        if (fOptions.Diag_TypeNotFound)
            throw ETypeNotFound(
                QStringLiteral("vAvodedoruzi: Type not found %1%2").arg(name->Value, Path_Print()));
        return aFallback;
    }
    // A document may only name the declared class or one of its descendants.
    if (aFallback && !found->inheritsFrom(aFallback)) return aFallback;
    return found;
}

// The caller takes over the new object. The result is empty if there is no type or it cannot be
// created, so it has to be tested before use, as loadMember does.
ObjectRef TPersist::CreateInstance(const ClassInfo* aType) {
    if (!aType) return {};
    if (aType->canCreate()) return aType->create();
    if (fOptions.Diag_NoDefaultConstructor)
        throw ENoDefaultConstructor(QStringLiteral("vAvodedoruzi: No default constructor found for %1%2")
                                        .arg(aType->qualifiedName(), Path_Print()));
    return {};
}
