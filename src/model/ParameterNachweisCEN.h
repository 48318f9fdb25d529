/*
 * Generates a family of value records from macro tables. Each NWF_ table lists the fields a class
 * adds to its parent, the class list names each class with its parent, and the last line expands
 * both into real classes. The list is passed a macro as its argument, so the same entries can also
 * produce definitions and registration calls elsewhere. A change therefore starts in a table or in
 * the list, not in a class body.
 */
#pragma once
// The check records of the European design method (Europe, Hong Kong).
// One field table per class (type, name in declaration order; the names and their order are the
// document keys); FASTRION_NACHWEIS_DECLARE generates the classes from it, ParameterNachweis.cpp
// their Assign and registry declarations.
#include "model/ParameterNachweisCustomEU.h"

// A class that adds no fields still needs its empty table. The generator pastes NWF_ and the class
// name together, and without a macro of that name the class body would not compile.
#define NWF_TZugAnkerEU(F)
#define NWF_TZugAnkerSchieneEU(F)
// The generated members are value-initialised, so these numbers start at 0 until a check fills
// them.
#define NWF_TZugProfilschenkelEU(F) F(double, FNEd) F(double, Fss) F(double, Fsslb)
#define NWF_TZugSchraubeEU(F) F(double, FNEd) F(double, FNrkss) F(double, FNRdss)
#define NWF_TZugBiegungSchieneEU(F) F(double, FMEd)
#define NWF_TZugBetonversagenRebarEU(F)
#define NWF_TZugHerausziehenEU(F) F(double, FPsi_ucrn) F(double, FPsi_c)
// Falpha_ch is written with a small a, unlike FAlpha_ch in the pry-out table. As names are
// document keys, the two spellings cannot be unified without changing the keys.
#define NWF_TZugBetonausbruchEU(F)                                                                           \
    F(double, FAlpha_sn)                                                                                     \
    F(double, FPsi_ucrn) F(double, Falpha_ch) F(double, FAlpha_cn) F(double, FAlpha_en) F(double, FFck_cube)
// FGammaMsre appears in several tables. The classes do not derive from each other, so each has its
// own member, and Assign between them does not carry it over.
#define NWF_TZugZulageBewehrungEU(F) F(double, FGammaMsre)
#define NWF_TZugVerbundversagenEU(F)
#define NWF_TQuerSchraubeEU(F) F(double, FVEd)
#define NWF_TQuerAnkerEU(F)
#define NWF_TQuerAnkerSchieneEU(F)
#define NWF_TQuerAufbiegungSchieneEU(F) F(double, FVEd)
#define NWF_TQuerMitHebelarmEU(F) F(double, FVEd) F(double, FNEd) F(double, FNRdss)
// A shared base for the two pry-out records below. They inherit these factors and add one force
// each, and their Assign copies the factors through this class first.
#define NWF_TCustomQuerPryOutEU(F)                                                                           \
    F(double, FAlpha_sn)                                                                                     \
    F(double, FPsi_ucrn) F(double, FAlpha_ch) F(double, FAlpha_cn) F(double, FAlpha_en) F(double, Fk5)
#define NWF_TQuerYPryOutEU(F) F(double, FVeday)
#define NWF_TQuerXPryOutEU(F) F(double, FVedax)
#define NWF_TQuerRebarTailsStahlEU(F) F(double, FGammaMsre)
#define NWF_TQuerRebarTailsVerbundEU(F)
#define NWF_TQuerBetonkantenbruchEU(F)                                                                       \
    F(double, FAlpha_hv)                                                                                     \
    F(double, FAlpha_cv) F(double, FAlpha_90v) F(double, FAlpha_sv) F(double, FAlpha_P) F(double, FV0_C)
// Shares its parent with TQuerBetonkantenbruchEU but does not derive from it, which is why FV0_C
// is listed in both tables. Assigning one record to the other copies the fields of the common
// ancestors and leaves FV0_C alone.
#define NWF_TQuerBetonkantenbruchParallelEU(F)                                                               \
    F(double, FPsi_hv)                                                                                       \
    F(double, FPsi_Alphav) F(double, FPsi_sv) F(double, FV0_C) F(double, Fk1) F(double, Fdnom)               \
        F(double, FAlpha) F(double, Fbeta) F(double, Flf)
// Flb is a LengthRecord and carries its unit; the other fields in these tables are plain doubles,
// so their unit is not visible in the type.
#define NWF_TQuerZulageBewehrungEU(F)                                                                        \
    F(double, FAnzahlWirksam) F(double, FGammaMsre) F(double, FNrdre) F(LengthRecord, Flb)
#define NWF_TQuerVerbundversagenEU(F) F(double, FNrdre)
// The fields ending in 1 and 2 belong together in pairs. GetVrkCBondHook adds bond and hook within
// a pair before it takes the smaller sum, and GetVrkCAsFyk takes the smaller of the two AsFyk
// values. FVrkcAsFyk2 stands before FVrkcAsFyk1, and this order is part of the document layout.
#define NWF_TQuerDozizoEU(F)                                                                                 \
    F(double, FAlpha_p)                                                                                      \
    F(double, FAlpha_hv) F(double, FAlpha_cv) F(double, FAlpha_sv) F(double, Fccrv) F(double, FVrkcBond1)    \
        F(double, FVrkcHook1) F(double, FVrkcBond2) F(double, FVrkcHook2) F(double, FVrkcAsFyk2)             \
            F(double, FVrkcAsFyk1)
#define NWF_TBetondruckSpannungEU(F)
#define NWF_TDynamicStahlversagenAnkerEU(F)
#define NWF_TDynamicStahlversagenLasteinleitungEU(F)
#define NWF_TDynamicBetonausbruchEU(F) F(double, FEtacdfat)
// FPsiucrN and FPsic are spelled differently from FPsi_ucrn and FPsi_c in TZugHerausziehenEU. They
// are separate keys, so code that reads both records must use each spelling where it belongs.
#define NWF_TDynamicHerausziehenEU(F) F(double, FPsiucrN) F(double, FPsic) F(double, FEtapdfat)

// Classes are generated in this order, so a parent from this list must come before its
// descendants: TCustomQuerPryOutEU precedes the Y and X records. An optional third argument is
// pasted into the class body as it stands, semicolons included; TQuerDozizoEU uses it to declare
// its two methods, whose bodies are written by hand.
#define FASTRION_PARAMETERNACHWEISCEN_CLASSES(C)                                                             \
    C(TZugAnkerEU, TCustomNachweisZugAnkerEU)                                                                \
    C(TZugAnkerSchieneEU, TCustomNachweisZugAnkerSchieneEU)                                                  \
    C(TZugProfilschenkelEU, TCustomNachweisZugProfilschenkelEU)                                              \
    C(TZugSchraubeEU, TCustomNachweisZugSchraubeEU)                                                          \
    C(TZugBiegungSchieneEU, TCustomNachweisZugBiegungSchieneEU)                                              \
    C(TZugBetonversagenRebarEU, TCustomNachweisZugBetonversagenRebarEU)                                      \
    C(TZugHerausziehenEU, TCustomNachweisZugHerausziehenEU)                                                  \
    C(TZugBetonausbruchEU, TCustomNachweisZugBetonausbruchEU)                                                \
    C(TZugZulageBewehrungEU, TCustomNachweisZugZulageBewehrungEU)                                            \
    C(TZugVerbundversagenEU, TCustomNachweisZugVerbundversagenEU)                                            \
    C(TQuerSchraubeEU, TCustomNachweisQuerQuerSchraubeEU)                                                    \
    C(TQuerAnkerEU, TCustomNachweisQuerAnkerEU)                                                              \
    C(TQuerAnkerSchieneEU, TCustomNachweisQuerAnkerSchieneEU)                                                \
    C(TQuerAufbiegungSchieneEU, TCustomNachweisQuerAufbiegungSchieneEU)                                      \
    C(TQuerMitHebelarmEU, TCustomNachweisQuerMitHebelarmEU)                                                  \
    C(TCustomQuerPryOutEU, TCustomNachweisQuerPryOutEU)                                                      \
    C(TQuerYPryOutEU, TCustomQuerPryOutEU)                                                                   \
    C(TQuerXPryOutEU, TCustomQuerPryOutEU)                                                                   \
    C(TQuerRebarTailsStahlEU, TCustomNachweisQuerRebarTailsStahlEU)                                          \
    C(TQuerRebarTailsVerbundEU, TCustomNachweisQuerRebarTailsVerbundEU)                                      \
    C(TQuerBetonkantenbruchEU, TCustomNachweisQuerBetonkantenbruchEU)                                        \
    C(TQuerBetonkantenbruchParallelEU, TCustomNachweisQuerBetonkantenbruchEU)                                \
    C(TQuerZulageBewehrungEU, TCustomNachweisQuerZulageBewehrungEU)                                          \
    C(TQuerVerbundversagenEU, TCustomNachweisQuerVerbundversagenEU)                                          \
    C(TQuerDozizoEU, TCustomNachweisQuerDozizoEU, double GetVrkCAsFyk() const;                               \
      double GetVrkCBondHook() const;)                                                                       \
    C(TBetondruckSpannungEU, TCustomNachweisBetondruckSpannungEU)                                            \
    C(TDynamicStahlversagenAnkerEU, TCustomNachweisDynamicStahlversagenAnkerEU)                              \
    C(TDynamicStahlversagenLasteinleitungEU, TCustomNachweisDynamicStahlversagenLasteinleitungEU)            \
    C(TDynamicBetonausbruchEU, TCustomNachweisDynamicBetonausbruchEU)                                        \
    C(TDynamicHerausziehenEU, TCustomNachweisDynamicHerausziehenEU)

// The tables are expanded here, so they must all be defined above this line. A table without an
// entry in the list produces no class, and an entry without a table does not compile.
FASTRION_PARAMETERNACHWEISCEN_CLASSES(FASTRION_NACHWEIS_DECLARE)
