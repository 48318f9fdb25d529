#pragma once
// The value tables of the catalog entries: each value is one short property of the entry's store object,
// described once by (id, kind, name, unit). The accessors Get<name>/Set<name> are generated from the same
// tables, so a value is declared in exactly one line.
#include <QString>

#include <cstdint>
#include <span>

class TUniversalObject;

enum TCatalogValueKind : uint8_t { cvkDouble, cvkInteger, cvkBoolean, cvkText };

// What a stored number measures; the unit system is that of the data set (see data/catalog/README.md).
enum TCatalogUnit : uint8_t {
    cuN, // no unit: factor, exponent, flag, text, count
    cuL, // length: mm, or in for the US imperial data sets
    cuF, // force: kN, or lbs for US imperial
    cuM, // moment: N·m (= kN·mm), or lb-in for US imperial
    cuS, // stress: N/mm², or psi for US imperial
    cuA, // area: mm², or in²
    cuI, // second moment of area: mm⁴, or in⁴
    cuW  // section modulus: mm³, or in³
};

struct TCatalogValueDef {
    int32_t id;
    TCatalogValueKind kind;
    const char* name;
    TCatalogUnit unit;
};
using TCatalogValueTable = std::span<const TCatalogValueDef>;

// The C++ type of each kind.
using CatalogDouble = double;
using CatalogInteger = int32_t;
using CatalogBoolean = bool;
using CatalogText = QString;

// Typed short-property access with the catalog's defaults (missing or of another kind: 0, False, empty).
// A null object reads as the default and ignores writes.
namespace CatalogValue {
double readDouble(const TUniversalObject* uo, int32_t id);
int32_t readInteger(const TUniversalObject* uo, int32_t id);
bool readBoolean(const TUniversalObject* uo, int32_t id, bool fallback = false);
QString readText(const TUniversalObject* uo, int32_t id);
void writeDouble(TUniversalObject* uo, int32_t id, double value);
void writeInteger(TUniversalObject* uo, int32_t id, int32_t value);
void writeBoolean(TUniversalObject* uo, int32_t id, bool value);
void writeText(TUniversalObject* uo, int32_t id, const QString& value);

// Copies the listed values one by one from source to target (a value the source lacks is written as its
// default).
void copyValues(const TUniversalObject* source, TUniversalObject* target, TCatalogValueTable table);
// The entry of a table by name (exact) or by id; null when absent.
const TCatalogValueDef* findByName(TCatalogValueTable table, const QString& name);
const TCatalogValueDef* findById(TCatalogValueTable table, int32_t id);
} // namespace CatalogValue

// Inside a class with a member function `const TUniversalObject* Uniobject() const` (TBaseObject).
#define FASTRION_CATALOG_ACCESSORS(id, kind, name, unit)                                                     \
    Catalog##kind Get##name() const {                                                                        \
        return CatalogValue::read##kind(Uniobject(), id);                                                    \
    }                                                                                                        \
    void Set##name(const Catalog##kind& aValue) {                                                            \
        CatalogValue::write##kind(Uniobject(), id, aValue);                                                  \
    }

#define FASTRION_CATALOG_DEF(id, kind, name, unit) TCatalogValueDef{id, cvk##kind, #name, cu##unit},
