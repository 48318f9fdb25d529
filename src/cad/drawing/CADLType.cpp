/*
 * Keeps a document's line types, their dash patterns and the complex elements that belong to the
 * dashes. The list owns its line types and gives new ones a free ID, while the document only
 * points to its current one, so the list resets that pointer before it frees the type. Drawing a
 * pattern goes to an installed generator or, without one, to the built-in walk.
 */
#include "cad/drawing/CADLType.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADGlobals.h"
#include "cad/drawing/TableRules.h"
#include "platform/RuntimeErrors.h"

#include <cmath>

using namespace tablerules;

namespace {

// One generator serves all line types. As a local static it is created on first use, so it can be
// installed even during static initialisation.
TCAD_LType::PatternGenerator& Generator() {
    static TCAD_LType::PatternGenerator generator;
    return generator;
}

double OffsetDistance(const TComplexLineType& element) {
    return std::sqrt(element.Flag44 * element.Flag44 + element.Flag45 * element.Flag45);
}

struct StandardLType {
    const char* name;
    const char* description;
    double patternLength;
    std::vector<double> dashes;
};

// The pattern length is the sum of the dash amounts without their signs: 5, -5, 0, -5 gives 15. As
// in DXF, a negative value is a gap and 0 a dot. The order matters, since Clear makes the first
// entry current.
const StandardLType StandardLTypes[] = {
    {"Continuous", "Solid __________", 0, {}},
    {"Dashed line", "Dashed line - - - - - ", 10, {5, -5}},
    {"Dotted line", "Dotted line . . . . . . .", 5, {-5, 0}},
    {"Dash-dotted line", "Dash-dotted line - . - . - . - ", 15, {5, -5, 0, -5}},
    {"Dash-dot-dotted line", "Dash-dot-dotted line - . . - . .", 20, {5, -5, 0, -5, 0, -5}},
};

} // namespace

// Only the length of the offset counts: offsets (3, 4) and (0, 5) both give 5 and compare as
// equal. IndexOf and Remove rely on this, so they can find an element that differs in its other
// values.
int TComplexLineTypeComparer::Compare(const TComplexLineType& Left, const TComplexLineType& Right) const {
    const double left = OffsetDistance(Left);
    const double right = OffsetDistance(Right);
    return left < right ? -1 : (left > right ? 1 : 0);
}

void TComplexLineTypeList::Assign(const TComplexLineTypeList& Source) {
    // Without this test a self-assignment would clear the very elements it is about to copy.
    if (&Source == this) return;
    FList.clear();
    for (const auto& element : Source.FList)
        Add(*element);
}

int TComplexLineTypeList::Add(const TComplexLineType& ComplexLineType) {
    FList.push_back(std::make_unique<TComplexLineType>(ComplexLineType));
    return Count() - 1;
}

// Each element has its own allocation, so the returned pointer stays valid while the list grows,
// until that element is deleted or replaced.
TComplexLineType* TComplexLineTypeList::NewItem() {
    FList.push_back(std::make_unique<TComplexLineType>());
    return FList.back().get();
}

void TComplexLineTypeList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListIndexOutOfRange(Index);
}

void TComplexLineTypeList::Delete(int Index) {
    CheckIndex(Index);
    FList.erase(FList.begin() + Index);
}

TComplexLineType& TComplexLineTypeList::GetItem(int Index) const {
    CheckIndex(Index);
    return *FList[std::size_t(Index)];
}

// Puts a new object in the slot, so pointers and references to the old element end here.
void TComplexLineTypeList::SetItem(int Index, const TComplexLineType& Value) {
    CheckIndex(Index);
    FList[std::size_t(Index)] = std::make_unique<TComplexLineType>(Value);
}

int TComplexLineTypeList::IndexOf(const TComplexLineType& ComplexLineType) const {
    const TComplexLineTypeComparer comparer;
    return FirstIndexWhere(
        FList, [&](const TComplexLineType& e) { return comparer.Compare(e, ComplexLineType) == 0; });
}

// Answers the index the element had before removal, or a negative value if none matched.
int TComplexLineTypeList::Remove(const TComplexLineType& Value) {
    const int index = IndexOf(Value);
    if (index >= 0) Delete(index);
    return index;
}

void TLinestyle::Assign(const TLinestyle& Source) {
    if (&Source == this) return;
    FComplexElement.Assign(Source.FComplexElement);
    Flag73 = Source.Flag73;
    GlobalScale = Source.GlobalScale;
    PatternLength = Source.PatternLength;
    Color = Source.Color;
    FDashLength.Assign(&Source.FDashLength);
}

void TCAD_LType::InstallPatternGenerator(PatternGenerator generator) {
    Generator() = std::move(generator);
}

TCAD_LType::TCAD_LType(const QString& LTypeName, TCAD_LTypeList* Parent_)
    : FParentlist(Parent_), FName(LTypeName) {}

// Copies the ID and the handle as well, but not the parent list or the position in the dash walk.
// A copy placed in the same list therefore shares its ID with the source until it is given
// another.
void TCAD_LType::Assign(const TCAD_LType& source) {
    if (&source == this) return;
    FName = source.FName;
    FID = source.FID;
    FFlag70 = source.FFlag70;
    FDescription = source.FDescription;
    FFlag72 = source.FFlag72;
    FHandle = source.FHandle;
    FLinestyle.Assign(source.FLinestyle);
}

// A type without a handle and with an ID below 5 counts as used without a search. For the rest the
// document's tree decides, and without a document the answer is no.
bool TCAD_LType::IsLTypeUsed() const {
    if (FHandle.isEmpty() && FID < 5) return true;
    const TCAD_Document* document = FParentlist ? FParentlist->Document() : nullptr;
    return document && document->IsLTypeUsedInTree(FID);
}

// Steps through the pattern in a circle and remembers its place between calls: with Flag73 at 4,
// index 3 is followed by 0.
double TCAD_LType::NextDash() {
    FCurDashIndex = FCurDashIndex + 1 < FLinestyle.Flag73 ? FCurDashIndex + 1 : 0;
    // A pattern whose element count disagrees with its lengths has no length there.
    if (FCurDashIndex >= FLinestyle.dashlength().Count()) return 0;
    return FLinestyle.dashlength().Get(FCurDashIndex);
}

void TCAD_LType::GetLTypePoints(TCAD_Entity* Entity, TCAD_EntityList* Entitylist) const {
    if (Generator())
        Generator()(*this, Entity, Entitylist);
    else
        WalkPattern(Entity, Entitylist);
}

int cadltypes::TCAD_LayerComparer::Compare(const TCAD_LType* Left, const TCAD_LType* Right) const {
    return Left->ID() < Right->ID() ? -1 : (Left->ID() > Right->ID() ? 1 : 0);
}

TCAD_LTypeList::TCAD_LTypeList(TCAD_Document* Document) : FDocument(Document) {}

TCAD_LTypeList::~TCAD_LTypeList() {
    ForgetIfCurrent(nullptr);
}

// Null stands for any line type and is used when the whole list goes. Otherwise the document's
// pointer is reset only if it refers to the given one.
void TCAD_LTypeList::ForgetIfCurrent(const TCAD_LType* ltype) {
    if (!FDocument || !FDocument->CurrentLType()) return;
    if (!ltype || FDocument->CurrentLType() == ltype) FDocument->SetCurrentLType(nullptr);
}

void TCAD_LTypeList::Clear(bool CreateStandard) {
    // Must come before the entries are freed, or the document would be left with a dangling
    // pointer.
    ForgetIfCurrent(nullptr);
    FLTypes.clear();
    if (!CreateStandard) return;
    CreateStandardLTypes();
    if (FDocument) FDocument->SetCurrentLType(Find(0));
}

void TCAD_LTypeList::CreateStandardLTypes() {
    for (const StandardLType& standard : StandardLTypes) {
        TCAD_LType* ltype = NewLType(QLatin1String(standard.name));
        ltype->SetFlag70(0);
        ltype->SetDescription(QLatin1String(standard.description));
        TLinestyle& style = ltype->Linestyle();
        style.PatternLength = standard.patternLength;
        // NextDash wraps at this count, so it has to match the number of lengths added below.
        style.Flag73 = std::uint8_t(standard.dashes.size());
        // Without a document there is no seed, so the handle stays empty; IsLTypeUsed allows for
        // such types.
        if (FDocument) ltype->SetHandle(FDocument->Globals->IncHandseed());
        for (double dash : standard.dashes) {
            style.dashlength().NewItem(dash);
            // Each dash gets an empty complex element, so both lists keep the same length and
            // index.
            style.complexelement().NewItem()->Clear();
        }
    }
}

// Takes ownership but leaves ID and parent as they are; NewLType is the way to get both set.
int TCAD_LTypeList::Add(std::unique_ptr<TCAD_LType> LType) {
    FLTypes.push_back(std::move(LType));
    return Count() - 1;
}

TCAD_LType* TCAD_LTypeList::NewLType(const QString& LType_Name) {
    auto ltype = std::make_unique<TCAD_LType>(LType_Name, this);
    // The ID is chosen before the type joins the list, so its own initial ID does not count as
    // taken.
    ltype->SetID(GetLocalFree_LTypeID());
    FLTypes.push_back(std::move(ltype));
    return FLTypes.back().get();
}

void TCAD_LTypeList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListIndexOutOfRange(Index);
}

// A bad index throws, while Continuous and the document's current line type are refused with a
// warning and False.
bool TCAD_LTypeList::Delete(int Index) {
    CheckIndex(Index);
    const TCAD_LType* current = FDocument ? FDocument->CurrentLType() : nullptr;
    if (Index == IndexOfName(QStringLiteral("Continuous")) ||
        (current && Index == IndexOfID(current->ID()))) {
        WarnRefusedDeletion(QStringLiteral("Can not delete LType"));
        return false;
    }
    ForgetIfCurrent(FLTypes[std::size_t(Index)].get());
    FLTypes.erase(FLTypes.begin() + Index);
    return true;
}

// Of several equal names the last one is found; the searches by handle and by ID work the same
// way.
int TCAD_LTypeList::IndexOfName(const QString& LTypeName) const {
    return LastIndexWhere(FLTypes, [&](const TCAD_LType& l) { return l.Name() == LTypeName; });
}

int TCAD_LTypeList::IndexOfHandle(const QString& LTypeHandle) const {
    return LastIndexWhere(FLTypes, [&](const TCAD_LType& l) { return l.Handle() == LTypeHandle; });
}

int TCAD_LTypeList::IndexOfID(std::int32_t LTypeID) const {
    return LastIndexWhere(FLTypes, [&](const TCAD_LType& l) { return l.ID() == LTypeID; });
}

TCAD_LType* TCAD_LTypeList::GetLType_ByHandle(const QString& LType_Handle_) const {
    return Find(IndexOfHandle(LType_Handle_));
}

TCAD_LType* TCAD_LTypeList::GetLType_ByID(std::int32_t LType_ID_) const {
    return Find(IndexOfID(LType_ID_));
}

std::int32_t TCAD_LTypeList::GetLocalFree_LTypeID() const {
    return SmallestFreeID(FLTypes, [](const TCAD_LType& l) { return l.ID(); });
}

TCAD_LType* TCAD_LTypeList::GetItem(int Index) const {
    CheckIndex(Index);
    return FLTypes[std::size_t(Index)].get();
}

void TCAD_LTypeList::SetItem(int Index, std::unique_ptr<TCAD_LType> Value) {
    CheckIndex(Index);
    // The old entry is freed by the assignment below, so the document must let go of it first.
    ForgetIfCurrent(FLTypes[std::size_t(Index)].get());
    FLTypes[std::size_t(Index)] = std::move(Value);
}

TCAD_LType* TCAD_LTypeList::Find(int Index) const {
    return EntryAt(FLTypes, Index);
}
