// The check records: their declared fields against the field tables of the wire format, and that every
// record class round-trips through JSON and is copied completely by Assign.
#include "model/ParameterNachweisCEN.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "model/ParameterNachweisUS.h"

#include "persistence/PersistJson.h"
#include "persistence/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>

using persistence::ClassInfo;
using persistence::TypeKind;

namespace {

// Qualified class < parent: own fields in declaration order. This is the wire format shared with the
// calculation library and the reports.
const char* const kRecordTable = R"(ParameterNachweis.TNachweis < : FNWGefuehrt FEta
ParameterNachweisCustomEU.TCustomNachweisZugAnkerEU < TNachweis: FNEda FGammaMs FNrks_a FNRds_a
ParameterNachweisCustomEU.TCustomNachweisZugAnkerSchieneEU < TNachweis: FNEda FNRks_c FGammaMsc FNRds_c
ParameterNachweisCustomEU.TCustomNachweisZugProfilschenkelEU < TNachweis: FGammaMsl FNRds_l FNrks_l
ParameterNachweisCustomEU.TCustomNachweisZugSchraubeEU < TNachweis: FGammaMs
ParameterNachweisCustomEU.TCustomNachweisZugBiegungSchieneEU < TNachweis: FMRds_flex FGammaMs_flex FMRks_flex
ParameterNachweisCustomEU.TCustomNachweisZugHerausziehenEU < TNachweis: FNrdp FNEda FGammaMp FNrkp FNrkc0
ParameterNachweisCustomEU.TCustomNachweisZugBetonausbruchEU < TNachweis: FNRdc FNrkc FNEda FGammamc FNrkc0 Fc1 Fc2 Fccrn Fscrn Fhef FPsi_ren FPsiAN
ParameterNachweisCustomEU.TCustomNachweisZugSpaltenEU < TNachweis: FNRdsp FNrksp FNEda FGammamsp FNrkc0 Fc1 Fc2 Fccrsp Fscrsp Fhef FPsi_ren FPsiAN FPsi_hsp FNrk0 FNrkp
ParameterNachweisCustomEU.TCustomNachweisZugZulageBewehrungEU < TNachweis: Flb FNRdre FNEdrea FNRkre
ParameterNachweisCustomEU.TCustomNachweisZugVerbundversagenEU < TNachweis: Flb FNEdrea FNrda
ParameterNachweisCustomEU.TCustomNachweisQuerQuerSchraubeEU < TNachweis: FGammaMsv FVrks FVrds
ParameterNachweisCustomEU.TCustomNachweisQuerAnkerEU < TNachweis: FVEda FVrdsa FGammaMsav FVRksa
ParameterNachweisCustomEU.TCustomNachweisQuerAnkerSchieneEU < TNachweis: FVEda FVEdac FVRksc FGammaMscav FVrdsc
ParameterNachweisCustomEU.TCustomNachweisQuerAufbiegungSchieneEU < TNachweis: FGammaMs_l FGammaInst FVrks_l FVrds
ParameterNachweisCustomEU.TCustomNachweisQuerMitHebelarmEU < TNachweis: Fl FGammaMsv FVrks FMrks0 FMrks FVrds
ParameterNachweisCustomEU.TCustomNachweisQuerPryOutEU < TNachweis: FNrkc0 FGammaMc FNrkc FVrkcp FVRdcp Fc1 Fc2 Fccrn Fscrn Fhef FPsi_reN FPsi_AN
ParameterNachweisCustomEU.TCustomNachweisQuerBetonkantenbruchEU < TNachweis: FAcv FAcv0 FC1 Fccrv FGammaMc Fhef FPsi_rev FVEda FVRdc FVrkc FVrkc0
ParameterNachweisCustomEU.TCustomNachweisQuerZulageBewehrungEU < TNachweis: FVeda FC1 FExzentrizitaet FVrkre Fds
ParameterNachweisCustomEU.TCustomNachweisQuerVerbundversagenEU < TNachweis: FVeda Flb FExzentrizitaet FGammaMc Fds Fl_1
ParameterNachweisCustomEU.TCustomNachweisQuerDozizoEU < TNachweis: FVrkcReMax FC1 FVrdRe Flb FExzentrizitaet FGammaMsre FVrkc0 FVed FC1Strich FGammaMc
ParameterNachweisCustomEU.TCustomNachweisQuerRebarTailsStahlEU < TNachweis: Fx FAs_Fyk FVed Fa_s FV_Rdre FFyk Fds
ParameterNachweisCustomEU.TCustomNachweisQuerRebarTailsVerbundEU < TNachweis: Fc_d FAlpha2 Fl_bMin Flb FEta2 Fl_bd FEta1 FSigma_sd Fx Fl_b_rqd Ffbd FVed FSigmaRd FNa_Ed Ffctd Fds
ParameterNachweisCustomEU.TCustomNachweisBetondruckSpannungEU < TNachweis: Ffcd FGammac FSigmaB FFck_cube
ParameterNachweisCustomEU.TCustomNachweisDynamicStahlversagenAnkerEU < TNachweis: FDeltaNRksoo FDeltaNRds FNedmin FGammaMs FDeltaNEda FDeltaNRks0 FNRks FGammaMsfat FGammaMsfatn
ParameterNachweisCustomEU.TCustomNachweisDynamicStahlversagenLasteinleitungEU < TNachweis: FDeltaNRksoo FDeltaNEd FDeltaNRds FNedmin FGammaMs FDeltaNRks0 FNRks FGammaMsfat FGammaMsfatn
ParameterNachweisCustomEU.TCustomNachweisDynamicBetonausbruchEU < TNachweis: FNRkc FNedmin FDeltaNEda FDeltaNRdc0 FDeltaNRdc FGammaMc
ParameterNachweisCustomEU.TCustomNachweisDynamicHerausziehenEU < TNachweis: FDeltaNRdp0 FDeltaRdp FNedmin FGammaMp FDeltaNEda FNRkp
ParameterNachweisCustomEU.TCustomNachweisZugBetonversagenRebarEU < TNachweis: Flb_ Fc_min FNEda Falpha2 Flbrqd FGammaMs FAuslastungLaenge Flb Feta2 FSigmasu Feta1 FAuslastungStahl Flbmin Flbd FSigmaRd FSigmasd Ffctd Flbrqd_max Ffbd
ParameterNachweisCEN.TZugAnkerEU < TCustomNachweisZugAnkerEU: 
ParameterNachweisCEN.TZugAnkerSchieneEU < TCustomNachweisZugAnkerSchieneEU: 
ParameterNachweisCEN.TZugProfilschenkelEU < TCustomNachweisZugProfilschenkelEU: FNEd Fss Fsslb
ParameterNachweisCEN.TZugSchraubeEU < TCustomNachweisZugSchraubeEU: FNEd FNrkss FNRdss
ParameterNachweisCEN.TZugBiegungSchieneEU < TCustomNachweisZugBiegungSchieneEU: FMEd
ParameterNachweisCEN.TZugBetonversagenRebarEU < TCustomNachweisZugBetonversagenRebarEU: 
ParameterNachweisCEN.TZugHerausziehenEU < TCustomNachweisZugHerausziehenEU: FPsi_ucrn FPsi_c
ParameterNachweisCEN.TZugBetonausbruchEU < TCustomNachweisZugBetonausbruchEU: FAlpha_sn FPsi_ucrn Falpha_ch FAlpha_cn FAlpha_en FFck_cube
ParameterNachweisCEN.TZugZulageBewehrungEU < TCustomNachweisZugZulageBewehrungEU: FGammaMsre
ParameterNachweisCEN.TZugVerbundversagenEU < TCustomNachweisZugVerbundversagenEU: 
ParameterNachweisCEN.TQuerSchraubeEU < TCustomNachweisQuerQuerSchraubeEU: FVEd
ParameterNachweisCEN.TQuerAnkerEU < TCustomNachweisQuerAnkerEU: 
ParameterNachweisCEN.TQuerAnkerSchieneEU < TCustomNachweisQuerAnkerSchieneEU: 
ParameterNachweisCEN.TQuerAufbiegungSchieneEU < TCustomNachweisQuerAufbiegungSchieneEU: FVEd
ParameterNachweisCEN.TQuerMitHebelarmEU < TCustomNachweisQuerMitHebelarmEU: FVEd FNEd FNRdss
ParameterNachweisCEN.TCustomQuerPryOutEU < TCustomNachweisQuerPryOutEU: FAlpha_sn FPsi_ucrn FAlpha_ch FAlpha_cn FAlpha_en Fk5
ParameterNachweisCEN.TQuerYPryOutEU < TCustomQuerPryOutEU: FVeday
ParameterNachweisCEN.TQuerXPryOutEU < TCustomQuerPryOutEU: FVedax
ParameterNachweisCEN.TQuerRebarTailsStahlEU < TCustomNachweisQuerRebarTailsStahlEU: FGammaMsre
ParameterNachweisCEN.TQuerRebarTailsVerbundEU < TCustomNachweisQuerRebarTailsVerbundEU: 
ParameterNachweisCEN.TQuerBetonkantenbruchEU < TCustomNachweisQuerBetonkantenbruchEU: FAlpha_hv FAlpha_cv FAlpha_90v FAlpha_sv FAlpha_P FV0_C
ParameterNachweisCEN.TQuerBetonkantenbruchParallelEU < TCustomNachweisQuerBetonkantenbruchEU: FPsi_hv FPsi_Alphav FPsi_sv FV0_C Fk1 Fdnom FAlpha Fbeta Flf
ParameterNachweisCEN.TQuerZulageBewehrungEU < TCustomNachweisQuerZulageBewehrungEU: FAnzahlWirksam FGammaMsre FNrdre Flb
ParameterNachweisCEN.TQuerVerbundversagenEU < TCustomNachweisQuerVerbundversagenEU: FNrdre
ParameterNachweisCEN.TQuerDozizoEU < TCustomNachweisQuerDozizoEU: FAlpha_p FAlpha_hv FAlpha_cv FAlpha_sv Fccrv FVrkcBond1 FVrkcHook1 FVrkcBond2 FVrkcHook2 FVrkcAsFyk2 FVrkcAsFyk1
ParameterNachweisCEN.TBetondruckSpannungEU < TCustomNachweisBetondruckSpannungEU: 
ParameterNachweisCEN.TDynamicStahlversagenAnkerEU < TCustomNachweisDynamicStahlversagenAnkerEU: 
ParameterNachweisCEN.TDynamicStahlversagenLasteinleitungEU < TCustomNachweisDynamicStahlversagenLasteinleitungEU: 
ParameterNachweisCEN.TDynamicBetonausbruchEU < TCustomNachweisDynamicBetonausbruchEU: FEtacdfat
ParameterNachweisCEN.TDynamicHerausziehenEU < TCustomNachweisDynamicHerausziehenEU: FPsiucrN FPsic FEtapdfat
ParameterNachweisEN1992_4.TZugAnkerEN1992_4 < TCustomNachweisZugAnkerEU: 
ParameterNachweisEN1992_4.TZugAnkerSchieneEN1992_4 < TCustomNachweisZugAnkerSchieneEU: 
ParameterNachweisEN1992_4.TZugProfilschenkelEN1992_4 < TCustomNachweisZugProfilschenkelEU: FNEd_cb Fscb0 FslN FNrks_l_0 FPsilN
ParameterNachweisEN1992_4.TZugSchraubeEN1992_4 < TCustomNachweisZugSchraubeEU: FNEd_cb FNrks FNRds
ParameterNachweisEN1992_4.TZugBiegungSchieneEN1992_4 < TCustomNachweisZugBiegungSchieneEU: FMEd_ch
ParameterNachweisEN1992_4.TQuerYBiegungQEV_EN1992_4 < TNachweis: FMuay FGammaS FMRky FMRdy FIsQEV
ParameterNachweisEN1992_4.TZugBetonversagenRebarEN1992_4 < TCustomNachweisZugBetonversagenRebarEU: Ff_lctd FRho Ff_ct_k0_05 Ff_lct_k0_05 Ffyk Fgamma_s Fgamma_c Falpha_lct FIsNormalBeton
ParameterNachweisEN1992_4.TZugHerausziehenEN1992_4 < TCustomNachweisZugHerausziehenEU: Fk2 FAh Ffck
ParameterNachweisEN1992_4.TZugBetonausbruchEN1992_4 < TCustomNachweisZugBetonausbruchEU: Fk1 FPsi_ch_sN FPsi_ch_eN FPsi_ch_cN Ffck
ParameterNachweisEN1992_4.TZugSpaltenEN1992_4 < TCustomNachweisZugSpaltenEU: Fk1 FPsi_ch_sN FPsi_ch_eN FPsi_ch_cN Ffck Fk2 FAh
ParameterNachweisEN1992_4.TZugZulageBewehrungEN1992_4 < TCustomNachweisZugZulageBewehrungEU: FGammaMsre
ParameterNachweisEN1992_4.TZugZulageBewehrungAs5216 < TCustomNachweisZugZulageBewehrungEU: FPhist
ParameterNachweisEN1992_4.TZugVerbundversagenEN1992_4 < TCustomNachweisZugVerbundversagenEU: 
ParameterNachweisEN1992_4.TZugVerbundversagenAs5216 < TCustomNachweisZugVerbundversagenEU: 
ParameterNachweisEN1992_4.TQuerSchraubeEN1992_4 < TCustomNachweisQuerQuerSchraubeEU: FVEd_cb
ParameterNachweisEN1992_4.TQuerXAnkerEN1992_4 < TCustomNachweisQuerAnkerEU: 
ParameterNachweisEN1992_4.TQuerYAnkerEN1992_4 < TCustomNachweisQuerAnkerEU: FAlpha
ParameterNachweisEN1992_4.TQuerYAnkerSchieneEN1992_4 < TCustomNachweisQuerAnkerSchieneEU: FAlpha
ParameterNachweisEN1992_4.TQuerXAnkerSchieneEN1992_4 < TCustomNachweisQuerAnkerSchieneEU: 
ParameterNachweisEN1992_4.TCustomQuerAufbiegungSchieneEN1992_4 < TCustomNachweisQuerAufbiegungSchieneEU: FVEd_cb FVRks_l_0 FPsilV Fscb0 FslV
ParameterNachweisEN1992_4.TQuerYAufbiegungSchieneEN1992_4 < TCustomQuerAufbiegungSchieneEN1992_4: FAlpha
ParameterNachweisEN1992_4.TQuerXAufbiegungSchieneEN1992_4 < TCustomQuerAufbiegungSchieneEN1992_4: 
ParameterNachweisEN1992_4.TQuerMitHebelarmEN1992_4 < TCustomNachweisQuerMitHebelarmEU: FVEd_cb FNEd_cb FNRds
ParameterNachweisEN1992_4.TCustomQuerPryOutEN1992_4 < TCustomNachweisQuerPryOutEU: Fk1 FPsi_ch_sN FPsi_ch_eN FPsi_ch_cN Fk8 FFck FHasSupplementaryReinforcement
ParameterNachweisEN1992_4.TQuerYPryOutEN1992_4 < TCustomQuerPryOutEN1992_4: FVeday
ParameterNachweisEN1992_4.TQuerXPryOutEN1992_4 < TCustomQuerPryOutEN1992_4: FVedax
ParameterNachweisEN1992_4.TQuerRebarTailsStahlEN1992_4 < TCustomNachweisQuerRebarTailsStahlEU: FGammaMsre
ParameterNachweisEN1992_4.TQuerRebarTailsStahlAs5216 < TCustomNachweisQuerRebarTailsStahlEU: FPhi
ParameterNachweisEN1992_4.TCustomQuerRebarTailsVerbundEN1992_4 < TCustomNachweisQuerRebarTailsVerbundEU: Ff_lctd FRho Ff_ct_k0_05 Ff_lct_k0_05 Ffyk Fgamma_s Fgamma_c Falpha_lct FIsNormalBeton
ParameterNachweisEN1992_4.TQuerRebarTailsVerbundEN1992_4 < TCustomQuerRebarTailsVerbundEN1992_4: 
ParameterNachweisEN1992_4.TQuerRebarTailsVerbundAS5216 < TCustomQuerRebarTailsVerbundEN1992_4: 
ParameterNachweisEN1992_4.TQuerBetonkantenbruchEN1992_4 < TCustomNachweisQuerBetonkantenbruchEU: FPsi_ch_90v FPsi_ch_sv FPsi_ch_cv FPsi_ch_hv FFck Fk12 FV0_C
ParameterNachweisEN1992_4.TCustomQuerbetonkantenbruchQEVEN1992_4 < TQuerBetonkantenbruchEN1992_4: 
ParameterNachweisEN1992_4.TQuerbetonkantenbruchQEVEN1992_4 < TCustomQuerbetonkantenbruchQEVEN1992_4: FNRd_re Ffyd_re FAlpha2b Fcd FVRd_re FVRd_a Fl1_re Ffbd FAs_re Fds_re Fexz FTCalc_max FPsi_stv FVRdst FIsQEV
ParameterNachweisEN1992_4.TQuerbetonkantenbruchQEVAS5216 < TCustomQuerbetonkantenbruchQEVEN1992_4: FNRk2 FNRk1 FNRk Ffc_sqrt FLsytb Fdb Ffys FAs_re FTCalc_max Fcd Fk2 Fk3 Fk1 FNRd FVRd_re FVRd_a Fexz FVRdst FPsi_stv FPhi_Mc FIsQEV
ParameterNachweisEN1992_4.TQuerBetonkantenbruchParallelEN1992_4 < TCustomNachweisQuerBetonkantenbruchEU: FPsi_AlphaV FPsi_sV FPsi_reV FPsi_hv FFck Fk9 Fdnom FAlpha FBeta Flf Fna FPerpendicular
ParameterNachweisEN1992_4.TQuerZulageBewehrungEN1992_4 < TCustomNachweisQuerZulageBewehrungEU: FGammaMsre FNrdrea FDiameter Ffyk FAnzahlWirksam Flb
ParameterNachweisEN1992_4.TQuerZulageBewehrungAS5216 < TCustomNachweisQuerZulageBewehrungEU: Ffsd Fn FNrdrea FPhist Ffyk
ParameterNachweisEN1992_4.TQuerVerbundversagenEN1992_4 < TCustomNachweisQuerVerbundversagenEU: FNrdrea Fl_1 Ffbd FDiameter FAlpha
ParameterNachweisEN1992_4.TQuerVerbundversagenAS5216 < TCustomNachweisQuerVerbundversagenEU: FAlpha FAsVorh Ffbd FNrdrea
ParameterNachweisEN1992_4.TQuerDozizoEN1992_4 < TCustomNachweisQuerDozizoEU: FVrkc FKch FPsiCr FVRkHook FVRkBond FVRkRe FVRkA FVRdA FVRkRe_fyk FVRkRe_As FVRkRe_n
ParameterNachweisEN1992_4.TBetondruckSpannungEN1992_4 < TCustomNachweisBetondruckSpannungEU: 
ParameterNachweisEN1992_4.TDynamicStahlversagenAnkerEN1992_4 < TCustomNachweisDynamicStahlversagenAnkerEU: 
ParameterNachweisEN1992_4.TDynamicStahlversagenLasteinleitungEN1992_4 < TCustomNachweisDynamicStahlversagenLasteinleitungEU: 
ParameterNachweisEN1992_4.TDynamicBetonausbruchEN1992_4 < TCustomNachweisDynamicBetonausbruchEU: FGammaMcfat FEtackfat FGammaMcfatn
ParameterNachweisEN1992_4.TDynamicHerausziehenEN1992_4 < TCustomNachweisDynamicHerausziehenEU: Fk2 FAh Ffck FEtapkfat FGammaMpfat FGammaMpfatn
ParameterNachweisUS.TZugAnkerUS < TNachweis: FNsa FNsa_phi FNuaa FPhi
ParameterNachweisUS.TZugAnkerSchieneUS < TNachweis: FNsc FNsc_phi FNuaa FPhi
ParameterNachweisUS.TZugProfilschenkelUS < TNachweis: FNsl FNua FNsl_phi
ParameterNachweisUS.TZugSchraubeUS < TNachweis: FNss_phi FNua
ParameterNachweisUS.TZugBiegungSchieneUS < TNachweis: FMsflex_phi FMUa
ParameterNachweisUS.TQuerYBiegungQEV_US < TNachweis: FMuay FPhi FMsy FPhiMsy FIsQEV
ParameterNachweisUS.TZugBetonversagenRebarUS < TNachweis: Fa FAuslastungLaenge FAuslastungStahl Fcb Ffc Ffy Fktr FLambda Flb Flbx Fld Fldfy FNuaa FPsie FPsis FPsit FSigmad
ParameterNachweisUS.TZugHerausziehenUS < TNachweis: FNp FNp_phi FNuaa FPsicp
ParameterNachweisUS.TZugBetonausbruchUS < TNachweis: Fc1 Fc2 Fccrn FFc Fhef FLambda FNb FNcb FNcb_phi FNuaa FPsi_chN FPsi_cN FPsi_con FPsi_cpN FPsi_en FPsi_sn Fscrn
ParameterNachweisUS.TZugZulageBewehrungUS < TNachweis: FNrea_phi Flb FNurea FNrea
ParameterNachweisUS.TZugVerbundversagenUS < TNachweis: FNrea_phi Flb FNUaa FLambda
ParameterNachweisUS.TCustomQuerAnkerUS < TNachweis: FVsa_phi FVuaa FPhi FVsa
ParameterNachweisUS.TQuerYAnkerUS < TCustomQuerAnkerUS: FAlpha
ParameterNachweisUS.TQuerXAnkerUS < TCustomQuerAnkerUS: 
ParameterNachweisUS.TQuerSchraubeUS < TNachweis: FVss_phi FVua
ParameterNachweisUS.TCustomQuerAnkerSchieneUS < TNachweis: FPhi FVsc FVsc_phi FVuaa FVuaac
ParameterNachweisUS.TQuerYAnkerSchieneUS < TCustomQuerAnkerSchieneUS: FAlpha
ParameterNachweisUS.TQuerXAnkerSchieneUS < TCustomQuerAnkerSchieneUS: 
ParameterNachweisUS.TCustomQuerAufbiegungSchieneUS < TNachweis: FVua FVsl_phi FPhi FVsl
ParameterNachweisUS.TQuerYAufbiegungSchieneUS < TCustomQuerAufbiegungSchieneUS: FAlpha
ParameterNachweisUS.TQuerXAufbiegungSchieneUS < TCustomQuerAufbiegungSchieneUS: 
ParameterNachweisUS.TQuerMitHebelarmUS < TNachweis: FVua Fl FVss FMss FVss_phi FNua FNss_phi
ParameterNachweisUS.TCustomQuerPryOutUS < TNachweis: Fc1 Fc2 Fccrn Fhef Fkcp FLambda FNb FNcb FPsi_chN FPsi_cn FPsi_con FPsi_cpN FPsi_edn FPsi_ren FPsi_sn Fscrn FVcp FVcp_phi
ParameterNachweisUS.TQuerXPryOutUS < TCustomQuerPryOutUS: FVuaax
ParameterNachweisUS.TQuerYPryOutUS < TCustomQuerPryOutUS: FVuaay FHasSupplementaryReinforcement
ParameterNachweisUS.TQuerRebarTailsStahlUS < TNachweis: FA_s FA_s_f_y Ff_y FPhiV_ca FR_phi FRV_ca FV_ua Fx Fds
ParameterNachweisUS.TQuerRebarTailsVerbundUS < TNachweis: Fl_b Fd_cs Fc_b FPsi_t FA_b Fl_d Ff_c Fd_b Fk_tr Fa Fx Fl_bx Ff_y FLambda FPsi_e Fdcs_ktr Fk2 Fl_d_fy FSigma_d FV_ua Fk3 Fk1 Fk4 FN_a_ua FPsi_s
ParameterNachweisUS.TQuerBetonkantenbruchUS < TNachweis: FAlpha_p FC1 Fccrv Fhef FLambda FPsi_90v FPsi_cov FPsi_cv FPsi_hv FPsi_sv FPsirev FV0_C FVb FVcb FVcb_phi FVuaa
ParameterNachweisUS.TQuerBetonkantenbruchUS_QEV < TQuerBetonkantenbruchUS: FPsi_t Fdb FAs_re FKtr Fcb FPsi_e Ffy_re Ffc_sqrt FPsi_s FNbond_re FNRd_re FVbond_re FVRd_re FVRd_a Fl1_re FBeta_2 FBeta_1 Fexz FTCalc_max FPhi_QEV FPhiVst FPsi_stv FIsQEV FLambda_bond
ParameterNachweisUS.TQuerBetonkantenbruchCAN_QEV < TQuerBetonkantenbruchUS: FTCalc_max FNRd_re FVbond_re FNbond_re FVRd_re FVRd_a FAb_re Fdcs Ffc_sqrt Fld Fdb FKtr Ffy_re Fk1 Fk2 Fk3 Fk4 FBeta_1 FBeta_2 Fexz FPsi_stv FRVst FRphi FIsQEV
ParameterNachweisUS.TQuerBetonkantenbruchParallelUS < TNachweis: FVb FC1 FPsi_hv FPsi_cv FVcb FVuaa FPsi_90v FPsi_edv FV0_C Fhef FVcb_phi Fda Fle FAcv0 FAcv FLambda
ParameterNachweisUS.TQuerZulageBewehrungLoadUS < TNachweis: FVUa FVcb FVcamax FSigmaRe FVca_phi
ParameterNachweisUS.TQuerDozizoUS < TNachweis: FAlpha_p FC1 Fccrv FAlpha_hv FVed FVrdRe FAlpha_cv FVrkc0 Flb FExzentrizitaet FVrkcReMax FVrkcAsFyk2 FVrkcAsFyk1 FC1Strich FAlpha_sv FLambda
ParameterNachweisUS.TBetondruckSpannungUS < TNachweis: Ffcd FSigmaB
ParameterNachweisUS.TDynamicUS < TNachweis: FbetaV FbetaN)";

// One parsed line of the table. The class name keeps its unit prefix because findClass looks it up
// in that form, while the parent is a short name because it is compared with shortName().
struct RecordSpec {
    // The parent is empty for TNachweis, the root of all records.
    QString name, parent;
    // Own fields only, in stored order; empty for classes that merely give a base a new name.
    QStringList fields;
};

// Turns each table line into a RecordSpec. For example, "ParameterNachweisUS.TQuerYAnkerUS <
// TCustomQuerAnkerUS: FAlpha" becomes that qualified name, the parent TCustomQuerAnkerUS and the
// single field FAlpha.
std::vector<RecordSpec> recordSpecs() {
    std::vector<RecordSpec> specs;
    // The raw string begins and ends without a line break. split keeps empty parts by default, so
    // a blank line in the table would become a spec without a name and fail the lookup.
    for (const QString& line : QString::fromLatin1(kRecordTable).split(u'\n')) {
        // Each line holds one '<' followed by one ':', and no name contains either character, so
        // the first match of each is the separator.
        const qsizetype lt = line.indexOf(u'<'), colon = line.indexOf(u':');
        // The length colon - lt - 1 takes just the text between the two separators. On the root
        // line that is a single space, which trimmed() turns into an empty parent. SkipEmptyParts
        // drops the empty piece before the first field and gives an empty list where nothing
        // follows the colon.
        specs.push_back({line.left(lt).trimmed(), line.mid(lt + 1, colon - lt - 1).trimmed(),
                         line.mid(colon + 1).split(u' ', Qt::SkipEmptyParts)});
    }
    return specs;
}

// Used for saving and for loading alike; the round trip compares texts, so both directions have to
// run with the same options.
constexpr uint32_t kPositionDocument = 0x02010101;

// Field addresses are relative to the class that declares the field. The object pointer is
// therefore converted to that base part first; using it unconverted would only work where the base
// happens to start at the same address.
void* fieldOwner(const ClassInfo& actual, void* object, const ClassInfo* declaring) {
    return actual.upcastTo(object, declaring);
}

// Gives every field of the object (own and inherited) a distinct non-zero value.
void fillFields(const ClassInfo& actual, void* object, double& seed) {
    // Each ClassInfo lists only the fields it declares, so the loop climbs from the actual class
    // through its parents until there is none left. A TQuerYAnkerUS gets FAlpha first, then the
    // fields of TCustomQuerAnkerUS, then those of TNachweis.
    for (const ClassInfo* c = &actual; c; c = c->parent()) {
        void* owner = fieldOwner(actual, object, c);
        for (const auto& f : c->fields()) {
            const auto& type = f.type();
            void* p = f.address(owner);
            switch (type.kind()) {
            case TypeKind::Float:
                // The seed is raised before it is stored, so the first number is 1.25 and a
                // following one 2.5. Steps of 1.25 and 1 keep every value a multiple of 0.25,
                // which binary floating point holds exactly, so rounding cannot disturb the text
                // comparison. Since the values differ, two swapped fields show up as well.
                type.setFloatValue(p, seed += 1.25);
                break;
            case TypeKind::Boolean:
                // True, because the flags of a new record start as false and a flag that got lost
                // would otherwise go unnoticed.
                type.setOrdinal(p, 1);
                break;
            case TypeKind::Integer:
                // The remainder keeps the number below 250, so it fits even an integer field of
                // one byte. The fraction is cut only in the stored value: a seed of 2.5 becomes
                // 3.5, the field gets 3, and the next field continues from 3.5.
                type.setOrdinal(p, int64_t(seed += 1) % 250);
                break;
            case TypeKind::Record:
                // A nested record is filled by the same walk over its own class. The seed is
                // passed by reference, so the numbers carry on inside the record and after it
                // instead of starting again.
                fillFields(*type.classInfo(), p, seed);
                break;
            case TypeKind::Enumeration:
                // Ordinal 1 and not 0, so that an enumeration left at its zero value after loading
                // or copying can be told apart.
                type.setOrdinal(p, 1);
                break;
            case TypeKind::Method:
                // A method field holds no data to compare, so it is left as it is.
                break;
            default:
                // A field kind without a branch of its own must fail loudly, or it would keep its
                // default and the round trip would prove nothing about it. FAIL returns from the
                // current function only, and it needs a function returning void, so fillFields
                // cannot hand back the seed as its result.
                FAIL() << "unexpected field kind in " << c->qualifiedName().toStdString();
            }
        }
    }
}

// The saved text serves as the measure of equality: two objects of a class are taken as equal when
// their texts match. This covers inherited fields too and spares a comparison written by hand for
// every record class.
QString json(const ClassInfo& type, void* object) {
    // ObjectRef pairs the untyped pointer with its class, since a void pointer alone would not
    // tell the writer which fields to save.
    return TPersist_Json::Object_SaveToJsonString(ObjectRef{object, &type},
                                                  TPersistInstanceOptions::fromInt(kPositionDocument),
                                                  TPersistSaveOptions::fromInt(1));
}

// A static_cast from void* is only valid if the pointer already addresses the TNachweis part.
// upcastTo makes that adjustment first, and the cast then merely names the type.
TNachweis* asNachweis(ObjectRef object) {
    return static_cast<TNachweis*>(
        object.type->upcastTo(object.object, &persistence::classInfo<TNachweis>()));
}

} // namespace

class NachweisRecords : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. findClass looks classes up by name, so the
    // records have to be registered before any test asks for them.
    static void SetUpTestSuite() { registerNachweisTypes(); }
};

// Compares the table with the registered classes in both respects that shape a stored record: the
// own fields with their order, and the parent whose fields are added to them.
TEST_F(NachweisRecords, EveryRecordDeclaresTheFieldsOfItsTableInOrder) {
    const auto specs = recordSpecs();
    // The loop below would simply check fewer classes if a line went missing, so the number of
    // lines is fixed here. Adding or removing a record class means changing the table and this
    // number together.
    EXPECT_EQ(specs.size(), 140u);
    for (const auto& spec : specs) {
        // Adds the class name to every failure reported inside this pass, since the line number
        // alone is the same for all records.
        SCOPED_TRACE(spec.name.toStdString());
        const ClassInfo* type = persistence::findClass(spec.name);
        // ASSERT, because the pointer is dereferenced right away. The first unknown name therefore
        // ends the whole test, while a wrong field list or parent is reported and the loop goes
        // on.
        ASSERT_NE(type, nullptr);
        // The class is only known by name at run time, so this form takes the ClassInfo instead of
        // a template argument.
        EXPECT_EQ(persistence::checkDeclaredFields(*type, spec.fields), QString());
        // The root has no parent and is compared as an empty text, which matches the empty parent
        // parsed from its table line.
        EXPECT_EQ(type->parent() ? type->parent()->shortName() : QString(), spec.parent);
    }
}

// Fills one object per record class, then obtains a second by saving and loading and a third by
// Assign. Both must produce the same text as the source.
TEST_F(NachweisRecords, EveryRecordRoundTripsAndAssignCopiesEveryField) {
    for (const auto& spec : recordSpecs()) {
        SCOPED_TRACE(spec.name.toStdString());
        const ClassInfo* type = persistence::findClass(spec.name);
        ASSERT_NE(type, nullptr);
        // Every class in the table has to be creatable, including the TCustom bases that otherwise
        // serve as parents.
        ASSERT_TRUE(type->canCreate());
        // Three separate objects of the same class; loaded and copy stay at their defaults, so
        // whatever they show later came from the text or from Assign.
        ObjectRef source = type->create(), loaded = type->create(), copy = type->create();
        // Starts again for each record, so the values in a failing text depend on that class alone
        // and not on its place in the table.
        double seed = 0;
        fillFields(*type, source.object, seed);
        const QString text = json(*type, source.object);
        // Equal texts would not reveal a field that is neither saved nor loaded, because it would
        // be absent from both. So each own field must appear as a key. The quotes belong to the
        // search: without them FVrkc would also be found inside FVrkc0.
        for (const QString& field : spec.fields)
            EXPECT_TRUE(text.contains(u'"' + field + u'"')) << field.toStdString();

        // ASSERT, because comparing a half-loaded object would only add a second, misleading
        // failure.
        ASSERT_TRUE(TPersist_Json::Object_LoadFromJsonString(
            text, loaded, TPersistInstanceOptions::fromInt(kPositionDocument)));
        // The loaded object is saved again and compared as text, which takes in the inherited
        // fields together with the own ones.
        EXPECT_EQ(json(*type, loaded.object), text);

        // Both sides are passed as TNachweis, so the call has to reach the Assign of the actual
        // class. If it stopped at the base, only FNWGefuehrt and FEta would arrive and the next
        // comparison would fail.
        asNachweis(copy)->Assign(*asNachweis(source));
        // Compared with the text of the source, so a fault in loading cannot hide one in Assign.
        EXPECT_EQ(json(*type, copy.object), text);
        // The objects came from create() and are held by plain references, so they are handed back
        // through the same class information once per pass.
        for (ObjectRef o : {source, loaded, copy})
            type->destroy(o);
    }
}

// The records are plain locals without initial values, so the zeros and false flags have to come
// from the classes themselves and not from whatever the memory held before.
TEST_F(NachweisRecords, ANewRecordIsNotPerformedWithUtilisationZero) {
    TQuerbetonkantenbruchQEVAS5216 edge;
    TQuerYBiegungQEV_EN1992_4 bending;
    TQuerBetonkantenbruchCAN_QEV canada;
    EXPECT_FALSE(edge.NachweisGefuehrt());
    EXPECT_EQ(edge.Eta(), 0.0);
    EXPECT_FALSE(edge.FIsQEV);
    EXPECT_FALSE(bending.FIsQEV);
    EXPECT_FALSE(canada.FIsQEV);
    EXPECT_EQ(edge.FTCalc_max, 0.0);
}

TEST_F(NachweisRecords, AssignCopiesLengthsWithTheirUnitAndKeepsOtherClassesToSharedFields) {
    TQuerDozizoEU source;
    source.FNWGefuehrt = true;
    source.FEta = 42;
    // An inch value shows that number and unit travel together: 12 must stay 12 with lu_in and
    // must not arrive as 304.8 mm.
    source.Flb = LengthRecord(12, lu_in);
    // Declared in TQuerDozizoEU itself, whereas Flb comes from its base and FEta from the root, so
    // the copy is checked at every level of the hierarchy.
    source.FVrkcAsFyk1 = 7;
    TQuerDozizoEU target;
    target.Assign(source);
    EXPECT_TRUE(target.FNWGefuehrt);
    EXPECT_EQ(target.Flb.FValue, 12);
    EXPECT_EQ(target.Flb.FUnit, lu_in);
    EXPECT_EQ(target.FVrkcAsFyk1, 7);

    TQuerDozizoEN1992_4 sibling; // shares TCustomNachweisQuerDozizoEU only
    // Set before the call, so the 3 found afterwards proves that Assign leaves fields alone which
    // the source does not have, instead of resetting them.
    sibling.FVrkc = 3;
    // Source and target are different classes, so only the levels they share are copied: FEta from
    // TNachweis and Flb from the common base.
    sibling.Assign(source);
    EXPECT_EQ(sibling.FEta, 42);
    EXPECT_EQ(sibling.Flb.FUnit, lu_in);
    EXPECT_EQ(sibling.FVrkc, 3);
}

// Bond and hook are added within each pair before the smaller pair is taken: 10 + 5 = 15 against 7
// + 9 = 16 gives 15. The numbers are chosen so that picking the smaller bond and the smaller hook
// separately would give 7 + 5 = 12 and fail.
TEST_F(NachweisRecords, ComputedPropertiesTakeTheSmallerPair) {
    TQuerDozizoEU eu;
    eu.FVrkcBond1 = 10;
    eu.FVrkcHook1 = 5;
    eu.FVrkcBond2 = 7;
    eu.FVrkcHook2 = 9;
    EXPECT_EQ(eu.GetVrkCBondHook(), 15);
    eu.FVrkcAsFyk1 = 4;
    eu.FVrkcAsFyk2 = 6;
    // The smaller of 4 and 6, here the first value.
    EXPECT_EQ(eu.GetVrkCAsFyk(), 4);
    TQuerDozizoUS us;
    // The US record descends directly from TNachweis and declares these fields itself, so its
    // getter needs its own check. This time the smaller value is the second one, which together
    // with the EU case covers both positions.
    us.FVrkcAsFyk1 = 12;
    us.FVrkcAsFyk2 = 9;
    EXPECT_EQ(us.GetVrkCAsFyk(), 9);
}
