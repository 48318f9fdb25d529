#pragma once
// The document model of the older JSON object persistence (JsonPersist.h): objects keep their members in
// insertion order and may hold one key twice (look-ups take the first); its printers escape the slash in
// values and write keys as they are.
#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class TJsonValue {
public:
    enum Kind : uint8_t { kObject, kArray, kString, kNumber, kTrue, kFalse, kNull };
    explicit TJsonValue(Kind kind) : FKind(kind) {}
    virtual ~TJsonValue();
    Kind kind() const { return FKind; }

private:
    Kind FKind;
};
using TJsonValuePtr = std::unique_ptr<TJsonValue>;

class TJsonString final : public TJsonValue {
public:
    explicit TJsonString(QString v) : TJsonValue(kString), Value(std::move(v)) {}
    QString Value;
};

class TJsonNumber final : public TJsonValue {
public:
    explicit TJsonNumber(double v) : TJsonValue(kNumber), Value(v) {}
    double Value;
};

class TJsonArray final : public TJsonValue {
public:
    TJsonArray() : TJsonValue(kArray) {}
    std::vector<TJsonValuePtr> Items;
    TJsonValue* Add(TJsonValuePtr v);
};

class TJsonObject final : public TJsonValue {
public:
    struct Pair {
        QString Key;
        TJsonValuePtr Value;
    };
    TJsonObject() : TJsonValue(kObject) {}
    std::vector<Pair> Pairs;
    TJsonValue* Add(const QString& aKey, TJsonValuePtr aValue); // appended; an earlier equal key stays
    TJsonValue* Get(const QString& aKey) const;                 // the first pair with this exact key
    TJsonObject* GetObject(const QString& aKey) const;
    TJsonArray* GetArray(const QString& aKey) const;
};

TJsonValuePtr MakeJsonBoolean(bool aValue);
TJsonValuePtr MakeJsonNull();

namespace JsonDocument {
// Compact: no blank or line break; pretty: two blanks per level, CR LF, " : ".
QByteArray Print(const TJsonObject& aObject, bool aPretty);
// The object of a text whose root is an object (UTF-8, duplicates kept); nullptr otherwise.
std::unique_ptr<TJsonObject> Parse(const QByteArray& aUtf8);
} // namespace JsonDocument
