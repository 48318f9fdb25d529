#pragma once
// Where the save walk of TPersist puts what it writes, event by event: into the value tree
// (TPersistTreeWriter), or as JSON text straight away (JsonText::Writer). Inside an object each value follows
// its key; inside an array the values follow one another.
#include "persistence/PersistValue.h"

#include <vector>

class TPersistWriter {
public:
    virtual ~TPersistWriter();
    virtual void Key(const QString& aKey) = 0;
    virtual void BeginObject() = 0;
    virtual void EndObject() = 0;
    virtual void BeginArray() = 0;
    virtual void EndArray() = 0;
    virtual void String(const QString& aValue) = 0;
    virtual void Number(double aValue) = 0;
    virtual void Boolean(bool aValue) = 0;
    virtual void Null() = 0;
    // A node built elsewhere: by an interceptor, or an object whose keys may repeat.
    virtual void Value(TPersistValuePtr aNode) = 0;
    // Drops the key from the object being written (in the tree a later key replaces an earlier one; text
    // is only written for objects whose keys are distinct, where there is nothing to drop).
    virtual void Remove(const QString& aKey) = 0;
    // The container being written when the writer builds a tree (interceptors and meta entries need it).
    virtual TPersistValue* CurrentNode() const = 0;
    // Text cannot take a key back: objects whose keys may repeat are built as a tree first.
    virtual bool WritesText() const = 0;
};

// Builds nodes of the engine: into a target object, or, without one, the single value written.
class TPersistTreeWriter final : public TPersistWriter {
public:
    TPersistTreeWriter(TPersist* aPersist, TPersistValue_Object* aTarget);
    explicit TPersistTreeWriter(TPersist* aPersist) : TPersistTreeWriter(aPersist, nullptr) {}
    TPersistValuePtr TakeValue() { return std::move(FValue); }

    void Key(const QString& aKey) override { FKey = aKey; }
    void BeginObject() override;
    void EndObject() override { FOpen.pop_back(); }
    void BeginArray() override;
    void EndArray() override { FOpen.pop_back(); }
    void String(const QString& aValue) override;
    void Number(double aValue) override;
    void Boolean(bool aValue) override;
    void Null() override;
    void Value(TPersistValuePtr aNode) override {
        if (aNode) add(std::move(aNode));
    }
    void Remove(const QString& aKey) override;
    TPersistValue* CurrentNode() const override { return FOpen.empty() ? nullptr : FOpen.back(); }
    bool WritesText() const override { return false; }

private:
    TPersistValue* add(TPersistValuePtr aNode);

    TPersist* FPersist;
    std::vector<TPersistValue*> FOpen;
    QString FKey;
    TPersistValuePtr FValue;
};
