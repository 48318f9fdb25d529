#pragma once
// JSON text of the value tree: the compact and the pretty printer (UTF-8 out), and our parser (UTF-8 in),
// which keeps key order, lets a repeated key keep its last value at its last place, reads every number as a
// double, limits nesting and never throws on bad text.
#include "persistence/PersistWriter.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class TPersist;
class TPersistValue;
class TPersistValue_Object;

namespace JsonText {

class WriterCore;

// Pretty: two spaces per level, CR LF between lines, " : " between key and value. Strings are escaped as
// \\ \" \b \f \n \r \t, other control characters as \u00XX; everything else is written as it is.
QByteArray Print(const TPersistValue& aValue, bool aPretty);
// The same text handed to the sink in pieces (for the container, which compresses as it goes).
using ChunkSink = std::function<void(const char* aData, std::size_t aSize)>;
void Print(const TPersistValue& aValue, bool aPretty, const ChunkSink& aSink);
QString EscapeString(const QString& aText);
// The text a printing function hands to its sink, as one array.
QByteArray Collect(const std::function<void(const ChunkSink&)>& aPrint);

// The same text written event by event (the save walk writes through it); Finish() hands the rest to the
// sink.
class Writer final : public TPersistWriter {
public:
    Writer(bool aPretty, const ChunkSink& aSink);
    ~Writer() override;
    void Finish();

    void Key(const QString& aKey) override;
    void BeginObject() override;
    void EndObject() override;
    void BeginArray() override;
    void EndArray() override;
    void String(const QString& aValue) override;
    void Number(double aValue) override;
    void Boolean(bool aValue) override;
    void Null() override;
    void Value(TPersistValuePtr aNode) override;
    void Remove(const QString&) override {}
    TPersistValue* CurrentNode() const override { return nullptr; }
    bool WritesText() const override { return true; }

private:
    std::unique_ptr<WriterCore> FCore;
};

// The object of a text whose root is an object, with nodes of `aPersist`; nullptr for anything else.
std::unique_ptr<TPersistValue_Object> ParseObject(const char* aUtf8, qsizetype aSize, TPersist* aPersist);
inline std::unique_ptr<TPersistValue_Object> ParseObject(const QByteArray& aUtf8, TPersist* aPersist) {
    return ParseObject(aUtf8.constData(), aUtf8.size(), aPersist);
}

} // namespace JsonText
