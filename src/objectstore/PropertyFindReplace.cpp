// Renumbering inside property lists (unit, choice, row, document, graphic-link, condition and source ids),
// link captions, the picture/stream kind conversion and the property name search, for the long and short
// lists, table values and whole store trees.
#include "objectstore/DataPropertyKinds.h"
#include "objectstore/ListPropertyKinds.h"
#include "objectstore/PropertyList.h"
#include "objectstore/TablePropertyKinds.h"
#include "objectstore/UniStream.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <QLocale>

#include <exception>
#include <functional>

namespace {

// Runs change on the property; its Changed flag is afterwards set only when it was set before or when
// setStatusChanged asks for it (the setters used inside mark it in any case).
template <class Property, class Change>
void changeKeepingMark(Property& property, bool setStatusChanged, Change&& change) {
    // Read before change runs, because the setters inside would already have set the flag. If
    // change throws, the reset below is skipped and visitItems passes over the property, leaving
    // the flag as the setters left it.
    const bool wasChanged = property.Status_Changed();
    change();
    // An unmarked property edited with setStatusChanged False ends unmarked although its id is
    // new; one that was marked before stays marked in both cases.
    property.SetStatus_Changed(wasChanged || setStatusChanged);
}

// The filter by id: properties saved by the server (id above 0) are left alone.
bool passesIdFilter(const TCustomPropertyObject& property, bool editOnlyNotServerSaved) {
    // With the filter on, ids 0 and -5 pass and 17 does not. The unit and choice-row replacements
    // use this filter.
    return !editOnlyNotServerSaved || property.ID() <= 0;
}
// The filter by status: only properties marked New are touched.
bool passesStatusFilter(const TCustomPropertyObject& property, bool editOnlyNotServerSaved) {
    // The id plays no part here. The document-link, caption, graphic-link and construction
    // replacements use this filter.
    return !editOnlyNotServerSaved || property.Status_New();
}

// Asked before a replacement, so that properties without the number are neither edited, marked nor
// reported as changed.
bool containsNumber(const TIntegerList& list, int32_t number) {
    return list.IndexOfNumber(number) >= 0;
}

// Calls visit for every item of class Kind and, when onTable is given, onTable instead for every item of
// class Table; True when any call answered True. An item whose handling fails is passed over.
template <class Kind, class Table, class List, class Visit>
bool visitItems(List& list, Visit&& visit, const std::function<bool(Table&)>& onTable) {
    // Collected with |=, which always makes the call. A short-circuiting || would stop handling
    // items after the first hit.
    bool changed = false;
    for (int i = 0; i < list.Count(); ++i) {
        auto* item = list.Items(i);
        // The try sits inside the loop, so an exception costs one item and not the rest of the
        // list. That item does not count as changed, even if it was partly edited.
        try {
            // The table test comes first: with onTable given, a table goes there and is not also
            // visited as a Kind. Without onTable the condition fails and a table is visited like
            // any other item if it is a Kind, which is the case when Kind is the common property
            // class.
            if (auto* table = dynamic_cast<Table*>(item); table && onTable)
                changed |= onTable(*table);
            else if (auto* kind = dynamic_cast<Kind*>(item))
                changed |= visit(*kind);
        } catch (const std::exception&) {
        }
    }
    return changed;
}

// Long properties of class Kind, with intoColumns also among the column definitions of table properties.
template <class Kind, class Visit> bool visitLong(TPropertyList& list, bool intoColumns, Visit&& visit) {
    // Left empty when intoColumns is False; an empty std::function tests as False in visitItems,
    // so tables are then treated as ordinary items. Otherwise the header row, itself a property
    // list, is walked with intoColumns still True, which also reaches tables nested among the
    // columns.
    std::function<bool(TPr_Table&)> columns;
    if (intoColumns)
        columns = [&](TPr_Table& table) { return visitLong<Kind>(table.HeaderRow(), true, visit); };
    return visitItems<Kind, TPr_Table>(list, visit, columns);
}

// Short values of class Kind; onTable, when given, handles table values.
template <class Kind, class Visit>
bool visitShort(TPropertyList_Short& list, Visit&& visit,
                const std::function<bool(TPr_Table_Short&)>& onTable = nullptr) {
    // Callers that leave out onTable do not reach the cells of table values, only the values
    // directly in the list.
    return visitItems<Kind, TPr_Table_Short>(list, visit, onTable);
}

// All three parts must agree. A search for type 2 with ids 10 and 0 does not find a link of type 2
// with ids 10 and 5.
bool linkMatches(const UniLinkTarget& target, uint8_t linkTyp, int32_t documentID, int32_t documentID2) {
    return target.LinkTyp == linkTyp && target.DocumentID == documentID && target.DocumentID2 == documentID2;
}

// The document-id replacement of one link (long or short form); a link of a type above 1 whose new document
// id is 0 loses its text, through the setter (marking it) when textThroughSetter.
template <class Link>
bool replaceDocumentID(Link& link, uint8_t linkTyp, int32_t oldID, int32_t newID, int32_t oldID2,
                       int32_t newID2, bool setStatusChanged, bool editOnlyNotServerSaved,
                       bool textThroughSetter) {
    if (!passesStatusFilter(link, editOnlyNotServerSaved) ||
        !linkMatches(link.Target(), linkTyp, oldID, oldID2))
        return false;
    // For a change from 40 to 0, a link of type 2 loses its text while one of type 1 keeps it.
    // Only the first new id counts; newID2 has no say.
    const bool clearText = linkTyp > 1 && newID == 0;
    // Both ids are written even if only one differs. Text cleared inside this block has its mark
    // taken back along with those of the id setters.
    changeKeepingMark(link, setStatusChanged, [&] {
        link.SetDocumentID(newID);
        link.SetDocumentID2(newID2);
        if (clearText && !textThroughSetter) link.SetValue_Link(QString());
    });
    // Runs after the flag was put back, so the mark made by this setter stays, even with
    // setStatusChanged False.
    if (clearText && textThroughSetter) link.SetValue_Link(QString());
    return true;
}

template <class GraphicLink>
bool replaceZeichnungsID(GraphicLink& link, uint8_t graphicTyp, int32_t oldID, int32_t newID,
                         bool setStatusChanged, bool editOnlyNotServerSaved) {
    // The tests read through Link(), and EditLink() is called only for a match, so links that do
    // not match are not opened for editing.
    if (link.Link().GraphicTyp != graphicTyp || link.Link().ZeichnungsID != oldID ||
        !passesStatusFilter(link, editOnlyNotServerSaved))
        return false;
    changeKeepingMark(link, setStatusChanged, [&] { link.EditLink().ZeichnungsID = newID; });
    return true;
}

// The construction id list marks its graphic link Changed on every change, whatever setStatusChanged says.
template <class GraphicLink>
bool replaceConstructionIDs(GraphicLink& link, int32_t zeichnungsID, int32_t oldID, int32_t newID,
                            bool editOnlyNotServerSaved) {
    if (link.Link().ZeichnungsID != zeichnungsID || !passesStatusFilter(link, editOnlyNotServerSaved) ||
        !containsNumber(link.Link().ConstructionIDList, oldID))
        return false;
    // Deliberately outside changeKeepingMark, so the mark is not taken back. The callers therefore
    // leave their status parameter unnamed.
    link.EditLink().ConstructionIDList.SearchAndReplace(oldID, newID);
    return true;
}

// The long property definitions of the object's type: the first object of typList with the object's TypID.
const TPropertyList* typeDefinitionsOf(const TUniversalObject* object, const TUniversalList* typList) {
    // Null for a missing object, type list or type; the callers then leave the choice values
    // unbound.
    if (!object || !typList) return nullptr;
    const TUniversalObject* type = typList->SearchObjectByTypID(object->TypID(), false);
    return type ? type->Props() : nullptr;
}

// One unbound value is enough, so the search ends at the first. Only the list's own values are
// examined; choice values in table cells are covered row by row in bindChoiceCells.
bool hasUnboundChoiceValue(const TPropertyList_Short& list) {
    for (int i = 0; i < list.Count(); ++i) {
        const TPropertyObject_Short* value = list.Items(i);
        if (value->PropertyKind() == pkChoose && !value->SourceProperty()) return true;
    }
    return false;
}

// Binds the unbound choice values of an object's value list to its type's definitions. Done before the list
// is walked, because the binding may remove values (and table rows) that do not fit their definitions.
void bindChoiceValues(TPropertyList_Short& list, const TUniversalList* typList) {
    // Row lists are skipped because they hold cells, which belong to the columns of a table and
    // not to the object's type definitions; bindChoiceCells deals with them. Lists that are fully
    // bound are left as they are, which saves the type search and the update.
    if (dynamic_cast<const TRowPropertyList_Short*>(&list) || !hasUnboundChoiceValue(list)) return;
    const TPropertyList* definitions = typeDefinitionsOf(list.ParentObject(), typList);
    if (!definitions) return;
    try {
        // A failure here does not stop the replacement. Values that remain unbound are passed over
        // later, as they have no source property to read the choice id from.
        list.ReferenzUpdate(definitions);
    } catch (const std::exception&) {
    }
}

// Binds the cells of a table value to its definition before its rows are walked.
void bindChoiceCells(TPr_Table_Short& table, const TUniversalList* typList) {
    bool unbound = false;
    // Ends at the first row with an unbound cell, since the update below takes the whole table.
    for (int r = 0; r < table.RowCount() && !unbound; ++r)
        unbound = hasUnboundChoiceValue(*table.GetRow(r));
    if (!unbound) return;
    // The table's own binding is preferred. Only when it is missing, or is not a table definition,
    // is the definition looked up by the table's id among the type's properties.
    const auto* definition = dynamic_cast<const TPr_Table*>(table.SourceProperty());
    if (!definition) {
        const TPropertyList* definitions = typeDefinitionsOf(table.ParentObject(), typList);
        definition =
            definitions ? dynamic_cast<const TPr_Table*>(definitions->SearchProperty(table.ID())) : nullptr;
        // Also reached when the property found under that id is not a table, as the dynamic_cast
        // then gives null. The cells stay unbound.
        if (!definition) return;
        // The cast only satisfies the setter's non-const parameter. The definition belongs to the
        // type list, and nothing is written to it at this point.
        table.SetSourceProperty(const_cast<TPr_Table*>(definition));
    }
    try {
        table.ReferenzUpdate(definition);
    } catch (const std::exception&) {
    }
}

// ---- kind conversion
// -----------------------------------------------------------------------------------------

void takeOverCommonState(const TPropertyObject& from, TPropertyObject& to) {
    // Id, name and kind are missing from this list because the replacement already received them
    // when it was created.
    to.SetExternFormatID(from.ExternFormatID());
    to.SetPropSecurityValue(from.PropSecurityValue());
    to.SetPropSortOrder(from.PropSortOrder());
    to.SetSourceProperty(from.SourceProperty());
    to.SetPropServerInfo(from.PropServerInfo());
    to.SetLastUpdate(from.LastUpdate());
    to.SetUpdateNr(from.UpdateNr());
    to.SetPropStatus(from.PropStatus());
    to.SetStatusDef(from.StatusDef()); // last: the setters above mark Changed
}

// Replaces the property at index by a new one of kind with the same id and name, filled by fill; when
// creating or filling fails, the new property is removed again and the original stays.
using FillReplacement = std::function<bool(const TPropertyObject& original, TPropertyObject& replacement)>;
bool replaceByKind(TPropertyList& list, int index, TPropertyKind kind, const FillReplacement& fill) {
    // Stays valid while the list grows and is reordered below, since the list holds its properties
    // through smart pointers and only the pointers move. It is dead after the Delete at the end.
    const TPropertyObject* original = list.Items(index);
    TPropertyObject* replacement = list.NewItem(original->ID(), original->Name(), kind);
    // Nothing has been added at this point, so the list is unchanged.
    if (!replacement) return false;
    // The new property was appended at the end and is moved directly before the original. From
    // here until the Delete both are in the list with the same id and name.
    list.Move(list.Count() - 1, index);
    bool filled = false;
    try {
        filled = fill(*original, *replacement);
        // Done after filling, so that the original's status overwrites any mark the filling left:
        // a conversion alone does not make a property count as changed.
        if (filled) takeOverCommonState(*original, *replacement);
    } catch (const std::exception&) {
        filled = false;
    }
    // Deletes whichever of the two is no longer wanted. With A B C and index 1 the list is now A
    // B' B C: success deletes index 2 and leaves A B' C, failure deletes index 1 and leaves A B C.
    list.Delete(filled ? index + 1 : index);
    return filled;
}

// Converts every property of class From (kind fromKind) into one of class To (kind toKind).
template <class From, class To, class Fill>
bool convertAll(TPropertyList& list, TPropertyKind fromKind, TPropertyKind toKind, Fill fill) {
    // A property whose class does not fit its kind gives a null cast and counts as a failed fill,
    // so the original stays. The lambda holds fill by reference and must not outlive this call.
    const FillReplacement typedFill = [&](const TPropertyObject& original, TPropertyObject& replacement) {
        const auto* from = dynamic_cast<const From*>(&original);
        auto* to = dynamic_cast<To*>(&replacement);
        return from && to && fill(*from, *to);
    };
    bool converted = false;
    // Walking forward by index works because every replacement adds one property and removes one,
    // on success and on failure alike, so the count and the later positions stay the same. Table
    // columns are not entered.
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->PropertyKind() == fromKind) converted |= replaceByKind(list, i, toKind, typedFill);
    return converted;
}

// Calls visit for every object of the tree; True when any visit answered True.
bool anyInTree(const TUniversalList& tree, const std::function<bool(TUniversalObject&)>& visit) {
    bool changed = false;
    // The objects arrive non-const even from a const list, which lets const methods use this
    // helper too. A True answer does not end the walk.
    tree.ForEachObject([&](TUniversalObject& object) { changed |= visit(object); });
    return changed;
}

} // namespace

// ---- long lists
// ----------------------------------------------------------------------------------------------

bool TPropertyList::FindAndReplace_UnitDefID(int32_t oldUnitDefID, int32_t newUnitDefID,
                                             bool setStatusChanged, bool editOnlyNotServerSavedProps) {
    // Equal ids would change nothing, yet the properties would be reported as changed and possibly
    // marked.
    if (oldUnitDefID == newUnitDefID) return false;
    return visitLong<TPr_CustomNum>(*this, true, [&](TPr_CustomNum& p) {
        // Date-time properties can be of this number class as well; they keep their unit id even
        // when it matches.
        if (p.PropertyKind() == pkDateTime || p.UnitDefID() != oldUnitDefID ||
            !passesIdFilter(p, editOnlyNotServerSavedProps))
            return false;
        changeKeepingMark(p, setStatusChanged, [&] { p.SetUnitDefID(newUnitDefID); });
        return true;
    });
}

bool TPropertyList::FindAndReplace_ChooseID(int32_t oldChooseObjectID, int32_t newChooseObjectID,
                                            bool setStatusChanged) {
    // There is no server-saved filter in this replacement: properties with an id above 0 are
    // changed too.
    if (oldChooseObjectID == newChooseObjectID) return false;
    return visitLong<TPr_Choose>(*this, true, [&](TPr_Choose& p) {
        if (p.ChooseObjectID() != oldChooseObjectID) return false;
        changeKeepingMark(p, setStatusChanged, [&] { p.SetChooseObjectID(newChooseObjectID); });
        return true;
    });
}

bool TPropertyList::FindAndReplace_PropSourceID(int32_t oldID, uint8_t oldID2, int32_t newID, uint8_t newID2,
                                                bool setStatusChanged, int dataDef) {
    // Id and second id form one key, so a change from (5, 1) to (5, 2) still goes ahead.
    if (oldID == newID && oldID2 == newID2) return false;
    // Every property is visited, tables included, but not the columns inside them.
    return visitLong<TPropertyObject>(*this, false, [&](TPropertyObject& p) {
        // dataDef selects which source id pair is meant; the same selection is used for comparing
        // and for writing.
        if (p.PropSourceIDex(dataDef) != oldID || p.PropSourceID2ex(dataDef) != oldID2) return false;
        changeKeepingMark(p, setStatusChanged, [&] {
            p.SetPropSourceIDex(dataDef, newID);
            p.SetPropSourceID2ex(dataDef, newID2);
        });
        return true;
    });
}

bool TPropertyList::FindAndReplace_ChooseRowIDValues(int32_t chooseID, int32_t, int32_t oldRowID,
                                                     int32_t newRowID, bool setStatusChanged,
                                                     bool editOnlyNotServerSavedProps) {
    if (oldRowID == newRowID) return false;
    // In definitions the row ids are those of the default selection. The second id parameter is
    // unnamed because this search does not depend on it.
    return visitLong<TPr_Choose>(*this, true, [&](TPr_Choose& p) {
        if (p.ChooseObjectID() != chooseID || !passesIdFilter(p, editOnlyNotServerSavedProps) ||
            !containsNumber(p.DefaultValueIDList(), oldRowID))
            return false;
        changeKeepingMark(p, setStatusChanged,
                          [&] { p.DefaultValueIDList().SearchAndReplace(oldRowID, newRowID); });
        return true;
    });
}

bool TPropertyList::FindAndReplace_DocumentID(uint8_t linkTyp, int32_t oldDocumentID, int32_t newDocumentID,
                                              int32_t oldDocumentID2, int32_t newDocumentID2,
                                              bool setStatusChanged, bool editOnlyNotServerSavedProps) {
    if (oldDocumentID == newDocumentID && oldDocumentID2 == newDocumentID2) return false;
    // The closing False makes a cleared link text follow setStatusChanged like the ids do. The
    // short list passes True, and there a cleared link stays marked.
    return visitLong<TPr_Link>(*this, true, [&](TPr_Link& p) {
        return replaceDocumentID(p, linkTyp, oldDocumentID, newDocumentID, oldDocumentID2, newDocumentID2,
                                 setStatusChanged, editOnlyNotServerSavedProps, false);
    });
}

bool TPropertyList::FindAndReplace_LinkName(uint8_t linkTyp, int32_t documentID, int32_t documentID2,
                                            const QString& newLinkCaption,
                                            bool replaceNameOnlyInNotServerSavedProps,
                                            bool setStatusChanged) {
    // There is no early exit, as no old caption is given to compare with. A matching link that
    // already has this caption is set again and counts as changed.
    return visitLong<TPr_Link>(*this, true, [&](TPr_Link& p) {
        if (!passesStatusFilter(p, replaceNameOnlyInNotServerSavedProps) ||
            !linkMatches(p.Target(), linkTyp, documentID, documentID2))
            return false;
        changeKeepingMark(p, setStatusChanged, [&] { p.SetValue_Link(newLinkCaption); });
        return true;
    });
}

bool TPropertyList::FindAndReplace_GraphicLink_ID(uint8_t graphicTyp, int32_t oldID, int32_t newID,
                                                  bool setStatusChanged, bool editOnlyNotServerSavedProps) {
    if (oldID == newID) return false;
    // Graphic links among table columns are not visited, unlike the document links above.
    return visitLong<TPr_GraphicLink>(*this, false, [&](TPr_GraphicLink& p) {
        return replaceZeichnungsID(p, graphicTyp, oldID, newID, setStatusChanged,
                                   editOnlyNotServerSavedProps);
    });
}

bool TPropertyList::FindAndReplace_ConstructionIDs(int32_t zeichnungsID, int32_t oldConstrID,
                                                   int32_t newConstrID, bool,
                                                   bool editOnlyNotServerSavedProps) {
    if (oldConstrID == newConstrID) return false;
    // Here zeichnungsID only selects the graphic links to look at; what gets replaced is an entry
    // in their construction id list.
    return visitLong<TPr_GraphicLink>(*this, false, [&](TPr_GraphicLink& p) {
        return replaceConstructionIDs(p, zeichnungsID, oldConstrID, newConstrID, editOnlyNotServerSavedProps);
    });
}

bool TPropertyList::FindAndReplace_SourceConditionID(int32_t oldValue, int32_t newValue,
                                                     bool doSetStatusChanged) {
    if (oldValue == newValue) return false;
    // Covers table properties themselves but not their columns. An oldValue of 0 is treated like
    // any other and matches each property whose condition id is 0.
    return visitLong<TPropertyObject>(*this, false, [&](TPropertyObject& p) {
        if (p.SourceConditionPropID() != oldValue) return false;
        changeKeepingMark(p, doSetStatusChanged, [&] { p.SetSourceConditionPropID(newValue); });
        return true;
    });
}

bool TPropertyList::ConvertPropertyKind_ImagesToStreams() {
    return convertAll<TPr_Image, TPr_Stream>(*this, pkImage, pkStream,
                                             [](const TPr_Image& image, TPr_Stream& stream) {
                                                 // The stream belongs to the new property; the
                                                 // picture is written straight into it.
                                                 TUniStream* bytes = stream.PrepareStream();
                                                 image.GetValue_ImageAsStream(*bytes);
                                                 // Writing leaves the position at the end, where a
                                                 // later reader would find nothing, so it is set back
                                                 // to the start.
                                                 bytes->seek(0);
                                                 // Only an exception makes this conversion fail;
                                                 // replaceByKind then removes the new stream and
                                                 // keeps the image.
                                                 return true;
                                             });
}

bool TPropertyList::ConvertPropertyKind_StreamsToImages() {
    return convertAll<TPr_Stream, TPr_Image>(
        *this, pkStream, pkImage, [](const TPr_Stream& stream, TPr_Image& image) {
            // Works on a separate stream over the bytes, so the original's read position is not
            // moved. A property without a stream is tried with empty bytes. If the picture field
            // ends after 900 of 1000 bytes, 100 remain, the answer is False and the stream
            // property stays.
            TUniStream bytes(stream.Value_Stream() ? stream.Value_Stream()->bytes() : QByteArray());
            // Bytes that are not exactly one picture field stay a stream rather than being lost.
            return image.SetValue_ImageAsStream(bytes) && bytes.remaining() == 0;
        });
}

bool TPropertyList::SearchPropNameEx(const TUniversalObject& searchObject, TUniversalList& resultList,
                                     int& resultCount, uint16_t objectArtAsSelectedIndex,
                                     const TPr_Table* tableProp, bool searchInTableCols) const {
    // The status bits of the search object act as the search options; they are also handed to the
    // name comparison.
    const uint32_t status = uint32_t(searchObject.ObjectStatus_AsInteger());
    // With bit 1 set the pattern keeps its case, otherwise it is lowered with the rules of the
    // default locale.
    const QString pattern =
        GetLongBit(status, 1) ? searchObject.Name() : QLocale().toLower(searchObject.Name());
    bool found = false;
    for (const auto& item : FItems) {
        // In this mode only column names are compared, not the names of the list's own properties.
        // The inner call passes False, so it compares the columns directly and does not enter
        // tables nested among them.
        if (searchInTableCols) {
            if (const auto* table = dynamic_cast<const TPr_Table*>(item.get()))
                found |= table->HeaderRow().SearchPropNameEx(searchObject, resultList, resultCount,
                                                             objectArtAsSelectedIndex, table, false);
            continue;
        }
        if (!UniMatchesSearchText(item->Name(), pattern, status)) continue;
        // For a column the owner is the object that holds the table. Failing that, the list's own
        // parent is used, and a hit without any owner is dropped.
        const TUniversalObject* owner = tableProp ? tableProp->ParentObject() : item->ParentObject();
        if (!owner) owner = FParentObject;
        if (!owner) continue;
        // Each hit gets its own copy of the owner, so an object with two matching properties
        // appears twice in the results.
        TUniversalObject* copy = resultList.CopyItem(owner, false, false, 0);
        if (!copy) continue;
        copy->SetSelectedIndex(objectArtAsSelectedIndex);
        // The copy then receives just the property that matched, so the result shows where the hit
        // was.
        TPropertyList* copiedProps = copy->PreparePropertyList();
        if (tableProp) {
            if (auto* tableCopy = dynamic_cast<TPr_Table*>(copiedProps->CopyItem(tableProp))) {
                // The copied table brings all its columns along. They are cleared and only the
                // matching one is put back, so a hit in one column of five shows a table with one
                // column.
                tableCopy->HeaderRow().Clear();
                tableCopy->HeaderRow().CopyItem(item.get());
            }
        } else {
            copiedProps->CopyItem(item.get());
        }
        // Adds to the caller's number and does not reset it, which lets one counter run across
        // many lists.
        ++resultCount;
        found = true;
    }
    return found;
}

// ---- short lists and rows
// ------------------------------------------------------------------------------------

bool TPropertyList_Short::FindAndReplace_ChooseRowIDValues(int32_t chooseID, int32_t tableID,
                                                           int32_t oldRowID, int32_t newRowID,
                                                           bool setStatusChanged,
                                                           const TUniversalList* typList,
                                                           bool editOnlyNotServerSavedProps) {
    if (oldRowID == newRowID) return false;
    // Must come before the walk: the choice id is read from the source property, so unbound values
    // could not be matched, and values removed by the binding must be gone before the loop holds
    // pointers to them.
    bindChoiceValues(*this, typList);
    return visitShort<TPr_Choose_Short>(
        *this,
        [&](TPr_Choose_Short& value) {
            // A value stores row ids but not which choice object they belong to; that is known
            // only to its definition. An unbound value gives null here and is skipped, since the
            // same row id may exist in another choice object.
            const auto* source = dynamic_cast<const TPr_Choose*>(value.SourceProperty());
            if (!source || source->ChooseObjectID() != chooseID ||
                !passesIdFilter(value, editOnlyNotServerSavedProps) ||
                !containsNumber(value.ValueIDList(), oldRowID))
                return false;
            changeKeepingMark(value, setStatusChanged,
                              [&] { value.ValueIDList().SearchAndReplace(oldRowID, newRowID); });
            return true;
        },
        [&](TPr_Table_Short& table) {
            // The table binds its cells and then calls this method again for every row, so tables
            // inside rows are reached as well.
            return table.FindAndReplace_ChooseRowIDValues(chooseID, tableID, oldRowID, newRowID,
                                                          setStatusChanged, typList,
                                                          editOnlyNotServerSavedProps);
        });
}

bool TPropertyList_Short::FindAndReplace_GraphicLinkPropertyPageID(int32_t oldPageID, int32_t newPageID,
                                                                   bool setStatusChanged) {
    if (oldPageID == newPageID) return false;
    // Without a table handler, graphic links in table cells keep their page id.
    return visitShort<TPr_GraphicLink_Short>(*this, [&](TPr_GraphicLink_Short& value) {
        if (value.Link().LinkPropertyPageID != oldPageID) return false;
        changeKeepingMark(value, setStatusChanged, [&] { value.EditLink().LinkPropertyPageID = newPageID; });
        return true;
    });
}

bool TPropertyList_Short::FindAndReplace_LinkDocumentID(uint8_t linkTyp, int32_t oldDocumentID,
                                                        int32_t newDocumentID, int32_t oldDocumentID2,
                                                        int32_t newDocumentID2, bool setStatusChanged,
                                                        bool editOnlyNotServerSavedProps) {
    if (oldDocumentID == newDocumentID && oldDocumentID2 == newDocumentID2) return false;
    return visitShort<TPr_Link_Short>(
        *this,
        [&](TPr_Link_Short& value) {
            // The closing True lets a cleared text mark the value Changed, whatever
            // setStatusChanged says.
            return replaceDocumentID(value, linkTyp, oldDocumentID, newDocumentID, oldDocumentID2,
                                     newDocumentID2, setStatusChanged, editOnlyNotServerSavedProps, true);
        },
        [&](TPr_Table_Short& table) {
            return table.FindAndReplace_LinkDocumentID(linkTyp, oldDocumentID, newDocumentID, oldDocumentID2,
                                                       newDocumentID2, setStatusChanged,
                                                       editOnlyNotServerSavedProps);
        });
}

bool TPropertyList_Short::FindAndReplace_LinkName(uint8_t linkTyp, int32_t documentID, int32_t documentID2,
                                                  const QString& newLinkCaption,
                                                  bool replaceNameOnlyInNotServerSavedProps,
                                                  bool setStatusChanged) {
    return visitShort<TPr_Link_Short>(
        *this,
        [&](TPr_Link_Short& value) {
            if (!passesStatusFilter(value, replaceNameOnlyInNotServerSavedProps) ||
                !linkMatches(value.Target(), linkTyp, documentID, documentID2))
                return false;
            // Set directly and not through changeKeepingMark, so the mark made by the setter
            // stays. In the long list the same replacement follows setStatusChanged.
            value.SetValue_Link(newLinkCaption);
            return true;
        },
        [&](TPr_Table_Short& table) {
            bool changed = false;
            // The rows are walked here because they are value lists themselves and offer this same
            // method; a table nested in a row is handled by the same step.
            for (int r = 0; r < table.RowCount(); ++r)
                changed |= table.GetRow(r)->FindAndReplace_LinkName(
                    linkTyp, documentID, documentID2, newLinkCaption, replaceNameOnlyInNotServerSavedProps,
                    setStatusChanged);
            return changed;
        });
}

bool TPropertyList_Short::FindAndReplace_GraphicLink_ID(uint8_t graphicTyp, int32_t oldID, int32_t newID,
                                                        bool setStatusChanged,
                                                        bool editOnlyNotServerSavedProps) {
    if (oldID == newID) return false;
    // Shares its matching and marking with the long list through the helper, but covers only
    // values directly in this list, not table cells.
    return visitShort<TPr_GraphicLink_Short>(*this, [&](TPr_GraphicLink_Short& value) {
        return replaceZeichnungsID(value, graphicTyp, oldID, newID, setStatusChanged,
                                   editOnlyNotServerSavedProps);
    });
}

bool TPropertyList_Short::FindAndReplace_ConstructionIDs(int32_t zeichnungsID, int32_t oldConstrID,
                                                         int32_t newConstrID, bool,
                                                         bool editOnlyNotServerSavedProps) {
    if (oldConstrID == newConstrID) return false;
    return visitShort<TPr_GraphicLink_Short>(*this, [&](TPr_GraphicLink_Short& value) {
        return replaceConstructionIDs(value, zeichnungsID, oldConstrID, newConstrID,
                                      editOnlyNotServerSavedProps);
    });
}

// The flag is unnamed because it has no influence on the result.
bool TPropertyList_Short::FindAndReplacePropertyID(int32_t oldID, int32_t newID, bool) {
    if (oldID == newID) return false;
    // Matches values of every kind, a table by its own id, but does not go into its cells. Whether
    // newID is still free is not checked; keeping ids distinct is up to the caller.
    return visitShort<TPropertyObject_Short>(*this, [&](TPropertyObject_Short& value) {
        if (value.ID() != oldID) return false;
        value.SetID(newID);
        return true;
    });
}

// ---- table values
// --------------------------------------------------------------------------------------------

bool TPr_Table_Short::FindAndReplace_LinkDocumentID(uint8_t linkTyp, int32_t oldDocumentID,
                                                    int32_t newDocumentID, int32_t oldDocumentID2,
                                                    int32_t newDocumentID2, bool setStatusChanged,
                                                    bool editOnlyNotServerSavedProps) {
    // Equal old and new ids need no test here, as each row makes it and answers False.
    bool changed = false;
    for (const auto& row : FRows)
        changed |=
            row->FindAndReplace_LinkDocumentID(linkTyp, oldDocumentID, newDocumentID, oldDocumentID2,
                                               newDocumentID2, setStatusChanged, editOnlyNotServerSavedProps);
    return changed;
}

bool TPr_Table_Short::FindAndReplace_ChooseRowIDValues(int32_t chooseID, int32_t tableID, int32_t oldRowID,
                                                       int32_t newRowID, bool setStatusChanged,
                                                       const TUniversalList* typList,
                                                       bool editOnlyNotServerSavedProps) {
    if (oldRowID == newRowID) return false;
    // Must stay ahead of the loop: the binding can remove rows, which would invalidate the
    // iterators of a range-for already running over FRows.
    bindChoiceCells(*this, typList);
    bool changed = false;
    // Each row skips the object-level binding, being a row list, and goes straight to its values.
    for (const auto& row : FRows)
        changed |= row->FindAndReplace_ChooseRowIDValues(
            chooseID, tableID, oldRowID, newRowID, setStatusChanged, typList, editOnlyNotServerSavedProps);
    return changed;
}

// ---- store trees
// ---------------------------------------------------------------------------------------------

bool TUniversalList::FindAndReplace_UnitDefID(int32_t oldUnitDefID, int32_t newUnitDefID,
                                              bool setStatusChanged, bool editOnlyNotServerSavedProps) {
    // Only long property lists are handled; objects without one answer False. With equal ids the
    // tree is still walked, but each list returns at once.
    return anyInTree(*this, [&](TUniversalObject& o) {
        return o.Props() && o.Props()->FindAndReplace_UnitDefID(oldUnitDefID, newUnitDefID, setStatusChanged,
                                                                editOnlyNotServerSavedProps);
    });
}

bool TUniversalList::FindAndReplace_ChooseID(int32_t oldChooseObjectID, int32_t newChooseObjectID,
                                             bool setStatusChanged) {
    // Goes through the definitions only. Short values need no change, because they take the choice
    // id from their source property.
    return anyInTree(*this, [&](TUniversalObject& o) {
        return o.Props() &&
               o.Props()->FindAndReplace_ChooseID(oldChooseObjectID, newChooseObjectID, setStatusChanged);
    });
}

bool TUniversalList::FindAndReplace_GraphicLink_ID(uint8_t graphicTyp, int32_t oldID, int32_t newID,
                                                   bool setStatusChanged, bool editOnlyNotServerSavedProps) {
    return anyInTree(*this, [&](TUniversalObject& o) {
        // Two separate steps with |= rather than one || expression, so a hit in the long list does
        // not keep the short list from being handled.
        bool changed = false;
        if (o.Props())
            changed |= o.Props()->FindAndReplace_GraphicLink_ID(graphicTyp, oldID, newID, setStatusChanged,
                                                                editOnlyNotServerSavedProps);
        if (o.ShortProps())
            changed |= o.ShortProps()->FindAndReplace_GraphicLink_ID(
                graphicTyp, oldID, newID, setStatusChanged, editOnlyNotServerSavedProps);
        return changed;
    });
}

bool TUniversalList::FindAndReplace_ChooseRowIDValues(int32_t chooseID, int32_t tableID, int32_t oldRowID,
                                                      int32_t newRowID, bool setStatusChanged,
                                                      const TUniversalList* typList,
                                                      bool editOnlyNotServerSavedProps) {
    // typList is used for the short lists alone, whose values may still have to be bound to their
    // type's definitions. tableID is merely passed along and filters nothing in the lists.
    return anyInTree(*this, [&](TUniversalObject& o) {
        bool changed = false;
        if (o.Props())
            changed |= o.Props()->FindAndReplace_ChooseRowIDValues(
                chooseID, tableID, oldRowID, newRowID, setStatusChanged, editOnlyNotServerSavedProps);
        if (o.ShortProps())
            changed |= o.ShortProps()->FindAndReplace_ChooseRowIDValues(chooseID, tableID, oldRowID, newRowID,
                                                                        setStatusChanged, typList,
                                                                        editOnlyNotServerSavedProps);
        return changed;
    });
}

bool TUniversalList::FindAndReplace_DocumentID(uint8_t linkTyp, int32_t oldDocumentID, int32_t newDocumentID,
                                               int32_t oldDocumentID2, int32_t newDocumentID2,
                                               bool setStatusChanged, bool editOnlyNotServerSavedProps) {
    // The two lists differ in marking: a text cleared in a short value leaves it marked Changed,
    // one cleared in a definition follows setStatusChanged.
    return anyInTree(*this, [&](TUniversalObject& o) {
        bool changed = false;
        if (o.Props())
            changed |= o.Props()->FindAndReplace_DocumentID(linkTyp, oldDocumentID, newDocumentID,
                                                            oldDocumentID2, newDocumentID2, setStatusChanged,
                                                            editOnlyNotServerSavedProps);
        if (o.ShortProps())
            changed |= o.ShortProps()->FindAndReplace_LinkDocumentID(
                linkTyp, oldDocumentID, newDocumentID, oldDocumentID2, newDocumentID2, setStatusChanged,
                editOnlyNotServerSavedProps);
        return changed;
    });
}

bool TUniversalList::ConvertPropertyKind_ImagesToStreams() {
    // Starts at the top list, so calling this on any sublist converts the whole store, whereas the
    // replacements above stay within the list they are called on.
    return anyInTree(*TopList(), [](TUniversalObject& o) {
        return o.Props() && o.Props()->ConvertPropertyKind_ImagesToStreams();
    });
}

bool TUniversalList::ConvertPropertyKind_StreamsToImages() {
    // True means at least one stream became an image. Streams that do not hold exactly one picture
    // remain, so both kinds can be present afterwards.
    return anyInTree(*TopList(), [](TUniversalObject& o) {
        return o.Props() && o.Props()->ConvertPropertyKind_StreamsToImages();
    });
}

bool TUniversalList::SearchPropNameEx(const TUniversalObject& searchObject, TUniversalList& resultList,
                                      int& resultCount, uint16_t objectArtAsSelectedIndex,
                                      bool searchInTableCols) const {
    return anyInTree(*this, [&](TUniversalObject& o) {
        if (!o.Props()) return false;
        // Marks where this object's hits begin. With 4 results before and two hits, only entries 4
        // and 5 are touched below; this relies on new results being added at the end.
        const int firstNew = resultList.Count();
        const bool found = o.Props()->SearchPropNameEx(searchObject, resultList, resultCount,
                                                       objectArtAsSelectedIndex, nullptr, searchInTableCols);
        for (int i = firstNew; i < resultList.Count(); ++i) {
            // Resets the flags on the copies in the result list only; the objects found keep
            // theirs.
            resultList.Get(i)->SetStatus_Archiv(false);
            resultList.Get(i)->SetStatus_X(false);
        }
        return found;
    });
}
