#include "reports/DataModulReport_EN1992_4.h"

#include "reports/ConcreteTensionChecks.h"
#include "reports/GoverningChecks.h"
#include "reports/ReinforcementTensionChecks.h"
#include "reports/ReportProfile.h"
#include "reports/ShearSteelChecks.h"
#include "reports/TensionSteelChecks.h"

const ReportProfile& TDataModulReport_EN1992_4::Profile() const {
    return ProfileEN1992_4();
}

void TDataModulReport_EN1992_4::SetGoverningIndices() {
    GetMassgebendeNachweise(FResult);
}

void TDataModulReport_EN1992_4::NachweisAnkerN(const QString& aSuffix,
                                               const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(AnchorSteelTensionCheck(CurrentCheckContext(Profile(), FRail), *aRecord), aSuffix);
}
void TDataModulReport_EN1992_4::NachweisVerbindungN(const QString& aSuffix,
                                                    const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(ConnectionTensionCheck(CurrentCheckContext(Profile(), FRail), *aRecord), aSuffix);
}
void TDataModulReport_EN1992_4::NachweisLippeN(const QString& aSuffix,
                                               const TCustomDesignLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(LipTensionCheck(CurrentCheckContext(Profile(), FRail), *aRecord), aSuffix);
}
void TDataModulReport_EN1992_4::NachweisSchienenbiegung(const QString& aSuffix,
                                                        const TCustomDesignLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(ChannelFlexureCheck(CurrentCheckContext(Profile(), FRail), *aRecord), aSuffix);
}
void TDataModulReport_EN1992_4::NachweisBetonausbruchN(const QString& aSuffix,
                                                       const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(ConeTensionCheck(CurrentCheckContext(Profile(), FRail), *aRecord), aSuffix);
}
void TDataModulReport_EN1992_4::NachweisRebarTailN(const QString& aSuffix,
                                                   const TCustomAnchorLoadEN1992_4* aRecord) {
    if (aRecord) AddCheck(RebarAnchorageCheck(CurrentCheckContext(Profile(), FRail), *aRecord), aSuffix);
}
void TDataModulReport_EN1992_4::NachweisAnkerVx(const QString& aSuffix,
                                                const TCustomAnchorLoadEN1992_4* aRecord,
                                                const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(AnchorShearCheck(CurrentCheckContext(Profile(), FRail), *aRecord, ShearDirection::X,
                                  aInteraktion.NachweisAnchorStahl),
                 aSuffix);
}
void TDataModulReport_EN1992_4::NachweisAnkerVy(const QString& aSuffix,
                                                const TCustomAnchorLoadEN1992_4* aRecord,
                                                const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(AnchorShearCheck(CurrentCheckContext(Profile(), FRail), *aRecord, ShearDirection::Y,
                                  aInteraktion.NachweisAnchorStahl),
                 aSuffix);
}
void TDataModulReport_EN1992_4::NachweisVerbindungVx(const QString& aSuffix,
                                                     const TCustomAnchorLoadEN1992_4* aRecord,
                                                     const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(ConnectionShearCheck(CurrentCheckContext(Profile(), FRail), *aRecord, ShearDirection::X,
                                      aInteraktion.NachweisAnchorStahl),
                 aSuffix);
}
void TDataModulReport_EN1992_4::NachweisVerbindungVy(const QString& aSuffix,
                                                     const TCustomAnchorLoadEN1992_4* aRecord,
                                                     const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(ConnectionShearCheck(CurrentCheckContext(Profile(), FRail), *aRecord, ShearDirection::Y,
                                      aInteraktion.NachweisAnchorStahl),
                 aSuffix);
}
void TDataModulReport_EN1992_4::NachweisLippeVx(const QString& aSuffix,
                                                const TCustomDesignLoadEN1992_4* aRecord,
                                                const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(LipShearCheck(CurrentCheckContext(Profile(), FRail), *aRecord, ShearDirection::X,
                               aInteraktion.NachweisLoadRail),
                 aSuffix);
}
void TDataModulReport_EN1992_4::NachweisLippeVy(const QString& aSuffix,
                                                const TCustomDesignLoadEN1992_4* aRecord,
                                                const TInteraktionResultEN1992_4& aInteraktion) {
    if (aRecord)
        AddCheck(LipShearCheck(CurrentCheckContext(Profile(), FRail), *aRecord, ShearDirection::Y,
                               aInteraktion.NachweisLoadRail),
                 aSuffix);
}

void TDataModulReport_EN1992_4::FillAusschreibungstexte() {}
void TDataModulReport_EN1992_4::FillStueckliste() {}
void TDataModulReport_EN1992_4::FillAnkerlasten() {}
void TDataModulReport_EN1992_4::FillBracketEingabe() {}
void TDataModulReport_EN1992_4::FillBracketEingabeKurz() {}
void TDataModulReport_EN1992_4::FillBracketLasten() {}
void TDataModulReport_EN1992_4::FillLasten() {}
void TDataModulReport_EN1992_4::FillDynamischeBeanspruchungAnker() {}
void TDataModulReport_EN1992_4::FillDynamischeBeanspruchungLasten() {}
void TDataModulReport_EN1992_4::FillEingabedaten() {}
void TDataModulReport_EN1992_4::FillGesamtergebnis() {}
void TDataModulReport_EN1992_4::FillNachweise() {}
void TDataModulReport_EN1992_4::FillDynamischeBeanspruchung() {}
void TDataModulReport_EN1992_4::FillDynamischeBeanspruchungKurz() {}
void TDataModulReport_EN1992_4::FillNachweiseKurz() {}
void TDataModulReport_EN1992_4::FillZusammenfassung() {}

// The national input data land with their issue; until then they write the input data of the base module.
void TDataModulReport_EN1992_4_D::FillEingabedaten() {
    TDataModulReport_EN1992_4::FillEingabedaten();
}
void TDataModulReport_EN1992_4_CH::FillEingabedaten() {
    TDataModulReport_EN1992_4::FillEingabedaten();
}
void TDataModulReport_EN1992_4_UK::FillEingabedaten() {
    TDataModulReport_EN1992_4::FillEingabedaten();
}
