/*
 * Copies, compares and streams the values of choice and multi-list properties. Both choice forms
 * keep their row IDs in a UniChoiceIDList, which reports edits to the owning property but is
 * silent while loading; the long form adds the ID of a choice object whose table fills a combo
 * box. Both multi-list forms hand their work to one UniMultiListValue, whose save, load and
 * saveSize must agree on the same lists in the same order. A number list that fails to load ends
 * in damagedList.
 */
#include "objectstore/ListPropertyKinds.h"

#include "objectstore/StoreTokens.h"
#include "objectstore/TablePropertyKinds.h"

#include "objectstore/UniStream.h"
#include "objectstore/UniversalObject.h"

#include <typeinfo>

namespace {

[[noreturn]] void damagedList() {
    throw EUniListReadError(QStringLiteral("Die Liste einer Eigenschaft ist beschädigt."));
}

// The ID list of a choice source, long or short; null for other kinds.
const TIntegerList* choiceIDsOf(const TCustomPropertyObject* source) {
    // Long properties offer their defaults and short ones their own values, so AssignValue can
    // copy between the two forms in either direction. A null source fails both casts and gives
    // null. The pointer leads into source and must not outlive it.
    if (auto* choice = dynamic_cast<const TPr_Choose*>(source)) return &choice->DefaultValueIDList();
    if (auto* choice = dynamic_cast<const TPr_Choose_Short*>(source)) return &choice->ValueIDList();
    return nullptr;
}

template <class L> void copyList(std::unique_ptr<L>& target, const std::unique_ptr<L>& source) {
    // A missing source list leaves the target alone; UniMultiListValue::assign has already emptied
    // it by then.
    if (!source) return;
    if (!target) target = std::make_unique<L>();
    target->Assign(source.get());
}

template <class L> void copyTable(std::unique_ptr<L>& target, const std::unique_ptr<L>& source) {
    if (!source) return;
    // A table needs a column count to be built, so a new one takes the source's.
    if (!target) target = std::make_unique<L>(source->ColCount());
    target->Assign(source.get());
}
} // namespace

// ---- choice
// --------------------------------------------------------------------------------------------------

UniChoiceIDList::UniChoiceIDList(TCustomPropertyObject& owner) : FOwner(owner) {
    // The handler captures this, so the list object must stay at its address for as long as FList
    // can report changes.
    FList.OnChange = [this](TNumberList<int32_t>*) { FOwner.SetStatus_Changed(true); };
}

void UniChoiceIDList::SetOnly(int32_t id) {
    FList.Clear();
    FList.NewItem(id);
    // Marked here as well, so that the result does not depend on which of the list calls above
    // raise OnChange.
    FOwner.SetStatus_Changed(true);
}

void UniChoiceIDList::load(TUniStream& stream, int version) {
    // The handler is taken off for the whole read, because filling the list from a stream is no
    // edit and must not mark the property changed.
    auto onChange = std::move(FList.OnChange);
    FList.OnChange = nullptr;
    FList.Clear();
    bool ok = true;
    // A wrong token byte stops the test before the list reads anything, and counts as damage just
    // like a failed read.
    if (version >= 11)
        ok = stream.readByte() == TIntegerList::StreamByte() && FList.LoadFrom_MemoryStream(stream);
    else
        FList.NewItem(stream.readInt32());
    // Put back before damagedList can throw, so that a list rejected as damaged still reports
    // later edits.
    FList.OnChange = std::move(onChange);
    if (!ok) damagedList();
}

TPr_Choose::TPr_Choose(int32_t id, const QString& name, TUniversalObject* parentObject)
    : TPropertyObject(id, name, parentObject, pkChoose), FDefaults(*this) {}

void TPr_Choose::UpdateObjectRef(const TUniversalList* chooseObjectUniList) {
    // Without a list to search, the old reference is dropped rather than kept, since its object
    // may be gone.
    FChooseObjectRef =
        chooseObjectUniList ? chooseObjectUniList->SearchObjectByID(FChooseObjectID, 0, false) : nullptr;
}

bool TPr_Choose::AssignValue(const TCustomPropertyObject* source) {
    const TIntegerList* ids = choiceIDsOf(source);
    // False tells the caller that source is no choice property; the defaults are then untouched.
    if (!ids) return false;
    FDefaults.List().Assign(ids);
    return true;
}

int TPr_Choose::UpdateComboItems(
    UniComboItems* items, const TUniversalList* chooseObjectUniList, int32_t choosedID,
    const std::function<QString(const TPropertyObject_Short*)>& shortPropValueToString) {
    // Missing arguments return before Clear and leave the items as they were; each later exit with
    // -1 leaves them empty.
    if (!items || !chooseObjectUniList) return -1;
    items->Clear();
    // ID 0 stands for no choice object, so this is an ordinary empty result and no message is
    // shown.
    if (FChooseObjectID == 0) return -1;
    UpdateObjectRef(chooseObjectUniList);
    if (!FChooseObjectRef) {
        // The user hears of a broken link only when UniAskUser is set; the answer is -1 either
        // way.
        if (UniAskUser)
            ShowUniMessage(
                QStringLiteral("Die Verknüpfung zu der gewünschten Auswahleigenschaft wurde nicht gefunden!"),
                mtUniWarning, mbUniOK);
        return -1;
    }
    const TPropertyList_Short* values = FChooseObjectRef->ShortProps();
    if (!values || values->Count() == 0) return -1;
    const TPropertyObject_Short* first = values->Items(0);
    const auto* table = dynamic_cast<const TPr_Table_Short*>(first);
    // The rows can only come from a table, so a first short property of another kind is an error
    // and not an empty choice.
    if (!table) throw EInvalidCast(QStringLiteral("Ungültige Typumwandlung einer Eigenschaft."));
    return table->UpdateColComboItems(*items, choosedID, shortPropValueToString);
}

void TPr_Choose::Assign(const TPropertyObject& source) {
    const auto& s = UniSameClassAs(*this, source);
    assignLongCommon(s);
    FChooseObjectID = s.FChooseObjectID;
    // The pointer is copied along with the ID it was looked up by; the choice object itself is
    // shared, not cloned.
    FChooseObjectRef = s.FChooseObjectRef;
    FDefaults.List().Assign(&s.FDefaults.List());
}

void TPr_Choose::SaveValue(TUniStream& stream, int) const {
    // The ID goes first because LoadValue reads it before the list; ValueSaveSize counts its four
    // bytes.
    stream.writeInt32(FChooseObjectID);
    FDefaults.List().SaveTo_MemoryStream(stream, false);
}

void TPr_Choose::LoadValue(TUniStream& stream, int version) {
    FChooseObjectID = stream.readInt32();
    // A reference found for the previous ID says nothing about the one just read, so it stays null
    // until UpdateObjectRef runs.
    FChooseObjectRef = nullptr;
    FDefaults.load(stream, version);
}

TPr_Choose_Short::TPr_Choose_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                                   TPropertyKind kind)
    : TPropertyObject_Short(sourceProperty, parentObject, kind), FValues(*this) {}

void TPr_Choose_Short::SetStandardValue() {
    // The value becomes a copy of the source property's default list. With a source of another
    // kind, or none, it stays as it is.
    if (auto* source = dynamic_cast<const TPr_Choose*>(SourceProperty()))
        FValues.List().Assign(&source->DefaultValueIDList());
}

bool TPr_Choose_Short::AssignValue(const TCustomPropertyObject* source) {
    const TIntegerList* ids = choiceIDsOf(source);
    if (!ids) return false;
    FValues.List().Assign(ids);
    return true;
}

void TPr_Choose_Short::Assign(const TPropertyObject_Short& source) {
    const auto& s = UniSameClassAs(*this, source);
    assignCommon(s);
    FValues.List().Assign(&s.FValues.List());
}

// Answers 0 for equal lists, -1 for different ones and -2 when other is null or not a short
// choice; a long choice also gives -2, although AssignValue accepts it.
int TPr_Choose_Short::CompareValue(const TCustomPropertyObject* other) const {
    auto* choice = dynamic_cast<const TPr_Choose_Short*>(other);
    if (!choice) return -2;
    return FValues.List().CompareList(choice->FValues.List()) ? 0 : -1;
}

void TPr_Choose_Short::SaveValue(TUniStream& stream, int) const {
    FValues.List().SaveTo_MemoryStream(stream, false);
}

void TPr_Choose_Short::LoadValue(TUniStream& stream, int version) {
    SourceValueRef = nullptr;
    FValues.load(stream, version);
}

// ---- multi-lists
// ---------------------------------------------------------------------------------------------

void UniMultiListValue::assign(const UniMultiListValue& source) {
    // Lists are emptied, not freed, so pointers handed out earlier by the Prepare and Value
    // methods stay good. A list that source lacks therefore ends empty rather than null, and save
    // still writes it. Since the clearing comes first, source must be a different value.
    if (UniList) UniList->Clear();
    if (IntegerList) IntegerList->Clear();
    if (IntegerList2D) IntegerList2D->Clear();
    if (DoubleList) DoubleList->Clear();
    if (DoubleList2D) DoubleList2D->Clear();
    if (IntegerDoubleList) IntegerDoubleList->Clear();
    if (source.UniList) {
        if (!UniList) UniList = std::make_unique<TUniversalList>();
        UniList->Assign(source.UniList.get(), false, true, 0, false);
    }
    copyList(IntegerList, source.IntegerList);
    copyTable(IntegerList2D, source.IntegerList2D);
    copyList(DoubleList, source.DoubleList);
    copyTable(DoubleList2D, source.DoubleList2D);
    copyList(IntegerDoubleList, source.IntegerDoubleList);
}

void UniMultiListValue::resetObjectStatus() {
    if (!UniList) return;
    // Only the store list holds objects with a status; the number lists have nothing to reset.
    UniList->ForEachObject([](TUniversalObject& o) { o.ResetStatus(false); });
}

void UniMultiListValue::save(TUniStream& stream, int version) const {
    // The order is part of the format: load tests for the lists one after the other in this
    // sequence and never goes back. Lists that do not exist leave no trace in the stream.
    if (UniList) UniList->WriteListRecord(stream, version);
    if (IntegerList) IntegerList->SaveTo_MemoryStream(stream, false);
    if (IntegerList2D) IntegerList2D->SaveTo_MemoryStream(stream, false);
    if (DoubleList) DoubleList->SaveTo_MemoryStream(stream, false);
    if (DoubleList2D) DoubleList2D->SaveTo_MemoryStream(stream, false);
    if (IntegerDoubleList) IntegerDoubleList->SaveTo_MemoryStream(stream, false);
    stream.writeByte(tokMultiListEnd);
}

void UniMultiListValue::load(TUniStream& stream, int version) {
    uint8_t token = stream.readByte();
    // Finishes one list: a failed read throws, otherwise the byte that announces the next list or
    // the end is fetched.
    const auto next = [&](bool ok) {
        if (!ok) damagedList();
        token = stream.readByte();
    };
    // Each test looks at the one byte read ahead. With only an integer and a double list stored,
    // the integer test matches, next fetches the double list's token, the 2D integer test fails on
    // it, and the double test takes it.
    if (token == tokListStart) {
        UniList = std::make_unique<TUniversalList>();
        UniList->ReadListRecord(stream, version);
        // ReadListRecord gives no result to check, so only the token is moved on.
        next(true);
    }
    if (token == TIntegerList::StreamByte()) {
        IntegerList = std::make_unique<TIntegerList>();
        next(IntegerList->LoadFrom_MemoryStream(stream));
    }
    if (token == TIntegerList2D::StreamByte()) {
        IntegerList2D = std::make_unique<TIntegerList2D>(1);
        next(IntegerList2D->LoadFrom_MemoryStream(stream));
    }
    if (token == TDoubleList::StreamByte()) {
        DoubleList = std::make_unique<TDoubleList>();
        next(DoubleList->LoadFrom_MemoryStream(stream));
    }
    if (token == TDoubleList2D::StreamByte()) {
        DoubleList2D = std::make_unique<TDoubleList2D>(1);
        next(DoubleList2D->LoadFrom_MemoryStream(stream));
    }
    if (token == TIntegerDoubleList::StreamByte()) {
        IntegerDoubleList = std::make_unique<TIntegerDoubleList>();
        next(IntegerDoubleList->LoadFrom_MemoryStream(stream));
    }
}

int UniMultiListValue::saveSize() const {
    // Starts at 1 for the closing tokMultiListEnd byte. A list added to save must be added here
    // too, or the announced size is too small.
    int size = 1;
    if (UniList) size += UniList->SaveSize();
    if (IntegerList) size += IntegerList->GetSaveSize();
    if (IntegerList2D) size += IntegerList2D->GetSaveSize();
    if (DoubleList) size += DoubleList->GetSaveSize();
    if (DoubleList2D) size += DoubleList2D->GetSaveSize();
    if (IntegerDoubleList) size += IntegerDoubleList->GetSaveSize();
    return size;
}

namespace {
template <class L, class... Args> L* prepare(std::unique_ptr<L>& list, Args... args) {
    // The arguments count only on creation: asking for 3 columns when a table with 2 exists
    // returns that table unchanged, contents included. The list stays owned by the property.
    if (!list) list = std::make_unique<L>(args...);
    return list.get();
}
} // namespace

template <class Form> TUniversalList* TMultiListForm<Form>::PrepareUniList() {
    return prepare(FLists.UniList);
}
template <class Form> TIntegerList* TMultiListForm<Form>::PrepareIntegerList() {
    return prepare(FLists.IntegerList);
}
template <class Form> TIntegerList2D* TMultiListForm<Form>::PrepareIntegerList2D(int countOfCol) {
    return prepare(FLists.IntegerList2D, countOfCol);
}
template <class Form> TDoubleList* TMultiListForm<Form>::PrepareDoubleList() {
    return prepare(FLists.DoubleList);
}
template <class Form> TDoubleList2D* TMultiListForm<Form>::PrepareDoubleList2D(int countOfCol) {
    return prepare(FLists.DoubleList2D, countOfCol);
}
template <class Form> TIntegerDoubleList* TMultiListForm<Form>::PrepareIntegerDoubleList() {
    return prepare(FLists.IntegerDoubleList);
}

// The Prepare methods are defined in this source file only, so each base class used with the
// template needs its instantiation here, matched by the extern declaration in the header.
template class TMultiListForm<TPropertyObject>;
template class TMultiListForm<TPropertyObject_Short>;

void TPr_MultiList::Assign(const TPropertyObject& source) {
    const auto& s = UniSameClassAs(*this, source);
    FLists.assign(s.FLists);
    assignLongCommon(s);
}

void TPr_MultiList_Short::Assign(const TPropertyObject_Short& source) {
    const auto& s = UniSameClassAs(*this, source);
    FLists.assign(s.FLists);
    assignCommon(s);
}
