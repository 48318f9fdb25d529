/*
 * Wraps compiled PCRE2 patterns for matching at the front of a text, replacing and splitting.
 * Compiled patterns are normally obtained through a process-wide cache guarded by a mutex, and the
 * references it returns stay valid because entries are not removed. Matching keeps its results
 * outside the pattern object, either in a local block or in one per thread, so one cached pattern
 * can serve several threads. Replacing and splitting share a search that skips empty matches,
 * which is what makes their loops end.
 */
#include "formula/Regex.h"

#include "platform/Exception.h"

#include <pcre2.h>

#include <mutex>
#include <unordered_map>
#include <utility>

namespace formula {

struct Regex::Impl {
    pcre2_code* code = nullptr;
    QString pattern;
};

namespace {

// The pointer refers to the string's own buffer, so the text must outlive the PCRE2 call and stay
// unmodified during it.
PCRE2_SPTR16 units(const QString& text) {
    return reinterpret_cast<PCRE2_SPTR16>(text.utf16());
}

// Sized from the pattern, so there is an offset pair for every group and a successful match
// returns a positive count.
struct MatchData {
    explicit MatchData(pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
    ~MatchData() { pcre2_match_data_free(data); }
    pcre2_match_data* data;
};

// Finds the next non-empty match at or after offset; false when there is none.
bool nextMatch(pcre2_code* code, const QString& text, qsizetype offset, MatchData& md) {
    // PCRE2_NOTEMPTY makes each match end beyond its start, so callers that continue from the end
    // always advance. A matching error counts as no match.
    const int rc = pcre2_match(code, units(text), PCRE2_SIZE(text.size()), PCRE2_SIZE(offset), PCRE2_NOTEMPTY,
                               md.data, nullptr);
    return rc > 0;
}

QString expandReplacement(const QString& replacement, const QString& text, const PCRE2_SIZE* ovector,
                          int groupCount) {
    QString out;
    auto group = [&](int n) {
        // A group that does not exist or took no part in the match contributes nothing. The
        // offsets are compared with PCRE2_UNSET before they are used as positions.
        if (n > groupCount || ovector[2 * n] == PCRE2_UNSET) return;
        out += text.mid(qsizetype(ovector[2 * n]), qsizetype(ovector[2 * n + 1] - ovector[2 * n]));
    };
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        const QChar next = i + 1 < replacement.size() ? replacement[i + 1] : QChar();
        if (c == u'\\' && next == u'\\') {
            out += u'\\';
            ++i;
        } else if (c == u'\\' && next == u'$') {
            out += u'$';
            ++i;
        } else if ((c == u'\\' || c == u'$') && next.isDigit()) {
            // One digit is read: "$12" means group 1 followed by a literal 2, and "$0" is the
            // whole match.
            group(next.digitValue());
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

Regex::Regex(const QString& pattern, Option option) : d(std::make_unique<Impl>()) {
    d->pattern = pattern;
    // PCRE2_MATCH_INVALID_UTF lets a text with unpaired surrogates be searched instead of failing
    // with an error.
    uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (option == CaseInsensitive) flags |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    d->code = pcre2_compile(units(pattern), PCRE2_SIZE(pattern.size()), flags, &error, &errorOffset, nullptr);
    if (!d->code) {
        PCRE2_UCHAR16 buffer[256];
        pcre2_get_error_message(error, buffer, 256);
        throw Exception(QStringLiteral("Invalid regular expression \"%1\": %2")
                            .arg(pattern, QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer))));
    }
}

Regex::~Regex() {
    pcre2_code_free(d->code);
}

const Regex& Regex::get(const QString& pattern, Option option) {
    // The parser asks for every token class's expression at every token: a hash, not a search by text.
    static std::mutex mutex;
    static std::unordered_map<QString, std::unique_ptr<Regex>> cache[2];
    std::lock_guard lock(mutex);
    // The map holds pointers, so a rehash moves the slots but not the Regex objects already handed
    // out. If compilation throws, the slot stays null and the next request tries again.
    std::unique_ptr<Regex>& slot = cache[option == CaseInsensitive ? 1 : 0][pattern];
    if (!slot) slot = std::make_unique<Regex>(pattern, option);
    return *slot;
}

int Regex::matchLength(const QString& text) const {
    // Only the whole match's offsets are read: one pair, kept by the thread. With fewer pairs than the
    // pattern's groups a match answers 0 rather than the number of pairs set.
    thread_local const std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> md(
        pcre2_match_data_create(1, nullptr), pcre2_match_data_free);
    if (!md) throw Exception(QStringLiteral("Out of memory for a regular expression match."));
    const int rc =
        pcre2_match(d->code, units(text), PCRE2_SIZE(text.size()), 0, PCRE2_ANCHORED, md.get(), nullptr);
    // Zero is a success here, because the single pair may be too small for the groups. An empty
    // match thus returns length 0, and no match returns -1.
    if (rc < 0) return -1;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.get());
    return int(ov[1] - ov[0]);
}

QString Regex::matchFront(const QString& text) const {
    const int n = matchLength(text);
    return n < 0 ? QString() : text.left(n);
}

QString Regex::replaceAll(const QString& text, const QString& replacement) const {
    MatchData md(d->code);
    uint32_t groupCount = 0;
    pcre2_pattern_info(d->code, PCRE2_INFO_CAPTURECOUNT, &groupCount);
    QString out;
    qsizetype copied = 0;
    qsizetype offset = 0;
    // For pattern "a", text "xay" and replacement "$0$0", the loop appends "x" and "aa", sets both
    // positions to 2, and the final step adds "y".
    while (offset <= text.size() && nextMatch(d->code, text, offset, md)) {
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.data);
        out += text.mid(copied, qsizetype(ov[0]) - copied);
        out += expandReplacement(replacement, text, ov, int(groupCount));
        copied = offset = qsizetype(ov[1]);
    }
    out += text.mid(copied);
    return out;
}

void Regex::split(const QString& text, QStringList& pieces, QStringList& matches) const {
    MatchData md(d->code);
    // Both lists are emptied before text is read, so text must not refer to an element of either.
    // Splitting "a,b" at "," gives pieces "a" and "b" and match ","; an empty text gives one empty
    // piece.
    pieces.clear();
    matches.clear();
    qsizetype copied = 0;
    while (copied <= text.size() && nextMatch(d->code, text, copied, md)) {
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.data);
        pieces << text.mid(copied, qsizetype(ov[0]) - copied);
        matches << text.mid(qsizetype(ov[0]), qsizetype(ov[1] - ov[0]));
        copied = qsizetype(ov[1]);
    }
    pieces << text.mid(copied);
}

} // namespace formula
