/*
 * Declares enumerations through list macros and ends with a small record that uses one of them.
 * Each list macro takes a macro X and applies it to every name in turn; FASTRION_ENUM receives the
 * type, its storage type, a unit name and the list, so the names are written down in one place.
 * The order in a list is what counts: TReinforcementBarSizeTypeUS has rbst2 at position 5, counted
 * from 0, behind rbst6 at 4, so comparing two values does not compare bar sizes. TShowMassketten
 * is a set over one of these enumerations rather than a further list.
 */
#pragma once
// Choices shared by the design model, the catalog and the graphics. Names and ordinals are a stored format.
#include "foundation/EnumNames.h"

#include <cstdint>

// Positions count from 0: rmst 0, rmA4 1, rmNone 2. A zeroed value is therefore rmst and not
// rmNone, unlike TScrewType or TGewindeDurchmesserType, whose None name stands first. Since
// ordinals are stored, a name put in front of or between existing ones shifts those behind it: a
// new second entry here would make a stored 1 mean that entry instead of rmA4. Appending at the
// end keeps existing data readable.
#define FASTRION_TRailMaterial(X) X(rmst) X(rmA4) X(rmNone)
// The list macro is handed over by name, without arguments, so FASTRION_ENUM can apply it to an X
// of its own. The storage type uint8_t leaves room for 256 values, which even the 95 concrete
// grades stay well below. Enumerators are used without their type's name, as lwNg is in TLastMass,
// so a name may occur in one list at most; the prefixes keep them apart.
FASTRION_ENUM(TRailMaterial, uint8_t, "CommonTypeDefs", FASTRION_TRailMaterial)

#define FASTRION_TAnkertyp(X) X(atR) X(atR1) X(atR3) X(atT128) X(atT140) X(atRT) X(atS)
FASTRION_ENUM(TAnkertyp, uint8_t, "CommonTypeDefs", FASTRION_TAnkertyp)

#define FASTRION_THerstellungsart(X) X(haKalt) X(haWarm)
FASTRION_ENUM(THerstellungsart, uint8_t, "CommonTypeDefs", FASTRION_THerstellungsart)

// 95 concrete grades; the irregular spellings (bgL15Mpa beside bgL25MPa, N20 without prefix) are stored
// names.
#define FASTRION_TBetonGuete(X)                                                                              \
    X(bgC12_15)                                                                                              \
    X(bgC16_20) X(bgC20_25) X(bgC25_30) X(bgC30_37) X(bgC35_45) X(bgC40_50) X(bgC45_55) X(bgC50_60)          \
        X(bgC55_67) X(bgC60_75) X(bgC70_85) X(bgC80_95) X(bgC90_105) X(bgCube35) X(bgCube40) X(bgLC12_13)    \
            X(bgLC16_18) X(bgLC20_22) X(bgLC25_28) X(bgLC30_33) X(bgLC35_38) X(bgLC40_44) X(bgLC45_50)       \
                X(bgLC50_55) X(bgLC55_60) X(bgLC60_66) X(bgLC70_77) X(bgLC80_88) X(bgC30_37_TWK94)           \
                    X(bgLPsi2500) X(bgLPsi3000) X(bgLPsi3500) X(bgLPsi4000) X(bgLPsi4500) X(bgLPsi5000)      \
                        X(bgLPsi5500) X(bgLPsi6000) X(bgLPsi6500) X(bgLPsi7000) X(bgLPsi7500) X(bgLPsi8000)  \
                            X(bgLPsi8500) X(bgLPsi9000) X(bgLPsi9500) X(bgLPsi10000) X(bgPsi2500)            \
                                X(bgPsi3000) X(bgPsi3500) X(bgPsi4000) X(bgPsi4500) X(bgPsi5000)             \
                                    X(bgPsi5500) X(bgPsi6000) X(bgPsi6500) X(bgPsi7000) X(bgPsi7500)         \
                                        X(bgPsi8000) X(bgPsi8500) X(bgPsi9000) X(bgPsi9500) X(bgPsi10000)    \
                                            X(bg15Mpa) X(bg20Mpa) X(bg25Mpa) X(bg28Mpa) X(bg30Mpa)           \
                                                X(bg32Mpa) X(bg35Mpa) X(bg40Mpa) X(bg50Mpa) X(bg60Mpa)       \
                                                    X(bg70Mpa) X(bgL15Mpa) X(bgL20Mpa) X(bgL25MPa)           \
                                                        X(bgL28MPa) X(bgL30MPa) X(bgL32MPa) X(bgL35MPa)      \
                                                            X(bgL40MPa) X(bgL50MPa) X(bgL60MPa) X(bgL70MPa)  \
                                                                X(bgC28_35) X(bgC32_40) X(bgC25_30_TWK)      \
                                                                    X(bgC30_37_TWK) X(N20) X(N25) X(N32)     \
                                                                        X(N40) X(N50) X(N65) X(N80)
FASTRION_ENUM(TBetonGuete, uint8_t, "CommonTypeDefs", FASTRION_TBetonGuete)

#define FASTRION_TScrewGuete(X) X(sg4_6) X(sg8_8) X(sgA4_50) X(sgA4_70) X(sgF4_70)
FASTRION_ENUM(TScrewGuete, uint8_t, "CommonTypeDefs", FASTRION_TScrewGuete)

#define FASTRION_TScrewAusfuehrung(X) X(saNone) X(saGv) X(saFv)
FASTRION_ENUM(TScrewAusfuehrung, uint8_t, "CommonTypeDefs", FASTRION_TScrewAusfuehrung)

#define FASTRION_TScrewVerfuegbarkeit(X) X(svLager) X(svAnfrage)
FASTRION_ENUM(TScrewVerfuegbarkeit, uint8_t, "CommonTypeDefs", FASTRION_TScrewVerfuegbarkeit)

#define FASTRION_TScrewType(X)                                                                               \
    X(stNone)                                                                                                \
    X(stB1) X(stB2) X(stB3) X(stB4) X(stB5) X(stB6) X(stB7) X(stB8) X(stB9) X(stB10) X(stB11) X(stB12)
FASTRION_ENUM(TScrewType, uint8_t, "CommonTypeDefs", FASTRION_TScrewType)

#define FASTRION_TCADFillmode(X) X(fmShaded) X(fmWired)
FASTRION_ENUM(TCADFillmode, uint8_t, "CommonTypeDefs", FASTRION_TCADFillmode)

#define FASTRION_TGrafikAnsicht(X) X(gr3D) X(gr2D) X(gr2DOben) X(gr2DSeite) X(gr2DErgebnis)
FASTRION_ENUM(TGrafikAnsicht, uint8_t, "CommonTypeDefs", FASTRION_TGrafikAnsicht)

#define FASTRION_TLastMassWert(X)                                                                            \
    X(lwNg)                                                                                                  \
    X(lwNq) X(lwNd) X(lwVg) X(lwVq) X(lwVd) X(lwL) X(lwVxd) X(lwVxg) X(lwVxq) X(lwDeltaNEd) X(lwDeltaNEk)
FASTRION_ENUM(TLastMassWert, uint8_t, "CommonTypeDefs", FASTRION_TLastMassWert)

// The element type of TShowMassketten (anonymous where it is declared): the dimension-chain groups.
#define FASTRION_TShowMassketteGroup(X) X(smLasten) X(smSchiene) X(smBeton) X(smRest) X(smBracket)
FASTRION_ENUM(TShowMassketteGroup, uint8_t, "CommonTypeDefs", FASTRION_TShowMassketteGroup)
using TShowMassketten = EnumSet<TShowMassketteGroup>;

// The EN 1992-4 modes are not contiguous: pmEN1992_4 is 5, pmAustralia 6, and the four 2018 modes
// run from 7 to 10. A range test from pmEN1992_4 to the last mode would take in pmAustralia, so
// the modes have to be named one by one or the range started at 7. In a list over several lines
// the backslash must be the last character of its line, and a // comment inside would swallow the
// names after it.
#define FASTRION_TProductMode(X)                                                                             \
    X(pmEurope)                                                                                              \
    X(pmUSA_imperial) X(pmUSA_metric) X(pmCanada) X(pmHongKong) X(pmEN1992_4) X(pmAustralia)                 \
        X(pmEN1992_4_2018) X(pmEN1992_4_2018_D) X(pmEN1992_4_2018_CH) X(pmEN1992_4_2018_UK)
// The second argument is the enumeration's storage type, the third a string that is the same for
// the enumerations of this header.
FASTRION_ENUM(TProductMode, uint8_t, "CommonTypeDefs", FASTRION_TProductMode)

#define FASTRION_TGewindeDurchmesserType(X)                                                                  \
    X(gdtNone) X(gdtM6) X(gdtM8) X(gdtM10) X(gdtM12) X(gdtM16) X(gdtM20) X(gdtM24) X(gdtM27) X(gdtM30)
FASTRION_ENUM(TGewindeDurchmesserType, uint8_t, "CommonTypeDefs", FASTRION_TGewindeDurchmesserType)

#define FASTRION_TFeuerwiderstandsdauer(X) X(fwdNone) X(fwdR30) X(fwdR60) X(fwdR90) X(fwdR120)
FASTRION_ENUM(TFeuerwiderstandsdauer, uint8_t, "CommonTypeDefs", FASTRION_TFeuerwiderstandsdauer)

#define FASTRION_TBeflammungsrichtung(X) X(brEinseitig) X(brDreiseitig) X(brVierseitig) X(brMehrseitig)
FASTRION_ENUM(TBeflammungsrichtung, uint8_t, "CommonTypeDefs", FASTRION_TBeflammungsrichtung)

// Bar size 2 stands after size 6.
#define FASTRION_TReinforcementBarSizeTypeUS(X)                                                              \
    X(rbstNone)                                                                                              \
    X(rbst3) X(rbst4) X(rbst5) X(rbst6) X(rbst2) X(rbst7) X(rbst8) X(rbst9) X(rbst10) X(rbst11) X(rbst14)    \
        X(rbst18)
FASTRION_ENUM(TReinforcementBarSizeTypeUS, uint8_t, "CommonTypeDefs", FASTRION_TReinforcementBarSizeTypeUS)

#define FASTRION_TReinforcementBarSizeTypeCA(X)                                                              \
    X(rbCANone) X(rbCA10M) X(rbCA15M) X(rbCA20M) X(rbCA25M) X(rbCA30M) X(rbCA35M) X(rbCA45M) X(rbCA55M)
FASTRION_ENUM(TReinforcementBarSizeTypeCA, uint8_t, "CommonTypeDefs", FASTRION_TReinforcementBarSizeTypeCA)

#define FASTRION_TLoadFileResult(X)                                                                          \
    X(lfr_Success) X(lfr_Error_Invalid) X(lfr_Error_TooOld) X(lfr_Error_TooNew)
FASTRION_ENUM(TLoadFileResult, uint8_t, "CommonTypeDefs", FASTRION_TLoadFileResult)

#define FASTRION_TLightweightConcreteType(X) X(ctSandLightweight) X(ctAllLightweight)
FASTRION_ENUM(TLightweightConcreteType, uint8_t, "CommonTypeDefs", FASTRION_TLightweightConcreteType)

#define FASTRION_TDirectionType(X) X(Before) X(After)
FASTRION_ENUM(TDirectionType, uint8_t, "CommonTypeDefs", FASTRION_TDirectionType)

// One load dimension of a drawing; the drawings keep these in a dictionary keyed by an integer.
struct TLastMass {
    // The defaults of all four members make a fresh record fully defined, but nothing in it tells
    // an untouched record from one filled with zeros.
    int32_t SortOrder = 0;
    // lwNg is the first name of its list, and the list has no None entry, so a default record
    // already names a real load value. Code that fills the record has to set the kind explicitly.
    TLastMassWert Typ = lwNg;
    // An index, not a pointer: it does not follow when the loads are reordered or removed.
    int32_t LastIndex = 0; // the load
    int32_t MassIndex = 0; // the dimension
};
