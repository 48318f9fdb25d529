#include "catalog/CatalogSource.h"

#include "catalog/CatalogFiles.h"
#include "catalog/DBRail.h"
#include "catalog/DBRailsLength.h"
#include "catalog/DBScrew.h"
#include "catalog/DBScrewConnection.h"
#include "objectstore/PropertyKinds.h"
#include "objectstore/PropertyList.h"
#include "objectstore/UniversalObject.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <array>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

namespace CatalogSource {
namespace {

[[noreturn]] void fail(const QString& context, const QString& text) {
    throw CatalogSourceError(context + ": " + text);
}

// The entry a fault names, such as "rails.json channel 7" or "rails.json channel 7 RailKontur"; the text is
// made only for a fault.
struct Entry {
    const char* what;
    int id;
    const char* part = nullptr;
    QString text() const {
        QString t = QLatin1String(what) + QLatin1Char(' ') + QString::number(id);
        return part ? t + QLatin1Char(' ') + QLatin1String(part) : t;
    }
    Entry withPart(const char* p) const { return {what, id, p}; }
};

[[noreturn]] void fail(const Entry& entry, const QString& text) {
    fail(entry.text(), text);
}

QJsonObject readSource(const QString& dir, const char* name) {
    const QString path = QDir(dir).filePath(QLatin1String(name));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail(path, QStringLiteral("cannot be read"));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        fail(path, QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject()) fail(path, QStringLiteral("is not a JSON object"));
    return doc.object();
}

QJsonArray arrayOf(const QJsonObject& source, const char* member, const QString& context) {
    const QJsonValue v = source.value(QLatin1String(member));
    if (!v.isArray())
        fail(context, QStringLiteral("member \"%1\" must be an array").arg(QLatin1String(member)));
    return v.toArray();
}

bool isInteger(const QJsonValue& v) {
    const double d = v.toDouble();
    return v.isDouble() && d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX;
}

// The member's whole number; a fault names the entry (context) and the member.
int32_t integerOf(const QJsonValue& v, const Entry& context, const char* member) {
    if (!isInteger(v))
        fail(context.text() + " " + QLatin1String(member), QStringLiteral("a whole number is expected"));
    return int32_t(v.toDouble());
}

// Names of enumerations that a source may give in place of the stored integer.
using EnumSetter = std::function<bool(TBaseObject&, const QString& field, const QString& name)>;

template <class E> std::optional<E> enumValue(const QString& name) {
    return enumFromName<E>(name.toStdString());
}

// The value tables by name, each indexed on first use (the last of equal names), with the slot of every
// entry: the index of the table's first entry of its ID, so that values of one ID share one property.
class ValueNames {
public:
    struct Table {
        TCatalogValueTable defs;
        QHash<QString, const TCatalogValueDef*> byName;
        std::vector<uint32_t> slotOf;
        size_t slot(const TCatalogValueDef& def) const { return slotOf[size_t(&def - defs.data())]; }
    };
    const Table& of(TCatalogValueTable table) {
        Table& t = tables_[table.data()];
        if (t.slotOf.empty() && !table.empty()) {
            t.defs = table;
            std::unordered_map<int32_t, uint32_t> firstOfID;
            for (size_t i = 0; i < table.size(); ++i) {
                t.byName.emplace(QLatin1String(table[i].name), &table[i]);
                t.slotOf.push_back(firstOfID.emplace(table[i].id, uint32_t(i)).first->second);
            }
        }
        return t;
    }

    // The slots of the object being written (ObjectValues).
    std::vector<TPropertyObject_Short*> valueSlots;

private:
    std::unordered_map<const TCatalogValueDef*, Table> tables_;
};

// The short properties of one object's values by slot, so that writing a value searches no property list:
// a value's property is made at its first write as the searching setters make it (appended, ID set) and
// found again by its slot. The properties the object has already are taken into their slots first.
class ObjectValues {
public:
    ObjectValues(TUniversalObject* uo, const ValueNames::Table& table,
                 std::vector<TPropertyObject_Short*>& slotBuffer)
        : uo_(uo), table_(table), slots_(slotBuffer) {
        slots_.assign(table.defs.size(), nullptr);
        const TPropertyList_Short* existing = uo ? uo->ShortProps() : nullptr;
        for (int i = 0; existing && i < existing->Count(); ++i)
            for (const TCatalogValueDef& def : table.defs)
                if (def.id == existing->Items(i)->ID() && !slots_[table.slot(def)])
                    slots_[table.slot(def)] = existing->Items(i);
    }
    // Room for n more properties.
    void reserve(int n) {
        if (uo_ && n > 0) uo_->PreparePropertyListShort()->ReserveCapacity(n);
    }
    // The value's property, made when missing; null when the object has one of another kind under the ID.
    template <class Kind> Kind* provide(const TCatalogValueDef& def, TPropertyKind kind) {
        if (!uo_) return nullptr;
        TPropertyObject_Short*& property = slots_[table_.slot(def)];
        if (!property) {
            property = uo_->PreparePropertyListShort()->NewItem(nullptr, kind);
            if (property) property->SetID(def.id);
        }
        return property && property->PropertyKind() == kind ? static_cast<Kind*>(property) : nullptr;
    }
    // After a value was written past the slots (an enumeration's setter).
    void noteWritten(const TCatalogValueDef& def) {
        TPropertyObject_Short*& property = slots_[table_.slot(def)];
        if (!property && uo_) property = uo_->SearchShortPropertyByID(def.id);
    }

private:
    TUniversalObject* uo_;
    const ValueNames::Table& table_;
    std::vector<TPropertyObject_Short*>& slots_;
};

// Writes the value, or answers what it lacks for its kind (and writes nothing).
const char* writeValue(ObjectValues& values, const TCatalogValueDef& def, const QJsonValue& v) {
    switch (def.kind) {
    case cvkDouble:
        if (!v.isDouble()) return "a number is expected";
        if (auto* p = values.provide<TPr_Double_Short>(def, pkDouble)) p->SetValue(v.toDouble());
        break;
    case cvkInteger:
        if (!isInteger(v)) return "a whole number is expected";
        if (auto* p = values.provide<TPr_LongInt_Short>(def, pkLongInt)) p->SetValue(int32_t(v.toDouble()));
        break;
    case cvkBoolean:
        if (!v.isBool()) return "true or false is expected";
        if (auto* p = values.provide<TPr_Boolean_Short>(def, pkBoolean)) p->SetValue_Boolean(v.toBool());
        break;
    case cvkText:
        if (!v.isString()) return "a text is expected";
        if (auto* p = values.provide<TPr_Text_Short>(def, pkText)) p->SetValue_Text(v.toString());
        break;
    }
    return nullptr;
}

// Writes values into one object, each one a value of the table. A fault names the entry (context), the
// data set (child, when there is one) and the value.
struct ValueWriter {
    TBaseObject& object;
    const ValueNames::Table& names;
    ObjectValues& values;
    const Entry& context;
    const char* child = nullptr;
    const EnumSetter* enums = nullptr;

    QString where(const QString& key) const {
        return child ? context.text() + " " + QLatin1String(child) + " " + key : context.text() + " " + key;
    }

    void write(const QString& key, const QJsonValue& v) const {
        const TCatalogValueDef* def = names.byName.value(key);
        if (!def) fail(where(key), QStringLiteral("unknown value"));
        write(*def, v);
    }
    void write(const TCatalogValueDef& def, const QJsonValue& v) const {
        if (def.kind == cvkInteger && v.isString()) {
            const QString name = QLatin1String(def.name);
            if (!enums || !*enums || !(*enums)(object, name, v.toString()))
                fail(where(name), QStringLiteral("unknown name \"%1\"").arg(v.toString()));
            values.noteWritten(def);
            return;
        }
        if (const char* fault = writeValue(values, def, v))
            fail(where(QLatin1String(def.name)), QLatin1String(fault));
    }
};

// Writes every member of values into the object, in the members' order.
// With withoutIdentity the members ID and GUID are passed over (an entry whose values stand beside them).
void writeValues(TBaseObject& object, const QJsonObject& values, TCatalogValueTable table,
                 const Entry& context, ValueNames& names, const EnumSetter& enums = {},
                 bool withoutIdentity = false) {
    const ValueNames::Table& t = names.of(table);
    ObjectValues slotted(object.Uniobject(), t, names.valueSlots);
    const QLatin1String idKey("ID"), guidKey("GUID");
    slotted.reserve(int(values.size()) -
                    (withoutIdentity ? int(values.contains(idKey)) + int(values.contains(guidKey)) : 0));
    const ValueWriter writer{object, t, slotted, context, nullptr, &enums};
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString key = it.key();
        if (withoutIdentity && (key == idKey || key == guidKey)) continue;
        writer.write(key, *it);
    }
}

// One data set of an entry: its object and the values the source may give it.
struct DataSet {
    TBaseObject* data;
    TCatalogValueTable table;
};
// The six data sets of an entry in TCatalogDataSet order.
using DataSets = std::array<DataSet, 6>;

// A value of a data set as it will be written: its entry of the table, or (unknown) its name.
struct PendingValue {
    const TCatalogValueDef* def;
    QString unknownKey;
    QJsonValue value;
};

// The defaults each of the six data sets takes: "defaultsOfDataSet" names the groups of "defaults" (a later
// group's value replaces an earlier one's), merged once, in key order.
class Defaults {
public:
    struct Value {
        QString key;
        QJsonValue value;
        const TCatalogValueDef* def = nullptr;
    };

    Defaults(const QJsonObject& source, const std::array<TDataChild, 6>& children) {
        const QJsonObject groups = source.value("defaults").toObject();
        const QJsonObject ofDataSet = source.value("defaultsOfDataSet").toObject();
        for (size_t i = 0; i < children.size(); ++i) {
            QJsonObject merged;
            for (const QJsonValue& group : ofDataSet.value(QLatin1String(children[i].name)).toArray()) {
                const QJsonObject values = groups.value(group.toString()).toObject();
                for (auto it = values.begin(); it != values.end(); ++it)
                    merged.insert(it.key(), *it);
            }
            for (auto it = merged.begin(); it != merged.end(); ++it)
                ofDataSet_[i].push_back({it.key(), *it});
        }
    }
    // The data set's defaults, each with its entry of the table (null for an unknown name), found once.
    const std::vector<Value>& of(size_t dataSet, const ValueNames::Table& table) {
        if (foundIn_[dataSet] != &table) {
            for (Value& v : ofDataSet_[dataSet])
                v.def = table.byName.value(v.key);
            foundIn_[dataSet] = &table;
        }
        return ofDataSet_[dataSet];
    }

    // The values of the data set being written (writeDataSets).
    std::vector<PendingValue> pending;

private:
    std::array<std::vector<Value>, 6> ofDataSet_;
    std::array<const ValueNames::Table*, 6> foundIn_{};
};

const QRegularExpression& guidPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    return pattern;
}

// The pattern's form read directly; a text it refuses is still given to the pattern.
bool isRegistryGuid(const QString& guid) {
    if (guid.size() != 38 || guid[0] != u'{' || guid[37] != u'}') return false;
    for (int i = 1; i < 37; ++i) {
        const char16_t c = guid[i].unicode();
        if (i == 9 || i == 14 || i == 19 || i == 24 ? c != u'-'
                                                    : !((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

// ID, GUID and designation of one entry (its GUID set here, the entry made without one); the IDs and
// GUIDs of a file are unique.
struct Identity {
    QSet<int32_t> ids;
    QSet<QString> guids;
    void apply(TBaseObject& entry, const QJsonObject& e, const Entry& context, bool named) {
        const int32_t id = integerOf(e.value("ID"), context, "ID");
        if (id <= 0 || ids.contains(id))
            fail(context, QStringLiteral("ID %1 is not positive or not unique").arg(id));
        ids.insert(id);
        const QString guid = e.value("GUID").toString();
        if (!(isRegistryGuid(guid) || guidPattern().match(guid).hasMatch()) || guids.contains(guid))
            fail(context,
                 QStringLiteral("GUID \"%1\" is not an upper-case registry GUID or not unique").arg(guid));
        guids.insert(guid);
        entry.SetID(id);
        entry.SetGUID(guid);
        if (named) {
            if (!e.value("Bezeichnung").isString()) fail(context, QStringLiteral("Bezeichnung is missing"));
            entry.SetBezeichnung(e.value("Bezeichnung").toString());
        }
    }
};

// Each data set takes its defaults and the source member named as its store child, that member's values
// replacing the defaults, all in key order (as one JSON object of both would hold them). The values of a
// data set are gathered first, so that its property list is made with room for them all.
void writeDataSets(const QJsonObject& e, const std::array<TDataChild, 6>& children, const DataSets& sets,
                   Defaults& defaults, const Entry& context, ValueNames& names) {
    std::vector<PendingValue>& pending = defaults.pending;
    for (size_t i = 0; i < sets.size(); ++i) {
        const ValueNames::Table& table = names.of(sets[i].table);
        const std::vector<Defaults::Value>& taken = defaults.of(i, table);
        pending.clear();
        auto d = taken.begin();
        const QJsonObject own = e.value(QLatin1String(children[i].name)).toObject();
        for (auto it = own.begin(); it != own.end(); ++it) {
            const QString key = it.key();
            int order = 1;
            for (; d != taken.end() && (order = d->key.compare(key)) < 0; ++d)
                pending.push_back({d->def, d->def ? QString() : d->key, d->value});
            if (d != taken.end() && order == 0) ++d;
            const TCatalogValueDef* def = table.byName.value(key);
            pending.push_back({def, def ? QString() : key, *it});
        }
        for (; d != taken.end(); ++d)
            pending.push_back({d->def, d->def ? QString() : d->key, d->value});

        ObjectValues slotted(sets[i].data->Uniobject(), table, names.valueSlots);
        slotted.reserve(int(pending.size()));
        const ValueWriter writer{*sets[i].data, table, slotted, context, children[i].name};
        for (const PendingValue& v : pending) {
            if (!v.def) fail(writer.where(v.unknownKey), QStringLiteral("unknown value"));
            writer.write(*v.def, v.value);
        }
    }
}

void writeContour(TKonturlist& contour, const QJsonValue& points, const Entry& context) {
    for (const QJsonValue& p : points.toArray()) {
        const QJsonArray xyb = p.toArray();
        if (xyb.size() < 2 || xyb.size() > 3)
            fail(context, QStringLiteral("a point is [x, y] or [x, y, bulge]"));
        TKonturpunkt* point = contour.NewItem();
        point->Setx(xyb[0].toDouble());
        point->Sety(xyb[1].toDouble());
        point->SetBulge(xyb.size() == 3 ? xyb[2].toDouble() : 0.0);
    }
}

bool railEnum(TBaseObject& object, const QString& field, const QString& name) {
    auto& rail = static_cast<TDBRail&>(object);
    if (field == "Material") {
        if (auto v = enumValue<TRailMaterial>(name); v && *v != rmNone) return rail.SetMaterial(*v), true;
    } else if (field == "Ankertyp") {
        if (auto v = enumValue<TAnkertyp>(name)) return rail.SetAnkertyp(*v), true;
    } else if (field == "Herstellungsart") {
        if (auto v = enumValue<THerstellungsart>(name)) return rail.SetHerstellungsart(*v), true;
    }
    return false;
}

bool screwEnum(TBaseObject& object, const QString& field, const QString& name) {
    auto& screw = static_cast<TDBScrew&>(object);
    if (field == "Guete") {
        if (auto v = enumValue<TScrewGuete>(name)) return screw.SetGuete(*v), true;
    } else if (field == "Ausfuehrung") {
        if (auto v = enumValue<TScrewAusfuehrung>(name)) return screw.SetAusfuehrung(*v), true;
    } else if (field == "Verfuegbarkeit") {
        if (auto v = enumValue<TScrewVerfuegbarkeit>(name)) return screw.SetVerfuegbarkeit(*v), true;
    } else if (field == "ScrewType") {
        if (auto v = enumValue<TScrewType>(name)) return screw.SetScrewType(*v), true;
    }
    return false;
}

// Answers the IDs of the written channels.
QSet<int32_t> writeRails(TDBRailsList& list, const QJsonObject& source) {
    Defaults defaults(source, RailDataChildren);
    ValueNames names;
    Identity identity;
    for (const QJsonValue& v : arrayOf(source, "rails", "rails.json")) {
        const QJsonObject e = v.toObject();
        const Entry context{"rails.json channel", e.value("ID").toInt()};
        TDBRail* rail = list.NewItem(false);
        identity.apply(*rail, e, context, true);
        writeValues(*rail, e.value("values").toObject(), TDBRail::ValueTable(), context, names, railEnum);
        writeContour(*rail->RailKonturlist(), e.value("RailKontur"), context.withPart("RailKontur"));
        writeContour(*rail->AnchorKonturlist(), e.value("AnchorKontur"), context.withPart("AnchorKontur"));
        writeContour(*rail->AnchorKonturlist2(), e.value("AnchorKontur2"), context.withPart("AnchorKontur2"));
        writeDataSets(e, RailDataChildren,
                      {{{rail->CEN(), TDBRailData_EU::ExposedValues()},
                        {rail->US_imperial(), TDBRailData_US::ValueTable()},
                        {rail->US_metrisch(), TDBRailData_US::ValueTable()},
                        {rail->CA(), TDBRailData_US::ValueTable()},
                        {rail->HK(), TDBRailData_EU::ExposedValues()},
                        {rail->EN1992_4(), TDBRailData_EN1992_4::ExposedValues()}}},
                      defaults, context, names);
    }
    return identity.ids;
}

void writeLengths(TDBRailsLengthlist& list, const QJsonObject& source, const QSet<int32_t>& railIDs) {
    ValueNames names;
    Identity identity;
    for (const QJsonValue& v : arrayOf(source, "lengths", "lengths.json")) {
        const QJsonObject e = v.toObject();
        const Entry context{"lengths.json length", e.value("ID").toInt()};
        TDBRailsLength* length = list.NewItem(false);
        identity.apply(*length, e, context, false);
        writeValues(*length, e, TDBRailsLength::ValueTable(), context, names, {}, true);
        if (!railIDs.contains(length->GetIDRail())) fail(context, QStringLiteral("IDRail names no channel"));
    }
}

// Answers the IDs of the written bolts.
QSet<int32_t> writeScrews(TDBScrewslist& list, const QJsonObject& source) {
    Defaults defaults(source, ScrewDataChildren);
    ValueNames names;
    Identity identity;
    for (const QJsonValue& v : arrayOf(source, "screws", "screws.json")) {
        const QJsonObject e = v.toObject();
        const Entry context{"screws.json bolt", e.value("ID").toInt()};
        TDBScrew* screw = list.NewItem(false);
        identity.apply(*screw, e, context, true);
        writeValues(*screw, e.value("values").toObject(), TDBScrew::ValueTable(), context, names, screwEnum);
        writeDataSets(e, ScrewDataChildren,
                      {{{screw->CEN(), TCustomDBScrewData_EU::ValueTable()},
                        {screw->US_imperial(), TDBScrewData_US::ValueTable()},
                        {screw->US_metrisch(), TDBScrewData_US::ValueTable()},
                        {screw->CA(), TDBScrewData_CA::ValueTable()},
                        {screw->HK(), TCustomDBScrewData_EU::ValueTable()},
                        {screw->EN1992_4(), TCustomDBScrewData_EU::ValueTable()}}},
                      defaults, context, names);
    }
    return identity.ids;
}

void writeConnections(TDBScrewConnectionlist& list, const QJsonObject& source, const QSet<int32_t>& railIDs,
                      const QSet<int32_t>& screwIDs) {
    Defaults defaults(source, ScrewDataChildren);
    ValueNames names;
    Identity identity;
    for (const QJsonValue& v : arrayOf(source, "connections", "connections.json")) {
        const QJsonObject e = v.toObject();
        const Entry context{"connections.json connection", e.value("ID").toInt()};
        TDBScrewConnection* c = list.NewItem(false);
        identity.apply(*c, e, context, false);
        c->SetRailID(integerOf(e.value("RailID"), context, "RailID"));
        c->SetScrewID(integerOf(e.value("ScrewID"), context, "ScrewID"));
        if (!railIDs.contains(c->RailID()) || !screwIDs.contains(c->ScrewID()))
            fail(context, QStringLiteral("RailID or ScrewID names no catalog entry"));
        writeDataSets(e, ScrewDataChildren,
                      {{{c->EU(), TDBScrewConnectionData_EU::ValueTable()},
                        {c->US_imperial(), TDBScrewConnectionData_US::ValueTable()},
                        {c->US_metrisch(), TDBScrewConnectionData_US::ValueTable()},
                        {c->CA(), TDBScrewConnectionData_CA::ValueTable()},
                        {c->HK(), TDBScrewConnectionData_EU::ValueTable()},
                        {c->EN1992_4(), TDBScrewConnectionData_EU::ValueTable()}}},
                      defaults, context, names);
    }
}

// The GUID in registry form, upper case (as QUuid's braced text in upper case).
QString upperRegistryText(const QUuid& uuid) {
    static const char digits[] = "0123456789ABCDEF";
    const QByteArray bytes = uuid.toRfc4122();
    QString text(38, Qt::Uninitialized);
    QChar* out = text.data();
    *out++ = u'{';
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) *out++ = u'-';
        *out++ = QLatin1Char(digits[uchar(bytes[i]) >> 4]);
        *out++ = QLatin1Char(digits[uchar(bytes[i]) & 15]);
    }
    *out = u'}';
    return text;
}

// Repeats the channels (with their lengths and connections) until the catalog holds `channels` channels.
void multiply(QJsonObject& rails, QJsonObject& lengths, QJsonObject& connections, int channels) {
    const QJsonArray baseRails = rails.value("rails").toArray();
    const QJsonArray baseLengths = lengths.value("lengths").toArray();
    const QJsonArray baseConnections = connections.value("connections").toArray();
    if (baseRails.isEmpty()) return;
    QJsonArray allRails = baseRails, allLengths = baseLengths, allConnections = baseConnections;
    const QUuid ns = QUuid::fromString(QStringLiteral("{5c1f0c7e-0d43-4e62-9a55-6a1f4b0e2d11}"));
    auto guid = [&](const char* kind, int copy, int id) {
        return upperRegistryText(QUuid::createUuidV5(ns, QByteArray(kind) + '/' + QByteArray::number(copy) +
                                                             '/' + QByteArray::number(id)));
    };
    // The base entries with the ID each is copied under and the channel it belongs to.
    struct Base {
        QJsonObject entry;
        int id;
        int railID;
    };
    auto bases = [](const QJsonArray& entries, const QString& railKey) {
        std::vector<Base> out;
        out.reserve(size_t(entries.size()));
        for (const QJsonValue& v : entries) {
            QJsonObject e = v.toObject();
            const int id = e.value(QLatin1String("ID")).toInt();
            const int railID = railKey.isEmpty() ? id : e.value(railKey).toInt();
            out.push_back({std::move(e), id, railID});
        }
        return out;
    };
    const QString idKey = QStringLiteral("ID"), guidKey = QStringLiteral("GUID"),
                  nameKey = QStringLiteral("Bezeichnung"), idRailKey = QStringLiteral("IDRail"),
                  railIDKey = QStringLiteral("RailID");
    const std::vector<Base> railBases = bases(baseRails, QString());
    const std::vector<Base> lengthBases = bases(baseLengths, idRailKey);
    const std::vector<Base> connectionBases = bases(baseConnections, railIDKey);
    constexpr int32_t idStride = 100000;
    for (int copy = 1; allRails.size() < channels; ++copy) {
        auto shifted = [&](const Base& base, const char* kind) {
            QJsonObject e = base.entry;
            e.insert(idKey, base.id + copy * idStride);
            e.insert(guidKey, guid(kind, copy, base.id));
            return e;
        };
        QSet<int> copied;
        for (const Base& base : railBases) {
            if (allRails.size() >= channels) break;
            QJsonObject e = shifted(base, "rail");
            e.insert(nameKey, e.value(nameKey).toString() + QStringLiteral(" #") + QString::number(copy));
            copied.insert(base.id);
            allRails.append(e);
        }
        for (const Base& base : lengthBases) {
            if (!copied.contains(base.railID)) continue;
            QJsonObject e = shifted(base, "length");
            e.insert(idRailKey, base.railID + copy * idStride);
            allLengths.append(e);
        }
        for (const Base& base : connectionBases) {
            if (!copied.contains(base.railID)) continue;
            QJsonObject e = shifted(base, "connection");
            e.insert(railIDKey, base.railID + copy * idStride);
            allConnections.append(e);
        }
    }
    rails.insert("rails", allRails);
    lengths.insert("lengths", allLengths);
    connections.insert("connections", allConnections);
}

void save(TBaseList& list, const QJsonObject& source, const QString& dir, const char* file,
          const QString& key) {
    list.Unilist()->SetZuordnungNr(source.value("ZuordnungNr").toInt());
    const QString path = QDir(dir).filePath(QLatin1String(file));
    if (!list.Unilist()->SaveTo_File(path, true, key, false, 17))
        fail(path, QStringLiteral("cannot be written"));
}

} // namespace

void WriteCatalog(const Options& options) {
    QJsonObject rails = readSource(options.sourceDir, "rails.json");
    QJsonObject lengths = readSource(options.sourceDir, "lengths.json");
    const QJsonObject screws = readSource(options.sourceDir, "screws.json");
    QJsonObject connections = readSource(options.sourceDir, "connections.json");
    if (options.syntheticChannels > 0) multiply(rails, lengths, connections, options.syntheticChannels);

    TDBRailsList railList;
    TDBRailsLengthlist lengthList;
    TDBScrewslist screwList;
    TDBScrewConnectionlist connectionList;
    const QSet<int32_t> railIDs = writeRails(railList, rails);
    writeLengths(lengthList, lengths, railIDs);
    const QSet<int32_t> screwIDs = writeScrews(screwList, screws);
    writeConnections(connectionList, connections, railIDs, screwIDs);

    if (!QDir().mkpath(options.targetDir)) fail(options.targetDir, QStringLiteral("cannot be created"));
    save(lengthList, lengths, options.targetDir, CatalogFiles::RailsLengthFile, options.key);
    save(railList, rails, options.targetDir, CatalogFiles::RailsFile, options.key);
    save(screwList, screws, options.targetDir, CatalogFiles::ScrewsFile, options.key);
    save(connectionList, connections, options.targetDir, CatalogFiles::ScrewConnectFile, options.key);
}

} // namespace CatalogSource
