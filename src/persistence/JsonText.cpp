#include "persistence/JsonText.h"

#include "persistence/JsonLexer.h"
#include "persistence/Persist.h"
#include "persistence/PersistUtils.h"

#include <cmath>
#include <string>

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
