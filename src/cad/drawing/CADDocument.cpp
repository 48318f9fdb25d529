#include "cad/drawing/CADDocument.h"

#include "cad/drawing/CADDimStyle.h"
#include "cad/drawing/CADGlobals.h"
#include "cad/drawing/CADLType.h"
#include "cad/drawing/CADLayer.h"
#include "cad/drawing/CADLayout.h"
#include "cad/drawing/CADPaperSpace.h"
#include "cad/drawing/CADStyle.h"
#include "cad/entities/CADBlock.h"
#include "cad/scene/ACADColors.h"
#include "cad/scene/GLMaterial.h"

TCAD_Document::TCAD_Document() {
    Globals = std::make_unique<TCAD_Globals>(this);
    Globals->Initialize();
    Layers = std::make_unique<TCAD_LayerList>(this);
    Styles = std::make_unique<TCAD_StyleList>(this);
    DimStyles = std::make_unique<TCAD_DimStyleList>(this);
    LTypes = std::make_unique<TCAD_LTypeList>(this);
    Blockliste = std::make_unique<TCAD_BlockList>(this);
    PaperSpaces = std::make_unique<TCAD_PaperSpaceList>(this);
    ModelSpaces = std::make_unique<TCAD_ModelSpaceList>(this);
    Layouts = std::make_unique<TCAD_LayoutList>(this);
    FMaterialLibrary = std::make_unique<TGLMaterialLibrary>();
    FCADColors = std::make_unique<TKVBCADColors>();
}

TCAD_Document::~TCAD_Document() {
    FCurrentSpace = nullptr;
    LTypes.reset();
    Styles.reset();
    DimStyles.reset();
    Layers.reset();
    Blockliste.reset();
    Layouts.reset();
    PaperSpaces.reset();
    ModelSpaces.reset();
    Globals.reset();
    FMaterialLibrary.reset();
    FCADColors.reset();
    FCurrentLayer = nullptr;
    FCurrentStyle = nullptr;
    FCurrentDimStyle = nullptr;
    FCurrentLType = nullptr;
}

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

std::int32_t TCAD_Document::CurrentLayerID() const {
    if (!FCurrentLayer && Layers && Layers->Count() > 0) FCurrentLayer = Layers->GetLayer(0);
    return FCurrentLayer ? FCurrentLayer->ID() : 0;
}

std::int32_t TCAD_Document::CurrentLineTypeID() {
    if (!FCurrentLType && LTypes) FCurrentLType = LTypes->Find(0);
    return FCurrentLType ? FCurrentLType->ID() : 0;
}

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

void ClearAllLtypeELists_Document(TCAD_Document* document) {
    if (!document) return;
    if (document->TreeWalks.ClearAllLtypeELists) document->TreeWalks.ClearAllLtypeELists();
    if (!document->Blockliste) return;
    for (int i = 0; i < document->Blockliste->Count(); ++i)
        document->Blockliste->GetItem(i)->EntityList()->ClearAllLtypeELists();
}
