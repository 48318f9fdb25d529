#pragma once
// Dimension styles: the DXF dimension variables under their DXF names, and the document's table of styles
// (names and handles compared case-insensitively in the ASCII letters, the first match wins; change and
// status bits of its own).
#include "cad/entities/DimStyleView.h"
#include "cad/entities/TableStatus.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TCAD_Document;
class TCAD_DimStyleList;

// The dimension variables in declaration order: I 16-bit integer, D double, S text, each with the default
// FillWithDefault stores; U a 16-bit integer that FillWithDefault leaves alone.
#define FASTRION_DIMSTYLE_VARIABLES(I, D, S, U)                                                              \
    I(DIMADEC, 0)                                                                                            \
    I(DIMALT, 0)                                                                                             \
    I(DIMALTD, 4)                                                                                            \
    D(DIMALTF, 0.0394)                                                                                       \
    D(DIMALTRND, 0) I(DIMALTTD, 4) I(DIMALTTZ, 0) I(DIMALTU, 8) I(DIMALTZ, 0) S(DIMAPOST, "") D(DIMASZ, 2.5) \
        I(DIMATFIT, 3) I(DIMAUNIT, 0) I(DIMAZIN, 0) S(DIMBLK, "00") S(DIMBLK1, "00") S(DIMBLK2, "00")        \
            D(DIMCEN, 2.5) I(DIMCLRD, 0) I(DIMCLRE, 0) I(DIMCLRT, 0) I(DIMDEC, 2) D(DIMDLE, 0)               \
                D(DIMDLI, 3.75) I(DIMDSEP, 0) D(DIMEXE, 1.25) D(DIMEXO, 0.625) U(DIMFIT) I(DIMFRAC, 0)       \
                    D(DIMGAP, 0.625) I(DIMJUST, 0) S(DIMLDRBLK, "00") D(DIMLFAC, 1.0) I(DIMLIM, 0)           \
                        U(DIMLUNIT) I(DIMLWD, -2) I(DIMLWE, -2) S(DIMPOST, "") D(DIMRND, 0) I(DIMSAH, 0)     \
                            D(DIMSCALE, 1.0) I(DIMSD1, 0) I(DIMSD2, 0) I(DIMSE1, 0) I(DIMSE2, 0)             \
                                I(DIMSOXD, 0) I(DIMTAD, 1) I(DIMTDEC, 2) D(DIMTFAC, 1.0) I(DIMTIH, 0)        \
                                    I(DIMTIX, 0) D(DIMTM, 0) I(DIMTMOVE, 0) I(DIMTOFL, 1) I(DIMTOH, 0)       \
                                        I(DIMTOL, 0) I(DIMTOLJ, 1) D(DIMTP, 0) D(DIMTSZ, 0) D(DIMTVP, 0)     \
                                            S(DIMTXSTY, "STANDARD") D(DIMTXT, 2.5) I(DIMTZIN, 0) U(DIMUNIT)  \
                                                I(DIMUPT, 0) I(DIMZIN, 8)

class TCAD_DimStyle : public TCAD_DimStyleView {
public:
    // With a table: the table's next free ID and a handle from the document's handle seed; without one:
    // ID -1 and no handle. The variables start with their defaults.
    TCAD_DimStyle(const QString& DimStyleName, TCAD_DimStyleList* DimStylelist);

    const QString& DimStyle_Name() const { return FDimStyle_Name; }
    void SetDimStyle_Name(const QString& value);
    const QString& DimStyle_Handle() const { return FDimStyle_Handle; }
    void SetDimStyle_Handle(const QString& value);
    std::int32_t DimStyle_ID() const { return FDimStyle_ID; }
    void SetDimStyle_ID(std::int32_t value);
    std::int16_t DimStyleflag() const { return FDimStyleflag; }
    void SetDimStyleflag(std::int16_t value);
    TCAD_DimStyleList* ParentDimstylelist() const { return FParentDimstylelist; }
    void SetParentDimstylelist(TCAD_DimStyleList* value) { FParentDimstylelist = value; }

#define FASTRION_DIMSTYLE_ACCESSORS_(Name, Type)                                                             \
    Type Name() const {                                                                                      \
        return F##Name;                                                                                      \
    }                                                                                                        \
    void Set##Name(const Type& value) {                                                                      \
        Store(F##Name, value);                                                                               \
    }
#define FASTRION_DIMSTYLE_I_(Name, Default) FASTRION_DIMSTYLE_ACCESSORS_(Name, std::int16_t)
#define FASTRION_DIMSTYLE_D_(Name, Default) FASTRION_DIMSTYLE_ACCESSORS_(Name, double)
#define FASTRION_DIMSTYLE_S_(Name, Default) FASTRION_DIMSTYLE_ACCESSORS_(Name, QString)
#define FASTRION_DIMSTYLE_U_(Name) FASTRION_DIMSTYLE_ACCESSORS_(Name, std::int16_t)
    FASTRION_DIMSTYLE_VARIABLES(FASTRION_DIMSTYLE_I_, FASTRION_DIMSTYLE_D_, FASTRION_DIMSTYLE_S_,
                                FASTRION_DIMSTYLE_U_)
#undef FASTRION_DIMSTYLE_I_
#undef FASTRION_DIMSTYLE_D_
#undef FASTRION_DIMSTYLE_S_
#undef FASTRION_DIMSTYLE_U_
#undef FASTRION_DIMSTYLE_ACCESSORS_

    // The 66 variables, the handle and the name (not the ID, the flag or the table).
    void assign(const TCAD_DimStyle& source);
    void FillWithDefault();
    // 232 plus the characters of the nine texts.
    std::int32_t GetSavesize() const;
    // "Standard" always; otherwise a dimension of the tree or of a block refers to the handle.
    bool IsDimStyleUsed() const;

private:
    template <typename T> void Store(T& field, const T& value);

    QString FDimStyle_Name;
    QString FDimStyle_Handle;
    std::int32_t FDimStyle_ID = -1;
    std::int16_t FDimStyleflag = 0;
#define FASTRION_DIMSTYLE_I_(Name, Default) std::int16_t F##Name = 0;
#define FASTRION_DIMSTYLE_D_(Name, Default) double F##Name = 0;
#define FASTRION_DIMSTYLE_S_(Name, Default) QString F##Name;
#define FASTRION_DIMSTYLE_U_(Name) std::int16_t F##Name = 0;
    FASTRION_DIMSTYLE_VARIABLES(FASTRION_DIMSTYLE_I_, FASTRION_DIMSTYLE_D_, FASTRION_DIMSTYLE_S_,
                                FASTRION_DIMSTYLE_U_)
#undef FASTRION_DIMSTYLE_I_
#undef FASTRION_DIMSTYLE_D_
#undef FASTRION_DIMSTYLE_S_
#undef FASTRION_DIMSTYLE_U_
    TCAD_DimStyleList* FParentDimstylelist;
};

class TCAD_DimStyleList : public TTableChangeStatus {
public:
    // Empty, without a current style in the document, Changed and Status_Changed set.
    explicit TCAD_DimStyleList(TCAD_Document* Document);
    ~TCAD_DimStyleList();
    TCAD_DimStyleList(const TCAD_DimStyleList&) = delete;
    TCAD_DimStyleList& operator=(const TCAD_DimStyleList&) = delete;

    int Count() const { return int(FStyles.size()); }
    TCAD_Document* doc() const { return FDocument; }
    std::int32_t UniObjectID() const { return FUniObjectID; }
    void SetUniObjectID(std::int32_t value) { FUniObjectID = value; }
    std::int16_t DimStylelistflag() const { return FDimStylelistflag; }
    void SetDimStylelistflag(std::int16_t value) { FDimStylelistflag = value; }
    // True also sets Status_Changed (hides the plain bit writer of the base).
    void SetChanged(bool value);
    // 2 plus the sizes of the styles.
    std::int32_t Savesize() const;

    // Frees every style; with the flag a new "Standard" becomes the document's current style, else none.
    void Clear(bool CreateStandardStyle);
    // A new style of the given style's name with its values; -1 when the name is present.
    int Add(const TCAD_DimStyle& DimStyle);
    // A new default style; -1 (or none) when the name is present.
    int NewDimStyle(const QString& DimStyle_Name);
    TCAD_DimStyle* NewDimStyleEx(const QString& DimStyle_Name);
    int Create_Or_Find_DimStyle(const QString& DimStyleName);
    // False for a bad index, the standard style and the document's current style.
    bool Delete(int Index);
    int Remove(const QString& DimStyle_Name);
    void Rename(TCAD_DimStyle* DimStyle, const QString& New_Name);
    void Assign(const TCAD_DimStyleList& Source);
    // None for a bad index.
    TCAD_DimStyle* Get(int Index) const;
    // A bad index changes nothing (and hands Item back); otherwise the old style is freed.
    std::unique_ptr<TCAD_DimStyle> Put(int Index, std::unique_ptr<TCAD_DimStyle> Item);

    int IndexOfName(const QString& DimStyleName) const;
    int IndexOfHandle(const QString& DimStyle_Handle) const;
    int IndexOfID(std::int32_t DimStyleID) const;
    TCAD_DimStyle* GetDimStyle(const QString& Name) const { return GetDimStyle_ByName(Name); }
    TCAD_DimStyle* GetDimStyle_ByName(const QString& Name) const;
    TCAD_DimStyle* GetDimStyle_ByHandle(const QString& DimStyle_Handle) const;
    TCAD_DimStyle* GetDimStyle_ByID(std::int32_t aID) const;
    QString GetDimStyleNameByHandle(const QString& DimStyle_Handle) const;
    QString GetDimStyleNameByID(std::int32_t aID) const;
    QString GetDimStyleHandleByName(const QString& Dimstylename) const;
    std::int32_t GetLocalFree_DimStyleID() const;

private:
    TCAD_DimStyle* Append(const QString& name);
    void ForgetIfCurrent(const TCAD_DimStyle* style);

    std::vector<std::unique_ptr<TCAD_DimStyle>> FStyles;
    TCAD_Document* FDocument;
    std::int32_t FUniObjectID = -10;
    std::int16_t FDimStylelistflag = 0;
};
