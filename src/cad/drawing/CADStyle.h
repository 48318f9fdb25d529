#pragma once
// Text styles and the document's text style table (exact names, last match; the standard style
// "Standard"). Refusals are warnings through the dialog service.
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TCAD_Document;
class TCAD_StyleList;

class TCAD_Style {
public:
    // The table's next free ID; Stylelist_ may be none (ID 0).
    TCAD_Style(const QString& StyleName, TCAD_StyleList* Stylelist_);

    QString Name;
    QString Handle;
    std::int32_t ID = 0;
    std::int16_t Styleflag = 0;
    double Height = 0;
    double WidthFactor = 0;
    double ObliqueAngle = 0;
    std::int16_t TextGenerationFlag = 0;
    double LastHeight = 0;
    QString PrimaryFontFileName;
    QString BigFontFileName;

    TCAD_StyleList* ParentStyleList() const { return FParentStyleList; }
    // Every field but the table.
    void assign(const TCAD_Style& source);
    // A text entity of the drawing-object tree or of a block names this style.
    bool IsStyleUsed() const;

private:
    TCAD_StyleList* FParentStyleList;
};

// Orders text styles by ID.
class TCAD_StyleComparer {
public:
    int Compare(const TCAD_Style* Left, const TCAD_Style* Right) const;
};

class TCAD_StyleList {
public:
    explicit TCAD_StyleList(TCAD_Document* Document);
    ~TCAD_StyleList();
    TCAD_StyleList(const TCAD_StyleList&) = delete;
    TCAD_StyleList& operator=(const TCAD_StyleList&) = delete;

    TCAD_Document* Document() const { return FDocument; }
    std::int32_t UniObjectID() const { return FUniObjectID; }
    std::int16_t Stylelistflag() const { return FStylelistflag; }
    void SetStylelistflag(std::int16_t value) { FStylelistflag = value; }
    int Count() const { return int(FStyles.size()); }

    // Frees every style; with the flag the new "Standard" becomes the document's current style, else the
    // document has none.
    void Clear(bool CreateStandardStyle);
    int Add(std::unique_ptr<TCAD_Style> Style);
    TCAD_Style* NewStyle(const QString& Style_Name);
    // Refuses (with a warning) the style named "Standard" and the current style. Raises for a bad index.
    bool Delete(int Index);

    int IndexOfName(const QString& StyleName) const;
    int IndexOfHandle(const QString& Style_Handle) const;
    int IndexOfID(std::int32_t StyleID) const;
    TCAD_Style* GetStyle_ByHandle(const QString& Style_Handle) const;
    std::int32_t GetLocalFree_StyleID() const;
    // Raise EListIndexOutOfRange for a bad index; Put frees the replaced style.
    TCAD_Style* Get(int Index) const;
    void Put(int Index, std::unique_ptr<TCAD_Style> Item);

private:
    void CheckIndex(int Index) const;
    void ForgetIfCurrent(const TCAD_Style* style);

    std::vector<std::unique_ptr<TCAD_Style>> FStyles;
    TCAD_Document* FDocument;
    std::int32_t FUniObjectID = -5;
    std::int16_t FStylelistflag = 0;
};
