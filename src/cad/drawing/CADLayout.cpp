/*
 * Copies single layouts, tells whether a layout is in use, and runs the table that owns them. One
 * property macro drives the copying, so a property added to it is copied without further work
 * here. Table entries are made by name and then filled, and copying a whole table takes that same
 * path layout by layout.
 */
#include "cad/drawing/CADLayout.h"

#include "cad/drawing/CADDocument.h"
#include "cad/drawing/CADPaperSpace.h"

void TCAD_Layout::assign(const TCAD_Layout& Source) {
    if (&Source == this) return;
#define FASTRION_LAYOUT_COPY_(Type, Name) F##Name = Source.F##Name;
    // Writes the fields directly, not through the setters, so copying all eighteen properties ends
    // in one OnChange instead of eighteen.
    FASTRION_LAYOUT_PROPERTIES(FASTRION_LAYOUT_COPY_)
#undef FASTRION_LAYOUT_COPY_
    Fire();
}

std::int32_t TCAD_Layout::GetSaveSize() const {
    const qsizetype texts = FName.size() + FUCSObjHandle.size() + FPaperSpaceBlockHandle.size() +
                            FBaseUCSObjHandle.size() + FLastActiveVPort.size() + FLayoutHandle.size();
    // Counts UTF-16 units, not bytes: six texts of 4 characters each give 190 + 24 = 214.
    return 190 + std::int32_t(texts);
}

bool TCAD_Layout::IsLayoutUsed() const {
    if (!FDocument || !FDocument->PaperSpaces) return false;
    const TCAD_PaperSpaceList& spaces = *FDocument->PaperSpaces;
    for (int i = 0; i < spaces.Count(); ++i)
        if (tablerules::SameTextIgnoringCase(spaces.Get(i)->LayoutObjHandle(), FLayoutHandle)) return true;
    return false;
}

TCAD_LayoutList::TCAD_LayoutList(TCAD_Document* ADocument) : TCAD_EntryTable(ADocument, -7) {}

TCAD_LayoutList::~TCAD_LayoutList() {
    OnChange = {};
    FreeAll();
}

int TCAD_LayoutList::Add(std::unique_ptr<TCAD_Layout> Layout) {
    if (!Layout) return -1;
    Append(std::move(Layout), true);
    return Count() - 1;
}

TCAD_Layout* TCAD_LayoutList::NewItem(const QString& LayoutName) {
    return Append(MakeNamed(LayoutName), true);
}

int TCAD_LayoutList::Create_Or_Find_Layout(const QString& LayoutName) {
    const int index = IndexOfName(LayoutName);
    return index >= 0 ? index : Add(MakeNamed(LayoutName));
}

void TCAD_LayoutList::Clear() {
    FreeAll();
    Fire(this);
}

void TCAD_LayoutList::Assign(const TCAD_LayoutList& LayoutList) {
    // Without this check Clear would free the very layouts that are to be copied.
    if (&LayoutList == this) return;
    Clear();
    for (const auto& layout : LayoutList.FItems)
        NewItem(layout->Name())->assign(*layout);
    TakeStatus(LayoutList);
}
