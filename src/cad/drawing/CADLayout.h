#pragma once
// Layouts in the manner of the DXF LAYOUT object and the document's layout table. Every write of a layout
// property fires OnChange with the layout, whether or not the value changed.
#include "cad/drawing/SpaceTable.h"
#include "cad/geometry/Point2D.h"
#include "cad/geometry/Point3D.h"

#include <QString>

#include <cstdint>
#include <memory>

class TCAD_Document;

// The layout's properties in declaration order: type and name.
#define FASTRION_LAYOUT_PROPERTIES(X)                                                                        \
    X(double, Elev)                                                                                          \
    X(std::int16_t, Flag)                                                                                    \
    X(std::int16_t, UCSOrthoViewType)                                                                        \
    X(std::int16_t, TabOrder)                                                                                \
    X(QString, Name) X(TPoint2D, LimMin) X(TPoint2D, LimMax) X(TPoint3D, ExtMin) X(TPoint3D, InsPt)          \
        X(TPoint3D, ExtMax) X(TPoint3D, UCSOrg) X(TPoint3D, UCSXDir) X(TPoint3D, UCSYDir)                    \
            X(QString, UCSObjHandle) X(QString, PaperSpaceBlockHandle) X(QString, BaseUCSObjHandle)          \
                X(QString, LastActiveVPort) X(QString, LayoutHandle)

class TCAD_Layout {
public:
    explicit TCAD_Layout(TCAD_Document* ADocument) : FDocument(ADocument) {}
    TCAD_Layout(const TCAD_Layout&) = delete;
    TCAD_Layout& operator=(const TCAD_Layout&) = delete;

    TTableNotifyEvent OnChange;

#define FASTRION_LAYOUT_ACCESSORS_(Type, Name)                                                               \
    const Type& Name() const {                                                                               \
        return F##Name;                                                                                      \
    }                                                                                                        \
    void Set##Name(const Type& value) {                                                                      \
        F##Name = value;                                                                                     \
        Fire();                                                                                              \
    }
    FASTRION_LAYOUT_PROPERTIES(FASTRION_LAYOUT_ACCESSORS_)
#undef FASTRION_LAYOUT_ACCESSORS_

    TCAD_Document* Document() const {
        return FDocument;
    }
    // Every property, then OnChange.
    void assign(const TCAD_Layout& Source);
    // 190 plus the characters of the six texts.
    std::int32_t GetSaveSize() const;
    // A paper space of the document names this layout's handle (letter case ignored).
    bool IsLayoutUsed() const;

private:
    void Fire() {
        if (OnChange) OnChange(this);
    }

#define FASTRION_LAYOUT_FIELD_(Type, Name) Type F##Name{};
    FASTRION_LAYOUT_PROPERTIES(FASTRION_LAYOUT_FIELD_)
#undef FASTRION_LAYOUT_FIELD_
    TCAD_Document* FDocument;
};

inline const QString& TableHandle(const TCAD_Layout& layout) {
    return layout.LayoutHandle();
}

class TCAD_LayoutList : public TCAD_EntryTable<TCAD_Layout> {
public:
    explicit TCAD_LayoutList(TCAD_Document* ADocument);
    ~TCAD_LayoutList() override;

    // None gives -1; otherwise the layout is hooked and appended (the table does not fire).
    int Add(std::unique_ptr<TCAD_Layout> Layout);
    TCAD_Layout* NewItem(const QString& LayoutName);
    int Create_Or_Find_Layout(const QString& LayoutName);
    // Frees every layout and fires.
    void Clear();
    // Copies of the source's layouts; the table keeps its own document.
    void Assign(const TCAD_LayoutList& LayoutList);
    // The stored layout is not hooked; the table fires.
    void Put(int Index, std::unique_ptr<TCAD_Layout> Value) { Replace(Index, std::move(Value), false); }
    TCAD_Layout* GetLayout(const QString& LayoutName) const { return Get(IndexOfName(LayoutName)); }
    TCAD_Layout* GetLayout_ByHandle(const QString& LayoutHandle) const {
        return Get(IndexOfHandle(LayoutHandle));
    }
};
