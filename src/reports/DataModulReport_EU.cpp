#include "reports/DataModulReport_EU.h"

#include "platform/Exception.h"
#include "reports/ReportProfile.h"
#include "reports/TensionSteelChecks.h"

const ReportProfile& TDataModulReport_CustomEU::Profile() const {
    return ProfileEU();
}

const ReportProfile& TDataModulReport_HK::Profile() const {
    return ProfileHK();
}

CheckContext TDataModulReport_CustomEU::Context() const {
    return CurrentCheckContext(Profile(), FRail);
}

TGoverningChecksEU TDataModulReport_CustomEU::GetMassgebendeNachweise() {
    return GetMassgebendeNachweiseEU(FResult);
}

void TDataModulReport_CustomEU::SetGoverningIndices() {
    GetMassgebendeNachweise();
}

void TDataModulReport_CustomEU::FillInteraktion() {
    throw Exception(QStringLiteral("TDataModulReport_CustomEU has no check tree"));
}

void TDataModulReport_CustomEU::FillNachweise() {
    FillInteraktion();
}

// The European check tree lands with its issue.
void TDataModulReport_EU::FillInteraktion() {}

void TDataModulReport_CustomEU::FillDynamischeBeanspruchung() {}
void TDataModulReport_CustomEU::FillDynamischeBeanspruchungKurz() {}
void TDataModulReport_CustomEU::FillNachweiseKurz() {}
void TDataModulReport_CustomEU::FillZusammenfassung() {}
