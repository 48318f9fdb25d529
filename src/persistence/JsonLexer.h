/*
 * Parses UTF-8 JSON text in one forward pass by recursive descent, without backtracking.
 * parseDocument wants an object as root, and parseValue picks the reader by the first byte;
 * containers call it again for their members. The functions share the cursor p: a reader starts at
 * the first byte of its token and leaves p just behind it on success. A failure travels up as null
 * or false until the whole document is refused, so p and half-read lists need no repair.
 */
#pragma once
// The JSON lexer and parser shared by both JSON document models. B builds the nodes: ValuePtr, Object, Array,
// Entry {key, value}; newObject(), newArray(), adopt(object, entries), adopt(array, items), string(text),
// number(double), boolean(bool), null(). Keys, order and duplicates are the builder's business.
// Internal to src/persistence.
#include <QString>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

namespace JsonText {

// The root counts as depth 1, so 512 nested containers are read and a 513th makes parseValue
// refuse the document. This bounds the recursion and with it the stack.
constexpr int kMaxDepth = 512;

// Good for one document, since parsing uses up p. The intern table keeps pointers into the text,
// so the buffer must outlive the lexer.
template <class B> class JsonLexer {
public:
    using ValuePtr = typename B::ValuePtr;
    using Object = typename B::Object;
    using Array = typename B::Array;
    using Entry = typename B::Entry;

    // The initializer of end uses p, so p must stay declared before end.
    JsonLexer(const char* data, qsizetype size, B& builder)
        : p(reinterpret_cast<const unsigned char*>(data)), end(p + size), FBuilder(builder) {}

    std::unique_ptr<Object> parseDocument() {
        if (end - p >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) p += 3; // byte-order mark
        skipWs();
        if (p == end || *p != '{') return nullptr;
        std::unique_ptr<Object> root = FBuilder.newObject();
        if (!parseObjectBody(*root, 1)) return nullptr;
        skipWs();
        // Anything but blanks behind the root object refuses the whole text.
        return p == end ? std::move(root) : nullptr;
    }

private:
    void skipWs() {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
            ++p;
    }

    // At '{'.
    bool parseObjectBody(Object& object, int depth) {
        ++p;
        skipWs();
        // A closing brace is accepted only here or after a value; after a comma the loop insists
        // on a key, so a trailing comma fails.
        if (p < end && *p == '}') {
            ++p;
            return true;
        }
        // This reference is held while parseValue reads nested containers and may extend FMembers.
        // Containers at one depth are read one after another, so one list per depth is enough.
        std::vector<Entry>& members = membersAt(depth);
        members.clear();
        for (;;) {
            skipWs();
            QString key;
            if (p == end || *p != '"' || !parseString(key)) return false;
            skipWs();
            if (p == end || *p != ':') return false;
            ++p;
            skipWs();
            ValuePtr v = parseValue(depth);
            if (!v) return false;
            members.push_back(Entry{std::move(key), std::move(v)});
            skipWs();
            if (p == end) return false;
            if (*p == ',') {
                ++p;
                continue;
            }
            if (*p != '}') return false;
            ++p;
            FBuilder.adopt(object, members);
            return true;
        }
    }

    bool parseArrayBody(Array& array, int depth) {
        ++p;
        skipWs();
        if (p < end && *p == ']') {
            ++p;
            return true;
        }
        std::vector<ValuePtr>& items = itemsAt(depth);
        items.clear();
        for (;;) {
            skipWs();
            // In [1,] this call meets the bracket, finds no value and fails, so a trailing comma
            // is refused here too.
            ValuePtr v = parseValue(depth);
            if (!v) return false;
            items.push_back(std::move(v));
            skipWs();
            if (p == end) return false;
            if (*p == ',') {
                ++p;
                continue;
            }
            if (*p != ']') return false;
            ++p;
            FBuilder.adopt(array, items);
            return true;
        }
    }

    // Moves p while matching and does not look behind the word: for truex the boolean is made,
    // then the caller fails on the x, which is neither a comma nor a closing bracket.
    bool literal(const char* word) {
        for (; *word; ++word, ++p)
            if (p == end || *p != static_cast<unsigned char>(*word)) return false;
        return true;
    }

    ValuePtr parseValue(int depth) {
        if (p == end) return nullptr;
        switch (*p) {
        case '{': {
            if (depth >= kMaxDepth) return nullptr;
            std::unique_ptr<Object> o = FBuilder.newObject();
            return parseObjectBody(*o, depth + 1) ? std::move(o) : nullptr;
        }
        case '[': {
            if (depth >= kMaxDepth) return nullptr;
            std::unique_ptr<Array> a = FBuilder.newArray();
            return parseArrayBody(*a, depth + 1) ? std::move(a) : nullptr;
        }
        case '"': {
            QString s;
            if (!parseString(s)) return nullptr;
            return FBuilder.string(std::move(s));
        }
        case 't':
            return literal("true") ? FBuilder.boolean(true) : nullptr;
        case 'f':
            return literal("false") ? FBuilder.boolean(false) : nullptr;
        case 'n':
            return literal("null") ? FBuilder.null() : nullptr;
        default:
            return parseNumber();
        }
    }

    // Walks the JSON number grammar first, so that from_chars gets a checked span; on its own it
    // would also take forms such as inf.
    ValuePtr parseNumber() {
        const unsigned char* start = p;
        if (p < end && *p == '-') ++p;
        if (p == end || !isDigit(*p)) return nullptr;
        // A leading zero stands alone: in 012 the number ends after the 0, and the caller then
        // refuses the 1.
        if (*p == '0')
            ++p;
        else
            while (p < end && isDigit(*p))
                ++p;
        if (p < end && *p == '.') {
            ++p;
            if (p == end || !isDigit(*p)) return nullptr;
            while (p < end && isDigit(*p))
                ++p;
        }
        bool negativeExponent = false;
        if (p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
            if (p == end || !isDigit(*p)) return nullptr;
            while (p < end && isDigit(*p))
                ++p;
        }
        double v = 0;
        const auto r =
            std::from_chars(reinterpret_cast<const char*>(start), reinterpret_cast<const char*>(p), v);
        // from_chars reports too large and too small with the same code and leaves v alone, so the
        // sign of the exponent decides: 1e-400 gives 0, -1e-400 gives -0.0 and 1e400 is refused.
        if (r.ec == std::errc::result_out_of_range && negativeExponent) {
            v = *start == '-' ? -0.0 : 0.0; // below the smallest double
        } else if (r.ec != std::errc()) {
            return nullptr; // beyond the largest double: no number a double can hold
        }
        return FBuilder.number(v);
    }

    static bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

    static int hexValue(unsigned char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool hex4(char16_t& out) {
        if (end - p < 4) return false;
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(p[i]);
            if (h < 0) return false;
            // For the digits 00E9, v runs through 0, 0, 14 and 233, which is U+00E9.
            v = v << 4 | h;
        }
        p += 4;
        out = char16_t(v);
        return true;
    }

    // At the opening quote. Raw control characters are accepted; the UTF-8 must be well formed.
    bool parseString(QString& out) {
        ++p;
        const unsigned char* run = p;
        while (p < end && *p != '"' && *p != '\\' && *p < 0x80)
            ++p;
        if (p < end && *p == '"') { // the common case: plain ASCII
            out = intern(run, p - run);
            ++p;
            return true;
        }
        // An escape, a non-ASCII byte or the end of the text stopped the scan. The run before it
        // is copied at once, and the loop goes on from that byte.
        out.clear();
        out.reserve(p - run + 16);
        out.append(QLatin1String(reinterpret_cast<const char*>(run), p - run));
        while (p < end) {
            const unsigned char c = *p;
            if (c == '"') {
                ++p;
                return true;
            }
            if (c == '\\') {
                if (++p == end) return false;
                const unsigned char e = *p++;
                switch (e) {
                case '"':
                    out += u'"';
                    break;
                case '\\':
                    out += u'\\';
                    break;
                case '/':
                    out += u'/';
                    break;
                case 'b':
                    out += u'\b';
                    break;
                case 'f':
                    out += u'\f';
                    break;
                case 'n':
                    out += u'\n';
                    break;
                case 'r':
                    out += u'\r';
                    break;
                case 't':
                    out += u'\t';
                    break;
                case 'u': {
                    char16_t unit;
                    if (!hex4(unit)) return false;
                    // One escape gives one UTF-16 unit: D83D followed by DE00 forms a pair just by
                    // standing together, and a lone surrogate is kept, so the printer's escapes
                    // read back unchanged.
                    out += QChar(unit);
                    break;
                }
                default:
                    return false;
                }
                continue;
            }
            if (c < 0x80) {
                out += QChar(c);
                ++p;
                continue;
            }
            char32_t cp;
            int extra;
            // C0 and C1 could start only overlong forms, F5 and above only values past 10FFFF, and
            // 80 to BF are continuation bytes; all of them end in the refusal below.
            if (c >= 0xC2 && c <= 0xDF) {
                cp = c & 0x1F;
                extra = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                cp = c & 0x0F;
                extra = 2;
            } else if (c >= 0xF0 && c <= 0xF4) {
                cp = c & 0x07;
                extra = 3;
            } else {
                return false;
            }
            // The lead byte and extra further bytes must be there, which keeps p[i] inside the
            // buffer.
            if (end - p <= extra) return false;
            for (int i = 1; i <= extra; ++i) {
                if ((p[i] & 0xC0) != 0x80) return false;
                // For E2 82 AC, cp runs through 2, 82 and 20AC (hex).
                cp = cp << 6 | (p[i] & 0x3F);
            }
            // Refuses overlong forms, encoded surrogates and values past 10FFFF: E0 80 80 gives 0,
            // F4 90 80 80 gives 110000. Two-byte forms need no test, as the smallest, C2 80,
            // already gives 80.
            if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
                return false;
            p += extra + 1;
            // Above FFFF a character takes two units: 1F600 becomes D83D DE00.
            if (cp >= 0x10000) {
                out += QChar(QChar::highSurrogate(cp));
                out += QChar(QChar::lowSurrogate(cp));
            } else {
                out += QChar(char16_t(cp));
            }
        }
        // The text ended before a closing quote.
        return false;
    }

    // Keys and short values repeat throughout a document: they share one string each. An open-addressed
    // table over the document's own bytes: no allocation per entry.
    QString intern(const unsigned char* text, qsizetype size) {
        if (size > kMaxInterned) return QString::fromLatin1(reinterpret_cast<const char*>(text), size);
        uint32_t hash = 2166136261u; // FNV-1a
        for (qsizetype i = 0; i < size; ++i)
            hash = (hash ^ text[i]) * 16777619u;
        if (FInterned.empty()) FInterned.resize(kFirstSlots);
        std::size_t mask = FInterned.size() - 1;
        // Linear probing; it ends because at least half of the slots stay free. The mask replaces
        // a modulo and needs a power of two as table size.
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Interned& slot = FInterned[at];
            if (!slot.text) {
                QString s = QString::fromLatin1(reinterpret_cast<const char*>(text), size);
                // Once the limit is reached, known strings are still found but new ones are
                // returned unshared, so the table stops at 16384 slots.
                if (FInternedCount >= kMaxInternedCount) return s;
                slot = Interned{text, hash, uint32_t(size), s};
                // With 256 slots the 129th entry gives 258 and doubles the table. Growing
                // invalidates slot, so s is returned instead of slot.value.
                if (++FInternedCount * 2 > FInterned.size()) growInterned();
                return s;
            }
            // The hash only sorts out most mismatches; size and bytes decide, so colliding texts
            // are never mixed up.
            if (slot.hash == hash && slot.size == uint32_t(size) &&
                std::memcmp(slot.text, text, std::size_t(size)) == 0)
                return slot.value;
        }
    }

    void growInterned() {
        std::vector<Interned> old(FInterned.size() * 2);
        // After the swap old holds the entries. The mask is one bit wider, so each is placed anew
        // from its stored hash; they all differ, so no texts are compared.
        old.swap(FInterned);
        const std::size_t mask = FInterned.size() - 1;
        for (Interned& e : old) {
            if (!e.text) continue;
            std::size_t at = e.hash & mask;
            while (FInterned[at].text)
                at = (at + 1) & mask;
            FInterned[at] = std::move(e);
        }
    }

    // Members of the object or array being read at each depth, reused from one container to the next.
    std::vector<Entry>& membersAt(int depth) {
        // Growing a deque at its end leaves references to the shallower lists valid, which callers
        // still hold; a vector could move them.
        if (std::size_t(depth) >= FMembers.size()) FMembers.resize(std::size_t(depth) + 1);
        return FMembers[std::size_t(depth)];
    }
    std::vector<ValuePtr>& itemsAt(int depth) {
        if (std::size_t(depth) >= FItems.size()) FItems.resize(std::size_t(depth) + 1);
        return FItems[std::size_t(depth)];
    }

    static constexpr qsizetype kMaxInterned = 32;
    static constexpr std::size_t kMaxInternedCount = 8192;
    static constexpr std::size_t kFirstSlots = 256; // a power of two
    struct Interned {
        const unsigned char* text = nullptr; // into the document; null for a free slot
        uint32_t hash = 0;
        uint32_t size = 0;
        QString value;
    };
    const unsigned char* p;
    const unsigned char* end;
    B& FBuilder;
    std::vector<Interned> FInterned;
    std::size_t FInternedCount = 0;
    std::deque<std::vector<Entry>> FMembers; // stable references
    std::deque<std::vector<ValuePtr>> FItems;
};

// Null or empty input gives null before a lexer is made. The builder is borrowed for the call
// only.
template <class B>
std::unique_ptr<typename B::Object> parseJsonObject(const char* aUtf8, qsizetype aSize, B& aBuilder) {
    if (!aUtf8 || aSize <= 0) return nullptr;
    return JsonLexer<B>(aUtf8, aSize, aBuilder).parseDocument();
}

} // namespace JsonText
