#include "persistence/JsonText.h"

#include "persistence/JsonLexer.h"
#include "persistence/Persist.h"
#include "persistence/PersistUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace JsonText {

// ---------------------------------------------------------------- printing

namespace {

const char kHex[] = "0123456789ABCDEF";

// Output buffer of the printer: bytes written through a cursor, grown by doubling; space for a whole string is
// asked for once, so the inner loops carry no checks.
// With a sink the bytes are handed on in pieces whenever the buffer is full (the buffer is reused).
class Out {
public:
    explicit Out(const ChunkSink* sink = nullptr) : FBuffer(qsizetype(1) << 16, Qt::Uninitialized), FSink(sink) {
        reset(0);
    }
    void need(std::size_t n) {
        if (std::size_t(FLimit - FCursor) < n) grow(n);
    }
    void put(char c) {
        need(1);
        *FCursor++ = c;
    }
    // A literal: its length is known here, so the copy is inlined.
    template <std::size_t N> void put(const char (&text)[N]) {
        need(N - 1);
        std::memcpy(FCursor, text, N - 1);
        FCursor += N - 1;
    }
    // Room for up to n bytes at the cursor; advance() tells how many were written.
    char* reserve(std::size_t n) {
        need(n);
        return FCursor;
    }
    void advance(std::size_t n) { FCursor += n; }
    void putRaw(char c) { *FCursor++ = c; } // after need()
    std::size_t size() const { return std::size_t(FCursor - FBuffer.constData()); }
    QByteArray take() {
        FBuffer.truncate(qsizetype(size()));
        return std::move(FBuffer);
    }
    void flush() {
        if (FSink && size() > 0) (*FSink)(FBuffer.constData(), size());
        reset(0);
    }

private:
    void grow(std::size_t n) {
        if (FSink) {
            flush();
            if (std::size_t(FBuffer.size()) >= n) return;
        }
        const std::size_t used = size();
        FBuffer.resize(qsizetype(std::max(std::size_t(FBuffer.size()) * 2, used + n)));
        reset(used);
    }
    void reset(std::size_t used) {
        FCursor = FBuffer.data() + used;
        FLimit = FBuffer.data() + FBuffer.size();
    }
    QByteArray FBuffer;
    const ChunkSink* FSink;
    char* FCursor;
    char* FLimit;
};

void appendEscapedUtf8(Out& out, const QChar* s, qsizetype n) {
    out.need(std::size_t(n) * 6); // the longest form of one unit is \u00XX
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            if (c >= 0x20 && c != '"' && c != '\\') {
                out.putRaw(char(c));
                continue;
            }
            out.putRaw('\\');
            switch (c) {
            case '\\': out.putRaw('\\'); break;
            case '"': out.putRaw('"'); break;
            case '\b': out.putRaw('b'); break;
            case '\f': out.putRaw('f'); break;
            case '\n': out.putRaw('n'); break;
            case '\r': out.putRaw('r'); break;
            case '\t': out.putRaw('t'); break;
            default:
                out.putRaw('u');
                out.putRaw('0');
                out.putRaw('0');
                out.putRaw(kHex[c >> 4]);
                out.putRaw(kHex[c & 15]);
            }
            continue;
        }
        char32_t cp = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
            cp = QChar::surrogateToUcs4(c, s[++i].unicode());
        } else if (QChar::isSurrogate(c)) {
            cp = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        if (cp < 0x800) {
            out.putRaw(char(0xC0 | cp >> 6));
            out.putRaw(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.putRaw(char(0xE0 | cp >> 12));
            out.putRaw(char(0x80 | (cp >> 6 & 0x3F)));
            out.putRaw(char(0x80 | (cp & 0x3F)));
        } else {
            out.putRaw(char(0xF0 | cp >> 18));
            out.putRaw(char(0x80 | (cp >> 12 & 0x3F)));
            out.putRaw(char(0x80 | (cp >> 6 & 0x3F)));
            out.putRaw(char(0x80 | (cp & 0x3F)));
        }
    }
}

void appendQuoted(Out& out, const QString& s) {
    out.put('"');
    appendEscapedUtf8(out, s.constData(), s.size());
    out.put('"');
}

class Printer {
public:
    explicit Printer(bool pretty, const ChunkSink* sink = nullptr) : FOut(sink), FPretty(pretty) {}
    Out FOut;

    void value(const TPersistValue& v) {
        switch (v.kind()) {
        case TPersistValue::kObject: object(static_cast<const TPersistValue_Object&>(v)); break;
        case TPersistValue::kArray: array(static_cast<const TPersistValue_Array&>(v)); break;
        case TPersistValue::kString: appendQuoted(FOut, static_cast<const TPersistValue_String&>(v).Value); break;
        case TPersistValue::kNumber: {
            const double number = static_cast<const TPersistValue_Number&>(v).Value;
            if (std::isfinite(number)) {
                char* at = FOut.reserve(PersistUtils::kMaxDoubleText);
                FOut.advance(std::size_t(PersistUtils::FormatDouble(at, number)));
            } else
                FOut.put("null"); // JSON has no such number; conversions never produce one
            break;
        }
        case TPersistValue::kBoolean:
            if (static_cast<const TPersistValue_Boolean&>(v).Value)
                FOut.put("true");
            else
                FOut.put("false");
            break;
        case TPersistValue::kNull: FOut.put("null"); break;
        case TPersistValue::kBinary:
            appendQuoted(FOut, PersistUtils::SaveBytesToBase64String(static_cast<const TPersistValue_Binary&>(v).Value, true));
            break;
        }
    }

private:
    void lineBreak() {
        if (FPretty) FOut.put("\r\n");
    }
    void indent() {
        if (!FPretty) return;
        FOut.need(std::size_t(FDepth) * 2);
        for (int i = 0; i < FDepth * 2; ++i) FOut.putRaw(' ');
    }

    void pair(const QString& key, const TPersistValue& v, bool last) {
        indent();
        appendQuoted(FOut, key);
        if (FPretty)
            FOut.put(" : ");
        else
            FOut.put(':');
        value(v);
        if (!last) FOut.put(',');
        lineBreak();
    }

    void object(const TPersistValue_Object& o) {
        FOut.put('{');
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
        FOut.put('}');
    }

    void array(const TPersistValue_Array& a) {
        FOut.put('[');
        ++FDepth;
        const qsizetype n = a.Count();
        if (n > 0) lineBreak();
        qsizetype i = 0;
        for (const auto& item : a) {
            indent();
            value(*item);
            if (++i < n) FOut.put(',');
            lineBreak();
        }
        --FDepth;
        if (n > 0) indent();
        FOut.put(']');
    }

    bool FPretty;
    int FDepth = 0;
};

} // namespace

QByteArray Print(const TPersistValue& aValue, bool aPretty) {
    Printer p(aPretty);
    p.value(aValue);
    return p.FOut.take();
}

void Print(const TPersistValue& aValue, bool aPretty, const ChunkSink& aSink) {
    Printer p(aPretty, &aSink);
    p.value(aValue);
    p.FOut.flush();
}

QString EscapeString(const QString& aText) {
    Out out;
    appendEscapedUtf8(out, aText.constData(), aText.size());
    return QString::fromUtf8(out.take());
}

// ---------------------------------------------------------------- parsing

namespace {

// Builds nodes of the value tree; a string with the data-URI prefix becomes bytes.
struct TreeBuilder {
    using ValuePtr = TPersistValuePtr;
    using Object = TPersistValue_Object;
    using Array = TPersistValue_Array;
    using Entry = TPersistValue_Object::Entry;
    TPersist* persist;
    std::unique_ptr<Object> newObject() { return std::make_unique<Object>(persist); }
    std::unique_ptr<Array> newArray() { return std::make_unique<Array>(persist); }
    void adopt(Object& o, std::vector<Entry>& entries) { o.Adopt(entries); }
    void adopt(Array& a, std::vector<ValuePtr>& items) { a.Adopt(items); }
    ValuePtr string(QString s) {
        if (s.startsWith(PersistUtils::kDataUriBase64))
            return std::make_unique<TPersistValue_Binary>(persist, PersistUtils::LoadBytesFromBase64String(s));
        return std::make_unique<TPersistValue_String>(persist, std::move(s));
    }
    ValuePtr number(double v) { return std::make_unique<TPersistValue_Number>(persist, v); }
    ValuePtr boolean(bool v) { return std::make_unique<TPersistValue_Boolean>(persist, v); }
    ValuePtr null() { return std::make_unique<TPersistValue_Null>(persist); }
};

} // namespace

std::unique_ptr<TPersistValue_Object> ParseObject(const char* aUtf8, qsizetype aSize, TPersist* aPersist) {
    TreeBuilder builder{aPersist};
    return parseJsonObject(aUtf8, aSize, builder);
}

} // namespace JsonText
