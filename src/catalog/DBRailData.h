#pragma once
// The per-code data objects of a channel. Each value is one short property of a child of the channel's store
// object, read and written at the moment of access; the value lists are in RailValueTables.h.
#include "catalog/BaseObject.h"
#include "catalog/CatalogValues.h"
#include "catalog/RailValueTables.h"
#include "foundation/CommonTypeDefs.h"

class TDBRailData_Custom : public TBaseObject {
public:
    // Data objects of the base class carry no values; a copy does nothing.
    void Assign(const TBaseObject* Source) override;
};

// The European family (European design method, Hong Kong, EN 1992-4 and AS 5216).
class TCustomDBRailData_EU : public TDBRailData_Custom {
public:
    FASTRION_RAIL_EU_VALUES(FASTRION_CATALOG_ACCESSORS)

    // Copies the values one by one (Assign table), without touching the store object's identity.
    void Assign(const TBaseObject* Source) override;

    // α_ch = min(1, (hef / 180)^0.15).
    double Alphach() const;
    // s_cr,N = max(2 · h · (2.8 − 1.3 · h / 180), 3 · h), c_cr,N its half (h in mm).
    static double Scrn(double ahef);
    static double Ccrn(double ahef);
    // The fire value u for the exposure and the member width b (mm), interpolated between the stored widths.
    double GetU(TBeflammungsrichtung aBeflammungsrichtung, int32_t b) const;
    double GetFaktorBetonguete(TBetonGuete Value) const;

    // Every value of the family (tables 1 to 3), and the values Assign copies.
    static TCatalogValueTable ValueTable();
    static TCatalogValueTable AssignTable();
};

// European design method and Hong Kong.
class TDBRailData_EU : public TCustomDBRailData_EU {
public:
    FASTRION_RAIL_EU_ONLY_VALUES(FASTRION_CATALOG_ACCESSORS)
    FASTRION_RAIL_EU_ALPHAP_EXPONENTS(FASTRION_CATALOG_ACCESSORS)
    // The values this class exposes.
    static TCatalogValueTable ExposedValues();
};

// EN 1992-4 with its national variants, and AS 5216.
class TDBRailData_EN1992_4 : public TCustomDBRailData_EU {
public:
    FASTRION_RAIL_EU_ALPHAP_EXPONENTS(FASTRION_CATALOG_ACCESSORS)
    FASTRION_RAIL_EN_VALUES(FASTRION_CATALOG_ACCESSORS)
    // n/12 by concrete grade.
    double GetFaktorBetonguete(TBetonGuete Value) const;
    static TCatalogValueTable ExposedValues();
};

// North America (US imperial in inches, US metric and Canada in millimetres).
class TDBRailData_US : public TDBRailData_Custom {
public:
    FASTRION_RAIL_US_VALUES(FASTRION_CATALOG_ACCESSORS)

    void Assign(const TBaseObject* Source) override;

    // The reference depth is 7.1 in for pmUSA_imperial and 180 mm otherwise.
    static double Alphachn(TProductMode ProductMode, double ahef);
    static double Scrn(TProductMode ProductMode, double ahef);
    static double Ccrn(TProductMode ProductMode, double ahef);
    // The pull-out factor: specified strength over 2500 psi (17.2 MPa).
    static double GetFaktorBetonguete(TBetonGuete Value);

    static TCatalogValueTable ValueTable();
    static TCatalogValueTable AssignTable();
};
