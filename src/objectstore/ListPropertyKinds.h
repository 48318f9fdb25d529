/*
 * Long forms describe a property and short forms hold an object's value for it, which is why the
 * choice pair differs: the long one stores defaults and a link to the choice object, the short one
 * only its IDs, taken from those defaults by SetStandardValue. The multi-list pair has the same
 * value on both sides, so one template wraps it around either base class. In each class SaveValue,
 * LoadValue and ValueSaveSize describe one stream layout and have to be changed together.
 */
#pragma once
// The kinds whose value is a set of references or lists: choice (row IDs of a choice object's table) and
// multi-list (up to six lists of numbers or store objects).
#include "objectstore/NumberLists.h"
#include "objectstore/PropertyKinds.h"
#include "objectstore/UniversalList.h"

#include <functional>
#include <memory>

struct UniComboItems;
class TUniversalSaveList;

// A row-ID list whose single changes mark its property changed.
class UniChoiceIDList {
public:
    // Keeps a reference to owner, so it belongs inside the property as a member and cannot outlive
    // it.
    explicit UniChoiceIDList(TCustomPropertyObject& owner);
    TIntegerList& List() { return FList; }
    const TIntegerList& List() const { return FList; }
    // An empty list and a first entry of 0 both answer 0; a list of 7 and 9 answers 7.
    int32_t First() const { return FList.Count() ? FList.Get(0) : 0; }
    // Replaces the whole list by one entry. Passing 0 does not empty it but stores a 0.
    void SetOnly(int32_t id);
    // Reads the list (version 11 on: token and list; before: one int32 that becomes the only entry).
    void load(TUniStream& stream, int version);

private:
    TCustomPropertyObject& FOwner;
    TIntegerList FList;
};

class TPr_Choose : public TPropertyObject {
public:
    TPr_Choose(int32_t id, const QString& name, TUniversalObject* parentObject);
    int32_t ChooseObjectID() const { return FChooseObjectID; }
    // Marks the property changed even when value equals the present ID, as nothing is compared.
    void SetChooseObjectID(int32_t value) {
        FChooseObjectID = value;
        MarkChanged();
    }
    // Answers what the last UpdateObjectRef found, or what Assign copied; it does not search by
    // itself. Null when nothing was looked up or found.
    TUniversalObject* ChooseObjectRef() const { return FChooseObjectRef; }
    // Gives direct access for editing; changes the list reports reach the property through the
    // handler set by UniChoiceIDList.
    TIntegerList& DefaultValueIDList() { return FDefaults.List(); }
    const TIntegerList& DefaultValueIDList() const { return FDefaults.List(); }
    // The single-choice view of the list: reading shows the first entry only, and setting drops
    // all the others.
    int32_t DefaultValueID() const { return FDefaults.First(); }
    void SetDefaultValueID(int32_t id) { FDefaults.SetOnly(id); }
    void UpdateObjectRef(const TUniversalList* chooseObjectUniList);
    QString GetChoosedText(const TUniversalList*) const { return QString(); }
    // Fills items from the rows of the choice object's table (its short property 0); answers the index of the
    // row with choosedID, or -1.
    int UpdateComboItems(UniComboItems* items, const TUniversalList* chooseObjectUniList, int32_t choosedID,
                         const std::function<QString(const TPropertyObject_Short*)>& shortPropValueToString);
    bool AssignValue(const TCustomPropertyObject* source) override;
    void Assign(const TPropertyObject& source) override;
    QString GetValueAsString() const override {
        return finishValueText(QStringLiteral("Auswahleigenschaft"));
    }

protected:
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    // The 4 is the int32 choice object ID that SaveValue writes in front of the list.
    int ValueSaveSize() const override { return FDefaults.List().GetSaveSize() + 4; }

private:
    int32_t FChooseObjectID = 0;
    // Not owned. Null after loading until UpdateObjectRef is given the list that holds the object.
    TUniversalObject* FChooseObjectRef = nullptr;
    UniChoiceIDList FDefaults;
};

class TPr_Choose_Short : public TPropertyObject_Short {
public:
    // The kind can be passed in, so that a derived class may reuse this value under another
    // property kind.
    TPr_Choose_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                     TPropertyKind kind = pkChoose);
    TIntegerList& ValueIDList() { return FValues.List(); }
    const TIntegerList& ValueIDList() const { return FValues.List(); }
    int32_t ValueID() const { return FValues.First(); }
    void SetValueID(int32_t id) { FValues.SetOnly(id); }
    // Not owned and reset to null by LoadValue, because the value read from the stream has no
    // known source.
    const TPropertyObject_Short* SourceValueRef = nullptr;
    void SetStandardValue() override;
    bool AssignValue(const TCustomPropertyObject* source) override;
    void Assign(const TPropertyObject_Short& source) override;
    int CompareValue(const TCustomPropertyObject* valueToCompare) const override;
    QString GetValueAsString() const override {
        return finishValueText(QStringLiteral("Auswahleigenschaft"));
    }

protected:
    void SaveValue(TUniStream& stream, int version) const override;
    void LoadValue(TUniStream& stream, int version) override;
    // Just the list: the choice object ID is stored with the long property and is not repeated in
    // each value.
    int ValueSaveSize() const override { return FValues.List().GetSaveSize(); }

private:
    // Bound to this property in the constructor, so its edits set this property's changed status
    // and not that of the source property.
    UniChoiceIDList FValues;
};

// The lists of a multi-list value, each created on demand; the same in both forms.
struct UniMultiListValue {
    // Null means the list was never needed and takes no room in the stream, whereas an existing
    // empty list is written. The order of the members is also their order in save and load.
    std::unique_ptr<TUniversalList> UniList;
    std::unique_ptr<TIntegerList> IntegerList;
    std::unique_ptr<TIntegerList2D> IntegerList2D;
    std::unique_ptr<TDoubleList> DoubleList;
    std::unique_ptr<TDoubleList2D> DoubleList2D;
    std::unique_ptr<TIntegerDoubleList> IntegerDoubleList;

    void assign(const UniMultiListValue& source);
    void resetObjectStatus();
    void save(TUniStream& stream, int version) const;
    void load(TUniStream& stream, int version);
    // Has to equal the number of bytes save writes, the end token included.
    int saveSize() const;
};

template <class Form> class TMultiListForm : public Form {
public:
    using Form::Form;
    // The Value methods create nothing and answer null for a list that does not exist; use the
    // Prepare methods to get one in any case. The pointers remain owned by the property.
    TUniversalList* Value_UniList() const { return FLists.UniList.get(); }
    TIntegerList* Value_IntegerList() const { return FLists.IntegerList.get(); }
    TIntegerList2D* Value_IntegerList2D() const { return FLists.IntegerList2D.get(); }
    TDoubleList* Value_DoubleList() const { return FLists.DoubleList.get(); }
    TDoubleList2D* Value_DoubleList2D() const { return FLists.DoubleList2D.get(); }
    TIntegerDoubleList* Value_IntegerDoubleList() const { return FLists.IntegerDoubleList.get(); }
    TUniversalList* PrepareUniList();
    TIntegerList* PrepareIntegerList();
    // countOfCol is used only if the table does not exist yet; check the columns of a table that
    // may already be there.
    TIntegerList2D* PrepareIntegerList2D(int countOfCol);
    TDoubleList* PrepareDoubleList();
    TDoubleList2D* PrepareDoubleList2D(int countOfCol);
    TIntegerDoubleList* PrepareIntegerDoubleList();
    void MultiListPropValuesResetStatus() { FLists.resetObjectStatus(); }
    // The this-> is required, since finishValueText comes from a base class that depends on the
    // template parameter.
    QString GetValueAsString() const override { return this->finishValueText(QStringLiteral("Multiliste")); }

protected:
    void SaveValue(TUniStream& stream, int version) const override { FLists.save(stream, version); }
    void LoadValue(TUniStream& stream, int version) override { FLists.load(stream, version); }
    int ValueSaveSize() const override { return FLists.saveSize(); }
    // Protected rather than private because the Assign overrides of both derived classes copy it
    // directly.
    UniMultiListValue FLists;
};

// Keeps every including source file from instantiating the template itself; the two instantiations
// live in the matching .cpp file.
extern template class TMultiListForm<TPropertyObject>;
extern template class TMultiListForm<TPropertyObject_Short>;

class TPr_MultiList : public TMultiListForm<TPropertyObject> {
public:
    TPr_MultiList(int32_t id, const QString& name, TUniversalObject* parentObject)
        : TMultiListForm(id, name, parentObject, pkMultilist) {}
    // Overridden per form because the base classes take different source types and copy different
    // common fields.
    void Assign(const TPropertyObject& source) override;
};

class TPr_MultiList_Short : public TMultiListForm<TPropertyObject_Short> {
public:
    TPr_MultiList_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                        TPropertyKind kind = pkMultilist)
        : TMultiListForm(sourceProperty, parentObject, kind) {}
    void Assign(const TPropertyObject_Short& source) override;

    // ---- save list (UniSaveList.cpp) ----
    // Makes the nested store list a save list (a list of another class is freed first) and answers it.
    TUniversalSaveList* PrepareUniSaveList();
    // ---- end save list ----
};
