/*
 * Turns characters into OpenGL display lists of flat, filled glyph polygons and shares them
 * between clients. GetFontBase finds or makes the entry for a name, style, deviation and
 * extrusion, and the entry's dictionary compiles one list per new character. The shapes come from
 * a TGLGlyphSource, which flattens and tessellates font outlines in em units and caches the
 * result. Building lists needs a current context, and list names mean something only in that
 * context's share group. Deletion therefore happens at once when the right group can be made
 * current, and is otherwise queued in FPending until a later call finds that group current.
 */
#include "cad/scene/GLFontManager.h"

#include "cad/scene/GLContext.h"
#include "cad/scene/GLUWrappers.h"

#include <QFont>
#include <QOpenGLContext>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFinestDeviation = 0.001f; // chord tolerance in em for deviation 0

QOpenGLContextGroup* CurrentGroup() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? context->shareGroup() : nullptr;
}

// Records the tessellator's triangles instead of drawing them.
class TRecordingTessellator : public GLUTessellator {
public:
    // One item per begin call of the tessellator, holding its mode and its vertices as consecutive
    // x, y, z floats.
    std::vector<TGLGlyphSource::Primitive> primitives;

protected:
    void OnBegin(unsigned primitiveType) override { primitives.push_back({primitiveType, {}}); }
    void OnVertex(void* vertexData) override {
        const float* v = static_cast<const float*>(vertexData);
        primitives.back().coords.insert(primitives.back().coords.end(), v, v + 3);
    }
    void OnEnd() override {}
};

using Contour = std::vector<QPointF>;

// Appends the curve's points after p0, up to and including p3; p0 itself must already be in out.
// The curve is halved until both control points lie within tolerance of the chord, or until depth
// 16 stops the recursion. For (0,0), (0,1), (1,1), (1,0) both distances are 1, so with a small
// tolerance it splits at mid = (0.5, 0.75).
void FlattenCubic(Contour& out, QPointF p0, QPointF c1, QPointF c2, QPointF p3, double tolerance, int depth) {
    const QPointF chord = p3 - p0;
    const double length = std::hypot(chord.x(), chord.y());
    auto distance = [&](QPointF p) {
        const QPointF d = p - p0;
        // A chord of zero length has no direction to measure from, so the distance to p0 is used
        // and the division by zero avoided.
        return length > 0 ? std::abs(d.x() * chord.y() - d.y() * chord.x()) / length
                          : std::hypot(d.x(), d.y());
    };
    if (depth >= 16 || std::max(distance(c1), distance(c2)) <= tolerance) {
        out.push_back(p3);
        return;
    }
    const QPointF a = (p0 + c1) / 2, b = (c1 + c2) / 2, c = (c2 + p3) / 2;
    const QPointF ab = (a + b) / 2, bc = (b + c) / 2, mid = (ab + bc) / 2;
    FlattenCubic(out, p0, a, ab, mid, tolerance, depth + 1);
    FlattenCubic(out, mid, bc, c, p3, tolerance, depth + 1);
}

// Closed contours of a path already in em units (y up).
std::vector<Contour> Flatten(const QPainterPath& path, double tolerance) {
    std::vector<Contour> contours;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // A path that does not begin with a move still gets a contour to add to.
        if (e.isMoveTo() || contours.empty()) contours.emplace_back();
        Contour& c = contours.back();
        // A cubic occupies three path elements: this one and the next two, which the i += 2 below
        // skips. Its start is the last point already stored, passed by value because the vector
        // may reallocate while points are added.
        if (e.isCurveTo() && i + 2 < path.elementCount() && !c.empty()) {
            FlattenCubic(c, c.back(), e, path.elementAt(i + 1), path.elementAt(i + 2), tolerance, 0);
            i += 2;
        } else {
            c.push_back(e);
        }
    }
    // The tessellator closes each contour itself, so a repeated start point would only add an edge
    // of zero length.
    for (Contour& c : contours)
        if (c.size() > 1 && c.front() == c.back()) c.pop_back();
    // Fewer than three points enclose no area.
    std::erase_if(contours, [](const Contour& c) { return c.size() < 3; });
    return contours;
}

// Font tables store numbers big-endian. The caller must make sure that offset + 2 bytes exist.
std::int16_t ReadInt16(const QByteArray& table, int offset) {
    return qFromBigEndian<qint16>(reinterpret_cast<const uchar*>(table.constData()) + offset);
}

} // namespace

// The metrics are filled when the entry is made, the polygons on first request. The tessellated
// flag is needed because a blank glyph has an empty polygon list even when it is finished.
struct TGLGlyphSource::Glyph {
    TGlyphMetricsFloat metrics;
    bool tessellated = false;
    std::vector<Primitive> polygons;
};

// The bar positions and the tolerance are in em with y up. GlyphOf hands out references into
// glyphs, which stay valid because a std::map does not move its elements on insertion.
struct TGLGlyphSource::Data {
    QRawFont raw;
    double unitsPerEm = 1;
    double underlineTop = 0, underlineBottom = 0;
    double strikeTop = 0, strikeBottom = 0;
    TGLFontStyles styles;
    double tolerance = kFinestDeviation;
    std::map<char16_t, Glyph> glyphs;
};

TGLGlyphSource::TGLGlyphSource(const QString& name, TGLFontStyles styles, float deviation)
    : d(std::make_unique<Data>()) {
    QFont font(name);
    font.setPixelSize(1000);
    font.setBold(styles.contains(fsBold));
    font.setItalic(styles.contains(fsItalic));
    font.setHintingPreference(QFont::PreferNoHinting);
    d->raw = QRawFont::fromFont(font);
    d->unitsPerEm = d->raw.isValid() && d->raw.unitsPerEm() > 0 ? d->raw.unitsPerEm() : 1000;
    // With the pixel size equal to the units per em, one pixel is one font unit, so dividing
    // outlines and advances by unitsPerEm gives em.
    if (d->raw.isValid()) d->raw.setPixelSize(d->unitsPerEm);
    d->styles = styles;
    // Zero or a negative deviation keeps the finest tolerance.
    if (deviation > 0) d->tolerance = deviation;

    const double em = d->unitsPerEm;
    const QByteArray os2 = d->raw.isValid() ? d->raw.fontTable("OS/2") : QByteArray();
    double strikeSize = d->raw.isValid() ? d->raw.lineThickness() / em : 0.05;
    double strikePos = d->raw.isValid() ? d->raw.xHeight() / em / 2 : 0.25;
    // The two 16-bit fields read here end at byte 30. A shorter or absent table leaves the
    // fallback: the line thickness at half the x-height.
    if (os2.size() >= 30) { // yStrikeoutSize, yStrikeoutPosition
        strikeSize = ReadInt16(os2, 26) / em;
        strikePos = ReadInt16(os2, 28) / em;
    }
    const double thickness = d->raw.isValid() ? d->raw.lineThickness() / em : 0.05;
    const double underline = d->raw.isValid() ? d->raw.underlinePosition() / em : 0.1;
    // The font gives a distance downwards while y points up here, hence the sign: a position of
    // 0.1 and a thickness of 0.05 put the bar between -0.1 and -0.15.
    d->underlineTop = -underline; // the distance of the bar's top below the baseline
    d->underlineBottom = -underline - thickness;
    d->strikeBottom = strikePos;
    d->strikeTop = strikePos + strikeSize;
}

TGLGlyphSource::~TGLGlyphSource() = default;

QString TGLGlyphSource::FamilyName() const {
    return d->raw.familyName();
}

// The entry is inserted before the font is queried, so a character the font cannot supply is
// cached too, with its default metrics, and is not looked up again.
TGLGlyphSource::Glyph& TGLGlyphSource::GlyphOf(char16_t ch) {
    auto it = d->glyphs.find(ch);
    if (it != d->glyphs.end()) return it->second;
    Glyph& g = d->glyphs[ch];
    if (!d->raw.isValid()) return g;
    const QList<quint32> indexes = d->raw.glyphIndexesForString(QString(QChar(ch)));
    if (indexes.isEmpty()) return g;
    const QList<QPointF> advances = d->raw.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
    const double em = d->unitsPerEm;
    if (!advances.isEmpty()) {
        g.metrics.gmfCellIncX = float(advances[0].x() / em);
        // Raw font coordinates have y pointing down, so vertical values change sign. In a font of
        // 2048 units, a box top of -1434 becomes an origin of about 0.70 above the baseline.
        g.metrics.gmfCellIncY = float(-advances[0].y() / em);
    }
    const QRectF box = d->raw.pathForGlyph(indexes[0]).boundingRect();
    // A blank glyph such as a space has an empty box and keeps only its advance.
    if (!box.isEmpty()) {
        g.metrics.gmfBlackBoxX = float(box.width() / em);
        g.metrics.gmfBlackBoxY = float(box.height() / em);
        g.metrics.gmfptGlyphOriginX = float(box.left() / em);
        g.metrics.gmfptGlyphOriginY = float(-box.top() / em);
    }
    return g;
}

TGlyphMetricsFloat TGLGlyphSource::Metrics(char16_t ch) {
    return GlyphOf(ch).metrics;
}

// Builds the polygons once and then serves them from the cache. If the tessellator raises, neither
// the polygons nor the flag are stored, so the next call tries again.
const std::vector<TGLGlyphSource::Primitive>& TGLGlyphSource::Polygons(char16_t ch) {
    Glyph& g = GlyphOf(ch);
    if (g.tessellated) return g.polygons;
    std::vector<std::vector<Contour>> polygons;
    if (d->raw.isValid()) {
        const QList<quint32> indexes = d->raw.glyphIndexesForString(QString(QChar(ch)));
        if (!indexes.isEmpty()) {
            const double em = d->unitsPerEm;
            // Scales font units to em and turns y upwards: with 2048 units, (1024, -2048) becomes
            // (0.5, 1).
            const QPainterPath path =
                d->raw.pathForGlyph(indexes[0]) * QTransform(1 / em, 0, 0, -1 / em, 0, 0);
            polygons.push_back(Flatten(path, d->tolerance));
        }
    }
    // Each bar is a polygon of its own, so where it overlaps the outline the winding rule cannot
    // cut a hole. It is as wide as the advance, which makes the bars of neighbouring characters
    // meet in one line.
    auto bar = [&](double bottom, double top) {
        const double w = g.metrics.gmfCellIncX;
        polygons.push_back({{QPointF(0, bottom), QPointF(w, bottom), QPointF(w, top), QPointF(0, top)}});
    };
    if (d->styles.contains(fsUnderline)) bar(d->underlineBottom, d->underlineTop);
    if (d->styles.contains(fsStrikeOut)) bar(d->strikeBottom, d->strikeTop);

    TRecordingTessellator tess;
    tess.SetNormal(0, 0, 1);
    for (const auto& contours : polygons) {
        if (contours.empty()) continue;
        tess.BeginPolygon();
        for (const Contour& c : contours) {
            tess.BeginContour();
            for (const QPointF& p : c)
                tess.Vertex(p.x(), p.y(), 0);
            tess.EndContour();
        }
        tess.EndPolygon(); // raises on a tessellation error
    }
    g.polygons = std::move(tess.primitives);
    g.tessellated = true;
    return g.polygons;
}

// Draws the glyph at the current origin and then moves the current matrix by its advance, so lists
// called in sequence set a line of text: two glyphs with an advance of 0.6 leave the origin at
// 1.2. The matrix is not restored here; a caller that needs it must save it.
void TGLGlyphSource::EmitGlyph(char16_t ch) {
    for (const Primitive& p : Polygons(ch)) {
        glBegin(p.mode);
        for (std::size_t i = 0; i + 2 < p.coords.size(); i += 3)
            glVertex3fv(&p.coords[i]);
        glEnd();
    }
    const TGlyphMetricsFloat m = Metrics(ch);
    glTranslatef(m.gmfCellIncX, m.gmfCellIncY, 0);
}

// ----------------------------------------------------------------------------------------------------------

TglDataDictionary::TglDataDictionary(TGLGlyphSource& source, float AllowDerivation, float Extrusion)
    : FSource(source), FAllowDerivation(AllowDerivation), FExtrusion(Extrusion), FhContext(CurrentGroup()) {}

// Adds a list for each character not yet in FItems, so repeated characters cost nothing.
// CurrentBase receives the name of the newest list and stays unchanged when nothing was added. On
// an exception, the characters finished before it remain usable.
void TglDataDictionary::UpdateText(const QString& Text, std::uint32_t& CurrentBase) {
    for (const QChar c : Text) {
        const int code = c.unicode();
        if (FItems.contains(code)) continue;
        const GLuint list = CurrentGroup() ? glGenLists(1) : 0;
        if (!list) throw EGLTextError(QStringLiteral("FontManager: no more display lists available"));
        // A dictionary made without a current context takes the group of its first list.
        if (!FhContext) FhContext = CurrentGroup();
        TGlyphData data;
        try {
            // Tessellating before glNewList lets an error surface while no list is open; EmitGlyph
            // below then finds the polygons cached.
            FSource.Polygons(c.unicode());
            data.GlyphMetricsFloat = FSource.Metrics(c.unicode());
        } catch (const Exception& e) {
            glDeleteLists(list, 1);
            throw EGLTextError(QStringLiteral("FontManager: font creation failed \r\n") + e.message());
        }
        glNewList(list, GL_COMPILE);
        FSource.EmitGlyph(c.unicode());
        glEndList();
        data.Base = list;
        CurrentBase = list;
        FItems.emplace(code, data);
    }
}

// Draws straight from the source, without using a display list.
void TglDataDictionary::EmitGlyph(int ch) const {
    FSource.EmitGlyph(char16_t(ch));
}

const TGlyphData* TglDataDictionary::Find(int ch) const {
    auto it = FItems.find(ch);
    return it == FItems.end() ? nullptr : &it->second;
}

// ----------------------------------------------------------------------------------------------------------

TFontEntry::TFontEntry(const QString& name, TGLFontStyles styles, TGLGlyphSource& source, float deviation,
                       float extrusion)
    : FName(name), FStyles(styles), FDeviation(deviation), FExtrusion(extrusion),
      FDictionary(source, deviation, extrusion) {}

// True only if the handle's list can be used in the current context, that is, in the share group
// that created it.
bool TFontEntry::HandleAllocatedForContext() const {
    return FHandle != 0 && FHandleGroup && CurrentGroup() == FHandleGroup;
}

// Collects the entry's own handle and its glyph lists, everything that has to be deleted with the
// entry.
std::vector<std::uint32_t> TFontEntry::ListNames() const {
    std::vector<std::uint32_t> names;
    if (FHandle) names.push_back(FHandle);
    for (const auto& [code, glyph] : FDictionary.Items())
        names.push_back(glyph.Base);
    return names;
}

// ----------------------------------------------------------------------------------------------------------

TFontManager::TFontManager() = default;

TFontManager::~TFontManager() {
    Clear();
    DeletePendingLists();
}

// Extrusion is not part of the key, so entries that differ only in extrusion share one source and
// its tessellated glyphs. Dictionaries keep a reference to their source; FreeEntry and Clear leave
// FSources alone.
TGLGlyphSource& TFontManager::GlyphSource(const QString& name, TGLFontStyles styles, float deviation) {
    const QString key =
        name.toLower() + u'|' + QString::number(styles.bits()) + u'|' + QString::number(deviation);
    auto& source = FSources[key];
    if (!source) source = std::make_unique<TGLGlyphSource>(name, styles, deviation);
    return *source;
}

TFontEntry* TFontManager::GetFontBase(const QString& name, const QString& text, TFontManagerClient* client,
                                      float deviation, float extrusion, TGLFontStyles styles) {
    // A context is normally current here, which makes it a good moment to work off deletions
    // queued for its group.
    DeletePendingLists();
    TFontEntry* entry = nullptr;
    for (const auto& e : FEntries)
        if (e->FStyles == styles && e->FDeviation == deviation && e->FExtrusion == extrusion &&
            e->FName.compare(name, Qt::CaseInsensitive) == 0) {
            entry = e.get();
            break;
        }
    if (!entry) {
        FEntries.push_back(std::unique_ptr<TFontEntry>(
            new TFontEntry(name, styles, GlyphSource(name, styles, deviation), deviation, extrusion)));
        entry = FEntries.back().get();
    }
    try {
        if (!entry->FHandle && CurrentGroup()) {
            entry->FHandle = glGenLists(1);
            entry->FHandleGroup = entry->FHandle ? CurrentGroup() : nullptr;
        }
        if (!entry->FHandle)
            throw EGLTextError(QStringLiteral("FontManager: no more display lists available"));
        entry->FDictionary.UpdateText(text, entry->FCurrentBase);
    } catch (...) {
        // An entry no client holds would be left behind half built, so it goes; one with clients
        // stays, as they still use its earlier lists.
        if (entry->FClients.empty()) FreeEntry(entry);
        throw;
    }
    // A client is registered once however often it asks, so a single Release undoes all its
    // requests. A null client gets the entry without holding it.
    if (client && std::find(entry->FClients.begin(), entry->FClients.end(), client) == entry->FClients.end())
        entry->FClients.push_back(client);
    return entry;
}

// The pointer is looked up before it is dereferenced, so releasing an entry that Clear has already
// dropped does nothing. The last client to leave frees the entry.
void TFontManager::Release(TFontEntry* entry, TFontManagerClient* client) {
    auto it = std::find_if(FEntries.begin(), FEntries.end(), [&](const auto& e) { return e.get() == entry; });
    if (it == FEntries.end()) return;
    std::erase(entry->FClients, client);
    if (entry->FClients.empty()) FreeEntry(entry);
}

// FEntries is emptied before the clients are told, so a Release made from FontEntryDropped finds
// no match and returns. Each client list is copied because the callback may change it. Lists are
// deleted only after every client has been notified.
void TFontManager::Clear() {
    std::vector<std::unique_ptr<TFontEntry>> entries = std::move(FEntries);
    FEntries.clear();
    for (const auto& entry : entries)
        for (TFontManagerClient* client : std::vector(entry->FClients))
            client->FontEntryDropped(entry.get());
    for (const auto& entry : entries)
        DeleteLists(entry->ListNames(),
                    entry->FHandleGroup ? entry->FHandleGroup : entry->FDictionary.Group());
    DeletePendingLists();
}

// Frees the entry itself as well as its lists, so the caller's pointer is dangling afterwards.
void TFontManager::FreeEntry(TFontEntry* entry) {
    auto it = std::find_if(FEntries.begin(), FEntries.end(), [&](const auto& e) { return e.get() == entry; });
    if (it == FEntries.end()) return;
    std::unique_ptr<TFontEntry> owned = std::move(*it);
    FEntries.erase(it);
    DeleteLists(owned->ListNames(), owned->FHandleGroup ? owned->FHandleGroup : owned->FDictionary.Group());
}

// Deletes directly if the group is current, through a 1x1 off-screen target if no context is
// current, and queues the names otherwise. A current context of another group is not switched away
// from.
void TFontManager::DeleteLists(std::vector<std::uint32_t> names, QOpenGLContextGroup* group) {
    if (names.empty() || !group) return;
    auto deleteAll = [&] {
        for (std::uint32_t name : names)
            glDeleteLists(name, 1);
    };
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (current && current->shareGroup() == group) return deleteAll();
    if (!current) {
        if (!FOffscreen) FOffscreen = std::make_unique<GLOffscreenTarget>(QSize(1, 1));
        if (FOffscreen->MakeCurrent()) {
            // The off-screen context may belong to a different group, where the same numbers could
            // name other lists.
            const bool same = CurrentGroup() == group;
            if (same) deleteAll();
            FOffscreen->DoneCurrent();
            if (same) return;
        }
    }
    FPending.emplace_back(group, std::move(names));
}

void TFontManager::DeletePendingLists() {
    QOpenGLContextGroup* group = CurrentGroup();
    if (!group) return;
    // The predicate deletes the lists as it goes; returning true then drops the batch from the
    // queue.
    std::erase_if(FPending, [&](const auto& pending) {
        if (pending.first != group) return false;
        for (std::uint32_t name : pending.second)
            glDeleteLists(name, 1);
        return true;
    });
}

// Counts list names, not batches: batches of 3 and 2 names give 5.
int TFontManager::PendingListCount() const {
    int count = 0;
    for (const auto& pending : FPending)
        count += int(pending.second.size());
    return count;
}
