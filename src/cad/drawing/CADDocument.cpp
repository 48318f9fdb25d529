/*
 * Builds, resets and tears down a drawing: the tree of floors, groups and constructions, the
 * tables of layers, styles and line types, the blocks, the spaces and the helpers for selection
 * and view. The document owns these parts and also keeps raw pointers to the current ones, which
 * have to be cleared or replaced when their targets go, so the order of steps in New and in the
 * destructor matters. The constructor creates the parts and New gives them their starting content.
 * Many of the remaining methods pass a question on to a part, often with a null test for the time
 * when parts are not yet built or already freed.
 */
#include "cad/drawing/CADDocument.h"

#include "cad/drawing/CADDimStyle.h"
#include "cad/drawing/CADGlobals.h"
#include "cad/drawing/CADLType.h"
#include "cad/drawing/CADLayer.h"
#include "cad/drawing/CADLayout.h"
#include "cad/drawing/CADLimits.h"
#include "cad/drawing/CADPaperSpace.h"
#include "cad/drawing/CADStyle.h"
#include "cad/drawing/CADTools.h"
#include "cad/drawing/CAD_View.h"
#include "cad/drawing/UniversalCAD.h"
#include "cad/entities/CADBlock.h"
#include "cad/entities/CADEntity.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/EntityKinds.h"
#include "cad/geometry/CubePoints.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/Point3DList.h"
#include "cad/scene/ACADColors.h"
#include "cad/scene/GLFontManager.h"
#include "cad/scene/GLMaterial.h"
#include "platform/RuntimeErrors.h"

namespace {
// Start values of an empty box: the maximum begins far below and the minimum far above, so the
// first point replaces both. A value still in place afterwards means that nothing was measured.
constexpr std::int32_t NoExtentMax = -2147483647;
constexpr std::int32_t NoExtentMin = 2147483647;
// The limits fall back to a cube from -200 to 200 on each axis when there is nothing to measure.
constexpr long double StandardLimit = 200;

void ResetExtents(TPoint3D& emax, TPoint3D& emin) {
    emax = {NoExtentMax, NoExtentMax, NoExtentMax};
    emin = {NoExtentMin, NoExtentMin, NoExtentMin};
}

// From a reset box the point (5, 2, 0) becomes both corners; a second point (1, 7, 0) then gives
// the maximum (5, 7, 0) and the minimum (1, 2, 0).
void Widen(TPoint3D& emax, TPoint3D& emin, const TPoint3D& p) {
    emax = {std::max(emax.x, p.x), std::max(emax.y, p.y), std::max(emax.z, p.z)};
    emin = {std::min(emin.x, p.x), std::min(emin.y, p.y), std::min(emin.z, p.z)};
}

// The extent corners of the visible entities below aList, visible objects only (as the limits take them).
void AddEntityExtentCorners(const TUniversalCADList& aList, TPointList& aCorners) {
    for (int i = 0; i < aList.Count(); ++i) {
        const TUniversalCADObject& object = *aList.Get(i);
        // A hidden object takes its whole subtree out, even children that are themselves marked
        // visible.
        if (!object.IsVisible()) continue;
        if (const TCAD_EntityList* entities = object.Entities())
            for (int k = 0; k < entities->Count(); ++k) {
                TPoint3D emax, emin;
                // Reset for each entity, so that every one contributes its own box and not a box
                // grown from those before it.
                ResetExtents(emax, emin);
                // An entity without extents is left out; otherwise the start values would enter
                // the list as corners about two billion units away.
                if (!entities->GetItem(k)->Max_Min_Extents(emax, emin)) continue;
                const TPointList corners = GetBoxPointsFromCorners(emax, emin);
                aCorners.insert(aCorners.end(), corners.begin(), corners.end());
            }
        if (const TUniversalCADList* children = object.ChildList())
            AddEntityExtentCorners(*children, aCorners);
    }
}
} // namespace

TCAD_Document::TCAD_Document() {
    // Copies and readers make entities by kind; every kind is known before a document holds one.
    RegisterEntityKinds();
    FGLFontManager = std::make_unique<TFontManager>();
    FDrawingLimits = std::make_unique<TCAD_ViewDimensions>();
    Choose = std::make_unique<TCAD_Choose>(this);
    Zoom = std::make_unique<TCAD_Zoom>(this);
    Fang = std::make_unique<TCAD_Fang>(this);
    FPoint3DList = std::make_unique<TPoint3DList>();
    Globals = std::make_unique<TCAD_Globals>(this);
    // Globals must exist before a table makes an entry: a new dimension style draws its handle
    // from them without a null test.
    Globals->Initialize();
    Floors = std::make_unique<TUniversalCADList>(nullptr, this);
    // The four questions test Floors at each call. The destructor resets Floors while blocks and
    // spaces still exist, and unique_ptr::reset clears the pointer before it deletes the tree, so
    // a question asked in that time is answered with false.
    TreeWalks = {[this](std::int32_t id) { return Floors && Floors->IsLayerUsed(id); },
                 [this](std::int32_t id) { return Floors && Floors->IsLTypeUsed(id); },
                 [this](const QString& name) { return Floors && Floors->IsStyleUsed(name); },
                 [this](const QString& handle) { return Floors && Floors->IsDimStyleUsed(handle); },
                 [this] { ClearAllLtypeELists_Tree(Floors.get()); }};
    Layers = std::make_unique<TCAD_LayerList>(this);
    Styles = std::make_unique<TCAD_StyleList>(this);
    DimStyles = std::make_unique<TCAD_DimStyleList>(this);
    LTypes = std::make_unique<TCAD_LTypeList>(this);
    Blockliste = std::make_unique<TCAD_BlockList>(this);
    PaperSpaces = std::make_unique<TCAD_PaperSpaceList>(this);
    ModelSpaces = std::make_unique<TCAD_ModelSpaceList>(this);
    Layouts = std::make_unique<TCAD_LayoutList>(this);
    FFangStack = std::make_unique<TFangStack>();
    FMaterialLibrary = std::make_unique<TGLMaterialLibrary>();
    FCADColors = std::make_unique<TKVBCADColors>();
}

TCAD_Document::~TCAD_Document() {
    FCurrentSpace = nullptr;
    LTypes.reset();
    Styles.reset();
    // The table's destructor calls back into this document to clear the current dimension style,
    // so it has to run while the members are still alive.
    DimStyles.reset();
    Layers.reset();
    // Choose goes before the tree and Fang after it, so EntityDestroyed finds Choose null and Fang
    // still usable while the tree is being freed.
    Choose.reset();
    Floors.reset();
    Blockliste.reset();
    Layouts.reset();
    FPoint3DList.reset();
    Fang.reset();
    PaperSpaces.reset();
    ModelSpaces.reset();
    Zoom.reset();
    Globals.reset();
    FFangStack.reset();
    FDrawingLimits.reset();
    FGLFontManager.reset();
    FMaterialLibrary.reset();
    FCADColors.reset();
    FCurrentLayer = nullptr;
    FCurrentStyle = nullptr;
    FCurrentDimStyle = nullptr;
    FCurrentLType = nullptr;
    FCurrentFloor = FCurrentGroup = FCurrentConstruction = nullptr;
    ReleaseViews();
}

// With the flag the drawing gets a standard floor, group and construction and the standard table
// entries; without it the tree stays empty, as for a caller that fills it itself. A model space is
// present in both cases.
void TCAD_Document::New(bool StandardFloor_anlegen) {
    FCurrentSpace = nullptr;
    Fang->SelectedConstr.Clear();
    // Chosen entities and the draw entity go before the tree frees them.
    Choose->ChooseSelection().Clear();
    Fang->CurrentDrawEntity = nullptr;
    Floors->Clear();
    // The search for free IDs starts again at -100 and runs downwards, which is possible because
    // the tree is empty by now.
    FInitialID = -100;
    ResetViewForNew();
    // Comes before the tables are refilled, because the new "Standard" dimension style takes its
    // handle from Globals.
    if (StandardFloor_anlegen) Globals->Initialize();
    Blockliste->Clear();
    Layers->Clear(StandardFloor_anlegen);
    LTypes->Clear(StandardFloor_anlegen);
    Styles->Clear(StandardFloor_anlegen);
    DimStyles->Clear(StandardFloor_anlegen);
    PaperSpaces->Clear();
    ModelSpaces->Clear();
    FCurrentSpace = nullptr;
    // The next step takes the space at index 0, so one is made if Clear left none.
    if (ModelSpaces->Count() == 0) ModelSpaces->CreateStandardModelSpace();
    FCurrentSpace = ModelSpaces->Get(0);
    Layouts->Clear();
    FCurrentColIndex = 256;
    FDrawingLimits->Init(StandardLimit, StandardLimit, StandardLimit, -StandardLimit, -StandardLimit,
                         -StandardLimit);
    FPoint3DList->Clear();
    if (StandardFloor_anlegen) {
        // Initialize_Standard has to leave a floor with a group that holds a construction, since
        // the next lines follow that path without null tests.
        Floors->Initialize_Standard(TypID_Floor);
        FCurrentFloor = Floors->Get(0);
        FCurrentGroup = FCurrentFloor->ChildList()->Get(0);
        FCurrentConstruction = FCurrentGroup->ChildList()->Get(0);
        if (Layers->Count() > 0) FCurrentLayer = Layers->GetLayer(0);
        if (LTypes->Count() > 0) FCurrentLType = LTypes->Find(0);
    } else {
        FCurrentFloor = FCurrentGroup = FCurrentConstruction = nullptr;
    }
    InvalidateView();
}

// Counts down from FInitialID past the IDs of the document, three of its tables and the objects in
// the tree. If an object holds -100 and nothing holds -101, the result is -101 and the next search
// starts at -102.
std::int32_t TCAD_Document::FindNextFreeID() {
    std::int32_t c = FInitialID;
    for (;;) {
        if (c == FUniobjectID) --c;
        if (c == Layers->UniObjectID()) --c;
        if (c == LTypes->UniObjectID()) --c;
        if (c == Blockliste->UniObjectID()) --c;
        if (!Floors->SearchObjectByID(c, false)) break;
        --c;
    }
    // Starting below the last result keeps an ID from being handed out twice, even if its object
    // is not in the tree yet.
    FInitialID = c - 1;
    return c;
}

// Makes a floor, group and construction current by their indexes. A path that cannot be followed
// selects the first of each instead: if floor 1 has no child list, (1, 0, 0) ends at floor 0, its
// first group and that group's first construction.
void TCAD_Document::SetCurPosition(std::int32_t Floorinx, std::int32_t Groupinx, std::int32_t Coinx) {
    try {
        TUniversalCADObject* floor = Floors->Get(Floorinx);
        TUniversalCADObject* group = floor->ChildList() ? floor->ChildList()->Get(Groupinx) : nullptr;
        // A missing child list raises the same exception as a bad index, so both end in the
        // fallback below.
        if (!group) throw EListIndexOutOfRange(Groupinx);
        TUniversalCADObject* construction = group->ChildList() ? group->ChildList()->Get(Coinx) : nullptr;
        if (!construction) throw EListIndexOutOfRange(Coinx);
        // The pointers change only after the whole path is resolved, so a failure cannot mix a new
        // floor with an old group.
        FCurrentFloor = floor;
        FCurrentGroup = group;
        FCurrentConstruction = construction;
        Fang->SelectedConstr.Clear();
        InvalidateView();
    } catch (const EListIndexOutOfRange&) {
        // Each level depends on the one above; with an empty tree all three become null.
        FCurrentFloor = Floors->Count() > 0 ? Floors->Get(0) : nullptr;
        FCurrentGroup =
            FCurrentFloor && FCurrentFloor->HasObjectChilds() ? FCurrentFloor->ChildList()->Get(0) : nullptr;
        FCurrentConstruction =
            FCurrentGroup && FCurrentGroup->HasObjectChilds() ? FCurrentGroup->ChildList()->Get(0) : nullptr;
    }
}

// The other floors lose only their own flag, and their groups and constructions keep theirs. An
// index out of range therefore leaves every floor hidden.
void TCAD_Document::OnlyIndexedFloorVisible(std::int32_t Index) {
    for (int i = 0; i < Floors->Count(); ++i)
        Floors->Get(i)->SetVisible(false);
    if (Index < 0 || Index >= Floors->Count()) return;
    TUniversalCADObject* floor = Floors->Get(Index);
    floor->SetVisible(true);
    if (!floor->ChildList()) return;
    // The groups and constructions of the chosen floor have flags of their own, so they are
    // switched on too; a hidden group would still hide its contents.
    for (int g = 0; g < floor->ChildList()->Count(); ++g) {
        TUniversalCADObject* group = floor->ChildList()->Get(g);
        group->SetVisible(true);
        if (!group->ChildList()) continue;
        for (int c = 0; c < group->ChildList()->Count(); ++c)
            group->ChildList()->Get(c)->SetVisible(true);
    }
}

// True as soon as one entity's layer ID is found in the layer table. A null construction, a
// missing entity list or an empty one gives false.
bool TCAD_Document::IsThereAVisibleLayer(const TUniversalCADObject* Construction_) const {
    const TCAD_EntityList* entities = Construction_ ? Construction_->Entities() : nullptr;
    if (!entities) return false;
    for (int i = 0; i < entities->Count(); ++i)
        if (Layers->GetLayer_ByID(entities->GetItem(i)->LayerID())) return true;
    return false;
}

// Throws without a current layer, whereas CurrentLayerID falls back to the first layer.
std::int32_t TCAD_Document::GetCurrentLayerIndex() const {
    if (!FCurrentLayer) throw EAssertionFailed(QStringLiteral("No current layer"));
    return Layers->IndexOfID(FCurrentLayer->ID());
}

std::int32_t TCAD_Document::GetCurrentLTypeIndex() const {
    if (!FCurrentLType) throw EAssertionFailed(QStringLiteral("No current line type"));
    return LTypes->IndexOfID(FCurrentLType->ID());
}

// Measures the current space into FDrawingLimits and, if a target is given, passes the result on,
// either as it is or as the box around the transformed limits. Without a view or a current space
// nothing changes.
void TCAD_Document::UpdateTLimit(bool ATransformed, TCAD_ViewDimensions* ACADLimits) {
    if (!HasView() || !FCurrentSpace || !FDrawingLimits) return;
    TPoint3D emax, emin;
    ResetExtents(emax, emin);
    auto* paperSpace = dynamic_cast<TCAD_PaperSpace*>(FCurrentSpace);
    if (dynamic_cast<TCAD_ModelSpace*>(FCurrentSpace)) {
        Floors->UpdateLimits(emax, emin, true);
    } else if (paperSpace) {
        // A paper space without extents keeps the previous limits; the standard cube is not used
        // for it.
        if (!paperSpace->max_min_extents(emax, emin)) return;
    } else {
        return;
    }
    // Start values that are still in place mean that the model space had nothing to measure.
    if (emin.x != NoExtentMin && emax.y != NoExtentMax)
        FDrawingLimits->Init(emax.x, emax.y, emax.z, emin.x, emin.y, emin.z);
    else
        FDrawingLimits->Init(StandardLimit, StandardLimit, StandardLimit, -StandardLimit, -StandardLimit,
                             -StandardLimit);
    if (ATransformed) {
        // The target is checked only here, so FDrawingLimits is already updated when this throws.
        if (!ACADLimits) throw EInvalidArgument(QStringLiteral("Transformed limits need a target"));
        const Matrix* ocs = paperSpace ? &paperSpace->OCS() : GetCurrentOCS();
        // The box is built again from its transformed corners, because a turned box is no longer
        // parallel to the axes. The standard cube turned by 45 degrees about z reaches 200 *
        // 1.414, about 283, in x and y.
        ResetExtents(emax, emin);
        for (const auto& corner : FDrawingLimits->GetCubePoints())
            Widen(emax, emin, ocs ? TransformPoint(corner, *ocs) : corner);
        ACADLimits->Init(emax.x, emax.y, emax.z, emin.x, emin.y, emin.z);
    } else if (ACADLimits) {
        ACADLimits->Assign(*FDrawingLimits);
    }
}

// Empty unless a model space is current.
TPointList TCAD_Document::EntityExtentCorners() const {
    TPointList corners;
    if (Floors && dynamic_cast<TCAD_ModelSpace*>(FCurrentSpace)) AddEntityExtentCorners(*Floors, corners);
    return corners;
}

// The document keeps its own library object and only assigns to it; null leaves it unchanged.
void TCAD_Document::SetMaterialLibrary(const TGLMaterialLibrary* Value) {
    if (Value) FMaterialLibrary->Assign(Value);
}

// Pairs with RestoreFangOptions, which must pop the four values in the order they are pushed here.
void TCAD_Document::SaveFangOptions() {
    FFangStack->Push(FShowAttribs, Zoom->ZoomDetailAvailable, Fang->SearchType(), Zoom->Brennweite());
}

void TCAD_Document::RestoreFangOptions() {
    // These two values sit behind setters, so Pop works on local copies. They start with the
    // present values, which are simply set again if Pop leaves them alone.
    TCADSearch_Type searchType = Fang->SearchType();
    std::uint16_t brennweite = Zoom->Brennweite();
    FFangStack->Pop(FShowAttribs, Zoom->ZoomDetailAvailable, searchType, brennweite);
    Zoom->SetBrennweite(brennweite);
    Fang->SetSearchType(searchType);
}

// Has to be called before the object's memory goes, so that neither the listeners nor the current
// pointers are left with a freed object.
void TCAD_Document::TreeObjectFreeing(TUniversalCADObject* object) {
    FFreeNotice.Notify(object);
    if (FCurrentFloor == object) FCurrentFloor = nullptr;
    if (FCurrentGroup == object) FCurrentGroup = nullptr;
    if (FCurrentConstruction == object) FCurrentConstruction = nullptr;
}

// Drops the entity from the selection and as the draw entity; both hold plain references that
// would otherwise outlive it.
void TCAD_Document::EntityDestroyed(TCAD_Entity* entity) {
    if (Choose) Choose->ChooseSelection().Forget(entity);
    if (Fang && Fang->CurrentDrawEntity == entity) Fang->CurrentDrawEntity = nullptr;
}

// This and the following getters return fixed values while Fang is null, so drawing settings can
// be asked for during teardown.
TCADFang_Style TCAD_Document::FangStyle() const {
    return Fang ? Fang->FangStyle : fsRedAndGrey;
}

std::int32_t TCAD_Document::SelectionColor() const {
    return Fang ? Fang->SelectionColor : 1;
}

std::int32_t TCAD_Document::HighlightColor() const {
    return Fang ? Fang->HighlightColor : 11;
}

std::int32_t TCAD_Document::NotSelectionColor() const {
    return Fang ? Fang->NotSelectionColor : 9;
}

std::uint8_t TCAD_Document::FangBlendIntensity() const {
    return Fang ? Fang->SelectionColorBlendIntensity : 128;
}

bool TCAD_Document::SelectionActive() const {
    return Fang && Fang->SelectedConstr.Count() > 0;
}

TPoint3D TCAD_Document::LastPoint() const {
    return Fang ? Fang->LastPoint : TPoint3D{0, 0, 0};
}

// An unset walk counts as unused; calling an empty std::function would throw.
bool TCAD_Document::IsLayerUsedInTree(std::int32_t LayerID) const {
    return TreeWalks.IsLayerUsed && TreeWalks.IsLayerUsed(LayerID);
}

bool TCAD_Document::IsLTypeUsedInTree(std::int32_t LTypeID) const {
    return TreeWalks.IsLTypeUsed && TreeWalks.IsLTypeUsed(LTypeID);
}

bool TCAD_Document::IsStyleUsedInTree(const QString& Stylename) const {
    return TreeWalks.IsStyleUsed && TreeWalks.IsStyleUsed(Stylename);
}

bool TCAD_Document::IsDimStyleUsedInTree(const QString& DimStyleHandle) const {
    return TreeWalks.IsDimStyleUsed && TreeWalks.IsDimStyleUsed(DimStyleHandle);
}

// The getters that read Globals have no null test, so they may be called only while Globals
// exists.
std::int32_t TCAD_Document::OSMode() const {
    return Globals->OSMode;
}

bool TCAD_Document::SPLFrame() const {
    return Globals->SPLFrame != 0;
}

bool TCAD_Document::Fillmode() const {
    return Globals->Fillmode != 0;
}

double TCAD_Document::LTScale() const {
    return Globals->LTScale();
}

std::int32_t TCAD_Document::PDMode() const {
    return Globals->PDMode;
}

double TCAD_Document::PDSize() const {
    return Globals->PDSize;
}

QString TCAD_Document::IncHandseed() {
    return Globals->IncHandseed();
}

// Makes the first layer current if none is, so even this const call can change FCurrentLayer. With
// no layers the result is 0.
std::int32_t TCAD_Document::CurrentLayerID() const {
    if (!FCurrentLayer && Layers && Layers->Count() > 0) FCurrentLayer = Layers->GetLayer(0);
    return FCurrentLayer ? FCurrentLayer->ID() : 0;
}

std::int32_t TCAD_Document::CurrentLineTypeID() {
    if (!FCurrentLType && LTypes) FCurrentLType = LTypes->Find(0);
    return FCurrentLType ? FCurrentLType->ID() : 0;
}

// The destructor frees the tables before the tree and the blocks, so a lookup in that time gets
// null.
const TCAD_LayerView* TCAD_Document::LayerByID(std::int32_t id) const {
    return Layers ? Layers->GetLayer_ByID(id) : nullptr;
}

const TCAD_LTypeView* TCAD_Document::LineTypeByID(std::int32_t id) const {
    return LTypes ? LTypes->GetLType_ByID(id) : nullptr;
}

const TCAD_LTypeView* TCAD_Document::LineTypeByIndex(std::int32_t index) const {
    return LTypes ? LTypes->Find(index) : nullptr;
}

const TCAD_LTypeView* TCAD_Document::FirstLineType() const {
    return LineTypeByIndex(0);
}

const TCAD_LTypeView* TCAD_Document::CurrentLineType() const {
    return FCurrentLType;
}

const TCAD_DimStyleView* TCAD_Document::DimStyleByHandle(const QString& handle) const {
    return DimStyles ? DimStyles->GetDimStyle_ByHandle(handle) : nullptr;
}

// Comes from Globals and not from the style table, so it is there even when the table has no
// "Standard".
const TCAD_DimStyleView* TCAD_Document::StandardDimStyle() const {
    return Globals ? &Globals->Dimstyle() : nullptr;
}

// The tree is searched first, so its entity wins if a paper space holds the same handle. Entities
// inside blocks are not searched.
TCAD_Entity* TCAD_Document::EntityByHandle(const QString& handle) const {
    if (Floors)
        if (TCAD_Entity* entity = Floors->GetEntityByHandle(handle, false)) return entity;
    return PaperSpaces ? PaperSpaces->GetEntityByHandle(handle) : nullptr;
}

// Covers the tree and the entity list of each block. The two are tested separately, so the blocks
// are still cleared when the tree walk is not set.
void ClearAllLtypeELists_Document(TCAD_Document* document) {
    if (!document) return;
    if (document->TreeWalks.ClearAllLtypeELists) document->TreeWalks.ClearAllLtypeELists();
    if (!document->Blockliste) return;
    for (int i = 0; i < document->Blockliste->Count(); ++i)
        document->Blockliste->GetItem(i)->EntityList()->ClearAllLtypeELists();
}
