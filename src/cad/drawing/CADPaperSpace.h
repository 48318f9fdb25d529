#pragma once
// Paper and model spaces and their tables. A paper space owns an entity list and a coordinate system; the
// model space table always holds exactly one model space, "Modellbereich". The tables relay the change
// events of their spaces.
#include "cad/drawing/SpaceTable.h"
#include "cad/entities/CADEntityList.h"
#include "cad/geometry/MatrixUtils.h"
#include "objectstore/UniCommon.h"

#include <QString>

#include <cstdint>
#include <memory>

class TCAD_Document;

// The properties both kinds of space have. Writers fire OnChange (with the space) as noted.
class TCAD_Space {
public:
    virtual ~TCAD_Space();
    TCAD_Space(const TCAD_Space&) = delete;
    TCAD_Space& operator=(const TCAD_Space&) = delete;

    const QString& Name() const { return FName; }
    // Fires when the name differs (case-sensitive).
    void SetName(const QString& value);
    std::uint8_t Flag() const { return FFlag; }
    void SetFlag(std::uint8_t value);
    const QString& XRefPath() const { return FXRefPath; }
    // Stores only.
    void SetXRefPath(const QString& value) { FXRefPath = value; }
    const TPoint3D& BasePoint() const { return FBasePoint; }
    void SetBasePoint(const TPoint3D& value);
    const QString& Description() const { return FDescription; }
    // A text that differs only in letter case is not stored.
    void SetDescription(const QString& value);
    const QString& LayoutObjHandle() const { return FLayoutObjHandle; }
    // Always stores and fires.
    void SetLayoutObjHandle(const QString& value);
    // The space's handle (PaperSpaceHandle, ModelSpaceHandle).
    const QString& SpaceHandle() const { return FHandle; }

    TTableNotifyEvent OnChange;

protected:
    TCAD_Space() = default;
    void SetSpaceHandle(const QString& value);
    // Name, handle, flag, external path, description, layout handle and, when asked, the base point.
    void AssignSpace(const TCAD_Space& source, bool withBasePoint);
    void Fire();

private:
    friend class TCAD_ModelSpaceList;

    QString FName;
    QString FHandle;
    std::uint8_t FFlag = 0;
    QString FXRefPath;
    TPoint3D FBasePoint{0, 0, 0};
    QString FDescription;
    QString FLayoutObjHandle;
};

inline const QString& TableHandle(const TCAD_Space& space) {
    return space.SpaceHandle();
}

class TCAD_PaperSpace : public TCAD_Space {
public:
    explicit TCAD_PaperSpace(TCAD_Document* ADocument);
    ~TCAD_PaperSpace() override;

    const QString& PaperSpaceHandle() const { return SpaceHandle(); }
    void SetPaperSpaceHandle(const QString& value) { SetSpaceHandle(value); }
    TCAD_EntityList* EntityList() const { return FEntityList.get(); }
    // The own list takes copies of the given list's entities; none is ignored; no event.
    void SetEntityList(const TCAD_EntityList* value);
    // Y and Z reversed at first. Held by value: the writer copies the caller's matrix.
    const Matrix& OCS() const { return FOCS; }
    void SetOCS(const Matrix& value) { FOCS = value; }

    // Kept for the user of the space; nothing fires them.
    TTableNotifyEvent OnAfterSaveToStream, OnAfterLoadFromStream, OnBeforeSaveToStream,
        OnBeforeLoadFromStream;

    // The properties and the entities (not the matrix or the callbacks), then OnChange.
    void assign(const TCAD_PaperSpace& Source);
    TCAD_Entity* GetEntityByHandle(const QString& Handle) const;
    bool max_min_extents(TPoint3D& emax, TPoint3D& emin) const;

private:
    std::unique_ptr<TCAD_EntityList> FEntityList;
    Matrix FOCS{{{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}}};
};

class TCAD_ModelSpace : public TCAD_Space {
public:
    explicit TCAD_ModelSpace(TCAD_Document* ADocument);

    const QString& ModelSpaceHandle() const { return SpaceHandle(); }
    void SetModelSpaceHandle(const QString& value) { SetSpaceHandle(value); }
    // The properties but the base point, then OnChange.
    void assign(const TCAD_ModelSpace& Source);
};

class TCAD_PaperSpaceList : public TCAD_EntryTable<TCAD_PaperSpace> {
public:
    explicit TCAD_PaperSpaceList(TCAD_Document* ADocument);
    ~TCAD_PaperSpaceList() override;

    std::int32_t SecurityValue = 2147483647;
    std::int32_t SortOrder = 0;
    std::int16_t UpdateNr = 0;
    double LastUpdate = 0;
    TServerInfo Serverinfo = siNone;
    TTableNotifyEvent OnAfterSaveToStream, OnAfterLoadFromStream, OnBeforeSaveToStream,
        OnBeforeLoadFromStream;

    // None gives -1; otherwise the space is hooked and appended and the table fires.
    int Add(std::unique_ptr<TCAD_PaperSpace> PaperSpace);
    // Hooked and appended; the table does not fire.
    TCAD_PaperSpace* NewPaperSpace(const QString& PaperSpaceName);
    int Create_Or_Find_PaperSpace(const QString& PaperSpaceName);
    // Frees every space and fires.
    void Clear();
    // Copies of the source's spaces and its table values; the table keeps its own document.
    void Assign(const TCAD_PaperSpaceList& PaperSpaceList);
    void Put(int Index, std::unique_ptr<TCAD_PaperSpace> Value) { Replace(Index, std::move(Value), true); }
    TCAD_PaperSpace* GetPaperSpace(const QString& PaperSpaceName) const {
        return Get(IndexOfName(PaperSpaceName));
    }
    TCAD_PaperSpace* GetPaperSpace_ByHandle(const QString& PaperSpaceHandle) const {
        return Get(IndexOfHandle(PaperSpaceHandle));
    }
    // The first hit of the spaces in order.
    TCAD_Entity* GetEntityByHandle(const QString& Handle) const;

protected:
    void Releasing(TCAD_PaperSpace* space) override;
};

class TCAD_ModelSpaceList : public TCAD_EntryTable<TCAD_ModelSpace> {
public:
    // Holds the standard model space from the start.
    explicit TCAD_ModelSpaceList(TCAD_Document* ADocument);
    ~TCAD_ModelSpaceList() override;

    // The last model space, whatever the name; a new one only for an empty table. The table fires.
    TCAD_ModelSpace* GetOrAddModelSpace(const QString& name);
    // The model space named and handled "Modellbereich".
    void CreateStandardModelSpace();
    // Frees every space, then the standard model space again; the table fires.
    void Clear();
    // Every source space in turn into the one model space; the table keeps its own document.
    void Assign(const TCAD_ModelSpaceList& ModelSpaceList);
    void Put(int Index, std::unique_ptr<TCAD_ModelSpace> Value) { Replace(Index, std::move(Value), true); }
    TCAD_ModelSpace* GetModelSpace(const QString& ModelSpaceName) const {
        return Get(IndexOfName(ModelSpaceName));
    }
    TCAD_ModelSpace* GetModelSpace_ByHandle(const QString& ModelSpaceHandle) const {
        return Get(IndexOfHandle(ModelSpaceHandle));
    }

protected:
    void Releasing(TCAD_ModelSpace* space) override;

private:
    // The model space stays: the table has no deletion of its own.
    using TCAD_EntryTable::Delete;
    using TCAD_EntryTable::Remove;
};
