/*
 * Builds, searches, prints and parses the JSON tree. Parse hands a DocumentBuilder to the shared
 * lexer, which asks it for every node and lets it move the collected members into their container.
 * Print walks the tree recursively with a Printer, which gathers UTF-16 text in one string that is
 * converted to UTF-8 at the end. Containers own their children, so the raw pointers from Add and
 * the look-ups live only as long as the tree keeps that child.
 */
#include "persistence/JsonDocument.h"

#include "persistence/JsonLexer.h"
#include "persistence/PersistUtils.h"

#include <cmath>

TJsonValue::~TJsonValue() = default;

TJsonValue* TJsonArray::Add(TJsonValuePtr v) {
    Items.push_back(std::move(v));
    // The node itself sits on the heap, so this pointer stays valid when the vector grows.
    return Items.back().get();
}

TJsonValue* TJsonObject::Add(const QString& aKey, TJsonValuePtr aValue) {
    // A null value adds no pair and shows in the null result; the printer dereferences a pair's
    // value without a test.
    if (!aValue) return nullptr;
    Pairs.push_back({aKey, std::move(aValue)});
    return Pairs.back().Value.get();
}

TJsonValue* TJsonObject::Get(const QString& aKey) const {
    // A linear search from the front: with the pairs a=1 and a=2, the key a gives 1.
    for (const Pair& p : Pairs)
        if (p.Key == aKey) return p.Value.get();
    return nullptr;
}

TJsonObject* TJsonObject::GetObject(const QString& aKey) const {
    TJsonValue* v = Get(aKey);
    // An absent key and a value of another kind both give null; the kind test is what makes the
    // static_cast valid.
    return v && v->kind() == kObject ? static_cast<TJsonObject*>(v) : nullptr;
}

TJsonArray* TJsonObject::GetArray(const QString& aKey) const {
    TJsonValue* v = Get(aKey);
    return v && v->kind() == kArray ? static_cast<TJsonArray*>(v) : nullptr;
}

TJsonValuePtr MakeJsonBoolean(bool aValue) {
    return std::make_unique<TJsonValue>(aValue ? TJsonValue::kTrue : TJsonValue::kFalse);
}
TJsonValuePtr MakeJsonNull() {
    return std::make_unique<TJsonValue>(TJsonValue::kNull);
}

namespace JsonDocument {

namespace {

// A surrogate without its partner has no UTF-8 form: it is written as its escape, which reads back unchanged.
bool isLoneSurrogate(const QString& s, qsizetype i) {
    const QChar c = s[i];
    // In D800 D800 DC00 the first unit is lone, as no low surrogate follows it, while the other
    // two form a pair.
    if (c.isHighSurrogate()) return i + 1 == s.size() || !s[i + 1].isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !s[i - 1].isHighSurrogate();
    return false;
}

QString unitEscape(QChar c) {
    // Only surrogates, D800 to DFFF, are passed in, so the hex text has four digits without
    // padding.
    return QLatin1String("\\u") + QString::number(c.unicode(), 16).toUpper();
}

// Keys are written as they are, but for lone surrogates.
QString keyText(const QString& s) {
    QString r;
    for (qsizetype i = 0; i < s.size(); ++i)
        r += isLoneSurrogate(s, i) ? unitEscape(s[i]) : QString(s[i]);
    return r;
}

QString escaped(const QString& s) {
    QString r;
    r.reserve(s.size() + 8);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Tested before the switch, since toUtf8 in Print would replace a lone surrogate and lose
        // its value.
        if (isLoneSurrogate(s, i)) {
            r += unitEscape(c);
            continue;
        }
        switch (c.unicode()) {
        case '\\':
            r += QLatin1String("\\\\");
            break;
        case '"':
            r += QLatin1String("\\\"");
            break;
        case '/':
            r += QLatin1String("\\/");
            break;
        case '\b':
            r += QLatin1String("\\b");
            break;
        case '\f':
            r += QLatin1String("\\f");
            break;
        case '\n':
            r += QLatin1String("\\n");
            break;
        case '\r':
            r += QLatin1String("\\r");
            break;
        case '\t':
            r += QLatin1String("\\t");
            break;
        default:
            r += c;
        }
    }
    return r;
}

class Printer {
public:
    explicit Printer(bool pretty) : FPretty(pretty) {}
    QString FOut;

    void value(const TJsonValue& v) {
        switch (v.kind()) {
        case TJsonValue::kObject:
            container(static_cast<const TJsonObject&>(v));
            break;
        case TJsonValue::kArray:
            container(static_cast<const TJsonArray&>(v));
            break;
        case TJsonValue::kString:
            FOut += u'"' + escaped(static_cast<const TJsonString&>(v).Value) + u'"';
            break;
        case TJsonValue::kNumber: {
            const double n = static_cast<const TJsonNumber&>(v).Value;
            // JSON has no token for infinity or NaN, so such a number is written as null and reads
            // back as a null node, not as a number.
            FOut += std::isfinite(n) ? PersistUtils::String_FromDouble(n) : QStringLiteral("null");
            break;
        }
        case TJsonValue::kTrue:
            FOut += QLatin1String("true");
            break;
        case TJsonValue::kFalse:
            FOut += QLatin1String("false");
            break;
        case TJsonValue::kNull:
            FOut += QLatin1String("null");
            break;
        }
    }

private:
    template <class C> void container(const C& c) {
        constexpr bool isObject = std::is_same_v<C, TJsonObject>;
        FOut += isObject ? u'{' : u'[';
        // The lambda returns a reference to whichever vector the type has, so one loop serves both
        // kinds; a copy would not compile, as the nodes are held by unique pointers.
        const auto& members = [&]() -> const auto& {
            if constexpr (isObject)
                return c.Pairs;
            else
                return c.Items;
        }
        ();
        FIndent += QLatin1String("  ");
        // An empty container skips the line break here and the indent below, so it prints as {} or
        // [] in pretty mode too.
        if (!members.empty() && FPretty) FOut += QLatin1String("\r\n");
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (FPretty) FOut += FIndent;
            if constexpr (isObject) {
                FOut += u'"' + keyText(members[i].Key) + u'"';
                FOut += FPretty ? QLatin1String(" : ") : QLatin1String(":");
                value(*members[i].Value);
            } else {
                value(*members[i]);
            }
            if (i + 1 < members.size()) FOut += u',';
            if (FPretty) FOut += QLatin1String("\r\n");
        }
        // Shortened before the closing bracket, which so lines up with the enclosing level. Nested
        // calls share FIndent, so each must remove exactly the two blanks it added.
        FIndent.chop(2);
        if (!members.empty() && FPretty) FOut += FIndent;
        FOut += isObject ? u'}' : u']';
    }

    bool FPretty;
    QString FIndent;
};

// The node factory JsonLexer takes as its B. Entry is the tree's own pair type, so the list the
// lexer collected can be moved into the object whole.
struct DocumentBuilder {
    using ValuePtr = TJsonValuePtr;
    using Object = TJsonObject;
    using Array = TJsonArray;
    using Entry = TJsonObject::Pair;
    std::unique_ptr<Object> newObject() { return std::make_unique<Object>(); }
    std::unique_ptr<Array> newArray() { return std::make_unique<Array>(); }
    void adopt(Object& o, std::vector<Entry>& entries) {
        o.Pairs = std::move(entries); // duplicates stay
        // The content of a moved-from vector is unspecified; clearing it hands the lexer an empty
        // list for the next container at that depth.
        entries.clear();
    }
    void adopt(Array& a, std::vector<ValuePtr>& items) {
        a.Items = std::move(items);
        items.clear();
    }
    ValuePtr string(QString s) { return std::make_unique<TJsonString>(std::move(s)); }
    ValuePtr number(double v) { return std::make_unique<TJsonNumber>(v); }
    ValuePtr boolean(bool v) { return MakeJsonBoolean(v); }
    ValuePtr null() { return MakeJsonNull(); }
};

} // namespace

QByteArray Print(const TJsonObject& aObject, bool aPretty) {
    Printer p(aPretty);
    p.value(aObject);
    return p.FOut.toUtf8();
}

std::unique_ptr<TJsonObject> Parse(const QByteArray& aUtf8) {
    DocumentBuilder builder;
    return JsonText::parseJsonObject(aUtf8.constData(), aUtf8.size(), builder);
}

} // namespace JsonDocument
