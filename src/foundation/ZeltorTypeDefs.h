/*
 * Defines the enumerations that the design model, its results and the input pages share, each from
 * a list macro that is handed to FASTRION_ENUM. The records take their starting values from here,
 * such as nfOhneInteraktion and tnaNone. The enumerators are used without their type name, so they
 * share one scope and each must be unique across all lists: the prefix et already serves two
 * enums, and None, Beton and Bracket have no prefix at all. The drawing callback at the end is a
 * std::function, which throws std::bad_function_call when called empty.
 */
#pragma once
// Choices of the design model and its results. Names and ordinals are a stored format.
// The records of the same module are in ZeltorRecords.h (they need the value records).
#include "foundation/EnumNames.h"

#include <cstdint>
#include <functional>

// The position in the list is the ordinal: lltnone is 0, llt4a 1, llt4b 2. Since ordinals and
// names are stored, add new values only at the end and rename none. A value inserted before llt4a
// would make a stored 1 mean the new value and a stored 2 mean llt4a.
#define FASTRION_TLanglochType(X) X(lltnone) X(llt4a) X(llt4b)
// The list macro is passed by name, without arguments, so that FASTRION_ENUM can apply an X of its
// own to it. A new enum needs both parts: the list, and this line with the type name, the one-byte
// integer type, the module name and that same list.
FASTRION_ENUM(TLanglochType, uint8_t, "ZeltorTypeDefs", FASTRION_TLanglochType)

#define FASTRION_TLoadType(X) X(ltSingle) X(ltPair) X(ltRegular) X(ltNonregular) X(ltBracket)
FASTRION_ENUM(TLoadType, uint8_t, "ZeltorTypeDefs", FASTRION_TLoadType)

#define FASTRION_TVerbundbereich(X) X(VBI) X(VBII)
FASTRION_ENUM(TVerbundbereich, uint8_t, "ZeltorTypeDefs", FASTRION_TVerbundbereich)

#define FASTRION_TReinforcementTypeShearZulage(X) X(rtbNone) X(rtbZulage) X(rtbRegular) X(rtbRebarTails)
FASTRION_ENUM(TReinforcementTypeShearZulage, uint8_t, "ZeltorTypeDefs",
              FASTRION_TReinforcementTypeShearZulage)

#define FASTRION_TReinforcementTypeShear(X) X(rtsStab) X(rtsHaken)
FASTRION_ENUM(TReinforcementTypeShear, uint8_t, "ZeltorTypeDefs", FASTRION_TReinforcementTypeShear)

#define FASTRION_TReinforcementTypeTension(X) X(rttNone) X(rttZulage) X(rttRebarAnchor)
FASTRION_ENUM(TReinforcementTypeTension, uint8_t, "ZeltorTypeDefs", FASTRION_TReinforcementTypeTension)

// Values 5, 6, 7, 9, 11 and 12 are the bracket positions.
#define FASTRION_TChannelPosition(X)                                                                         \
    X(cpDecke)                                                                                               \
    X(cpWand) X(cpBoden) X(cpRippeUnten) X(cpRippeSeitlich) X(cpTopOfSlabBracket) X(cpFrontFaceBracket)      \
        X(cpGeneralBracket) X(cpStirnseitig) X(cpTwoRailsBracket) X(cpTwoRailsEqualLoads)                    \
            X(cpTopOfSlabBracket_QEV) X(cpGeneralBracket_QEV)
FASTRION_ENUM(TChannelPosition, uint8_t, "ZeltorTypeDefs", FASTRION_TChannelPosition)

// The channel positions with a bracket (the fixture sits on a bracket, not on the channel).
constexpr bool IsBracketPosition(TChannelPosition aPosition) {
    // Tests the enumerators by name, not by a range of ordinals, because the bracket positions are
    // not contiguous: cpStirnseitig (8) and cpTwoRailsEqualLoads (10) lie between them and give
    // false.
    switch (aPosition) {
    case cpTopOfSlabBracket:
    case cpFrontFaceBracket:
    case cpGeneralBracket:
    // Only this one of the two cpTwoRails positions counts as a bracket; cpTwoRailsEqualLoads
    // falls through to the default.
    case cpTwoRailsBracket:
    // The QEV positions are enumerators of their own, so the labels without the suffix do not
    // cover them.
    case cpTopOfSlabBracket_QEV:
    case cpGeneralBracket_QEV:
        return true;
    // Also takes in a value added to the list later: it compiles and gives false, so a new bracket
    // position must be entered above by hand. A number outside the list ends here too.
    default:
        return false;
    }
}

// clStandard is stored as 0 and clUser as 1; swapping them would turn each stored standard length
// into a user-defined one and the reverse.
#define FASTRION_TChannelLength(X) X(clStandard) X(clUser)
FASTRION_ENUM(TChannelLength, uint8_t, "ZeltorTypeDefs", FASTRION_TChannelLength)

#define FASTRION_TPlausibilityType(X)                                                                        \
    X(ptNone) X(ptLokalHinweis) X(ptGlobalHinweis) X(ptLokalError) X(ptGlobalError)
FASTRION_ENUM(TPlausibilityType, uint8_t, "ZeltorTypeDefs", FASTRION_TPlausibilityType)

#define FASTRION_TBemessungsvorschrift(X) X(bvCEN) X(bvETAG)
FASTRION_ENUM(TBemessungsvorschrift, uint8_t, "ZeltorTypeDefs", FASTRION_TBemessungsvorschrift)

#define FASTRION_TBewehrungsTyp(X) X(btKeine) X(btNormal) X(btDicht)
FASTRION_ENUM(TBewehrungsTyp, uint8_t, "ZeltorTypeDefs", FASTRION_TBewehrungsTyp)

#define FASTRION_TBauteilrand(X) X(brC11) X(brC12) X(brC21) X(brC22)
FASTRION_ENUM(TBauteilrand, uint8_t, "ZeltorTypeDefs", FASTRION_TBauteilrand)

#define FASTRION_TErgebnisTyp(X) X(etSchiene) X(etSchieneSchraube) X(etGlobalError)
FASTRION_ENUM(TErgebnisTyp, uint8_t, "ZeltorTypeDefs", FASTRION_TErgebnisTyp)

#define FASTRION_TQEVStabtyp(X) X(None) X(QEV_EUStab) X(QEV_CANStab) X(QEV_USStab)
FASTRION_ENUM(TQEVStabtyp, uint8_t, "ZeltorTypeDefs", FASTRION_TQEVStabtyp)

#define FASTRION_TResultStatus(X) X(rsOK_) X(rsNotOK) X(rs105)
FASTRION_ENUM(TResultStatus, uint8_t, "ZeltorTypeDefs", FASTRION_TResultStatus)

#define FASTRION_TInteraktionType(X)                                                                         \
    X(itAnkerBeton) X(itAnkerStahl) X(itLastSchiene) X(itLastSchraube) X(itAnkerConnectionStahl)
FASTRION_ENUM(TInteraktionType, uint8_t, "ZeltorTypeDefs", FASTRION_TInteraktionType)

#define FASTRION_TReportType(X) X(rtStueckliste) X(rtAuschreibungstexte) X(rtKurz) X(rtLang)
FASTRION_ENUM(TReportType, uint8_t, "ZeltorTypeDefs", FASTRION_TReportType)

#define FASTRION_TNavBarGroupType(X)                                                                         \
    X(Projektverwaltung)                                                                                     \
    X(SchieneSchraube) X(Beton) X(BewehrungFlaeche) X(BewehrungZug) X(BewehrungZulage) X(BewehrungQuer)      \
        X(Bracket) X(Laengszug) X(Belastung) X(Seismic) X(Ergebnis)
FASTRION_ENUM(TNavBarGroupType, uint8_t, "ZeltorTypeDefs", FASTRION_TNavBarGroupType)

#define FASTRION_TGrafikUpdateAction(X)                                                                      \
    X(uaNone)                                                                                                \
    X(uaRebuild) X(uaUpdate) X(uaUpdateMessage) X(uaZoomBeton) X(uaZoomSchiene) X(uaZoomLasten)              \
        X(uaZoomBewehrungZug) X(uaZoomBewehrungQuer) X(uaZoomBracket) X(uaZoomLaengszug)
FASTRION_ENUM(TGrafikUpdateAction, uint8_t, "ZeltorTypeDefs", FASTRION_TGrafikUpdateAction)

#define FASTRION_TNachweisFormat(X)                                                                          \
    X(nfOhneInteraktion)                                                                                     \
    X(nfFormel44_2) X(nfFormel44_3) X(nfFormel45_2) X(nfFormel3ThermeDiv1_2) X(nfFormel46_2)                 \
        X(nfFormel3ThermePowerAlpha) X(nfFormel3ThermePowerAlphaDiv0_9) X(nfLaengs) X(nfLaengsTR17080)       \
            X(nfLaengsTR17080Infinite) X(nfOhneInteraktion20) X(nfInteraktionOhneN0_2)                       \
                X(nfOhneInteraktionV0_2)
FASTRION_ENUM(TNachweisFormat, uint8_t, "ZeltorTypeDefs", FASTRION_TNachweisFormat)

#define FASTRION_TNachweisAuswahl(X) X(tnaNone) X(tna1) X(tna2)
FASTRION_ENUM(TNachweisAuswahl, uint8_t, "ZeltorTypeDefs", FASTRION_TNachweisAuswahl)

#define FASTRION_TZugBuegelForm(X) X(zbfWinkelBuegl) X(zbfGeraderBuegel)
FASTRION_ENUM(TZugBuegelForm, uint8_t, "ZeltorTypeDefs", FASTRION_TZugBuegelForm)

#define FASTRION_TBracketErgebnistyp(X) X(etDesign) X(etg) X(etq)
FASTRION_ENUM(TBracketErgebnistyp, uint8_t, "ZeltorTypeDefs", FASTRION_TBracketErgebnistyp)

#define FASTRION_TSeismicKategorieType(X) X(seikNone) X(seikAB) X(seikCDEF)
FASTRION_ENUM(TSeismicKategorieType, uint8_t, "ZeltorTypeDefs", FASTRION_TSeismicKategorieType)

#define FASTRION_TSeismicType(X) X(seiNone) X(seiOptionB) X(seiOptionC) X(seiOptionD)
FASTRION_ENUM(TSeismicType, uint8_t, "ZeltorTypeDefs", FASTRION_TSeismicType)

#define FASTRION_TVxCase(X) X(case1) X(case2) X(case3)
FASTRION_ENUM(TVxCase, uint8_t, "ZeltorTypeDefs", FASTRION_TVxCase)

// How input pages pass a drawing request on.
using TSetGrafikUpdateAction = std::function<void(TGrafikUpdateAction aGrafikUpdateAction)>;
