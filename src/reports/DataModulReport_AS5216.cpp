#include "reports/DataModulReport_AS5216.h"

#include "model/AnchorLoad.h"
#include "reports/BoltShearChecks.h"
#include "reports/ConcreteTensionChecks.h"
#include "reports/GoverningChecks.h"
#include "reports/ReinforcementTensionChecks.h"
#include "reports/ReportProfile.h"
#include "reports/TensionSteelChecks.h"

const ReportProfile& TDataModulReport_AS5216::Profile() const {
    return ProfileAS5216();
}

void TDataModulReport_AS5216::SetGoverningIndices() {
    GetMassgebendeNachweise(FResult);
}

void TDataModulReport_AS5216::NachweisSchraubeN(const QString& aSuffix,
                                                const TCustomDesignLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(BoltTensionCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReport_AS5216::NachweisHerausziehen(const QString& aSuffix,
                                                   const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(PullOutCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReport_AS5216::NachweisSpaltenN(const QString& aSuffix,
                                               const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(SplittingCheck(Context(), *aRecord), aSuffix);
}
// Listed only when performed: without a performed record nothing is appended.
void TDataModulReport_AS5216::NachweisZusatzbewehrungN(const QString& aSuffix,
                                                       const TCustomAnchorLoadEN1992_4* aRecord) {
    AddPerformedReinforcementCheck(aSuffix, aRecord, SupplementaryReinforcementCheck);
}
void TDataModulReport_AS5216::NachweisVerankerungN(const QString& aSuffix,
                                                   const TCustomAnchorLoadEN1992_4* aRecord) {
    AddPerformedReinforcementCheck(aSuffix, aRecord, ReinforcementAnchorageCheck);
}
void TDataModulReport_AS5216::AddPerformedReinforcementCheck(const QString& aSuffix,
                                                             const TCustomAnchorLoadEN1992_4* aRecord,
                                                             CheckSpec (*aCheck)(const CheckContext&,
                                                                                 const TAnchorLoadAS5216&)) {
    const auto* anchor = dynamic_cast<const TAnchorLoadAS5216*>(aRecord);
    if (!anchor) return;
    const CheckSpec spec = aCheck(Context(), *anchor);
    const TNachweis* check = spec.record();
    if (check && check->FNWGefuehrt) AddCheck(spec, aSuffix);
}
// Listed only when performed (AddNachweisErgebnis with list-when-not-performed false).
void TDataModulReport_AS5216::NachweisSchraubeV(const QString& aSuffix,
                                                const TCustomDesignLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(BoltShearCheck(Context(), *aRecord), aSuffix);
}
void TDataModulReport_AS5216::NachweisSchraubeVHebelarm(const QString& aSuffix,
                                                        const TCustomDesignLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(BoltShearLeverArmCheck(Context(), CurrentLeverArm(), *aRecord), aSuffix);
}

void TDataModulReport_AS5216::FillNachweise() {}
void TDataModulReport_AS5216::FillDynamischeBeanspruchung() {}
void TDataModulReport_AS5216::FillDynamischeBeanspruchungKurz() {}
void TDataModulReport_AS5216::FillNachweiseKurz() {}
void TDataModulReport_AS5216::FillZusammenfassung() {}
