/*
 * Builds a family of check record classes with two layers of macros. The NWF_ tables hold the
 * fields of one class each, and FASTRION_PARAMETERNACHWEISUS_CLASSES lists the classes with their
 * parents. That list takes another macro as its argument and applies it to each row: the end of
 * this header passes the declaring macro, while ParameterNachweisUS.cpp passes one to define the
 * classes and one to register them. A new check therefore needs a table named NWF_ plus the class
 * name and one row in the list, and the expansions stay in step.
 */
#pragma once
// The check records of the North-American practice (US imperial and metric, Canada).
// One field table per class (type, name in declaration order; the names and their order are the
// document keys); FASTRION_NACHWEIS_DECLARE generates the classes from it, ParameterNachweis.cpp
// their Assign and registry declarations.
#include "model/ParameterNachweis.h"

// F is a macro supplied by the user of the table; it gets the type and the name of each field in
// turn. The entries stand side by side without a separator, so F has to bring its own punctuation,
// such as the semicolon of a member declaration.
#define NWF_TZugAnkerUS(F) F(double, FNsa) F(double, FNsa_phi) F(double, FNuaa) F(double, FPhi)
#define NWF_TZugAnkerSchieneUS(F) F(double, FNsc) F(double, FNsc_phi) F(double, FNuaa) F(double, FPhi)
#define NWF_TZugProfilschenkelUS(F) F(double, FNsl) F(double, FNua) F(double, FNsl_phi)
#define NWF_TZugSchraubeUS(F) F(double, FNss_phi) F(double, FNua)
// Spelling matters down to the case, because the names are document keys: FMUa here, FMuay in the
// next table, and FNUaa in TZugVerbundversagenUS against FNuaa in TZugAnkerUS must be kept as they
// stand.
#define NWF_TZugBiegungSchieneUS(F) F(double, FMsflex_phi) F(double, FMUa)
// FIsQEV is a bool among doubles, so a macro passed as F must cope with mixed field types and not
// assume double.
#define NWF_TQuerYBiegungQEV_US(F)                                                                           \
    F(double, FMuay) F(double, FPhi) F(double, FMsy) F(double, FPhiMsy) F(bool, FIsQEV)
// Flb is a plain double here but a LengthRecord in TZugZulageBewehrungUS, TZugVerbundversagenUS
// and TQuerDozizoUS. The double carries no unit of its own, so code that moves the value from one
// class to another has to settle the unit itself.
#define NWF_TZugBetonversagenRebarUS(F)                                                                      \
    F(double, Fa)                                                                                            \
    F(double, FAuslastungLaenge) F(double, FAuslastungStahl) F(double, Fcb) F(double, Ffc) F(double, Ffy)    \
        F(double, Fktr) F(double, FLambda) F(double, Flb) F(double, Flbx) F(double, Fld) F(double, Fldfy)    \
            F(double, FNuaa) F(double, FPsie) F(double, FPsis) F(double, FPsit) F(double, FSigmad)
#define NWF_TZugHerausziehenUS(F) F(double, FNp) F(double, FNp_phi) F(double, FNuaa) F(double, FPsicp)
// FFc here and Ffc in TZugBetonversagenRebarUS differ only in case, as do FPsi_cN here and FPsi_cn
// in TCustomQuerPryOutUS. Code written for one class does not compile unchanged against the other.
#define NWF_TZugBetonausbruchUS(F)                                                                           \
    F(double, Fc1)                                                                                           \
    F(double, Fc2) F(double, Fccrn) F(double, FFc) F(double, Fhef) F(double, FLambda) F(double, FNb)         \
        F(double, FNcb) F(double, FNcb_phi) F(double, FNuaa) F(double, FPsi_chN) F(double, FPsi_cN)          \
            F(double, FPsi_con) F(double, FPsi_cpN) F(double, FPsi_en) F(double, FPsi_sn) F(double, Fscrn)
#define NWF_TZugZulageBewehrungUS(F)                                                                         \
    F(double, FNrea_phi) F(LengthRecord, Flb) F(double, FNurea) F(double, FNrea)
#define NWF_TZugVerbundversagenUS(F)                                                                         \
    F(double, FNrea_phi) F(LengthRecord, Flb) F(double, FNUaa) F(double, FLambda)
// Holds the fields common to the X and Y variants. Both derived classes inherit them, so a field
// added here turns up in both and must not be repeated in their tables, or the derived member
// would hide the inherited one.
#define NWF_TCustomQuerAnkerUS(F) F(double, FVsa_phi) F(double, FVuaa) F(double, FPhi) F(double, FVsa)
#define NWF_TQuerYAnkerUS(F) F(double, FAlpha)
// Expands to nothing: the class has no fields beyond those of TCustomQuerAnkerUS. It is still a
// type of its own, so an X result can be told from a Y result by its class.
#define NWF_TQuerXAnkerUS(F)
#define NWF_TQuerSchraubeUS(F) F(double, FVss_phi) F(double, FVua)
#define NWF_TCustomQuerAnkerSchieneUS(F)                                                                     \
    F(double, FPhi) F(double, FVsc) F(double, FVsc_phi) F(double, FVuaa) F(double, FVuaac)
#define NWF_TQuerYAnkerSchieneUS(F) F(double, FAlpha)
#define NWF_TQuerXAnkerSchieneUS(F)
#define NWF_TCustomQuerAufbiegungSchieneUS(F)                                                                \
    F(double, FVua) F(double, FVsl_phi) F(double, FPhi) F(double, FVsl)
#define NWF_TQuerYAufbiegungSchieneUS(F) F(double, FAlpha)
#define NWF_TQuerXAufbiegungSchieneUS(F)
#define NWF_TQuerMitHebelarmUS(F)                                                                            \
    F(double, FVua)                                                                                          \
    F(double, Fl) F(double, FVss) F(double, FMss) F(double, FVss_phi) F(double, FNua) F(double, FNss_phi)
// Neither FVuaax nor FVuaay is in this parent: the X class adds the one and the Y class the other.
// Code that holds only a TCustomQuerPryOutUS has to find out the actual class before it can read
// either.
#define NWF_TCustomQuerPryOutUS(F)                                                                           \
    F(double, Fc1)                                                                                           \
    F(double, Fc2) F(double, Fccrn) F(double, Fhef) F(double, Fkcp) F(double, FLambda) F(double, FNb)        \
        F(double, FNcb) F(double, FPsi_chN) F(double, FPsi_cn) F(double, FPsi_con) F(double, FPsi_cpN)       \
            F(double, FPsi_edn) F(double, FPsi_ren) F(double, FPsi_sn) F(double, Fscrn) F(double, FVcp)      \
                F(double, FVcp_phi)
#define NWF_TQuerXPryOutUS(F) F(double, FVuaax)
#define NWF_TQuerYPryOutUS(F) F(double, FVuaay) F(bool, FHasSupplementaryReinforcement)
#define NWF_TQuerRebarTailsStahlUS(F)                                                                        \
    F(double, FA_s)                                                                                          \
    F(double, FA_s_f_y) F(double, Ff_y) F(double, FPhiV_ca) F(double, FR_phi) F(double, FRV_ca)              \
        F(double, FV_ua) F(double, Fx) F(double, Fds)
// Fk2, Fk3, Fk1 and Fk4 stand in that order, with other fields between the first two. Sorting them
// by number would change the key order of the document. TQuerBetonkantenbruchCAN_QEV has the same
// four names in ascending order.
#define NWF_TQuerRebarTailsVerbundUS(F)                                                                      \
    F(double, Fl_b)                                                                                          \
    F(double, Fd_cs) F(double, Fc_b) F(double, FPsi_t) F(double, FA_b) F(double, Fl_d) F(double, Ff_c)       \
        F(double, Fd_b) F(double, Fk_tr) F(double, Fa) F(double, Fx) F(double, Fl_bx) F(double, Ff_y)        \
            F(double, FLambda) F(double, FPsi_e) F(double, Fdcs_ktr) F(double, Fk2) F(double, Fl_d_fy)       \
                F(double, FSigma_d) F(double, FV_ua) F(double, Fk3) F(double, Fk1) F(double, Fk4)            \
                    F(double, FN_a_ua) F(double, FPsi_s)
// Parent of the two _QEV classes below, which inherit these fields.
// TQuerBetonkantenbruchParallelUS repeats names such as FVb and FPsi_hv but derives from
// TNachweis, so a pointer to this class cannot refer to one.
#define NWF_TQuerBetonkantenbruchUS(F)                                                                       \
    F(double, FAlpha_p)                                                                                      \
    F(double, FC1) F(double, Fccrv) F(double, Fhef) F(double, FLambda) F(double, FPsi_90v)                   \
        F(double, FPsi_cov) F(double, FPsi_cv) F(double, FPsi_hv) F(double, FPsi_sv) F(double, FPsirev)      \
            F(double, FV0_C) F(double, FVb) F(double, FVcb) F(double, FVcb_phi) F(double, FVuaa)
// FTCalc_max, FPsi_stv, FIsQEV and others occur here and again in TQuerBetonkantenbruchCAN_QEV,
// but not in the common parent. They are separate members of sibling classes: code that has a
// TQuerBetonkantenbruchUS must cast to the right one of the two, and renaming such a field has to
// be done in both tables.
#define NWF_TQuerBetonkantenbruchUS_QEV(F)                                                                   \
    F(double, FPsi_t)                                                                                        \
    F(double, Fdb) F(double, FAs_re) F(double, FKtr) F(double, Fcb) F(double, FPsi_e) F(double, Ffy_re)      \
        F(double, Ffc_sqrt) F(double, FPsi_s) F(double, FNbond_re) F(double, FNRd_re) F(double, FVbond_re)   \
            F(double, FVRd_re) F(double, FVRd_a) F(double, Fl1_re) F(double, FBeta_2) F(double, FBeta_1)     \
                F(double, Fexz) F(double, FTCalc_max) F(double, FPhi_QEV) F(double, FPhiVst)                 \
                    F(double, FPsi_stv) F(bool, FIsQEV) F(double, FLambda_bond)
#define NWF_TQuerBetonkantenbruchCAN_QEV(F)                                                                  \
    F(double, FTCalc_max)                                                                                    \
    F(double, FNRd_re) F(double, FVbond_re) F(double, FNbond_re) F(double, FVRd_re) F(double, FVRd_a)        \
        F(double, FAb_re) F(double, Fdcs) F(double, Ffc_sqrt) F(double, Fld) F(double, Fdb) F(double, FKtr)  \
            F(double, Ffy_re) F(double, Fk1) F(double, Fk2) F(double, Fk3) F(double, Fk4) F(double, FBeta_1) \
                F(double, FBeta_2) F(double, Fexz) F(double, FPsi_stv) F(double, FRVst) F(double, FRphi)     \
                    F(bool, FIsQEV)
#define NWF_TQuerBetonkantenbruchParallelUS(F)                                                               \
    F(double, FVb)                                                                                           \
    F(double, FC1) F(double, FPsi_hv) F(double, FPsi_cv) F(double, FVcb) F(double, FVuaa)                    \
        F(double, FPsi_90v) F(double, FPsi_edv) F(double, FV0_C) F(double, Fhef) F(double, FVcb_phi)         \
            F(double, Fda) F(double, Fle) F(double, FAcv0) F(double, FAcv) F(double, FLambda)
#define NWF_TQuerZulageBewehrungLoadUS(F)                                                                    \
    F(double, FVUa) F(double, FVcb) F(double, FVcamax) F(double, FSigmaRe) F(double, FVca_phi)
// FVrkcAsFyk2 precedes FVrkcAsFyk1 in key order. GetVrkCAsFyk returns the smaller of the two, so
// both have to be set: 12.5 and 9.0 give 9.0, and a value left at 0 would win over a positive one.
#define NWF_TQuerDozizoUS(F)                                                                                 \
    F(double, FAlpha_p)                                                                                      \
    F(double, FC1) F(double, Fccrv) F(double, FAlpha_hv) F(double, FVed) F(double, FVrdRe)                   \
        F(double, FAlpha_cv) F(double, FVrkc0) F(LengthRecord, Flb) F(double, FExzentrizitaet)               \
            F(double, FVrkcReMax) F(double, FVrkcAsFyk2) F(double, FVrkcAsFyk1) F(double, FC1Strich)         \
                F(double, FAlpha_sv) F(double, FLambda)
#define NWF_TBetondruckSpannungUS(F) F(StressRecord, Ffcd) F(StressRecord, FSigmaB)
#define NWF_TDynamicUS(F) F(double, FbetaV) F(double, FbetaN)

// C receives the class, its parent and, if needed, the text of further members. A row must come
// after the row of its parent, since a C++ base class has to be complete where another derives
// from it: TCustomQuerAnkerUS therefore precedes TQuerYAnkerUS and TQuerXAnkerUS. A macro passed
// as C needs a variadic tail, because the TQuerDozizoUS row has three arguments and the others
// have two.
#define FASTRION_PARAMETERNACHWEISUS_CLASSES(C)                                                              \
    C(TZugAnkerUS, TNachweis)                                                                                \
    C(TZugAnkerSchieneUS, TNachweis)                                                                         \
    C(TZugProfilschenkelUS, TNachweis)                                                                       \
    C(TZugSchraubeUS, TNachweis)                                                                             \
    C(TZugBiegungSchieneUS, TNachweis)                                                                       \
    C(TQuerYBiegungQEV_US, TNachweis)                                                                        \
    C(TZugBetonversagenRebarUS, TNachweis)                                                                   \
    C(TZugHerausziehenUS, TNachweis)                                                                         \
    C(TZugBetonausbruchUS, TNachweis)                                                                        \
    C(TZugZulageBewehrungUS, TNachweis)                                                                      \
    C(TZugVerbundversagenUS, TNachweis)                                                                      \
    C(TCustomQuerAnkerUS, TNachweis)                                                                         \
    C(TQuerYAnkerUS, TCustomQuerAnkerUS)                                                                     \
    C(TQuerXAnkerUS, TCustomQuerAnkerUS)                                                                     \
    C(TQuerSchraubeUS, TNachweis)                                                                            \
    C(TCustomQuerAnkerSchieneUS, TNachweis)                                                                  \
    C(TQuerYAnkerSchieneUS, TCustomQuerAnkerSchieneUS)                                                       \
    C(TQuerXAnkerSchieneUS, TCustomQuerAnkerSchieneUS)                                                       \
    C(TCustomQuerAufbiegungSchieneUS, TNachweis)                                                             \
    C(TQuerYAufbiegungSchieneUS, TCustomQuerAufbiegungSchieneUS)                                             \
    C(TQuerXAufbiegungSchieneUS, TCustomQuerAufbiegungSchieneUS)                                             \
    C(TQuerMitHebelarmUS, TNachweis)                                                                         \
    C(TCustomQuerPryOutUS, TNachweis)                                                                        \
    C(TQuerXPryOutUS, TCustomQuerPryOutUS)                                                                   \
    C(TQuerYPryOutUS, TCustomQuerPryOutUS)                                                                   \
    C(TQuerRebarTailsStahlUS, TNachweis)                                                                     \
    C(TQuerRebarTailsVerbundUS, TNachweis)                                                                   \
    C(TQuerBetonkantenbruchUS, TNachweis)                                                                    \
    C(TQuerBetonkantenbruchUS_QEV, TQuerBetonkantenbruchUS)                                                  \
    C(TQuerBetonkantenbruchCAN_QEV, TQuerBetonkantenbruchUS)                                                 \
    C(TQuerBetonkantenbruchParallelUS, TNachweis)                                                            \
    C(TQuerZulageBewehrungLoadUS, TNachweis)                                                                 \
    C(TQuerDozizoUS, TNachweis, double GetVrkCAsFyk() const;)                                                \
    C(TBetondruckSpannungUS, TNachweis)                                                                      \
    C(TDynamicUS, TNachweis)

// Turns the rows into class declarations. The field tables have to be defined by this point,
// because macros are expanded where they are used.
FASTRION_PARAMETERNACHWEISUS_CLASSES(FASTRION_NACHWEIS_DECLARE)
