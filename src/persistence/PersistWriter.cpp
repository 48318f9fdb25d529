/*
 * Builds a value tree from write events: a stack holds the open containers, and add() hangs each
 * new node under the top one. A begin call pushes the container it made and the matching end pops
 * it, so calls must balance; in an object, Key comes before its value.
 */
#include "persistence/PersistWriter.h"

TPersistWriter::~TPersistWriter() = default;

TPersistTreeWriter::TPersistTreeWriter(TPersist* aPersist, TPersistValue_Object* aTarget)
    : FPersist(aPersist) {
    if (aTarget) FOpen.push_back(aTarget);
}

TPersistValue* TPersistTreeWriter::add(TPersistValuePtr aNode) {
    // With no container open the node becomes the root, and a second root replaces and frees the
    // first.
    if (FOpen.empty()) {
        FValue = std::move(aNode);
        return FValue.get();
    }
    TPersistValue* top = FOpen.back();
    if (auto* object = top->as<TPersistValue_Object>())
        return object->Add_PersistValue(FKey, std::move(aNode));
    // Only objects and arrays are ever pushed, so anything that is not an object is an array.
    return static_cast<TPersistValue_Array*>(top)->Add_PersistValue(std::move(aNode));
}

void TPersistTreeWriter::BeginObject() {
    FOpen.push_back(add(std::make_unique<TPersistValue_Object>(FPersist)));
}
void TPersistTreeWriter::BeginArray() {
    FOpen.push_back(add(std::make_unique<TPersistValue_Array>(FPersist)));
}
void TPersistTreeWriter::String(const QString& aValue) {
    add(std::make_unique<TPersistValue_String>(FPersist, aValue));
}
void TPersistTreeWriter::Number(double aValue) {
    add(std::make_unique<TPersistValue_Number>(FPersist, aValue));
}
void TPersistTreeWriter::Boolean(bool aValue) {
    add(std::make_unique<TPersistValue_Boolean>(FPersist, aValue));
}
void TPersistTreeWriter::Null() {
    add(std::make_unique<TPersistValue_Null>(FPersist));
}

void TPersistTreeWriter::Remove(const QString& aKey) {
    if (auto* object = FOpen.empty() ? nullptr : FOpen.back()->as<TPersistValue_Object>())
        object->Remove(aKey);
}
