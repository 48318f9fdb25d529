#pragma once
// Line types (named dash patterns in the manner of the DXF LTYPE table) and the document's line type
// table with its five standard line types. A line type is the entities' line type view and generates the
// dash patterns of line-typed entities (a generator installed process-wide takes the walk's place).
#include "cad/entities/DocumentServices.h"
#include "objectstore/NumberLists.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCAD_Document;
class TCAD_LTypeList;

// The embedded element of one pattern element (text, offsets, rotation).
class TComplexLineType {
public:
    std::uint8_t Flag74 = 0;
    double Flag46 = 0;
    double Flag45 = 0;
    double Flag44 = 0;
    double Flag50 = 0;
    std::int32_t Flag75 = 0;
    QString Flag340;
    QString Flag9;

    void Assign(const TComplexLineType& Source) { *this = Source; }
    void Clear() { *this = TComplexLineType(); }
};

// Orders complex elements by their offset distance sqrt(Flag44^2 + Flag45^2).
class TComplexLineTypeComparer {
public:
    int Compare(const TComplexLineType& Left, const TComplexLineType& Right) const;
};

class TComplexLineTypeList {
public:
    TComplexLineTypeList() = default;
    TComplexLineTypeList(const TComplexLineTypeList&) = delete;
    TComplexLineTypeList& operator=(const TComplexLineTypeList&) = delete;

    void Assign(const TComplexLineTypeList& Source);
    // Appends a copy; the new index.
    int Add(const TComplexLineType& ComplexLineType);
    TComplexLineType* NewItem();
    void Clear() { FList.clear(); }
    int Count() const { return int(FList.size()); }
    // Raise EListIndexOutOfRange for a bad index.
    void Delete(int Index);
    TComplexLineType& GetItem(int Index) const;
    void SetItem(int Index, const TComplexLineType& Value);
    // The first element at the same offset distance; -1 when none.
    int IndexOf(const TComplexLineType& ComplexLineType) const;
    // Removes the first element at the same offset distance; its former index or -1.
    int Remove(const TComplexLineType& Value);

private:
    void CheckIndex(int Index) const;

    std::vector<std::unique_ptr<TComplexLineType>> FList;
};

// The pattern of a line type: one dash length and one complex element per pattern element.
class TLinestyle {
public:
    TLinestyle() = default;
    TLinestyle(const TLinestyle&) = delete;
    TLinestyle& operator=(const TLinestyle&) = delete;

    void Assign(const TLinestyle& Source);
    const TComplexLineTypeList& complexelement() const { return FComplexElement; }
    TComplexLineTypeList& complexelement() { return FComplexElement; }
    void Setcomplexelement(const TComplexLineTypeList& value) { FComplexElement.Assign(value); }
    const TDoubleList& dashlength() const { return FDashLength; }
    TDoubleList& dashlength() { return FDashLength; }
    void Setdashlength(const TDoubleList& value) { FDashLength.Assign(&value); }

    std::uint8_t Flag73 = 0;
    double GlobalScale = 0;
    double PatternLength = 0;
    std::int32_t Color = 0;

private:
    TComplexLineTypeList FComplexElement;
    TDoubleList FDashLength;
};

class TCAD_LType : public TCAD_LTypeView {
public:
    // Makes the dash pattern of a line-typed entity into the list.
    using PatternGenerator =
        std::function<void(const TCAD_LType& LType, TCAD_Entity* Entity, TCAD_EntityList* Entitylist)>;
    // Installs a process-wide pattern generation in place of the walks; an empty function removes it.
    static void InstallPatternGenerator(PatternGenerator generator);

    TCAD_LType(const QString& LTypeName, TCAD_LTypeList* Parent_);
    TCAD_LType(const TCAD_LType&) = delete;
    TCAD_LType& operator=(const TCAD_LType&) = delete;

    TCAD_LTypeList* Parentlist() const { return FParentlist; }
    QString Name() const override { return FName; }
    void SetName(const QString& value) { FName = value; }
    std::int32_t ID() const override { return FID; }
    void SetID(std::int32_t value) { FID = value; }
    std::uint8_t Flag70() const { return FFlag70; }
    void SetFlag70(std::uint8_t value) { FFlag70 = value; }
    std::uint8_t Flag72() const { return FFlag72; }
    void SetFlag72(std::uint8_t value) { FFlag72 = value; }
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& value) { FDescription = value; }
    const TLinestyle& Linestyle() const { return FLinestyle; }
    TLinestyle& Linestyle() { return FLinestyle; }
    const QString& Handle() const { return FHandle; }
    void SetHandle(const QString& value) { FHandle = value; }
    std::int32_t CurDashIndex() const { return FCurDashIndex; }
    void SetCurDashIndex(std::int32_t value) { FCurDashIndex = value; }

    // Name, ID, flags, description, handle and a deep copy of the pattern.
    void Assign(const TCAD_LType& source);
    // The standard line types without a handle count as used; otherwise an entity of the tree uses it.
    bool IsLTypeUsed() const;
    // Moves to the next pattern element (wrapping to the first) and returns its length.
    double NextDash();

    std::int32_t DashCount() const override { return FLinestyle.Flag73; }
    // Every line type makes patterns.
    bool MakesPatterns() const override { return true; }
    // Empties the list (an eltLinetype list) and fills it with the entity's dash pattern: the walk of the
    // entity's kind (CADLTypePattern.cpp), or the installed generation in its place. Nothing without a list.
    // The document's current line type and layer are given back also when a constructor raises; its current
    // colour index is the entity's afterwards.
    void GetLTypePoints(TCAD_Entity* Entity, TCAD_EntityList* Entitylist) const override;

    class PatternWalk;

private:
    void WalkPattern(TCAD_Entity* Entity, TCAD_EntityList* Entitylist) const;

    TCAD_LTypeList* FParentlist;
    QString FName;
    std::int32_t FID = 0;
    std::uint8_t FFlag70 = 0;
    std::uint8_t FFlag72 = 0;
    QString FDescription;
    TLinestyle FLinestyle;
    QString FHandle;
    // The working state of the pattern walk.
    mutable std::int32_t FCurDashIndex = 0;
};

namespace cadltypes {
// Orders line types by ID.
class TCAD_LayerComparer {
public:
    int Compare(const TCAD_LType* Left, const TCAD_LType* Right) const;
};
} // namespace cadltypes

class TCAD_LTypeList {
public:
    explicit TCAD_LTypeList(TCAD_Document* Document);
    ~TCAD_LTypeList();
    TCAD_LTypeList(const TCAD_LTypeList&) = delete;
    TCAD_LTypeList& operator=(const TCAD_LTypeList&) = delete;

    TCAD_Document* Document() const { return FDocument; }
    std::int32_t UniObjectID() const { return FUniObjectID; }
    int Count() const { return int(FLTypes.size()); }

    // Frees every line type; with the flag the five standard line types follow and "Continuous" becomes
    // the document's current line type, else the document has none.
    void Clear(bool CreateStandard);
    void CreateStandardLTypes();
    int Add(std::unique_ptr<TCAD_LType> LType);
    TCAD_LType* NewLType(const QString& LType_Name);
    // Refuses (with a warning) "Continuous" and the current line type. Raises for a bad index.
    bool Delete(int Index);

    int IndexOfName(const QString& LTypeName) const;
    int IndexOfHandle(const QString& LTypeHandle) const;
    int IndexOfID(std::int32_t LTypeID) const;
    TCAD_LType* GetLType_ByHandle(const QString& LType_Handle_) const;
    TCAD_LType* GetLType_ByID(std::int32_t LType_ID_) const;
    std::int32_t GetLocalFree_LTypeID() const;
    // Raise EListIndexOutOfRange for a bad index; SetItem frees the replaced line type.
    TCAD_LType* GetItem(int Index) const;
    void SetItem(int Index, std::unique_ptr<TCAD_LType> Value);
    // None for a bad index.
    TCAD_LType* Find(int Index) const;

private:
    void CheckIndex(int Index) const;
    void ForgetIfCurrent(const TCAD_LType* ltype);

    std::vector<std::unique_ptr<TCAD_LType>> FLTypes;
    TCAD_Document* FDocument;
    std::int32_t FUniObjectID = -3;
};
