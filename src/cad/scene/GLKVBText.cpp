/*
 * Text attributes, the runs that draw with them and the measuring of a formatted text are
 * implemented here. Setters and Assign methods report through NotifyChange to an optional
 * callback, by which an edit travels from a run to its line and on to the whole text. A run
 * borrows its font entry from the font manager: Prepare acquires it, BuildList needs it to draw,
 * and Release or FontEntryDropped ends the loan. The parse state keeps a stack of descriptions,
 * one for each open group. CalcMTextExtents needs no GL calls of its own; it parses the text into
 * temporary lines and adds up glyph metrics.
 */
#include "cad/scene/GLKVBText.h"

#include "cad/scene/GLKVBTextParser.h"

#include <QDataStream>
#include <QIODevice>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

// ---- line space ------------------------------------------------------------------------------------------

void TGLTextLineSpace::NotifyChange(TGLPersistent*) {
    if (OnChange) OnChange(this);
}

void TGLTextLineSpace::Assign(const TGLPersistent* Source) {
    auto* source = dynamic_cast<const TGLTextLineSpace*>(Source);
    if (!source) return TGLPersistent::Assign(Source);
    FSpaceValue = source->FSpaceValue;
    FSpaceStyle = source->FSpaceStyle;
}

void TGLTextLineSpace::SetSpaceValue(double value) {
    if (value == FSpaceValue) return;
    FSpaceValue = value;
    FSpaceStyle = value == 1.0   ? lssOne
                  : value == 1.5 ? lssOneAndAHalf
                  : value == 2.0 ? lssTwo
                                 : lssAsDefinied;
    NotifyChange(this);
}

// The value is written directly instead of through SetSpaceValue, so the pair changes together and
// listeners hear of it once.
void TGLTextLineSpace::SetSpaceStyle(TGLTextLineSpaceStyle value) {
    if (value == FSpaceStyle) return;
    FSpaceStyle = value;
    if (value == lssOne) FSpaceValue = 1.0;
    if (value == lssOneAndAHalf) FSpaceValue = 1.5;
    if (value == lssTwo) FSpaceValue = 2.0;
    NotifyChange(this);
}

void TGLTextLineSpace::SetSpaceType(TGLTextLineSpaceType value) {
    SetAndNotify(FSpaceType, value);
}

// ---- adjust ----------------------------------------------------------------------------------------------

void TGLTextAdjust::NotifyChange(TGLPersistent*) {
    if (OnChange) OnChange(this);
}

// Both fields are set before the single notification, so a listener never sees a half-copied pair.
// It fires even when nothing differed.
void TGLTextAdjust::Assign(const TGLPersistent* Source) {
    auto* source = dynamic_cast<const TGLTextAdjust*>(Source);
    if (!source) return TGLPersistent::Assign(Source);
    FHorz = source->FHorz;
    FVert = source->FVert;
    NotifyChange(this);
}

void TGLTextAdjust::SetHorz(TGLTextHorzAdjust value) {
    SetAndNotify(FHorz, value);
}

void TGLTextAdjust::SetVert(TGLTextVertAdjust value) {
    SetAndNotify(FVert, value);
}

// ---- description -----------------------------------------------------------------------------------------

void TGLTextDescription::NotifyChange(TGLPersistent*) {
    if (OnChanged) OnChanged(this);
}

// Callers that want an exact copy must follow this with SetFontColor, as TGLTextItem::Assign and
// BeginAbschnitt do.
void TGLTextDescription::Assign(const TGLPersistent* Source) {
    auto* source = dynamic_cast<const TGLTextDescription*>(Source);
    if (!source) return TGLPersistent::Assign(Source);
    FFontName = source->FFontName;
    FTextStyles = source->FTextStyles;
    FTextHeight = source->FTextHeight;
    FVertAdjust = source->FVertAdjust;
    FVerticalOffset = source->FVerticalOffset;
    NotifyChange(this);
}

void TGLTextDescription::SetFontname(const QString& value) {
    SetAndNotify(FFontName, value);
}
void TGLTextDescription::SetTextStyle(TGLFontStyles value) {
    SetAndNotify(FTextStyles, value);
}
void TGLTextDescription::SetTextHeight(double value) {
    SetAndNotify(FTextHeight, value);
}
void TGLTextDescription::SetVertAdjust(TGLTextVertAdjust value) {
    SetAndNotify(FVertAdjust, value);
}
void TGLTextDescription::SetFontColor(std::int32_t value) {
    SetAndNotify(FColor, value);
}

// LoadFromStream reads the fields in exactly this order, so both must change together, with a new
// version number. A description with the font "Arial" takes 4 + 1 + 4 + 10 + 8 + 1 + 4 = 32 bytes.
QByteArray TGLTextDescription::SaveToStream() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise; the reader makes the same two settings.
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    // The name length counts bytes, not characters: 5 UTF-16 units are stored as 10.
    out << qint32(1) << quint8(FTextStyles.bits()) << qint32(FFontName.size() * 2);
    for (const QChar c : FFontName)
        out << quint16(c.unicode());
    out << FTextHeight << quint8(FVertAdjust) << qint32(FColor);
    return bytes;
}

// All fields are read into locals and checked first; the setters run only at the end, which is
// what keeps the description untouched when fail() throws.
void TGLTextDescription::LoadFromStream(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    auto fail = [] { throw EGLTextError(QStringLiteral("The text description stream is damaged.")); };
    qint32 version = 0;
    in >> version;
    // This test has to precede the version test. An empty stream leaves version at 0 and would
    // otherwise pass as a foreign version and be ignored silently.
    if (in.status() != QDataStream::Ok) fail();
    if (version != 1) return;
    quint8 styles = 0;
    qint32 nameBytes = 0;
    in >> styles >> nameBytes;
    // The length is checked before it is used to reserve memory or to loop: it must not be
    // negative, must hold whole 16-bit units and must fit in the bytes still unread.
    if (in.status() != QDataStream::Ok || nameBytes < 0 || nameBytes % 2 != 0 ||
        nameBytes > bytes.size() - in.device()->pos())
        fail();
    QString name;
    name.reserve(nameBytes / 2);
    for (qint32 i = 0; i < nameBytes / 2; ++i) {
        quint16 unit = 0;
        in >> unit;
        name.append(QChar(unit));
    }
    double height = 0;
    quint8 vert = 0;
    qint32 color = 0;
    in >> height >> vert >> color;
    // The byte is compared with the number of enum values before the cast below, so only 0 to 3
    // can become a TGLTextVertAdjust.
    if (in.status() != QDataStream::Ok || vert >= enumCount<TGLTextVertAdjust>()) fail();
    SetFontname(name);
    SetTextStyle(TGLFontStyles::fromBits(styles));
    SetTextHeight(height);
    SetVertAdjust(TGLTextVertAdjust(vert));
    SetFontColor(color);
}

// ---- run -------------------------------------------------------------------------------------------------

TGLTextItem::TGLTextItem(TFontManager* Fontmanager)
    : FTextDescription(std::make_unique<TGLTextDescription>()), FFontManager(Fontmanager) {}

// The entry is handed back here, so the font manager must still exist while a run holds one.
TGLTextItem::~TGLTextItem() {
    Release();
}

void TGLTextItem::NotifyChange(TGLPersistent*) {
    if (OnChange) OnChange(this);
}

// The held entry belongs to the old font and text, so it goes back before the new string is
// stored; the next Prepare acquires a fitting one. The run keeps its own font manager, whatever
// the source uses.
void TGLTextItem::Assign(const TGLPersistent* Source) {
    auto* source = dynamic_cast<const TGLTextItem*>(Source);
    if (!source) return TGLPersistent::Assign(Source);
    FTextDescription->Assign(source->FTextDescription.get());
    FTextDescription->SetFontColor(source->FTextDescription->FontColor());
    Release();
    FString = source->FString;
    NotifyChange(this);
}

void TGLTextItem::SetText(const QString& value) {
    SetAndNotify(FString, value);
}

void TGLTextItem::SetExtrusion(float value) {
    SetAndNotify(FExtrusion, value);
}

void TGLTextItem::SetTextDescription(const TGLTextDescription& value) {
    FTextDescription->Assign(&value);
    NotifyChange(this);
}

// The limits start crossed over, so an empty text gives FirstChar greater than LastChar, a range
// without characters. "CAB" gives 65 to 67.
TGLTextCharRange TGLTextItem::CharRange() const {
    TGLTextCharRange range{std::numeric_limits<std::int32_t>::max(),
                           -std::numeric_limits<std::int32_t>::max()};
    for (const QChar c : FString) {
        range.FirstChar = std::min<std::int32_t>(range.FirstChar, c.unicode());
        range.LastChar = std::max<std::int32_t>(range.LastChar, c.unicode());
    }
    return range;
}

// Without text or font manager nothing is acquired. A usable entry is kept, and only asked for
// more glyphs if the text has characters its dictionary lacks; otherwise the old entry is returned
// and a new one requested.
void TGLTextItem::Prepare() {
    if (FString.isEmpty() || !FFontManager) return;
    if (FTextFontEntry && FTextFontEntry->HandleAllocatedForContext()) {
        // a text changed since the entry was acquired may need further glyphs
        const TglDataDictionary& dictionary = FTextFontEntry->Dictionary();
        if (std::all_of(FString.begin(), FString.end(),
                        [&](QChar c) { return dictionary.Find(c.unicode()); }))
            return;
        FFontManager->GetFontBase(FTextDescription->Fontname(), FString, this, 0, 0,
                                  FTextDescription->TextStyle());
        return;
    }
    Release();
    FTextFontEntry = FFontManager->GetFontBase(FTextDescription->Fontname(), FString, this, 0, 0,
                                               FTextDescription->TextStyle());
}

// Can be called repeatedly: the pointer is cleared each time, so an entry is handed back only
// once.
void TGLTextItem::Release() {
    if (FTextFontEntry && FFontManager) FFontManager->Release(FTextFontEntry, this);
    FTextFontEntry = nullptr;
}

void TGLTextItem::DoRender(TRenderContextInfo&) {
    Prepare();
}

// Only the pointer is forgotten; the entry is not handed back through Release. A notice about some
// other entry changes nothing.
void TGLTextItem::FontEntryDropped(TFontEntry* entry) {
    if (entry == FTextFontEntry) FTextFontEntry = nullptr;
}

// Prepare has to run first: without a font entry there is no dictionary, and the first character
// raises the error. One pass finds the tallest glyph, a second one draws.
void TGLTextItem::BuildList(TRenderContextInfo& rci) {
    if (FString.isEmpty()) return;
    auto missing = [](const QString& what, QChar c) {
        return EGLTextError(what + QStringLiteral(" \"") + c +
                            QStringLiteral("\" not found (TGLTextItem.BuildList)"));
    };
    const TglDataDictionary* dictionary = FTextFontEntry ? &FTextFontEntry->Dictionary() : nullptr;
    float m = 0;
    if (dictionary)
        for (const QChar c : FString)
            if (const TGlyphData* glyph = dictionary->Find(c.unicode()))
                m = std::max(m, glyph->GlyphMetricsFloat.gmfBlackBoxY);
    // The offset is a share of the tallest glyph in this run: with a height of 0.7 and an offset
    // of 0.6 the glyphs move up by 0.42, and with -0.6 down by as much.
    const float shift = float(m * FTextDescription->VerticalOffset());
    // Saves the list base set below; both ways out of the loop must pop it, or the attribute stack
    // would grow with each failure.
    glPushAttrib(GL_LIST_BIT);
    if (FTextFontEntry) glListBase(FTextFontEntry->Handle());
    try {
        for (const QChar c : FString) {
            const TGlyphData* glyph = dictionary ? dictionary->Find(c.unicode()) : nullptr;
            if (!glyph) throw missing(QStringLiteral("Dictionary item for"), c);
            // OpenGL ignores a call of an undefined list without an error, so the check makes the
            // gap visible.
            if (!glIsList(glyph->Base)) throw missing(QStringLiteral("Displaylist for"), c);
            // The shift is applied and taken back around each glyph, so only the advances add up
            // and the baseline is unchanged for whatever is drawn next.
            glTranslatef(0, shift, 0);
            if (rci.rasterisesNothing) // a glyph's list draws, then moves by the glyph's advance
                glTranslatef(glyph->GlyphMetricsFloat.gmfCellIncX, glyph->GlyphMetricsFloat.gmfCellIncY, 0);
            else if (rci.glyphsWithoutLists)
                dictionary->EmitGlyph(c.unicode());
            else
                glCallList(glyph->Base);
            glTranslatef(0, -shift, 0);
        }
    } catch (...) {
        glPopAttrib();
        throw;
    }
    glPopAttrib();
}

// ---- parse state -----------------------------------------------------------------------------------------

TGLTextCurrentParseResult::TGLTextCurrentParseResult()
    : FTextDescription(std::make_unique<TGLTextDescription>()) {}

TGLTextCurrentParseResult::~TGLTextCurrentParseResult() {
    while (!FList.empty())
        FList.pop_back();
}

void TGLTextCurrentParseResult::SetTextDescription(const TGLTextDescription& value) {
    FTextDescription->Assign(&value);
}

// The current object itself goes on the stack and the copy takes its place. A reference obtained
// from TextDescription() before the call therefore points to the saved description, not to the
// current one.
void TGLTextCurrentParseResult::BeginAbschnitt() {
    auto next = std::make_unique<TGLTextDescription>();
    next->Assign(FTextDescription.get());
    next->SetFontColor(FTextDescription->FontColor());
    FList.push_back(std::move(FTextDescription));
    FTextDescription = std::move(next);
}

// The description of the closing group is destroyed by the move, and references to it end here.
void TGLTextCurrentParseResult::EndAbschnitt() {
    if (FList.empty()) return;
    FTextDescription = std::move(FList.back());
    FList.pop_back();
}

void TGLTextCurrentParseResult::SetTextAttribsAbsolute(TGLFontStyles AAbsTextAttribs) {
    FTextDescription->SetTextStyle(AAbsTextAttribs);
}

void TGLTextCurrentParseResult::SetTextAttribsRelativ(TGLFontStyle ARelTextAttribs, bool AInclude) {
    TGLFontStyles styles = FTextDescription->TextStyle();
    if (AInclude)
        styles.include(ARelTextAttribs);
    else
        styles.exclude(ARelTextAttribs);
    FTextDescription->SetTextStyle(styles);
}

void TGLTextCurrentParseResult::SetTextHeightAbsolute(double AAbsTextHeight) {
    FTextDescription->SetTextHeight(AAbsTextHeight);
}

// Adds to the current height: 8 with 2 gives 10.
void TGLTextCurrentParseResult::SetTextHeightRelativ(double ARelTextHeight) {
    FTextDescription->SetTextHeight(FTextDescription->TextHeight() + ARelTextHeight);
}

void TGLTextCurrentParseResult::SetTextHeightRelativEx(double ARelativ) {
    FTextDescription->SetTextHeight(FTextDescription->TextHeight() * ARelativ);
}

// ---- extents ---------------------------------------------------------------------------------------------

void CalcMTextExtents(TAffineVector& MaxPoint, TAffineVector& MinPoint, const TGLTextAdjust* Adjust,
                      TFontManager* FontManager, const QString& Text, double, TGLTextLineSpaceType,
                      TGLTextLineSpaceStyle, double XScale, double Angle, double StartHeight) {
    if (!Adjust) return;
    // Parse copies its result into these lines, so the parser may go at the end of the block. A
    // StartHeight of 0 leaves the description's default of 8.
    TGLTextLines lines(FontManager);
    {
        TGLTextACTextParser parser(FontManager);
        parser.Parse(Text, StartHeight, &lines);
    }
    // Stands in when the caller has no font manager; it is declared at this level because the
    // glyph sources are used throughout the loop.
    std::unique_ptr<TFontManager> own;
    TFontManager* metrics = FontManager;
    if (!metrics) {
        own = std::make_unique<TFontManager>();
        metrics = own.get();
    }
    // W is the widest line, A1 the ascent of the first line and Dn the lowest point of the last
    // line, zero or negative.
    double W = 0, A1 = 0, Dn = 0;
    for (int l = 0; l < lines.Count(); ++l) {
        const TGLTextItemList& line = *lines[l];
        double width = 0, ascent = 0, bottom = 0;
        for (int r = 0; r < line.Count(); ++r) {
            const TGLTextItem& run = *line[r];
            TGLGlyphSource& source =
                metrics->GlyphSource(run.TextDescription().Fontname(), run.TextDescription().TextStyle());
            // The glyphs are drawn in em units scaled by the run height, so that is the measure.
            const double h = run.TextDescription().TextHeight();
            double runAscent = 0, runWidth = 0;
            for (const QChar c : run.Text()) {
                const TGlyphMetricsFloat g = source.Metrics(c.unicode());
                runAscent = std::max(runAscent, g.gmfptGlyphOriginY * h);
                runWidth += g.gmfCellIncX * h;
                // Origin minus box height is the lower edge of the glyph: at height 10, an origin
                // of 0.5 and a box of 0.7 reach down to -2. Glyphs that stay above the baseline
                // leave bottom at 0.
                bottom = std::min(bottom, (g.gmfptGlyphOriginY - g.gmfBlackBoxY) * h);
            }
            width += runWidth;
            ascent = std::max(ascent, runAscent);
        }
        W = std::max(W, width);
        if (l == 0) A1 = ascent;
        if (l == lines.Count() - 1) Dn = bottom;
    }
    const int n = lines.Count();
    // Baselines lie 5/3 of the first line's ascent apart. With A1 = 6, two lines and Dn = -2 the
    // height is 6 + 10 + 2 = 18. An empty text still has one line, and its box shrinks to the
    // origin.
    const double H = A1 + (n - 1) * (5.0 / 3.0) * A1 - Dn;
    // The box spans 0 to H before this shift: vaTop puts it at -H to 0, while vaBottom and
    // vaBaseLine both leave it in place.
    const double dy = Adjust->Vert() == vaTop ? -H : Adjust->Vert() == vaCenter ? -H / 2 : 0;
    // haAligned, haCentrically and haFitIn are measured like haLeft.
    const double dx = Adjust->Horz() == haRight ? -W : Adjust->Horz() == haCenter ? -W / 2 : 0;
    const double cosA = std::cos(Angle), sinA = std::sin(Angle);
    const double corners[4][2] = {{0, 0}, {W, 0}, {W, H}, {0, H}};
    for (const auto& corner : corners) {
        // The alignment shift is scaled along with the corner, so the aligned edge stays at x = 0:
        // a width of 10, haRight and a scale of 2 give -20 to 0.
        const double x = (corner[0] + dx) * XScale;
        const double y = corner[1] + dy;
        const TAffineVector p{float(x * cosA + y * sinA), float(-x * sinA + y * cosA), 0.0f};
        for (int i = 0; i < 3; ++i) {
            // The points only ever grow, so the caller's starting values count. As p has z = 0,
            // that plane is included too.
            MaxPoint[i] = std::max(MaxPoint[i], p[i]);
            MinPoint[i] = std::min(MinPoint[i], p[i]);
        }
    }
}
