/*
 * Turns a report into pages of positioned items. Containers are first laid out recursively on one
 * endless vertical tape in millimetres, where components move with the growth or shrinking of
 * those above them. The tape's blocks are then cut into pages, and once the page count is known
 * the header, footer, repeated captions and body blocks are placed, along with texts that need
 * page numbers. Layout steps the pipelines from record to record as it goes, so the order in which
 * bands are laid out decides which values their components read.
 */
#include "report/render/Renderer.h"

#include "report/render/Fonts.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace report::render {

namespace {

constexpr double kDpi = kTextLayoutDpi;
// Slack in millimetres for comparing sums of doubles. Without it a block that ends exactly at the
// page's bottom could be pushed to the next page by a rounding error.
constexpr double kEps = 1e-6;
constexpr int kMaxRecords = 1000000; // per sub-report and master record
constexpr double kTabStopMm = 12.7;

double toPx(double mm) {
    return mm * kDpi / 25.4;
}
double toMm(double px) {
    return px * 25.4 / kDpi;
}
double pointsToMm(double pt) {
    return pt * 25.4 / 72.0;
}

// A one-pixel image that exists for its dots per metre: QTextLayout takes the resolution of its
// font metrics from the device it is given. It is static, so the pointer stays valid for the
// layouts that use it.
QPaintDevice* layoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = int(std::lround(kDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// The place of a system variable whose text is not known until the pages are counted. The box
// travels with its block, and place() lays out the text in it. The component is not owned; it
// belongs to the report, which must outlive the layout.
struct Deferred {
    const SystemVariable* component = nullptr;
    QRectF box;
};

struct RepeatedCaptions;

// Items at tape positions (mm); a block is what pagination keeps together. A block that keeps with the next
// (a sub-report's title, a band marked so) moves to the next page with the block below it; one that keeps
// with the previous takes the block above it along. A row of a table with repeated captions names them: a
// page that starts with the row prints them above it.
struct Block {
    // Position on the tape while blocks are paginated. Adding items does not update these two;
    // computeExtent derives them, while offset moves them together with the items.
    double top = 0, bottom = 0;
    bool keepWithNext = false, keepWithPrevious = false;
    std::shared_ptr<const RepeatedCaptions> continued;
    std::vector<TextItem> texts;
    std::vector<ImageItem> images;
    std::vector<LineItem> lines;
    std::vector<Deferred> deferred;

    bool isEmpty() const { return texts.empty() && images.empty() && lines.empty() && deferred.empty(); }

    void offset(double dx, double dy) {
        top += dy;
        bottom += dy;
        for (TextItem& t : texts) {
            t.box.translate(dx, dy);
            t.baseline += dy;
        }
        for (ImageItem& i : images)
            i.rect.translate(dx, dy);
        for (LineItem& l : lines) {
            l.from += QPointF(dx, dy);
            l.to += QPointF(dx, dy);
        }
        for (Deferred& d : deferred)
            d.box.translate(dx, dy);
    }

    // Takes over the items alone. This block's extent, keep flags and captions stay as they were,
    // so a caller that needs the new extent has to call computeExtent afterwards.
    void append(Block&& other) {
        std::move(other.texts.begin(), other.texts.end(), std::back_inserter(texts));
        std::move(other.images.begin(), other.images.end(), std::back_inserter(images));
        std::move(other.lines.begin(), other.lines.end(), std::back_inserter(lines));
        std::move(other.deferred.begin(), other.deferred.end(), std::back_inserter(deferred));
    }

    // top and bottom from the items.
    void computeExtent() {
        // The bounds start crossed, so the first item sets both. If they are still crossed at the
        // end there was no item, and the block gets the empty extent 0 to 0.
        double t = 1e300, b = -1e300;
        auto take = [&](double a, double z) {
            t = std::min(t, std::min(a, z));
            b = std::max(b, std::max(a, z));
        };
        for (const TextItem& x : texts)
            take(x.box.top(), x.box.bottom());
        for (const ImageItem& x : images)
            take(x.rect.top(), x.rect.bottom());
        for (const LineItem& x : lines)
            take(std::min(x.from.y(), x.to.y()), std::max(x.from.y(), x.to.y()));
        for (const Deferred& x : deferred)
            take(x.box.top(), x.box.bottom());
        if (t > b) t = b = 0;
        top = t;
        bottom = b;
    }
};

// A table's column captions as printed again on a page its rows continue on: the items from a top of 0 and
// the height they take down to the first row.
struct RepeatedCaptions {
    Block items;
    double height = 0;
};

// Moves every item of `block` into the block `into(top)` names by the item's top.
template <class Into> void sortItems(Block&& block, Into into) {
    for (TextItem& t : block.texts)
        into(t.box.top()).texts.push_back(std::move(t));
    for (ImageItem& x : block.images)
        into(x.rect.top()).images.push_back(std::move(x));
    // A line counts by its upper end, whichever way it was drawn.
    for (LineItem& x : block.lines)
        into(std::min(x.from.y(), x.to.y())).lines.push_back(std::move(x));
    for (Deferred& x : block.deferred)
        into(x.box.top()).deferred.push_back(std::move(x));
}

// The result of laying out a container: its height, its own items, the blocks of its sub-reports and the
// vertical ranges those sub-reports take (relative to the container's top; x is absolute).
struct Laid {
    double height = 0;
    Block fixed;
    std::vector<Block> blocks;
    std::vector<std::pair<double, double>> subRanges;

    void offset(double dy) {
        fixed.offset(0, dy);
        for (Block& b : blocks)
            b.offset(0, dy);
        for (auto& r : subRanges) {
            r.first += dy;
            r.second += dy;
        }
    }
    // Both sides must already be relative to the same top. The height is left alone, because
    // layoutContainer works it out from the growth of its components and not from the items.
    void merge(Laid&& other) {
        fixed.append(std::move(other.fixed));
        std::move(other.blocks.begin(), other.blocks.end(), std::back_inserter(blocks));
        subRanges.insert(subRanges.end(), other.subRanges.begin(), other.subRanges.end());
    }
};

// Height adds up the laid-out lines, including those of empty paragraphs, which give no items.
// naturalWidth is the width of the widest line's text and lets a caller align an unwrapped line
// itself.
struct TextLines {
    std::vector<TextItem> items;
    double height = 0;
    double naturalWidth = 0;
};

class TextLayouter {
public:
    // plainDefaults: the text is plain (one run per paragraph in the component font); alignment forced.
    TextLines layout(const RichText& rich, double widthMm, bool wrap, const FontSpec& defaults,
                     std::optional<TextAlignment> forcedAlignment, const QString& source) {
        TextLines out;
        // Without wrapping the line is made practically endless. Aligning right or centred within
        // such a width would throw the text far off the page, so the option below falls back to
        // left and the caller shifts the result by its natural width.
        const double widthPx = wrap ? std::max(toPx(widthMm), 1.0) : 1e9;
        double y = 0;
        for (const RichParagraph& paragraph : rich.paragraphs) {
            QString text;
            QList<QTextLayout::FormatRange> formats;
            struct RunInfo {
                int start, end;
                QFont font;
                double sizePt;
                bool bold, italic;
                double raiseMm;
                uint32_t color;
            };
            std::vector<RunInfo> runs;
            // Joins the runs into one string, because lines must break across run borders. The
            // format ranges and RunInfo keep each run's place as offsets into that string.
            for (const RichRun& run : paragraph.runs) {
                if (run.text.isEmpty()) continue;
                const QString name = run.fontName.isEmpty() ? defaults.name : run.fontName;
                double size = run.sizeHalfPoints / 2.0;
                double raise = run.raiseHalfPoints / 2.0;
                if (run.script != Script::Normal) {
                    // A script run without a raise of its own gets one from its full size, so this
                    // must come before the size is reduced. At 10 pt a superscript rises 3.3 pt
                    // and a subscript drops 2 pt, both set at about 6.67 pt.
                    if (raise == 0) raise = (run.script == Script::Super ? 0.33 : -0.2) * size;
                    size = size * 2.0 / 3.0;
                }
                // A forced alignment also marks the text as plain, and then the component's bold
                // and italic apply. A rich text's runs follow their own settings.
                const bool bold = run.bold || (forcedAlignment && defaults.bold);
                const bool italic = run.italic || (forcedAlignment && defaults.italic);
                const QFont font = cachedFont(name, size, bold, italic);
                QTextLayout::FormatRange range;
                range.start = int(text.size());
                range.length = int(run.text.size());
                range.format.setFont(font);
                formats.append(range);
                const ResolvedFont resolved = resolveFont(name);
                runs.push_back({range.start, range.start + range.length, font, size, bold || resolved.bold,
                                italic, pointsToMm(raise), run.color.value_or(defaults.color)});
                text += run.text;
            }
            // An empty paragraph has no run to take a font from, yet it needs one, since its
            // single line still gets a height and so a blank line keeps its space.
            const QFont base =
                runs.empty() ? cachedFont(defaults.name, defaults.sizePt, defaults.bold, defaults.italic)
                             : runs.front().font;
            // Laid out with the joins that must not break; the runs keep the text as it stands.
            QTextLayout layout(withUnbreakableJoins(text), base, layoutDevice());
            QTextOption option;
            option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
            const TextAlignment alignment = forcedAlignment.value_or(paragraph.alignment);
            // Justified text is set flush left.
            option.setAlignment(!wrap || alignment == TextAlignment::Left ||
                                        alignment == TextAlignment::Justify
                                    ? Qt::AlignLeft
                                : alignment == TextAlignment::Right ? Qt::AlignRight
                                                                    : Qt::AlignHCenter);
            option.setTabStopDistance(toPx(kTabStopMm));
            layout.setTextOption(option);
            layout.setFormats(formats);
            layout.beginLayout();
            while (true) {
                QTextLine line = layout.createLine();
                // createLine turns invalid when the text is used up. An empty text still gives one
                // line first.
                if (!line.isValid()) break;
                line.setLineWidth(widthPx);
                line.setPosition(QPointF(0, toPx(y)));
                const double top = y;
                const double height = toMm(line.height());
                const double ascent = toMm(line.ascent());
                out.naturalWidth = std::max(out.naturalWidth, toMm(line.naturalTextWidth()));
                const int lineStart = line.textStart();
                const int lineEnd = lineStart + line.textLength();
                // Cuts the line into items along the borders of the runs. A run over characters 0
                // to 10 on a line that ends at 6 gives 0 to 6 here and 6 to 10 on the next line.
                // Within a run, tabs and separators end an item and are left out; the tab's width
                // survives as the gap to the next item's x.
                for (const RunInfo& run : runs) {
                    const int from = std::max(run.start, lineStart);
                    const int to = std::min(run.end, lineEnd);
                    int a = from;
                    while (a < to) {
                        int b = a;
                        while (b < to && !isBreak(text[b]))
                            ++b;
                        if (b > a) {
                            TextItem item;
                            item.source = source;
                            const double x0 = toMm(line.cursorToX(a));
                            const double x1 = toMm(line.cursorToX(b));
                            // In right-to-left text the end of a run lies left of its start, hence
                            // the minimum and the absolute width.
                            item.box = QRectF(std::min(x0, x1), top, std::abs(x1 - x0), height);
                            // y grows downwards, so a positive raise is subtracted. The box keeps
                            // the line's top and height, which lets raised and normal runs be
                            // recognised as one line.
                            item.baseline = top + ascent - run.raiseMm;
                            item.text = text.mid(a, b - a);
                            item.family = run.font.family();
                            item.sizePt = run.sizePt;
                            item.bold = run.bold;
                            item.italic = run.italic;
                            item.color = run.color;
                            out.items.push_back(std::move(item));
                        }
                        a = b + 1;
                    }
                }
                y += height;
            }
            layout.endLayout();
        }
        out.height = y;
        return out;
    }

private:
    static bool isComparison(QChar c) {
        return c == u'<' || c == u'>' || c == QChar(0x2264) || c == QChar(0x2265) || c == QChar(0x2248);
    }
    // Whether the space at i joins a number to the word after it (its unit): "38.88 kN", "30.00 N/mm".
    static bool joinsNumberAndUnit(const QString& text, qsizetype i) {
        if (i == 0 || i + 1 >= text.size() || !text[i - 1].isDigit()) return false;
        if (!text[i + 1].isLetter() && text[i + 1] != u'%') return false;
        // Walks back over the whole number, with its points and commas, to see what stands before
        // it.
        qsizetype start = i - 1;
        while (start > 0 && (text[start - 1].isDigit() || text[start - 1] == u'.' || text[start - 1] == u','))
            --start;
        return start == 0 || !text[start - 1].isLetterOrNumber(); // not a symbol's index ("k12 kN")
    }
    // Whether the space at i follows an equals sign and precedes a number: a result ("= 10.22 kN").
    static bool joinsEqualsAndNumber(const QString& text, qsizetype i) {
        if (i == 0 || text[i - 1] != u'=' || i + 1 >= text.size()) return false;
        // A minus sign, ASCII or typographic, may stand between the space and the number: in "=
        // -3" the digit is looked for two places after the space.
        const qsizetype digit = text[i + 1] == u'-' || text[i + 1] == QChar(0x2212) ? i + 2 : i + 1;
        return digit < text.size() && text[digit].isDigit();
    }
    // The text with a no-break space for every space that joins a number to its unit, for the spaces
    // around a comparison sign between two numbers ("0.13 ≤ 1") and for the space between an equals sign
    // and the number after it, so that neither a unit nor "≤ 1" starts a line alone and a wrapped formula
    // carries its result on to the next line with its "=" ("= 10.22 kN").
    static QString withUnbreakableJoins(const QString& text) {
        // One character replaces one character, so offsets into the original text stay valid for
        // the formats and runs. The tests read the untouched text, so an earlier replacement does
        // not influence a later one.
        QString out = text;
        for (qsizetype i = 0; i < out.size(); ++i) {
            if (out[i] != u' ') continue;
            if (joinsNumberAndUnit(text, i) || joinsEqualsAndNumber(text, i)) out[i] = QChar(QChar::Nbsp);
            // In "0.13 ≤ 1" the space at 4 sees the digit 3 before it, the sign at 5, a space at 6
            // and the digit at 7, and so both spaces are replaced. The loop then skips the one at
            // 6, which is no longer a plain space.
            if (i > 0 && text[i - 1].isDigit() && i + 3 < text.size() && isComparison(text[i + 1]) &&
                text[i + 2] == u' ' && text[i + 3].isDigit()) {
                out[i] = QChar(QChar::Nbsp);
                out[i + 2] = QChar(QChar::Nbsp);
            }
        }
        return out;
    }

    static bool isBreak(QChar c) {
        return c == u'\t' || c == QChar::LineSeparator || c == u'\n' || c == u'\r';
    }

    QFont cachedFont(const QString& name, double sizePt, bool bold, bool italic) {
        // The key holds everything makeFont depends on. A further font property would have to join
        // it, or two different fonts would share an entry.
        const QString key = name + QLatin1Char('|') + QString::number(sizePt, 'g', 10) + QLatin1Char('|') +
                            QLatin1Char(bold ? 'b' : '-') + QLatin1Char(italic ? 'i' : '-');
        auto it = FFonts.constFind(key);
        if (it == FFonts.cend()) it = FFonts.insert(key, makeFont(name, sizePt, bold, italic));
        return *it;
    }

    QHash<QString, QFont> FFonts;
};

// Plain text of a component: paragraphs at CR LF / LF, in the component's font.
RichText plainRich(const QString& text, const FontSpec& font) {
    RichText rich;
    // Runs carry their size in half points: 10.5 pt becomes 21. Finer fractions are rounded, so
    // 10.3 pt is also set as 21.
    const int size = int(std::lround(font.sizePt * 2));
    for (const QString& paragraph :
         QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'))) {
        RichText one = RichText::fromPlainText(paragraph, font.name, size);
        rich.paragraphs.append(one.paragraphs);
    }
    return rich;
}

// The text of a rich-text cell: an RTF document as it stands; any other text (plain text or RTF content) in
// the cell's font size unless it sets its own, as a rich edit shows text loaded without a document.
RichText cellRich(const QString& text, const FontSpec& font) {
    if (text.startsWith(QLatin1String("{\\rtf"))) return RichText::fromRtf(text);
    // \fs counts half points, so a 10 pt cell puts "\fs20 " in front. The space ends the control
    // word and keeps it from running into the text.
    return RichText::fromRtf(QStringLiteral("\\fs%1 ").arg(std::lround(font.sizePt * 2)) + text);
}

class Layouter {
public:
    explicit Layouter(Report& report) : R(report) {}

    DisplayList run() {
        const PageSetup& page = R.page;
        // Header and footer are laid out once, before the body, and their items are repeated on
        // the pages. Components in them that read a pipeline therefore see the record it stood on
        // before the body's rows were stepped through.
        Laid header =
            R.header().visible ? layoutContainer(R.header(), R.header().height, page.marginLeft) : Laid{};
        Laid footer =
            R.footer().visible ? layoutContainer(R.footer(), R.footer().height, page.marginLeft) : Laid{};
        Laid body = layoutSubReport(R.body(), page.marginLeft);

        // What the body gets of a page: 297 mm less margins of 10 and 10, a header of 20 and a
        // footer of 15 leaves 242. The floor of 10 mm keeps it positive when margins and bands use
        // up the page.
        const double available =
            std::max(10.0, page.height - page.marginTop - page.marginBottom - header.height - footer.height);
        std::vector<Block> blocks = std::move(body.blocks);
        std::vector<double> starts;
        std::vector<int> pageOf;
        std::vector<std::shared_ptr<const RepeatedCaptions>> leads;
        paginate(blocks, available, starts, pageOf, leads);

        // paginate starts with one page, so a report with an empty body still prints its header
        // and footer once.
        const int pageCount = int(starts.size());
        DisplayList list;
        list.pages.resize(size_t(pageCount));
        Block headerItems = flatten(header);
        Block footerItems = flatten(footer);
        for (int k = 0; k < pageCount; ++k) {
            DisplayPage& p = list.pages[size_t(k)];
            p.width = page.width;
            p.height = page.height;
            // A copy for this page, because offset changes the items and place moves them out.
            Block h = headerItems;
            h.offset(0, page.marginTop);
            place(p, std::move(h), k + 1, pageCount);
            Block f = footerItems;
            f.offset(0, page.height - page.marginBottom - footer.height);
            place(p, std::move(f), k + 1, pageCount);
        }
        const double bodyTop = page.marginTop + header.height;
        for (int k = 0; k < pageCount; ++k) {
            if (!leads[size_t(k)]) continue;
            Block captions = leads[size_t(k)]->items;
            captions.offset(0, bodyTop);
            place(list.pages[size_t(k)], std::move(captions), k + 1, pageCount);
        }
        for (size_t i = 0; i < blocks.size(); ++i) {
            const int k = pageOf[i];
            // From tape to page: with the body at 30, captions 8 high and a page that starts at
            // tape 250, a block at 260 lands at 30 + 8 - 250 + 260 = 48.
            blocks[i].offset(0, bodyTop + leadOf(leads, k) - starts[size_t(k)]);
            place(list.pages[size_t(k)], std::move(blocks[i]), k + 1, pageCount);
        }
        return list;
    }

private:
    Report& R;
    TextLayouter FText;
    // For each detail pipeline, the record numbers by key of their detail field. It is built once
    // per run, so that a detail table under many master rows does not scan all its records for
    // each of them.
    QHash<const Pipeline*, QHash<QString, QVector<int>>> FDetailIndex;

    // Header and footer are not paginated, so the blocks of their sub-reports can join the fixed
    // items in one block.
    static Block flatten(Laid& laid) {
        Block all = laid.fixed;
        for (Block& b : laid.blocks)
            all.append(Block(b));
        return all;
    }

    // Hands the block's items to the page. The block must already be in page coordinates, because
    // deferred texts are laid out from 0 and then moved to their box's top left corner.
    void place(DisplayPage& page, Block&& block, int pageNumber, int pageCount) {
        std::move(block.images.begin(), block.images.end(), std::back_inserter(page.images));
        std::move(block.lines.begin(), block.lines.end(), std::back_inserter(page.lines));
        std::move(block.texts.begin(), block.texts.end(), std::back_inserter(page.texts));
        for (const Deferred& d : block.deferred) {
            const SystemVariable& v = *d.component;
            const QString text = v.onGetText ? v.onGetText(pageNumber, pageCount)
                                             : QStringLiteral("%1/%2").arg(pageNumber).arg(pageCount);
            // Laid out unwrapped and flush left, then shifted by its measured width. The width can
            // differ from page to page, as "9/12" is shorter than "10/12".
            TextLines lines = FText.layout(plainRich(text, v.font), d.box.width(), false, v.font,
                                           TextAlignment::Left, v.name());
            const double dx = d.box.left() + alignedOffset(v.alignment, d.box.width(), lines.naturalWidth);
            for (TextItem& t : lines.items) {
                t.box.translate(dx, d.box.top());
                t.baseline += d.box.top();
                page.texts.push_back(std::move(t));
            }
        }
    }

    static double alignedOffset(TextAlignment alignment, double width, double natural) {
        // A text wider than its box gives a negative offset and sticks out: 26 mm in a box of 20
        // starts 6 mm left of it when right-aligned and 3 mm when centred.
        if (alignment == TextAlignment::Right) return width - natural;
        if (alignment == TextAlignment::Center) return (width - natural) / 2;
        return 0;
    }

    static double leadOf(const std::vector<std::shared_ptr<const RepeatedCaptions>>& leads, int page) {
        return leads[size_t(page)] ? leads[size_t(page)]->height : 0.0;
    }

    // Cuts the tape into pages: starts[k] is the tape y of page k's first block, pageOf[i] the page of block
    // i, leads[k] the captions printed above that block when it continues a table (or none).
    static void paginate(std::vector<Block>& blocks, double available, std::vector<double>& starts,
                         std::vector<int>& pageOf,
                         std::vector<std::shared_ptr<const RepeatedCaptions>>& leads) {
        // Blocks arrive in the order they were made, with a band's own parts before those of its
        // sub-reports. The loop below relies on them being ordered by top.
        std::stable_sort(blocks.begin(), blocks.end(), byPosition);
        starts = {0.0};
        leads = {nullptr};
        pageOf.assign(blocks.size(), 0);
        size_t i = 0;
        // Blocks before i have a page; those from i on do not. A turn places block i, replaces it
        // by its parts, or opens a page and tries the same block again.
        while (i < blocks.size()) {
            Block& b = blocks[i];
            const double start = starts.back();
            const int page = int(starts.size()) - 1;
            // With 240 available and a page that starts at 200, a block that ends at 435 needs 235
            // and fits. If the page opens with captions 8 high it needs 243 and does not.
            if (b.bottom - start + leadOf(leads, page) <= available + kEps) {
                pageOf[i++] = page;
                continue;
            }
            if (b.bottom - b.top > available + kEps) {
                std::vector<Block> parts = split(b);
                // A single part means that all items share one top, so there is nowhere to cut.
                // Otherwise the parts take the block's place and i stays put, so that the first of
                // them is tested next. They are sorted again because blocks beside the old one may
                // start between them.
                if (parts.size() > 1) {
                    blocks.erase(blocks.begin() + std::ptrdiff_t(i));
                    blocks.insert(blocks.begin() + std::ptrdiff_t(i), parts.begin(), parts.end());
                    std::stable_sort(blocks.begin() + std::ptrdiff_t(i), blocks.end(), byPosition);
                    // The entries from i on are still 0, so it does no harm that the new ones are
                    // added at the end.
                    pageOf.resize(blocks.size(), 0);
                    continue;
                }
            }
            // Without this case the loop would open page after page at the same top.
            if (b.top <= start + kEps) { // taller than a page and not splittable: it overflows its page
                pageOf[i++] = page;
                continue;
            }
            // A new page from this block's top, or from the top of the blocks above it that keep with it
            // (titles, and the blocks a note keeps with; unless they start the page); what starts there on
            // the old page moves along.
            double top = b.top;
            bool takesPrevious = b.keepWithPrevious;
            // Climbs through the blocks of this page from the nearest up. If a title at 100 keeps
            // with the next and the row at 110 does not fit, the new page starts at 100. A block
            // at the top of the page stops the climb, since moving it would leave an empty page
            // behind and gain nothing.
            for (size_t j = i; j-- > 0 && pageOf[j] == page;) {
                if (blocks[j].top >= top - kEps) continue; // beside the new page's top: it moves along
                if (!(blocks[j].keepWithNext || takesPrevious) || blocks[j].top <= start + kEps) break;
                top = blocks[j].top;
                takesPrevious = blocks[j].keepWithPrevious;
            }
            starts.push_back(top);
            std::shared_ptr<const RepeatedCaptions> lead;
            // Blocks of the old page at or below the new top change over, while those above it
            // stay. Block i is looked at for its captions but gets no page yet, because the next
            // turn has to test it against the new page with the captions' height included.
            for (size_t j = 0; j <= i; ++j) {
                if (j < i && (pageOf[j] != page || blocks[j].top < top - kEps)) continue;
                if (j < i) pageOf[j] = page + 1;
                // The page starts with a row of a table whose title is on a page before.
                if (!lead && blocks[j].top <= top + kEps) lead = blocks[j].continued;
            }
            leads.push_back(std::move(lead));
        }
    }

    static bool byPosition(const Block& a, const Block& b) {
        if (a.top != b.top) return a.top < b.top;
        return a.bottom < b.bottom;
    }

    // A block taller than a page, cut between its lines (items with the same top stay together).
    static std::vector<Block> split(const Block& block) {
        // The map returns the parts from top to bottom. They inherit the captions, so a page that
        // starts with a later part still prints them, but not the keep flags, which would tie the
        // pieces together again.
        std::map<double, Block> byTop;
        sortItems(Block(block), [&](double top) -> Block& { return byTop[top]; });
        std::vector<Block> parts;
        for (auto& [top, part] : byTop) {
            part.computeExtent();
            part.continued = block.continued;
            parts.push_back(std::move(part));
        }
        return parts;
    }

    // Gives the records to print now: all of them without a master, otherwise those whose detail
    // field matches the master's current record. The master must therefore stand on its row before
    // the detail is laid out, which layoutSubReport sees to by setting the index before it lays
    // out the band.
    std::vector<int> recordsOf(Pipeline* pipeline) {
        std::vector<int> records;
        if (!pipeline) return records;
        const int count = std::min(pipeline->recordCount(), kMaxRecords);
        Pipeline* master = pipeline->master();
        if (!master) {
            for (int r = 0; r < count; ++r)
                records.push_back(r);
            return records;
        }
        const QVariant masterValue = master->value(pipeline->masterField());
        // A master without a value matches no record, so the detail table prints nothing.
        if (!masterValue.isValid()) return records;
        auto index = FDetailIndex.find(pipeline);
        if (index == FDetailIndex.end()) {
            index = FDetailIndex.insert(pipeline, {});
            // Building the index moves the pipeline through its records; the current one is put
            // back so that components still read the row they were on.
            const int saved = pipeline->recordIndex();
            for (int r = 0; r < count; ++r) {
                pipeline->setRecordIndex(r);
                const QVariant v = pipeline->value(pipeline->detailField());
                if (v.isValid()) (*index)[keyOf(v)].append(r);
            }
            pipeline->setRecordIndex(saved);
        }
        const QVector<int> found = index->value(keyOf(masterValue));
        records.assign(found.begin(), found.end()); // indexes below count, so at most kMaxRecords
        return records;
    }

    static QString keyOf(const QVariant& v) {
        // Values that convert to an integer compare as numbers, so 7 and the text "7" or "007"
        // meet under one key. Other values get a leading quote, which no number has, and so cannot
        // collide with them.
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        return ok ? QString::number(n) : QLatin1Char('"') + v.toString();
    }

    // Stacks title, detail and summary from y = 0 downwards. A sub-report with a detail band but
    // no pipeline prints that band once.
    Laid layoutSubReport(const SubReport& sub, double x0) {
        Laid out;
        // A table without rows prints nothing, not even its captions.
        std::vector<int> records;
        if (sub.pipeline && sub.detailBand()) {
            records = recordsOf(sub.pipeline);
            if (records.empty()) return out;
        }
        double y = 0;
        std::shared_ptr<const RepeatedCaptions> captions;
        auto addBand = [&](const Band* band) {
            if (!band || !band->visible) return;
            Laid laid = layoutContainer(*band, band->height, x0);
            const double height = laid.height;
            // Taken while the items are still relative to the band's top; afterwards they are
            // shifted and moved into blocks. Details come later than the title, so the captions
            // are ready for them.
            if (band->kind() == BandKind::Title && !records.empty()) captions = repeatedCaptions(*band, laid);
            laid.offset(y);
            std::vector<Block> parts =
                bandBlocks(std::move(laid), band->kind() == BandKind::Title || band->keepWithNext,
                           band->keepWithPrevious);
            // Rows of a table nested in the band may already name captions of their own and keep
            // them; the remaining blocks get this table's.
            if (band->kind() == BandKind::Detail)
                for (Block& part : parts)
                    if (!part.continued) part.continued = captions;
            std::move(parts.begin(), parts.end(), std::back_inserter(out.blocks));
            // Advances by the band's height and not by its lowest item, so blank space at the
            // bottom of the band is kept.
            y += height;
        };
        addBand(sub.titleBand());
        if (sub.detailBand()) {
            if (sub.pipeline) {
                for (int r : records) {
                    // Must come before the band is laid out, as its data components and nested
                    // detail tables read the current record. The index is not reset after the
                    // loop, so the summary band is laid out without going back to an earlier row.
                    sub.pipeline->setRecordIndex(r);
                    addBand(sub.detailBand());
                }
            } else {
                addBand(sub.detailBand());
            }
        }
        addBand(sub.summaryBand());
        out.height = y;
        return out;
    }

    // Regions are searched as well, but a hidden one is skipped with all it contains, since
    // nothing of it was laid out.
    static void addRepeated(const Container& container, QSet<QString>& names) {
        for (const auto& c : container.components()) {
            if (!c->visible) continue;
            if (c->repeatOnNewPage) names.insert(c->name());
            if (c->kind() == ComponentKind::Region) addRepeated(static_cast<const Region&>(*c), names);
        }
    }

    // The items of a laid-out title band that repeat on the pages its table continues on; none when it has
    // none.
    static std::shared_ptr<const RepeatedCaptions> repeatedCaptions(const Band& title, const Laid& laid) {
        // Items carry no pointer to their component, only its name, so the selection goes by name,
        // and components that share a name repeat together. Page-number texts and the blocks of
        // sub-reports in the title are not repeated.
        QSet<QString> names;
        addRepeated(title, names);
        if (names.isEmpty()) return nullptr;
        auto captions = std::make_shared<RepeatedCaptions>();
        Block& items = captions->items;
        for (const TextItem& t : laid.fixed.texts)
            if (names.contains(t.source)) items.texts.push_back(t);
        for (const ImageItem& x : laid.fixed.images)
            if (names.contains(x.source)) items.images.push_back(x);
        for (const LineItem& x : laid.fixed.lines)
            if (names.contains(x.source)) items.lines.push_back(x);
        if (items.isEmpty()) return nullptr;
        items.computeExtent();
        // From the topmost repeated item to the band's bottom: in a band 20 high with captions at
        // 12 this is 8, which keeps their distance to the first row.
        captions->height = std::max(0.0, laid.height - items.top);
        items.offset(0, -items.top);
        return captions;
    }

    // A band instance as blocks: its own items cut into the parts between its sub-reports (keeping with the
    // next or the previous block when asked), then the sub-reports' blocks.
    static std::vector<Block> bandBlocks(Laid&& laid, bool keepWithNext, bool keepWithPrevious) {
        // Without these cuts the items above and below a sub-report would form one block that
        // spans it, and no page could break inside the sub-report. With one that ends at 30, an
        // item at 10 falls into the first segment and one at 30 into the second.
        std::vector<double> bottoms;
        for (const auto& r : laid.subRanges)
            bottoms.push_back(r.second);
        std::sort(bottoms.begin(), bottoms.end());
        std::vector<Block> segments(bottoms.size() + 1);
        auto segmentOf = [&](double top) {
            return size_t(std::upper_bound(bottoms.begin(), bottoms.end(), top + kEps) - bottoms.begin());
        };
        sortItems(std::move(laid.fixed), [&](double top) -> Block& { return segments[segmentOf(top)]; });
        std::vector<Block> blocks;
        for (Block& s : segments) {
            if (s.isEmpty()) continue;
            s.computeExtent();
            s.keepWithNext = keepWithNext;
            s.keepWithPrevious = keepWithPrevious;
            blocks.push_back(std::move(s));
        }
        // The sub-reports' blocks keep their own flags. They follow the band's segments here
        // whatever their position, and paginate puts them in order.
        std::move(laid.blocks.begin(), laid.blocks.end(), std::back_inserter(blocks));
        return blocks;
    }

    // A component during the layout of its container: where it was designed, how high it came out
    // and how far it is moved. A sub-report drawn 20 high that takes 50 has a growth of 30. Growth
    // can be negative, which pulls up what is below.
    struct Entry {
        Component* component = nullptr;
        int order = 0;
        double designTop = 0, designHeight = 0;
        double actualHeight = 0;
        double shift = 0;
        Laid laid;
        double designBottom() const { return designTop + designHeight; }
        double growth() const { return actualHeight - designHeight; }
    };

    Laid layoutContainer(const Container& container, double designHeight, double x0) {
        std::vector<Entry> entries;
        int order = 0;
        for (const auto& owned : container.components()) {
            Component* c = owned.get();
            if (c->visible && c->kind() == ComponentKind::Image) {
                auto* image = static_cast<Image*>(c);
                // Runs before the position, height and visibility are read, so changes the handler
                // makes to them take effect.
                if (image->onBeforePrint) image->onBeforePrint(*image);
            }
            Entry e;
            e.component = c;
            e.order = order++;
            e.designTop = c->top;
            e.designHeight = std::max(0.0, c->height);
            // A hidden or collapsed component is not measured and keeps an actual height of 0. Its
            // growth is then minus its design height, which closes the space it would have taken.
            if (c->visible && !collapsed(*c)) {
                e.laid = measure(*c, x0 + c->left);
                e.actualHeight = e.laid.height;
            }
            entries.push_back(std::move(e));
        }
        // Pointers into entries, so that vector must not grow from here on.
        std::vector<Entry*> sorted;
        for (Entry& e : entries)
            sorted.push_back(&e);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Entry* a, const Entry* b) { return a->designTop < b->designTop; });

        // The growth the nearest components above `top` pass on (nullopt when nothing is above).
        auto passedOn = [&](size_t before, double top) -> std::optional<double> {
            std::optional<double> best;
            for (size_t i = 0; i < before; ++i) {
                const Entry* a = sorted[i];
                if (a->designBottom() > top + kEps) continue;
                // Two components without height at the same top would each count as lying under
                // the other, and both would drop out; the last condition prevents that.
                bool covered = false;
                for (size_t j = 0; j < before && !covered; ++j) {
                    const Entry* b = sorted[j];
                    // b lies between a and the top asked for, under a (their columns overlap).
                    covered = b != a && a->designBottom() <= b->designTop + kEps &&
                              b->designBottom() <= top + kEps &&
                              b->component->left < a->component->left + a->component->width - kEps &&
                              a->component->left < b->component->left + b->component->width - kEps &&
                              !(b->designTop == a->designTop && b->designHeight == 0 && a->designHeight == 0);
                }
                if (covered) continue;
                const double moved = a->shift + a->growth();
                if (!best || moved > *best) best = moved;
            }
            return best;
        };
        // Goes from top to bottom, because passedOn reads the shifts of the entries before this
        // one.
        for (size_t i = 0; i < sorted.size(); ++i)
            sorted[i]->shift = passedOn(i, sorted[i]->designTop).value_or(0);

        double designBottom = designHeight;
        for (const Entry& e : entries)
            designBottom = std::max(designBottom, e.designBottom());
        // The container's bottom moves like a component placed there: 40 high with a last
        // component that grows by 5 gives 45. It can also shrink, down to 0 when hidden components
        // filled it.
        double height = std::max(0.0, designBottom + passedOn(sorted.size(), designBottom).value_or(0));

        Laid out;
        // Runs in the order of the components and not by top, so that items of one kind are drawn
        // in that order. Heights are raised where a component reaches below the bottom worked out
        // above.
        for (Entry& e : entries) {
            if (!e.component->visible) continue;
            const double top = e.designTop + e.shift;
            height = std::max(height, top + e.actualHeight);
            e.laid.offset(top);
            out.merge(std::move(e.laid));
        }
        out.height = height;
        return out;
    }

    // A data text asked to collapse whose field is empty: laid out as if hidden.
    static bool collapsed(const Component& c) {
        if (c.kind() != ComponentKind::DataText) return false;
        const auto& d = static_cast<const DataText&>(c);
        return d.collapseWhenEmpty && (!d.pipeline || d.pipeline->text(d.field).isEmpty());
    }

    // One component at x (absolute) and y = 0 (its own top).
    Laid measure(Component& c, double x) {
        Laid out;
        // The design height stands unless a case below replaces it; an image without a picture
        // thus still takes its space.
        out.height = std::max(0.0, c.height);
        switch (c.kind()) {
        case ComponentKind::Label:
            text(out, c, plainRich(static_cast<Label&>(c).caption, c.font), true, x);
            break;
        case ComponentKind::Memo:
            text(out, c, plainRich(static_cast<Memo&>(c).text, c.font), true, x);
            break;
        case ComponentKind::DataText: {
            auto& d = static_cast<DataText&>(c);
            text(out, c, plainRich(d.pipeline ? d.pipeline->text(d.field) : QString(), c.font), true, x);
            break;
        }
        case ComponentKind::RichTextLabel:
            text(out, c, cellRich(static_cast<RichTextLabel&>(c).richText, c.font), false, x);
            break;
        case ComponentKind::DataRichText: {
            auto& d = static_cast<DataRichText&>(c);
            text(out, c, cellRich(d.pipeline ? d.pipeline->text(d.field) : QString(), c.font), false, x);
            break;
        }
        case ComponentKind::Image: {
            const auto& image = static_cast<const Image&>(c);
            if (image.picture.isNull()) break;
            QRectF rect(x, 0, c.width, c.height);
            if (image.keepAspect && c.width > 0 && c.height > 0) {
                // The smaller ratio fits both sides: a picture of 100 by 50 pixels in a box of 40
                // by 40 mm gets min(0.4, 0.8) and is drawn 40 by 20. It stays at the top of the
                // box, and the alignment moves it sideways.
                const double scale =
                    std::min(c.width / image.picture.width(), c.height / image.picture.height());
                const double w = image.picture.width() * scale;
                const double h = image.picture.height() * scale;
                rect = QRectF(x + alignedOffset(c.alignment, c.width, w), 0, w, h);
            }
            out.fixed.images.push_back({c.name(), rect, image.picture});
            break;
        }
        case ComponentKind::Line: {
            const auto& line = static_cast<const Line&>(c);
            LineItem item{c.name(), QPointF(x, 0), QPointF(x, 0), line.weightPt, c.font.color};
            if (line.orientation == Line::Horizontal)
                item.to = QPointF(x + c.width, 0);
            else
                item.to = QPointF(x, c.height);
            out.fixed.lines.push_back(item);
            break;
        }
        case ComponentKind::SystemVariable:
            out.fixed.deferred.push_back(
                {static_cast<const SystemVariable*>(&c), QRectF(x, 0, c.width, c.height)});
            break;
        case ComponentKind::Region: {
            auto& region = static_cast<Region&>(c);
            Laid inner = layoutContainer(region, c.height, x);
            // A region that does not stretch reports its design height, even when its contents
            // came out higher; the items themselves are not cut off.
            const double height = c.stretch ? std::max(c.height, inner.height) : c.height;
            out = std::move(inner);
            out.height = height;
            break;
        }
        case ComponentKind::SubReport: {
            Laid inner = layoutSubReport(static_cast<SubReport&>(c), x);
            out.blocks = std::move(inner.blocks);
            out.height = inner.height;
            // Tells bandBlocks where to cut the surrounding items. The height is the one laid out,
            // not the one designed, so an empty sub-report lets what is below it move up.
            out.subRanges.push_back({0.0, inner.height});
            break;
        }
        }
        return out;
    }

    void text(Laid& out, Component& c, const RichText& rich, bool plain, double x) {
        // Rich text wraps whatever the component's wordWrap says. Plain text without wrapping is
        // laid out flush left and aligned afterwards.
        const bool single = plain && !c.wordWrap;
        const std::optional<TextAlignment> forced = plain ? std::optional(c.alignment) : std::nullopt;
        TextLines lines;
        double dx = 0;
        if (single) {
            lines = FText.layout(rich, c.width, false, c.font, TextAlignment::Left, c.name());
            // An auto-sized line is as wide as its text, so it stands where a fixed box aligns it.
            dx = alignedOffset(c.alignment, c.width, lines.naturalWidth);
        } else {
            lines = FText.layout(rich, c.width, true, c.font, forced, c.name());
        }
        const double design = std::max(0.0, c.height);
        out.height = c.stretch ? std::max(design, lines.height) : design;
        bool first = true;
        for (TextItem& t : lines.items) {
            // A box that does not stretch shows only the lines that start inside it.
            if (!c.stretch && !first && t.box.top() >= design - kEps) continue;
            first = false;
            t.box.translate(x + dx, 0);
            out.fixed.texts.push_back(std::move(t));
        }
    }
};

} // namespace

DisplayList renderDisplayList(Report& report) {
    // Runs before the layouter reads the report, so the handler can still change it. The
    // after-print handler runs when the list is finished and changes to the report no longer reach
    // it.
    if (report.onBeforePrint) report.onBeforePrint();
    DisplayList list = Layouter(report).run();
    if (report.onAfterPrint) report.onAfterPrint();
    return list;
}

std::vector<TextItem> layoutRichText(const RichText& text, double widthMm, double* height,
                                     const FontSpec& defaultFont) {
    // Uses the same line layouter as the reports, so breaks and heights agree with theirs. The
    // paragraphs keep their own alignment, and the items start at 0, 0 with an empty source. The
    // font cache lasts for this one call.
    TextLayouter layouter;
    TextLines lines = layouter.layout(text, widthMm, true, defaultFont, std::nullopt, QString());
    if (height) *height = lines.height;
    return lines.items;
}

} // namespace report::render
