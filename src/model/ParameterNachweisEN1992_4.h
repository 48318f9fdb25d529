/*
 * Adds a second layer of check records on top of the European ones, generated from field tables
 * and a class list in the same way. A table lists only what its class adds; the remaining members
 * come from the parent named in the class list, which is a European record, another class of this
 * header or, in one case, TNachweis itself. The generated Assign climbs to the parent before it
 * copies its own fields, so two variants of one base can exchange their common part while the
 * fields particular to the target stay untouched. Where variants need a shared type, an
 * intermediate class stands between the European record and the leaves.
 */
#pragma once
// The check records of EN 1992-4 with its national variants and of AS 5216.
// One field table per class (type, name in declaration order; the names and their order are the
// document keys); FASTRION_NACHWEIS_DECLARE generates the classes from it, ParameterNachweis.cpp
// their Assign and registry declarations.
#include "model/ParameterNachweisCustomEU.h"

// An empty table still has to exist, because the generated Assign and declarePersistType refer to
// NWF_ plus the class name. Assign then amounts to the parent's copy, and the class differs from
// its parent by its type and its registered name, ParameterNachweisEN1992_4.TZugAnkerEN1992_4.
#define NWF_TZugAnkerEN1992_4(F)
#define NWF_TZugAnkerSchieneEN1992_4(F)
// FNrks_l_0 joins the inherited FNrks_l as a separate member; setting one leaves the other as it
// is.
#define NWF_TZugProfilschenkelEN1992_4(F)                                                                    \
    F(double, FNEd_cb) F(double, Fscb0) F(double, FslN) F(double, FNrks_l_0) F(double, FPsilN)
#define NWF_TZugSchraubeEN1992_4(F) F(double, FNEd_cb) F(double, FNrks) F(double, FNRds)
#define NWF_TZugBiegungSchieneEN1992_4(F) F(double, FMEd_ch)
// With TNachweis as its direct parent, this record gets none of the European fields, so its table
// has to name every value it needs beyond TNachweis. FIsQEV is declared anew in each QEV record
// that has it, as no common base provides the flag.
#define NWF_TQuerYBiegungQEV_EN1992_4(F)                                                                     \
    F(double, FMuay) F(double, FGammaS) F(double, FMRky) F(double, FMRdy) F(bool, FIsQEV)
// Has the same nine fields in the same order as TCustomQuerRebarTailsVerbundEN1992_4 below. The
// two classes have different European parents, and a row of the class list names just one parent,
// so the fields are repeated; a change to one table does not reach the other.
#define NWF_TZugBetonversagenRebarEN1992_4(F)                                                                \
    F(double, Ff_lctd)                                                                                       \
    F(double, FRho) F(double, Ff_ct_k0_05) F(double, Ff_lct_k0_05) F(double, Ffyk) F(double, Fgamma_s)       \
        F(double, Fgamma_c) F(double, Falpha_lct) F(bool, FIsNormalBeton)
#define NWF_TZugHerausziehenEN1992_4(F) F(double, Fk2) F(double, FAh) F(double, Ffck)
#define NWF_TZugBetonausbruchEN1992_4(F)                                                                     \
    F(double, Fk1) F(double, FPsi_ch_sN) F(double, FPsi_ch_eN) F(double, FPsi_ch_cN) F(double, Ffck)
// Union of the two tables above: Fk1, the three FPsi_ch factors and Ffck as in Betonausbruch, plus
// Fk2 and FAh as in Herausziehen. The parent likewise holds both FNrkc0 and FNrkp.
#define NWF_TZugSpaltenEN1992_4(F)                                                                           \
    F(double, Fk1)                                                                                           \
    F(double, FPsi_ch_sN) F(double, FPsi_ch_eN) F(double, FPsi_ch_cN) F(double, Ffck) F(double, Fk2)         \
        F(double, FAh)
// This variant and the As5216 one below share the parent fields Flb, FNRdre, FNEdrea and FNRkre
// and differ in one field, FGammaMsre here against FPhist there. Assigning one to the other copies
// the four shared values and leaves the target's own field at its old value.
#define NWF_TZugZulageBewehrungEN1992_4(F) F(double, FGammaMsre)
#define NWF_TZugZulageBewehrungAs5216(F) F(double, FPhist)
// Neither this variant nor the next adds to Flb, FNEdrea and FNrda. They remain separate classes,
// so the registered name or a dynamic_cast still tells them apart.
#define NWF_TZugVerbundversagenEN1992_4(F)
#define NWF_TZugVerbundversagenAs5216(F)
#define NWF_TQuerSchraubeEN1992_4(F) F(double, FVEd_cb)
#define NWF_TQuerXAnkerEN1992_4(F)
// FAlpha belongs to the Y record alone; the X record above has no such field. Code that works
// through TCustomNachweisQuerAnkerEU cannot see it, and an X source assigned to a Y target leaves
// it unchanged.
#define NWF_TQuerYAnkerEN1992_4(F) F(double, FAlpha)
#define NWF_TQuerYAnkerSchieneEN1992_4(F) F(double, FAlpha)
#define NWF_TQuerXAnkerSchieneEN1992_4(F)
// Common base of the Y and X records below, which therefore follow it in the class list. It is
// defined and registered like the leaves, so it has a registered name of its own.
#define NWF_TCustomQuerAufbiegungSchieneEN1992_4(F)                                                          \
    F(double, FVEd_cb) F(double, FVRks_l_0) F(double, FPsilV) F(double, Fscb0) F(double, FslV)
#define NWF_TQuerYAufbiegungSchieneEN1992_4(F) F(double, FAlpha)
#define NWF_TQuerXAufbiegungSchieneEN1992_4(F)
#define NWF_TQuerMitHebelarmEN1992_4(F) F(double, FVEd_cb) F(double, FNEd_cb) F(double, FNRds)
// Spells FFck with a capital F, as the Betonkantenbruch tables do, whereas the Zug tables above
// write Ffck. Fields that both the Y and the X record need belong in this table.
#define NWF_TCustomQuerPryOutEN1992_4(F)                                                                     \
    F(double, Fk1)                                                                                           \
    F(double, FPsi_ch_sN) F(double, FPsi_ch_eN) F(double, FPsi_ch_cN) F(double, Fk8) F(double, FFck)         \
        F(bool, FHasSupplementaryReinforcement)
// Assigning a TQuerXPryOutEN1992_4 to this record first copies the TCustomNachweisQuerPryOutEU
// fields, then those of TCustomQuerPryOutEN1992_4. After that the cast to this class yields null,
// so FVeday keeps its value and the source's FVedax is ignored.
#define NWF_TQuerYPryOutEN1992_4(F) F(double, FVeday)
#define NWF_TQuerXPryOutEN1992_4(F) F(double, FVedax)
#define NWF_TQuerRebarTailsStahlEN1992_4(F) F(double, FGammaMsre)
#define NWF_TQuerRebarTailsStahlAs5216(F) F(double, FPhi)
#define NWF_TCustomQuerRebarTailsVerbundEN1992_4(F)                                                          \
    F(double, Ff_lctd)                                                                                       \
    F(double, FRho) F(double, Ff_ct_k0_05) F(double, Ff_lct_k0_05) F(double, Ffyk) F(double, Fgamma_s)       \
        F(double, Fgamma_c) F(double, Falpha_lct) F(bool, FIsNormalBeton)
// The two leaves add nothing, since the nine fields sit in the custom class above. A field for
// both variants goes there; a field for just one goes into its own table here.
#define NWF_TQuerRebarTailsVerbundEN1992_4(F)
#define NWF_TQuerRebarTailsVerbundAS5216(F)
// Serves both as a record in its own right and as base of the QEV classes, so a field added here
// reaches those too. FV0_C is a separate member beside the inherited FVrkc0 and FVrkc.
#define NWF_TQuerBetonkantenbruchEN1992_4(F)                                                                 \
    F(double, FPsi_ch_90v)                                                                                   \
    F(double, FPsi_ch_sv) F(double, FPsi_ch_cv) F(double, FPsi_ch_hv) F(double, FFck) F(double, Fk12)        \
        F(double, FV0_C)
// Without fields of its own, this class still gives the EN and AS QEV records a common type. A
// dynamic_cast to it accepts both of them but not a plain TQuerBetonkantenbruchEN1992_4.
#define NWF_TCustomQuerbetonkantenbruchQEVEN1992_4(F)
// FAs_re, Fcd, FVRd_re, FVRd_a, Fexz, FTCalc_max, FPsi_stv, FVRdst and FIsQEV appear in both this
// table and the AS one, not in the shared base. Reading FIsQEV therefore requires the concrete
// leaf type, and assigning one leaf to the other does not transfer these values.
#define NWF_TQuerbetonkantenbruchQEVEN1992_4(F)                                                              \
    F(double, FNRd_re)                                                                                       \
    F(double, Ffyd_re) F(double, FAlpha2b) F(double, Fcd) F(double, FVRd_re) F(double, FVRd_a)               \
        F(double, Fl1_re) F(double, Ffbd) F(double, FAs_re) F(double, Fds_re) F(double, Fexz)                \
            F(double, FTCalc_max) F(double, FPsi_stv) F(double, FVRdst) F(bool, FIsQEV)
// The declaration order does not follow the numbering: FNRk2 comes before FNRk1 and FNRk, and Fk2
// and Fk3 come before Fk1. Sorting the entries would change the field order of the record. The
// inherited Fk12 is a further member, unrelated by name lookup to Fk1 or Fk2.
#define NWF_TQuerbetonkantenbruchQEVAS5216(F)                                                                \
    F(double, FNRk2)                                                                                         \
    F(double, FNRk1) F(double, FNRk) F(double, Ffc_sqrt) F(double, FLsytb) F(double, Fdb) F(double, Ffys)    \
        F(double, FAs_re) F(double, FTCalc_max) F(double, Fcd) F(double, Fk2) F(double, Fk3) F(double, Fk1)  \
            F(double, FNRd) F(double, FVRd_re) F(double, FVRd_a) F(double, Fexz) F(double, FVRdst)           \
                F(double, FPsi_stv) F(double, FPhi_Mc) F(bool, FIsQEV)
// Extends the European edge record directly, so the fields of TQuerBetonkantenbruchEN1992_4 are
// absent and FFck is declared again. FPsi_reV and the inherited FPsi_rev differ only in the case
// of the last letter, yet are two members of one object. Fna holds 0 to 255: storing 256 gives 0,
// and a standard stream prints a uint8_t as a character unless it is widened first.
#define NWF_TQuerBetonkantenbruchParallelEN1992_4(F)                                                         \
    F(double, FPsi_AlphaV)                                                                                   \
    F(double, FPsi_sV) F(double, FPsi_reV) F(double, FPsi_hv) F(double, FFck) F(double, Fk9)                 \
        F(double, Fdnom) F(double, FAlpha) F(double, FBeta) F(double, Flf) F(uint8_t, Fna)                   \
            F(bool, FPerpendicular)
#define NWF_TQuerZulageBewehrungEN1992_4(F)                                                                  \
    F(double, FGammaMsre)                                                                                    \
    F(double, FNrdrea) F(double, FDiameter) F(double, Ffyk) F(double, FAnzahlWirksam) F(LengthRecord, Flb)
// Ffyk is a StressRecord here but a double in the EN variant above, while FNrdrea is a double in
// both. Code that serves both variants has to treat Ffyk by type. The generated Assign never mixes
// them, because a source of the sibling class fails the cast.
#define NWF_TQuerZulageBewehrungAS5216(F)                                                                    \
    F(StressRecord, Ffsd) F(double, Fn) F(double, FNrdrea) F(double, FPhist) F(StressRecord, Ffyk)
#define NWF_TQuerVerbundversagenEN1992_4(F)                                                                  \
    F(double, FNrdrea) F(double, Fl_1) F(double, Ffbd) F(double, FDiameter) F(double, FAlpha)
// Ffbd splits in the same way, StressRecord here and double in the EN variant, whereas FAlpha has
// one type in both.
#define NWF_TQuerVerbundversagenAS5216(F)                                                                    \
    F(double, FAlpha) F(double, FAsVorh) F(StressRecord, Ffbd) F(double, FNrdrea)
// FVRkRe is stored next to FVRkRe_fyk, FVRkRe_As and FVRkRe_n and is not recomputed when one of
// them changes. FVRkRe_n is a double as well, so the type itself does not enforce whole numbers.
#define NWF_TQuerDozizoEN1992_4(F)                                                                           \
    F(double, FVrkc)                                                                                         \
    F(double, FKch) F(double, FPsiCr) F(double, FVRkHook) F(double, FVRkBond) F(double, FVRkRe)              \
        F(double, FVRkA) F(double, FVRdA) F(double, FVRkRe_fyk) F(double, FVRkRe_As) F(double, FVRkRe_n)
// This record and the next two take their whole content from the parent, here Ffcd, FGammac,
// FSigmaB and FFck_cube. To give one of them a field, filling its table is enough; its row in the
// class list stays as it is.
#define NWF_TBetondruckSpannungEN1992_4(F)
#define NWF_TDynamicStahlversagenAnkerEN1992_4(F)
#define NWF_TDynamicStahlversagenLasteinleitungEN1992_4(F)
#define NWF_TDynamicBetonausbruchEN1992_4(F)                                                                 \
    F(double, FGammaMcfat) F(double, FEtackfat) F(double, FGammaMcfatn)
// Repeats Fk2, FAh and Ffck from TZugHerausziehenEN1992_4, which is not a base of this class. The
// parent is the dynamic record, whose member is spelled FNRkp, not FNrkp as in the static one.
#define NWF_TDynamicHerausziehenEN1992_4(F)                                                                  \
    F(double, Fk2)                                                                                           \
    F(double, FAh) F(double, Ffck) F(double, FEtapkfat) F(double, FGammaMpfat) F(double, FGammaMpfatn)

// Row order matters here: a base class must be complete before another derives from it, so
// TQuerBetonkantenbruchEN1992_4 comes first, then TCustomQuerbetonkantenbruchQEVEN1992_4, then the
// two QEV leaves. The parent column also supplies the Parent::Assign call and the parent type
// given to the registry, so changing it alters what gets copied and how the class is registered.
#define FASTRION_PARAMETERNACHWEISEN1992_4_CLASSES(C)                                                        \
    C(TZugAnkerEN1992_4, TCustomNachweisZugAnkerEU)                                                          \
    C(TZugAnkerSchieneEN1992_4, TCustomNachweisZugAnkerSchieneEU)                                            \
    C(TZugProfilschenkelEN1992_4, TCustomNachweisZugProfilschenkelEU)                                        \
    C(TZugSchraubeEN1992_4, TCustomNachweisZugSchraubeEU)                                                    \
    C(TZugBiegungSchieneEN1992_4, TCustomNachweisZugBiegungSchieneEU)                                        \
    C(TQuerYBiegungQEV_EN1992_4, TNachweis)                                                                  \
    C(TZugBetonversagenRebarEN1992_4, TCustomNachweisZugBetonversagenRebarEU)                                \
    C(TZugHerausziehenEN1992_4, TCustomNachweisZugHerausziehenEU)                                            \
    C(TZugBetonausbruchEN1992_4, TCustomNachweisZugBetonausbruchEU)                                          \
    C(TZugSpaltenEN1992_4, TCustomNachweisZugSpaltenEU)                                                      \
    C(TZugZulageBewehrungEN1992_4, TCustomNachweisZugZulageBewehrungEU)                                      \
    C(TZugZulageBewehrungAs5216, TCustomNachweisZugZulageBewehrungEU)                                        \
    C(TZugVerbundversagenEN1992_4, TCustomNachweisZugVerbundversagenEU)                                      \
    C(TZugVerbundversagenAs5216, TCustomNachweisZugVerbundversagenEU)                                        \
    C(TQuerSchraubeEN1992_4, TCustomNachweisQuerQuerSchraubeEU)                                              \
    C(TQuerXAnkerEN1992_4, TCustomNachweisQuerAnkerEU)                                                       \
    C(TQuerYAnkerEN1992_4, TCustomNachweisQuerAnkerEU)                                                       \
    C(TQuerYAnkerSchieneEN1992_4, TCustomNachweisQuerAnkerSchieneEU)                                         \
    C(TQuerXAnkerSchieneEN1992_4, TCustomNachweisQuerAnkerSchieneEU)                                         \
    C(TCustomQuerAufbiegungSchieneEN1992_4, TCustomNachweisQuerAufbiegungSchieneEU)                          \
    C(TQuerYAufbiegungSchieneEN1992_4, TCustomQuerAufbiegungSchieneEN1992_4)                                 \
    C(TQuerXAufbiegungSchieneEN1992_4, TCustomQuerAufbiegungSchieneEN1992_4)                                 \
    C(TQuerMitHebelarmEN1992_4, TCustomNachweisQuerMitHebelarmEU)                                            \
    C(TCustomQuerPryOutEN1992_4, TCustomNachweisQuerPryOutEU)                                                \
    C(TQuerYPryOutEN1992_4, TCustomQuerPryOutEN1992_4)                                                       \
    C(TQuerXPryOutEN1992_4, TCustomQuerPryOutEN1992_4)                                                       \
    C(TQuerRebarTailsStahlEN1992_4, TCustomNachweisQuerRebarTailsStahlEU)                                    \
    C(TQuerRebarTailsStahlAs5216, TCustomNachweisQuerRebarTailsStahlEU)                                      \
    C(TCustomQuerRebarTailsVerbundEN1992_4, TCustomNachweisQuerRebarTailsVerbundEU)                          \
    C(TQuerRebarTailsVerbundEN1992_4, TCustomQuerRebarTailsVerbundEN1992_4)                                  \
    C(TQuerRebarTailsVerbundAS5216, TCustomQuerRebarTailsVerbundEN1992_4)                                    \
    C(TQuerBetonkantenbruchEN1992_4, TCustomNachweisQuerBetonkantenbruchEU)                                  \
    C(TCustomQuerbetonkantenbruchQEVEN1992_4, TQuerBetonkantenbruchEN1992_4)                                 \
    C(TQuerbetonkantenbruchQEVEN1992_4, TCustomQuerbetonkantenbruchQEVEN1992_4)                              \
    C(TQuerbetonkantenbruchQEVAS5216, TCustomQuerbetonkantenbruchQEVEN1992_4)                                \
    C(TQuerBetonkantenbruchParallelEN1992_4, TCustomNachweisQuerBetonkantenbruchEU)                          \
    C(TQuerZulageBewehrungEN1992_4, TCustomNachweisQuerZulageBewehrungEU)                                    \
    C(TQuerZulageBewehrungAS5216, TCustomNachweisQuerZulageBewehrungEU)                                      \
    C(TQuerVerbundversagenEN1992_4, TCustomNachweisQuerVerbundversagenEU)                                    \
    C(TQuerVerbundversagenAS5216, TCustomNachweisQuerVerbundversagenEU)                                      \
    C(TQuerDozizoEN1992_4, TCustomNachweisQuerDozizoEU)                                                      \
    C(TBetondruckSpannungEN1992_4, TCustomNachweisBetondruckSpannungEU)                                      \
    C(TDynamicStahlversagenAnkerEN1992_4, TCustomNachweisDynamicStahlversagenAnkerEU)                        \
    C(TDynamicStahlversagenLasteinleitungEN1992_4, TCustomNachweisDynamicStahlversagenLasteinleitungEU)      \
    C(TDynamicBetonausbruchEN1992_4, TCustomNachweisDynamicBetonausbruchEU)                                  \
    C(TDynamicHerausziehenEN1992_4, TCustomNachweisDynamicHerausziehenEU)

// Needs the European classes as complete types, which is why their header is included at the top
// and not merely forward declared.
FASTRION_PARAMETERNACHWEISEN1992_4_CLASSES(FASTRION_NACHWEIS_DECLARE)
