#include "persistence/JsonText.h"

#include "persistence/Persist.h"
#include "persistence/PersistUtils.h"

#include <charconv>
#include <deque>
#include <string>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace JsonText {

// ---------------------------------------------------------------- printing

namespace {

const char kHex[] = "0123456789ABCDEF";

// Output buffer of the printer: a plain growing byte string (cheaper per append than QByteArray).
using Out = std::string;

void appendEscapedUtf8(Out& out, const QChar* s, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    const char e[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                    out.append(e, 6);
                } else {
                    out += char(c);
                }
            }
            continue;
        }
        char32_t cp = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
            cp = QChar::surrogateToUcs4(c, s[++i].unicode());
        } else if (QChar::isSurrogate(c)) {
            cp = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        char b[4];
        int len;
        if (cp < 0x800) {
            b[0] = char(0xC0 | cp >> 6);
            b[1] = char(0x80 | (cp & 0x3F));
            len = 2;
        } else if (cp < 0x10000) {
            b[0] = char(0xE0 | cp >> 12);
            b[1] = char(0x80 | (cp >> 6 & 0x3F));
            b[2] = char(0x80 | (cp & 0x3F));
            len = 3;
        } else {
            b[0] = char(0xF0 | cp >> 18);
            b[1] = char(0x80 | (cp >> 12 & 0x3F));
            b[2] = char(0x80 | (cp >> 6 & 0x3F));
            b[3] = char(0x80 | (cp & 0x3F));
            len = 4;
        }
        out.append(b, len);
    }
}

void appendQuoted(Out& out, const QString& s) {
    out += '"';
    appendEscapedUtf8(out, s.constData(), s.size());
    out += '"';
}

class Printer {
public:
    explicit Printer(bool pretty) : FPretty(pretty) {}
    Out FOut;

    void value(const TPersistValue& v) {
        switch (v.kind()) {
        case TPersistValue::kObject: object(static_cast<const TPersistValue_Object&>(v)); break;
        case TPersistValue::kArray: array(static_cast<const TPersistValue_Array&>(v)); break;
        case TPersistValue::kString: appendQuoted(FOut, static_cast<const TPersistValue_String&>(v).Value); break;
        case TPersistValue::kNumber: {
            const double number = static_cast<const TPersistValue_Number&>(v).Value;
            if (std::isfinite(number)) {
                char buf[PersistUtils::kMaxDoubleText];
                FOut.append(buf, std::size_t(PersistUtils::FormatDouble(buf, number)));
            } else
                FOut += "null"; // JSON has no such number; conversions never produce one
            break;
        }
        case TPersistValue::kBoolean: FOut += static_cast<const TPersistValue_Boolean&>(v).Value ? "true" : "false"; break;
        case TPersistValue::kNull: FOut += "null"; break;
        case TPersistValue::kBinary:
            appendQuoted(FOut, PersistUtils::SaveBytesToBase64String(static_cast<const TPersistValue_Binary&>(v).Value, true));
            break;
        }
    }

private:
    void lineBreak() {
        if (FPretty) FOut += "\r\n";
    }
    void indent() {
        if (FPretty) FOut.append(std::size_t(FDepth) * 2, ' ');
    }

    void pair(const QString& key, const TPersistValue& v, bool last) {
        indent();
        appendQuoted(FOut, key);
        FOut += FPretty ? " : " : ":";
        value(v);
        if (!last) FOut += ',';
        lineBreak();
    }

    void object(const TPersistValue_Object& o) {
        FOut += '{';
        ++FDepth;
        const qsizetype n = o.Count();
        if (n > 0) lineBreak();
        if (o.Meta_HasKey(QStringLiteral("SortObjectKeys"))) {
            const auto pairs = o.GetAllPairs<TPersistValue>(true);
            for (std::size_t i = 0; i < pairs.size(); ++i) pair(pairs[i].Key, *pairs[i].Value, i + 1 == pairs.size());
        } else {
            qsizetype i = 0;
            for (const auto& e : o) pair(e.Key, *e.Value, ++i == n);
        }
        --FDepth;
        if (n > 0) indent();
        FOut += '}';
    }

    void array(const TPersistValue_Array& a) {
        FOut += '[';
        ++FDepth;
        const qsizetype n = a.Count();
        if (n > 0) lineBreak();
        qsizetype i = 0;
        for (const auto& item : a) {
            indent();
            value(*item);
            if (++i < n) FOut += ',';
            lineBreak();
        }
        --FDepth;
        if (n > 0) indent();
        FOut += ']';
    }

    bool FPretty;
    int FDepth = 0;
};

} // namespace

QByteArray Print(const TPersistValue& aValue, bool aPretty) {
    Printer p(aPretty);
    p.value(aValue);
    return QByteArray(p.FOut.data(), qsizetype(p.FOut.size()));
}

QString EscapeString(const QString& aText) {
    Out out;
    appendEscapedUtf8(out, aText.constData(), aText.size());
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

// ---------------------------------------------------------------- parsing

namespace {

class Parser {
public:
    Parser(const char* data, qsizetype size, TPersist* persist)
        : p(reinterpret_cast<const unsigned char*>(data)), end(p + size), FPersist(persist) {}

    std::unique_ptr<TPersistValue_Object> parseDocument() {
        if (end - p >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) p += 3; // byte-order mark
        skipWs();
        if (p == end || *p != '{') return nullptr;
        auto root = std::make_unique<TPersistValue_Object>(FPersist);
        if (!parseObjectBody(*root, 1)) return nullptr;
        skipWs();
        return p == end ? std::move(root) : nullptr;
    }

private:
    void skipWs() {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    }

    // At '{'.
    bool parseObjectBody(TPersistValue_Object& object, int depth) {
        ++p;
        skipWs();
        if (p < end && *p == '}') {
            ++p;
            return true;
        }
        std::vector<TPersistValue_Object::Entry>& members = membersAt(depth);
        members.clear();
        for (;;) {
            skipWs();
            QString key;
            if (p == end || *p != '"' || !parseString(key)) return false;
            skipWs();
            if (p == end || *p != ':') return false;
            ++p;
            skipWs();
            TPersistValuePtr v = parseValue(depth);
            if (!v) return false;
            members.push_back({std::move(key), std::move(v)});
            skipWs();
            if (p == end) return false;
            if (*p == ',') {
                ++p;
                continue;
            }
            if (*p != '}') return false;
            ++p;
            object.Adopt(members);
            return true;
        }
    }

    bool parseArrayBody(TPersistValue_Array& array, int depth) {
        ++p;
        skipWs();
        if (p < end && *p == ']') {
            ++p;
            return true;
        }
        std::vector<TPersistValuePtr>& items = itemsAt(depth);
        items.clear();
        for (;;) {
            skipWs();
            TPersistValuePtr v = parseValue(depth);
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
            array.Adopt(items);
            return true;
        }
    }

    bool literal(const char* word) {
        for (; *word; ++word, ++p)
            if (p == end || *p != static_cast<unsigned char>(*word)) return false;
        return true;
    }

    TPersistValuePtr parseValue(int depth) {
        if (p == end) return nullptr;
        switch (*p) {
        case '{': {
            if (depth >= kMaxDepth) return nullptr;
            auto o = std::make_unique<TPersistValue_Object>(FPersist);
            return parseObjectBody(*o, depth + 1) ? std::move(o) : nullptr;
        }
        case '[': {
            if (depth >= kMaxDepth) return nullptr;
            auto a = std::make_unique<TPersistValue_Array>(FPersist);
            return parseArrayBody(*a, depth + 1) ? std::move(a) : nullptr;
        }
        case '"': {
            QString s;
            if (!parseString(s)) return nullptr;
            if (s.startsWith(PersistUtils::kDataUriBase64))
                return std::make_unique<TPersistValue_Binary>(FPersist, PersistUtils::LoadBytesFromBase64String(s));
            return std::make_unique<TPersistValue_String>(FPersist, std::move(s));
        }
        case 't': return literal("true") ? std::make_unique<TPersistValue_Boolean>(FPersist, true) : nullptr;
        case 'f': return literal("false") ? std::make_unique<TPersistValue_Boolean>(FPersist, false) : nullptr;
        case 'n': return literal("null") ? std::make_unique<TPersistValue_Null>(FPersist) : nullptr;
        default: return parseNumber();
        }
    }

    TPersistValuePtr parseNumber() {
        const unsigned char* start = p;
        if (p < end && *p == '-') ++p;
        if (p == end || !isDigit(*p)) return nullptr;
        if (*p == '0')
            ++p;
        else
            while (p < end && isDigit(*p)) ++p;
        if (p < end && *p == '.') {
            ++p;
            if (p == end || !isDigit(*p)) return nullptr;
            while (p < end && isDigit(*p)) ++p;
        }
        bool negativeExponent = false;
        if (p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
            if (p == end || !isDigit(*p)) return nullptr;
            while (p < end && isDigit(*p)) ++p;
        }
        double v = 0;
        const auto r = std::from_chars(reinterpret_cast<const char*>(start), reinterpret_cast<const char*>(p), v);
        if (r.ec == std::errc::result_out_of_range && negativeExponent) {
            v = *start == '-' ? -0.0 : 0.0; // below the smallest double
        } else if (r.ec != std::errc()) {
            return nullptr; // beyond the largest double: no number a double can hold
        }
        return std::make_unique<TPersistValue_Number>(FPersist, v);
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
        while (p < end && *p != '"' && *p != '\\' && *p < 0x80) ++p;
        if (p < end && *p == '"') { // the common case: plain ASCII
            out = intern(run, p - run);
            ++p;
            return true;
        }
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
                case '"': out += u'"'; break;
                case '\\': out += u'\\'; break;
                case '/': out += u'/'; break;
                case 'b': out += u'\b'; break;
                case 'f': out += u'\f'; break;
                case 'n': out += u'\n'; break;
                case 'r': out += u'\r'; break;
                case 't': out += u'\t'; break;
                case 'u': {
                    char16_t unit;
                    if (!hex4(unit)) return false;
                    out += QChar(unit);
                    break;
                }
                default: return false;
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
            if (end - p <= extra) return false;
            for (int i = 1; i <= extra; ++i) {
                if ((p[i] & 0xC0) != 0x80) return false;
                cp = cp << 6 | (p[i] & 0x3F);
            }
            if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
                return false;
            p += extra + 1;
            if (cp >= 0x10000) {
                out += QChar(QChar::highSurrogate(cp));
                out += QChar(QChar::lowSurrogate(cp));
            } else {
                out += QChar(char16_t(cp));
            }
        }
        return false;
    }

    // Keys and short values repeat throughout a document: they share one string each.
    QString intern(const unsigned char* text, qsizetype size) {
        if (size > kMaxInterned) return QString::fromLatin1(reinterpret_cast<const char*>(text), size);
        const std::string_view view(reinterpret_cast<const char*>(text), std::size_t(size));
        if (const auto it = FInterned.find(view); it != FInterned.end()) return it->second;
        QString s = QString::fromLatin1(view.data(), size);
        if (FInterned.size() < kMaxInternedCount) FInterned.emplace(view, s);
        return s;
    }

    // Members of the object or array being read at each depth, reused from one container to the next.
    std::vector<TPersistValue_Object::Entry>& membersAt(int depth) {
        if (std::size_t(depth) >= FMembers.size()) FMembers.resize(std::size_t(depth) + 1);
        return FMembers[std::size_t(depth)];
    }
    std::vector<TPersistValuePtr>& itemsAt(int depth) {
        if (std::size_t(depth) >= FItems.size()) FItems.resize(std::size_t(depth) + 1);
        return FItems[std::size_t(depth)];
    }

    static constexpr qsizetype kMaxInterned = 32;
    static constexpr std::size_t kMaxInternedCount = 8192;
    const unsigned char* p;
    const unsigned char* end;
    TPersist* FPersist;
    std::unordered_map<std::string_view, QString> FInterned;
    std::deque<std::vector<TPersistValue_Object::Entry>> FMembers; // stable references
    std::deque<std::vector<TPersistValuePtr>> FItems;
};

} // namespace

std::unique_ptr<TPersistValue_Object> ParseObject(const char* aUtf8, qsizetype aSize, TPersist* aPersist) {
    if (!aUtf8 || aSize <= 0) return nullptr;
    return Parser(aUtf8, aSize, aPersist).parseDocument();
}

} // namespace JsonText
