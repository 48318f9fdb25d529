#pragma once
// The text model of the CAD drawing: a text is a list of lines, a line a list of runs, a run a string with
// one set of attributes. Runs draw their characters through the glyph display lists of the font manager.
#include "cad/scene/GLFontManager.h"
#include "cad/scene/GLPersistent.h"
#include "cad/scene/GLVectorTypes.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct TRenderContextInfo;

#define FASTRION_TGLTextLineSpaceStyle_VALUES(X) X(lssOne) X(lssOneAndAHalf) X(lssTwo) X(lssAsDefinied)
FASTRION_ENUM(TGLTextLineSpaceStyle, uint8_t, "GLKVBText", FASTRION_TGLTextLineSpaceStyle_VALUES)
#define FASTRION_TGLTextLineSpaceType_VALUES(X) X(lstExact) X(lstMinimum)
FASTRION_ENUM(TGLTextLineSpaceType, uint8_t, "GLKVBText", FASTRION_TGLTextLineSpaceType_VALUES)
#define FASTRION_TGLTextHorzAdjust_VALUES(X)                                                                 \
    X(haLeft) X(haCenter) X(haRight) X(haAligned) X(haCentrically) X(haFitIn)
FASTRION_ENUM(TGLTextHorzAdjust, uint8_t, "GLKVBText", FASTRION_TGLTextHorzAdjust_VALUES)
#define FASTRION_TGLTextVertAdjust_VALUES(X) X(vaTop) X(vaCenter) X(vaBottom) X(vaBaseLine)
FASTRION_ENUM(TGLTextVertAdjust, uint8_t, "GLKVBText", FASTRION_TGLTextVertAdjust_VALUES)

class TGLTextLineSpace : public TGLPersistent {
public:
    TGLTextLineSpace() = default;
    // Copies value and style (not the type), without notification.
    void Assign(const TGLPersistent* Source) override;

    double SpaceValue() const { return FSpaceValue; }
    // Stores the value and derives the style (1, 1.5 and 2 have their own, anything else lssAsDefinied).
    void SetSpaceValue(double value);
    TGLTextLineSpaceStyle SpaceStyle() const { return FSpaceStyle; }
    // lssOne, lssOneAndAHalf and lssTwo set their value; lssAsDefinied keeps it.
    void SetSpaceStyle(TGLTextLineSpaceStyle value);
    TGLTextLineSpaceType SpaceType() const { return FSpaceType; }
    void SetSpaceType(TGLTextLineSpaceType value);

    TNotifyEvent OnChange;

private:
    void NotifyChange(TGLPersistent* Sender) override;
    double FSpaceValue = 1.0;
    TGLTextLineSpaceStyle FSpaceStyle = lssOne;
    TGLTextLineSpaceType FSpaceType = lstExact;
};

class TGLTextAdjust : public TGLPersistent {
public:
    void Assign(const TGLPersistent* Source) override;
    TGLTextHorzAdjust Horz() const { return FHorz; }
    void SetHorz(TGLTextHorzAdjust value);
    TGLTextVertAdjust Vert() const { return FVert; }
    void SetVert(TGLTextVertAdjust value);

    TNotifyEvent OnChange;

private:
    void NotifyChange(TGLPersistent* Sender) override;
    TGLTextHorzAdjust FHorz = haLeft;
    TGLTextVertAdjust FVert = vaTop;
};

// The attributes of one run.
class TGLTextDescription : public TGLPersistent {
public:
    TGLTextDescription() = default;
    // Copies font name, styles, height, vertical adjust and vertical offset, then notifies; the colour stays.
    void Assign(const TGLPersistent* Source) override;

    const QString& Fontname() const { return FFontName; }
    void SetFontname(const QString& value);
    TGLFontStyles TextStyle() const { return FTextStyles; }
    void SetTextStyle(TGLFontStyles value);
    double TextHeight() const { return FTextHeight; }
    void SetTextHeight(double value);
    TGLTextVertAdjust VertAdjust() const { return FVertAdjust; }
    void SetVertAdjust(TGLTextVertAdjust value);
    std::int32_t FontColor() const { return FColor; }
    void SetFontColor(std::int32_t value);
    // In units of the run's tallest glyph.
    double VerticalOffset() const { return FVerticalOffset; }
    void SetVerticalOffset(double value) { FVerticalOffset = value; }

    // The stream form (version 1, little-endian; the vertical offset is not stored).
    QByteArray SaveToStream() const;
    // Reads the stream form; one of another version is ignored. A truncated or inconsistent stream raises
    // EGLTextError and changes nothing.
    void LoadFromStream(const QByteArray& bytes);

    TNotifyEvent OnChanged;

private:
    void NotifyChange(TGLPersistent* Sender) override;
    QString FFontName = QStringLiteral("Arial");
    TGLFontStyles FTextStyles;
    double FTextHeight = 8.0;
    TGLTextVertAdjust FVertAdjust = vaBaseLine;
    std::int32_t FColor = 0;
    double FVerticalOffset = 0;
};

struct TGLTextCharRange {
    std::int32_t FirstChar;
    std::int32_t LastChar;
};

struct TGLTextBlackBox {
    double Width = 0, Height = 0, Depth = 0;
};

struct TGLTextAttributes {
    TGLTextBlackBox BlackBox;
};

// One run: a string with its attributes and, while acquired, the font entry of its glyphs.
class TGLTextItem : public TGLPersistent, public TFontManagerClient {
public:
    explicit TGLTextItem(TFontManager* Fontmanager);
    ~TGLTextItem() override;

    // Takes the source's description (its colour too) and text; the font entry is released.
    void Assign(const TGLPersistent* Source) override;

    const QString& Text() const { return FString; }
    void SetText(const QString& value);
    float Extrusion() const { return FExtrusion; }
    void SetExtrusion(float value);
    TGLTextDescription& TextDescription() { return *FTextDescription; }
    const TGLTextDescription& TextDescription() const { return *FTextDescription; }
    void SetTextDescription(const TGLTextDescription& value);
    TFontEntry* TextFontEntry() const { return FTextFontEntry; }
    void SetTextFontEntry(TFontEntry* value) { FTextFontEntry = value; }
    TFontManager* FontManager() const { return FFontManager; }
    TGLTextCharRange CharRange() const;

    // Acquires the font entry with the glyphs of the text (needs a current context).
    void Prepare();
    void Release();
    void DoRender(TRenderContextInfo& rci);
    // Calls the glyph lists of the text; raises EGLTextError when a glyph or its list is missing.
    void BuildList(TRenderContextInfo& rci);

    void FontEntryDropped(TFontEntry* entry) override;

    TNotifyEvent OnChange;

private:
    void NotifyChange(TGLPersistent* Sender) override;
    QString FString;
    float FExtrusion = 0;
    std::unique_ptr<TGLTextDescription> FTextDescription;
    TFontEntry* FTextFontEntry = nullptr;
    TFontManager* FFontManager;
};

// A list of owned items of one kind with change notification (the runs of a line, the lines of a text).
template <typename TItem> class TGLTextOwnedList : public TGLPersistent {
public:
    explicit TGLTextOwnedList(TFontManager* FontManager) : FFontManager(FontManager) {}
    ~TGLTextOwnedList() override { FreeAll(); }

    TFontManager* FontManager() const { return FFontManager; }
    int Count() const { return int(FItems.size()); }
    TItem* GetItem(int index) const { return index >= 0 && index < Count() ? FItems[index].get() : nullptr; }
    TItem* operator[](int index) const { return GetItem(index); }
    int IndexOf(const TItem* item) const {
        for (int i = 0; i < Count(); ++i)
            if (FItems[i].get() == item) return i;
        return -1;
    }
    // Takes ownership; null gives -1.
    int Add(std::unique_ptr<TItem> item) {
        if (!item) return -1;
        BeforeAdd(*item);
        FItems.push_back(std::move(item));
        Changed();
        return Count() - 1;
    }
    TItem* AddNew() {
        auto item = std::make_unique<TItem>(FFontManager);
        item->OnChange = [this](TGLPersistent*) { Changed(); };
        TItem* raw = item.get();
        Add(std::move(item));
        return raw;
    }
    void Assign(const TGLPersistent* Source) override {
        auto* source = dynamic_cast<const TGLTextOwnedList*>(Source);
        if (!source) return TGLPersistent::Assign(Source);
        FreeAll();
        for (const auto& item : source->FItems)
            AddNew()->Assign(item.get());
        Changed();
    }
    void Clear() {
        FreeAll();
        Changed();
    }
    void Delete(int index) {
        if (index < 0 || index >= Count()) return;
        FItems.erase(FItems.begin() + index);
        Changed();
    }
    void Delete(const TItem* item) { Delete(IndexOf(item)); }
    void SetItem(int index, const TItem* value) {
        if (TItem* item = GetItem(index); item && value) item->Assign(value);
    }
    void PrepareAll() {
        for (const auto& item : FItems)
            PrepareItem(*item);
    }
    void ReleaseAll() {
        for (const auto& item : FItems)
            ReleaseItem(*item);
    }

    TNotifyEvent OnChange;

protected:
    virtual void BeforeAdd(TItem&) {}
    virtual void PrepareItem(TItem& item) = 0;
    virtual void ReleaseItem(TItem& item) = 0;

private:
    void Changed() {
        if (OnChange) OnChange(this);
    }
    // From the last to the first.
    void FreeAll() {
        while (!FItems.empty())
            FItems.pop_back();
    }
    std::vector<std::unique_ptr<TItem>> FItems;
    TFontManager* FFontManager;
};

// One line: its runs.
class TGLTextItemList : public TGLTextOwnedList<TGLTextItem> {
public:
    using TGLTextOwnedList::TGLTextOwnedList;

protected:
    void BeforeAdd(TGLTextItem& item) override { item.Release(); }
    void PrepareItem(TGLTextItem& item) override { item.Prepare(); }
    void ReleaseItem(TGLTextItem& item) override { item.Release(); }
};

// A whole text: its lines.
class TGLTextLines : public TGLTextOwnedList<TGLTextItemList> {
public:
    using TGLTextOwnedList::TGLTextOwnedList;

protected:
    void PrepareItem(TGLTextItemList& line) override { line.PrepareAll(); }
    void ReleaseItem(TGLTextItemList& line) override { line.ReleaseAll(); }
};

// The parser's attribute state: the current description and a stack of saved ones.
class TGLTextCurrentParseResult {
public:
    TGLTextCurrentParseResult();
    ~TGLTextCurrentParseResult();

    TGLTextDescription& TextDescription() { return *FTextDescription; }
    void SetTextDescription(const TGLTextDescription& value);
    // Saves the current description and goes on with a copy of it (its colour included).
    void BeginAbschnitt();
    // Back to the last saved description; nothing with an empty stack.
    void EndAbschnitt();
    int Depth() const { return int(FList.size()); }

    void SetTextAttribsAbsolute(TGLFontStyles AAbsTextAttribs);
    void SetTextAttribsRelativ(TGLFontStyle ARelTextAttribs, bool AInclude);
    void SetTextHeightAbsolute(double AAbsTextHeight);
    void SetTextHeightRelativ(double ARelTextHeight);
    void SetTextHeightRelativEx(double ARelativ);

private:
    std::unique_ptr<TGLTextDescription> FTextDescription;
    std::vector<std::unique_ptr<TGLTextDescription>> FList;
};

// Enlarges MaxPoint/MinPoint by the box of the formatted Text measured with the font's glyph metrics (em
// units times the run height, as the runs are drawn), aligned by Adjust, scaled in x and turned clockwise by
// Angle (radians). Nothing without Adjust. The line spacing arguments do not change the result.
void CalcMTextExtents(TAffineVector& MaxPoint, TAffineVector& MinPoint, const TGLTextAdjust* Adjust,
                      TFontManager* FontManager, const QString& Text, double LineSpaceValue,
                      TGLTextLineSpaceType LineSpaceType, TGLTextLineSpaceStyle LineSpaceStyle, double XScale,
                      double Angle, double StartHeight);
