/*
 * Implements the paper and model spaces and the tables that own them. Most setters of a space fire
 * only on a real change, while the copying methods write the fields quietly and fire once at the
 * end. The tables fire on their own account when their contents change, though not on every path.
 * Their Releasing overrides make the document drop its current space when that is the space handed
 * in. The model space table refills itself after each clearing, so its other methods can count on
 * one space being there.
 */
#include "cad/drawing/CADPaperSpace.h"

#include "cad/drawing/CADDocument.h"

using tablerules::SameTextIgnoringCase;

TCAD_Space::~TCAD_Space() = default;

void TCAD_Space::Fire() {
    if (OnChange) OnChange(this);
}

void TCAD_Space::SetName(const QString& value) {
    if (value == FName) return;
    FName = value;
    Fire();
}

void TCAD_Space::SetSpaceHandle(const QString& value) {
    if (value == FHandle) return;
    FHandle = value;
    Fire();
}

void TCAD_Space::SetFlag(std::uint8_t value) {
    if (value == FFlag) return;
    FFlag = value;
    Fire();
}

void TCAD_Space::SetBasePoint(const TPoint3D& value) {
    if (value.Equals(FBasePoint, 0)) return;
    FBasePoint = value;
    Fire();
}

void TCAD_Space::SetDescription(const QString& value) {
    // With "Plan" stored, "PLAN" is ignored and no event follows; AssignSpace, in contrast, copies
    // the text exactly.
    if (SameTextIgnoringCase(value, FDescription)) return;
    FDescription = value;
    Fire();
}

void TCAD_Space::SetLayoutObjHandle(const QString& value) {
    FLayoutObjHandle = value;
    Fire();
}

// Fires nothing itself, so each assign can finish its copying before listeners are told.
void TCAD_Space::AssignSpace(const TCAD_Space& source, bool withBasePoint) {
    FName = source.FName;
    FHandle = source.FHandle;
    FFlag = source.FFlag;
    FXRefPath = source.FXRefPath;
    if (withBasePoint) FBasePoint = source.FBasePoint;
    FDescription = source.FDescription;
    FLayoutObjHandle = source.FLayoutObjHandle;
}

TCAD_PaperSpace::TCAD_PaperSpace(TCAD_Document* ADocument)
    : FEntityList(std::make_unique<TCAD_EntityList>(ADocument, eltStandard)) {}

TCAD_PaperSpace::~TCAD_PaperSpace() {
    // The callbacks go first because the entity list is destroyed only after this body has run.
    OnChange = {};
    OnAfterSaveToStream = OnAfterLoadFromStream = OnBeforeSaveToStream = OnBeforeLoadFromStream = {};
}

void TCAD_PaperSpace::SetEntityList(const TCAD_EntityList* value) {
    if (value && value != FEntityList.get()) FEntityList->assign(value);
}

void TCAD_PaperSpace::assign(const TCAD_PaperSpace& Source) {
    if (&Source == this) return;
    AssignSpace(Source, true);
    // The entities are copied before Fire, so a listener already sees the complete space.
    FEntityList->assign(Source.FEntityList.get());
    Fire();
}

TCAD_Entity* TCAD_PaperSpace::GetEntityByHandle(const QString& Handle) const {
    return FEntityList->GetEntityByHandle(Handle);
}

bool TCAD_PaperSpace::max_min_extents(TPoint3D& emax, TPoint3D& emin) const {
    return FEntityList->max_min_extents(emax, emin);
}

TCAD_ModelSpace::TCAD_ModelSpace(TCAD_Document*) {}

void TCAD_ModelSpace::assign(const TCAD_ModelSpace& Source) {
    if (&Source == this) return;
    AssignSpace(Source, false);
    Fire();
}

namespace {

void ForgetCurrentSpace(TCAD_Document* document, const TCAD_Space* space) {
    // Compares addresses only, so another space with the same name or handle stays current.
    if (document && document->CurrentSpace() == space) document->SetCurrentSpace(nullptr);
}

} // namespace

TCAD_PaperSpaceList::TCAD_PaperSpaceList(TCAD_Document* ADocument) : TCAD_EntryTable(ADocument, -6) {}

TCAD_PaperSpaceList::~TCAD_PaperSpaceList() {
    OnChange = {};
    // Done here and not left to the base destructor, where a virtual call would no longer reach
    // this class's Releasing.
    FreeAll();
}

void TCAD_PaperSpaceList::Releasing(TCAD_PaperSpace* space) {
    ForgetCurrentSpace(Document(), space);
}

int TCAD_PaperSpaceList::Add(std::unique_ptr<TCAD_PaperSpace> PaperSpace) {
    if (!PaperSpace) return -1;
    Append(std::move(PaperSpace), true);
    Fire(this);
    return Count() - 1;
}

TCAD_PaperSpace* TCAD_PaperSpaceList::NewPaperSpace(const QString& PaperSpaceName) {
    return Append(MakeNamed(PaperSpaceName), true);
}

int TCAD_PaperSpaceList::Create_Or_Find_PaperSpace(const QString& PaperSpaceName) {
    const int index = IndexOfName(PaperSpaceName);
    // Only a newly made space makes the table fire, through Add; a found one just gives its index.
    return index >= 0 ? index : Add(MakeNamed(PaperSpaceName));
}

void TCAD_PaperSpaceList::Clear() {
    FreeAll();
    Fire(this);
}

void TCAD_PaperSpaceList::Assign(const TCAD_PaperSpaceList& PaperSpaceList) {
    if (&PaperSpaceList == this) return;
    // Fires while the table is empty. Each copied space then fires from its own assign, before the
    // table values below are taken over.
    Clear();
    for (const auto& space : PaperSpaceList.FItems)
        NewPaperSpace(space->Name())->assign(*space);
    TakeStatus(PaperSpaceList);
    LastUpdate = PaperSpaceList.LastUpdate;
    UpdateNr = PaperSpaceList.UpdateNr;
    Serverinfo = PaperSpaceList.Serverinfo;
    SecurityValue = PaperSpaceList.SecurityValue;
    SortOrder = PaperSpaceList.SortOrder;
}

TCAD_Entity* TCAD_PaperSpaceList::GetEntityByHandle(const QString& Handle) const {
    for (const auto& space : FItems)
        if (TCAD_Entity* entity = space->GetEntityByHandle(Handle)) return entity;
    return nullptr;
}

TCAD_ModelSpaceList::TCAD_ModelSpaceList(TCAD_Document* ADocument) : TCAD_EntryTable(ADocument, -8) {
    CreateStandardModelSpace();
}

TCAD_ModelSpaceList::~TCAD_ModelSpaceList() {
    OnChange = {};
    FreeAll();
}

void TCAD_ModelSpaceList::Releasing(TCAD_ModelSpace* space) {
    ForgetCurrentSpace(Document(), space);
}

TCAD_ModelSpace* TCAD_ModelSpaceList::GetOrAddModelSpace(const QString& name) {
    // For an empty table the index is -1, and the next line relies on Get answering that with
    // null.
    TCAD_ModelSpace* space = Get(Count() - 1);
    if (!space) space = Append(MakeNamed(name), true);
    Fire(this);
    return space;
}

void TCAD_ModelSpaceList::CreateStandardModelSpace() {
    const QString standard = QStringLiteral("Modellbereich");
    TCAD_ModelSpace* space = GetOrAddModelSpace(standard);
    // Set directly, so the space itself stays quiet. GetOrAddModelSpace has already fired once
    // without the handle, and the event below follows with it in place.
    space->FHandle = standard;
    Fire(this);
}

void TCAD_ModelSpaceList::Clear() {
    FreeAll();
    CreateStandardModelSpace();
    // The third table event of one Clear, after the two from CreateStandardModelSpace.
    Fire(this);
}

void TCAD_ModelSpaceList::Assign(const TCAD_ModelSpaceList& ModelSpaceList) {
    if (&ModelSpaceList == this) return;
    Clear();
    // Clear has left one standard space, and GetOrAddModelSpace returns that one on each pass.
    // Sources A and B therefore end as a single space with B's values, and the base point stays at
    // the new space's 0, 0, 0.
    for (const auto& space : ModelSpaceList.FItems)
        GetOrAddModelSpace(space->Name())->assign(*space);
    TakeStatus(ModelSpaceList);
}
