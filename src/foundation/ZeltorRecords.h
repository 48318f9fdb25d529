#pragma once
// The small records of the design model and its results (fields in their stored order) and their operations.
#include "foundation/CatalogForward.h"
#include "foundation/CustomUnitsRecords.h"
#include "foundation/OwnCustomUnits.h"
#include "foundation/ZeltorTypeDefs.h"

// The governing interaction of a result and its kind.
struct TInteraktion {
    double Value = 0;
    TInteraktionType InteraktionType = itAnkerBeton;
};

// The beta fields are utilisations of the single load parts, alpha the exponent of the interaction, Value
// the resulting interaction value. Clear resets IDs to -1 and the numbers to 0 and keeps the formats.
struct TInteraktionResultEU {
    int32_t AnchorID = 0, LoadID = 0;
    double betaNAnchorBeton = 0, betaVyAnchorBeton = 0, betaVxAnchorBeton = 0, alphaAnchorBeton = 0,
           ValueAnchorBeton = 0;
    TNachweisFormat NachweisFormatBeton = nfOhneInteraktion;
    double betaNAnchorStahl = 0, betaVxAnchorStahl = 0, betaVyAnchorStahl = 0, alphaAnchorStahl = 0,
           ValueAnchorStahl = 0;
    TNachweisFormat NachweisFormatStahl = nfOhneInteraktion;
    double betaNLoadRail = 0, betaVxLoadRail = 0, betaVyLoadRail = 0, alphaLoadRail = 0, ValueLoadRail = 0;
    TNachweisFormat NachweisFormatRail = nfOhneInteraktion;
    double betaNLoadScrew = 0, betaVLoadScrew = 0, alphaLoadScrew = 0, ValueLoadScrew = 0;
    TNachweisFormat NachweisFormatScrew = nfOhneInteraktion;

    void Clear();
    TInteraktion MaxInteraktion() const;
};

// As TInteraktionResultEU, with the governing variants of the anchor steel and the channel check.
struct TInteraktionResultEN1992_4 {
    int32_t AnchorID = 0, LoadID = 0;
    double betaNAnchorBeton = 0, betaVyAnchorBeton = 0, betaVxAnchorBeton = 0, alphaAnchorBeton = 0,
           ValueAnchorBeton = 0;
    TNachweisFormat NachweisFormatBeton = nfOhneInteraktion;
    double betaNAnchorStahl = 0, betaVxAnchorStahl = 0, betaVyAnchorStahl = 0, alphaAnchorStahl = 0,
           ValueAnchorStahl = 0;
    TNachweisAuswahl NachweisAnchorStahl = tnaNone;
    TNachweisFormat NachweisFormatStahl = nfOhneInteraktion;
    double betaNLoadRail = 0, betaVxLoadRail = 0, betaVyLoadRail = 0, alphaLoadRail = 0, ValueLoadRail = 0;
    TNachweisAuswahl NachweisLoadRail = tnaNone;
    TNachweisFormat NachweisFormatRail = nfOhneInteraktion;
    double betaNLoadScrew = 0, betaVLoadScrew = 0, alphaLoadScrew = 0, ValueLoadScrew = 0;
    TNachweisFormat NachweisFormatScrew = nfOhneInteraktion;

    // Keeps NachweisAnchorStahl, NachweisLoadRail and the formats.
    void Clear();
    TInteraktion MaxInteraktion() const;
};

// As TInteraktionResultEN1992_4, with the channel-flexure group before the bolt group.
struct TInteraktionResultUS {
    int32_t AnchorID = 0, LoadID = 0;
    double betaNAnchorBeton = 0, betaVyAnchorBeton = 0, betaVxAnchorBeton = 0, alphaAnchorBeton = 0,
           ValueAnchorBeton = 0;
    TNachweisFormat NachweisFormatBeton = nfOhneInteraktion;
    double betaNAnchorStahl = 0, betaVxAnchorStahl = 0, betaVyAnchorStahl = 0, alphaAnchorStahl = 0,
           ValueAnchorStahl = 0;
    TNachweisAuswahl NachweisAnchorStahl = tnaNone;
    TNachweisFormat NachweisFormatStahl = nfOhneInteraktion;
    double betaNLoadRail = 0, betaVxLoadRail = 0, betaVyLoadRail = 0, alphaLoadRail = 0, ValueLoadRail = 0;
    TNachweisAuswahl NachweisLoadRail = tnaNone;
    TNachweisFormat NachweisFormatRail = nfOhneInteraktion;
    double betaMFlextureRail = 0, betaVxFlextureRail = 0, betaVyFlextureRail = 0, alphaFlextureRail = 0,
           ValueFlextureRail = 0;
    TNachweisAuswahl NachweisFlextureRail = tnaNone;
    TNachweisFormat NachweisFormatFlextureRail = nfOhneInteraktion;
    double betaNLoadScrew = 0, betaVLoadScrew = 0, alphaLoadScrew = 0, ValueLoadScrew = 0;
    TNachweisFormat NachweisFormatScrew = nfOhneInteraktion;

    // Also resets NachweisAnchorStahl and NachweisLoadRail to tnaNone; keeps the flexure group and the
    // formats.
    void Clear();
    // The flexure group takes no part.
    TInteraktion MaxInteraktion() const;
};

// A load with its design, permanent and variable parts, its position and its longitudinal and additional
// tension parts.
struct TLoadRecord {
    double N = 0, Vy = 0, Vz = 0, Ng = 0, Vyg = 0, Vzg = 0, Nq = 0, Vyq = 0, Vzq = 0, x = 0, y = 0, z = 0,
           Vxd = 0, Vxg = 0, Vxq = 0, DeltaNEd = 0, DeltaNEk = 0;
};

// A point of the member plane; its coordinate along the channel is an extended length.
struct T2D {
    XLengthRecord x;
    LengthRecord y;
    void Assign(const T2D& Source) { *this = Source; }
};

struct TLFRecord {
    ForceRecord LF1, LF2, LF3;
    void Assign(const TLFRecord& aSource) { *this = aSource; }
    // Each to 0 in the current display unit of forces, calling the callbacks that are set.
    void Clear();
};

struct TUserHefInfo {
    bool IsEinzelSchiene = false; // the position has a single channel
    bool IsChecked = false;       // the user-defined effective embedment depth is switched on
    LengthRecord hef;
    TDBRail* Rail = nullptr; // the catalog channel of the candidate under calculation; not owned
    bool IsPossible() const { return IsChecked; }
};

// Plate and bar dimensions of the QEV channel line.
struct TQEVParameter {
    LengthRecord B_platte, H_platte, T_platte, d_stab, l_stab, a_staebe;
};
