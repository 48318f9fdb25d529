#pragma once
// What an entity and an entity list need of their drawing document, declared here so that the entities
// sit below the document: the document implements DocumentServices for its lists and EntityListOwner for
// the tree objects that own lists. Tables are reached as read-only views.
#include "cad/geometry/Point.h"
#include "cad/geometry/Point3D.h"
#include "cad/scene/GLColor.h"
#include "foundation/EnumNames.h"
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>

class TKVBCADColors;
class TGLMaterialLibrary;
class TFontManager;
class TCAD_Entity;
class TCAD_EntityList;
class TCAD_BlockList;
class TGLLightSource;
struct TRenderContextInfo;
struct TParentDrawStates;
class TCAD_DimStyleView;

// How selected and highlighted constructions are coloured.
#define FASTRION_TCADFang_Style_VALUES(X)                                                                    \
    X(fsFangBold)                                                                                            \
    X(fsRedAndGrey) X(fsBlinking) X(fsRed_and_Bold) X(fsBlendedAndBold) X(fsBlendedAndBold_OnlyBlendTextures)
FASTRION_ENUM(TCADFang_Style, uint8_t, "DocumentServices", FASTRION_TCADFang_Style_VALUES)

// A layer of the document's layer table.
class TCAD_LayerView {
public:
    virtual ~TCAD_LayerView() = default;
    virtual std::int32_t ID() const = 0;
    virtual QString Name() const = 0;
    virtual bool Visible() const = 0;
    // Index of the layer's line type in the line-type table.
    virtual std::int32_t LinetypeIndex() const = 0;
    // The layer's colour index.
    virtual std::int16_t ColIndex() const = 0;
};

// A line type of the document's line-type table.
class TCAD_LTypeView {
public:
    virtual ~TCAD_LTypeView() = default;
    virtual std::int32_t ID() const = 0;
    virtual QString Name() const = 0;
    // The number of dash elements; 0 for a continuous line type.
    virtual std::int32_t DashCount() const { return 0; }
    // Whether GetLTypePoints makes patterns; until the pattern generation is installed it makes none and
    // line-typed entities draw their own outline.
    virtual bool MakesPatterns() const { return false; }
    // Fills the list (emptied first) with the dash pattern of the entity.
    virtual void GetLTypePoints(TCAD_Entity* Entity, TCAD_EntityList* Entitylist) const;
};

// Tells subscribers that an entity or another object is about to be freed, so that holders of plain
// references can drop them. A subscriber may unsubscribe (itself or another) while it is told.
class TFreeNotice {
public:
    using Listener = std::function<void(const void* freedObject)>;
    int Subscribe(Listener listener);
    void Unsubscribe(int id);
    void Notify(const void* freedObject);

private:
    std::map<int, Listener> FListeners;
    int FNextId = 1;
};

class DocumentServices {
public:
    virtual ~DocumentServices() = default;

    // Shared resources; each may be none.
    virtual TKVBCADColors* ColorRegistry() = 0;
    virtual TGLMaterialLibrary* MaterialLibrary() = 0;
    virtual TFontManager* FontManager() = 0;
    // The block table block references look their blocks up in; none without one.
    virtual TCAD_BlockList* BlockTable() const { return nullptr; }

    // Header values the entities read.
    virtual std::int32_t OSMode() const = 0;
    virtual bool SPLFrame() const = 0;
    virtual bool Fillmode() const = 0;
    virtual double LTScale() const = 0;
    // The point symbol (PDMODE) and its size (PDSIZE: > 0 drawing units, < 0 percent of the view, 0 five
    // percent of the view).
    virtual std::int32_t PDMode() const = 0;
    virtual double PDSize() const = 0;
    // The current handle seed (upper-case hexadecimal); the seed moves on by one.
    virtual QString IncHandseed() = 0;

    // Current values stamped on new entities.
    virtual std::int16_t CurrentColIndex() const = 0;
    virtual void SetCurrentColIndex(std::int16_t value) = 0;
    virtual std::int32_t CurrentLayerID() const = 0;
    // The current line type's id; without a current line type the first of a non-empty table becomes
    // current and its id is returned.
    virtual std::int32_t CurrentLineTypeID() = 0;
    // A handle the next new entity takes instead of a fresh one; empty when none is pending.
    virtual QString PendingHandle() const = 0;

    // Tables. With several entries of one ID the last one counts; none when there is no such entry.
    virtual const TCAD_LayerView* LayerByID(std::int32_t id) const = 0;
    virtual const TCAD_LTypeView* LineTypeByID(std::int32_t id) const = 0;
    virtual const TCAD_LTypeView* LineTypeByIndex(std::int32_t index) const = 0;
    virtual const TCAD_LTypeView* FirstLineType() const = 0;
    virtual const TCAD_LTypeView* CurrentLineType() const = 0;
    // The dimension style of the style table with this handle (letter case ignored); none when there is none.
    virtual const TCAD_DimStyleView* DimStyleByHandle(const QString&) const { return nullptr; }
    // The header's standard dimension style, the fallback of every style lookup; none without a header.
    virtual const TCAD_DimStyleView* StandardDimStyle() const { return nullptr; }

    // The snap tool. The three colours are colour indexes.
    virtual TCADFang_Style FangStyle() const = 0;
    virtual std::int32_t SelectionColor() const = 0;
    virtual std::int32_t HighlightColor() const = 0;
    // The colour of the other constructions while some are selected.
    virtual std::int32_t NotSelectionColor() const = 0;
    virtual std::uint8_t FangBlendIntensity() const = 0;
    // Whether any construction is selected.
    virtual bool SelectionActive() const = 0;
    virtual TPoint3D LastPoint() const = 0;
    // Whether the document has a snap tool; LastPoint is its last point.
    virtual bool HasSnapTool() const = 0;

    // The view; the other view services answer neutral values while there is none.
    virtual bool HasView() const = 0;
    virtual TPoint CAD_to_Screen(const TPoint3D& P, const Matrix* OCS) const = 0;
    virtual QSize ControlSize() const = 0;
    // The view's current orientation; none without a view.
    virtual const Matrix* GetCurrentOCS() const = 0;
    // Makes the light a child of the view's root object (shown or off-screen view); the light stays its
    // caller's and leaves the view when freed, a view freed first lets it go. False without a view.
    virtual bool AddLightSource(TGLLightSource* Light);
    // Renders all floors of the drawing (a shadow plane's casters when it has no drawing object); nothing
    // here.
    virtual void RenderFloors(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);
    // The entity of this handle in the floor tree (all levels), else in the paper spaces; none here.
    virtual TCAD_Entity* EntityByHandle(const QString&) const { return nullptr; }

    // Called by every entity that is being destroyed, after the freeing notice: the document drops it from
    // its tools (chosen list, the snap tool's draw entity) while they exist.
    virtual void EntityDestroyed(TCAD_Entity* entity) = 0;
    virtual TFreeNotice& FreeNotice() = 0;
};

// The tree object that owns an entity list (its ParentObject).
class EntityListOwner {
public:
    virtual ~EntityListOwner() = default;
    // Marks the owner's stored data changed.
    virtual void SetChanged() = 0;
    // 102 construction, 101 group, 2 and 3 their older forms; other numbers for other owners.
    virtual std::int32_t TypID() const = 0;
    virtual bool Visible() const = 0;
    // The object above this one in the tree (a construction's group, a group's floor); none at the top.
    virtual EntityListOwner* OwnerAbove() const = 0;
};
