#include "persistence/JsonText.h"

#include "persistence/JsonLexer.h"
#include "persistence/Persist.h"
#include "persistence/PersistUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace JsonText {

// ---------------------------------------------------------------- printing

namespace {

const char kHex[] = "0123456789ABCDEF";

// Output buffer of the printer: bytes written through a cursor into a reused buffer that is handed to the
// sink whenever it is full; space for a whole string is asked for once, so the inner loops carry no checks.
class Out {
public:
    explicit Out(const ChunkSink& sink) : FBuffer(kPiece, Qt::Uninitialized), FSink(sink) { reset(); }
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
    void flush() {
        const std::size_t used = std::size_t(FCursor - FBuffer.constData());
        if (used > 0) FSink(FBuffer.constData(), used);
        reset();
    }

private:
    static constexpr qsizetype kPiece = qsizetype(1) << 16;
    void grow(std::size_t n) {
        flush();
        if (std::size_t(FBuffer.size()) < n) { // one string longer than the buffer
            FBuffer.resize(qsizetype(n));
            reset();
        }
    }
    void reset() {
        FCursor = FBuffer.data();
        FLimit = FBuffer.data() + FBuffer.size();
    }
    QByteArray FBuffer;
    const ChunkSink& FSink;
    char* FCursor;
    char* FLimit;
};

// \uXXXX of one UTF-16 unit; after need().
void appendUnitEscape(Out& out, char16_t c) {
    out.putRaw('\\');
    out.putRaw('u');
    for (int shift = 12; shift >= 0; shift -= 4)
        out.putRaw(kHex[c >> shift & 15]);
}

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
            case '\\':
                out.putRaw('\\');
                break;
            case '"':
                out.putRaw('"');
                break;
            case '\b':
                out.putRaw('b');
                break;
            case '\f':
                out.putRaw('f');
                break;
            case '\n':
                out.putRaw('n');
                break;
            case '\r':
                out.putRaw('r');
                break;
            case '\t':
                out.putRaw('t');
                break;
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
            appendUnitEscape(out, c); // a lone surrogate has no UTF-8 form; its escape reads back unchanged
            continue;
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

} // namespace

// The formatting of both printers: the value tree's and the save walk's events. Pretty text breaks the line
// after an opening bracket that has content and before its closing one, and after each comma.
class WriterCore {
public:
    WriterCore(bool pretty, const ChunkSink& sink) : FOut(sink), FPretty(pretty) {}

    void key(const QString& k) {
        separate();
        appendQuoted(FOut, k);
        if (FPretty)
            FOut.put(" : ");
        else
            FOut.put(':');
        FAfterKey = true;
    }
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void string(const QString& s) {
        beforeValue();
        appendQuoted(FOut, s);
    }
    void number(double v) {
        beforeValue();
        if (std::isfinite(v)) {
            char* at = FOut.reserve(PersistUtils::kMaxDoubleText);
            FOut.advance(std::size_t(PersistUtils::FormatDouble(at, v)));
        } else {
            FOut.put("null"); // JSON has no such number; conversions never produce one
        }
    }
    void boolean(bool v) {
        beforeValue();
        if (v)
            FOut.put("true");
        else
            FOut.put("false");
    }
    void null() {
        beforeValue();
        FOut.put("null");
    }

    void node(const TPersistValue& v) {
        switch (v.kind()) {
        case TPersistValue::kObject: {
            const auto& o = static_cast<const TPersistValue_Object&>(v);
            beginObject();
            if (o.Meta_HasKey(QStringLiteral("SortObjectKeys"))) {
                for (const auto& pair : o.GetAllPairs<TPersistValue>(true)) {
                    key(pair.Key);
                    node(*pair.Value);
                }
            } else {
                for (const auto& e : o) {
                    key(e.Key);
                    node(*e.Value);
                }
            }
            endObject();
            break;
        }
        case TPersistValue::kArray:
            beginArray();
            for (const auto& item : static_cast<const TPersistValue_Array&>(v))
                node(*item);
            endArray();
            break;
        case TPersistValue::kString:
            string(static_cast<const TPersistValue_String&>(v).Value);
            break;
        case TPersistValue::kNumber:
            number(static_cast<const TPersistValue_Number&>(v).Value);
            break;
        case TPersistValue::kBoolean:
            boolean(static_cast<const TPersistValue_Boolean&>(v).Value);
            break;
        case TPersistValue::kNull:
            null();
            break;
        case TPersistValue::kBinary:
            string(PersistUtils::SaveBytesToBase64String(static_cast<const TPersistValue_Binary&>(v).Value,
                                                         true));
            break;
        }
    }

    void flush() { FOut.flush(); }

private:
    // Before a member or an item: the comma after the one before, or the line break after the bracket.
    void separate() {
        if (FOpen.empty()) return;
        char& first = FOpen.back();
        if (!first) FOut.put(',');
        first = 0;
        if (!FPretty) return;
        FOut.put("\r\n");
        indent(FOpen.size());
    }
    void beforeValue() {
        if (FAfterKey)
            FAfterKey = false;
        else
            separate(); // an array item (or the root value)
    }
    void open(char bracket) {
        beforeValue();
        FOut.put(bracket);
        FOpen.push_back(1);
    }
    void close(char bracket) {
        const bool empty = FOpen.back() != 0;
        FOpen.pop_back();
        if (FPretty && !empty) {
            FOut.put("\r\n");
            indent(FOpen.size());
        }
        FOut.put(bracket);
    }
    void indent(std::size_t depth) {
        FOut.need(depth * 2);
        for (std::size_t i = 0; i < depth * 2; ++i)
            FOut.putRaw(' ');
    }

    Out FOut;
    bool FPretty;
    bool FAfterKey = false;
    std::vector<char> FOpen; // per open bracket: whether nothing is written in it yet
};

QByteArray Collect(const std::function<void(const ChunkSink&)>& aPrint) {
    // Pieces first, then one allocation of the exact size: cheaper than growing one buffer for large texts.
    std::vector<QByteArray> pieces;
    qsizetype total = 0;
    aPrint([&](const char* data, std::size_t size) {
        pieces.emplace_back(data, qsizetype(size));
        total += qsizetype(size);
    });
    if (pieces.size() == 1) return std::move(pieces.front());
    QByteArray text(total, Qt::Uninitialized);
    char* at = text.data();
    for (const QByteArray& piece : pieces) {
        std::memcpy(at, piece.constData(), std::size_t(piece.size()));
        at += piece.size();
    }
    return text;
}

QByteArray Print(const TPersistValue& aValue, bool aPretty) {
    return Collect([&](const ChunkSink& sink) { Print(aValue, aPretty, sink); });
}

void Print(const TPersistValue& aValue, bool aPretty, const ChunkSink& aSink) {
    WriterCore core(aPretty, aSink);
    core.node(aValue);
    core.flush();
}

Writer::Writer(bool aPretty, const ChunkSink& aSink) : FCore(std::make_unique<WriterCore>(aPretty, aSink)) {}
Writer::~Writer() = default;
void Writer::Finish() {
    FCore->flush();
}
void Writer::Key(const QString& aKey) {
    FCore->key(aKey);
}
void Writer::BeginObject() {
    FCore->beginObject();
}
void Writer::EndObject() {
    FCore->endObject();
}
void Writer::BeginArray() {
    FCore->beginArray();
}
void Writer::EndArray() {
    FCore->endArray();
}
void Writer::String(const QString& aValue) {
    FCore->string(aValue);
}
void Writer::Number(double aValue) {
    FCore->number(aValue);
}
void Writer::Boolean(bool aValue) {
    FCore->boolean(aValue);
}
void Writer::Null() {
    FCore->null();
}
void Writer::Value(TPersistValuePtr aNode) {
    if (aNode) FCore->node(*aNode);
}

QString EscapeString(const QString& aText) {
    QString text;
    const ChunkSink sink = [&](const char* data, std::size_t size) {
        text += QString::fromUtf8(data, qsizetype(size));
    };
    Out out(sink);
    appendEscapedUtf8(out, aText.constData(), aText.size());
    out.flush();
    return text;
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
            return std::make_unique<TPersistValue_Binary>(persist,
                                                          PersistUtils::LoadBytesFromBase64String(s));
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
