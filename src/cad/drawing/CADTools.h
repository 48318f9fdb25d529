#pragma once
// The data of the document's three mouse tools that the drawing reads: the snap and pick tool's ID lists,
// style, colours and last point; the selection tool's chosen list; the zoom tool's focal length; and the
// stack of saved snap options. Their mouse behaviour joins with the tools.
#include "cad/entities/DocumentServices.h"
#include "cad/geometry/Point3D.h"
#include "objectstore/NumberLists.h"

#include <cstdint>
#include <functional>
#include <vector>

class TCAD_Document;
class TCAD_Entity;

class TCAD_Fang {
public:
    explicit TCAD_Fang(TCAD_Document* ADocument) : FDocument(ADocument) {}
    TCAD_Document* Document() const { return FDocument; }

    TCADFang_Style FangStyle = fsRedAndGrey;
    std::uint8_t SelectionColorBlendIntensity = 128;
    std::int32_t SelectionColor = 1;
    std::int32_t HighlightColor = 11;
    std::int32_t NotSelectionColor = 9;
    // IDs of the selected and highlighted drawing objects; groups that win when a click hits several.
    TIntegerList SelectedConstr;
    TIntegerList HighlightedConstr;
    TIntegerList SelectionPrioryList;
    TPoint3D LastPoint{0, 0, 0};
    // The entity being drawn, excluded from snapping; dropped when it is freed.
    TCAD_Entity* CurrentDrawEntity = nullptr;
    std::function<void(const void* Sender)> OnConstructionsSelected;

private:
    TCAD_Document* FDocument;
};

class TCAD_Choose {
public:
    explicit TCAD_Choose(TCAD_Document* ADocument) : FDocument(ADocument) {}
    // The chosen entities lose their chosen mark.
    ~TCAD_Choose();
    TCAD_Choose(const TCAD_Choose&) = delete;
    TCAD_Choose& operator=(const TCAD_Choose&) = delete;

    TCAD_Document* Document() const { return FDocument; }
    const std::vector<TCAD_Entity*>& ChooseList() const { return FChooseList; }
    // Marks the entity chosen and lists it once.
    void Add(TCAD_Entity* Entity);
    // Drops the entity from the list (it is being freed); its mark stays.
    void Forget(const TCAD_Entity* Entity);
    // Unmarks and drops every chosen entity.
    void ClearChooseList();

private:
    TCAD_Document* FDocument;
    std::vector<TCAD_Entity*> FChooseList;
};

class TCAD_Zoom {
public:
    explicit TCAD_Zoom(TCAD_Document* ADocument) : FDocument(ADocument) {}
    TCAD_Document* Document() const { return FDocument; }

    bool ZoomDetailAvailable = false;
    std::uint16_t Brennweite = 100;

private:
    TCAD_Document* FDocument;
};

// One saved set of snap options.
struct TFangOptions {
    bool ShowAttribs = false;
    bool ZoomDetailAvailable = false;
    std::int32_t SearchType = 0;
    std::uint16_t Brennweite = 100;
};

using TFangStack = std::vector<TFangOptions>;
