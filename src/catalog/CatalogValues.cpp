/*
 * Reads and writes single typed values of a store object by property ID, and copies or looks up
 * values by a table of definitions. A null object is accepted throughout: reads then give a
 * default and writes do nothing. The table copy is built from these readers and writers, so it
 * follows the same rules.
 */
#include "catalog/CatalogValues.h"

#include "objectstore/UniversalObject.h"

namespace CatalogValue {

double readDouble(const TUniversalObject* uo, int32_t id) {
    double value = 0.0;
    if (uo) uo->GetShortPropertyDouble(id, value);
    return value;
}

int32_t readInteger(const TUniversalObject* uo, int32_t id) {
    int32_t value = 0;
    if (uo) uo->GetShortPropertyLongInt(id, value);
    return value;
}

// The getter's answer decides here, so a stored false stays distinct from a value that could not
// be read, which gives the fallback.
bool readBoolean(const TUniversalObject* uo, int32_t id, bool fallback) {
    bool value = false;
    if (!uo || !uo->GetShortPropertyBoolean(id, value)) return fallback;
    return value;
}

QString readText(const TUniversalObject* uo, int32_t id) {
    QString value;
    if (uo) uo->GetShortPropertyText(id, value);
    return value;
}

void writeDouble(TUniversalObject* uo, int32_t id, double value) {
    if (uo) uo->SetShortPropertyDouble(id, value);
}
void writeInteger(TUniversalObject* uo, int32_t id, int32_t value) {
    if (uo) uo->SetShortPropertyLongInt(id, value);
}
void writeBoolean(TUniversalObject* uo, int32_t id, bool value) {
    if (uo) uo->SetShortPropertyBoolean(id, value);
}
void writeText(TUniversalObject* uo, int32_t id, const QString& value) {
    if (uo) uo->SetShortPropertyText(id, value);
}

// Each entry is written even when the source has nothing to give: with a null source, a cvkDouble
// entry sets the target to 0.0 rather than keeping its old number.
void copyValues(const TUniversalObject* source, TUniversalObject* target, TCatalogValueTable table) {
    for (const TCatalogValueDef& def : table) {
        switch (def.kind) {
        case cvkDouble:
            writeDouble(target, def.id, readDouble(source, def.id));
            break;
        case cvkInteger:
            writeInteger(target, def.id, readInteger(source, def.id));
            break;
        case cvkBoolean:
            writeBoolean(target, def.id, readBoolean(source, def.id));
            break;
        case cvkText:
            writeText(target, def.id, readText(source, def.id));
            break;
        }
    }
}

// The match is exact and case-sensitive; null means no such name.
const TCatalogValueDef* findByName(TCatalogValueTable table, const QString& name) {
    for (const TCatalogValueDef& def : table)
        if (name == QLatin1String(def.name)) return &def;
    return nullptr;
}

// Where entries share an ID the first wins: for IDs 5, 7, 7, asking for 7 answers the second
// entry.
const TCatalogValueDef* findById(TCatalogValueTable table, int32_t id) {
    for (const TCatalogValueDef& def : table)
        if (def.id == id) return &def;
    return nullptr;
}

} // namespace CatalogValue
