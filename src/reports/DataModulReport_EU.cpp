/*
 * Supplies the European and Hong Kong profiles and fetches the governing records from FResult.
 */
#include "reports/DataModulReport_EU.h"

#include "platform/Exception.h"
#include "reports/ReportProfile.h"

const ReportProfile& TDataModulReport_CustomEU::Profile() const {
    return ProfileEU();
}

const ReportProfile& TDataModulReport_HK::Profile() const {
    return ProfileHK();
}

TGoverningChecksEU TDataModulReport_CustomEU::GetMassgebendeNachweise() {
    return GetMassgebendeNachweiseEU(FResult);
}

void TDataModulReport_CustomEU::SetGoverningIndices() {
    // Called for its effect on the indices; the returned records are dropped.
    GetMassgebendeNachweise();
}

void TDataModulReport_CustomEU::FillInteraktion() {
    throw Exception(QStringLiteral("TDataModulReport_CustomEU has no check tree"));
}

