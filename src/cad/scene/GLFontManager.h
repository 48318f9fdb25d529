#pragma once
// Glyphs of the GL text: per font and character one display list of filled polygons in em units that ends
// by advancing the pen by the glyph's cell increment, with the glyph's float metrics. Outlines come from
// QRawFont (FreeType) and are tessellated once per font and character; the tessellations outlive the font
// entries. The font manager hands out reference-counted font entries to its clients.
#include "foundation/EnumNames.h"
#include "platform/Exception.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QOpenGLContextGroup;
class GLOffscreenTarget;

#define FASTRION_TGLFontStyle_VALUES(X) X(fsBold) X(fsItalic) X(fsUnderline) X(fsStrikeOut)
FASTRION_ENUM(TGLFontStyle, uint8_t, "GLFontManager", FASTRION_TGLFontStyle_VALUES)
using TGLFontStyles = EnumSet<TGLFontStyle>; // bits: bold 1, italic 2, underline 4, strike-out 8

// Failures of glyph creation and of text drawing.
class EGLTextError : public Exception {
public:
    using Exception::Exception;
};

// Glyph metrics in em units, y up from the baseline (the black box is the glyph's ink).
struct TGlyphMetricsFloat {
    float gmfBlackBoxX = 0, gmfBlackBoxY = 0;
    float gmfptGlyphOriginX = 0, gmfptGlyphOriginY = 0; // left and top of the black box
    float gmfCellIncX = 0, gmfCellIncY = 0;
};

struct TGlyphData {
    std::uint32_t Base = 0; // the glyph's display list
    TGlyphMetricsFloat GlyphMetricsFloat;
};

// One font (name and styles) as outlines: metrics and tessellated polygons per character, made on demand.
class TGLGlyphSource {
public:
    struct Primitive {
        unsigned mode;             // GL_TRIANGLES, GL_TRIANGLE_STRIP or GL_TRIANGLE_FAN
        std::vector<float> coords; // x, y, z per vertex, em units
    };

    TGLGlyphSource(const QString& name, TGLFontStyles styles, float deviation);
    ~TGLGlyphSource();

    TGlyphMetricsFloat Metrics(char16_t ch);
    // The glyph's filled polygons (outline, underline and strike-out bars); raises EGLTextError when the
    // tessellation fails.
    const std::vector<Primitive>& Polygons(char16_t ch);
    // Records the glyph's polygons and its pen advance into the display list that is open.
    void EmitGlyph(char16_t ch);
    QString FamilyName() const;

private:
    struct Glyph;
    Glyph& GlyphOf(char16_t ch);

    struct Data;
    std::unique_ptr<Data> d;
};

// A font entry's glyph dictionary: character code to display list and metrics. Destroying it deletes no
// display lists; the font entry does that.
class TglDataDictionary {
public:
    TglDataDictionary(TGLGlyphSource& source, float AllowDerivation, float Extrusion);

    // Makes the missing glyphs of Text in the current context, in order. Raises EGLTextError with
    // "FontManager: no more display lists available" or "FontManager: font creation failed \r\n<reason>";
    // the glyphs made before stay.
    void UpdateText(const QString& Text, std::uint32_t& CurrentBase);
    const TGlyphData* Find(int ch) const;
    // Draws a glyph as its list does (its polygons, then its advance), without the list.
    void EmitGlyph(int ch) const;
    const std::map<int, TGlyphData>& Items() const { return FItems; }
    QOpenGLContextGroup* Group() const { return FhContext; }
    float AllowDerivation() const { return FAllowDerivation; }
    float Extrusion() const { return FExtrusion; }

private:
    TGLGlyphSource& FSource;
    std::map<int, TGlyphData> FItems;
    float FAllowDerivation;
    float FExtrusion;
    QOpenGLContextGroup* FhContext;
};

class TFontEntry;

// A user of font entries; the manager tells it when it drops the entry it holds.
class TFontManagerClient {
public:
    virtual void FontEntryDropped(TFontEntry* entry) = 0;

protected:
    ~TFontManagerClient() = default;
};

class TFontEntry {
public:
    const QString& Name() const { return FName; }
    TGLFontStyles Styles() const { return FStyles; }
    int RefCount() const { return int(FClients.size()); }
    const std::vector<TFontManagerClient*>& Clients() const { return FClients; }
    TglDataDictionary& Dictionary() { return FDictionary; }
    const TglDataDictionary& Dictionary() const { return FDictionary; }
    // The entry's GL handle: a list name of the share group the glyphs live in (0 until the first glyph).
    std::uint32_t Handle() const { return FHandle; }
    // True when the handle has a name usable in the current context.
    bool HandleAllocatedForContext() const;
    std::uint32_t CurrentBase() const { return FCurrentBase; }

private:
    friend class TFontManager;
    TFontEntry(const QString& name, TGLFontStyles styles, TGLGlyphSource& source, float deviation,
               float extrusion);
    std::vector<std::uint32_t> ListNames() const;

    QString FName;
    TGLFontStyles FStyles;
    float FDeviation, FExtrusion;
    std::vector<TFontManagerClient*> FClients;
    TglDataDictionary FDictionary;
    std::uint32_t FHandle = 0;
    QOpenGLContextGroup* FHandleGroup = nullptr;
    std::uint32_t FCurrentBase = 0;
};

class TFontManager {
public:
    TFontManager();
    ~TFontManager();
    TFontManager(const TFontManager&) = delete;
    TFontManager& operator=(const TFontManager&) = delete;

    // The entry of the font name (case-insensitive) and styles with the glyphs of text made; client is added
    // as one more user. Needs a current GL context.
    TFontEntry* GetFontBase(const QString& name, const QString& text, TFontManagerClient* client,
                            float deviation, float extrusion, TGLFontStyles styles);
    // One user less; the entry and its display lists are freed with the last one.
    void Release(TFontEntry* entry, TFontManagerClient* client);
    // Drops every entry: each client hears of it (FontEntryDropped), then the entry is freed.
    void Clear();
    int EntryCount() const { return int(FEntries.size()); }

    // The outlines of a font, kept across Clear.
    TGLGlyphSource& GlyphSource(const QString& name, TGLFontStyles styles, float deviation = 0);

    // Deletes the display lists of freed entries that waited for a context of their share group; called by
    // GetFontBase and Clear, or by the frame code.
    void DeletePendingLists();
    int PendingListCount() const;

private:
    void FreeEntry(TFontEntry* entry);
    void DeleteLists(std::vector<std::uint32_t> names, QOpenGLContextGroup* group);

    std::vector<std::unique_ptr<TFontEntry>> FEntries;
    std::map<QString, std::unique_ptr<TGLGlyphSource>> FSources;
    std::vector<std::pair<QOpenGLContextGroup*, std::vector<std::uint32_t>>> FPending;
    std::unique_ptr<GLOffscreenTarget> FOffscreen;
};
