/*
 * Declares the European check records from macro tables: a field table per class lists its
 * members, and one class list pairs each class with its parent. Expanding that list with
 * FASTRION_NACHWEIS_DECLARE yields the classes here; the .cpp expands it again for the definitions
 * and the registration. Each definition in turn expands the field table twice, once to copy the
 * members and once to register them, so a field added to a table reaches all these places
 * together. The tables attach no formula or range check to a field. The EN 1992-4 records inherit
 * from these classes and receive such a field as well.
 */
#pragma once
// The abstract check records of the European family, which the EN 1992-4 records extend too.
// One field table per class (type, name in declaration order; the names and their order are the
// document keys); FASTRION_NACHWEIS_DECLARE generates the classes from it, ParameterNachweis.cpp
// their Assign and registry declarations.
#include "model/ParameterNachweis.h"

// F is whichever macro the caller passes in: FASTRION_NACHWEIS_COPY turns F(double, FNEda) into
// "FNEda = s->FNEda;" and FASTRION_NACHWEIS_FIELD turns it into "PERSIST_FIELD(t, FNEda);".
// Entries stand side by side without commas because these expansions bring their own semicolons.
// The table must be called NWF_ plus the exact class name, since FASTRION_NACHWEIS_DEFINE pastes
// that name together.
#define NWF_TCustomNachweisZugAnkerEU(F)                                                                     \
    F(double, FNEda) F(double, FGammaMs) F(double, FNrks_a) F(double, FNRds_a)
// FNEda also occurs in other tables, but the classes are siblings, so each has its own member.
// Assigning a TCustomNachweisZugAnkerEU to this record does not carry FNEda over: the parent's
// Assign runs, then the dynamic_cast yields null and the method returns.
#define NWF_TCustomNachweisZugAnkerSchieneEU(F)                                                              \
    F(double, FNEda) F(double, FNRks_c) F(double, FGammaMsc) F(double, FNRds_c)
#define NWF_TCustomNachweisZugProfilschenkelEU(F) F(double, FGammaMsl) F(double, FNRds_l) F(double, FNrks_l)
// Holds the single field FGammaMs. TZugSchraubeEN1992_4 adds FNEd_cb, FNrks and FNRds, so code
// that holds only this base type needs a cast to reach them.
#define NWF_TCustomNachweisZugSchraubeEU(F) F(double, FGammaMs)
#define NWF_TCustomNachweisZugBiegungSchieneEU(F)                                                            \
    F(double, FMRds_flex) F(double, FGammaMs_flex) F(double, FMRks_flex)
// Upper and lower case count in these names. FNrkp here and FNRkp in
// TCustomNachweisDynamicHerausziehenEU are different identifiers, and evening out the spelling
// would rename a document key.
#define NWF_TCustomNachweisZugHerausziehenEU(F)                                                              \
    F(double, FNrdp) F(double, FNEda) F(double, FGammaMp) F(double, FNrkp) F(double, FNrkc0)
// In a table of several lines, each line but the last needs its trailing backslash. A // comment
// inside would swallow the rest of the table, because lines are joined before comments are
// removed, so notes belong above the #define.
#define NWF_TCustomNachweisZugBetonausbruchEU(F)                                                             \
    F(double, FNRdc)                                                                                         \
    F(double, FNrkc) F(double, FNEda) F(double, FGammamc) F(double, FNrkc0) F(double, Fc1) F(double, Fc2)    \
        F(double, Fccrn) F(double, Fscrn) F(double, Fhef) F(double, FPsi_ren) F(double, FPsiAN)
// Shares FNEda, FNrkc0, Fc1, Fc2, Fhef, FPsi_ren and FPsiAN with the Betonausbruch table above,
// but has Fccrsp and Fscrsp where that one has Fccrn and Fscrn. Neither class inherits from the
// other, so a change to a shared field has to be made in both tables.
#define NWF_TCustomNachweisZugSpaltenEU(F)                                                                   \
    F(double, FNRdsp)                                                                                        \
    F(double, FNrksp) F(double, FNEda) F(double, FGammamsp) F(double, FNrkc0) F(double, Fc1) F(double, Fc2)  \
        F(double, Fccrsp) F(double, Fscrsp) F(double, Fhef) F(double, FPsi_ren) F(double, FPsiAN)            \
            F(double, FPsi_hsp) F(double, FNrk0) F(double, FNrkp)
// Flb is a LengthRecord here, while TCustomNachweisQuerRebarTailsVerbundEU and
// TCustomNachweisZugBetonversagenRebarEU hold it as a plain double. Code meant for several records
// cannot assume one type from the name.
#define NWF_TCustomNachweisZugZulageBewehrungEU(F)                                                           \
    F(LengthRecord, Flb) F(double, FNRdre) F(double, FNEdrea) F(double, FNRkre)
#define NWF_TCustomNachweisZugVerbundversagenEU(F) F(LengthRecord, Flb) F(double, FNEdrea) F(double, FNrda)
#define NWF_TCustomNachweisQuerQuerSchraubeEU(F) F(double, FGammaMsv) F(double, FVrks) F(double, FVrds)
#define NWF_TCustomNachweisQuerAnkerEU(F)                                                                    \
    F(double, FVEda) F(double, FVrdsa) F(double, FGammaMsav) F(double, FVRksa)
#define NWF_TCustomNachweisQuerAnkerSchieneEU(F)                                                             \
    F(double, FVEda) F(double, FVEdac) F(double, FVRksc) F(double, FGammaMscav) F(double, FVrdsc)
#define NWF_TCustomNachweisQuerAufbiegungSchieneEU(F)                                                        \
    F(double, FGammaMs_l) F(double, FGammaInst) F(double, FVrks_l) F(double, FVrds)
// FMrks0 and FMrks are stored independently. Assign copies both as they are, and setting one does
// not update the other.
#define NWF_TCustomNachweisQuerMitHebelarmEU(F)                                                              \
    F(double, Fl) F(double, FGammaMsv) F(double, FVrks) F(double, FMrks0) F(double, FMrks) F(double, FVrds)
// Overlaps with the Betonausbruch table but spells some names differently: FPsi_reN, FPsi_AN and
// FGammaMc here, FPsi_ren, FPsiAN and FGammamc there. A template that uses the names of one class
// will not compile for the other.
#define NWF_TCustomNachweisQuerPryOutEU(F)                                                                   \
    F(double, FNrkc0)                                                                                        \
    F(double, FGammaMc) F(double, FNrkc) F(double, FVrkcp) F(double, FVRdcp) F(double, Fc1) F(double, Fc2)   \
        F(double, Fccrn) F(double, Fscrn) F(double, Fhef) F(double, FPsi_reN) F(double, FPsi_AN)
// Root of the deepest chain of these records: TQuerBetonkantenbruchEN1992_4 extends it, then
// TCustomQuerbetonkantenbruchQEVEN1992_4, then the two QEV leaves. Before adding a field, check
// the tables down that chain, since a repeated name would hide the one declared here and leave two
// members in one object.
#define NWF_TCustomNachweisQuerBetonkantenbruchEU(F)                                                         \
    F(double, FAcv)                                                                                          \
    F(double, FAcv0) F(double, FC1) F(double, Fccrv) F(double, FGammaMc) F(double, Fhef) F(double, FPsi_rev) \
        F(double, FVEda) F(double, FVRdc) F(double, FVrkc) F(double, FVrkc0)
#define NWF_TCustomNachweisQuerZulageBewehrungEU(F)                                                          \
    F(double, FVeda) F(double, FC1) F(double, FExzentrizitaet) F(double, FVrkre) F(LengthRecord, Fds)
#define NWF_TCustomNachweisQuerVerbundversagenEU(F)                                                          \
    F(double, FVeda)                                                                                         \
    F(LengthRecord, Flb) F(double, FExzentrizitaet) F(double, FGammaMc) F(LengthRecord, Fds) F(double, Fl_1)
// Line breaks have no effect on the order: members follow from left to right as FVrkcReMax, FC1,
// FVrdRe, Flb and so on. Inserting a field in the middle moves all later ones back.
#define NWF_TCustomNachweisQuerDozizoEU(F)                                                                   \
    F(double, FVrkcReMax)                                                                                    \
    F(double, FC1) F(double, FVrdRe) F(LengthRecord, Flb) F(double, FExzentrizitaet) F(double, FGammaMsre)   \
        F(double, FVrkc0) F(double, FVed) F(double, FC1Strich) F(double, FGammaMc)
// Fds is a double here and in the next table, but a LengthRecord in the QuerZulageBewehrung and
// QuerVerbundversagen tables above.
#define NWF_TCustomNachweisQuerRebarTailsStahlEU(F)                                                          \
    F(double, Fx)                                                                                            \
    F(double, FAs_Fyk) F(double, FVed) F(double, Fa_s) F(double, FV_Rdre) F(double, FFyk) F(double, Fds)
#define NWF_TCustomNachweisQuerRebarTailsVerbundEU(F)                                                        \
    F(double, Fc_d)                                                                                          \
    F(double, FAlpha2) F(double, Fl_bMin) F(double, Flb) F(double, FEta2) F(double, Fl_bd) F(double, FEta1)  \
        F(double, FSigma_sd) F(double, Fx) F(double, Fl_b_rqd) F(double, Ffbd) F(double, FVed)               \
            F(double, FSigmaRd) F(double, FNa_Ed) F(double, Ffctd) F(double, Fds)
// The type is chosen per field, so a double can stand among StressRecord members. A record type
// used here must support plain assignment, because Assign expands to "Ffcd = s->Ffcd;".
#define NWF_TCustomNachweisBetondruckSpannungEU(F)                                                           \
    F(StressRecord, Ffcd) F(double, FGammac) F(StressRecord, FSigmaB) F(StressRecord, FFck_cube)
#define NWF_TCustomNachweisDynamicStahlversagenAnkerEU(F)                                                    \
    F(double, FDeltaNRksoo)                                                                                  \
    F(double, FDeltaNRds) F(double, FNedmin) F(double, FGammaMs) F(double, FDeltaNEda)                       \
        F(double, FDeltaNRks0) F(double, FNRks) F(double, FGammaMsfat) F(double, FGammaMsfatn)
// Matches the table above except for one field: FDeltaNEd, in second place here, stands against
// FDeltaNEda in fifth place there. Sharing one table would therefore change both a name and the
// order in one of the two records.
#define NWF_TCustomNachweisDynamicStahlversagenLasteinleitungEU(F)                                           \
    F(double, FDeltaNRksoo)                                                                                  \
    F(double, FDeltaNEd) F(double, FDeltaNRds) F(double, FNedmin) F(double, FGammaMs) F(double, FDeltaNRks0) \
        F(double, FNRks) F(double, FGammaMsfat) F(double, FGammaMsfatn)
#define NWF_TCustomNachweisDynamicBetonausbruchEU(F)                                                         \
    F(double, FNRkc)                                                                                         \
    F(double, FNedmin) F(double, FDeltaNEda) F(double, FDeltaNRdc0) F(double, FDeltaNRdc)                    \
        F(double, FGammaMc)
#define NWF_TCustomNachweisDynamicHerausziehenEU(F)                                                          \
    F(double, FDeltaNRdp0)                                                                                   \
    F(double, FDeltaRdp) F(double, FNedmin) F(double, FGammaMp) F(double, FDeltaNEda) F(double, FNRkp)
// Close to TCustomNachweisQuerRebarTailsVerbundEU but spelled differently: Falpha2, Feta1 and Flbd
// here, FAlpha2, FEta1 and Fl_bd there, while Flb, Ffbd, Ffctd and FSigmaRd match exactly. Flb and
// Flb_ are two separate members, as are Flbrqd and Flbrqd_max.
#define NWF_TCustomNachweisZugBetonversagenRebarEU(F)                                                        \
    F(double, Flb_)                                                                                          \
    F(double, Fc_min) F(double, FNEda) F(double, Falpha2) F(double, Flbrqd) F(double, FGammaMs)              \
        F(double, FAuslastungLaenge) F(double, Flb) F(double, Feta2) F(double, FSigmasu) F(double, Feta1)    \
            F(double, FAuslastungStahl) F(double, Flbmin) F(double, Flbd) F(double, FSigmaRd)                \
                F(double, FSigmasd) F(double, Ffctd) F(double, Flbrqd_max) F(double, Ffbd)

// C is called once per row with class and parent. Rows have no separators, so C must produce
// complete declarations or statements; FASTRION_NACHWEIS_REGISTER, for one, ends in its own
// semicolon and ignores the parent. A new class needs a field table above and a row here. Renaming
// a class also changes its registered name, which is built as
// "ParameterNachweisCustomEU.TCustomNachweisZugAnkerEU" for the first row.
#define FASTRION_PARAMETERNACHWEISCUSTOMEU_CLASSES(C)                                                        \
    C(TCustomNachweisZugAnkerEU, TNachweis)                                                                  \
    C(TCustomNachweisZugAnkerSchieneEU, TNachweis)                                                           \
    C(TCustomNachweisZugProfilschenkelEU, TNachweis)                                                         \
    C(TCustomNachweisZugSchraubeEU, TNachweis)                                                               \
    C(TCustomNachweisZugBiegungSchieneEU, TNachweis)                                                         \
    C(TCustomNachweisZugHerausziehenEU, TNachweis)                                                           \
    C(TCustomNachweisZugBetonausbruchEU, TNachweis)                                                          \
    C(TCustomNachweisZugSpaltenEU, TNachweis)                                                                \
    C(TCustomNachweisZugZulageBewehrungEU, TNachweis)                                                        \
    C(TCustomNachweisZugVerbundversagenEU, TNachweis)                                                        \
    C(TCustomNachweisQuerQuerSchraubeEU, TNachweis)                                                          \
    C(TCustomNachweisQuerAnkerEU, TNachweis)                                                                 \
    C(TCustomNachweisQuerAnkerSchieneEU, TNachweis)                                                          \
    C(TCustomNachweisQuerAufbiegungSchieneEU, TNachweis)                                                     \
    C(TCustomNachweisQuerMitHebelarmEU, TNachweis)                                                           \
    C(TCustomNachweisQuerPryOutEU, TNachweis)                                                                \
    C(TCustomNachweisQuerBetonkantenbruchEU, TNachweis)                                                      \
    C(TCustomNachweisQuerZulageBewehrungEU, TNachweis)                                                       \
    C(TCustomNachweisQuerVerbundversagenEU, TNachweis)                                                       \
    C(TCustomNachweisQuerDozizoEU, TNachweis)                                                                \
    C(TCustomNachweisQuerRebarTailsStahlEU, TNachweis)                                                       \
    C(TCustomNachweisQuerRebarTailsVerbundEU, TNachweis)                                                     \
    C(TCustomNachweisBetondruckSpannungEU, TNachweis)                                                        \
    C(TCustomNachweisDynamicStahlversagenAnkerEU, TNachweis)                                                 \
    C(TCustomNachweisDynamicStahlversagenLasteinleitungEU, TNachweis)                                        \
    C(TCustomNachweisDynamicBetonausbruchEU, TNachweis)                                                      \
    C(TCustomNachweisDynamicHerausziehenEU, TNachweis)                                                       \
    C(TCustomNachweisZugBetonversagenRebarEU, TNachweis)

// Has to stay below the tables and the list, because macros are looked up where they are expanded
// and a table defined further down would not be found.
FASTRION_PARAMETERNACHWEISCUSTOMEU_CLASSES(FASTRION_NACHWEIS_DECLARE)
